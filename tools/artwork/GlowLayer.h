// A soft single-channel coverage buffer: shapes are drawn into it, blurred, then laid onto a picture
// as light (added) or as shade (composited over).
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

class GlowLayer
{
public:
    GlowLayer (int width, int height);

    void addPath (const juce::Path& path, float amount = 1.0f);
    void addStroke (const juce::Path& path, float thickness, float amount = 1.0f);
    void addDisc (float centreX, float centreY, float radius, float amount = 1.0f);
    // A smooth round spot whose coverage falls off like a Gaussian of the given spread.
    void addSpot (float centreX, float centreY, float spread, float amount = 1.0f);

    // Approximates a Gaussian blur of the given standard deviation with three box passes.
    void blur (float sigma);
    void scale (float factor);

    // Light: the colour times the coverage is added, clipped to full intensity.
    void addTo (juce::Image& image, juce::Colour colour, float gain = 1.0f, int offsetX = 0, int offsetY = 0) const;
    // Shade or paint: the colour at the coverage's opacity is composited over the picture.
    void drawOver (juce::Image& image, juce::Colour colour, int offsetX = 0, int offsetY = 0) const;

    float at (int x, int y) const { return values[(size_t) (y * width + x)]; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }

private:
    void boxPass (int radius, bool horizontal);
    void addCoverage (const juce::Image& mask, float amount);

    int width, height;
    std::vector<float> values;
};
