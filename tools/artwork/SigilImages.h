// The twelve sigils, each in three pictures: dormant and chosen for the selection panel's buttons,
// and the medallion that shows the chosen sigil on the window.
#pragma once

#include "ArtworkSet.h"

namespace SigilImages
{
// A sigil's outline from the plug-in's own outline data, fitted into the box.
juce::Path outline (int index, juce::Rectangle<float> box);

void paintAll (ArtworkSet& artwork);
} // namespace SigilImages
