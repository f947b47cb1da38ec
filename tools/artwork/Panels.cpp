// The larger pictures laid over the window.
#include "Panels.h"

#include "ArtRandom.h"
#include "Drawing.h"
#include "EditorGeometry.h"
#include "GlowLayer.h"
#include "Noise.h"
#include "Palette.h"
#include "RuneLettering.h"

#include <cmath>

namespace Panels
{
namespace
{
namespace G = EditorGeometry;
using juce::Point;
using juce::Rectangle;

// Aged vellum with scorched edges: the help texts are set on it in dark ink.
juce::Image helpParchment()
{
    // The parchment takes its size from the help background rectangle.
    const int w = G::helpBackground.getWidth(), h = G::helpBackground.getHeight();
    auto image = Drawing::newImage (w, h, true);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Distance to the nearest edge, roughened so the edge reads as torn and burnt.
            const float rough = 3.0f * Noise::plainFbm ((float) x * 0.06f, (float) y * 0.06f, 3, 41u);
            // Distance to the nearest border plus about ±3 px of noise. Pixels below 1 stay
            // transparent, which gives the ragged outline.
            const float edge = juce::jmin ((float) x, (float) (w - 1 - x), (float) y, (float) (h - 1 - y)) + rough;
            if (edge < 1.0f)
                continue;

            // Stain varies slowly and is stretched a little along x. Fibre changes about ten times
            // faster across x than down y, so it forms fine vertical streaks.
            const float stain = Noise::plainFbm ((float) x * 0.015f, (float) y * 0.02f, 4, 42u);
            const float fibre = Noise::plain ((float) x * 0.9f, (float) y * 0.08f, 43u);
            // Scorch is 1 at the cut edge and falls by a factor e every 5 px inward. For example,
            // edge 6 gives 0.37, so burn is 0.40.
            const float scorch = std::exp (-(edge - 1.0f) / 5.0f);

            float r = 228.0f + 18.0f * stain + 4.0f * fibre;
            float g = 212.0f + 16.0f * stain + 4.0f * fibre;
            float b = 176.0f + 12.0f * stain + 3.0f * fibre;
            const float burn = juce::jlimit (0.0f, 1.0f, scorch * 1.1f);
            // Each channel moves toward a dark brown (60, 28, 18) in proportion to burn.
            r += (60.0f - r) * burn;
            g += (28.0f - g) * burn;
            b += (18.0f - b) * burn;

            // Since edges below 1 were skipped, alpha starts at 0.5 and reaches 1 at an edge of
            // 1.5, which softens the torn outline over half a pixel.
            const float alpha = juce::jlimit (0.0f, 1.0f, edge - 0.5f);
            auto* p = (juce::PixelARGB*) data.getPixelPointer (x, y);
            // Colour bytes are scaled by alpha so the pixel is stored premultiplied, as JUCE ARGB
            // images expect.
            auto byte = [alpha] (float v)
            {
                return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (v * alpha));
            };
            p->setARGB ((juce::uint8) juce::roundToInt (alpha * 255.0f), byte (r), byte (g), byte (b));
        }

    // A faint sigil watermark in the corner, and a ruled line under the title.
    juce::Graphics gr (image);
    gr.setColour (Palette::crimsonDeep.withAlpha (0.16f));
    // The seven-pointed star and the 68 px circle share the centre (360, 100).
    gr.strokePath (Drawing::star ({ 360.0f, 100.0f }, 30.0f, 7, 3), juce::PathStrokeType (1.4f));
    gr.drawEllipse (326.0f, 66.0f, 68.0f, 68.0f, 1.2f);
    gr.setColour (juce::Colour (0xff5a3a20).withAlpha (0.5f));
    // A thin brown rule at y 38 separates the title from the text.
    gr.drawLine (10.0f, 38.0f, 390.0f, 38.0f, 0.8f);
    return image;
}

// Draws two nested chamfered frames. The inner one is inset 6 px with its cut 3 px smaller, so the
// two diagonals stay roughly parallel. Only the inner frame glows in the accent colour, and an
// embossed diamond sits on each corner 7 px in.
void ornateBorder (juce::Image& image, Rectangle<float> area, float cut, juce::Colour accent)
{
    juce::Graphics g (image);
    g.setColour (Palette::bronze);
    g.strokePath (Drawing::chamferedRect (area.reduced (2.5f), cut), juce::PathStrokeType (1.6f));
    g.setColour (Palette::bronzeDark);
    g.strokePath (Drawing::chamferedRect (area.reduced (6.0f), cut - 3.0f), juce::PathStrokeType (0.8f));
    Drawing::glow (image, Drawing::stroked (Drawing::chamferedRect (area.reduced (6.0f), cut - 3.0f), 1.0f), accent,
                   2.0f, 0.35f);

    for (auto corner : { area.reduced (7.0f).getTopLeft(), area.reduced (7.0f).getTopRight(),
                         area.reduced (7.0f).getBottomLeft(), area.reduced (7.0f).getBottomRight() })
    {
        juce::Path diamond;
        // A four-pointed star with inner radius 1.5 and outer radius 4.5 reads as a small diamond.
        diamond.addStar (corner, 4, 1.5f, 4.5f);
        Drawing::emboss (g, diamond, Palette::bronzeLight);
    }
}

juce::Image tablet (int w, int h, uint32_t seed)
{
    // A chamfered slab shading from dark violet-grey at the top to obsidian at the bottom, then
    // grained. Each caller passes its own seed, 51 or 61, so the two tablets' grain differs.
    auto image = Drawing::newImage (w, h, true);
    const Rectangle<float> area (0.0f, 0.0f, (float) w, (float) h);
    juce::Graphics g (image);
    juce::ColourGradient stone (juce::Colour (0xff221c28), 0.0f, 0.0f, juce::Colour (0xff0b090e), 0.0f, (float) h,
                                false);
    g.setGradientFill (stone);
    g.fillPath (Drawing::chamferedRect (area, 10.0f));
    Drawing::grain (image, image.getBounds(), 0.035f, seed, 1.6f);
    return image;
}

juce::Image firstLaunch()
{
    const int w = G::firstLaunch.getWidth(), h = G::firstLaunch.getHeight();
    auto image = tablet (w, h, 51u);
    // The first-launch panel is built in stacked layers: tablet and border, the eye, the title and
    // divider, the wrapped instructions, and the glowing call at the foot.
    ornateBorder (image, { 0.0f, 0.0f, (float) w, (float) h }, 10.0f, Palette::violet);

    // An open eye watches over the greeting.
    const Point<float> eyeCentre ((float) w * 0.5f, 52.0f);
    {
        juce::Path eye;
        eye.startNewSubPath (eyeCentre.x - 30.0f, eyeCentre.y);
        // Two quadratics with controls 24 px above and below the corners trace an almond 60 px
        // wide. A quadratic's midpoint lies halfway to its control, so the eye is 24 px tall.
        eye.quadraticTo (eyeCentre.x, eyeCentre.y - 24.0f, eyeCentre.x + 30.0f, eyeCentre.y);
        eye.quadraticTo (eyeCentre.x, eyeCentre.y + 24.0f, eyeCentre.x - 30.0f, eyeCentre.y);
        eye.closeSubPath();
        juce::Path iris;
        iris.addEllipse (eyeCentre.x - 9.0f, eyeCentre.y - 9.0f, 18.0f, 18.0f);
        juce::Path rays;
        for (int i = 0; i < 9; ++i)
        {
            // Nine rays, 0.2π apart from -0.8π to 0.8π, fan over the eye. Their inner ends lie on
            // an ellipse 25 by 10 and their outer ends on an ellipse 31 by 13, with centres 14 px
            // and 17 px above the eye's centre.
            const float a = juce::MathConstants<float>::pi * (-0.8f + 1.6f * (float) i / 8.0f);
            rays.startNewSubPath (eyeCentre.x + 25.0f * std::sin (a), eyeCentre.y - 14.0f - 10.0f * std::cos (a));
            rays.lineTo (eyeCentre.x + 31.0f * std::sin (a), eyeCentre.y - 17.0f - 13.0f * std::cos (a));
        }

        // The glows are laid first. The fills that follow cover them wherever the shapes lie,
        // leaving light only at and beyond the outlines.
        Drawing::glow (image, Drawing::stroked (eye, 1.5f), Palette::violet, 3.0f, 0.9f);
        Drawing::glow (image, iris, Palette::violet, 5.0f, 1.2f);
        juce::Graphics g (image);
        g.setColour (juce::Colour (0xff07040a));
        g.fillPath (eye);
        juce::ColourGradient irisFill (juce::Colour (0xffeadcff), eyeCentre.x, eyeCentre.y, Palette::violetDeep,
                                       eyeCentre.x + 9.0f, eyeCentre.y + 9.0f, true);
        irisFill.addColour (0.5, Palette::violet);
        g.setGradientFill (irisFill);
        g.fillPath (iris);
        g.setColour (juce::Colours::black);
        // A slit pupil 4 px wide and 14 px tall, drawn over the iris.
        g.fillEllipse (eyeCentre.x - 2.0f, eyeCentre.y - 7.0f, 4.0f, 14.0f);
        g.setColour (Palette::violet.brighter (0.5f));
        g.strokePath (eye, juce::PathStrokeType (1.4f));
        g.setColour (Palette::bronze);
        g.strokePath (rays, juce::PathStrokeType (1.2f));
    }

    const auto title = RuneLettering::outlineCentred ("WELCOME,", (float) w * 0.5f, 92.0f, 11.0f, 1.6f);
    const auto title2 = RuneLettering::outlineCentred ("WANDERER", (float) w * 0.5f, 108.0f, 11.0f, 1.6f);
    Drawing::glow (image, title, Palette::crimson, 2.5f, 0.6f);
    Drawing::glow (image, title2, Palette::crimson, 2.5f, 0.6f);
    {
        juce::Graphics g (image);
        g.setColour (juce::Colour (0xffffc2a8));
        g.fillPath (title);
        g.fillPath (title2);
        g.setColour (Palette::bronze);
        // A small four-pointed star marks the centre of the divider at y 131. The two rule lines
        // stop 7 px either side of it, leaving room for the star.
        g.fillPath (Drawing::star ({ (float) w * 0.5f, 131.0f }, 3.5f, 4, 1));
        g.drawLine (40.0f, 131.0f, (float) w * 0.5f - 7.0f, 131.0f, 0.8f);
        g.drawLine ((float) w * 0.5f + 7.0f, 131.0f, (float) w - 40.0f, 131.0f, 0.8f);
    }

    // Empty strings stand for paragraph breaks.
    const juce::String lines[] = {
        "YOU STAND BEFORE THE PORTAL.",
        "",
        "CLICK AND DRAG INSIDE IT TO ENTER. ZORVANE FREEZES WHAT IT HEARS AND SCATTERS IT INTO GRAINS.",
        "",
        "SHIFT-CLICK TO HOLD IT OPEN. MIDI NOTES OPEN IT TOO.",
        "",
        "THE GEMS BIND VOID, DOSE AND SECRET TO THE PORTAL'S X OR Y.",
        "",
        "OPEN THE EYE AND A SIGIL WILL GUIDE YOUR PATH.",
        "",
        "RIGHT-CLICK ANYWHERE FOR MORE. THE ? SEAL EXPLAINS EVERY CONTROL.",
    };

    {
        juce::Graphics g (image);
        float y = 145.0f;
        constexpr float capHeight = 6.5f;
        for (const auto& paragraph : lines)
        {
            if (paragraph.isEmpty())
            {
                // A paragraph break adds only a 6 px gap, not a full 12.5 px line.
                y += 6.0f;
                continue;
            }

            // Each paragraph wraps to the panel width less 36 px, then each wrapped line is
            // centred 12.5 px below the previous one.
            for (const auto& line : RuneLettering::wrap (paragraph, capHeight, (float) w - 36.0f, 1.1f))
            {
                g.setColour (Palette::bone);
                g.fillPath (RuneLettering::outlineCentred (line, (float) w * 0.5f, y, capHeight, 1.1f, 0.95f));
                y += 12.5f;
            }
        }
    }

    // The call to begin glows at the foot, pointing at the portal.
    const auto call =
        RuneLettering::outlineCentred ("< CLICK THE PORTAL", (float) w * 0.5f, (float) h - 62.0f, 8.0f, 1.4f, 1.1f);
    // The call's two lines are placed from the bottom edge, at h - 62 and h - 46, so they stay at
    // the foot whatever the panel's height.
    const auto call2 =
        RuneLettering::outlineCentred ("TO BEGIN", (float) w * 0.5f, (float) h - 46.0f, 8.0f, 1.4f, 1.1f);
    Drawing::glow (image, call, Palette::ember, 3.0f, 1.0f);
    Drawing::glow (image, call2, Palette::ember, 3.0f, 1.0f);
    juce::Graphics g (image);
    g.setColour (juce::Colour (0xffffd6a8));
    g.fillPath (call);
    g.fillPath (call2);
    return image;
}

juce::Image sigilTablet()
{
    const int w = G::sigilSelectPanel.getWidth(), h = G::sigilSelectPanel.getHeight();
    auto image = tablet (w, h, 61u);
    ornateBorder (image, { 0.0f, 0.0f, (float) w, (float) h }, 10.0f, Palette::crimson);

    juce::Graphics g (image);
    for (int k = 0; k < 12; ++k)
    {
        // Each of the twelve sigil cells gets a recess 57 px across, dark at the top and lighter
        // at the bottom, ringed by a 59 px bronze circle.
        const auto c = G::sigilCell (k).toFloat().getCentre();
        juce::ColourGradient floor (juce::Colour (0xff030204), c.x, c.y - 28.0f, juce::Colour (0xff1c1722), c.x,
                                    c.y + 28.0f, false);
        g.setGradientFill (floor);
        g.fillEllipse (c.x - 28.5f, c.y - 28.5f, 57.0f, 57.0f);
        g.setColour (Palette::bronze.withAlpha (0.45f));
        g.drawEllipse (c.x - 29.5f, c.y - 29.5f, 59.0f, 59.0f, 0.8f);
    }

    // The engraved heading at y 266 sits below the cells.
    Drawing::engrave (g, RuneLettering::outlineCentred ("CHOOSE THY SIGIL", (float) w * 0.5f, 266.0f, 5.5f, 1.5f),
                      Palette::boneDim);
    return image;
}

juce::Image sigilHover()
{
    auto image = Drawing::newImage (60, 60, true);
    const Point<float> c (30.0f, 30.0f);
    GlowLayer wash (60, 60);
    // A disc of radius 27 at 0.22 coverage, blurred and added as light, is a faint violet wash
    // inside the ring.
    wash.addDisc (c.x, c.y, 27.0f, 0.22f);
    wash.blur (2.0f);
    wash.addTo (image, Palette::violet, 1.0f);
    // The glowing ring spans radius 27 to 29, and the bright 56 px circle drawn next runs along
    // its middle at radius 28.
    Drawing::glow (image, Drawing::ring (c, 29.0f, 27.0f), Palette::violet, 1.8f, 1.2f);
    juce::Graphics g (image);
    g.setColour (Palette::violet.brighter (0.6f));
    g.drawEllipse (c.x - 28.0f, c.y - 28.0f, 56.0f, 56.0f, 1.0f);
    return image;
}

// Laid over the sigil controls while modulation sleeps: a dark veil, bound by two chains.
juce::Image modulationVeil()
{
    const int w = G::modOffOverlay.getWidth(), h = G::modOffOverlay.getHeight();
    auto image = Drawing::newImage (w, h, true);
    {
        juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                // Fades in over the top rows, where the eye button reaches into it.
                const float top = juce::jlimit (0.0f, 1.0f, ((float) y - 1.0f) / 9.0f);
                // Mist is fBm noise scaled by 0.08, so it shifts the 0.68 base opacity only
                // slightly.
                const float mist = 0.08f * Noise::plainFbm ((float) x * 0.05f, (float) y * 0.05f, 3, 71u);
                // The base opacity plus mist is multiplied by the top fade. Rows 0 and 1 are
                // clear, row 10 and below are full, and row 5 comes out near 0.30.
                const float alpha = juce::jlimit (0.0f, 1.0f, (0.68f + mist) * top);
                // The channels store the colour (10, 6, 14) premultiplied by the alpha.
                const auto a = (juce::uint8) juce::roundToInt (alpha * 255.0f);
                ((juce::PixelARGB*) data.getPixelPointer (x, y))
                    ->setARGB (a, (juce::uint8) (a * 10 / 255), (juce::uint8) (a * 6 / 255),
                               (juce::uint8) (a * 14 / 255));
            }
    }

    // Two chains cross the veil.
    juce::Graphics g (image);
    for (int chain = 0; chain < 2; ++chain)
    {
        // One chain runs from the upper left to the lower right and the other from the lower left
        // to the upper right, each 6 px in from the sides.
        const Point<float> from (6.0f, chain == 0 ? 18.0f : (float) h - 8.0f);
        const Point<float> to ((float) w - 6.0f, chain == 0 ? (float) h - 8.0f : 18.0f);
        const int links = 22;
        for (int i = 0; i < links; ++i)
        {
            // Each of the 22 links sits at the centre of an equal slice of the chain. Even links
            // are ovals and odd links are thin bars, like links seen edge on, and all are turned
            // to the chain's angle.
            const auto p = from + (to - from) * ((float) i + 0.5f) / (float) links;
            const float angle = std::atan2 (to.y - from.y, to.x - from.x);
            juce::Path link;
            if (i % 2 == 0)
                link.addEllipse (-4.5f, -2.2f, 9.0f, 4.4f);
            else
                link.addRectangle (-4.5f, -0.6f, 9.0f, 1.2f);
            link.applyTransform (juce::AffineTransform::rotation (angle).translated (p));
            g.setColour (juce::Colours::black.withAlpha (0.6f));
            // A 2.2 px black stroke under a 1.1 px bronze one outlines each link.
            g.strokePath (link, juce::PathStrokeType (2.2f));
            g.setColour (Palette::bronze.withAlpha (0.75f));
            g.strokePath (link, juce::PathStrokeType (1.1f));
        }
    }

    juce::Path seal;
    // The seal is 18 px across, centred at (w/2, h/2 + 5), the same point the star below is
    // centred on.
    seal.addEllipse ((float) w * 0.5f - 9.0f, (float) h * 0.5f - 4.0f, 18.0f, 18.0f);
    Drawing::shadow (image, seal, 1.5f, 0.8f, 0.5f, 1.0f);
    g.setColour (Palette::crimsonDeep);
    g.fillPath (seal);
    g.setColour (Palette::crimson.withAlpha (0.7f));
    g.strokePath (Drawing::star ({ (float) w * 0.5f, (float) h * 0.5f + 5.0f }, 6.5f, 5, 2),
                  juce::PathStrokeType (0.9f));
    return image;
}
} // namespace

// Each picture is stored under the file name the window loads it by.
void paintAll (ArtworkSet& artwork)
{
    artwork.addPng ("help_back.png", helpParchment());
    artwork.addPng ("first_run.png", firstLaunch());
    artwork.addPng ("sigil_select_bg.png", sigilTablet());
    artwork.addPng ("sigil_select_overlay.png", sigilHover());
    artwork.addPng ("mod_off_overlay.png", modulationVeil());
}
} // namespace Panels
