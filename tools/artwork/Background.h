// The window's background, 691 x 516: the portal's frame, the control plates with their sockets,
// wells and engraved labels, and the bottom strip with the name.
#pragma once

#include "ArtworkSet.h"

namespace Background
{
void paint (ArtworkSet& artwork);
}
