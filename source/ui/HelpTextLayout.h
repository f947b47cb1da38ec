// The help panel's title, body text and quotation, laid out once for each text shown.
#pragma once

#include "ui/PhysicalPixelGrid.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** Lays out the texts of one help entry as the panel draws them: the title on one line in its box,
    shortened with an ellipsis; the body wrapped at the width of the text box, its first baseline on
    the box's top edge; the quotation slanted, 13 pixels below the body's glyphs. Nothing is clipped
    to the boxes. The layout stays until a text or a box changes, so the panel's repaints only draw
    it, and it knows the area its drawing covers, so that a change repaints only there.
*/
class HelpTextLayout
{
public:
    struct Texts
    {
        juce::String title, text, subtext;
        juce::Rectangle<int> titleBox, textBox;

        bool operator== (const Texts& other) const;
        bool operator!= (const Texts& other) const { return !(*this == other); }
    };

    // Lays the texts out with the panel's fonts, unless they are the ones laid out already; tells
    // whether it did.
    bool layOut (const Texts& texts, const juce::Font& titleFont, const juce::Font& textFont,
                 const juce::Font& subtextFont);

    const Texts& getTexts() const noexcept { return laidOut; }

    // Holds every pixel that draw touches.
    juce::Rectangle<int> getDrawnArea() const noexcept { return drawnArea; }

    /** Draws the glyphs that meet the clip; a repaint elsewhere draws none. Each upright line lies on
        the boundary of display rows nearest to its baseline, so that every repaint draws it on the same
        rows; the slanted quotation is drawn from its outlines, which no repaint's corner moves.
    */
    void draw (juce::Graphics& g, const PhysicalPixelGrid& grid) const;

private:
    // One of the three texts: its glyphs, each with the pixels that drawing it touches.
    struct Run
    {
        explicit Run (juce::Colour colourToUse = {}, bool slantedGlyphs = false) :
            colour (colourToUse),
            slanted (slantedGlyphs)
        {
        }

        juce::Colour colour;
        bool slanted = false;
        juce::GlyphArrangement glyphs;
        std::vector<juce::Rectangle<int>> glyphAreas;
    };

    void measure (Run& run);

    Texts laidOut;
    Run title, body, quotation;
    juce::Rectangle<int> drawnArea;
};
