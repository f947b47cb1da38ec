// Painting steps that several families of pictures share.
#include "Drawing.h"

#include "ArtRandom.h"
#include "GlowLayer.h"
#include "Noise.h"
#include "Palette.h"

#include <cmath>

namespace Drawing
{
// Creates a cleared picture in software memory, so that grain and GlowLayer can write its pixels
// directly through BitmapData. An ARGB picture starts fully transparent.
juce::Image newImage (int width, int height, bool withAlpha)
{
    return juce::Image (withAlpha ? juce::Image::ARGB : juce::Image::RGB, width, height, true,
                        juce::SoftwareImageType());
}

// Two shifted copies go down first and the fill covers most of them, so only thin rims show. The
// white copy is shifted 0.7/0.8 px down-right and the black one 0.5/0.6 px up-left. At strength 1
// the dark rim has alpha 0.75 and the light rim 0.16.
void engrave (juce::Graphics& g, const juce::Path& shape, juce::Colour fill, float strength)
{
    g.setColour (juce::Colours::white.withAlpha (0.16f * strength));
    g.fillPath (shape, juce::AffineTransform::translation (0.7f, 0.8f));
    g.setColour (juce::Colours::black.withAlpha (0.75f * strength));
    g.fillPath (shape, juce::AffineTransform::translation (-0.5f, -0.6f));
    g.setColour (fill);
    g.fillPath (shape);
}

// Mirrors engrave. The black copy sits 0.8/1.0 px down-right and the white copy 0.5 px up-left. At
// strength 1 their alphas are 0.8 and 0.22.
void emboss (juce::Graphics& g, const juce::Path& shape, juce::Colour fill, float strength)
{
    g.setColour (juce::Colours::black.withAlpha (0.8f * strength));
    g.fillPath (shape, juce::AffineTransform::translation (0.8f, 1.0f));
    g.setColour (juce::Colours::white.withAlpha (0.22f * strength));
    g.fillPath (shape, juce::AffineTransform::translation (-0.5f, -0.5f));
    g.setColour (fill);
    g.fillPath (shape);
}

// Each call builds a fresh layer the size of the image, so the shape's coordinates are image
// pixels. The blurred coverage is then added as light in colour, scaled by gain.
void glow (juce::Image& image, const juce::Path& shape, juce::Colour colour, float sigma, float gain)
{
    GlowLayer layer (image.getWidth(), image.getHeight());
    layer.addPath (shape);
    layer.blur (sigma);
    layer.addTo (image, colour, gain);
}

// Unlike glow, this blends black over the image. Opacity scales the coverage before drawOver
// clamps it to 0..1. The offsets are rounded to whole pixels, so dx 2.6 moves the shadow 3 px.
void shadow (juce::Image& image, const juce::Path& shape, float sigma, float opacity, float dx, float dy)
{
    GlowLayer layer (image.getWidth(), image.getHeight());
    layer.addPath (shape, 1.0f);
    layer.blur (sigma);
    layer.scale (opacity);
    layer.drawOver (image, juce::Colours::black, (int) std::lround (dx), (int) std::lround (dy));
}

// Each pixel gets one brightness change, delta, applied equally to red, green and blue. The area
// is clipped to the image first, so an oversized area is harmless.
void grain (juce::Image& image, juce::Rectangle<int> area, float amount, uint32_t seed, float featureSize)
{
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    area = area.getIntersection (image.getBounds());
    const bool hasAlpha = image.hasAlphaChannel();

    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const float coarse =
                Noise::plainFbm ((float) x / (featureSize * 9.0f), (float) y / (featureSize * 9.0f), 3, seed);
            // The top byte of the hash (0..255) becomes a value from -0.5 to +0.5.
            const float fine = (float) (Noise::hash (x, y, seed + 7u) >> 24) / 255.0f - 0.5f;
            // Example: with coarse 0, fine 0.5 and amount 0.05, delta = 0.25 * 0.05 * 255 ≈ 3.2
            // levels.
            const float delta = (coarse * 0.7f + fine * 0.5f) * amount * 255.0f;

            auto shift = [delta] (juce::uint8 v, juce::uint8 limit)
            {
                return (juce::uint8) juce::jlimit (0, (int) limit, (int) std::lround ((float) v + delta));
            };

            if (hasAlpha)
            {
                auto* p = (juce::PixelARGB*) data.getPixelPointer (x, y);
                const auto a = p->getAlpha();
                // Fully transparent pixels stay untouched, so grain never paints outside the
                // shape.
                if (a == 0)
                    continue;
                // The pixels are premultiplied, so delta is scaled by alpha and each channel is
                // clamped to alpha. For a = 128 and delta 10, a channel moves by about 5 and never
                // exceeds 128.
                const float k = (float) a / 255.0f;
                auto shiftPremultiplied = [delta, k, a] (juce::uint8 v)
                {
                    return (juce::uint8) juce::jlimit (0, (int) a, (int) std::lround ((float) v + delta * k));
                };
                p->setARGB (a, shiftPremultiplied (p->getRed()), shiftPremultiplied (p->getGreen()),
                            shiftPremultiplied (p->getBlue()));
            }
            else
            {
                auto* p = (juce::PixelRGB*) data.getPixelPointer (x, y);
                p->setARGB (255, shift (p->getRed(), 255), shift (p->getGreen(), 255), shift (p->getBlue(), 255));
            }
        }
    }
}

// Even-odd filling turns the inner ellipse into a hole, whichever direction either ellipse runs.
juce::Path ring (juce::Point<float> centre, float outerRadius, float innerRadius)
{
    juce::Path p;
    p.addEllipse (centre.x - outerRadius, centre.y - outerRadius, outerRadius * 2.0f, outerRadius * 2.0f);
    p.addEllipse (centre.x - innerRadius, centre.y - innerRadius, innerRadius * 2.0f, innerRadius * 2.0f);
    p.setUsingNonZeroWinding (false);
    return p;
}

void bronzeRing (juce::Graphics& g, juce::Point<float> centre, float outerRadius, float innerRadius, float brightness)
{
    const auto shape = ring (centre, outerRadius, innerRadius);
    // The light end sits at the upper left and the dark end at the lower right, 0.7 radius out
    // along the diagonal, with a mid stop at 0.45. The dark end is dimmed further by 0.6 of
    // brightness.
    juce::ColourGradient metal (Palette::bronzeLight.withMultipliedBrightness (brightness),
                                centre.x - outerRadius * 0.7f, centre.y - outerRadius * 0.7f,
                                Palette::bronzeDark.withMultipliedBrightness (brightness * 0.6f),
                                centre.x + outerRadius * 0.7f, centre.y + outerRadius * 0.7f, false);
    metal.addColour (0.45, Palette::bronze.withMultipliedBrightness (brightness * 0.8f));
    g.setGradientFill (metal);
    g.fillPath (shape);

    // Thin dark edges keep the ring crisp against dark surroundings.
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (centre.x - outerRadius, centre.y - outerRadius, outerRadius * 2.0f, outerRadius * 2.0f, 0.8f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawEllipse (centre.x - innerRadius, centre.y - innerRadius, innerRadius * 2.0f, innerRadius * 2.0f, 0.7f);
}

// A black disc offset 0.6/0.8 px down-right is the shadow. A radial gradient centred up-left of
// the head then makes it look lit from that side.
void rivet (juce::Graphics& g, float x, float y, float radius)
{
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillEllipse (x - radius + 0.6f, y - radius + 0.8f, radius * 2.0f, radius * 2.0f);
    juce::ColourGradient head (Palette::bronzeLight, x - radius * 0.5f, y - radius * 0.6f, Palette::bronzeDark,
                               x + radius * 0.6f, y + radius * 0.7f, true);
    g.setGradientFill (head);
    g.fillEllipse (x - radius, y - radius, radius * 2.0f, radius * 2.0f);
}

juce::Path rune (uint32_t seed, juce::Rectangle<float> box)
{
    // A stave with two to four branches on a 3 x 4 grid, the way carved runes are built.
    ArtRandom random (seed);
    juce::Path p;
    // Grid column 0..2 and row 0..3 map onto the box edges exactly, because they are divided by 2
    // and by 3.
    auto point = [&box] (float gx, float gy)
    {
        return juce::Point<float> (box.getX() + box.getWidth() * gx / 2.0f, box.getY() + box.getHeight() * gy / 3.0f);
    };

    const float stave = (float) random.nextInt (3);
    p.startNewSubPath (point (stave, 0.0f));
    p.lineTo (point (stave, 3.0f));

    const int branches = 2 + random.nextInt (3);
    for (int i = 0; i < branches; ++i)
    {
        const float y0 = (float) random.nextInt (4);
        // The branch's far end is at most one row above or below its start, clamped to rows 0..3.
        const float y1 = juce::jlimit (0.0f, 3.0f, y0 + (float) (random.nextInt (3) - 1));
        float x1 = (float) random.nextInt (3);
        // Every branch must leave the stave. A branch in the stave's column is moved to column 2
        // if the stave is column 0, and otherwise to column 0.
        if (x1 == stave)
            x1 = stave < 1.0f ? 2.0f : 0.0f;
        p.startNewSubPath (point (stave, y0));
        p.lineTo (point (x1, y1));
    }

    // The result is only open line subpaths, so it encloses no area and must be stroked to be
    // seen.
    return p;
}

// Vertex i sits at angle index (i * step) % points, with angle 0 straight up and angles running
// clockwise. The loop runs points + 1 times so the outline returns to its start. For points 5 and
// step 2 the order is 0, 2, 4, 1, 3, 0, a pentagram; step 1 gives a plain polygon.
juce::Path star (juce::Point<float> centre, float radius, int points, int step, float rotation)
{
    juce::Path p;
    for (int i = 0; i <= points; ++i)
    {
        const float angle =
            rotation + juce::MathConstants<float>::twoPi * (float) ((i * step) % points) / (float) points;
        const juce::Point<float> v (centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle));
        if (i == 0)
            p.startNewSubPath (v);
        else
            p.lineTo (v);
    }
    p.closeSubPath();
    return p;
}

// Turns an outline into a fillable shape. Rounded strokes get curved joints and round ends.
// Otherwise the joints are mitered and the ends square.
juce::Path stroked (const juce::Path& path, float thickness, bool rounded)
{
    juce::Path result;
    juce::PathStrokeType (thickness, rounded ? juce::PathStrokeType::curved : juce::PathStrokeType::mitered,
                          rounded ? juce::PathStrokeType::rounded : juce::PathStrokeType::square)
        .createStrokedPath (result, path);
    return result;
}

juce::Path line (float x1, float y1, float x2, float y2)
{
    juce::Path p;
    p.startNewSubPath (x1, y1);
    p.lineTo (x2, y2);
    return p;
}

// Runs clockwise from the top edge. Each corner loses cut along both of its edges, so cut should
// stay within half the shorter side.
juce::Path chamferedRect (juce::Rectangle<float> r, float cut)
{
    juce::Path p;
    p.startNewSubPath (r.getX() + cut, r.getY());
    p.lineTo (r.getRight() - cut, r.getY());
    p.lineTo (r.getRight(), r.getY() + cut);
    p.lineTo (r.getRight(), r.getBottom() - cut);
    p.lineTo (r.getRight() - cut, r.getBottom());
    p.lineTo (r.getX() + cut, r.getBottom());
    p.lineTo (r.getX(), r.getBottom() - cut);
    p.lineTo (r.getX(), r.getY() + cut);
    p.closeSubPath();
    return p;
}
} // namespace Drawing
