// The VST3 wrapper's trailer found only where it reads whole, and its private data read within bounds.
#include "input/Vst3StateTrailer.h"
#include "support/DamagedPrivateData.h"

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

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

/** A value as juce::var::writeToStream writes it. */
Bytes valueBytes (const juce::var& value)
{
    juce::MemoryOutputStream out;
    value.writeToStream (out);
    const auto* data = static_cast<const uint8_t*> (out.getData());
    return { data, data + out.getDataSize() };
}

/** The wrapper's private data tree holding these properties, in this order (names may repeat), and no
    children. */
Bytes privateDataWith (const std::vector<std::pair<std::string, juce::var>>& properties)
{
    auto bytes = damagedPrivateData::treeWithProperties ((uint32_t) properties.size());

    for (const auto& [name, value] : properties)
    {
        damagedPrivateData::appendName (bytes, name.c_str());
        damagedPrivateData::append (bytes, valueBytes (value));
    }

    bytes.push_back (0);
    return bytes;
}

/** The wrapper's private data with its bypass and a binary property that makes it exactly `size` bytes (from
    about 300 to 65535). */
Bytes privateDataOfSize (size_t size)
{
    const auto withPadding = [] (size_t padding)
    {
        return privateDataWith ({ { "Bypass", true }, { "padding", juce::var (juce::MemoryBlock (padding, true)) } });
    };

    // From 255 bytes of padding on, the padding's size takes two bytes, and every byte more adds one.
    const auto shortest = withPadding (256).size();
    return withPadding (256 + size - shortest);
}

/** The bypass that the framework's reader gave the wrapper. */
bool frameworkBypass (const Bytes& privateData)
{
    const auto tree = juce::ValueTree::readFromData (privateData.data(), privateData.size());
    return static_cast<bool> (tree.getProperty ("Bypass", juce::var (false)));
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
    EXPECT_EQ (parts.bypass, true);

    const auto off = state (wrapperPrivateData (false), privateData.size());
    EXPECT_EQ (splitVst3State (off.data(), off.size()).bypass, false);

    const auto empty = state ({}, 0);
    EXPECT_EQ (splitVst3State (empty.data(), empty.size()).pluginStateSize, pluginState.size());
    EXPECT_EQ (splitVst3State (empty.data(), empty.size()).privateData, nullptr);
    EXPECT_EQ (splitVst3State (empty.data(), empty.size()).bypass, std::nullopt);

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
        EXPECT_EQ (split.bypass, std::nullopt) << name;
    }
}

// The wrapper's private data is about 30 bytes; private data that reads whole counts up to maxPrivateDataBytes,
// and beyond that the trailer is no trailer.
TEST (Vst3StateTrailer, PrivateDataCountsUpToItsBound)
{
    const Bytes pluginState{ 'V', 'C', '2', '!', 0, 0, 0, 0 };

    const auto atTheBound = privateDataOfSize (maxPrivateDataBytes);
    ASSERT_EQ (atTheBound.size(), maxPrivateDataBytes);
    EXPECT_EQ (readPrivateDataBypass (atTheBound.data(), atTheBound.size()), true);
    const auto counted = damagedPrivateData::componentState (pluginState.data(), pluginState.size(), atTheBound);
    EXPECT_EQ (splitVst3State (counted.data(), counted.size()).pluginStateSize, pluginState.size());
    EXPECT_EQ (splitVst3State (counted.data(), counted.size()).bypass, true);

    const auto beyond = privateDataOfSize (maxPrivateDataBytes + 1);
    ASSERT_EQ (beyond.size(), maxPrivateDataBytes + 1);
    ASSERT_TRUE (juce::ValueTree::readFromData (beyond.data(), beyond.size()).isValid());
    EXPECT_FALSE (isWhole (beyond));
    const auto notCounted = damagedPrivateData::componentState (pluginState.data(), pluginState.size(), beyond);
    EXPECT_EQ (splitVst3State (notCounted.data(), notCounted.size()).pluginStateSize, notCounted.size());
    EXPECT_EQ (splitVst3State (notCounted.data(), notCounted.size()).bypass, std::nullopt);
}

// The bypass the bounded reader takes from the private data is the one the framework's reader gave the wrapper:
// the root tree's own "Bypass", the last of several unless the framework keeps an equal earlier one, made a bool
// as juce::var makes each type one.
TEST (Vst3StateTrailer, TheBypassReadsAsTheFrameworkReadsIt)
{
    // Names are pooled for the whole process; "Bypass" is pooled first, as in a host, so that the names that
    // decode as "Bypass" find it rather than stand in for it.
    static const juce::Identifier bypassName ("Bypass");

    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto child = [] (const juce::var& bypass)
    {
        juce::ValueTree root ("JUCEPrivateData"), inner ("child");
        inner.setProperty (bypassName, bypass, nullptr);
        root.appendChild (inner, nullptr);
        return root;
    };

    struct Case
    {
        const char* name;
        Bytes privateData;
        bool bypass;
    };

    const Case cases[] = {
        { "no properties", privateDataWith ({}), false },
        { "another property only", privateDataWith ({ { "Other", true } }), false },
        { "true", wrapperPrivateData (true), true },
        { "false", wrapperPrivateData (false), false },
        { "int 0", privateDataWith ({ { "Bypass", 0 } }), false },
        { "int -1", privateDataWith ({ { "Bypass", -1 } }), true },
        { "int64 0", privateDataWith ({ { "Bypass", (juce::int64) 0 } }), false },
        { "int64 2^40", privateDataWith ({ { "Bypass", (juce::int64) 1 << 40 } }), true },
        { "double 0", privateDataWith ({ { "Bypass", 0.0 } }), false },
        { "double -0", privateDataWith ({ { "Bypass", -0.0 } }), false },
        { "double 1e-300", privateDataWith ({ { "Bypass", 1.0e-300 } }), true },
        { "double NaN", privateDataWith ({ { "Bypass", nan } }), true },
        { "text \"true\"", privateDataWith ({ { "Bypass", "true" } }), true },
        { "text \" true\"", privateDataWith ({ { "Bypass", " true" } }), true },
        { "text \"TRUE\"", privateDataWith ({ { "Bypass", "TRUE" } }), true },
        { "text \"\\ttrue \\n\"", privateDataWith ({ { "Bypass", "\ttrue \n" } }), true },
        { "text \"Yes\"", privateDataWith ({ { "Bypass", "Yes" } }), true },
        { "text \"1\"", privateDataWith ({ { "Bypass", "1" } }), true },
        { "text \" -3\"", privateDataWith ({ { "Bypass", " -3" } }), true },
        { "text \"2x\"", privateDataWith ({ { "Bypass", "2x" } }), true },
        { "text \"0\"", privateDataWith ({ { "Bypass", "0" } }), false },
        { "text \"x2\"", privateDataWith ({ { "Bypass", "x2" } }), false },
        { "text \"truth\"", privateDataWith ({ { "Bypass", "truth" } }), false },
        { "text \"4294967296\", which wraps to 0", privateDataWith ({ { "Bypass", "4294967296" } }), false },
        { "empty text", privateDataWith ({ { "Bypass", "" } }), false },
        { "an empty array", privateDataWith ({ { "Bypass", juce::Array<juce::var>{} } }), true },
        { "an array of false", privateDataWith ({ { "Bypass", juce::Array<juce::var>{ false } } }), true },
        { "binary", privateDataWith ({ { "Bypass", juce::var (juce::MemoryBlock ("\1", 1)) } }), false },
        { "void", privateDataWith ({ { "Bypass", juce::var() } }), false },
        { "undefined", privateDataWith ({ { "Bypass", juce::var::undefined() } }), false },
        { "false, then true", privateDataWith ({ { "Bypass", false }, { "Bypass", true } }), true },
        { "true, then false", privateDataWith ({ { "Bypass", true }, { "Bypass", false } }), false },
        { "true, then void", privateDataWith ({ { "Bypass", true }, { "Bypass", {} } }), false },
        { "int 1, then text \"0\"", privateDataWith ({ { "Bypass", 1 }, { "Bypass", "0" } }), false },
        // The framework keeps an earlier double within epsilon of the later one.
        { "double 0, then 1e-300", privateDataWith ({ { "Bypass", 0.0 }, { "Bypass", 1.0e-300 } }), false },
        { "double 1e-300, then 0", privateDataWith ({ { "Bypass", 1.0e-300 }, { "Bypass", 0.0 } }), true },
        { "a child's true", bytesOf (child (true)), false },
        { "false, and a child's true", bytesOf (child (true).setProperty (bypassName, false, nullptr)), false },
        { "true, and a child's false", bytesOf (child (false).setProperty (bypassName, true, nullptr)), true },
        { "true named \"bypass\"", privateDataWith ({ { "bypass", true } }), false },
        { "true named \"Bypass2\"", privateDataWith ({ { "Bypass2", true } }), false },
        // A lone continuation byte decodes as a zero, which ends the name; 0xC1 0x82 decodes as 'B'.
        { "true named \"Bypass\\x80x\"", privateDataWith ({ { "Bypass\x80x", true } }), true },
        { "true named \"\\xC1\\x82ypass\"", privateDataWith ({ { "\xC1\x82ypass", true } }), true },
    };

    for (const auto& [name, privateData, bypass] : cases)
    {
        SCOPED_TRACE (name);
        ASSERT_EQ (frameworkBypass (privateData), bypass);
        EXPECT_EQ (readPrivateDataBypass (privateData.data(), privateData.size()), bypass);
    }
}
