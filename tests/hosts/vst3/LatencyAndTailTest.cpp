// The latency and tail a host reads from the plug-in for delay compensation and for rendering past the end.
#include "vst3/HostedPluginTest.h"

namespace
{
class LatencyAndTailTest : public HostedPluginTest
{
protected:
    // Waits up to two seconds (200 tries of 10 ms) for the expected latency, then returns whatever
    // latency is reported. A failure therefore prints the value actually reported, not just false.
    int latencyOnceSettledAt (int expected)
    {
        HostedPlugin::waitUntil ([&] { return plugin->getInstance().getLatencySamples() == expected; });
        return plugin->getInstance().getLatencySamples();
    }
};
} // namespace

TEST_F (LatencyAndTailTest, LatencyIsTheLimiterLookaheadOfOneMillisecond)
{
    // A lookahead of 1 ms is 44.1 samples at 44100 Hz, expected as 44, and exactly 48 samples at
    // 48000 Hz. Each pass prepares again at the new rate.
    for (const auto& [sampleRate, lookahead] : { std::pair{ 44100.0, 44 }, std::pair{ 48000.0, 48 } })
    {
        SCOPED_TRACE (sampleRate);
        ASSERT_TRUE (plugin->prepare (juce::AudioChannelSet::stereo(), sampleRate, 512));
        // One block is processed before waiting, since the plug-in reports its latency through its
        // message thread.
        plugin->processSilentBlock();
        EXPECT_EQ (latencyOnceSettledAt (lookahead), lookahead);
    }
}

TEST_F (LatencyAndTailTest, LatencyFollowsThePostLimiterSwitch)
{
    ASSERT_TRUE (plugin->prepare (juce::AudioChannelSet::mono(), 44100.0, 256));
    plugin->processSilentBlock();
    ASSERT_EQ (latencyOnceSettledAt (44), 44);

    // With the limiter off there is no lookahead, so latency drops to 0. Switching it back on
    // restores 44 samples.
    plugin->setParameter ("Post Limiter", 0.0f);
    plugin->processSilentBlock();
    EXPECT_EQ (latencyOnceSettledAt (0), 0);

    plugin->setParameter ("Post Limiter", 1.0f);
    plugin->processSilentBlock();
    EXPECT_EQ (latencyOnceSettledAt (44), 44);
}

TEST_F (LatencyAndTailTest, TailIsTheReleaseTime)
{
    const double sampleRate = 44100.0;
    ASSERT_TRUE (plugin->prepare (juce::AudioChannelSet::stereo(), sampleRate, 512));
    // The tolerance is one sample period. The default release of 1500 ms gives a 1.5 s tail.
    EXPECT_NEAR (plugin->getInstance().getTailLengthSeconds(), 1.5, 1.0 / sampleRate);

    // Normalised 0 and 1 are the ends of the 1 to 5000 ms range.
    for (const auto& [release, seconds] : { std::pair{ 1.0f, 5.0 }, std::pair{ 0.0f, 0.001 } })
    {
        plugin->setParameter ("Release", release);
        // A block is processed so that the release change reaches the processor before the tail is
        // read.
        plugin->processSilentBlock();
        EXPECT_NEAR (plugin->getInstance().getTailLengthSeconds(), seconds, 1.0 / sampleRate) << "Release " << release;
    }
}
