// Tests of the help panel's laid-out texts: they draw what drawing the texts at once draws, inside their
// area, and every repaint at a display scale draws them as a whole paint does.
#include "ui/EmbeddedResources.h"
#include "ui/HelpTextLayout.h"

#include "WidgetTestFixture.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace
{
juce::Font hack (float height)
{
    auto typeface = juce::Typeface::createSystemTypefaceFor (EmbeddedResources::HackRegular_ttf,
                                                             (size_t) EmbeddedResources::HackRegular_ttfSize);
    return juce::Font (typeface).withHeight (height);
}

struct Fonts
{
    // The panel's heights: 15, 13 and 11 pixels.
    explicit Fonts (float scale = 1.0f) :
        title (hack (15.0f * scale)),
        text (hack (13.0f * scale)),
        subtext (hack (11.0f * scale))
    {
    }

    juce::Font title, text, subtext;
};

/** The texts drawn at once, as the panel's paint did before it kept a layout: the title on one line in
    its box, shortened with an ellipsis; the body wrapped at the text box's width, its first baseline on
    the box's top; the quotation 13 pixels below the body's glyphs, each glyph slanted about its baseline.
*/
void drawAtOnce (juce::Graphics& g, const HelpTextLayout::Texts& texts, const Fonts& fonts)
{
    g.setFont (fonts.title);
    g.setColour (juce::Colour (0xff050505));
    g.drawText (texts.title, texts.titleBox, juce::Justification::left, true);

    const auto left = (float) texts.textBox.getX();
    const auto top = (float) texts.textBox.getY();
    const auto width = (float) texts.textBox.getWidth();
    int usedHeight = 0;

    if (texts.text.isNotEmpty())
    {
        juce::GlyphArrangement body;
        body.addJustifiedText (fonts.text, texts.text, left, top, width, juce::Justification::left, 0.0f);
        g.setColour (juce::Colour (0xff1d1b21));
        body.draw (g);
        usedHeight = (int) body.getBoundingBox (0, -1, true).getHeight();
    }

    if (texts.subtext.isNotEmpty())
    {
        juce::GlyphArrangement quotation;
        quotation.addJustifiedText (fonts.subtext, texts.subtext, left, top + (float) usedHeight + 13.0f, width,
                                    juce::Justification::left, 0.0f);
        g.setColour (juce::Colour (0xff373737));

        for (const auto& glyph : quotation)
        {
            const auto x = glyph.getLeft();
            const auto y = glyph.getBaselineY();
            glyph.draw (g, juce::AffineTransform::translation (-x, -y).sheared (-0.2f, 0.0f).translated (x, y));
        }
    }
}

juce::Image painted (const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, 520, 320, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

/** What a window shows of an area after repainting only that area at a display scale: its peer draws
    into an image of the area, with the area's corner, in display pixels, at the image's origin.
*/
juce::Image repaintedAt (float scale, juce::Rectangle<int> area, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    juce::LowLevelGraphicsSoftwareRenderer context (image, -area.getPosition(), area.withZeroOrigin());
    context.addTransform (juce::AffineTransform::scale (scale));
    juce::Graphics g (context);
    draw (g);
    return image;
}

/** The largest difference of a colour channel or of alpha between two images of one size. The slanted
    quotation's outlines are laid from the corner of the image drawn into, which shades a pixel of their
    edges a level or two apart; a line drawn a row off differs by far more.
*/
int largestDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;

    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y);
            const auto q = b.getPixelAt (x, y);
            largest = std::max ({ largest, std::abs (p.getAlpha() - q.getAlpha()), std::abs (p.getRed() - q.getRed()),
                                  std::abs (p.getGreen() - q.getGreen()), std::abs (p.getBlue() - q.getBlue()) });
        }
    }

    return largest;
}

// The pixels that a drawing touched outside the area.
int touchedOutside (const juce::Image& image, juce::Rectangle<int> area)
{
    int touched = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (!area.contains (x, y) && image.getPixelAt (x, y).getAlpha() != 0)
                ++touched;

    return touched;
}
} // namespace

TEST (HelpTextLayout, DrawsWhatDrawingTheTextsAtOnceDrawsAndNothingOutsideItsArea)
{
    const Fonts panelFonts, largeFonts (3.0f);
    const juce::Rectangle<int> titleBox{ 60, 30, 380, 20 }, textBox{ 60, 70, 380, 126 };
    // Lines that end in glyphs leaning out of their cells once slanted, and an accent before any letter,
    // whose outline lies left of its own cell.
    const juce::String quotation = "\"Fate goes ever as it must, TT\"\n  Ada Quill  -  Archivist of TTT";
    const auto body = juce::String::fromUTF8 ("\xcc\x81Soften the jagged edges of your experience with a "
                                              "comforting simulation of familiar acoustics. WWWW MMMM");

    struct Case
    {
        HelpTextLayout::Texts texts;
        const Fonts& fonts;
    };

    for (const auto& c : {
             Case{ { "// Void //", body, quotation, titleBox, textBox }, panelFonts },
             Case{ { juce::String::repeatedString ("// Far Too Long A Title ", 8), body, {}, titleBox, textBox },
                   panelFonts },
             Case{ { "// Quotation alone //", {}, quotation, titleBox, textBox }, panelFonts },
             Case{ { "// Moved boxes //", body, quotation, titleBox.translated (15, 40),
                     textBox.translated (15, 40).withWidth (200) },
                   panelFonts },
             // The slant leans the top of the last glyph well out of its cell, past everything else drawn.
             Case{ { "// T //", {}, "T\nTTTTTTTTTTTTTTT", titleBox, textBox }, largeFonts },
         })
    {
        HelpTextLayout layout;
        ASSERT_TRUE (layout.layOut (c.texts, c.fonts.title, c.fonts.text, c.fonts.subtext));

        const auto laidOut = painted ([&] (juce::Graphics& g) { layout.draw (g, PhysicalPixelGrid (1.0f, {})); });
        EXPECT_TRUE (
            ui_testing::samePixels (laidOut, painted ([&] (juce::Graphics& g) { drawAtOnce (g, c.texts, c.fonts); })))
            << c.texts.title;
        EXPECT_EQ (touchedOutside (laidOut, layout.getDrawnArea()), 0) << c.texts.title;
    }
}

TEST (HelpTextLayout, IsLaidOutAgainOnlyWhenATextOrABoxChanges)
{
    const Fonts fonts;
    const HelpTextLayout::Texts texts{ "title", "text", "quotation", { 60, 30, 380, 20 }, { 60, 70, 380, 126 } };
    HelpTextLayout layout;
    ASSERT_TRUE (layout.layOut (texts, fonts.title, fonts.text, fonts.subtext));
    EXPECT_FALSE (layout.layOut (texts, fonts.title, fonts.text, fonts.subtext));

    auto changed = texts;
    changed.textBox.translate (0, 10);
    EXPECT_TRUE (layout.layOut (changed, fonts.title, fonts.text, fonts.subtext));
    EXPECT_EQ (layout.getTexts(), changed);

    changed.subtext = "another quotation";
    EXPECT_TRUE (layout.layOut (changed, fonts.title, fonts.text, fonts.subtext));
}

TEST (HelpTextLayout, ARepaintOfAStripOfTheTextsDrawsWhatAWholePaintDrawsThereAtEveryDisplayScale)
{
    const Fonts fonts;
    const HelpTextLayout::Texts texts{ "// Portal Invert //",
                                       "Inverts direction of latent portal characteristics, allowing alternate "
                                       "mixtures of Void, Dose and Secret influence.",
                                       "\"Turn the map upside down.\"\n  Edda Lindqvist  -  Keeper of Charts",
                                       { 60, 30, 380, 20 },
                                       { 60, 70, 380, 126 } };
    HelpTextLayout layout;
    ASSERT_TRUE (layout.layOut (texts, fonts.title, fonts.text, fonts.subtext));

    for (const auto scale : { 1.0f, 1.25f, 1.5f, 1.75f, 2.0f })
    {
        // The texts' coordinates are the window's.
        const auto draw = [&layout, scale] (juce::Graphics& g)
        {
            layout.draw (g, PhysicalPixelGrid (scale, {}));
        };
        const auto window = (juce::Rectangle<float> (520.0f, 320.0f) * scale).getSmallestIntegerContainer();
        const auto whole = repaintedAt (scale, window, draw);

        // Strips of the window beginning on four rows in turn, across the lines of the body text.
        for (int row = 0; row < 4; ++row)
        {
            const juce::Rectangle<int> strip (0, (int) (60.0f * scale) + row, window.getWidth(), (int) (60.0f * scale));
            EXPECT_LE (largestDifference (repaintedAt (scale, strip, draw), whole.getClippedImage (strip)), 2)
                << "scale " << scale << ", strip from row " << strip.getY();
        }
    }
}
