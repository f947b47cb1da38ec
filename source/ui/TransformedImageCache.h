// A picture resampled through a transform once and kept, so that repaints copy it instead.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Whether the picture, drawn through the transform, gives every pixel of an area of the given size
    at the transform's origin an opaque colour of its own, hiding whatever lies beneath.
*/
bool hidesArea (const juce::Image& picture, const juce::AffineTransform& transform, juce::Rectangle<int> area);

/** Draws a picture through a transform into an image of the area where it is shown, and keeps that
    image until the picture, the transform, the area's size or the resampling quality changes.
    Copying the kept pixels costs far less than resampling the picture at every repaint, and it is
    exact however a repaint's clip cuts the picture, where the framework's resampling shades the
    picture's pixels along a clip edge a little differently from a whole paint.
*/
class TransformedImageCache
{
public:
    /** The picture drawn through the transform into an image of the given size, transparent where the
        picture does not reach; draw it at the origin of the transform's destination.
    */
    const juce::Image& get (const juce::Image& picture, const juce::AffineTransform& transform,
                            juce::Rectangle<int> area, juce::Graphics::ResamplingQuality quality);

    // Lets the kept image and the picture go.
    void clear();

private:
    juce::Image picture;
    juce::AffineTransform transform;
    juce::Graphics::ResamplingQuality quality = juce::Graphics::mediumResamplingQuality;
    // The picture is drawn on the canvas; drawn is the canvas's part of the area's size.
    juce::Image canvas, drawn;
};
