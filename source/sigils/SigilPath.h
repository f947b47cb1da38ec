// One sigil outline, scaled into a 100 x 100 box and flattened for the modulation walk.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

class SigilPath
{
    struct Segment
    {
        juce::Point<float> start, end;
        float length;
    };

public:
    // Reads an outline of numBytes bytes in the framework's binary path stream format (see
    // getSigilPathData); the data is not kept. loops tells the walk to go round the outline
    // rather than back and forth along it.
    SigilPath (bool loops, const void* data, int numBytes);

    // The point at distance along the flattened outline, in the coordinates of path. Distances
    // of 0 or less give the start of the outline, distances of length or more its end; the gaps
    // between sub-paths are jumped. Allocates nothing, so the audio thread may call it.
    juce::Point<float> getPointAtDistance (float distance) const noexcept;

    // The outline within (0, 0) to (100, 100), x to the right and y downwards, proportions kept
    // and the shorter side centred. The interface draws the sigil from it.
    const juce::Path path;

private:
    // The outline as the flattening iterator delivers it, measured once so that a walk along it
    // neither flattens nor allocates. Declared before length, which is summed from it.
    const std::vector<Segment> segments;

public:
    // The sum of the lengths of the flattened outline's segments, in units of the box.
    const float length;

    // Whether the walk treats the outline as a loop.
    const bool loops;

private:
    static juce::Path loadIntoBox (const void* data, int numBytes);
    static std::vector<Segment> flatten (const juce::Path& outline);
    static float totalLength (const std::vector<Segment>& segments);
};
