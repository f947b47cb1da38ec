// A phase oscillator with five waveforms, all in [0, 1], and a smoothed phase offset.
#pragma once

#include "dsp/OnePoleSmoother.h"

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
    float tick (bool muted);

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

    void advance();
    float evaluate (float p) const;
};
