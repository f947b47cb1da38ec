// The colours every picture shares: obsidian and tarnished bronze, lit by violet, crimson and embers.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Palette
{
const juce::Colour obsidian{ 0xff0b090e };
const juce::Colour slate{ 0xff17141c };
const juce::Colour slateLight{ 0xff25202b };
const juce::Colour ink{ 0xff050406 };

const juce::Colour bronzeDark{ 0xff3a2c1c };
const juce::Colour bronze{ 0xff8a6a3e };
const juce::Colour bronzeLight{ 0xffc9a467 };

const juce::Colour bone{ 0xffd9ccb0 };
const juce::Colour boneDim{ 0xff8d8372 };

const juce::Colour violet{ 0xff9b5cff };
const juce::Colour violetDeep{ 0xff3d1670 };
const juce::Colour crimson{ 0xffe0303a };
const juce::Colour crimsonDeep{ 0xff5a0d14 };
const juce::Colour ember{ 0xffff7a2e };
const juce::Colour absinthe{ 0xff9ad85a };

const juce::Colour parchment{ 0xffe6d6b4 };
const juce::Colour parchmentDark{ 0xffa8875a };
} // namespace Palette
