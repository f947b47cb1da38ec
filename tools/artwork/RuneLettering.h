// The interface's lettering: chiselled capitals drawn as strokes, so the pictures need no font file.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace RuneLettering
{
// Centre lines of the text, top of the capitals at y, starting at x; lower case is set in capitals.
juce::Path centreLines (const juce::String& text, float x, float y, float capHeight, float tracking = 1.0f);

float width (const juce::String& text, float capHeight, float tracking = 1.0f);

float strokeWidthFor (float capHeight);

// The text as a filled outline, ready to fill, glow or engrave.
juce::Path outline (const juce::String& text, float x, float y, float capHeight, float tracking = 1.0f,
                    float weight = 1.0f);

juce::Path outlineCentred (const juce::String& text, float centreX, float y, float capHeight, float tracking = 1.0f,
                           float weight = 1.0f);

// Breaks the text into lines no wider than maxWidth, at blanks and at explicit line breaks.
juce::StringArray wrap (const juce::String& text, float capHeight, float maxWidth, float tracking = 1.0f);
} // namespace RuneLettering
