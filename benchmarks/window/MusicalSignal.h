// A short phrase played over and over, as input the plug-in meets in a song.
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>
#include <cmath>

/** Plucked notes of an A minor arpeggio, eighths at 120 beats per minute, each with four harmonics, a
    5 ms attack and a 300 ms decay, panned left and right in turn. Rendering allocates nothing.
*/
class MusicalSignal
{
public:
    explicit MusicalSignal (double sampleRateToUse) :
        sampleRate (sampleRateToUse),
        samplesPerNote ((int) (sampleRateToUse * 0.25))
    {
    }

    // Fills every channel of the buffer with the phrase's next samples: the first channel is the left.
    void render (juce::AudioBuffer<float>& buffer)
    {
        const auto numChannels = buffer.getNumChannels();

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto sample = nextSample();
            const auto left = (note % 2 == 0) ? 0.7f : 0.3f;

            for (int c = 0; c < numChannels; ++c)
                buffer.setSample (c, i, sample * (numChannels == 1 ? 1.0f : (c == 0 ? left : 1.0f - left)));
        }
    }

private:
    float nextSample()
    {
        if (sampleInNote == samplesPerNote)
        {
            sampleInNote = 0;
            note = (note + 1) % (int) phrase.size();
        }

        const auto seconds = (double) sampleInNote / sampleRate;
        const auto envelope = std::min (1.0, seconds / 0.005) * std::exp (-seconds / 0.3);
        const auto phase = 2.0 * juce::MathConstants<double>::pi * phrase[(size_t) note] * seconds;
        auto tone = 0.0;

        for (int harmonic = 1; harmonic <= 4; ++harmonic)
            tone += std::sin (phase * harmonic) / harmonic;

        ++sampleInNote;
        return (float) (0.3 * envelope * tone);
    }

    // A3, C4, E4, A4, E4, C4 in hertz.
    static constexpr std::array<double, 6> phrase{ 220.0, 261.63, 329.63, 440.0, 329.63, 261.63 };

    double sampleRate;
    int samplesPerNote;
    int note = 0;
    int sampleInNote = 0;
};
