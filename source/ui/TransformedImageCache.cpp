// A picture resampled through a transform once and kept, so that repaints copy it instead.
#include "ui/TransformedImageCache.h"

bool hidesArea (const juce::Image& picture, const juce::AffineTransform& transform, juce::Rectangle<int> area)
{
    if (!picture.isValid() || picture.hasAlphaChannel() || transform.isSingularity())
        return false;

    // The picture is a parallelogram on screen: it holds the area when it holds the area's corners.

    const auto inverse = transform.inverted();
    const auto pictureBounds = picture.getBounds().toFloat();
    const auto size = area.withZeroOrigin().toFloat();

    for (auto corner : { size.getTopLeft(), size.getTopRight(), size.getBottomLeft(), size.getBottomRight() })
    {
        inverse.transformPoint (corner.x, corner.y);

        if (corner.x < pictureBounds.getX() || corner.y < pictureBounds.getY() || corner.x > pictureBounds.getRight()
            || corner.y > pictureBounds.getBottom())
            return false;
    }

    return true;
}

const juce::Image& TransformedImageCache::get (const juce::Image& pictureToDraw,
                                               const juce::AffineTransform& transformToUse, juce::Rectangle<int> area,
                                               juce::Graphics::ResamplingQuality qualityToUse)
{
    const auto sameSize = drawn.isValid() && drawn.getBounds() == area.withZeroOrigin();

    if (sameSize && pictureToDraw == picture && transformToUse == transform && qualityToUse == quality)
        return drawn;

    picture = pictureToDraw;
    transform = transformToUse;
    quality = qualityToUse;

    // An opaque picture that covers the whole area gives opaque pixels, copied without blending.
    const auto format = hidesArea (picture, transform, area) ? juce::Image::RGB : juce::Image::ARGB;

    // The same pixels are drawn over again while the size and the format stay.
    if (sameSize && canvas.getFormat() == format)
    {
        if (format == juce::Image::ARGB)
            canvas.clear (canvas.getBounds());
    }
    else if (area.isEmpty())
    {
        canvas = {};
        drawn = {};
        return drawn;
    }
    else
    {
        // A column wider than the area: the framework shades the last column of what it draws through
        // a transform as if the picture ended there, which it does not on screen.
        canvas = juce::Image (format, area.getWidth() + 1, area.getHeight(), true);
        drawn = canvas.getClippedImage (area.withZeroOrigin());
    }

    if (picture.isValid())
    {
        juce::Graphics g (canvas);
        g.setImageResamplingQuality (quality);
        g.drawImageTransformed (picture, transform);
    }

    return drawn;
}

void TransformedImageCache::clear()
{
    picture = {};
    drawn = {};
    canvas = {};
}
