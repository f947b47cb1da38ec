// The window's background: every socket, well and label sits where the window puts its control.
#include "Background.h"

#include "ArtRandom.h"
#include "Drawing.h"
#include "EditorGeometry.h"
#include "Palette.h"
#include "RuneLettering.h"

#include <cmath>

namespace Background
{
namespace
{
namespace G = EditorGeometry;
using juce::Point;
using juce::Rectangle;

// The frame spans x 38 to 462 and the plate spans x 467 to 686, both from y 8 to 432, which leaves
// a 5 px gap between them. The strip starts at y 440 and, being 76 tall, ends at the window's
// bottom at 516.
const Rectangle<float> portalFrame{ 38.0f, 8.0f, 424.0f, 424.0f };
const Rectangle<float> controlPlate{ 467.0f, 8.0f, 219.0f, 424.0f };
constexpr float stripTop = 440.0f;

Point<float> centreOf (Rectangle<int> r)
{
    return r.toFloat().getCentre();
}

void paintBase (juce::Image& image)
{
    juce::Graphics g (image);
    // The gradient runs down the full window height of 516 px.
    juce::ColourGradient base (juce::Colour (0xff141019), 0.0f, 0.0f, juce::Colour (0xff07060a), 0.0f, 516.0f, false);
    g.setGradientFill (base);
    g.fillAll();

    // A faint violet breath from the portal across the stone.
    juce::Path breath;
    // The centre (250, 220) is the portal frame's centre (38 + 212, 8 + 212), so the glow spreads
    // evenly from behind the portal.
    breath.addEllipse (Rectangle<float> (460.0f, 460.0f).withCentre ({ 250.0f, 220.0f }));
    Drawing::glow (image, breath, Palette::violetDeep, 60.0f, 0.35f);

    Drawing::grain (image, image.getBounds(), 0.035f, 11u, 2.0f);
}

// Labels are centred on centreX with their tops at top, so callers place them by a control's
// centre and edge.
void engravedLabel (juce::Graphics& g, const juce::String& text, float centreX, float top, float capHeight,
                    juce::Colour colour = Palette::boneDim)
{
    Drawing::engrave (g, RuneLettering::outlineCentred (text, centreX, top, capHeight, 1.4f), colour);
}

void paintPortalFrame (juce::Image& image)
{
    juce::Graphics g (image);
    const auto display = G::portalDisplay.toFloat();

    // The chamfer of 14 is matched by 13 for the bevel stroke one pixel inside and by 10 for the
    // channel 5.5 px in, so the cut corners stay parallel.
    juce::Path frame = Drawing::chamferedRect (portalFrame, 14.0f);
    Drawing::shadow (image, frame, 6.0f, 0.9f, 2.0f, 4.0f);

    juce::ColourGradient metal (Palette::bronze, portalFrame.getX(), portalFrame.getY(),
                                Palette::bronzeDark.darker (0.5f), portalFrame.getRight(), portalFrame.getBottom(),
                                false);
    metal.addColour (0.3, Palette::bronzeDark);
    metal.addColour (0.55, Palette::bronze.withMultipliedBrightness (0.7f));
    g.setGradientFill (metal);
    g.fillPath (frame);
    Drawing::grain (image, portalFrame.toNearestInt(), 0.06f, 12u, 1.2f);

    // Bevel: lit top-left edges, dark bottom-right ones, and an inner lip around the display.
    g.setColour (Palette::bronzeLight.withAlpha (0.55f));
    g.strokePath (Drawing::chamferedRect (portalFrame.reduced (1.0f), 13.0f), juce::PathStrokeType (1.0f));
    g.setColour (juce::Colours::black.withAlpha (0.75f));
    // A 2 px dark line just outside the display, and a thin light one 1.5 px further out, make the
    // inner lip.
    g.drawRect (display.expanded (2.0f), 2.0f);
    g.setColour (Palette::bronzeLight.withAlpha (0.35f));
    g.drawRect (display.expanded (3.5f), 0.8f);

    // An engraved channel runs round the frame, with a rune at every station.
    const auto channel = portalFrame.reduced (5.5f);
    Drawing::engrave (g, Drawing::stroked (Drawing::chamferedRect (channel, 10.0f), 1.2f, false),
                      Palette::bronzeDark.darker (0.6f));

    // Corners 0 and 2 fall on the left at x 46 and corners 1 and 3 on the right at x 454; corners
    // 0 and 1 are at the top (y 16) and 2 and 3 at the bottom (y 424).
    for (int corner = 0; corner < 4; ++corner)
    {
        const float cx = corner % 2 == 0 ? portalFrame.getX() + 8.0f : portalFrame.getRight() - 8.0f;
        const float cy = corner < 2 ? portalFrame.getY() + 8.0f : portalFrame.getBottom() - 8.0f;
        Drawing::rivet (g, cx, cy, 2.6f);
    }

    // For i from 1 to 7, t steps by 1/8, giving seven small rivets per side 53 px apart (x 91,
    // 144, …, 409 along the top). Each sits 5.5 px in, on the engraved channel's straight runs.
    for (int i = 1; i < 8; ++i)
    {
        const float t = (float) i / 8.0f;
        Drawing::rivet (g, portalFrame.getX() + portalFrame.getWidth() * t, portalFrame.getY() + 5.5f, 1.4f);
        Drawing::rivet (g, portalFrame.getX() + portalFrame.getWidth() * t, portalFrame.getBottom() - 5.5f, 1.4f);
        Drawing::rivet (g, portalFrame.getX() + 5.5f, portalFrame.getY() + portalFrame.getHeight() * t, 1.4f);
        Drawing::rivet (g, portalFrame.getRight() - 5.5f, portalFrame.getY() + portalFrame.getHeight() * t, 1.4f);
    }

    // The display itself is never seen here, but a dark void keeps any gap honest.
    g.setColour (Palette::ink);
    // The display is filled last, so it covers the metal, grain and bevel work that spilled into
    // it.
    g.fillRect (display);
}

void paintRuneColumn (juce::Image& image)
{
    // A column of runes down the left margin, faintly lit from within.
    juce::Graphics g (image);
    juce::Path runes;
    // Seventeen runes run from y 28 to 396 in steps of 23, each 13 tall, so the last ends at 409.
    // All stay in the margin from x 14 to 22, left of the frame. The seeds 500 to 516 give every
    // rune its own fixed shape.
    for (int i = 0; i < 17; ++i)
        runes.addPath (Drawing::rune (500u + (uint32_t) i, { 14.0f, 28.0f + 23.0f * (float) i, 8.0f, 13.0f }));

    // The carved path is built once and reused for the engraving, the glow and the fill, so all
    // three layers line up exactly.
    const auto carved = Drawing::stroked (runes, 1.3f, false);
    Drawing::engrave (g, carved, juce::Colour (0xff1c1620));
    Drawing::glow (image, carved, Palette::crimson, 2.5f, 0.35f);
    g.setColour (Palette::crimson.withAlpha (0.45f));
    g.fillPath (carved);
}

void paintPlate (juce::Image& image, Rectangle<float> area, float cut)
{
    juce::Graphics g (image);
    // The same chamfered path gives both the shadow and the fill, so the shadow matches the
    // plate's outline.
    const auto plate = Drawing::chamferedRect (area, cut);
    Drawing::shadow (image, plate, 5.0f, 0.85f, 2.0f, 3.0f);

    juce::ColourGradient slate (Palette::slateLight, area.getX(), area.getY(), Palette::slate.darker (0.3f),
                                area.getX(), area.getBottom(), false);
    g.setGradientFill (slate);
    g.fillPath (plate);
    Drawing::grain (image, area.toNearestInt(), 0.03f, 13u, 1.6f);

    g.setColour (juce::Colours::white.withAlpha (0.09f));
    g.strokePath (Drawing::chamferedRect (area.reduced (0.5f), cut), juce::PathStrokeType (1.0f));
    g.setColour (Palette::bronze.withAlpha (0.55f));
    // The bronze inlay lies 3.5 px in with a cut 2 smaller: for the control plate's cut of 12, it
    // is 10.
    g.strokePath (Drawing::chamferedRect (area.reduced (3.5f), cut - 2.0f), juce::PathStrokeType (0.8f));
}

void well (juce::Image& image, Point<float> centre, float radius)
{
    // A round recess with a dark floor and a bronze lip.
    juce::Graphics g (image);
    // The floor runs from near-black at the top to a lighter shade at the bottom, so the recess
    // reads as sunk into the plate.
    juce::ColourGradient floor (juce::Colour (0xff050407), centre.x, centre.y - radius, juce::Colour (0xff1d1822),
                                centre.x, centre.y + radius, false);
    g.setGradientFill (floor);
    g.fillEllipse (centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f);
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    // The black ring is inset half a pixel to line the inner edge, while the bronze lip is drawn 1
    // px outside the radius. A radius of 24 gives a lip of diameter 50.
    g.drawEllipse (centre.x - radius + 0.5f, centre.y - radius + 0.5f, radius * 2.0f - 1.0f, radius * 2.0f - 1.0f,
                   1.2f);
    g.setColour (Palette::bronze.withAlpha (0.5f));
    g.drawEllipse (centre.x - radius - 1.0f, centre.y - radius - 1.0f, radius * 2.0f + 2.0f, radius * 2.0f + 2.0f,
                   0.8f);
}

void socket (juce::Image& image, Rectangle<int> button)
{
    // The well is 2 px wider than half the button, so a 25-wide button sits in a well of radius
    // 14.5 with a visible rim.
    well (image, centreOf (button), (float) button.getWidth() * 0.5f + 2.0f);
}

void divider (juce::Graphics& g, float y, float left, float right)
{
    Drawing::engrave (g, Drawing::stroked (Drawing::line (left, y, right, y), 1.0f, false), Palette::bronzeDark);
    juce::Path diamond;
    const float cx = (left + right) * 0.5f;
    // A four-pointed star at the divider's midpoint: x 553 for the first divider and 577 for the
    // second.
    diamond.addStar ({ cx, y }, 4, 1.5f, 4.0f);
    Drawing::emboss (g, diamond, Palette::bronze);
}

void paintMacroRow (juce::Image& image, Rectangle<int> select, Rectangle<int> knob, const juce::String& name)
{
    // radio1 and radio2 are given relative to the selector; adding the selector's position gives
    // window coordinates.
    const auto radio1 = G::radio1 + select.getPosition();
    const auto radio2 = G::radio2 + select.getPosition();

    // A carved channel joins the selector to its knob: the axis drives the knob through it.
    {
        // The channel is painted first and in its own scope, so the sockets and the knob well
        // painted after it cover its ends.
        juce::Graphics g (image);
        juce::Path channel;
        const float y = centreOf (radio1).y;
        channel.startNewSubPath (centreOf (radio1).x, y);
        channel.lineTo (centreOf (knob).x, y);
        Drawing::engrave (g, Drawing::stroked (channel, 2.0f, false), juce::Colour (0xff0c0a0f));
    }

    socket (image, radio1);
    socket (image, radio2);
    well (image, centreOf (knob), 26.0f);

    juce::Graphics g (image);
    // The axis letters sit 11 px above their sockets; the macro's name sits 3 px below its knob.
    engravedLabel (g, "X", centreOf (radio1).x, (float) radio1.getY() - 11.0f, 6.0f, Palette::bone.withAlpha (0.8f));
    engravedLabel (g, "Y", centreOf (radio2).x, (float) radio2.getY() - 11.0f, 6.0f, Palette::bone.withAlpha (0.8f));
    engravedLabel (g, name, centreOf (knob).x, (float) knob.getBottom() + 3.0f, 7.0f, Palette::bone);
}

void paintControls (juce::Image& image)
{
    // The plate goes down first, and every well, divider and label is painted on top of it.
    paintPlate (image, controlPlate, 12.0f);

    paintMacroRow (image, G::voidXYSelect, G::voidKnob, "VOID");
    paintMacroRow (image, G::dosageXYSelect, G::dosageKnob, "DOSE");
    paintMacroRow (image, G::secretXYSelect, G::secretKnob, "SECRET");

    {
        juce::Graphics g (image);
        // The dividers at y 246 and 343 separate the macro rows from the sigil section and the
        // sigil section from the envelope; the SIGIL label at y 255 sits just under the first.
        divider (g, 246.0f, 476.0f, 630.0f);
        divider (g, 343.0f, 476.0f, 678.0f);
    }

    // Sigil modulation: the selected sigil's medallion, the rate and depth wells, the eye's seat.
    well (image, centreOf (G::sigilSelectOpen), 32.0f);
    well (image, centreOf (G::modRateKnob), 24.5f);
    well (image, centreOf (G::modDepthKnob), 24.5f);
    well (image, centreOf (G::modEnable), 19.0f);

    // Envelope: attack and release wells, the two freeze lamps between them, the flip lever's slot.
    well (image, centreOf (G::attackKnob), 24.0f);
    well (image, centreOf (G::releaseKnob), 24.0f);
    // Each freeze lamp is a small well of radius 8.5 holding a glass disc of radius 5.5. The glass
    // gradient is radial (last argument true), with its bright centre up and left of the lamp's
    // centre.
    for (auto lamp : { G::freezeLightAttack, G::freezeLightRelease })
    {
        well (image, centreOf (lamp), 8.5f);
        juce::Graphics g (image);
        const auto c = centreOf (lamp);
        juce::ColourGradient glass (juce::Colour (0xff4a1a16), c.x - 2.0f, c.y - 3.0f, juce::Colour (0xff120607),
                                    c.x + 3.0f, c.y + 4.0f, true);
        g.setGradientFill (glass);
        g.fillEllipse (c.x - 5.5f, c.y - 5.5f, 11.0f, 11.0f);
    }

    juce::Graphics g (image);
    // The slot is 4 px wider and 3 px taller than the flip control on each side, so the lever sits
    // inside a dark border.
    const auto slot = G::xyFlip.toFloat().expanded (4.0f, 3.0f);
    g.setColour (juce::Colour (0xff050407));
    g.fillRoundedRectangle (slot, 5.0f);
    g.setColour (Palette::bronze.withAlpha (0.5f));
    g.drawRoundedRectangle (slot.expanded (1.0f), 6.0f, 0.8f);

    // RATE and DEPTH sit 3 px below their knobs, while ATTACK, RELEASE and FLIP sit 5 px below
    // theirs.
    engravedLabel (g, "SIGIL", centreOf (G::sigilSelectOpen).x, 255.0f, 7.0f, Palette::bone);
    engravedLabel (g, "RATE", centreOf (G::modRateKnob).x, (float) G::modRateKnob.getBottom() + 3.0f, 6.0f,
                   Palette::bone);
    engravedLabel (g, "DEPTH", centreOf (G::modDepthKnob).x, (float) G::modDepthKnob.getBottom() + 3.0f, 6.0f,
                   Palette::bone);
    engravedLabel (g, "ATTACK", centreOf (G::attackKnob).x, (float) G::attackKnob.getBottom() + 5.0f, 6.0f,
                   Palette::bone);
    engravedLabel (g, "RELEASE", centreOf (G::releaseKnob).x, (float) G::releaseKnob.getBottom() + 5.0f, 6.0f,
                   Palette::bone);
    engravedLabel (g, "FLIP", centreOf (G::xyFlip).x, (float) G::xyFlip.getBottom() + 5.0f, 6.0f, Palette::bone);
}

void paintStrip (juce::Image& image)
{
    const Rectangle<float> strip (0.0f, stripTop, 691.0f, 76.0f);

    {
        juce::Graphics g (image);
        juce::ColourGradient band (juce::Colour (0xff100d13), 0.0f, strip.getY(), juce::Colour (0xff050407), 0.0f,
                                   strip.getBottom(), false);
        g.setGradientFill (band);
        g.fillRect (strip);
        g.setColour (Palette::bronze.withAlpha (0.7f));
        // A bronze line at y 440 over a black one at 441 gives the strip a lit top edge above a
        // shadow.
        g.fillRect (0.0f, stripTop, 691.0f, 1.0f);
        g.setColour (juce::Colours::black);
        g.fillRect (0.0f, stripTop + 1.0f, 691.0f, 1.0f);
    }
    Drawing::grain (image, strip.toNearestInt(), 0.025f, 14u, 1.5f);

    // The name, cut deep and lit from within.
    const auto logo = RuneLettering::outline ("ZORVANE", 24.0f, 452.0f, 24.0f, 2.2f, 1.05f);
    {
        juce::Graphics g (image);
        // The name is engraved, then glowed and filled in crimson, and a second outline from the
        // same call with a different last argument is laid over it in a pale colour.
        Drawing::engrave (g, logo, juce::Colour (0xff1a0d10), 1.4f);
    }
    Drawing::glow (image, logo, Palette::crimson, 3.5f, 0.7f);
    {
        juce::Graphics g (image);
        g.setColour (Palette::crimson.withAlpha (0.75f));
        g.fillPath (logo);
        g.setColour (juce::Colour (0xffffb38a).withAlpha (0.5f));
        g.fillPath (RuneLettering::outline ("ZORVANE", 24.0f, 452.0f, 24.0f, 2.2f, 0.35f));

        // The width is measured with the same size and spacing as the name, so the rule at y 499
        // runs from under the name's first letter to its end.
        const float logoWidth = RuneLettering::width ("ZORVANE", 24.0f, 2.2f);
        Drawing::engrave (g, RuneLettering::outline ("GRIMWALD INDUSTRIES", 25.0f, 486.0f, 6.0f, 2.0f),
                          Palette::boneDim);
        Drawing::engrave (g, Drawing::stroked (Drawing::line (25.0f, 499.0f, 24.0f + logoWidth, 499.0f), 0.8f, false),
                          Palette::bronzeDark);

        // Runes fade along the strip between the name and the mix knob.
        for (int i = 0; i < 9; ++i)
        {
            // Nine runes sit at x 222 to 326 in steps of 13; their alpha falls by 0.08 each step,
            // from 0.9 to 0.26.
            const float x = 222.0f + 13.0f * (float) i;
            const auto carved =
                Drawing::stroked (Drawing::rune (800u + (uint32_t) i, { x, 471.0f, 6.0f, 10.0f }), 1.0f, false);
            Drawing::engrave (g, carved, Palette::bronzeDark.withAlpha (0.9f - 0.08f * (float) i));
        }
    }

    // The mix and help controls get wells in the strip, so their images sit in recesses like those
    // on the plate.
    well (image, centreOf (G::mixKnob), 24.0f);
    well (image, centreOf (G::helpButton), 23.0f);
}
} // namespace

// Layers go from back to front. The frame's shadow falls on the base and rune column, and the
// strip, painted last, covers anything earlier layers put below y 440.
void paint (ArtworkSet& artwork)
{
    auto image = Drawing::newImage (G::window.getWidth(), G::window.getHeight(), false);
    paintBase (image);
    paintRuneColumn (image);
    paintPortalFrame (image);
    paintControls (image);
    paintStrip (image);
    // The picture is kept (the default), so the contact sheet can fetch "background.png" as the
    // base of each mock window.
    artwork.addPng ("background.png", image);
}
} // namespace Background
