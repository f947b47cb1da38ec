// A keyboard played into the hosted plug-in: a note enters the portal, its release leaves it.
#include "vst3/HostedPluginTest.h"

using MidiPlayTest = HostedPluginTest;

TEST_F (MidiPlayTest, ANoteEntersThePortalWithTheLimiterLatencyReported)
{
    // At 48 kHz the 1 ms limiter lookahead is 48 samples, the latency awaited below.
    ASSERT_TRUE (plugin->prepare (juce::AudioChannelSet::stereo(), 48000.0, 512));

    plugin->sendMidi (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    auto state = plugin->getPluginState();
    ASSERT_NE (state, nullptr);
    // The state attribute is ENTER_Portal, with an underscore where the host name "ENTER Portal"
    // has a space.
    EXPECT_EQ (state->getIntAttribute ("ENTER_Portal"), 1);
    EXPECT_DOUBLE_EQ (state->getDoubleAttribute ("X"), 0.0);
    EXPECT_DOUBLE_EQ (state->getDoubleAttribute ("Y"), 50.0);
    // The latency reaches the host through the message thread, so it is awaited rather than read
    // at once.
    EXPECT_TRUE (HostedPlugin::waitUntil ([this] { return plugin->getInstance().getLatencySamples() == 48; }))
        << "latency " << plugin->getInstance().getLatencySamples();

    // Releasing the same key on the same channel turns ENTER Portal off again.
    plugin->sendMidi (juce::MidiMessage::noteOff (1, 60));
    state = plugin->getPluginState();
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getIntAttribute ("ENTER_Portal"), 0);
}
