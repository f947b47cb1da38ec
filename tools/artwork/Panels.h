// The larger pictures laid over the window: the help panel's parchment, the first-launch tablet with
// its welcome text, the sigil panel's tablet and hover mark, and the veil over sleeping modulation.
#pragma once

#include "ArtworkSet.h"

namespace Panels
{
void paintAll (ArtworkSet& artwork);
}
