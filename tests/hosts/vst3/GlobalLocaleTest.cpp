// The plug-in in a host whose process has made a locale with a decimal comma and grouped thousands global, as a host
// or another plug-in may: its state and its parameters' texts stay as under the classic locale.
#include "NumberParameterValues.h"
#include "support/ScopedGlobalLocale.h"
#include "vst3/HostedPluginTest.h"

#include <vector>

namespace
{
constexpr int numParameters = 19;

class GlobalLocaleTest : public HostedPluginTest
{
protected:
    void SetUp() override
    {
        HostedPluginTest::SetUp();
        ASSERT_FALSE (HasFatalFailure());
        ASSERT_TRUE (plugin->prepare (juce::AudioChannelSet::stereo(), 44100.0, 512));
    }

    static std::vector<float> valuesOf (HostedPlugin& target)
    {
        std::vector<float> values;

        for (int i = 0; i < numParameters; ++i)
            values.push_back (target.getInstance().getParameters()[i]->getValue());

        return values;
    }

    static void expectValues (HostedPlugin& target, const std::vector<float>& expected)
    {
        const auto values = valuesOf (target);

        for (int i = 0; i < numParameters; ++i)
            EXPECT_NEAR (values[(size_t) i], expected[(size_t) i], 1.0e-6f)
                << target.getInstance().getParameters()[i]->getName (100);
    }
};
} // namespace

TEST_F (GlobalLocaleTest, AStateSavedUnderItIsTheClassicLocalesAndReloadsEveryParameterInThisProcessAndAnother)
{
    for (const auto& number : numberParameterValues)
        plugin->setParameter (number.name, number.normalised);

    plugin->processSilentBlock();
    juce::MemoryBlock classicState, state;

    {
        const testing_support::ScopedGlobalLocale classic (std::locale::classic());
        classicState = plugin->getComponentState();
    }

    // The host's parameters take the values the plug-in holds, on its steps.
    plugin->setComponentState (classicState);
    plugin->processSilentBlock();
    const auto saved = valuesOf (*plugin);

    {
        const testing_support::ScopedGlobalLocale comma (testing_support::commaLocale());
        state = plugin->getComponentState();

        for (int i = 0; i < numParameters; ++i)
        {
            auto* parameter = plugin->getInstance().getParameters()[i];
            parameter->setValue (parameter->getDefaultValue());
        }

        plugin->processSilentBlock();
        ASSERT_NE (valuesOf (*plugin), saved);
        plugin->setComponentState (state);
        plugin->processSilentBlock();
        expectValues (*plugin, saved);
    }

    EXPECT_EQ (state, classicState) << state.toString();

    // A process with the classic locale opens the project: a new instance after the locale is given back.
    juce::String error;
    const auto elsewhere = HostedPlugin::load (error);
    ASSERT_NE (elsewhere, nullptr) << error;
    ASSERT_TRUE (elsewhere->prepare (juce::AudioChannelSet::stereo(), 44100.0, 512));
    elsewhere->setComponentState (state);
    elsewhere->processSilentBlock();
    expectValues (*elsewhere, saved);
}

// The host shows the plug-in's text, and a user types it back: it gives the value shown.
TEST_F (GlobalLocaleTest, ANumbersTextIsTheClassicLocalesAndTypedBackGivesTheValueShown)
{
    for (const auto& number : numberParameterValues)
    {
        SCOPED_TRACE (number.name);
        auto* parameter = plugin->findParameter (number.name);
        ASSERT_NE (parameter, nullptr);

        for (const auto value : { 0.0f, number.normalised, 1.0f })
        {
            juce::String classicText;

            {
                const testing_support::ScopedGlobalLocale classic (std::locale::classic());
                classicText = parameter->getText (value, 128);
            }

            const testing_support::ScopedGlobalLocale comma (testing_support::commaLocale());
            const auto text = parameter->getText (value, 128);
            EXPECT_EQ (text, classicText);

            const auto typedBack = parameter->getValueForText (text);
            EXPECT_NEAR (typedBack, value, 0.005f / number.span + 1.0e-6f) << text;
            EXPECT_EQ (parameter->getText (typedBack, 128), text);
        }
    }
}
