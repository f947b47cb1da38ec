// The buttons: dull and dormant when off, lit from within when on.
#include "Buttons.h"

#include "Drawing.h"
#include "GlowLayer.h"
#include "Palette.h"
#include "RuneLettering.h"

#include <cmath>

namespace Buttons
{
namespace
{
using juce::Point;

// A round gem set in a bronze bezel: dark glass when off, a burning ember when on.
juce::Image axisGem (bool on)
{
    auto image = Drawing::newImage (25, 25, true);
    const Point<float> c (12.5f, 12.5f);
    juce::Graphics g (image);

    Drawing::bronzeRing (g, c, 11.5f, 8.3f, on ? 1.1f : 0.8f);

    if (on)
    {
        juce::ColourGradient fire (juce::Colour (0xffffd2a0), c.x - 2.0f, c.y - 2.5f, Palette::crimsonDeep, c.x + 6.0f,
                                   c.y + 7.0f, true);
        fire.addColour (0.35, Palette::ember);
        fire.addColour (0.7, Palette::crimson);
        g.setGradientFill (fire);
        g.fillEllipse (c.x - 8.3f, c.y - 8.3f, 16.6f, 16.6f);

        juce::Path core;
        core.addEllipse (c.x - 4.0f, c.y - 4.0f, 8.0f, 8.0f);
        Drawing::glow (image, core, Palette::ember, 3.0f, 1.2f);
    }
    else
    {
        juce::ColourGradient glass (juce::Colour (0xff3b2c38), c.x - 3.0f, c.y - 4.0f, juce::Colour (0xff060408),
                                    c.x + 5.0f, c.y + 6.0f, true);
        g.setGradientFill (glass);
        g.fillEllipse (c.x - 8.3f, c.y - 8.3f, 16.6f, 16.6f);
    }

    // A glint on the glass.
    g.setColour (juce::Colours::white.withAlpha (on ? 0.7f : 0.35f));
    g.fillEllipse (c.x - 4.6f, c.y - 5.2f, 3.2f, 2.2f);
    return image;
}

// The sigil eye: closed and sealed when modulation is off, open and burning violet when on.
juce::Image sigilEye (bool on)
{
    auto image = Drawing::newImage (36, 36, true);
    const Point<float> c (18.0f, 18.0f);
    juce::Graphics g (image);

    juce::Path disc;
    disc.addEllipse (c.x - 16.5f, c.y - 16.5f, 33.0f, 33.0f);
    Drawing::shadow (image, disc, 1.5f, 0.8f, 0.7f, 1.2f);
    Drawing::bronzeRing (g, c, 16.5f, 13.0f, on ? 1.1f : 0.75f);

    juce::ColourGradient field (on ? juce::Colour (0xff2a1248) : juce::Colour (0xff17121c), c.x, c.y - 10.0f,
                                juce::Colour (0xff060408), c.x, c.y + 13.0f, false);
    g.setGradientFill (field);
    g.fillEllipse (c.x - 13.0f, c.y - 13.0f, 26.0f, 26.0f);

    // The eye's outline: two arcs meeting at the corners.
    auto lids = [c] (float openness)
    {
        juce::Path p;
        p.startNewSubPath (c.x - 10.0f, c.y);
        p.quadraticTo (c.x, c.y - 9.0f * openness, c.x + 10.0f, c.y);
        p.quadraticTo (c.x, c.y + 9.0f * openness, c.x - 10.0f, c.y);
        p.closeSubPath();
        return p;
    };

    if (on)
    {
        const auto eye = lids (1.0f);
        g.setColour (juce::Colour (0xff0a0610));
        g.fillPath (eye);

        juce::Path iris;
        iris.addEllipse (c.x - 5.0f, c.y - 5.0f, 10.0f, 10.0f);
        Drawing::glow (image, iris, Palette::violet, 3.5f, 1.3f);
        juce::ColourGradient irisFill (juce::Colour (0xffe6d0ff), c.x, c.y, Palette::violetDeep, c.x + 5.0f, c.y + 5.0f,
                                       true);
        irisFill.addColour (0.5, Palette::violet);
        g.setGradientFill (irisFill);
        g.fillPath (iris);

        g.setColour (juce::Colours::black);
        g.fillEllipse (c.x - 1.1f, c.y - 4.2f, 2.2f, 8.4f); // a slit pupil

        g.setColour (Palette::violet.brighter (0.6f));
        g.strokePath (eye, juce::PathStrokeType (1.2f));
        Drawing::glow (image, Drawing::stroked (eye, 1.2f), Palette::violet, 2.0f, 0.8f);
    }
    else
    {
        // Closed: one lid line with lashes, engraved and unlit.
        juce::Path lid;
        lid.startNewSubPath (c.x - 10.0f, c.y - 1.0f);
        lid.quadraticTo (c.x, c.y + 6.0f, c.x + 10.0f, c.y - 1.0f);
        for (int i = -2; i <= 2; ++i)
        {
            const float x = c.x + 4.0f * (float) i;
            const float y = c.y + 2.7f - 0.35f * (float) (i * i);
            lid.startNewSubPath (x, y);
            lid.lineTo (x + 1.1f * (float) i, y + 3.2f);
        }
        Drawing::engrave (g, Drawing::stroked (lid, 1.2f), Palette::boneDim);
    }

    return image;
}

// A vertical lever in a slot: down and cold when off, up and burning when on.
juce::Image flipLever (bool on)
{
    auto image = Drawing::newImage (17, 52, true);
    juce::Graphics g (image);

    const juce::Rectangle<float> slot (5.5f, 4.0f, 6.0f, 44.0f);
    g.setColour (juce::Colour (0xff030204));
    g.fillRoundedRectangle (slot, 3.0f);
    g.setColour (Palette::bronze.withAlpha (0.6f));
    g.drawRoundedRectangle (slot.expanded (0.8f), 3.5f, 0.8f);

    // Chevrons at both ends, the one the lever points to lit.
    juce::Path up, down;
    up.startNewSubPath (5.0f, 4.2f);
    up.lineTo (8.5f, 0.8f);
    up.lineTo (12.0f, 4.2f);
    down.startNewSubPath (5.0f, 47.8f);
    down.lineTo (8.5f, 51.2f);
    down.lineTo (12.0f, 47.8f);
    g.setColour (on ? Palette::crimson.brighter (0.3f) : Palette::boneDim.withAlpha (0.35f));
    g.strokePath (up, juce::PathStrokeType (1.2f));
    g.setColour (on ? Palette::boneDim.withAlpha (0.35f) : Palette::bone.withAlpha (0.8f));
    g.strokePath (down, juce::PathStrokeType (1.2f));

    const float knobY = on ? 15.0f : 37.0f;
    juce::Path handle;
    handle.addRoundedRectangle (1.5f, knobY - 6.0f, 14.0f, 12.0f, 3.0f);
    Drawing::shadow (image, handle, 1.2f, 0.9f, 0.5f, 1.2f);
    juce::ColourGradient metal (Palette::bronzeLight, 2.0f, knobY - 6.0f, Palette::bronzeDark, 15.0f, knobY + 6.0f,
                                false);
    g.setGradientFill (metal);
    g.fillPath (handle);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.strokePath (handle, juce::PathStrokeType (0.8f));

    // The handle's gem.
    juce::Path gem;
    gem.addEllipse (5.5f, knobY - 3.0f, 6.0f, 6.0f);
    if (on)
    {
        Drawing::glow (image, gem, Palette::crimson, 2.5f, 1.4f);
        g.setColour (juce::Colour (0xffffa080));
    }
    else
    {
        g.setColour (juce::Colour (0xff1a1016));
    }
    g.fillPath (gem);
    return image;
}

// The help seal: a question rune in a medallion, lit crimson while help is open.
juce::Image helpSeal (bool on)
{
    auto image = Drawing::newImage (48, 48, true);
    const Point<float> c (24.0f, 24.0f);
    juce::Graphics g (image);

    juce::Path disc;
    disc.addEllipse (c.x - 20.0f, c.y - 20.0f, 40.0f, 40.0f);
    Drawing::shadow (image, disc, 2.0f, 0.8f, 1.0f, 1.5f);
    Drawing::bronzeRing (g, c, 20.0f, 16.0f, on ? 1.1f : 0.8f);

    juce::ColourGradient field (on ? juce::Colour (0xff3a0d14) : juce::Colour (0xff1a151e), c.x, c.y - 14.0f,
                                juce::Colour (0xff050306), c.x, c.y + 16.0f, false);
    g.setGradientFill (field);
    g.fillEllipse (c.x - 16.0f, c.y - 16.0f, 32.0f, 32.0f);

    // Runes around the rim, and the question mark in the middle.
    for (int i = 0; i < 8; ++i)
    {
        const float a = juce::MathConstants<float>::twoPi * (float) i / 8.0f;
        g.setColour (Palette::bronzeDark.darker (0.4f));
        g.fillEllipse (c.x + 18.0f * std::sin (a) - 0.8f, c.y - 18.0f * std::cos (a) - 0.8f, 1.6f, 1.6f);
    }

    const auto mark = RuneLettering::outlineCentred ("?", c.x, c.y - 8.0f, 16.0f, 1.0f, 1.3f);
    if (on)
    {
        Drawing::glow (image, mark, Palette::crimson, 3.0f, 1.3f);
        g.setColour (juce::Colour (0xffffb090));
        g.fillPath (mark);
        Drawing::glow (image, Drawing::ring (c, 16.5f, 15.0f), Palette::crimson, 2.0f, 0.8f);
    }
    else
    {
        Drawing::engrave (g, mark, Palette::boneDim);
    }
    return image;
}

// A corner mark that shows which corner of the portal is its origin. The mark for the normal
// orientation sits on the lower-left corner, the one for the inverted portal on the upper-right.
juce::Image cornerMark (bool inverted)
{
    auto image = Drawing::newImage (33, 33, true);
    // Drawn for the lower-left corner (the portal's corner at 7, 26), turned for the other.
    juce::Path bracket;
    bracket.startNewSubPath (7.0f, 6.0f);
    bracket.lineTo (7.0f, 26.0f);
    bracket.lineTo (27.0f, 26.0f);
    juce::Path eye;
    eye.addStar ({ 7.0f, 26.0f }, 4, 1.6f, 4.6f);

    if (inverted)
    {
        const auto turn = juce::AffineTransform::rotation (juce::MathConstants<float>::pi, 16.5f, 16.5f);
        bracket.applyTransform (turn);
        eye.applyTransform (turn);
    }

    const auto colour = inverted ? Palette::crimson : Palette::ember;
    const auto line = Drawing::stroked (bracket, 2.0f, false);
    Drawing::shadow (image, line, 1.2f, 0.9f);
    Drawing::glow (image, line, colour, 2.2f, 1.0f);
    Drawing::glow (image, eye, colour, 2.5f, 1.2f);

    juce::Graphics g (image);
    g.setColour (colour.brighter (0.6f));
    g.fillPath (Drawing::stroked (bracket, 1.0f, false));
    g.setColour (juce::Colour (0xffffe0c0));
    g.fillPath (eye);
    return image;
}
} // namespace

void paintAll (ArtworkSet& artwork)
{
    artwork.addPng ("xy_up.png", axisGem (false));
    artwork.addPng ("xy_down.png", axisGem (true));
    artwork.addPng ("mod_off_btn.png", sigilEye (false));
    artwork.addPng ("mod_on_btn.png", sigilEye (true));
    artwork.addPng ("xy_flip_off.png", flipLever (false));
    artwork.addPng ("xy_flip_on.png", flipLever (true));
    artwork.addPng ("help_off.png", helpSeal (false));
    artwork.addPng ("help_on.png", helpSeal (true));
    artwork.addPng ("xy_flip_off_pad_indicator.png", cornerMark (false));
    artwork.addPng ("xy_flip_on_pad_indicator.png", cornerMark (true));
}
} // namespace Buttons
