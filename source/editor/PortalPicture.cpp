// What the portal display draws at one moment, and where two such pictures differ.
#include "editor/PortalPicture.h"

juce::RectangleList<int> changedArea (const PortalPicture& before, const PortalPicture& after,
                                      juce::Rectangle<int> displayBounds)
{
    juce::RectangleList<int> area;

    // A moved zoom centre or a half turn moves every pixel of the frame.
    if (before.frameNumber != after.frameNumber || before.frameTransform != after.frameTransform)
    {
        area.add (displayBounds);
        return area;
    }

    if (before.cursor != after.cursor || before.cursorArea != after.cursorArea)
    {
        area.add (before.cursorArea);
        area.add (after.cursorArea);
    }

    for (size_t i = 0; i < after.trailAreas.size(); ++i)
    {
        if (before.trailShown == after.trailShown && before.trailAreas[i] == after.trailAreas[i])
            continue;

        if (before.trailShown)
            area.add (before.trailAreas[i]);

        if (after.trailShown)
            area.add (after.trailAreas[i]);
    }

    area.clipTo (displayBounds);
    return area;
}
