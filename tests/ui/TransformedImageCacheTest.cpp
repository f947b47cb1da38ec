// Tests of the kept resampled picture: always what resampling the picture now would draw.
#include "ui/TransformedImageCache.h"

#include "WidgetTestFixture.h"

namespace
{
juce::Image gradient (juce::Colour from, juce::Colour to)
{
    // An opaque 64 by 64 picture, so every pixel is defined before any transform.
    juce::Image picture (juce::Image::RGB, 64, 64, false);
    juce::Graphics g (picture);
    // A diagonal gradient gives each pixel a different colour, so a shift of even one pixel
    // changes the result.
    g.setGradientFill (juce::ColourGradient (from, 0.0f, 0.0f, to, 64.0f, 40.0f, false));
    g.fillAll();
    return picture;
}

// The picture drawn through the transform now, by a whole paint of a window in which the area is at the origin.
juce::Image drawnNow (const juce::Image& picture, const juce::AffineTransform& transform, juce::Rectangle<int> area,
                      juce::Graphics::ResamplingQuality quality)
{
    // The window is 20 pixels larger than the area in each direction, and the area at the origin
    // is then cut out of it.
    juce::Image window (juce::Image::ARGB, area.getWidth() + 20, area.getHeight() + 20, true);
    juce::Graphics g (window);
    g.setImageResamplingQuality (quality);
    g.drawImageTransformed (picture, transform);
    return window.getClippedImage (area.withZeroOrigin());
}
} // namespace

TEST (TransformedImageCache, GivesWhatResamplingThePictureNowDrawsAfterEveryChange)
{
    const auto first = gradient (juce::Colours::red, juce::Colours::blue);
    const auto second = gradient (juce::Colours::yellow, juce::Colours::black);
    const auto low = juce::Graphics::lowResamplingQuality;
    // A doubling about (20, 30) moves parts of the picture outside the area.
    const auto zoomed = juce::AffineTransform::scale (2.0f, 2.0f, 20.0f, 30.0f);

    struct Step
    {
        const char* change;
        // A reference: first and second outlive the loop, so it never dangles.
        const juce::Image& picture;
        juce::AffineTransform transform;
        juce::Rectangle<int> area;
        juce::Graphics::ResamplingQuality quality;
    };

    // One cache for all the steps, so each step checks that the kept picture is replaced whenever
    // any input changes, and kept when none does.
    TransformedImageCache cache;

    for (const auto& step : {
             Step{ "first use", first, zoomed, { 64, 64 }, low },
             Step{ "nothing", first, zoomed, { 64, 64 }, low },
             Step{ "the zoom centre", first, juce::AffineTransform::scale (2.0f, 2.0f, 21.0f, 30.0f), { 64, 64 }, low },
             Step{ "a half turn", first, juce::AffineTransform::rotation (3.14159f, 32.0f, 32.0f), { 64, 64 }, low },
             Step{ "the picture", second, juce::AffineTransform::rotation (3.14159f, 32.0f, 32.0f), { 64, 64 }, low },
             Step{ "a zoom that leaves most of the area empty",
                   second,
                   juce::AffineTransform::scale (0.5f),
                   { 64, 64 },
                   low },
             Step{ "the area", second, zoomed, { 48, 64 }, low },
             Step{ "the quality", second, zoomed, { 48, 64 }, juce::Graphics::highResamplingQuality },
         })
    {
        // The cache returns a reference, compared at once, before the next step can replace it.
        const auto& kept = cache.get (step.picture, step.transform, step.area, step.quality);
        EXPECT_TRUE (ui_testing::samePixels (kept, drawnNow (step.picture, step.transform, step.area, step.quality)))
            << "after a change of " << step.change;
    }
}
