// The help panel's title, body text and quotation, laid out once for each text shown.
#include "ui/HelpTextLayout.h"

#include <tuple>

namespace
{
const juce::Colour titleColour (0xff050505);
const juce::Colour textColour (0xff1d1b21);
const juce::Colour subtextColour (0xff373737);

// The embedded Hack has no italic face and the system has no Hack to derive one from, so the
// quotation's italics are drawn by slanting each glyph about its own baseline origin.
juce::AffineTransform slantOf (const juce::PositionedGlyph& glyph)
{
    constexpr float slant = -0.2f;
    const auto x = glyph.getLeft();
    const auto y = glyph.getBaselineY();
    return juce::AffineTransform::translation (-x, -y).sheared (slant, 0.0f).translated (x, y);
}

// The glyph's outline as drawn and its box, and a pixel around them for the rasteriser's rounding.
juce::Rectangle<int> glyphArea (const juce::PositionedGlyph& glyph, bool slanted)
{
    juce::Path outline;
    glyph.createPath (outline);
    auto bounds = glyph.getBounds().getUnion (outline.getBounds());

    if (slanted)
        bounds = bounds.transformedBy (slantOf (glyph));

    return bounds.expanded (1.0f).getSmallestIntegerContainer();
}
} // namespace

bool HelpTextLayout::Texts::operator== (const Texts& other) const
{
    return std::tie (title, text, subtext, titleBox, textBox)
           == std::tie (other.title, other.text, other.subtext, other.titleBox, other.textBox);
}

bool HelpTextLayout::layOut (const Texts& texts, const juce::Font& titleFont, const juce::Font& textFont,
                             const juce::Font& subtextFont)
{
    if (texts == laidOut)
        return false;

    laidOut = texts;
    title = Run (titleColour);
    body = Run (textColour);
    quotation = Run (subtextColour, true);

    // The framework's own one-line text drawing, with its ellipsis.
    const auto titleBox = texts.titleBox.toFloat();

    if (texts.title.isNotEmpty())
    {
        title.glyphs.addCurtailedLineOfText (titleFont, texts.title, 0.0f, 0.0f, titleBox.getWidth(), true);
        title.glyphs.justifyGlyphs (0, title.glyphs.getNumGlyphs(), titleBox.getX(), titleBox.getY(),
                                    titleBox.getWidth(), titleBox.getHeight(), juce::Justification::left);
    }

    // The first baseline sits on the text box's top edge; the quotation follows the body's glyphs.
    const auto left = (float) texts.textBox.getX();
    const auto top = (float) texts.textBox.getY();
    const auto width = (float) texts.textBox.getWidth();
    int usedHeight = 0;

    if (texts.text.isNotEmpty())
    {
        body.glyphs.addJustifiedText (textFont, texts.text, left, top, width, juce::Justification::left, 0.0f);
        usedHeight = (int) body.glyphs.getBoundingBox (0, -1, true).getHeight();
    }

    if (texts.subtext.isNotEmpty())
        quotation.glyphs.addJustifiedText (subtextFont, texts.subtext, left, top + (float) usedHeight + 13.0f, width,
                                           juce::Justification::left, 0.0f);

    drawnArea = {};

    for (auto* run : { &title, &body, &quotation })
        measure (*run);

    return true;
}

void HelpTextLayout::measure (Run& run)
{
    for (const auto& glyph : run.glyphs)
    {
        run.glyphAreas.push_back (glyphArea (glyph, run.slanted));
        drawnArea = drawnArea.getUnion (run.glyphAreas.back());
    }
}

void HelpTextLayout::draw (juce::Graphics& g, const PhysicalPixelGrid& grid) const
{
    if (!g.clipRegionIntersects (drawnArea))
        return;

    for (const auto* run : { &title, &body, &quotation })
    {
        g.setColour (run->colour);

        auto area = run->glyphAreas.begin();

        for (const auto& glyph : run->glyphs)
        {
            if (!g.clipRegionIntersects (*area++))
                continue;

            if (run->slanted)
                glyph.draw (g, slantOf (glyph));
            else
                glyph.draw (g, juce::AffineTransform::translation (0.0f, grid.nearestRowBoundary (glyph.getBaselineY())
                                                                             - glyph.getBaselineY()));
        }
    }
}
