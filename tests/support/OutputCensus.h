// A count of what a plug-in put out that a host must never receive, and how loud the rest was.
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

namespace testing_support
{
struct OutputCensus
{
    int nonFinite = 0;
    int subnormal = 0;
    float peak = 0.0f;

    // The first numSamples samples of every channel.
    void count (const juce::AudioBuffer<float>& buffer, int numSamples)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        {
            for (int i = 0; i < numSamples; ++i)
            {
                const auto sample = buffer.getSample (channel, i);

                if (!std::isfinite (sample))
                    ++nonFinite;
                else if (std::fpclassify (sample) == FP_SUBNORMAL)
                    ++subnormal;
                else
                    peak = std::max (peak, std::abs (sample));
            }
        }
    }

    void count (const juce::AudioBuffer<float>& buffer) { count (buffer, buffer.getNumSamples()); }

    int unclean() const { return nonFinite + subnormal; }

    static OutputCensus of (const juce::AudioBuffer<float>& buffer)
    {
        OutputCensus census;
        census.count (buffer);
        return census;
    }
};
} // namespace testing_support
