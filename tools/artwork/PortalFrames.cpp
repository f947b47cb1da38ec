// The portal animation: a vortex of violet gas spiralling into a dark eye, ringed by glowing runes.
//
// Every moving thing turns or flows by a whole number of periods over the loop: the gas is noise that
// tiles in angle and in log-radius, the arms and the rune ring turn by whole turns, the sparks travel
// whole laps. So the frame after the last is exactly the first, and any frame is a complete picture.
#include "PortalFrames.h"

#include "ArtRandom.h"
#include "Drawing.h"
#include "GlowLayer.h"
#include "Noise.h"
#include "Palette.h"

#include <atomic>
#include <cmath>
#include <iostream>
#include <thread>
#include <vector>

namespace PortalFrames
{
namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;
constexpr float radiusPixels = 188.0f; // the portal's rim, in pixels from the centre
constexpr float eyeRadius = 0.15f;     // the dark eye at the centre, in rim radii
constexpr float twist = -2.3f;         // how tightly the arms wind
constexpr int numArms = 3;
constexpr int gasTurns = 2;   // whole turns of the vortex per loop
constexpr int runeTurns = -1; // the rune ring turns the other way
constexpr int numRunes = 19;
constexpr int numSparks = 240;
constexpr float jpegQuality = 0.62f;

struct Polar
{
    float radius, angle, logRadius;
};

// The polar coordinates of every pixel, the same for all frames.
const std::vector<Polar>& polarGrid()
{
    static const std::vector<Polar> grid = []
    {
        std::vector<Polar> g ((size_t) (size * size));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                const float dx = ((float) x + 0.5f - size * 0.5f) / radiusPixels;
                const float dy = ((float) y + 0.5f - size * 0.5f) / radiusPixels;
                const float r = std::sqrt (dx * dx + dy * dy);
                g[(size_t) (y * size + x)] = { r, std::atan2 (dy, dx), std::log (juce::jmax (r, 0.004f)) };
            }
        return g;
    }();
    return grid;
}

struct Rgb
{
    float r, g, b;
};

Rgb mix (Rgb a, Rgb b, float t)
{
    return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t };
}

// Heat to colour: from the void through violet and magenta to ember and white.
Rgb heatColour (float heat, float crimsonShare)
{
    struct Stop
    {
        float at;
        Rgb violet;
        Rgb crimson;
    };
    static const Stop stops[] = {
        { 0.00f, { 3, 2, 7 }, { 5, 2, 4 } },
        { 0.14f, { 22, 6, 44 }, { 34, 5, 18 } },
        { 0.32f, { 62, 16, 118 }, { 100, 14, 44 } },
        { 0.56f, { 128, 42, 200 }, { 178, 30, 64 } },
        { 0.82f, { 204, 66, 196 }, { 232, 64, 70 } },
        { 1.10f, { 250, 110, 150 }, { 255, 120, 70 } },
        { 1.45f, { 255, 178, 140 }, { 255, 186, 110 } },
        { 2.00f, { 255, 244, 228 }, { 255, 240, 210 } },
    };

    heat = juce::jlimit (0.0f, 2.0f, heat);
    int i = 0;
    while (i < 6 && heat > stops[i + 1].at)
        ++i;

    const float t = (heat - stops[i].at) / (stops[i + 1].at - stops[i].at);
    const Rgb violet = mix (stops[i].violet, stops[i + 1].violet, t);
    const Rgb crimson = mix (stops[i].crimson, stops[i + 1].crimson, t);
    return mix (violet, crimson, crimsonShare);
}

float smoothstep (float edge0, float edge1, float x)
{
    const float t = juce::jlimit (0.0f, 1.0f, (x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

void shadeGas (juce::Image& image, float phase)
{
    const auto& grid = polarGrid();
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

    // Noise lattice sizes: cells around the circle and cells per log-radius period.
    constexpr int aroundA = 6, alongA = 4;
    constexpr int aroundB = 10, alongB = 6;
    constexpr float logPeriod = 2.4f;
    const float spin = (float) gasTurns * phase;

    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const auto& p = grid[(size_t) (y * size + x)];
            const float r = p.radius;
            const float turns = p.angle / twoPi;
            const float spiral = turns + twist * p.logRadius / twoPi; // in turns
            const float inward = -p.logRadius / logPeriod;

            // Counter-flowing fine gas warps the main gas.
            const float warp = Noise::tiledFbm ((spiral * 2.0f + spin * 1.5f) * (float) aroundB,
                                                (inward + phase * 5.0f) * (float) alongB, aroundB, alongB, 3, 17u);
            const float gas = Noise::tiledFbm ((spiral - spin + warp * 0.12f) * (float) aroundA,
                                               (inward + phase * 3.0f) * (float) alongA, aroundA, alongA, 5, 5u);

            const float arm = 0.5f + 0.5f * std::cos (twoPi * (float) numArms * (spiral - spin + warp * 0.05f));
            const float arms = std::pow (arm, 1.6f);

            float density = (0.25f + 0.95f * arms) * juce::jmax (0.0f, 0.55f + 1.25f * gas);
            density += 0.18f * juce::jmax (0.0f, warp);

            // Brighter towards the eye, a hot rim around it, darkness inside.
            const float falloff = smoothstep (1.22f, 0.5f, r);
            const float gather = 0.55f + 0.9f * std::exp (-r * 2.2f);
            const float rimDistance = (r - eyeRadius) / 0.035f;
            const float rim = std::exp (-rimDistance * rimDistance) * (1.2f + 0.9f * gas);
            const float eye = smoothstep (eyeRadius * 0.55f, eyeRadius * 1.12f, r);

            float heat = density * falloff * gather * eye + rim;
            heat += 0.22f * std::exp (-r * r / (0.045f * 0.045f)); // a far light deep in the eye

            // Smoke fills the corners so a zoomed-in view never runs out of picture.
            const float smoke = Noise::tiledFbm ((turns - phase) * 8.0f, (inward + phase) * 4.0f, 8, 4, 4, 29u);
            heat += juce::jmax (0.0f, 0.16f + 0.3f * smoke) * smoothstep (0.7f, 1.35f, r);

            const float crimsonShare = juce::jlimit (0.0f, 1.0f, 0.5f + 1.3f * warp) * smoothstep (0.1f, 0.5f, r);
            const Rgb c = heatColour (heat, crimsonShare * 0.75f);

            auto* pixel = (juce::PixelRGB*) data.getPixelPointer (x, y);
            pixel->setARGB (255, (juce::uint8) juce::jlimit (0, 255, (int) c.r),
                            (juce::uint8) juce::jlimit (0, 255, (int) c.g),
                            (juce::uint8) juce::jlimit (0, 255, (int) c.b));
        }
    }
}

void paintRuneRing (juce::Image& image, float phase)
{
    const juce::Point<float> centre (size * 0.5f, size * 0.5f);
    const float ringRadius = radiusPixels * 0.93f;
    const float rotation = twoPi * (float) runeTurns * phase;

    juce::Path runes, circles;
    for (int i = 0; i < numRunes; ++i)
    {
        const float angle = rotation + twoPi * (float) i / (float) numRunes;
        auto glyph = Drawing::rune (1000u + (uint32_t) i, { -4.5f, -7.0f, 9.0f, 14.0f });
        glyph.applyTransform (
            juce::AffineTransform::rotation (angle + juce::MathConstants<float>::halfPi)
                .translated (centre.x + ringRadius * std::cos (angle), centre.y + ringRadius * std::sin (angle)));
        runes.addPath (glyph);
    }

    for (float r : { ringRadius - 12.0f, ringRadius + 12.0f })
        circles.addEllipse (centre.x - r, centre.y - r, r * 2.0f, r * 2.0f);

    // A faint pentagram inscribed in the ring turns with it.
    const auto pentagram = Drawing::star (centre, ringRadius - 12.0f, 5, 2, rotation);

    GlowLayer glowLayer (size, size);
    glowLayer.addStroke (runes, 2.2f);
    glowLayer.addStroke (circles, 1.4f, 0.6f);
    glowLayer.addStroke (pentagram, 1.6f, 0.3f);
    glowLayer.blur (3.0f);

    // Runes flicker, each at its own whole number of beats per loop.
    GlowLayer crisp (size, size);
    for (int i = 0; i < numRunes; ++i)
    {
        ArtRandom random (7000u + (uint32_t) i);
        const float beats = (float) (1 + random.nextInt (4));
        const float offset = random.nextFloat();
        const float flicker = 0.45f + 0.55f * (0.5f + 0.5f * std::sin (twoPi * (beats * phase + offset)));

        const float angle = rotation + twoPi * (float) i / (float) numRunes;
        auto glyph = Drawing::rune (1000u + (uint32_t) i, { -4.5f, -7.0f, 9.0f, 14.0f });
        glyph.applyTransform (
            juce::AffineTransform::rotation (angle + juce::MathConstants<float>::halfPi)
                .translated (centre.x + ringRadius * std::cos (angle), centre.y + ringRadius * std::sin (angle)));
        crisp.addStroke (glyph, 1.1f, flicker);
    }
    crisp.addStroke (circles, 0.8f, 0.35f);
    crisp.addStroke (pentagram, 0.7f, 0.16f);

    glowLayer.addTo (image, Palette::crimson, 0.9f);
    crisp.addTo (image, juce::Colour (0xffffb080), 0.75f);
}

void paintSparks (juce::Image& image, float phase)
{
    GlowLayer hot (size, size), halo (size, size);

    for (int i = 0; i < numSparks; ++i)
    {
        ArtRandom random (90000u + (uint32_t) i);
        const float start = random.nextFloat();
        const float laps = (float) (1 + random.nextInt (3));
        const float lane = random.nextFloat();
        const float brightness = random.nextFloat (0.35f, 1.0f);
        const float spread = random.nextFloat (0.5f, 1.1f);

        const float travel = std::fmod (start + laps * phase, 1.0f);
        const float r = 1.3f * std::exp (-2.5f * travel);
        const float angle = twoPi * (lane + (float) gasTurns * phase) - twist * std::log (r);
        const float fade = std::pow (std::sin (juce::MathConstants<float>::pi * travel), 1.5f);

        const float x = size * 0.5f + r * radiusPixels * std::cos (angle);
        const float y = size * 0.5f + r * radiusPixels * std::sin (angle);
        hot.addSpot (x, y, spread, brightness * fade);
        halo.addSpot (x, y, spread * 3.5f, brightness * fade * 0.35f);
    }

    halo.addTo (image, Palette::ember, 0.8f);
    hot.addTo (image, juce::Colour (0xffffe6c8), 1.0f);
}
} // namespace

juce::Image render (int index)
{
    const float phase = (float) index / (float) numFrames;
    auto image = Drawing::newImage (size, size, false);
    shadeGas (image, phase);
    paintRuneRing (image, phase);
    paintSparks (image, phase);
    return image;
}

void paintAll (ArtworkSet& artwork, int numThreads, int step)
{
    std::atomic<int> next{ 0 };
    std::vector<std::thread> workers;

    for (int t = 0; t < numThreads; ++t)
    {
        workers.emplace_back (
            [&]
            {
                for (int i = step * next++; i < numFrames; i = step * next++)
                {
                    // A few frames are kept for the contact sheet.
                    const bool keep = i % 50 == 0;
                    artwork.addJpeg ("portal_" + juce::String (i) + ".jpg", render (i), jpegQuality, keep);
                }
            });
    }

    for (auto& worker : workers)
        worker.join();
}
} // namespace PortalFrames
