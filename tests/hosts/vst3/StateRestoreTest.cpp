// The plug-in's state saved with a host project and loaded back, into the same instance or a new one.
#include "support/DamagedPrivateData.h"
#include "vst3/HostedPluginTest.h"

#include <string>
#include <tuple>
#include <vector>

namespace
{
constexpr int numParameters = 19;

// Normalised values away from every default, for each kind of parameter. "Void Map" on X writes "Void" from X
// in the plug-in, which the host's parameters do not see: X at 75 maps to "Void" 25, its default, so both agree.
const std::vector<std::pair<const char*, float>> changes{
    { "X", 0.75f },           { "Y", 0.8f },
    { "XY invert", 1.0f },    { "Void Map", 0.5f },
    { "Dose", 0.6f },         { "Sigil Enable", 0.0f },
    { "Sigil Select", 1.0f }, { "Sigil Rate Offset", 0.3f },
    { "Attack", 0.1f },       { "Mix", 0.4f },
    { "Post Limiter", 0.0f },
};

class StateRestoreTest : public HostedPluginTest
{
protected:
    void SetUp() override
    {
        HostedPluginTest::SetUp();
        ASSERT_FALSE (HasFatalFailure());
        ASSERT_TRUE (plugin->prepare (juce::AudioChannelSet::stereo(), 44100.0, 512));
        ASSERT_GE (plugin->getInstance().getParameters().size(), numParameters);
    }

    static std::vector<float> valuesOf (HostedPlugin& target)
    {
        std::vector<float> values;

        for (int i = 0; i < numParameters; ++i)
            values.push_back (target.getInstance().getParameters()[i]->getValue());

        return values;
    }

    /** Changes the parameters, lets the plug-in see them, and saves the state the host would store. */
    juce::MemoryBlock saveChangedState()
    {
        for (const auto& [name, value] : changes)
            plugin->setParameter (name, value);

        plugin->processSilentBlock();
        savedValues = valuesOf (*plugin);
        juce::MemoryBlock state;
        plugin->getInstance().getStateInformation (state);
        return state;
    }

    /** The plug-in's own parameters back to their defaults, as the plug-in sees them. The host's other
        parameters (the wrapper's MIDI controllers among them) are left alone. */
    void resetToDefaults()
    {
        for (int i = 0; i < numParameters; ++i)
        {
            auto* parameter = plugin->getInstance().getParameters()[i];
            parameter->setValue (parameter->getDefaultValue());
        }

        plugin->processSilentBlock();
    }

    static void expectValues (HostedPlugin& target, const std::vector<float>& expected)
    {
        const auto values = valuesOf (target);

        for (int i = 0; i < numParameters; ++i)
            EXPECT_NEAR (values[(size_t) i], expected[(size_t) i], 1.0e-6f)
                << target.getInstance().getParameters()[i]->getName (100);
    }

    /** A saved component state with the wrapper's bypass on (or as given), and its parts. */
    struct SavedState
    {
        damagedPrivateData::Bytes pluginState, privateData;
    };

    SavedState saveWithBypassOn() { return saveWithBypass (1.0f); }

    SavedState saveWithBypass (float bypass)
    {
        plugin->getInstance().getBypassParameter()->setValue (bypass);
        saveChangedState();
        return savedNow();
    }

    /** The component state as the plug-in would save it now, in its parts. */
    SavedState savedNow()
    {
        const auto state = plugin->getComponentState();
        const auto* bytes = static_cast<const uint8_t*> (state.getData());

        // "VC2!", the text's length, the text and its zero byte; then 8 zero bytes, the private data, its size
        // and the 15 bytes of "JUCEPrivateData".
        const auto pluginStateSize = 8 + (size_t) juce::ByteOrder::littleEndianInt (bytes + 4) + 1;
        const auto privateDataStart = pluginStateSize + 8;
        EXPECT_GT (state.getSize(), privateDataStart + 23);
        SavedState saved{ { bytes, bytes + pluginStateSize },
                          { bytes + privateDataStart, bytes + state.getSize() - 23 } };
        EXPECT_EQ (stateWith (saved, saved.privateData), damagedPrivateData::Bytes (bytes, bytes + state.getSize()));
        return saved;
    }

    /** The plug-in's state as text, which a failing comparison shows whole. */
    static std::string textOf (const damagedPrivateData::Bytes& pluginState)
    {
        return { pluginState.begin(), pluginState.end() };
    }

    static damagedPrivateData::Bytes stateWith (const SavedState& saved, const damagedPrivateData::Bytes& privateData,
                                                juce::uint64 declaredSize)
    {
        return damagedPrivateData::componentState (saved.pluginState.data(), saved.pluginState.size(), privateData,
                                                   declaredSize);
    }

    static damagedPrivateData::Bytes stateWith (const SavedState& saved, const damagedPrivateData::Bytes& privateData)
    {
        return stateWith (saved, privateData, privateData.size());
    }

    /** Opens the component state over the defaults, with the wrapper's bypass first off and then on: the saved
        values must load and the bypass stay as it was. */
    void expectTheSavedValuesAndTheBypassUnchanged (const damagedPrivateData::Bytes& state)
    {
        auto* bypass = plugin->getInstance().getBypassParameter();

        for (const auto bypassBefore : { 0.0f, 1.0f })
        {
            SCOPED_TRACE ("bypass before " + juce::String (bypassBefore));
            resetToDefaults();
            bypass->setValue (bypassBefore);
            plugin->processSilentBlock();
            ASSERT_NE (valuesOf (*plugin), savedValues);

            plugin->setComponentState (juce::MemoryBlock (state.data(), state.size()));
            plugin->processSilentBlock();
            expectValues (*plugin, savedValues);
            EXPECT_EQ (bypass->getValue(), bypassBefore);
        }
    }

    std::vector<float> savedValues;
};
} // namespace

TEST_F (StateRestoreTest, BringsBackTheSavedValuesAfterLaterChanges)
{
    const auto state = saveChangedState();

    for (auto* parameter : plugin->getInstance().getParameters())
        parameter->setValue (parameter->getDefaultValue());

    plugin->processSilentBlock();
    ASSERT_NE (valuesOf (*plugin), savedValues) << "the changes did not reach the plug-in";

    plugin->getInstance().setStateInformation (state.getData(), (int) state.getSize());
    expectValues (*plugin, savedValues);

    plugin->processSilentBlock();
    expectValues (*plugin, savedValues);
}

TEST_F (StateRestoreTest, NewInstanceLoadsTheSavedProject)
{
    const auto state = saveChangedState();

    juce::String error;
    auto reopened = HostedPlugin::load (error);
    ASSERT_NE (reopened, nullptr) << error;
    reopened->getInstance().setStateInformation (state.getData(), (int) state.getSize());
    ASSERT_TRUE (reopened->prepare (juce::AudioChannelSet::stereo(), 44100.0, 512));
    reopened->processSilentBlock();

    expectValues (*reopened, savedValues);
    EXPECT_EQ (reopened->findParameter ("Sigil Select")->getCurrentValueAsText(), "their mark");
    EXPECT_EQ (reopened->findParameter ("Void Map")->getCurrentValueAsText(), "X");
}

// The VST3 wrapper keeps its own data in a trailer behind the plug-in's state: 8 zero bytes, its private data,
// the private data's size (64 bits) and "JUCEPrivateData". A project damaged there must neither crash the host
// nor lose the plug-in's state in front of the trailer.
TEST_F (StateRestoreTest, ADamagedTrailerNeitherCrashesNorLosesTheStateInFrontOfIt)
{
    saveChangedState();
    const auto good = plugin->getComponentState();
    ASSERT_GT (good.getSize(), 8u);
    const auto textSize = juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (good.getData(), 4));
    const auto pluginStateSize = 8 + (size_t) textSize + 1; // "VC2!", the length, the text and its zero byte
    ASSERT_LT (pluginStateSize, good.getSize()) << "no trailer behind the plug-in's state";

    // The plug-in's state and a trailer that holds no private data but declares declaredSize bytes of it.
    const auto damaged = [&] (juce::uint64 declaredSize)
    {
        juce::MemoryOutputStream blob;
        blob.write (good.getData(), pluginStateSize);
        blob.writeInt64 (0);
        blob.writeInt64 ((juce::int64) declaredSize);
        blob << "JUCEPrivateData";
        return blob.getMemoryBlock();
    };

    // The most private data that fits: everything in front of the 8 zero bytes, which are not zero there.
    const auto mostThatFits = (juce::uint64) pluginStateSize;
    const auto blobSize = (juce::uint64) damaged (0).getSize();
    const juce::uint64 declaredSizes[] = { 0,        1,      mostThatFits, mostThatFits + 1,
                                           blobSize, 100000, 0x4141414141, 1ull << 63,
                                           ~0ull };

    for (const auto declaredSize : declaredSizes)
    {
        SCOPED_TRACE ("declared private data size " + juce::String (declaredSize));

        resetToDefaults();
        ASSERT_NE (valuesOf (*plugin), savedValues);

        plugin->setComponentState (damaged (declaredSize));
        plugin->processSilentBlock();
        expectValues (*plugin, savedValues);
    }
}

TEST_F (StateRestoreTest, AStateSavedInThisFormatStillBringsBackTheWrappersBypass)
{
    auto* bypass = plugin->getInstance().getBypassParameter();
    ASSERT_NE (bypass, nullptr);

    for (const auto savedBypass : { 1.0f, 0.0f })
    {
        SCOPED_TRACE ("bypass saved " + juce::String (savedBypass));
        bypass->setValue (savedBypass);
        saveChangedState();
        const auto saved = plugin->getComponentState();

        resetToDefaults();
        bypass->setValue (1.0f - savedBypass);
        plugin->processSilentBlock();

        plugin->setComponentState (saved);
        plugin->processSilentBlock();
        expectValues (*plugin, savedValues);
        EXPECT_EQ (bypass->getValue(), savedBypass);
    }
}

// The private data goes to the framework's tree reader, which trusts every count in it and reads nesting by
// recursion: damaged as a review found it, it hung the host for a minute, grew its memory without bound or
// overflowed its stack. Not whole, it is no trailer: the bypass stays, and the plug-in finds its state in front.
TEST_F (StateRestoreTest, PrivateDataThatIsNotWholeLeavesTheBypassAndLoadsTheStateInFrontOfIt)
{
    const auto saved = saveWithBypassOn();

    for (const auto& [name, privateData] : damagedPrivateData::reviewCases (saved.privateData))
    {
        SCOPED_TRACE (name);
        expectTheSavedValuesAndTheBypassUnchanged (stateWith (saved, privateData));
    }
}

// Well-formed private data far larger than the wrapper writes, as a review found it: the framework's reader of
// it stalled the host for seconds and grew its memory by gigabytes. Beyond the bound it is no trailer: the
// plug-in loads its state in front, and the bypass that the private data names stays as it was. Handed to the
// component as it is, since the framework's host would wrap 50 MB in XML and base64 first.
TEST_F (StateRestoreTest, LargeWellFormedPrivateDataLeavesTheBypassAndLoadsTheStateInFrontOfIt)
{
    const auto off = saveWithBypass (0.0f);
    const auto on = saveWithBypass (1.0f);
    ASSERT_EQ (on.pluginState, off.pluginState);
    auto* bypass = plugin->getInstance().getBypassParameter();

    // Made one at a time: the larger takes 50 MB, and the wrapper copies it.
    const std::tuple<const char*, damagedPrivateData::Bytes (*) (uint32_t), uint32_t> largePrivateData[] = {
        { "1 MB of distinct properties", damagedPrivateData::distinctProperties, 100000 },
        { "50 MB of empty values", damagedPrivateData::arrayOfVoids, 50000000 },
    };

    for (const auto& [name, make, count] : largePrivateData)
    {
        SCOPED_TRACE (name);
        const auto state = stateWith (on, make (count));

        for (const auto bypassBefore : { 0.0f, 1.0f })
        {
            SCOPED_TRACE ("bypass before " + juce::String (bypassBefore));
            resetToDefaults();
            bypass->setValue (bypassBefore);
            plugin->processSilentBlock();
            ASSERT_NE (savedNow().pluginState, on.pluginState);

            ASSERT_TRUE (plugin->setComponentStateDirectly (state.data(), state.size()));
            const auto now = savedNow();
            EXPECT_EQ (textOf (now.pluginState), textOf (on.pluginState));
            EXPECT_EQ (now.privateData, (bypassBefore > 0.5f ? on : off).privateData);
        }
    }
}

// A size field that is wrong but fits once cut the plug-in's state short, and the project loaded nothing.
TEST_F (StateRestoreTest, AWrongSizeFieldThatFitsLosesNothing)
{
    const auto saved = saveWithBypassOn();
    const auto whole = stateWith (saved, saved.privateData);
    const auto zerosAtTheFirstByte = (juce::uint64) whole.size() - 31;
    std::vector<juce::uint64> declaredSizes{ zerosAtTheFirstByte, zerosAtTheFirstByte + 8 };

    for (juce::uint64 lowByte = 31; lowByte <= 255; ++lowByte)
        declaredSizes.push_back (lowByte);

    for (const auto declaredSize : declaredSizes)
    {
        SCOPED_TRACE ("declared private data size " + juce::String (declaredSize));
        expectTheSavedValuesAndTheBypassUnchanged (stateWith (saved, saved.privateData, declaredSize));
    }
}

// A project whose plug-in state text is damaged, opened through the wrapper as a host opens it: a text that
// declares an entity naming itself (which once crashed the host), and the first character of a saved value turned into
// '&' (which once loaded the parameters in front of it and reset those behind). Neither changes anything.
TEST_F (StateRestoreTest, ADamagedStateTextInAProjectChangesNothing)
{
    saveChangedState();
    const auto good = plugin->getComponentState();
    const std::string bytes (static_cast<const char*> (good.getData()), good.getSize());
    const auto digit = bytes.find ("Sigil_Select=\"") + std::string ("Sigil_Select=\"").size();
    ASSERT_LT (digit, bytes.size());

    auto flipped = good;
    flipped[digit] = '&';

    const std::string entity = "<!DOCTYPE z [<!ENTITY e \"x&e;\">]><ZORVANE_XML Mix=\"&e;\"/>";
    juce::MemoryOutputStream packed;
    packed.write ("VC2!", 4);
    packed.writeInt ((int) entity.size());
    packed.write (entity.data(), entity.size());
    packed.writeByte (0);

    for (const auto& [name, state] : { std::pair ("a self-naming entity", packed.getMemoryBlock()),
                                       std::pair ("an '&' in a saved value", flipped) })
    {
        SCOPED_TRACE (name);
        resetToDefaults();
        const auto before = valuesOf (*plugin);
        ASSERT_NE (before, savedValues);

        plugin->setComponentState (state);
        plugin->processSilentBlock();
        expectValues (*plugin, before);
    }
}
