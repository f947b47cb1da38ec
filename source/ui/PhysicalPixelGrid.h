// The display's own pixels, as a paint at a host's or the desktop's scale meets them.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** At a fractional scale a point of a component can lie between two of the display's pixels, and the
    framework's renderer settles such a point from the corner of the area being repainted: a glyph's
    baseline on half a pixel goes to the even row counted from that corner, and a picture is resampled
    along spans that begin at the area's edge. A partial repaint then draws it a pixel or a few shades
    off from a whole paint. A baseline on a whole display row, or a picture resampled at the display's
    scale once and copied onto whole display pixels, is drawn alike by every repaint. The pixels are
    counted from the window's corner, which lies on a display pixel in every paint.
*/
class PhysicalPixelGrid
{
public:
    // The grid of the graphics context for a component drawn into it.
    PhysicalPixelGrid (juce::Graphics& g, const juce::Component& component);
    // The grid at a scale for coordinates whose origin lies at the given point of the window.
    PhysicalPixelGrid (float scale, juce::Point<int> originInWindow);

    // Display pixels per pixel of the component.
    float getScale() const noexcept { return scale; }

    // The y nearest to the given one that lies on the boundary between two display rows.
    float nearestRowBoundary (float y) const noexcept;

    // The corner of the display pixel that holds the point.
    juce::Point<float> pixelCornerAt (juce::Point<float> point) const noexcept;

    // Where the component's origin lies in the window: the window is the component on the display, or the
    // one that a host's frame scales as a whole.
    static juce::Point<int> originInWindowOf (const juce::Component& component);

private:
    float scale = 1.0f;
    juce::Point<float> origin;
};
