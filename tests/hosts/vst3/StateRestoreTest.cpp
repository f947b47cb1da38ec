// The plug-in's state saved with a host project and loaded back, into the same instance or a new one.
#include "vst3/HostedPluginTest.h"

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

    static void expectValues (HostedPlugin& target, const std::vector<float>& expected)
    {
        const auto values = valuesOf (target);

        for (int i = 0; i < numParameters; ++i)
            EXPECT_NEAR (values[(size_t) i], expected[(size_t) i], 1.0e-6f)
                << target.getInstance().getParameters()[i]->getName (100);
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
