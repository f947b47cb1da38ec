// Painting steps that several families of pictures share: engraving, glows, bronze rings, runes.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

namespace Drawing
{
juce::Image newImage (int width, int height, bool withAlpha);

// Cut into the surface: a dark upper-left lip, a lit lower-right lip, then the fill.
void engrave (juce::Graphics& g, const juce::Path& shape, juce::Colour fill, float strength = 1.0f);

// Raised from the surface: the opposite lips.
void emboss (juce::Graphics& g, const juce::Path& shape, juce::Colour fill, float strength = 1.0f);

void glow (juce::Image& image, const juce::Path& shape, juce::Colour colour, float sigma, float gain);
void shadow (juce::Image& image, const juce::Path& shape, float sigma, float opacity, float dx = 0.0f, float dy = 0.0f);

// Fine grain, lighter and darker by up to amount, so flat areas read as stone or cast metal.
void grain (juce::Image& image, juce::Rectangle<int> area, float amount, uint32_t seed, float featureSize = 1.5f);

// A bronze ring lit from the upper left.
void bronzeRing (juce::Graphics& g, juce::Point<float> centre, float outerRadius, float innerRadius,
                 float brightness = 1.0f);

void rivet (juce::Graphics& g, float x, float y, float radius);

// One of an endless alphabet of runes, fitted into the box.
juce::Path rune (uint32_t seed, juce::Rectangle<float> box);

juce::Path star (juce::Point<float> centre, float radius, int points, int step, float rotation = 0.0f);

juce::Path ring (juce::Point<float> centre, float outerRadius, float innerRadius);

juce::Path stroked (const juce::Path& path, float thickness, bool rounded = true);

juce::Path line (float x1, float y1, float x2, float y2);

// A chamfered rectangle, as carved plates have.
juce::Path chamferedRect (juce::Rectangle<float> r, float cut);
} // namespace Drawing
