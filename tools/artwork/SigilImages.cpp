// The twelve sigils, drawn from the same outlines the modulation walks.
#include "SigilImages.h"

#include "Drawing.h"
#include "GlowLayer.h"
#include "Palette.h"

#include "sigils/SigilPathData.h"

#include <cmath>

namespace SigilImages
{
namespace
{
// paintAll counts 0 to 11 but names the files from 1, so the files run from sigil1 to sigil12.
constexpr int numSigils = 12;
constexpr int size = 60;
const juce::Point<float> centre (30.0f, 30.0f);
// A 30-pixel square centred in the 60-pixel image, well inside the 23.5-pixel field disc.
const juce::Rectangle<float> sigilBox (15.0f, 15.0f, 30.0f, 30.0f);

// Dormant is engraved in dim bone. Chosen is lit crimson and shown is lit violet.
enum class Look
{
    dormant,
    chosen,
    shown
};

// Draws from the bottom layer up: shadow, bronze ring, gradient field, rim notches, then glow and
// strokes. The block's Graphics is destroyed before the glow passes draw into the same image.
juce::Image paint (int index, Look look)
{
    auto image = Drawing::newImage (size, size, true);
    const auto path = outline (index, sigilBox);

    juce::Path disc;
    disc.addEllipse (centre.x - 27.0f, centre.y - 27.0f, 54.0f, 54.0f);
    Drawing::shadow (image, disc, 1.5f, 0.8f, 0.7f, 1.2f);

    const bool lit = look != Look::dormant;
    const auto accent = look == Look::shown ? Palette::violet : Palette::crimson;

    {
        juce::Graphics g (image);
        Drawing::bronzeRing (g, centre, 27.0f, 23.5f, lit ? 1.1f : 0.7f);
        // Runs from the darkened accent (or a near-black grey when unlit) above the centre down to
        // almost black below.
        juce::ColourGradient field (lit ? accent.darker (2.6f) : juce::Colour (0xff17121c), centre.x, centre.y - 20.0f,
                                    juce::Colour (0xff050306), centre.x, centre.y + 22.0f, false);
        g.setGradientFill (field);
        g.fillEllipse (centre.x - 23.5f, centre.y - 23.5f, 47.0f, 47.0f);

        // Twelve notches round the rim; the medallion on the window carries runes of light.
        for (int i = 0; i < 12; ++i)
        {
            // The angle is measured clockwise from the top (x uses sin, y uses −cos), so i = 0
            // sits at the top and i = 3 at the right.
            const float a = juce::MathConstants<float>::twoPi * (float) i / 12.0f;
            g.setColour (lit ? accent.withAlpha (0.55f) : Palette::bronzeDark.darker (0.3f));
            g.fillEllipse (centre.x + 25.2f * std::sin (a) - 0.7f, centre.y - 25.2f * std::cos (a) - 0.7f, 1.4f, 1.4f);
        }
    }

    // The fill for the glyph itself. The wider 2.5-pixel stroke feeds only the glow beneath it.
    const auto strokes = Drawing::stroked (path, lit ? 1.5f : 1.3f);

    if (lit)
    {
        Drawing::glow (image, Drawing::stroked (path, 2.5f), accent, 3.0f, 0.9f);
        Drawing::glow (image, Drawing::ring (centre, 23.5f, 21.0f), accent, 2.0f, 0.5f);
        juce::Graphics g (image);
        g.setColour (accent.brighter (0.8f));
        g.fillPath (strokes);
    }
    else
    {
        juce::Graphics g (image);
        Drawing::engrave (g, strokes, Palette::boneDim);
    }

    return image;
}
} // namespace

// Reads the stored path for this index from a memory stream. The path is then scaled without
// changing its proportions and centred in the box.
juce::Path outline (int index, juce::Rectangle<float> box)
{
    juce::Path path;
    int numBytes = 0;

    if (const auto* data = getSigilPathData (index, numBytes))
    {
        juce::MemoryInputStream stream (data, (size_t) numBytes, false);
        path.loadPathFromStream (stream);
    }

    path.applyTransform (path.getTransformToScaleToFit (box, true, juce::Justification::centred));
    return path;
}

void paintAll (ArtworkSet& artwork)
{
    for (int i = 0; i < numSigils; ++i)
    {
        // Each sigil gives three PNGs: plain, "_on" for chosen and "_display" for shown.
        const juce::String number (i + 1);
        artwork.addPng ("sigil" + number + ".png", paint (i, Look::dormant));
        artwork.addPng ("sigil" + number + "_on.png", paint (i, Look::chosen));
        artwork.addPng ("sigil" + number + "_display.png", paint (i, Look::shown));
    }
}
} // namespace SigilImages
