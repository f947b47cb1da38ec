// The knob filmstrips: 91 frames stacked vertically, the pointer sweeping 270 degrees from frame 0
// (lower left, the range's start) to frame 90 (lower right, its end).
#pragma once

#include "ArtworkSet.h"

namespace KnobStrips
{
constexpr int numFrames = 91;

// Needs "background.png" among the kept pictures: two strips are opaque and carry the
// background beneath them.
void paintAll (ArtworkSet& artwork);
} // namespace KnobStrips
