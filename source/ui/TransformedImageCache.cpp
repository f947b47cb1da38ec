// A picture resampled through a transform once and kept, so that repaints copy it instead.
#include "ui/TransformedImageCache.h"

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

    // The same pixels are drawn over again while the size stays.
    if (sameSize)
        drawn.clear (drawn.getBounds());
    else
        drawn =
            area.isEmpty() ? juce::Image() : juce::Image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);

    if (drawn.isValid() && picture.isValid())
    {
        juce::Graphics g (drawn);
        g.setImageResamplingQuality (quality);
        g.drawImageTransformed (picture, transform);
    }

    return drawn;
}

void TransformedImageCache::clear()
{
    picture = {};
    drawn = {};
}
