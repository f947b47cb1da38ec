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

        if (phase >= 1.0f)
            phase -= 1.0f;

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
    float invSampleRate;
    int waveform = sine;
    float phase = 0.0f;
    OnePoleSmoother phaseOffset;
    float increment = 0.0f;

    static constexpr float twoPi = 6.2831855f;

    void advance()
    {
        auto cp = phase + phaseOffset.getNextValue();

        if (cp >= 1.0f)
            cp -= 1.0f;

        currentPhase = cp;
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
