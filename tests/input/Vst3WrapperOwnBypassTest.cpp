// The patched VST3 wrapper around a plug-in with a bypass parameter of its own: the wrapper writes no private
// data for it, and a trailer's private data never sets that bypass, as in the framework.
#include "support/DamagedPrivateData.h"
#include "support/Vst3ComponentUnderTest.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
/** A stand-in plug-in with its own bypass, which keeps the state it is given. */
class PluginWithItsOwnBypass : public juce::AudioProcessor
{
public:
    PluginWithItsOwnBypass() :
        AudioProcessor (BusesProperties()
                            .withInput ("Input", juce::AudioChannelSet::stereo())
                            .withOutput ("Output", juce::AudioChannelSet::stereo()))
    {
        addParameter (bypass = new juce::AudioParameterBool ({ "bypass", 1 }, "Bypass", false));
    }

    juce::AudioProcessorParameter* getBypassParameter() const override { return bypass; }

    void getStateInformation (juce::MemoryBlock& destination) override
    {
        destination.append (state.data(), state.size());
    }

    void setStateInformation (const void* data, int size) override
    {
        state.assign (static_cast<const char*> (data), (size_t) size);
    }

    const juce::String getName() const override { return "own bypass"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    std::string state = "own state";

private:
    juce::AudioParameterBool* bypass = nullptr;
};
} // namespace

// The wrapper makes this in place of the plug-in in this test program (tests/CMakeLists.txt).
juce::AudioProcessor* JUCE_CALLTYPE createPluginWithItsOwnBypass()
{
    return new PluginWithItsOwnBypass();
}

TEST (Vst3WrapperOwnBypass, APluginsOwnBypassIsNeverTakenFromTheTrailer)
{
    Vst3ComponentUnderTest component;
    auto& plugin = dynamic_cast<PluginWithItsOwnBypass&> (component.getProcessor());
    auto& bypass = component.getBypass();
    ASSERT_EQ (&bypass, plugin.getBypassParameter());

    // The plug-in's state and a trailer without private data.
    const auto saved = component.getState();
    const auto* savedBytes = static_cast<const uint8_t*> (saved.getData());
    const auto noPrivateData = damagedPrivateData::componentState (
        reinterpret_cast<const uint8_t*> (plugin.state.data()), plugin.state.size(), {});
    EXPECT_EQ (damagedPrivateData::Bytes (savedBytes, savedBytes + saved.getSize()), noPrivateData);

    for (const auto bypassBefore : { 0.0f, 1.0f })
    {
        SCOPED_TRACE ("bypass before " + std::to_string (bypassBefore));
        bypass.setValue (bypassBefore);
        plugin.state.clear();

        // Private data that reads whole and names the other bypass.
        auto privateData = damagedPrivateData::treeWithProperties (1);
        damagedPrivateData::appendName (privateData, "Bypass");
        damagedPrivateData::append (privateData, { 1, 1, (uint8_t) (bypassBefore > 0.5f ? 3 : 2), 0 });
        const std::string front = "loaded";
        const auto state = damagedPrivateData::componentState (reinterpret_cast<const uint8_t*> (front.data()),
                                                               front.size(), privateData);

        ASSERT_TRUE (component.setState (state.data(), state.size()));
        EXPECT_EQ (plugin.state, front);
        EXPECT_EQ (bypass.getValue(), bypassBefore);
    }
}
