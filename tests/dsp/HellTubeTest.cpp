// Tests of the tube shaper: its neutral settings, and driven and biased at full and partial mix.
#include "dsp/HellTube.h"
#include "support/ReferenceOscillator.h"
#include "support/SmootherStep.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
// The shaper written out from its equations: two phase accumulators read as a triangle and a sine, the
// drive and bias taking each new target at the next step, the bias blending the two oscillators, and the
// arc tangent of the driven dry input bending the chain's signal.
class TubeEquations
{
public:
    explicit TubeEquations (float sampleRate) : rate (sampleRate) {}

    void setRates (float hzA, float hzB)
    {
        triangle.setRate (hzA, rate);
        sine.setRate (hzB, rate);
    }

    void setDrive (float value) { drive.setTarget (value); }
    void setBias (float value) { bias.setTarget (value); }

    float process (float dry, float x, float mix)
    {
        const auto b = bias.next();
        const auto a1 = testing_support::triangleAt (triangle.next());
        const auto b1 = testing_support::sineAt (sine.next());

        const auto m = (b1 * b + a1) / (b + 1.0f) * 2.0f - 1.0f;
        const auto d = drive.next();
        return std::atan (d * dry + m) * x * mix + (1.0f - mix) * x;
    }

private:
    // A smoother of coefficient 1: the first target before any step is taken at once, later ones at the
    // next step, landing exactly on the target.
    struct Jump
    {
        float current = 0.0f;
        float target = 0.0f;
        bool stepped = false;

        void setTarget (float value)
        {
            target = value;

            if (!stepped)
                current = value;
        }

        float next()
        {
            stepped = true;
            current = testing_support::smootherStep (current, target, 1.0f);
            return current;
        }
    };

    float rate;
    testing_support::ReferenceOscillator triangle{ 100.0f, rate }; // its rate until the owner sets one
    testing_support::ReferenceOscillator sine{ 20.0f, rate };      // the oscillator's default
    Jump drive, bias;
};
} // namespace

TEST (HellTube, MixZeroPassesTheSignalUnchanged)
{
    HellTube tube (48000.0f);
    tube.drive.setTarget (0.9f);
    tube.bias.setTarget (238.8f);
    tube.lfoA.setRate (2093.0f);
    tube.lfoB.setRate (32.7f);

    for (int i = 0; i < 1000; ++i)
    {
        const auto x = std::sin (0.05f * static_cast<float> (i));
        const auto dry = std::cos (0.11f * static_cast<float> (i)) * 3.0f;
        ASSERT_EQ (tube.process (dry, x), x) << i;
    }
}

TEST (HellTube, NoDriveOrBiasFollowsTheTriangleAlone)
{
    HellTube tube (48000.0f);
    tube.mix = 1.0f;

    // The triangle LFO of the shaper at its default 100 Hz.
    LFO triangle (48000.0f);
    triangle.setWaveform (LFO::triangle);
    triangle.setRate (100.0f);

    for (int i = 0; i < 1000; ++i)
    {
        const auto x = 0.25f + 0.001f * static_cast<float> (i);
        const auto factor = std::atan (2.0f * triangle.tick (false) - 1.0f);
        ASSERT_FLOAT_EQ (tube.process (0.7f, x), factor * x) << i;
    }
}

TEST (HellTube, FullMixBendsTheSignalByTheArcTangent)
{
    HellTube tube (48000.0f);
    tube.mix = 1.0f;
    tube.drive.setTarget (1.2f);

    // At the first sample both LFOs sit at phase 0: the triangle and sine give 0.5, so the offset is 0.
    EXPECT_FLOAT_EQ (tube.process (0.5f, 2.0f), std::atan (0.6f) * 2.0f);
}

TEST (HellTube, DrivenAndBiasedFollowsItsEquations)
{
    // Runs of samples as the chain gives them: rates, drive and bias set once per run (the first run keeps
    // the rates the shaper starts with), the mix per sample. The bias weighs the sine against the triangle.
    const struct
    {
        bool setRates;
        float rateA, rateB, drive, bias, mixFrom, mixTo;
        int numSamples;
    } runs[] = {
        { false, 0.0f, 0.0f, 0.9f, 0.6f, 1.0f, 1.0f, 400 },
        { true, 437.5f, 1310.25f, 0.84f, 1.2f, 1.0f, 1.0f, 700 },
        { true, 2093.0f, 32.7f, 1.2f, 238.8f, 1.0f, 1.0f, 700 },
        { true, 16.35f, 4186.0f, 0.3f, 0.24f, 1.0f, 0.2f, 500 },
    };

    const float sampleRate = 48000.0f;
    HellTube tube (sampleRate);
    TubeEquations equations (sampleRate);
    int t = 0;

    for (const auto& run : runs)
    {
        if (run.setRates)
        {
            tube.lfoA.setRate (run.rateA);
            tube.lfoB.setRate (run.rateB);
            equations.setRates (run.rateA, run.rateB);
        }

        tube.drive.setTarget (run.drive);
        tube.bias.setTarget (run.bias);
        equations.setDrive (run.drive);
        equations.setBias (run.bias);

        for (int k = 0; k < run.numSamples; ++k, ++t)
        {
            const auto time = static_cast<float> (t);
            const auto dry = 0.8f * std::sin (0.031f * time) + 0.2f * std::sin (0.47f * time);
            const auto x = 0.6f * std::sin (0.013f * time + 1.0f);
            const auto mix =
                run.mixFrom + (run.mixTo - run.mixFrom) * static_cast<float> (k) / static_cast<float> (run.numSamples);

            tube.mix = mix;
            const auto expected = equations.process (dry, x, mix);

            // The shaper's own sine and arc tangent are within an ulp of the library's used here.
            ASSERT_NEAR (tube.process (dry, x), expected, 1.0e-6f) << "sample " << t << ", bias " << run.bias;
        }
    }
}
