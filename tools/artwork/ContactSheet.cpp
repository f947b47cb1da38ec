// A single picture that shows the artwork at a glance.
#include "ContactSheet.h"

#include "EditorGeometry.h"
#include "Palette.h"
#include "RuneLettering.h"

#include <cmath>

namespace ContactSheet
{
namespace
{
// Three 691 px windows with four 16 px margins give 2073 + 64 = 2137. These are the left margin,
// two gaps and the right margin used when compose places the windows.
constexpr int sheetWidth = 3 * 691 + 4 * 16;
constexpr int margin = 16;
constexpr int captionHeight = 16;
constexpr int filmstripSamples = 5;

// A filmstrip is shown as a row of a few of its frames, from the first to the last.
juce::Image asShown (const juce::String& name, const juce::Image& image)
{
    // Only names containing "frame" are treated as vertical strips of 91 frames; every other
    // picture is shown whole.
    if (!name.contains ("frame"))
        return image;

    // A strip 4550 px tall gives 50 px frames.
    const int frameHeight = image.getHeight() / 91;
    // Five frames with four 4 px gaps: a 50-wide strip gives a row 250 + 16 = 266 px wide.
    juce::Image row (juce::Image::ARGB, image.getWidth() * filmstripSamples + 4 * (filmstripSamples - 1), frameHeight,
                     true);
    juce::Graphics g (row);

    for (int i = 0; i < filmstripSamples; ++i)
    {
        // With integer division, i = 0 to 4 picks frames 0, 22, 45, 67 and 90, which covers the
        // first and last frames of the 0 to 90 range.
        const int frame = 90 * i / (filmstripSamples - 1);
        g.drawImage (image, i * (image.getWidth() + 4), 0, image.getWidth(), frameHeight, 0, frame * frameHeight,
                     image.getWidth(), frameHeight);
    }

    return row;
}

void drawCaption (juce::Graphics& g, const juce::String& text, int x, int y)
{
    g.setColour (Palette::bone);
    g.fillPath (RuneLettering::outline (text, (float) x, (float) y + 3.0f, 7.0f, 1.0f, 0.9f));
}

// The window as the editor shows it, in one of two sets of states, so the pictures are seen
// together and in place.
struct WindowState
{
    juce::String portalFrame;
    bool inverted, modulationOn, helpOpen, firstLaunch, sigilPanelOpen, entered, held;
    int voidMap, dosageMap, secretMap; // 0 none, 1 X, 2 Y
    int portalState;                   // 0 idle, 1 entering, 2 inside, 3 exiting
    int sigil;
    // Frame indices in the same order as the strip names in mockWindow: void, dose, secret,
    // attack, release, depth, rate, mix. Each must lie between 0 and 90.
    int knobFrames[8];
};

// An invalid strip gives a null image, which the window's drawing helper then skips. Frame 67 of a
// strip with 50 px frames takes rows 3350 to 3399.
juce::Image frameOf (const juce::Image& strip, int frame)
{
    if (!strip.isValid())
        return {};
    const int h = strip.getHeight() / 91;
    return strip.getClippedImage ({ 0, frame * h, strip.getWidth(), h });
}

juce::Image mockWindow (const ArtworkSet& art, const WindowState& s)
{
    namespace G = EditorGeometry;
    juce::Image window (juce::Image::RGB, G::window.getWidth(), G::window.getHeight(), true);
    juce::Graphics g (window);
    // Draws an image at the rectangle's top-left at its own size and ignores the rectangle's size,
    // which is why overlays below pass zero-sized rectangles. Missing pictures are simply skipped.
    auto at = [&g] (const juce::Image& image, juce::Rectangle<int> r)
    {
        if (image.isValid())
            g.drawImageAt (image, r.getX(), r.getY());
    };
    auto text = [&g] (const juce::String& t, juce::Rectangle<int> r, juce::Colour c)
    {
        // Stands in for the window's own labels, which the editor sets in a system font.
        g.setColour (c);
        const float w = RuneLettering::width (t, 7.0f);
        // Text is right-aligned to the rectangle: it starts its measured width left of the right
        // edge.
        g.fillPath (RuneLettering::outline (t, (float) r.getRight() - w, (float) r.getY() + 2.0f, 7.0f));
    };

    at (art.get ("background.png"), G::window);

    // The portal display: frame, cursor, trail and edge overlays, in its own coordinates.
    {
        // The saved state restores the clip and origin at the end of the block, so everything
        // after it is drawn in window coordinates again.
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (G::portalDisplay);
        g.setOrigin (G::portalDisplay.getPosition());
        auto frame = art.get (s.portalFrame);
        if (frame.isValid())
        {
            // Inverted turns the frame half a turn about (200, 200). Entered then scales it by 2.2
            // about (260, 150), the point where the cursor is drawn, so the zoom closes in on the
            // cursor.
            auto transform =
                s.inverted ? juce::AffineTransform::rotation (3.14159f, 200.0f, 200.0f) : juce::AffineTransform();
            if (s.entered)
                transform = transform.scaled (2.2f, 2.2f, 260.0f, 150.0f);
            g.drawImageTransformed (frame, transform);
        }

        const juce::Point<int> cursor (260, 150);
        // The trail appears only when the portal is not idle and modulation is on. Its eight
        // copies step 0.35 rad around an ellipse of 60 by 50 px. Opacity rises from 0.1 to 0.64
        // over the first seven, and the eighth is drawn at full opacity.
        if (s.portalState != 0 && s.modulationOn)
        {
            const auto ufo = art.get ("UFO.png");
            for (int i = 0; i < 8; ++i)
            {
                g.setOpacity (i == 7 ? 1.0f : 0.1f + 0.09f * (float) i);
                const float a = 0.35f * (float) i;
                g.drawImageAt (ufo, cursor.x - 17 + (int) (60.0f * std::cos (a)),
                               cursor.y - 12 + (int) (50.0f * std::sin (a)));
            }
            g.setOpacity (1.0f);
        }

        // Held takes precedence over entered; only when both are false is the off cursor shown.
        const auto cursorImage = art.get (s.held ? "cursor_stuck.png" : s.entered ? "cursor_on.png" : "cursor_off.png");
        at (cursorImage, { cursor.x - 32, cursor.y - 32, 0, 0 });
        at (art.get ("overlay_top.png"), { 0, 0, 0, 0 });
        at (art.get ("overlay_left.png"), { 0, 16, 0, 0 });
        at (art.get ("overlay_right.png"), { 391, 16, 0, 0 });
        at (art.get ("overlay_bottom.png"), { 0, 392, 0, 0 });
    }

    at (art.get (s.inverted ? "xy_flip_on_pad_indicator.png" : "xy_flip_off_pad_indicator.png"),
        s.inverted ? G::flipOnIndicator : G::flipOffIndicator);

    const juce::Rectangle<int> selects[] = { G::voidXYSelect, G::dosageXYSelect, G::secretXYSelect };
    const int maps[] = { s.voidMap, s.dosageMap, s.secretMap };
    for (int i = 0; i < 3; ++i)
    {
        // The lit gem (xy_down) marks the chosen axis: map 1 lights the first socket, map 2 the
        // second, and 0 leaves both dark.
        at (art.get (maps[i] == 1 ? "xy_down.png" : "xy_up.png"), G::radio1 + selects[i].getPosition());
        at (art.get (maps[i] == 2 ? "xy_down.png" : "xy_up.png"), G::radio2 + selects[i].getPosition());
    }

    if (s.secretMap == 1)
        at (art.get ("secret_x_down_spiderleg.png"), G::secretSpiderDown);
    else
        at (art.get ("secret_x_up_spiderleg.png"), G::secretSpiderUp);

    if (s.voidMap == 2)
        at (art.get ("void_y_down_tendril.png"), G::voidSpiderDown);
    else
        at (art.get ("void_y_up_tendril.png"), G::voidSpiderUp);

    const char* strips[] = { "void_50x50frame.png",   "dose_50x50frame.png",    "secret_50x50frame.png",
                             "attack_45x45frame.png", "release_45x45frame.png", "depth_50x47frame.png",
                             "rate_50x47frame.png",   "mix_46x46frame.png" };
    const juce::Rectangle<int> knobs[] = { G::voidKnob,    G::dosageKnob,   G::secretKnob,  G::attackKnob,
                                           G::releaseKnob, G::modDepthKnob, G::modRateKnob, G::mixKnob };
    // Only the first seven knobs are drawn here; the mix knob, index 7, is drawn later after the
    // help button and build string.
    for (int i = 0; i < 7; ++i)
        at (frameOf (art.get (strips[i]), s.knobFrames[i]), knobs[i]);

    at (art.get (s.modulationOn ? "mod_on_btn.png" : "mod_off_btn.png"), G::modEnable);
    // Sigils are numbered from zero in the state but from one in file names, so sigil 4 shows
    // "sigil5_display.png".
    at (art.get ("sigil" + juce::String (s.sigil + 1) + "_display.png"), G::sigilSelectOpen);

    if (s.sigilPanelOpen)
    {
        const auto panel = G::sigilSelectPanel;
        at (art.get ("sigil_select_bg.png"), panel);
        // All twelve cells are drawn, and only the selected one uses its "_on" picture. The
        // overlay is placed at cell 7's position whatever the selection.
        for (int k = 0; k < 12; ++k)
            at (art.get ("sigil" + juce::String (k + 1) + (k == s.sigil ? "_on.png" : ".png")),
                G::sigilCell (k) + panel.getPosition());
        at (art.get ("sigil_select_overlay.png"), G::sigilCell (7) + panel.getPosition());
    }

    at (art.get (s.inverted ? "xy_flip_on.png" : "xy_flip_off.png"), G::xyFlip);

    if (!s.modulationOn)
        at (art.get ("mod_off_overlay.png"), G::modOffOverlay);
    // The attack lamp is lit while entering or inside (1, 2), and the release lamp while inside or
    // exiting (2, 3), so state 2 lights both.
    if (s.portalState == 1 || s.portalState == 2)
        at (art.get ("freeze_light_on.png"), G::freezeLightAttack);
    if (s.portalState == 2 || s.portalState == 3)
        at (art.get ("freeze_light_on.png"), G::freezeLightRelease);

    // A lock is shown over each macro knob mapped to an axis.
    if (s.voidMap != 0)
        at (art.get ("knob_lock.png"), G::voidLock);
    if (s.dosageMap != 0)
        at (art.get ("knob_lock.png"), G::dosageLock);
    if (s.secretMap != 0)
        at (art.get ("knob_lock.png"), G::secretLock);

    if (s.firstLaunch)
        at (art.get ("first_run.png"), G::firstLaunch);

    at (art.get (s.helpOpen ? "help_on.png" : "help_off.png"), G::helpButton);
    text ("V1.02.132 VST3", G::buildString, juce::Colours::white);
    at (frameOf (art.get (strips[7]), s.knobFrames[7]), knobs[7]);
    text ("MIX", G::mixLabel, juce::Colour (0xffc1473e));
    text ("100.0%", G::mixValueLabel, juce::Colour (0xffc1473e));

    // The help panel is drawn last, over every other control.
    if (s.helpOpen)
    {
        at (art.get ("help_back.png"), G::helpBackground);
        g.setColour (juce::Colour (0xff050505));
        g.fillPath (RuneLettering::outline ("// VOID //", 60.0f, 35.0f, 9.0f));
        g.setColour (juce::Colour (0xff1d1b21));
        float y = 72.0f;
        // The text is wrapped to 370 px, and each line is set 13 px below the last, starting at y
        // 72.
        for (const auto& line : RuneLettering::wrap ("SOFTEN THE JAGGED EDGES OF YOUR EXPERIENCE WITH A COMFORTING "
                                                     "SIMULATION OF FAMILIAR ACOUSTICS.",
                                                     7.0f, 370.0f))
        {
            g.fillPath (RuneLettering::outline (line, 60.0f, y, 7.0f));
            y += 13.0f;
        }
        g.setColour (juce::Colour (0xff393939));
        g.fillRoundedRectangle (G::voidTooltip.toFloat(), 3.0f);
        g.setColour (juce::Colours::white);
        g.fillPath (RuneLettering::outlineCentred ("25.00 MPC", G::voidTooltip.toFloat().getCentreX(), 78.0f, 6.0f));
    }

    return window;
}

// Fields are filled by position in the order WindowState declares them, so a field added or moved
// there shifts every value here. quiet has modulation on, void mapped to X, an idle portal and
// sigil 0.
const WindowState quiet{ "portal_0.jpg", false, true, false, false, false, false,
                         false,          1,     0,    0,     0,     0,     { 67, 30, 0, 20, 30, 10, 5, 90 } };
// Inverted, modulation off, help and sigil panel open, entered and held, void and dose on Y,
// secret on X, inside the portal, sigil 4.
const WindowState busy{
    "portal_300.jpg", true, false, true, false, true, true, true, 2, 2, 1, 2, 4, { 90, 45, 80, 60, 75, 60, 40, 45 }
};
// Modulation on, first launch, entered, dose on X, secret on Y, and portal state 1 with modulation
// on, so the trail is drawn.
const WindowState welcome{
    "portal_450.jpg", false, true, false, true, false, true, false, 0, 1, 2, 1, 9, { 10, 88, 45, 0, 90, 90, 0, 0 }
};

// Pictures in the order they were made, the portal frames last and by number.
juce::StringArray orderedNames (const ArtworkSet& artwork)
{
    juce::StringArray names, frames;
    for (const auto& name : artwork.getKeptNames())
        (name.startsWith ("portal_") ? frames : names).add (name);
    // Natural sorting puts portal_2 before portal_10, where a plain text sort would not.
    frames.sortNatural();
    names.addArray (frames);
    return names;
}

void drawChecker (juce::Graphics& g, juce::Rectangle<int> area)
{
    // A mid-grey check shows where a picture is transparent.
    g.setColour (juce::Colour (0xff2c2c30));
    g.fillRect (area);
    g.setColour (juce::Colour (0xff38383e));
    // Cells are 8 px squares, and every other row starts 8 px further right, with a stride of 16
    // in each row. The intersection trims cells that cross the tile's edge.
    for (int y = area.getY(); y < area.getBottom(); y += 8)
        for (int x = area.getX() + ((y - area.getY()) / 8 % 2) * 8; x < area.getRight(); x += 16)
            g.fillRect (juce::Rectangle<int> (x, y, 8, 8).getIntersection (area));
}
} // namespace

juce::Image compose (const ArtworkSet& artwork)
{
    struct Tile
    {
        juce::String name;
        juce::Image image;
        juce::Rectangle<int> area;
    };

    std::vector<Tile> tiles;
    // Tiles flow left to right in rows. x is where the next tile starts and rowHeight is the
    // tallest tile plus caption so far in the row.
    int x = margin, y = margin, rowHeight = 0;

    for (const auto& name : orderedNames (artwork))
    {
        const auto shown = asShown (name, artwork.get (name));
        // A tile is at least as wide as its caption plus 4 px, so long names do not run into the
        // next tile, though the drawn area keeps the image's own width.
        const int w = juce::jmax (shown.getWidth(), (int) RuneLettering::width (name, 7.0f) + 4);
        const int h = shown.getHeight() + captionHeight;

        // When the next tile would pass the right margin, layout starts a new row one margin below
        // the tallest tile of the row before.
        if (x + w > sheetWidth - margin)
        {
            x = margin;
            y += rowHeight + margin;
            rowHeight = 0;
        }

        tiles.push_back ({ name, shown, { x, y, shown.getWidth(), shown.getHeight() } });
        x += w + margin;
        rowHeight = juce::jmax (rowHeight, h);
    }

    // Three windows side by side head the sheet.
    const int windowsHeight = EditorGeometry::window.getHeight() + captionHeight + margin;

    // windowsHeight is 516 + 16 + 16 = 548. y + rowHeight is the bottom of the last tile row in
    // tile coordinates, and a final margin is added below it.
    juce::Image sheet (juce::Image::RGB, sheetWidth, windowsHeight + y + rowHeight + margin, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff202024));
    g.drawImageAt (mockWindow (artwork, quiet), margin, margin);
    drawCaption (g, "AT REST", margin, margin + EditorGeometry::window.getHeight());
    const int windowWidth = EditorGeometry::window.getWidth();
    g.drawImageAt (mockWindow (artwork, busy), margin * 2 + windowWidth, margin);
    drawCaption (g, "HELD, INVERTED, HELP, SIGIL PANEL, MODULATION OFF", margin * 2 + windowWidth,
                 margin + EditorGeometry::window.getHeight());
    g.drawImageAt (mockWindow (artwork, welcome), margin * 3 + windowWidth * 2, margin);
    drawCaption (g, "FIRST LAUNCH, ENTERED, SIGIL TRAIL", margin * 3 + windowWidth * 2,
                 margin + EditorGeometry::window.getHeight());
    // Moving the origin down by windowsHeight lets the tile areas, laid out from y = margin, land
    // below the three windows.
    g.setOrigin (0, windowsHeight);

    for (const auto& tile : tiles)
    {
        drawChecker (g, tile.area);
        g.drawImageAt (tile.image, tile.area.getX(), tile.area.getY());
        drawCaption (g, tile.name, tile.area.getX(), tile.area.getBottom());
    }

    return sheet;
}

juce::Image composeWindows (const ArtworkSet& artwork)
{
    const int h = EditorGeometry::window.getHeight();
    // Three windows stacked with 8 px gaps: 3 × 516 + 16 = 1564 px tall, with tops at 0, 524 and
    // 1048.
    juce::Image all (juce::Image::RGB, EditorGeometry::window.getWidth(), h * 3 + 16, true);
    juce::Graphics g (all);
    g.drawImageAt (mockWindow (artwork, quiet), 0, 0);
    g.drawImageAt (mockWindow (artwork, busy), 0, h + 8);
    g.drawImageAt (mockWindow (artwork, welcome), 0, 2 * h + 16);
    return all;
}
} // namespace ContactSheet
