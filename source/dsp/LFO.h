// A phase oscillator with five waveforms, all in [0, 1], and a smoothed phase offset.
#pragma once

#include "dsp/OnePoleSmoother.h"
#include "dsp/Trigonometry.h"

#include <cmath>

class LFO
{
public:
    enum Waveform
    {
        sine = 0,
        square = 1,
        triangle = 2,
        steppedSine = 3,
        ramp = 4
    };

    explicit LFO (float sampleRate);

    // Muted ticks return 0 but advance the oscillator all the same.
    float tick (bool muted)
    {
        advance();
        auto value = muted ? 0.0f : evaluate (currentPhase);
        phase += increment;

        if (phase >= 1.0)
            phase -= 1.0;

        return value;
    }

    // Advances numSamples samples exactly as tick does, without evaluating the waveform.
    void skip (int numSamples);

    void setRate (float hz);
    void setWaveform (int newWaveform) { waveform = newWaveform; }
    void resetPhase();

    // The phase the last tick evaluated, in cycles.
    float currentPhase = 0.0f;

    // Not applied here: every user multiplies the result of tick by it.
    float amplitude = 1.0f;

private:
    float sampleRate;
    int waveform = sine;
    // The running phase is kept in double: at the slowest rates and highest sample rates a float step is
    // smaller than half the spacing of the floats near 1, and a float phase would stop or run off its rate.
    double phase = 0.0;
    OnePoleSmoother phaseOffset;
    double increment = 0.0;

    static constexpr float twoPi = 6.2831855f;

    void advance()
    {
        auto cp = phase + static_cast<double> (phaseOffset.getNextValue());

        if (cp >= 1.0)
            cp -= 1.0;

        currentPhase = static_cast<float> (cp);
    }

    float evaluate (float p) const
    {
        switch (waveform)
        {
            case sine:
                return (Trigonometry::sine (p * twoPi) + 1.0f) * 0.5f;
            case square:
                return p >= 0.5f ? 1.0f : 0.0f;
            case triangle:
                return 2.0f * std::abs (std::abs (p - std::floor (p) - 0.25f) - 0.5f);
            case steppedSine:
                return (Trigonometry::sine (std::floor (p * 10.0f) / 10.0f * twoPi) + 1.0f) * 0.5f;
            case ramp:
                return p;
            default:
                return 0.0f;
        }
    }
};
