// Tests of the lookahead limiter: its sizes, silence, its envelope through attack, hold, release and snap,
// quiet signals and bad input.
#include "dsp/Limiter.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace
{
// The ceiling, -1.5 dBFS, as the limiter keeps it: rounded to float.
const double ceiling = static_cast<double> (static_cast<float> (std::pow (10.0, -0.075)));

size_t lookaheadAt (double sampleRate)
{
    return static_cast<size_t> (sampleRate * static_cast<double> (0.001f));
}

// The limiter written out from its equations, with the input's history standing in for the ring: the output
// is the input of lookahead samples ago times this sample's gain.
std::vector<float> limiterResponse (double sampleRate, const std::vector<float>& input)
{
    const auto halfSampleRate = static_cast<float> (sampleRate) * 0.5f;
    const auto attack = 1.0f - std::exp (-1000.0f / halfSampleRate);
    const auto release = 1.0f - std::exp (-66.666664f / halfSampleRate);
    const auto lookahead = lookaheadAt (sampleRate);

    auto envelope = static_cast<float> (ceiling);
    auto heldPeak = ceiling;
    size_t sinceHeld = 0;
    std::vector<float> output;

    for (size_t t = 0; t < input.size(); ++t)
    {
        const auto peak = static_cast<double> (std::max (static_cast<float> (ceiling), std::abs (input[t])));

        if (sinceHeld > lookahead || peak > heldPeak)
        {
            heldPeak = peak;
            sinceHeld = 0;
        }

        ++sinceHeld;

        const auto target = static_cast<float> (heldPeak);

        if (std::abs (target - envelope) < 0.01f)
            envelope = target;

        envelope = (target - envelope) * (target > envelope ? attack : release) + envelope;

        const auto gain = std::min (1.0f, static_cast<float> (ceiling / static_cast<double> (envelope)));
        const auto delayed = t >= lookahead ? input[t - lookahead] : 0.0f;
        output.push_back (static_cast<float> (static_cast<double> (gain) * static_cast<double> (delayed)));
    }

    return output;
}

void append (std::vector<float>& signal, size_t count, float value)
{
    signal.insert (signal.end(), count, value);
}
} // namespace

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
    };

    for (const auto& c : cases)
    {
        Limiter limiter (c.sampleRate, c.maxBlockSize);
        EXPECT_EQ (limiter.lookahead, c.lookahead) << c.sampleRate << " / " << c.maxBlockSize;
        EXPECT_EQ (limiter.ringSize, c.ringSize) << c.sampleRate << " / " << c.maxBlockSize;
    }

    // A sample rate that is no number still gives a usable ring: a power of two, as long as the block and
    // longer than the lookahead.
    Limiter unusable (NAN, 16);
    EXPECT_EQ (unusable.ringSize & (unusable.ringSize - 1), 0u);
    EXPECT_GE (unusable.ringSize, 16u);
    EXPECT_GT (unusable.ringSize, unusable.lookahead);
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

TEST (Limiter, FollowsItsEquationsThroughAttackHoldReleaseAndSnap)
{
    // Peaks of both signs, a peak replaced by a higher one while held, a lower level after a peak (the
    // release lands on it), bursts, and silence long enough for the envelope to settle on the ceiling.
    std::vector<float> input;
    append (input, 100, 0.0f);
    append (input, 1, 2.0f);
    append (input, 2500, 1.0f);
    append (input, 200, 0.3f);

    for (int k = 0; k < 400; ++k)
    {
        const auto swell = 1.0f + 2.0f * std::sin (3.14159265f * static_cast<float> (k) / 400.0f);
        input.push_back (swell * std::sin (0.13f * static_cast<float> (k)));
    }

    append (input, 1, -4.0f);
    append (input, 20, 0.2f);
    append (input, 1, 4.5f);
    append (input, 6000, 0.0f);
    append (input, 100, 0.5f);

    for (double sampleRate : { 44100.0, 48000.0, 96000.0 })
    {
        const auto expected = limiterResponse (sampleRate, input);
        Limiter limiter (sampleRate, static_cast<int> (sampleRate / 750.0));

        for (size_t t = 0; t < input.size(); ++t)
        {
            const auto out = limiter.process (input[t]);
            ASSERT_NEAR (out, expected[t], 1.0e-6f * std::max (1.0f, std::abs (expected[t])))
                << sampleRate << " Hz, sample " << t;
        }
    }
}

TEST (Limiter, PeakIsHeldForLookaheadPlusOneSamplesThenReleasedIn7_5ms)
{
    // A level of 1 (above the ceiling) with one sample of 2 in it. The gain applied at sample j is the output
    // there over the input of lookahead samples before, and the envelope it divides is ceiling / gain.
    for (double sampleRate : { 44100.0, 48000.0, 96000.0 })
    {
        const auto lookahead = lookaheadAt (sampleRate);
        const size_t spike = 4000;
        std::vector<float> input (spike + 6000, 1.0f);
        input[spike] = 2.0f;

        Limiter limiter (sampleRate, static_cast<int> (sampleRate / 750.0));
        std::vector<double> envelope (input.size(), 0.0);

        for (size_t t = 0; t < input.size(); ++t)
        {
            const auto out = limiter.process (input[t]);

            if (t >= lookahead)
                envelope[t] = ceiling / (static_cast<double> (out) / static_cast<double> (input[t - lookahead]));
        }

        // Settled on the level before the spike: the envelope sits exactly on it.
        EXPECT_EQ (envelope[spike - 1], 1.0) << sampleRate;

        // Attack: the envelope climbs towards 2 for the lookahead + 1 samples that the peak is held, covering
        // the share 1 - exp (-1 / (0.5 ms)) of the remaining distance at each step...
        const auto attackKeeps = std::exp (-1000.0 / (sampleRate / 2.0));
        const auto lastHeld = spike + lookahead;

        for (size_t j = spike; j <= lastHeld; ++j)
        {
            const auto steps = static_cast<double> (j - spike + 1);
            ASSERT_NEAR (envelope[j], 2.0 - std::pow (attackKeeps, steps), 1.0e-5) << sampleRate << " at " << j;
        }

        // ...then, the peak let go, it releases towards the level of 1 with a time constant of 7.5 ms.
        ASSERT_LT (envelope[lastHeld + 1], envelope[lastHeld]) << sampleRate;
        const auto timeConstant = static_cast<size_t> (std::lround (0.0075 * sampleRate));
        const auto released = (envelope[lastHeld + timeConstant] - 1.0) / (envelope[lastHeld] - 1.0);
        EXPECT_NEAR (released, std::exp (-static_cast<double> (timeConstant) / (0.0075 * sampleRate)), 3.0e-4)
            << sampleRate;

        // Once within 0.01 of the level, the envelope lands on it at the next sample.
        size_t landed = lastHeld + 1;

        while (landed < envelope.size() && envelope[landed] != 1.0)
            ++landed;

        ASSERT_LT (landed, envelope.size()) << sampleRate;
        EXPECT_LT (envelope[landed - 1] - 1.0, 0.01) << sampleRate;
        EXPECT_GE (envelope[landed - 2] - 1.0, 0.01) << sampleRate;

        for (size_t j = landed; j < envelope.size(); ++j)
            ASSERT_EQ (envelope[j], 1.0) << sampleRate << " at " << j;
    }
}
