// The portal animation: frames "portal_0.jpg" to "portal_600.jpg", one seamless loop.
#pragma once

#include "ArtworkSet.h"

namespace PortalFrames
{
constexpr int numFrames = 601;
constexpr int size = 400;

// One frame at loop position index / numFrames, so the frame after the last is frame 0 again.
juce::Image render (int index);

// Every step-th frame only, for quick previews; step 1 draws them all.
void paintAll (ArtworkSet& artwork, int numThreads, int step = 1);
} // namespace PortalFrames
