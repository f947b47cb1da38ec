// Tests of the display's pixel grid: points put on whole display pixels, counted from the window's corner.
#include "ui/PhysicalPixelGrid.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// How far a length in display pixels lies from a whole number of them.
float offWholePixels (float length)
{
    return std::abs (length - std::round (length));
}
} // namespace

TEST (PhysicalPixelGrid, PutsRowsAndCornersOnWholeDisplayPixelsNearThePointCountedFromTheWindowsCorner)
{
    // Origins of components in the window: its corner, the portal display, a value box, and one whose
    // corner lies on half a display pixel at 1.25.
    for (const auto origin : { juce::Point (0, 0), juce::Point (50, 20), juce::Point (619, 73), juce::Point (3, 2) })
    {
        for (const auto scale : { 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 0.75f })
        {
            const PhysicalPixelGrid grid (scale, origin);

            for (const auto y : { 0.0f, 0.3f, 7.5f, 70.0f, 83.0f, 123.45f, 399.9f })
            {
                const auto row = grid.nearestRowBoundary (y);
                EXPECT_LT (offWholePixels (((float) origin.y + row) * scale), 1.0e-3f) << scale << " " << y;
                EXPECT_LE (std::abs (row - y) * scale, 0.5f + 1.0e-4f) << scale << " " << y;

                const juce::Point<float> point (y * 0.7f, y);
                const auto corner = grid.pixelCornerAt (point);
                const auto inside = (point - corner) * scale;
                EXPECT_LT (offWholePixels (((float) origin.x + corner.x) * scale), 1.0e-3f) << scale << " " << y;
                EXPECT_LT (offWholePixels (((float) origin.y + corner.y) * scale), 1.0e-3f) << scale << " " << y;
                EXPECT_TRUE (inside.x > -1.0e-4f && inside.x < 1.0f && inside.y > -1.0e-4f && inside.y < 1.0f)
                    << scale << " " << y << ": " << inside.toString();
            }
        }
    }
}

TEST (PhysicalPixelGrid, FindsAComponentsOriginInTheWindowAsAHostsFrameOrTheDisplayHoldsIt)
{
    juce::Component frame, window, panel, box;
    frame.addChildComponent (window);
    window.addChildComponent (panel);
    panel.addChildComponent (box);
    panel.setTopLeftPosition (50, 20);
    box.setTopLeftPosition (3, 4);

    // Unscaled, the window lies at the frame's corner.
    EXPECT_EQ (PhysicalPixelGrid::originInWindowOf (box), juce::Point (53, 24));

    // Scaled by the host, the window is counted from its own corner, not from its frame's.
    window.setTopLeftPosition (7, 9);
    window.setTransform (juce::AffineTransform::scale (1.25f));
    EXPECT_EQ (PhysicalPixelGrid::originInWindowOf (box), juce::Point (53, 24));
    EXPECT_EQ (PhysicalPixelGrid::originInWindowOf (window), juce::Point (0, 0));

    // A window painted alone counts from its own corner.
    EXPECT_EQ (PhysicalPixelGrid::originInWindowOf (frame), juce::Point (0, 0));
}
