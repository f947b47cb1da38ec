// A soft single-channel coverage buffer for glows and shadows.
#include "GlowLayer.h"

#include <cmath>

// The values are row-major floats, indexed y * width + x, and all start at zero coverage.
GlowLayer::GlowLayer (int w, int h) : width (w), height (h), values ((size_t) (w * h), 0.0f) {}

// The mask byte gives 0..255 coverage. Sums are never capped, so overlapping additions can go
// above 1. The mask must be at least width by height.
void GlowLayer::addCoverage (const juce::Image& mask, float amount)
{
    const juce::Image::BitmapData data (mask, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            values[(size_t) (y * width + x)] += amount * (float) *data.getPixelPointer (x, y) / 255.0f;
}

void GlowLayer::addPath (const juce::Path& path, float amount)
{
    // The Graphics is scoped so that it is finished and released before addCoverage reads the
    // mask.
    juce::Image mask (juce::Image::SingleChannel, width, height, true);
    {
        juce::Graphics g (mask);
        g.setColour (juce::Colours::white);
        g.fillPath (path);
    }
    addCoverage (mask, amount);
}

void GlowLayer::addStroke (const juce::Path& path, float thickness, float amount)
{
    juce::Path stroked;
    juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (stroked, path);
    addPath (stroked, amount);
}

void GlowLayer::addDisc (float centreX, float centreY, float radius, float amount)
{
    juce::Path disc;
    disc.addEllipse (centreX - radius, centreY - radius, radius * 2.0f, radius * 2.0f);
    addPath (disc, amount);
}

// Adds a Gaussian directly, without blur. k equals -1 / (2 spread²), samples are taken at pixel
// centres, and the spot is cut off at three spreads. For spread 2 the reach is 6, covering pixels
// from centre-6 to centre+6, clipped to the layer.
void GlowLayer::addSpot (float centreX, float centreY, float spread, float amount)
{
    const int reach = (int) std::ceil (spread * 3.0f);
    const float k = -0.5f / (spread * spread);

    for (int y = juce::jmax (0, (int) centreY - reach); y <= juce::jmin (height - 1, (int) centreY + reach); ++y)
        for (int x = juce::jmax (0, (int) centreX - reach); x <= juce::jmin (width - 1, (int) centreX + reach); ++x)
        {
            const float dx = (float) x + 0.5f - centreX;
            const float dy = (float) y + 0.5f - centreY;
            values[(size_t) (y * width + x)] += amount * std::exp ((dx * dx + dy * dy) * k);
        }
}

// One moving average of width 2r + 1 along every row or every column. The line is copied first
// because results overwrite values.
void GlowLayer::boxPass (int radius, bool horizontal)
{
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    std::vector<float> line ((size_t) length);
    const float norm = 1.0f / (float) (2 * radius + 1);

    for (int l = 0; l < lines; ++l)
    {
        auto index = [&] (int i)
        {
            return (size_t) (horizontal ? l * width + i : i * width + l);
        };

        for (int i = 0; i < length; ++i)
            line[(size_t) i] = values[index (i)];

        // Running sum over a window that treats everything outside the picture as empty.
        float sum = 0.0f;
        for (int i = 0; i <= juce::jmin (radius, length - 1); ++i)
            sum += line[(size_t) i];

        // Example with r = 1 and line [3, 0, 0]. The starting sum is 3, so the output is [1, 1,
        // 0]. The 3 leaves the window after output 1, and the empty outside dims the edges.
        for (int i = 0; i < length; ++i)
        {
            values[index (i)] = sum * norm;

            const int enter = i + radius + 1;
            const int leave = i - radius;

            if (enter < length)
                sum += line[(size_t) enter];
            if (leave >= 0)
                sum -= line[(size_t) leave];
        }
    }
}

void GlowLayer::blur (float sigma)
{
    // A sigma of zero or less leaves the layer as it is.
    if (sigma <= 0.0f)
        return;

    // Three box passes of width 2r + 1 give variance r(r + 1), and this r solves r(r + 1) =
    // sigma². For sigma 3 that is (6.08 - 1) / 2 ≈ 2.54, which rounds to 3.
    const int radius = juce::jmax (1, (int) std::lround ((std::sqrt (4.0f * sigma * sigma + 1.0f) - 1.0f) * 0.5f));

    for (int pass = 0; pass < 3; ++pass)
    {
        boxPass (radius, true);
        boxPass (radius, false);
    }
}

void GlowLayer::scale (float factor)
{
    for (auto& v : values)
        v *= factor;
}

namespace
{
// Visits only the image pixels the layer covers once it is placed at the offset. The callback gets
// image coordinates first, then layer coordinates.
template <typename Function>
void forOverlap (const juce::Image& image, int layerWidth, int layerHeight, int offsetX, int offsetY, Function&& f)
{
    for (int y = juce::jmax (0, offsetY); y < juce::jmin (image.getHeight(), offsetY + layerHeight); ++y)
        for (int x = juce::jmax (0, offsetX); x < juce::jmin (image.getWidth(), offsetX + layerWidth); ++x)
            f (x, y, x - offsetX, y - offsetY);
}

// Rounds and clamps to a 0..255 channel value.
inline juce::uint8 toByte (float v)
{
    return (juce::uint8) juce::jlimit (0, 255, (int) std::lround (v));
}
} // namespace

// Adds light. Coverage times alpha and gain is capped at 4, so heavy overlaps saturate. For
// premultiplied pixels, alpha rises by up to 255 and is at least the brightest channel, and
// channels are clipped to alpha. A transparent pixel with white and m 0.5 becomes alpha 128 with
// channels 128.
void GlowLayer::addTo (juce::Image& image, juce::Colour colour, float gain, int offsetX, int offsetY) const
{
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    const bool hasAlpha = image.hasAlphaChannel();
    const float r = colour.getFloatRed() * 255.0f, g = colour.getFloatGreen() * 255.0f,
                b = colour.getFloatBlue() * 255.0f;
    const float a = colour.getFloatAlpha() * gain;

    forOverlap (image, width, height, offsetX, offsetY,
                [&] (int x, int y, int lx, int ly)
                {
                    const float m = juce::jmin (values[(size_t) (ly * width + lx)] * a, 4.0f);

                    if (m <= 0.0f)
                        return;

                    if (hasAlpha)
                    {
                        auto* p = (juce::PixelARGB*) data.getPixelPointer (x, y);
                        const float nr = p->getRed() + r * m, ng = p->getGreen() + g * m, nb = p->getBlue() + b * m;
                        const float na =
                            juce::jmax ((float) p->getAlpha() + 255.0f * juce::jmin (m, 1.0f), juce::jmax (nr, ng, nb));
                        const auto alpha = toByte (na);
                        p->setARGB (alpha, juce::jmin (alpha, toByte (nr)), juce::jmin (alpha, toByte (ng)),
                                    juce::jmin (alpha, toByte (nb)));
                    }
                    else
                    {
                        auto* p = (juce::PixelRGB*) data.getPixelPointer (x, y);
                        p->setARGB (255, toByte (p->getRed() + r * m), toByte (p->getGreen() + g * m),
                                    toByte (p->getBlue() + b * m));
                    }
                });
}

// An ordinary "over" blend. Coverage is clamped to 0..1 and times the colour's alpha gives m.
// Colour and alpha are mixed with the old pixel by m and 1 - m.
void GlowLayer::drawOver (juce::Image& image, juce::Colour colour, int offsetX, int offsetY) const
{
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    const bool hasAlpha = image.hasAlphaChannel();
    const float r = colour.getFloatRed() * 255.0f, g = colour.getFloatGreen() * 255.0f,
                b = colour.getFloatBlue() * 255.0f;
    const float a = colour.getFloatAlpha();

    forOverlap (image, width, height, offsetX, offsetY,
                [&] (int x, int y, int lx, int ly)
                {
                    const float m = juce::jlimit (0.0f, 1.0f, values[(size_t) (ly * width + lx)]) * a;

                    if (m <= 0.0f)
                        return;

                    const float keep = 1.0f - m;

                    if (hasAlpha)
                    {
                        auto* p = (juce::PixelARGB*) data.getPixelPointer (x, y);
                        p->setARGB (toByte (255.0f * m + p->getAlpha() * keep), toByte (r * m + p->getRed() * keep),
                                    toByte (g * m + p->getGreen() * keep), toByte (b * m + p->getBlue() * keep));
                    }
                    else
                    {
                        auto* p = (juce::PixelRGB*) data.getPixelPointer (x, y);
                        p->setARGB (255, toByte (r * m + p->getRed() * keep), toByte (g * m + p->getGreen() * keep),
                                    toByte (b * m + p->getBlue() * keep));
                    }
                });
}
