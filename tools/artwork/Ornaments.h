// The small pictures the window lays over its controls: the portal's cursors, its sigil trail
// and edge overlays, the freeze lamp, the knob lock, and the creatures that mark the axis maps.
#pragma once

#include "ArtworkSet.h"

namespace Ornaments
{
void paintAll (ArtworkSet& artwork);
}
