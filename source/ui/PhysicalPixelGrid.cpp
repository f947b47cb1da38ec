// The display's own pixels, as a paint at a host's or the desktop's scale meets them.
#include "ui/PhysicalPixelGrid.h"

#include <cmath>

PhysicalPixelGrid::PhysicalPixelGrid (juce::Graphics& g, const juce::Component& component) :
    PhysicalPixelGrid (g.getInternalContext().getPhysicalPixelScaleFactor(), originInWindowOf (component))
{
}

PhysicalPixelGrid::PhysicalPixelGrid (float scaleToUse, juce::Point<int> originInWindow) :
    scale (scaleToUse),
    origin (originInWindow.toFloat())
{
}

float PhysicalPixelGrid::nearestRowBoundary (float y) const noexcept
{
    // This rounds in window display pixels and maps back: at scale 1.5 with origin 0, y = 10.2
    // becomes 15.3, which rounds to 15 and gives 10.
    return std::floor ((origin.y + y) * scale + 0.5f) / scale - origin.y;
}

juce::Point<float> PhysicalPixelGrid::pixelCornerAt (juce::Point<float> point) const noexcept
{
    // This floors rather than rounds, so the result is the top-left corner of the display pixel
    // that contains the point.
    return { std::floor ((origin.x + point.x) * scale) / scale - origin.x,
             std::floor ((origin.y + point.y) * scale) / scale - origin.y };
}

juce::Point<int> PhysicalPixelGrid::originInWindowOf (const juce::Component& component)
{
    juce::Point<int> origin;

    // Positions are summed up to the root, a desktop component, or a transformed one; the position
    // of the component where the walk stops is not added.
    for (auto* c = &component; c->getParentComponent() != nullptr && !c->isTransformed() && !c->isOnDesktop();
         c = c->getParentComponent())
        origin += c->getPosition();

    return origin;
}
