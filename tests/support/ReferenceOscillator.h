// An oscillator's phase and waveforms worked out from their equations, for reference values in the tests.
#pragma once

#include <cmath>

namespace testing_support
{
// The phase in cycles as an oscillator steps it: it starts at 0, gains hz / sampleRate per sample in double
// precision, wraps once when it reaches 1, and is read as a float.
struct ReferenceOscillator
{
    ReferenceOscillator (float hz, float sampleRate) { setRate (hz, sampleRate); }

    // A new rate keeps the phase.
    void setRate (float hz, float sampleRate)
    {
        increment = static_cast<double> (hz) / static_cast<double> (sampleRate);
    }

    // The phase at this sample, then on to the next one.
    float next()
    {
        const auto current = static_cast<float> (phase);
        phase += increment;

        if (phase >= 1.0)
            phase -= 1.0;

        return current;
    }

    double increment = 0.0;
    double phase = 0.0;
};

// 0.5 at phase 0, 1 at 0.25, 0.5 at 0.5 and 0 at 0.75.
inline float triangleAt (float phase)
{
    return 2.0f * std::abs (std::abs (phase - std::floor (phase) - 0.25f) - 0.5f);
}

inline float sineAt (float phase)
{
    return (std::sin (phase * 6.2831855f) + 1.0f) * 0.5f;
}
} // namespace testing_support
