// Tests of the LFO: waveforms at their corner phases, muting, skipping and rates.
#include "dsp/LFO.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
// At 16 Hz and 1 Hz every phase step is an exact 1/16.
float valueAtSixteenth (int waveform, int sixteenths)
{
    // The 16 Hz sample rate and 1 Hz rate make each step exactly 1/16, so skipping n steps and
    // ticking once returns the waveform at phase n/16, since a tick gives the value at the current
    // phase before it advances.
    LFO lfo (16.0f);
    lfo.setWaveform (waveform);
    lfo.setRate (1.0f);
    lfo.skip (sixteenths);
    return lfo.tick (false);
}

// The sine waveform at a phase given in cycles, moved from [-1, 1] into [0, 1]; 6.2831855f is 2 pi
// rounded to float.
float sinePoint (float cycles)
{
    return (std::sin (cycles * 6.2831855f) + 1.0f) * 0.5f;
}
} // namespace

TEST (LFO, WaveformsAtCornerPhases)
{
    struct Case
    {
        int waveform;
        int sixteenths;
        float expected;
    };

    // The expected values show the stepped sine holding the sine of the phase rounded down to a
    // tenth of a cycle: 2/16 = 0.125 gives the point at 0.1, 15/16 = 0.9375 the one at 0.9. The
    // triangle starts at 0.5, peaks at 1/4 and bottoms at 3/4, so 14/16 lies halfway back up at
    // 0.25. Waveform numbers 5 and -1 give 0.
    const Case cases[] = {
        { LFO::sine, 0, 0.5f },
        { LFO::sine, 4, 1.0f },
        { LFO::sine, 8, 0.5f },
        { LFO::sine, 12, 0.0f },
        { LFO::square, 0, 0.0f },
        { LFO::square, 7, 0.0f },
        { LFO::square, 8, 1.0f },
        { LFO::square, 15, 1.0f },
        { LFO::triangle, 0, 0.5f },
        { LFO::triangle, 4, 1.0f },
        { LFO::triangle, 8, 0.5f },
        { LFO::triangle, 12, 0.0f },
        { LFO::triangle, 14, 0.25f },
        { LFO::steppedSine, 0, 0.5f },
        { LFO::steppedSine, 1, 0.5f },
        { LFO::steppedSine, 2, sinePoint (0.1f) },
        { LFO::steppedSine, 4, sinePoint (0.2f) },
        { LFO::steppedSine, 15, sinePoint (0.9f) },
        { LFO::ramp, 0, 0.0f },
        { LFO::ramp, 5, 0.3125f },
        { LFO::ramp, 15, 0.9375f },
        { 5, 4, 0.0f },
        { -1, 4, 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (valueAtSixteenth (c.waveform, c.sixteenths), c.expected, 1.0e-6f)
            << "waveform " << c.waveform << " at " << c.sixteenths << "/16";
}

TEST (LFO, MutedTicksAndSkipsAdvanceLikeTicks)
{
    LFO ticked (16.0f);
    LFO muted (16.0f);
    LFO skipped (16.0f);

    for (auto* lfo : { &ticked, &muted, &skipped })
    {
        lfo->setWaveform (LFO::ramp);
        lfo->setRate (3.0f);
    }

    for (int i = 0; i < 7; ++i)
    {
        ticked.tick (false);
        // A muted tick outputs 0 but still moves the phase, as the next check shows.
        EXPECT_EQ (muted.tick (true), 0.0f);
        EXPECT_EQ (muted.currentPhase, ticked.currentPhase);
    }

    skipped.skip (7);
    EXPECT_EQ (skipped.currentPhase, ticked.currentPhase);

    // Seven steps of 3/16 wrap once: the eighth tick sits at 21/16 - 1.
    EXPECT_EQ (ticked.tick (false), 5.0f / 16.0f);
    EXPECT_EQ (muted.tick (false), 5.0f / 16.0f);
    EXPECT_EQ (skipped.tick (false), 5.0f / 16.0f);

    // Neither a zero nor a negative skip moves the phase: the tick still returns 8/16, the phase
    // the eighth tick left.
    skipped.skip (0);
    skipped.skip (-4);
    EXPECT_EQ (skipped.tick (false), 8.0f / 16.0f);
}

TEST (LFO, ResetPhaseAndAStillRate)
{
    LFO lfo (16.0f);
    lfo.setWaveform (LFO::ramp);
    lfo.setRate (5.0f);
    lfo.skip (3);
    lfo.resetPhase();
    EXPECT_EQ (lfo.currentPhase, 0.0f);
    EXPECT_EQ (lfo.tick (false), 0.0f);

    // After the tick at phase 0 the phase sits at 5/16; a rate of 0 keeps it there.
    lfo.setRate (0.0f);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (lfo.tick (false), 5.0f / 16.0f);
}

TEST (LFO, PhaseStaysInOneCycleForAnyRate)
{
    // Rates at or above the sample rate, negative and non-finite rates keep the phase in [0, 1);
    // a rate of 1.25 cycles per sample moves like 0.25, a negative one runs backwards.
    struct Case
    {
        float hz;
        float expectedStep;
    };

    // At 16 Hz, 20 Hz is 1.25 cycles per sample and steps 0.25; -4 Hz and -84 Hz (-0.25 and -5.25
    // cycles) step 0.75; NaN and infinity give no step at all.
    const Case cases[] = { { 20.0f, 0.25f },  { 100.0f, 0.25f }, { -4.0f, 0.75f },
                           { -84.0f, 0.75f }, { NAN, 0.0f },     { INFINITY, 0.0f } };

    for (const auto& c : cases)
    {
        LFO lfo (16.0f);
        lfo.setWaveform (LFO::ramp);
        lfo.setRate (c.hz);
        // Setting the same rate a second time must leave the step as one setting gives it.
        lfo.setRate (c.hz);

        float expected = 0.0f;
        for (int i = 0; i < 64; ++i)
        {
            const auto value = lfo.tick (false);
            ASSERT_GE (value, 0.0f) << c.hz;
            ASSERT_LT (value, 1.0f) << c.hz;
            ASSERT_EQ (value, expected) << c.hz << " at " << i;
            expected += c.expectedStep;
            if (expected >= 1.0f)
                expected -= 1.0f;
        }
    }
}

TEST (LFO, DefaultsToATwentyHertzSine)
{
    // At 80 Hz the default 20 Hz moves a quarter cycle per sample: the sine reads 0.5 at phase 0,
    // then 1.0 at a quarter.
    LFO lfo (80.0f);
    EXPECT_EQ (lfo.amplitude, 1.0f);
    EXPECT_FLOAT_EQ (lfo.tick (false), 0.5f);
    EXPECT_FLOAT_EQ (lfo.tick (false), 1.0f);
}

// The sigil walk's slowest rate is 0.01 Hz: a hundred seconds a cycle, at every sample rate the plug-in takes.
TEST (LFO, TheSlowestRateKeepsTimeAtEverySampleRate)
{
    for (const auto sampleRate : { 44100.0f, 48000.0f, 192000.0f, 384000.0f, 768000.0f })
    {
        LFO lfo (sampleRate);
        lfo.setWaveform (LFO::ramp);
        lfo.setRate (0.01f);
        // Seventy-five seconds at 0.01 Hz is three quarters of a cycle; the tolerance checks that
        // the rounded step does not drift over millions of samples.
        lfo.skip (static_cast<int> (sampleRate * 75.0f));

        EXPECT_NEAR (lfo.tick (false), 0.75f, 1.0e-4f) << sampleRate << " Hz, three quarters of a cycle";
    }
}
