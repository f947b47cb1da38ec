// The interface's lettering: chiselled capitals drawn as strokes.
#include "RuneLettering.h"

#include <map>

namespace RuneLettering
{
namespace
{
// Each glyph on a grid six units tall (y down, capitals from 0 to 6): its advance width and its
// strokes, "x,y x,y ..." polylines separated by "|". Corners are cut rather than rounded.
struct Glyph
{
    // Advance width in grid units, before the gap. At capHeight 12 the scale is 2, so 'A' advances
    // (4 + 1.3 × tracking) × 2 = 10.6 pixels with tracking 1.
    float width;
    const char* strokes;
};

// Built on the first call as a function-local static, whose initialisation C++ makes thread-safe.
// Keys are capitals, digits and punctuation only; lower case reaches them through find.
const std::map<juce::juce_wchar, Glyph>& glyphs()
{
    static const std::map<juce::juce_wchar, Glyph> table{
        { 'A', { 4.0f, "0,6 0,1.2 1.2,0 2.8,0 4,1.2 4,6 | 0,3.4 4,3.4" } },
        { 'B', { 4.0f, "0,3 0,0 2.9,0 3.8,0.9 3.8,2.1 2.9,3 0,3 0,6 2.9,6 4,4.9 4,4.1 2.9,3" } },
        { 'C', { 4.0f, "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5" } },
        { 'D', { 4.0f, "0,0 0,6 2.8,6 4,4.8 4,1.2 2.8,0 0,0" } },
        { 'E', { 3.6f, "3.6,0 0,0 0,6 3.6,6 | 0,3 2.8,3" } },
        { 'F', { 3.6f, "3.6,0 0,0 0,6 | 0,3 2.8,3" } },
        { 'G', { 4.0f, "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.3 2.2,3.3" } },
        { 'H', { 4.0f, "0,0 0,6 | 4,0 4,6 | 0,3 4,3" } },
        { 'I', { 2.0f, "0,0 2,0 | 1,0 1,6 | 0,6 2,6" } },
        { 'J', { 3.6f, "3.6,0 3.6,5 2.6,6 1,6 0,5" } },
        { 'K', { 4.0f, "0,0 0,6 | 4,0 0,3.6 | 1.3,2.5 4,6" } },
        { 'L', { 3.6f, "0,0 0,6 3.6,6" } },
        { 'M', { 5.0f, "0,6 0,0 2.5,3.2 5,0 5,6" } },
        { 'N', { 4.0f, "0,6 0,0 4,6 4,0" } },
        { 'O', { 4.0f, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0" } },
        { 'P', { 4.0f, "0,6 0,0 3,0 4,1 4,2.2 3,3.2 0,3.2" } },
        { 'Q', { 4.0f, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0 | 2.3,4.3 4.3,6.6" } },
        { 'R', { 4.0f, "0,6 0,0 3,0 4,1 4,2.2 3,3.2 0,3.2 | 2,3.2 4,6" } },
        { 'S', { 4.0f, "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5" } },
        { 'T', { 4.0f, "0,0 4,0 | 2,0 2,6" } },
        { 'U', { 4.0f, "0,0 0,5 1,6 3,6 4,5 4,0" } },
        { 'V', { 4.0f, "0,0 2,6 4,0" } },
        { 'W', { 5.0f, "0,0 1.25,6 2.5,2.2 3.75,6 5,0" } },
        { 'X', { 4.0f, "0,0 4,6 | 4,0 0,6" } },
        { 'Y', { 4.0f, "0,0 2,3 4,0 | 2,3 2,6" } },
        { 'Z', { 4.0f, "0,0 4,0 0,6 4,6" } },
        { '0', { 4.0f, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0 | 0.8,4.6 3.2,1.4" } },
        { '1', { 3.0f, "0.2,1.2 1.6,0 1.6,6 | 0.2,6 3,6" } },
        { '2', { 4.0f, "0,1 1,0 3,0 4,1 4,2.2 0,6 4,6" } },
        { '3', { 4.0f, "0,1 1,0 3,0 4,1 4,2 3,3 1.4,3 | 3,3 4,4 4,5 3,6 1,6 0,5" } },
        { '4', { 4.0f, "3,6 3,0 0,4.2 4,4.2" } },
        { '5', { 4.0f, "4,0 0,0 0,2.7 3,2.7 4,3.7 4,5 3,6 1,6 0,5" } },
        { '6', { 4.0f, "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.8 3,2.8 0,2.8" } },
        { '7', { 4.0f, "0,0 4,0 1.4,6" } },
        { '8', { 4.0f, "1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3" } },
        { '9', { 4.0f, "0,5 1,6 3,6 4,5 4,1 3,0 1,0 0,1 0,2.2 1,3.2 4,3.2" } },
        { '.', { 0.8f, "0.4,5.6 0.4,6" } },
        { ',', { 1.0f, "0.7,5.4 0.7,6 0.1,7" } },
        { '\'', { 0.8f, "0.4,0 0.4,1.6" } },
        { '"', { 1.8f, "0.3,0 0.3,1.6 | 1.5,0 1.5,1.6" } },
        { '?', { 4.0f, "0,1 1,0 3,0 4,1 4,2 2,3.4 2,4.3 | 2,5.6 2,6" } },
        { '!', { 0.8f, "0.4,0 0.4,4.2 | 0.4,5.6 0.4,6" } },
        { '-', { 3.0f, "0,3.2 3,3.2" } },
        { '_', { 4.0f, "0,6.6 4,6.6" } },
        { ':', { 0.8f, "0.4,1.8 0.4,2.2 | 0.4,5.6 0.4,6" } },
        { '/', { 3.0f, "0,6.4 3,-0.4" } },
        { '(', { 1.6f, "1.6,-0.5 0,1.2 0,4.8 1.6,6.5" } },
        { ')', { 1.6f, "0,-0.5 1.6,1.2 1.6,4.8 0,6.5" } },
        { '+', { 4.0f, "0,3 4,3 | 2,1 2,5" } },
        { '%', { 4.0f, "0,6 4,0 | 0,0.4 1,0.4 | 3,5.6 4,5.6" } },
        { '<', { 3.6f, "3.6,0.6 0,3 3.6,5.4" } },
        { '>', { 3.6f, "0,0.6 3.6,3 0,5.4" } },
        { '*', { 4.0f, "2,0.6 2,5.4 | 0,1.8 4,4.2 | 0,4.2 4,1.8" } },
        { '=', { 4.0f, "0,2.2 4,2.2 | 0,4 4,4" } },
        { '#', { 4.4f, "1.4,0 0.8,6 | 3.6,0 3,6 | 0,2 4.4,2 | 0,4 4.4,4" } },
    };
    return table;
}

// Used for the blank and for any character missing from the table, so an unknown character leaves
// a gap rather than vanishing.
const float spaceWidth = 2.6f;
// Follows every glyph and is multiplied by tracking. The width function takes the final one back
// off.
const float letterGap = 1.3f;

// Splits the strokes at "|" into polylines and each polyline at blanks into "x,y" points.
// Coordinates are scaled, then offset by x and y, so y is the top of the capitals. Values outside
// 0 to 6, such as '/' at -0.4, reach above or below the capitals.
void addStrokes (juce::Path& path, const char* strokes, float x, float y, float scale)
{
    const auto polylines = juce::StringArray::fromTokens (strokes, "|", {});

    for (const auto& polyline : polylines)
    {
        const auto points = juce::StringArray::fromTokens (polyline.trim(), " ", {});
        bool first = true;

        for (const auto& point : points)
        {
            // An empty token would parse as the point 0,0 and add a stray point at the glyph's
            // corner.
            if (point.isEmpty())
                continue;

            // The text before the comma is x and the text after it is y. For "2.8,0" at scale 2
            // and x 10, px is 15.6.
            const float px = x + point.upToFirstOccurrenceOf (",", false, false).getFloatValue() * scale;
            const float py = y + point.fromFirstOccurrenceOf (",", false, false).getFloatValue() * scale;

            if (first)
                path.startNewSubPath (px, py);
            else
                path.lineTo (px, py);

            // Reset for each polyline, so every polyline starts its own subpath instead of joining
            // the previous one.
            first = false;
        }
    }
}

// Upper-cases first, so 'a' finds 'A'. Returns nullptr for the blank and for anything else not in
// the table.
const Glyph* find (juce::juce_wchar c)
{
    const auto& table = glyphs();
    const auto found = table.find (juce::CharacterFunctions::toUpperCase (c));
    return found != table.end() ? &found->second : nullptr;
}
} // namespace

juce::Path centreLines (const juce::String& text, float x, float y, float capHeight, float tracking)
{
    juce::Path path;
    // The grid is six units tall, so capHeight 12 gives 2 pixels per unit.
    const float scale = capHeight / 6.0f;

    for (auto p = text.getCharPointer(); !p.isEmpty(); ++p)
    {
        if (const auto* glyph = find (*p))
        {
            addStrokes (path, glyph->strokes, x, y, scale);
            // A gap also follows the last glyph here; the width function leaves that one out.
            x += (glyph->width + letterGap * tracking) * scale;
        }
        else
        {
            x += (spaceWidth + letterGap * tracking) * scale;
        }
    }

    return path;
}

// Sums the same advances that centreLines uses, then removes the trailing gap. For "HI" at
// capHeight 6 and tracking 1: (4 + 1.3) + (2 + 1.3) − 1.3 = 7.3.
float width (const juce::String& text, float capHeight, float tracking)
{
    const float scale = capHeight / 6.0f;
    float total = 0.0f;

    for (auto p = text.getCharPointer(); !p.isEmpty(); ++p)
    {
        const auto* glyph = find (*p);
        total += ((glyph != nullptr ? glyph->width : spaceWidth) + letterGap * tracking) * scale;
    }

    // Keeps empty text at 0 instead of minus one gap.
    return juce::jmax (0.0f, total - letterGap * tracking * scale);
}

float strokeWidthFor (float capHeight)
{
    // 13% of the cap height, never below 0.85 pixels. At capHeight 20 this is 2.6; at 6 it would
    // be 0.78, so 0.85 is used.
    return juce::jmax (0.85f, capHeight * 0.13f);
}

juce::Path outline (const juce::String& text, float x, float y, float capHeight, float tracking, float weight)
{
    juce::Path stroked;
    // Bevelled joins keep the cut corners sharp-edged. Square caps reach half a stroke width past
    // each end, so short marks such as '.' still show as blocks.
    juce::PathStrokeType stroke (strokeWidthFor (capHeight) * weight, juce::PathStrokeType::beveled,
                                 juce::PathStrokeType::square);
    stroke.createStrokedPath (stroked, centreLines (text, x, y, capHeight, tracking));
    return stroked;
}

juce::Path outlineCentred (const juce::String& text, float centreX, float y, float capHeight, float tracking,
                           float weight)
{
    // Shifts the start left by half the measured width, which excludes the trailing gap.
    return outline (text, centreX - width (text, capHeight, tracking) * 0.5f, y, capHeight, tracking, weight);
}

// Fills each line greedily, word by word, while the candidate fits. Each line of the input starts
// a fresh paragraph.
juce::StringArray wrap (const juce::String& text, float capHeight, float maxWidth, float tracking)
{
    juce::StringArray lines;

    for (const auto& paragraph : juce::StringArray::fromLines (text))
    {
        juce::String line;

        for (const auto& word : juce::StringArray::fromTokens (paragraph, " ", {}))
        {
            const auto candidate = line.isEmpty() ? word : line + " " + word;

            // Breaks only when the line already holds a word. A single word wider than maxWidth
            // therefore still gets a line to itself rather than looping.
            if (line.isNotEmpty() && width (candidate, capHeight, tracking) > maxWidth)
            {
                lines.add (line);
                line = word;
            }
            else
            {
                line = candidate;
            }
        }

        // Runs even for an empty paragraph, so blank input lines stay as empty lines.
        lines.add (line);
    }

    return lines;
}
} // namespace RuneLettering
