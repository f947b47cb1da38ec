// The knob filmstrips: bronze knobs with obsidian caps, a glowing value arc and pointer.
#include "KnobStrips.h"

#include "Drawing.h"
#include "EditorGeometry.h"
#include "Palette.h"

#include <cmath>

namespace KnobStrips
{
namespace
{
constexpr float sweepStart = -0.75f * juce::MathConstants<float>::pi; // 135 degrees left of up
constexpr float sweep = 1.5f * juce::MathConstants<float>::pi;        // 270 degrees

struct KnobStyle
{
    juce::String fileName;
    int width, height;
    juce::Colour accent;
    juce::Rectangle<int> placeInWindow; // for strips that carry the background
    bool withAlpha;
};

juce::Point<float> onCircle (juce::Point<float> centre, float radius, float angle)
{
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

juce::Path arc (juce::Point<float> centre, float radius, float from, float to)
{
    juce::Path p;
    p.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, from, to, true);
    return p;
}

void drawKnob (juce::Image& frame, const KnobStyle& style, float proportion)
{
    const float w = (float) style.width, h = (float) style.height;
    const juce::Point<float> centre (w * 0.5f, h * 0.5f);
    const float outer = juce::jmin (w, h) * 0.5f - 1.0f;
    const float track = outer - 2.2f;
    const float body = outer - 6.5f;
    const float cap = body - 3.2f;
    const float angle = sweepStart + sweep * proportion;

    juce::Graphics g (frame);

    // The well the knob sits in, and the unlit groove of the value arc.
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillEllipse (centre.x - outer, centre.y - outer, outer * 2.0f, outer * 2.0f);
    g.setColour (juce::Colour (0xff2a2030));
    g.strokePath (arc (centre, track, sweepStart, sweepStart + sweep),
                  juce::PathStrokeType (2.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // Tick marks at both ends and the middle.
    g.setColour (Palette::boneDim.withAlpha (0.8f));
    for (float t : { 0.0f, 0.5f, 1.0f })
    {
        const float a = sweepStart + sweep * t;
        g.drawLine (juce::Line<float> (onCircle (centre, outer - 0.2f, a), onCircle (centre, track + 1.6f, a)), 1.0f);
    }

    // The lit part of the arc glows in the knob's colour.
    if (proportion > 0.0f)
    {
        const auto lit = arc (centre, track, sweepStart, angle);
        Drawing::glow (frame, Drawing::stroked (lit, 2.6f), style.accent, 1.6f, 0.9f);
        g.setColour (style.accent.brighter (0.5f));
        g.strokePath (lit, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // Body: a shadow, then a knurled bronze rim that turns with the value.
    juce::Path bodyShape;
    bodyShape.addEllipse (centre.x - body, centre.y - body, body * 2.0f, body * 2.0f);
    Drawing::shadow (frame, bodyShape, 1.6f, 0.85f, 0.8f, 1.4f);
    Drawing::bronzeRing (g, centre, body, cap, 0.95f);

    constexpr int teeth = 20;
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    for (int i = 0; i < teeth; ++i)
    {
        const float a = angle + juce::MathConstants<float>::twoPi * (float) i / (float) teeth;
        g.drawLine (juce::Line<float> (onCircle (centre, body - 0.3f, a), onCircle (centre, cap + 0.6f, a)), 0.9f);
    }

    // Cap: dark glass, lit from the upper left, with a faint pentagram that turns with it.
    juce::ColourGradient glass (juce::Colour (0xff3a3242), centre.x - cap * 0.6f, centre.y - cap * 0.7f,
                                juce::Colour (0xff07060a), centre.x + cap * 0.5f, centre.y + cap * 0.6f, true);
    g.setGradientFill (glass);
    g.fillEllipse (centre.x - cap, centre.y - cap, cap * 2.0f, cap * 2.0f);

    g.setColour (style.accent.withAlpha (0.16f));
    g.strokePath (Drawing::star (centre, cap * 0.72f, 5, 2, angle), juce::PathStrokeType (0.7f));

    // Pointer: a glowing line from near the centre to the rim, and a bright notch on the rim.
    juce::Path pointer;
    pointer.startNewSubPath (onCircle (centre, cap * 0.28f, angle));
    pointer.lineTo (onCircle (centre, body - 1.0f, angle));
    Drawing::glow (frame, Drawing::stroked (pointer, 2.4f), style.accent, 1.4f, 1.0f);
    g.setColour (style.accent.brighter (0.9f));
    g.strokePath (pointer, juce::PathStrokeType (1.3f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

juce::Image paintStrip (const KnobStyle& style, const juce::Image& background)
{
    auto strip = Drawing::newImage (style.width, style.height * numFrames, style.withAlpha);
    juce::Graphics stripGraphics (strip);

    for (int i = 0; i < numFrames; ++i)
    {
        auto frame = Drawing::newImage (style.width, style.height, style.withAlpha);

        if (!style.withAlpha)
        {
            juce::Graphics g (frame);
            g.drawImageAt (background, -style.placeInWindow.getX(), -style.placeInWindow.getY());
        }

        drawKnob (frame, style, (float) i / (float) (numFrames - 1));
        stripGraphics.drawImageAt (frame, 0, i * style.height);
    }

    return strip;
}
} // namespace

void paintAll (ArtworkSet& artwork)
{
    const auto background = artwork.get ("background.png");

    const KnobStyle styles[] = {
        { "void_50x50frame.png", 50, 50, Palette::violet, {}, true },
        { "dose_50x50frame.png", 50, 50, Palette::absinthe, {}, true },
        { "secret_50x50frame.png", 50, 50, Palette::crimson, {}, true },
        { "attack_45x45frame.png", 45, 45, Palette::ember, {}, true },
        { "release_45x45frame.png", 45, 45, Palette::ember, {}, true },
        { "depth_50x47frame.png", 50, 47, Palette::violet, EditorGeometry::modDepthKnob, false },
        { "rate_50x47frame.png", 50, 47, Palette::violet, EditorGeometry::modRateKnob, false },
        { "mix_46x46frame.png", 46, 46, Palette::crimson, {}, true },
    };

    for (const auto& style : styles)
        artwork.addPng (style.fileName, paintStrip (style, background));
}
} // namespace KnobStrips
