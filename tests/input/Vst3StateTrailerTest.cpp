// The VST3 wrapper's trailer found only where it reads whole, and its private data read within bounds.
#include "input/Vst3StateTrailer.h"
#include "support/DamagedPrivateData.h"

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

using damagedPrivateData::Bytes;

namespace
{
Bytes bytesOf (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    const auto* data = static_cast<const uint8_t*> (out.getData());
    return { data, data + out.getDataSize() };
}

/** The private data as the wrapper writes it. */
Bytes wrapperPrivateData (bool bypass)
{
    juce::ValueTree privateData ("JUCEPrivateData");
    privateData.setProperty ("Bypass", juce::var (bypass), nullptr);
    return bytesOf (privateData);
}

/** A tree with a child `levels` deep, each level holding a value of every type the framework writes. */
juce::ValueTree treeOfEveryValue (int levels)
{
    juce::ValueTree tree ("level");
    juce::Array<juce::var> list{ juce::var (1), juce::var ("two"), juce::var (juce::Array<juce::var>{ 3.0 }) };
    tree.setProperty ("int", 7, nullptr)
        .setProperty ("int64", (juce::int64) 1 << 40, nullptr)
        .setProperty ("double", 0.25, nullptr)
        .setProperty ("true", true, nullptr)
        .setProperty ("false", false, nullptr)
        .setProperty ("text", "Zorvane \xc3\xa9", nullptr)
        .setProperty ("empty text", "", nullptr)
        .setProperty ("binary", juce::var (juce::MemoryBlock ("\0\1\2", 3)), nullptr)
        .setProperty ("void", juce::var(), nullptr)
        .setProperty ("undefined", juce::var::undefined(), nullptr)
        .setProperty ("list", list, nullptr);

    if (levels > 1)
        tree.appendChild (treeOfEveryValue (levels - 1), nullptr);

    tree.appendChild (juce::ValueTree ("leaf"), nullptr);
    return tree;
}

bool isWhole (const Bytes& bytes)
{
    return isWholePrivateData (bytes.data(), bytes.size());
}
} // namespace

TEST (Vst3StateTrailer, PrivateDataAsTheFrameworkWritesItReadsWhole)
{
    EXPECT_TRUE (isWhole (wrapperPrivateData (false)));
    EXPECT_TRUE (isWhole (wrapperPrivateData (true)));

    // Eight levels of trees and lists are read, nine are not: the deepest tree but one holds a list inside a
    // list, two levels below it.
    EXPECT_TRUE (isWhole (bytesOf (treeOfEveryValue (6))));
    EXPECT_FALSE (isWhole (bytesOf (treeOfEveryValue (7))));
}

TEST (Vst3StateTrailer, PrivateDataCutAnywhereIsNotWhole)
{
    for (const auto& whole : { wrapperPrivateData (true), bytesOf (treeOfEveryValue (3)) })
    {
        for (size_t length = 0; length < whole.size(); ++length)
            EXPECT_FALSE (isWholePrivateData (whole.data(), length)) << length << " of " << whole.size() << " bytes";
    }
}

TEST (Vst3StateTrailer, TheReviewsDamagedPrivateDataIsNotWhole)
{
    for (const auto& [name, privateData] : damagedPrivateData::reviewCases (wrapperPrivateData (true)))
        EXPECT_FALSE (isWhole (privateData)) << name;
}

// Values the framework never writes so. In the first three the tree's last byte (its count of children) lies
// within the size the value declares: the framework's reader, which takes no notice of these sizes, reads them
// as whole trees.
TEST (Vst3StateTrailer, ValuesTheFrameworkNeverWritesAreNotWhole)
{
    const auto withBypass = [] (Bytes value)
    {
        auto bytes = damagedPrivateData::treeWithProperties (1);
        damagedPrivateData::appendName (bytes, "Bypass");
        damagedPrivateData::append (bytes, value);
        bytes.push_back (0);
        return bytes;
    };

    ASSERT_TRUE (isWhole (withBypass ({ 1, 1, 2 })));
    ASSERT_TRUE (isWhole (withBypass ({ 1, 3, 5, 'a', 0 })));

    const std::pair<const char*, Bytes> cases[] = {
        { "an int whose size says 6", { 1, 6, 1, 0, 0, 0, 0 } },
        { "a bool whose size says 2", { 1, 2, 2 } },
        { "an array holding fewer bytes than its size", { 1, 7, 7, 1, 1, 1, 1, 2 } },
        { "text without its zero byte", { 1, 3, 5, 'a', 'b' } },
        { "text with a zero inside", { 1, 4, 5, 'a', 0, 0 } },
        { "an unknown marker", { 1, 1, 10 } },
        { "a negative size", { 0x81, 1, 2 } },
        { "a size five bytes wide", { 5, 1, 0, 0, 0, 0, 2 } },
        { "an array's element beyond its size", { 1, 5, 7, 1, 1, 1, 1, 2 } },
    };

    for (const auto& [name, value] : cases)
        EXPECT_FALSE (isWhole (withBypass (value))) << name;

    auto unnamed = damagedPrivateData::treeWithProperties (1);
    damagedPrivateData::append (unnamed, { 0, 1, 1, 2, 0 });
    EXPECT_FALSE (isWhole (unnamed)) << "a property without a name";
}

TEST (Vst3StateTrailer, TheTrailerCountsOnlyWhereItReadsWhole)
{
    const Bytes pluginState{ 'V', 'C', '2', '!', 3, 0, 0, 0, 'x', 'y', 'z', 0 };
    const auto privateData = wrapperPrivateData (true);
    const auto state = [&] (const Bytes& data, uint64_t declared)
    {
        return damagedPrivateData::componentState (pluginState.data(), pluginState.size(), data, declared);
    };

    const auto whole = state (privateData, privateData.size());
    const auto parts = splitVst3State (whole.data(), whole.size());
    EXPECT_EQ (parts.pluginStateSize, pluginState.size());
    ASSERT_EQ (parts.privateDataSize, privateData.size());
    EXPECT_EQ (parts.privateData, whole.data() + pluginState.size() + 8);

    const auto empty = state ({}, 0);
    EXPECT_EQ (splitVst3State (empty.data(), empty.size()).pluginStateSize, pluginState.size());
    EXPECT_EQ (splitVst3State (empty.data(), empty.size()).privateData, nullptr);

    // Each taken as no trailer: the whole state is the plug-in's.
    auto notZero = whole;
    notZero.at (pluginState.size() + 7) = 1;
    auto otherIdentifier = whole;
    otherIdentifier.back() = 'A';
    auto cutDamaged = privateData;
    cutDamaged.pop_back();
    const auto beforeTheZeros = whole.size() - 31; // the zeros at the first byte
    const std::pair<const char*, Bytes> notTrailers[] = {
        { "a byte of the zeros not zero", notZero },
        { "another identifier", otherIdentifier },
        { "size one too large", state (privateData, privateData.size() + 1) },
        { "size 255", state (privateData, 255) },
        { "the zeros at the state's first byte", state (privateData, beforeTheZeros) },
        { "the private data at the state's first byte", state (privateData, beforeTheZeros + 8) },
        { "size beyond the state", state (privateData, ~0ull) },
        { "private data not whole", state (cutDamaged, cutDamaged.size()) },
        { "the identifier alone", Bytes (whole.end() - 15, whole.end()) },
    };

    for (const auto& [name, bytes] : notTrailers)
    {
        const auto split = splitVst3State (bytes.data(), bytes.size());
        EXPECT_EQ (split.pluginStateSize, bytes.size()) << name;
        EXPECT_EQ (split.privateData, nullptr) << name;
    }
}
