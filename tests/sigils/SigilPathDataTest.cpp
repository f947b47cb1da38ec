// Tests of the stored sigil outlines.
#include "sigils/SigilPathData.h"

#include <juce_graphics/juce_graphics.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int numSigils = 12;

std::vector<unsigned char> outlineBytes (int index)
{
    int numBytes = 0;
    auto* data = static_cast<const unsigned char*> (getSigilPathData (index, numBytes));
    return { data, data + numBytes };
}

// What an outline is made of: its sub-paths ('C' for a closed one, 'O' for an open one) and how many
// segments of each kind.
struct Structure
{
    std::string subPaths;
    int lines = 0;
    int cubics = 0;
    int quadratics = 0;
};

Structure structureOf (const juce::Path& path)
{
    Structure structure;
    juce::Path::Iterator element (path);

    while (element.next())
    {
        switch (element.elementType)
        {
            case juce::Path::Iterator::startNewSubPath:
                structure.subPaths += 'O';
                break;
            case juce::Path::Iterator::lineTo:
                ++structure.lines;
                break;
            case juce::Path::Iterator::cubicTo:
                ++structure.cubics;
                break;
            case juce::Path::Iterator::quadraticTo:
                ++structure.quadratics;
                break;
            case juce::Path::Iterator::closePath:
                structure.subPaths.back() = 'C';
                break;
        }
    }

    return structure;
}
} // namespace

// The circle's size follows from its fixed structure; the other sizes follow from artwork counts.
TEST (SigilPathData, TheCircleTakesTheBytesOfOneClosedPathOfFourArcs)
{
    constexpr size_t rule = 1, move = 1 + 2 * 4, cubic = 1 + 6 * 4, close = 1, end = 1 + 2;
    EXPECT_EQ (outlineBytes (0).size(), rule + move + 4 * cubic + close + end);
}

TEST (SigilPathData, EveryEntryIsOneWholePathStream)
{
    for (int index = 0; index < numSigils; ++index)
    {
        SCOPED_TRACE (index);
        auto bytes = outlineBytes (index);
        ASSERT_GE (bytes.size(), 13u);
        EXPECT_EQ (bytes[0], 'n');
        EXPECT_EQ (bytes[1], 'm');
        EXPECT_EQ (bytes[bytes.size() - 3], 'e');
        EXPECT_EQ (bytes[bytes.size() - 2], 0);
        EXPECT_EQ (bytes[bytes.size() - 1], 0);

        // The reader must land exactly on the end marker: an operand too many or too few would
        // shift every later command.
        juce::MemoryInputStream stream (bytes.data(), bytes.size(), false);
        juce::Path path;
        path.loadPathFromStream (stream);
        EXPECT_EQ (stream.getPosition(), (juce::int64) bytes.size() - 2);

        // Whatever follows the end marker is never read.
        auto withTrailingGarbage = bytes;
        withTrailingGarbage.insert (withTrailingGarbage.end(), { 'l', 0x41, 0x42, 0x43, 0x44, 'c' });
        juce::Path reread;
        reread.loadPathFromData (withTrailingGarbage.data(), withTrailingGarbage.size());
        EXPECT_EQ (reread, path);
    }
}

// How many lines and curves an outline has is artwork; its sub-paths, which of them are closed and
// which kinds of segment it uses are not.
TEST (SigilPathData, EveryOutlineHasItsSubPathsAndSegmentKinds)
{
    struct Expected
    {
        const char* subPaths;
        bool lines, cubics;
    };

    const Expected expected[numSigils] = {
        { "C", false, true }, // a circle of cubic arcs
        { "O", true, true },  { "O", true, false },  { "O", true, false },       { "O", true, false },
        { "O", true, true },  { "OO", true, false },                             // the hook: two strokes
        { "O", true, true },  { "O", true, false },  { "CCCCCOO", true, false }, // the helm: five closed parts, two
                                                                                 // horns
        { "O", true, true },  { "O", true, true },
    };

    for (int index = 0; index < numSigils; ++index)
    {
        SCOPED_TRACE (index);
        auto bytes = outlineBytes (index);
        juce::Path path;
        path.loadPathFromData (bytes.data(), bytes.size());
        auto actual = structureOf (path);

        EXPECT_EQ (actual.subPaths, expected[index].subPaths);
        EXPECT_EQ (actual.lines > 0, expected[index].lines);
        EXPECT_EQ (actual.cubics > 0, expected[index].cubics);
        EXPECT_EQ (actual.quadratics, 0);

        if (index == 0)
        {
            EXPECT_EQ (actual.cubics, 4) << "the circle is four arcs, one through the middle of each side";
        }
    }
}

TEST (SigilPathData, AnIndexOutsideTheTableGivesNoData)
{
    for (int index : { -1, numSigils })
    {
        int numBytes = 123;
        EXPECT_EQ (getSigilPathData (index, numBytes), nullptr);
        EXPECT_EQ (numBytes, 0);
    }
}
