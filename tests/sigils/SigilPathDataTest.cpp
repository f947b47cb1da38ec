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

// What an outline is made of, sub-path by sub-path: 'C' for a closed one, 'O' for an open one.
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

TEST (SigilPathData, FirstAndLastEntriesHaveTheirByteSizes)
{
    EXPECT_EQ (outlineBytes (0).size(), 114u);
    EXPECT_EQ (outlineBytes (11).size(), 99u);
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

TEST (SigilPathData, EveryOutlineHasItsSubPathsAndSegmentKinds)
{
    const Structure expected[numSigils] = {
        { "C", 0, 4 }, // a circle of four arcs
        { "O", 523, 1 }, { "O", 17, 0 }, { "O", 76, 0 },
        { "O", 560, 0 }, { "O", 8, 7 },  { "OO", 8, 0 },        // the hook: two strokes
        { "O", 5, 1 },   { "O", 80, 0 }, { "CCCCCOO", 150, 0 }, // the helm: five closed parts, two open horns
        { "O", 345, 1 }, { "O", 4, 2 },
    };

    for (int index = 0; index < numSigils; ++index)
    {
        SCOPED_TRACE (index);
        auto bytes = outlineBytes (index);
        juce::Path path;
        path.loadPathFromData (bytes.data(), bytes.size());
        auto actual = structureOf (path);

        EXPECT_EQ (actual.subPaths, expected[index].subPaths);
        EXPECT_EQ (actual.lines, expected[index].lines);
        EXPECT_EQ (actual.cubics, expected[index].cubics);
        EXPECT_EQ (actual.quadratics, 0);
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
