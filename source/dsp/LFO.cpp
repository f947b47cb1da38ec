// A phase oscillator with five waveforms, all in [0, 1], and a smoothed phase offset.
#include "dsp/LFO.h"

#include <cmath>

namespace
{
// Below 1 Hz the rate and glide arithmetic stops meaning anything.
float usableSampleRate (float sampleRate)
{
    return sampleRate >= 1.0f ? sampleRate : 1.0f;
}
} // namespace

LFO::LFO (float rate) : sampleRate (usableSampleRate (rate))
{
    phaseOffset.reset (static_cast<int> (sampleRate * 0.01f));
    phaseOffset.setTarget (0.0f);
    setRate (20.0f);
}

void LFO::skip (int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
    {
        advance();
        phase += increment;

        if (phase >= 1.0)
            phase -= 1.0;
    }
}

void LFO::setRate (float hz)
{
    auto cycles = static_cast<double> (hz) / static_cast<double> (sampleRate);

    // Only the fraction of a cycle per sample matters; keeping the increment in [0, 1) lets one
    // wrap per sample hold the phase in [0, 1) for any rate, negative ones included.
    increment = std::isfinite (cycles) ? cycles - std::floor (cycles) : 0.0;

    if (increment >= 1.0)
        increment = 0.0;
}

void LFO::resetPhase()
{
    phase = 0.0;
    currentPhase = 0.0f;
    phaseOffset.resetToTarget();
}
