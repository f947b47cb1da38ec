// The buttons, each in its off and on picture: the axis gems, the sigil eye, the flip lever,
// the help seal and the two corner marks of the portal's orientation.
#pragma once

#include "ArtworkSet.h"

namespace Buttons
{
void paintAll (ArtworkSet& artwork);
}
