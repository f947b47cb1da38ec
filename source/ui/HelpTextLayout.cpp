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

// The glyphs' outlines as drawn and their boxes, whitespace included, and a pixel around them for the
// rasteriser's rounding.
juce::Rectangle<float> drawnBounds (const juce::GlyphArrangement& glyphs, bool slanted)
{
    juce::Rectangle<float> bounds;

    for (const auto& glyph : glyphs)
    {
        juce::Path outline;
        glyph.createPath (outline);
        auto glyphBounds = glyph.getBounds().getUnion (outline.getBounds());

        if (slanted)
            glyphBounds = glyphBounds.transformedBy (slantOf (glyph));

        bounds = bounds.getUnion (glyphBounds);
    }

    return bounds.isEmpty() ? bounds : bounds.expanded (1.0f);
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
    title.clear();
    body.clear();
    quotation.clear();

    // The framework's own one-line text drawing, with its ellipsis.
    const auto titleBox = texts.titleBox.toFloat();

    if (texts.title.isNotEmpty())
    {
        title.addCurtailedLineOfText (titleFont, texts.title, 0.0f, 0.0f, titleBox.getWidth(), true);
        title.justifyGlyphs (0, title.getNumGlyphs(), titleBox.getX(), titleBox.getY(), titleBox.getWidth(),
                             titleBox.getHeight(), juce::Justification::left);
    }

    // The first baseline sits on the text box's top edge; the quotation follows the body's glyphs.
    const auto left = (float) texts.textBox.getX();
    const auto top = (float) texts.textBox.getY();
    const auto width = (float) texts.textBox.getWidth();
    int usedHeight = 0;

    if (texts.text.isNotEmpty())
    {
        body.addJustifiedText (textFont, texts.text, left, top, width, juce::Justification::left, 0.0f);
        usedHeight = (int) body.getBoundingBox (0, -1, true).getHeight();
    }

    if (texts.subtext.isNotEmpty())
        quotation.addJustifiedText (subtextFont, texts.subtext, left, top + (float) usedHeight + 13.0f, width,
                                    juce::Justification::left, 0.0f);

    drawnArea = drawnBounds (title, false)
                    .getUnion (drawnBounds (body, false))
                    .getUnion (drawnBounds (quotation, true))
                    .getSmallestIntegerContainer();
    return true;
}

void HelpTextLayout::draw (juce::Graphics& g) const
{
    if (!g.clipRegionIntersects (drawnArea))
        return;

    g.setColour (titleColour);
    title.draw (g);

    g.setColour (textColour);
    body.draw (g);

    g.setColour (subtextColour);

    for (const auto& glyph : quotation)
        glyph.draw (g, slantOf (glyph));
}
