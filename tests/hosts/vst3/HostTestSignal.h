// The signal the host tests feed the plug-in: reproducible per channel and sample, so a test can compare the
// output with the input it was given at any earlier sample.
#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

// A tone on the first channel, noise on the other.
inline float testSignal (int channel, juce::int64 sampleIndex, double sampleRate)
{
    if (channel == 0)
        return 0.5f
               * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 220.0 * (double) sampleIndex / sampleRate);

    auto hash = (juce::uint32) sampleIndex * 2654435761u ^ 0x9e3779b9u;
    hash ^= hash >> 15;
    hash *= 0x85ebca6bu;
    hash ^= hash >> 13;
    return 0.5f * ((float) (hash & 0xffff) / 32768.0f - 1.0f);
}
