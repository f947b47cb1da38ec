// The small pictures the window lays over its controls.
#include "Ornaments.h"

#include "Drawing.h"
#include "GlowLayer.h"
#include "Palette.h"

#include <cmath>
#include <vector>

namespace Ornaments
{
namespace
{
using juce::Point;
constexpr float twoPi = juce::MathConstants<float>::twoPi;

// The pointer position lies at (32, 32) of every cursor picture.
const Point<float> cursorHotSpot (32.0f, 32.0f);

// Builds a circle round the hot spot plus evenly spaced radial ticks, each starting 2 px outside
// the circle. Angles run clockwise from straight up (x uses sin, y uses -cos), so rotation 0 puts
// the first tick at the top. For example, radius 11, ticks 4 and tickLength 6 give ticks at top,
// right, bottom and left, running from radius 13 to 19.
juce::Path reticle (float radius, float tickLength, int ticks, float rotation)
{
    juce::Path p;
    p.addEllipse (cursorHotSpot.x - radius, cursorHotSpot.y - radius, radius * 2.0f, radius * 2.0f);
    for (int i = 0; i < ticks; ++i)
    {
        const float a = rotation + twoPi * (float) i / (float) ticks;
        const float s = std::sin (a), c = std::cos (a);
        p.startNewSubPath (cursorHotSpot.x + s * (radius + 2.0f), cursorHotSpot.y - c * (radius + 2.0f));
        p.lineTo (cursorHotSpot.x + s * (radius + 2.0f + tickLength),
                  cursorHotSpot.y - c * (radius + 2.0f + tickLength));
    }
    return p;
}

// Every kind other than 0 or 1 falls through to the held style. Whatever the kind, the picture is
// 71 by 74 with the pointer at (32, 32), so the three cursors line up when swapped.
juce::Image cursor (int kind)
{
    // 0: at rest, 1: portal entered, 2: portal held.
    auto image = Drawing::newImage (71, 74, true);
    const auto c = cursorHotSpot;

    juce::Path lines;
    juce::Colour colour, core;
    if (kind == 0)
    {
        lines = reticle (11.0f, 6.0f, 4, 0.0f);
        colour = Palette::bone;
        core = Palette::bone;
    }
    else if (kind == 1)
    {
        // Rotating by a sixteenth of a turn, half the spacing of eight ticks, moves the ticks off
        // the compass directions and between them.
        lines = reticle (13.0f, 7.0f, 8, twoPi / 16.0f);
        lines.addEllipse (c.x - 6.0f, c.y - 6.0f, 12.0f, 12.0f);
        colour = Palette::crimson;
        core = juce::Colour (0xffffc0a0);
    }
    else
    {
        // Held: a binding circle, a pentagram inside a double ring.
        lines.addEllipse (c.x - 15.0f, c.y - 15.0f, 30.0f, 30.0f);
        lines.addEllipse (c.x - 12.0f, c.y - 12.0f, 24.0f, 24.0f);
        lines.addPath (Drawing::star (c, 12.0f, 5, 2));
        colour = Palette::violet;
        core = juce::Colour (0xffe8d8ff);
    }

    // Turns the outlines into a filled shape so that the glow and the final fill share one
    // outline; the resting cursor's lines are a little thinner.
    const auto stroke = Drawing::stroked (lines, kind == 0 ? 1.3f : 1.5f);
    // A dark halo keeps the cursor readable over the brightest gas.
    Drawing::shadow (image, Drawing::stroked (lines, 3.2f), 1.5f, 0.9f);
    // Only the entered and held cursors glow; the resting one has just its halo.
    if (kind != 0)
        Drawing::glow (image, stroke, colour, 3.0f, 1.2f);

    // Painting with Graphics comes after the shadow and glow, so the bright lines and the core dot
    // sit on top of them.
    juce::Graphics g (image);
    g.setColour (colour.brighter (0.3f));
    g.fillPath (stroke);
    g.setColour (core);
    // A 3 px dot centred exactly on the hot spot.
    g.fillEllipse (c.x - 1.5f, c.y - 1.5f, 3.0f, 3.0f);
    return image;
}

// A little saucer, for the trail that follows the sigil's walk; its centre lies at (17, 12).
juce::Image saucer()
{
    // Every hull, dome and light coordinate below is an offset from c.
    auto image = Drawing::newImage (47, 35, true);
    const Point<float> c (17.0f, 12.0f);

    // A faint beam below it.
    juce::Path beam;
    // The beam is a trapezoid: 8 px wide just under the hull at y 15, widening to 20 px at y 33,
    // near the picture's 35 px bottom edge.
    beam.startNewSubPath (c.x - 4.0f, c.y + 3.0f);
    beam.lineTo (c.x + 4.0f, c.y + 3.0f);
    beam.lineTo (c.x + 10.0f, 33.0f);
    beam.lineTo (c.x - 10.0f, 33.0f);
    beam.closeSubPath();
    GlowLayer beamLayer (47, 35);
    // Half coverage, blurred with sigma 2 and added as light at gain 0.7, keeps the beam faint
    // beside the solid hull.
    beamLayer.addPath (beam, 0.5f);
    beamLayer.blur (2.0f);
    beamLayer.addTo (image, Palette::violet, 0.7f);

    juce::Path hull;
    // The hull spans y 9 to 16.5 and the dome y 4 to 14. The dome is filled first, so the hull
    // drawn after it covers the dome's lower part.
    hull.addEllipse (c.x - 14.0f, c.y - 3.0f, 28.0f, 7.5f);
    juce::Path dome;
    dome.addEllipse (c.x - 6.0f, c.y - 8.0f, 12.0f, 10.0f);
    // The glow is laid before either fill, so only the light that spills past the hull's outline
    // stays visible.
    Drawing::glow (image, hull, Palette::violet, 2.5f, 0.8f);

    juce::Graphics g (image);
    juce::ColourGradient glass (juce::Colour (0xffd8f0ff), c.x - 2.0f, c.y - 7.0f, Palette::violet, c.x + 4.0f, c.y,
                                true);
    g.setGradientFill (glass);
    g.fillPath (dome);
    juce::ColourGradient metal (juce::Colour (0xffe8e0d0), c.x, c.y - 3.0f, juce::Colour (0xff4a4250), c.x, c.y + 4.5f,
                                false);
    g.setGradientFill (metal);
    g.fillPath (hull);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.strokePath (hull, juce::PathStrokeType (0.7f));

    // Five lights, at i from -2 to 2, sit 5 px apart along the hull's middle, x from c.x - 10 to
    // c.x + 10; each gets its own ember glow before its pale fill.
    for (int i = -2; i <= 2; ++i)
    {
        juce::Path light;
        light.addEllipse (c.x + 5.0f * (float) i - 1.1f, c.y + 0.2f, 2.2f, 2.2f);
        Drawing::glow (image, light, Palette::ember, 1.2f, 1.2f);
        g.setColour (juce::Colour (0xffffd8a0));
        g.fillPath (light);
    }
    return image;
}

// The shade of the recess the portal sits in: deep at the top and left, where the frame
// overhangs it, thin at the right and bottom.
juce::Image edgeShade (int width, int height, bool horizontal, bool darkAtStart, float depth)
{
    // The alpha depends on just one coordinate: along x when horizontal is true, along y
    // otherwise.
    auto image = Drawing::newImage (width, height, true);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    const int length = horizontal ? width : height;

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const int i = horizontal ? x : y;
            // t is the pixel centre's position measured from the dark end, as a fraction of the
            // length. With length 16 and darkAtStart, i = 0 gives t = 0.031 and i = 15 gives t =
            // 0.969.
            const float t = ((float) (darkAtStart ? i : length - 1 - i) + 0.5f) / (float) length;
            // The 2.2 power makes the falloff steep. For the 16 px top overlay at depth 0.95,
            // alpha is about 0.89 on the first row and rounds to 0 on the last.
            const float alpha = depth * std::pow (1.0f - t, 2.2f);
            // The colour channels are the alpha-scaled values of (6, 0, 10), matching JUCE's
            // premultiplied ARGB pixels: a = 255 gives (6, 0, 10) and a = 128 gives (3, 0, 5).
            const auto a = (juce::uint8) juce::roundToInt (alpha * 255.0f);
            ((juce::PixelARGB*) data.getPixelPointer (x, y))
                ->setARGB (a, (juce::uint8) (a * 6 / 255), 0, (juce::uint8) (a * 10 / 255));
        }

    return image;
}

juce::Image freezeLamp()
{
    auto image = Drawing::newImage (20, 20, true);
    const Point<float> c (10.0f, 10.0f);
    GlowLayer halo (20, 20);
    // The halo is a soft spot of spread 3.6 added as light at gain 1.3 before the glass bead is
    // painted over it.
    halo.addSpot (c.x, c.y, 3.6f, 1.0f);
    halo.addTo (image, Palette::ember, 1.3f);

    juce::Graphics g (image);
    juce::ColourGradient glass (juce::Colour (0xffffe6c0), c.x - 1.5f, c.y - 2.0f, Palette::crimson, c.x + 5.0f,
                                c.y + 5.0f, true);
    // Inserts ember at 0.45 between the pale centre and the crimson rim of the radial gradient.
    glass.addColour (0.45, Palette::ember);
    g.setGradientFill (glass);
    // An 11 px bead on the 20 px picture, with a small white highlight up and to the left of
    // centre.
    g.fillEllipse (c.x - 5.5f, c.y - 5.5f, 11.0f, 11.0f);
    g.setColour (juce::Colours::white.withAlpha (0.75f));
    g.fillEllipse (c.x - 3.2f, c.y - 3.8f, 2.6f, 1.8f);
    return image;
}

juce::Image padlock()
{
    auto image = Drawing::newImage (18, 21, true);
    juce::Path shackle;
    // The shackle is one open path: up the left side from (4.5, 10) to (4.5, 6.5), then a
    // half-circle of radius 4.5 over the top centred at (9, 6.5). That arc starts exactly where
    // the line ends, and the path then runs down the right side to (13.5, 10).
    shackle.startNewSubPath (4.5f, 10.0f);
    shackle.lineTo (4.5f, 6.5f);
    shackle.addCentredArc (9.0f, 6.5f, 4.5f, 4.5f, 0.0f, -juce::MathConstants<float>::halfPi,
                           juce::MathConstants<float>::halfPi, false);
    shackle.lineTo (13.5f, 10.0f);

    juce::Path body;
    body.addRoundedRectangle (2.0f, 9.0f, 14.0f, 11.0f, 2.0f);
    // The shackle's ends at y 10 reach into the body, which starts at y 9. The body is filled
    // after the shackle, so those ends vanish beneath it.
    Drawing::shadow (image, body, 1.0f, 0.9f, 0.5f, 1.0f);

    juce::Graphics g (image);
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    // A 3 px black stroke under a 1.8 px bronze one leaves a 0.6 px dark outline on each side.
    g.strokePath (shackle, juce::PathStrokeType (3.0f));
    g.setColour (Palette::bronzeLight);
    g.strokePath (shackle, juce::PathStrokeType (1.8f));

    juce::ColourGradient metal (Palette::bronzeLight, 3.0f, 9.0f, Palette::bronzeDark, 15.0f, 20.0f, false);
    g.setGradientFill (metal);
    g.fillPath (body);
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.strokePath (body, juce::PathStrokeType (0.8f));

    juce::Path keyhole;
    keyhole.addEllipse (7.6f, 12.0f, 2.8f, 2.8f);
    // A round head with an overlapping triangle below it forms the keyhole; it glows crimson
    // before its dark fill.
    keyhole.addTriangle (9.0f, 13.5f, 7.7f, 18.0f, 10.3f, 18.0f);
    Drawing::glow (image, keyhole, Palette::crimson, 1.5f, 1.0f);
    g.setColour (juce::Colour (0xff2a0608));
    g.fillPath (keyhole);
    return image;
}

// A tapering limb along the given spine: wide at its root, fine at its tip.
juce::Path taperedLimb (const std::vector<Point<float>>& spine, float rootWidth, float tipWidth)
{
    // Smooths the spine with quadratics whose control points are the inner spine points and whose
    // end points are the midpoints between neighbours. A spine of two points therefore gives a
    // straight line. The spine must hold at least two points.
    juce::Path smooth;
    smooth.startNewSubPath (spine.front());
    for (size_t i = 1; i + 1 < spine.size(); ++i)
        smooth.quadraticTo (spine[i], (spine[i] + spine[i + 1]) * 0.5f);
    smooth.lineTo (spine.back());

    juce::Path flat;
    // Flattens the curve with a 0.2 px tolerance. It keeps the first segment's start and then each
    // segment's end, so points is the curve as a polyline.
    juce::PathFlatteningIterator it (smooth, {}, 0.2f);
    std::vector<Point<float>> points;
    while (it.next())
    {
        if (points.empty())
            points.push_back ({ it.x1, it.y1 });
        points.push_back ({ it.x2, it.y2 });
    }

    std::vector<Point<float>> left, right;
    for (size_t i = 0; i < points.size(); ++i)
    {
        // The direction at each point comes from its neighbours, or from the point itself at
        // either end. The 0.001 floor on the length avoids dividing by zero where two points
        // coincide.
        const auto a = points[i > 0 ? i - 1 : 0];
        const auto b = points[juce::jmin (i + 1, points.size() - 1)];
        auto d = b - a;
        const float len = juce::jmax (0.001f, d.getDistanceFromOrigin());
        const Point<float> normal (-d.y / len, d.x / len);
        // t runs from 0 at the root to 1 at the tip, so the width changes linearly along the
        // flattened points, not along the original spine.
        const float t = (float) i / (float) (points.size() - 1);
        const float half = 0.5f * (rootWidth + (tipWidth - rootWidth) * t);
        left.push_back (points[i] + normal * half);
        right.push_back (points[i] - normal * half);
    }

    // The outline runs down the left edge, back up the right edge in reverse and closes, which
    // gives one filled shape.
    flat.startNewSubPath (left.front());
    for (const auto& p : left)
        flat.lineTo (p);
    for (auto p = right.rbegin(); p != right.rend(); ++p)
        flat.lineTo (*p);
    flat.closeSubPath();
    return flat;
}

// A tentacle of the void: dark violet flesh with pale suckers and a glowing tip.
juce::Image tendril (int width, int height, const std::vector<Point<float>>& spine, float rootWidth)
{
    auto image = Drawing::newImage (width, height, true);
    // Every tendril narrows to 0.8 px at its tip.
    const auto limb = taperedLimb (spine, rootWidth, 0.8f);
    Drawing::shadow (image, limb, 1.2f, 0.9f, 0.6f, 1.2f);

    juce::Graphics g (image);
    const auto bounds = limb.getBounds();
    // The flesh gradient runs across the limb's bounding box from a lighter violet at the top left
    // to near black at the bottom right.
    juce::ColourGradient flesh (juce::Colour (0xff6a3a8a), bounds.getX(), bounds.getY(), juce::Colour (0xff1a0a24),
                                bounds.getRight(), bounds.getBottom(), false);
    g.setGradientFill (flesh);
    g.fillPath (limb);
    g.setColour (Palette::violet.withAlpha (0.55f));
    g.strokePath (limb, juce::PathStrokeType (0.6f));

    // Suckers along the spine.
    for (size_t i = 1; i + 1 < spine.size(); ++i)
    {
        // These midpoints are the same points taperedLimb's curve passes through, so every sucker
        // sits on the limb's centre line.
        const auto p = (spine[i] + spine[i + 1]) * 0.5f;
        g.setColour (Palette::bone.withAlpha (0.55f));
        g.fillEllipse (p.x - 0.9f, p.y - 0.9f, 1.8f, 1.8f);
    }

    juce::Path tip;
    tip.addEllipse (spine.back().x - 1.5f, spine.back().y - 1.5f, 3.0f, 3.0f);
    // The tip has no solid fill, only a glow.
    Drawing::glow (image, tip, Palette::violet, 1.8f, 1.5f);
    return image;
}

// A jointed spider leg: root, knee, ankle, claw.
void spiderLeg (juce::Image& image, std::vector<Point<float>> joints, float rootWidth)
{
    // Each segment is its own straight tapered limb, and the width falls linearly from rootWidth
    // to 40% of it at the claw. For four joints at 3.2 the segments run 3.2 to 2.56, 2.56 to 1.92
    // and 1.92 to 1.28.
    juce::Path leg;
    for (size_t i = 0; i + 1 < joints.size(); ++i)
    {
        const float t0 = (float) i / (float) (joints.size() - 1);
        const float t1 = (float) (i + 1) / (float) (joints.size() - 1);
        leg.addPath (
            taperedLimb ({ joints[i], joints[i + 1] }, rootWidth * (1.0f - 0.6f * t0), rootWidth * (1.0f - 0.6f * t1)));
    }

    // The shadow goes down before the dark fill and the thin rust-red outline.
    Drawing::shadow (image, leg, 1.0f, 0.9f, 0.6f, 1.0f);
    juce::Graphics g (image);
    g.setColour (juce::Colour (0xff120c10));
    g.fillPath (leg);
    g.setColour (juce::Colour (0xff8a3a34));
    g.strokePath (leg, juce::PathStrokeType (0.6f));

    // Knuckles catch the light, and fine hairs bristle along the leg.
    for (size_t i = 1; i + 1 < joints.size(); ++i)
    {
        // Only the inner joints, the knee and ankle of a four-joint leg, get a knuckle.
        g.setColour (Palette::crimson.withMultipliedBrightness (0.8f));
        g.fillEllipse (joints[i].x - 1.2f, joints[i].y - 1.2f, 2.4f, 2.4f);
    }
    g.setColour (Palette::boneDim.withAlpha (0.6f));
    for (size_t i = 0; i + 1 < joints.size(); ++i)
        for (int k = 1; k < 4; ++k)
        {
            // Three hairs per segment, at its quarter points, each a short stroke angled up and to
            // the left.
            const auto p = joints[i] + (joints[i + 1] - joints[i]) * ((float) k / 4.0f);
            g.drawLine (p.x, p.y, p.x - 1.2f, p.y - 1.6f, 0.5f);
        }
}

juce::Image spiderHanging()
{
    // Drops from the X gem on a thread, when Secret follows the X axis.
    auto image = Drawing::newImage (14, 40, true);
    const Point<float> body (7.0f, 30.0f);
    juce::Graphics g (image);
    g.setColour (Palette::bone.withAlpha (0.6f));
    // The thread runs from the top edge to 4 px above the body's centre, which is where the head's
    // top edge lies.
    g.drawLine (7.0f, 0.0f, 7.0f, body.y - 4.0f, 0.7f);

    // Four legs a side, bent at the knee, the front pairs reaching up the thread.
    juce::Path legs;
    for (int side : { -1, 1 })
        for (int k = 0; k < 4; ++k)
        {
            const float s = (float) side;
            // Leg roots step down 1.5 px per pair. The feet of the two front pairs lie 2.5 px and
            // 0 px from their roots, reaching up the thread. The back pairs reach down: 6 px below
            // the root for k = 2 and 7.5 px for k = 3.
            const float rootY = body.y - 2.5f + 1.5f * (float) k;
            const Point<float> knee (body.x + s * 4.6f, rootY - 3.5f + 1.6f * (float) k);
            const Point<float> foot (body.x + s * 6.6f,
                                     rootY + (k < 2 ? -2.5f + 2.5f * (float) k : 3.0f + 1.5f * (float) k));
            legs.startNewSubPath (body.x + s * 1.5f, rootY);
            legs.lineTo (knee);
            legs.lineTo (foot);
        }
    // A 1.5 px black stroke under a 0.7 px grey one gives each leg a dark outline.
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.strokePath (legs, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (juce::Colour (0xff8a6a6a));
    g.strokePath (legs, juce::PathStrokeType (0.7f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    juce::Path shell;
    // A larger abdomen from y 29.5 to 39 and a smaller head from y 25.5 to 30.5 overlap, forming
    // one shell.
    shell.addEllipse (body.x - 3.8f, body.y - 0.5f, 7.6f, 9.5f);
    shell.addEllipse (body.x - 2.5f, body.y - 4.5f, 5.0f, 5.0f);
    Drawing::shadow (image, shell, 0.8f, 0.8f, 0.4f, 0.8f);
    juce::ColourGradient sheen (juce::Colour (0xff7a6070), body.x - 2.0f, body.y + 1.0f, juce::Colour (0xff0a0608),
                                body.x + 3.0f, body.y + 8.0f, true);
    g.setGradientFill (sheen);
    g.fillPath (shell);
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.strokePath (shell, juce::PathStrokeType (0.6f));

    // A red hourglass on its back and two burning eyes.
    juce::Path hourglass;
    // Two triangles meet point to point at body.y + 4.5 to form the hourglass.
    hourglass.addTriangle (body.x - 1.6f, body.y + 2.5f, body.x + 1.6f, body.y + 2.5f, body.x, body.y + 4.5f);
    hourglass.addTriangle (body.x - 1.6f, body.y + 6.5f, body.x + 1.6f, body.y + 6.5f, body.x, body.y + 4.5f);
    Drawing::glow (image, hourglass, Palette::crimson, 1.0f, 0.8f);
    g.setColour (Palette::crimson.brighter (0.3f));
    g.fillPath (hourglass);

    juce::Path eyes;
    eyes.addEllipse (body.x - 1.9f, body.y - 3.6f, 1.4f, 1.4f);
    eyes.addEllipse (body.x + 0.5f, body.y - 3.6f, 1.4f, 1.4f);
    Drawing::glow (image, eyes, Palette::crimson, 1.0f, 1.5f);
    g.setColour (juce::Colour (0xffffb0a0));
    g.fillPath (eyes);
    return image;
}

juce::Image spiderLurking()
{
    // Shown while Secret does not follow X: legs of something beneath the plate reach up
    // around the selector's sockets.
    auto image = Drawing::newImage (68, 52, true);
    // Every leg's root lies on the bottom edge, y 52, the picture's full height, so the legs seem
    // to rise from below its frame.
    spiderLeg (image, { { 22.0f, 52.0f }, { 6.0f, 30.0f }, { 4.0f, 12.0f }, { 11.0f, 3.0f } }, 3.2f);
    spiderLeg (image, { { 36.0f, 52.0f }, { 44.0f, 30.0f }, { 45.5f, 12.0f }, { 43.0f, 2.5f } }, 3.2f);
    spiderLeg (image, { { 50.0f, 52.0f }, { 62.0f, 36.0f }, { 65.5f, 25.0f }, { 61.0f, 19.0f } }, 3.0f);
    return image;
}
} // namespace

// The top and bottom overlays are 400 wide and shade along y; the left and right ones are 376 tall
// and shade along x. The top and left strips are thicker and deeper, and darkAtStart puts each
// strip's darkest row or column at the window's outer edge.
void paintAll (ArtworkSet& artwork)
{
    artwork.addPng ("cursor_off.png", cursor (0));
    artwork.addPng ("cursor_on.png", cursor (1));
    artwork.addPng ("cursor_stuck.png", cursor (2));
    artwork.addPng ("UFO.png", saucer());

    artwork.addPng ("overlay_top.png", edgeShade (400, 16, false, true, 0.95f));
    artwork.addPng ("overlay_bottom.png", edgeShade (400, 8, false, false, 0.8f));
    artwork.addPng ("overlay_left.png", edgeShade (15, 376, true, true, 0.9f));
    artwork.addPng ("overlay_right.png", edgeShade (9, 376, true, false, 0.8f));

    artwork.addPng ("freeze_light_on.png", freezeLamp());
    artwork.addPng ("knob_lock.png", padlock());

    // The void's tendril curls round the Y gem: coiled while Void follows another axis, hanging
    // down when it follows Y.
    artwork.addPng (
        "void_y_up_tendril.png",
        tendril (
            19, 27,
            { { 4.0f, 26.5f }, { 12.0f, 23.0f }, { 17.0f, 16.0f }, { 16.5f, 9.0f }, { 12.5f, 9.5f }, { 13.5f, 13.0f } },
            4.0f));
    // Spine coordinates are in the picture's own pixels, so each picture's size must hold its
    // spine plus half the root width.
    artwork.addPng ("void_y_down_tendril.png", tendril (31, 44,
                                                        { { 29.0f, 1.0f },
                                                          { 28.5f, 12.0f },
                                                          { 22.0f, 24.0f },
                                                          { 16.0f, 32.0f },
                                                          { 19.0f, 41.0f },
                                                          { 25.0f, 39.0f },
                                                          { 23.5f, 35.0f } },
                                                        4.5f));

    artwork.addPng ("secret_x_down_spiderleg.png", spiderHanging());
    artwork.addPng ("secret_x_up_spiderleg.png", spiderLurking());
}
} // namespace Ornaments
