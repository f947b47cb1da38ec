// Audio through the hosted plug-in: clean output in every layout, and a dry path delayed by the reported latency.
#include "support/OutputCensus.h"
#include "vst3/HostTestSignal.h"
#include "vst3/HostedPluginTest.h"

#include <algorithm>
#include <cmath>
#include <iterator>

using testing_support::OutputCensus;

namespace
{
// Hosts do not always send full blocks.
const int blockSizes[] = { 480, 17, 256, 1, 480, 333 };
// This is the buffer's capacity and the largest entry of blockSizes, so no block exceeds the size
// given to prepare.
constexpr int maximumBlockSize = 480;

// Feeds the test signal in blocks of changing size. position persists across run calls, so a later
// phase continues the signal without a jump.
class AudioRunTest : public HostedPluginTest
{
protected:
    /** Feeds seconds of test signal (or silence) through the plug-in, handing each output block to inspect. */
    template <typename Inspect>
    void run (double seconds, bool silent, Inspect&& inspect)
    {
        const auto numChannels = plugin->getNumChannels();
        juce::AudioBuffer<float> buffer (numChannels, maximumBlockSize);
        juce::MidiBuffer midi;
        // Durations are converted at a fixed 48 kHz, the rate every test here prepares with. For
        // example, 0.5 s ends 24000 samples past the current position.
        const auto end = position + (int64_t) (seconds * 48000.0);

        for (size_t block = 0; position < end; ++block)
        {
            // Sizes cycle through blockSizes, which total 1567, and the last block is cut to what
            // remains. For 24000 samples, 15 full cycles give 23505, then 480, then 15 instead of
            // 17.
            const auto numSamples =
                (int) std::min<int64_t> (blockSizes[block % std::size (blockSizes)], end - position);
            // With avoidReallocating set, the buffer keeps its memory as blocks shrink and grow
            // within the maximum.
            buffer.setSize (numChannels, numSamples, false, false, true);

            for (int channel = 0; channel < numChannels; ++channel)
                for (int i = 0; i < numSamples; ++i)
                    buffer.setSample (channel, i, silent ? 0.0f : testSignal (channel, position + i, 48000.0));

            plugin->process (buffer, midi);
            // The callback receives the block's start position before position advances past it.
            inspect (buffer, numSamples, position);
            position += numSamples;
        }
    }

    int64_t position = 0;
};

class AudioProcessingTest : public AudioRunTest, public testing::WithParamInterface<juce::AudioChannelSet>
{
};
} // namespace

TEST_P (AudioProcessingTest, GivesCleanAudioInAndAfterThePortal)
{
    // Each layout is prepared at 48 kHz with the maximum block size.
    ASSERT_TRUE (plugin->prepare (GetParam(), 48000.0, maximumBlockSize));
    plugin->setParameter ("Void", 1.0f);
    plugin->setParameter ("Secret", 1.0f);
    plugin->setParameter ("Attack", 0.0f);

    // There are three separate censuses, so each phase's non-finite and subnormal counts are
    // checked on their own.
    OutputCensus beforeEntering, inside, afterLeaving;
    run (0.5, false, [&] (auto& buffer, int n, int64_t) { beforeEntering.count (buffer, n); });

    plugin->setParameter ("ENTER Portal", 1.0f);
    run (3.0, false, [&] (auto& buffer, int n, int64_t) { inside.count (buffer, n); });

    // Reverbs and grains die away in silence: where subnormal numbers would appear.
    plugin->setParameter ("ENTER Portal", 0.0f);
    plugin->setParameter ("Release", 0.0f);
    run (8.0, true, [&] (auto& buffer, int n, int64_t) { afterLeaving.count (buffer, n); });

    for (const auto* census : { &beforeEntering, &inside, &afterLeaving })
    {
        EXPECT_EQ (census->nonFinite, 0);
        EXPECT_EQ (census->subnormal, 0);
    }

    // Only the entered phase must make sound: a peak above 1e-3 shows the portal produced output.
    EXPECT_GT (inside.peak, 1.0e-3f) << "nothing came out while the portal was entered";
}

INSTANTIATE_TEST_SUITE_P (Layouts, AudioProcessingTest,
                          testing::Values (juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo()),
                          [] (const auto& info) { return info.param.size() == 1 ? "mono" : "stereo"; });

using DryPathTest = AudioRunTest;

TEST_F (DryPathTest, AllDryOutputIsTheInputDelayedByTheReportedLatency)
{
    // A fresh instance is loaded for each limiter setting, so the parameters and the latency start
    // anew on each pass.
    for (const auto limiter : { 1.0f, 0.0f })
    {
        SCOPED_TRACE (limiter > 0.5f ? "with the limiter" : "without the limiter");
        juce::String error;
        plugin = HostedPlugin::load (error);
        ASSERT_NE (plugin, nullptr) << error;
        plugin->setParameter ("Mix", 0.0f);
        plugin->setParameter ("Post Limiter", limiter);
        ASSERT_TRUE (plugin->prepare (juce::AudioChannelSet::stereo(), 48000.0, maximumBlockSize));
        // Position restarts at 0, so the signal and the delayed comparison count from the new
        // instance's first sample.
        position = 0;

        int mismatches = 0;
        run (0.5, false,
             [&] (auto& buffer, int n, int64_t start)
             {
                 // Pending messages are dispatched first, so the latency read below reflects any
                 // change posted during earlier blocks.
                 HostedPlugin::dispatchMessages (0);
                 const auto latency = plugin->getInstance().getLatencySamples();

                 // From 100 ms on, when the mix has long settled on dry.
                 for (int channel = 0; channel < 2; ++channel)
                     for (int i = 0; i < n; ++i)
                         if (const auto t = start + i - latency; start + i >= 4800 && t >= 0)
                             if (std::abs (buffer.getSample (channel, i) - testSignal (channel, t, 48000.0)) > 1.0e-6f)
                                 ++mismatches;
             });

        // Every sample more than 1e-6 away from the input delayed by the latency counts as a
        // mismatch. For example, with latency 48, output sample 5000 must equal input sample 4952.
        EXPECT_EQ (mismatches, 0);
        // 48 samples is 1 ms at 48 kHz, the limiter's look-ahead. Without the limiter the dry path
        // has no delay.
        EXPECT_EQ (plugin->getInstance().getLatencySamples(), limiter > 0.5f ? 48 : 0);
    }
}
