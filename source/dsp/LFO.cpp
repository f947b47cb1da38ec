// A phase oscillator with five waveforms, all in [0, 1], and a smoothed phase offset.
#include "dsp/LFO.h"

#include <cmath>

namespace
{
constexpr float twoPi = 6.2831855f;

// Below 1 Hz the rate and glide arithmetic stops meaning anything.
float usableSampleRate (float sampleRate)
{
    return sampleRate >= 1.0f ? sampleRate : 1.0f;
}
} // namespace

LFO::LFO (float rate)
    : sampleRate (usableSampleRate (rate)),
      invSampleRate (1.0f / sampleRate)
{
    phaseOffset.reset (static_cast<int> (sampleRate * 0.01f));
    phaseOffset.setTarget (0.0f);
    setRate (20.0f);
}

float LFO::tick (bool muted)
{
    advance();
    auto value = muted ? 0.0f : evaluate (currentPhase);
    phase += increment;

    if (phase >= 1.0f)
        phase -= 1.0f;

    return value;
}

void LFO::skip (int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
    {
        advance();
        phase += increment;

        if (phase >= 1.0f)
            phase -= 1.0f;
    }
}

void LFO::setRate (float hz)
{
    auto cycles = hz * invSampleRate;

    // Only the fraction of a cycle per sample matters; keeping the increment in [0, 1) lets one
    // wrap per sample hold the phase in [0, 1) for any rate, negative ones included.
    increment = std::isfinite (cycles) ? cycles - std::floor (cycles) : 0.0f;

    if (increment >= 1.0f)
        increment = 0.0f;
}

void LFO::resetPhase()
{
    phase = 0.0f;
    currentPhase = 0.0f;
    phaseOffset.resetToTarget();
}

void LFO::advance()
{
    auto cp = phase + phaseOffset.getNextValue();

    if (cp >= 1.0f)
        cp -= 1.0f;

    currentPhase = cp;
}

float LFO::evaluate (float p) const
{
    switch (waveform)
    {
        case sine:
            return (std::sin (p * twoPi) + 1.0f) * 0.5f;
        case square:
            return p >= 0.5f ? 1.0f : 0.0f;
        case triangle:
            return 2.0f * std::abs (std::abs (p - std::floor (p) - 0.25f) - 0.5f);
        case steppedSine:
            return (std::sin (std::floor (p * 10.0f) / 10.0f * twoPi) + 1.0f) * 0.5f;
        case ramp:
            return p;
        default:
            return 0.0f;
    }
}
