// What the portal display draws at one moment, and where two such pictures differ.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>

/** The display takes the picture it would draw now, repaints only where it differs from the one on
    screen, and paints the picture on screen: what is repainted and what is drawn always agree.
*/
struct PortalPicture
{
    enum class Cursor
    {
        off,
        on,
        stuck
    };

    static constexpr int trailLength = 8;

    // Counts the frames decoded, so a new frame tells itself from the last even when it is the same file.
    std::uint32_t frameNumber = 0;
    juce::AffineTransform frameTransform;
    Cursor cursor = Cursor::off;
    juce::Rectangle<int> cursorArea;
    bool trailShown = false;
    // Oldest first; each point is drawn with an opacity of its own place in the trail.
    std::array<juce::Rectangle<int>, trailLength> trailAreas{};
};

/** Where the second picture differs from the first, in the display's pixels: the whole display when
    the frame or its transform changed, else the old and the new place of the cursor and of each
    trail point that moved, changed its picture or appeared or went.
*/
juce::RectangleList<int> changedArea (const PortalPicture& before, const PortalPicture& after,
                                      juce::Rectangle<int> displayBounds);
