// Tests of the lookahead limiter: its sizes, silence, a single peak, quiet signals and bad input.
#include "dsp/Limiter.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

TEST (Limiter, LookaheadAndRingSizes)
{
    const struct
    {
        double sampleRate;
        int maxBlockSize;
        uint32_t lookahead;
        uint32_t ringSize;
    } cases[] = {
        { 44100.0, 58, 44, 64 },
        { 48000.0, 64, 48, 64 },
        { 96000.0, 128, 96, 128 },
        { 48000.0, 58, 48, 64 },
        { 48000.0, 65, 48, 128 },
        { 384000.0, 512, 384, 512 },
        // Blocks no longer than the lookahead still get a ring longer than it.
        { 48000.0, 0, 48, 64 },
        { 48000.0, 48, 48, 64 },
        { 1000.0, 1, 1, 2 },
        { 1.0, 0, 0, 1 },
        { 0.0, -4, 0, 1 },
        { NAN, 16, 0, 16 },
    };

    for (const auto& c : cases)
    {
        Limiter limiter (c.sampleRate, c.maxBlockSize);
        EXPECT_EQ (limiter.lookahead, c.lookahead) << c.sampleRate << " / " << c.maxBlockSize;
        EXPECT_EQ (limiter.ringSize, c.ringSize) << c.sampleRate << " / " << c.maxBlockSize;
    }
}

TEST (Limiter, SilenceStaysSilent)
{
    Limiter limiter (48000.0, 64);

    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ (limiter.process (0.0f), 0.0f) << i;
}

TEST (Limiter, SinglePeakIsDelayedAndPulledDown)
{
    Limiter limiter (48000.0, 64);
    std::vector<float> out;

    for (int i = 0; i < 200; ++i)
        out.push_back (limiter.process (i == 0 ? 2.0f : 0.0f));

    for (int i = 0; i < 48; ++i)
        EXPECT_EQ (out[static_cast<size_t> (i)], 0.0f) << i;

    // After 49 attack steps of the 0.5 ms envelope the gain is about 0.45.
    EXPECT_NEAR (out[48], 0.91f, 0.01f);

    for (size_t i = 49; i < out.size(); ++i)
        EXPECT_EQ (out[i], 0.0f) << i;

    // Once the held peak and envelope have let go, a quiet signal passes at full gain again.
    for (int i = 0; i < 48000; ++i)
        limiter.process (0.0f);

    for (int i = 0; i < 48; ++i)
        limiter.process (0.5f);

    EXPECT_EQ (limiter.process (0.5f), 0.5f);
}

TEST (Limiter, SignalsBelowTheCeilingPassUnchanged)
{
    Limiter limiter (48000.0, 64);

    for (int i = 0; i < 2000; ++i)
    {
        const auto out = limiter.process (i % 2 == 0 ? 0.5f : -0.8f);
        ASSERT_EQ (out, i < 48 ? 0.0f : (i % 2 == 0 ? 0.5f : -0.8f)) << i;
    }
}

TEST (Limiter, RecoversFromNonFiniteInput)
{
    for (float bad : { INFINITY, -INFINITY, NAN })
    {
        Limiter limiter (48000.0, 64);
        limiter.process (bad);

        for (int i = 0; i < 96000; ++i)
        {
            const auto out = limiter.process (0.0f);

            // The bad sample itself comes out after the lookahead.
            if (i != 47)
            {
                ASSERT_EQ (out, 0.0f) << bad << " at " << i;
            }
        }

        for (int i = 0; i < 48; ++i)
            limiter.process (0.5f);

        EXPECT_EQ (limiter.process (0.5f), 0.5f) << bad;
    }
}

TEST (Limiter, ClearForgetsTheRingAndTheGainReduction)
{
    Limiter limiter (48000.0, 64);

    for (int i = 0; i < 100; ++i)
        limiter.process (i % 2 == 0 ? 4.0f : -4.0f);

    limiter.clear();

    // Nothing of the loud signal comes out, and a quiet one passes at full gain after the lookahead.
    for (int i = 0; i < 48; ++i)
        ASSERT_EQ (limiter.process (0.5f), 0.0f) << i;

    EXPECT_EQ (limiter.process (0.5f), 0.5f);
}
