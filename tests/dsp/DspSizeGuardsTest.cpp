// Every block runs safely at the extremes of its sizes and sample rates (run under the sanitizers too).
#include "dsp/BasicDelay.h"
#include "dsp/Chorus.h"
#include "dsp/FDN4.h"
#include "dsp/HellTube.h"
#include "dsp/LFO.h"
#include "dsp/Limiter.h"
#include "dsp/WowDelay.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace
{
// The signal is a sine scaled to 1.5 on every seventh sample and 0.5 elsewhere, so it exceeds ±1;
// i = 7 gives 1.5 sin (2.1).
float testSignal (int i)
{
    return std::sin (0.3f * static_cast<float> (i)) * (i % 7 == 0 ? 1.5f : 0.5f);
}
} // namespace

TEST (DspSizeGuards, DelayLinesOfAnyCapacity)
{
    // Negative, zero and tiny capacities must still give a line of at least one slot.
    for (int capacity : { -3, 0, 1, 2 })
    {
        BasicDelay line (capacity);
        EXPECT_GE (line.getCapacity(), 1) << capacity;

        // The delays run from -1 to 1000, well past these capacities; reads must stay finite, and
        // clear puts each delay back to silence.
        for (int delay : { -1, 0, 1, 2, 3, 1000 })
        {
            line.setDelay (delay);

            for (int i = 0; i < 10; ++i)
            {
                line.write (testSignal (i));
                ASSERT_TRUE (std::isfinite (line.read())) << capacity << " / " << delay;
                line.advance();
            }

            line.clear();
        }
    }

    // A one-sample line only ever delays by 0: it returns what was just written.
    BasicDelay single (1);
    single.setDelay (1);
    single.write (0.25f);
    EXPECT_EQ (single.read(), 0.25f);
}

TEST (DspSizeGuards, VoicesOfAnySize)
{
    // A maximum delay of -1, 0 or 1 still gives at least one slot, even though base 1 and depth 50
    // are larger and the rate is 1.0e6.
    for (int maxDelay : { -1, 0, 1 })
    {
        WowDelay voice (48000, maxDelay);
        EXPECT_GE (voice.getCapacity(), 1);
        voice.setBaseDelay (1);
        voice.setDepth (50.0f);
        voice.setRate (1.0e6f);

        for (int i = 0; i < 1000; ++i)
            ASSERT_TRUE (std::isfinite (voice.process (testSignal (i)))) << maxDelay;
    }

    // Negative, zero and one-sample-per-second rates must not turn the sweep into NaN or infinity.
    for (int sampleRate : { -48000, 0, 1 })
    {
        WowDelay voice (sampleRate, 4);
        voice.setRate (0.2f);
        voice.setDepth (3.0f);

        for (int i = 0; i < 100; ++i)
            ASSERT_TRUE (std::isfinite (voice.process (testSignal (i)))) << sampleRate;
    }
}

TEST (DspSizeGuards, BlocksAtExtremeSampleRates)
{
    for (float sampleRate : { -1.0f, 0.0f, 1.0f, 149.0f, 384000.0f, NAN })
    {
        // NaN cannot be converted to int, so non-finite rates become 0 for the blocks that take an
        // int; -1.0f becomes -1.
        const auto rate = std::isfinite (sampleRate) ? static_cast<int> (sampleRate) : 0;
        const int numSamples = 3000;
        std::vector<float> left (numSamples), right (numSamples);
        for (int i = 0; i < numSamples; ++i)
            left[static_cast<size_t> (i)] = right[static_cast<size_t> (i)] = testSignal (i);

        Chorus chorus (2, sampleRate);
        chorus.setMix (1.0f);
        float* channels[] = { left.data(), right.data() };
        // The buffer is processed in place, then passed again with zero and negative lengths.
        chorus.process (channels, numSamples);
        chorus.process (channels, 0);
        chorus.process (channels, -5);

        FDN4 network (rate);
        network.setDecay (750.0f);

        // The second argument is the rate divided by 750: 512 at 384000, 0 at 149 and below.
        Limiter limiter (sampleRate, static_cast<int> (static_cast<float> (rate) / 750.0f));
        HellTube tube (sampleRate);
        tube.mix = 1.0f;
        tube.drive.setTarget (1.2f);
        tube.bias.setTarget (238.8f);
        tube.lfoA.setRate (2093.0f);
        tube.lfoB.setRate (4186.0f);

        LFO lfo (sampleRate);

        for (int i = 0; i < numSamples; ++i)
        {
            const auto k = static_cast<size_t> (i);
            ASSERT_TRUE (std::isfinite (left[k]) && std::isfinite (right[k])) << sampleRate << " chorus at " << i;
            ASSERT_TRUE (std::isfinite (network.process (left[k]))) << sampleRate << " network at " << i;
            ASSERT_TRUE (std::isfinite (limiter.process (left[k]))) << sampleRate << " limiter at " << i;
            ASSERT_TRUE (std::isfinite (tube.process (right[k], left[k]))) << sampleRate << " tube at " << i;

            const auto value = lfo.tick (false);
            // Whatever the sample rate, including NaN, the LFO's output must stay within 0 to 1.
            ASSERT_GE (value, 0.0f) << sampleRate;
            ASSERT_LE (value, 1.0f) << sampleRate;
        }
    }
}

TEST (DspSizeGuards, ChorusWithoutChannelsDoesNothing)
{
    for (int numChannels : { 0, -2 })
    {
        // Zero or negative channel counts give no voices, so processing must not touch the null
        // channel array even when 512 samples are asked for.
        Chorus chorus (numChannels, 48000.0f);
        EXPECT_TRUE (chorus.getVoices().empty());
        chorus.setMix (1.0f);
        chorus.setMixSmoothing (10);
        chorus.process (nullptr, 512);
    }
}
