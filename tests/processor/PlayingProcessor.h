// A processor prepared for playback and driven block by block, as a host drives it.
#pragma once

#include "processor/ZorvaneAudioProcessor.h"
#include "support/FakePlayHead.h"
#include "support/ScopedPreferencesFolder.h"

#include <cmath>
#include <functional>

namespace testing_support
{
// A different signal on each channel, quiet enough to pass the limiter untouched.
inline float testSignal (int channel, int64_t sampleIndex)
{
    const auto t = (double) sampleIndex;
    return channel == 0 ? (float) (0.4 * std::sin (t * 0.0571))
                        : (float) (0.3 * std::sin (t * 0.0173) + 0.2 * std::sin (t * 0.311));
}

class PlayingProcessor
{
public:
    explicit PlayingProcessor (double sampleRate = 48000.0, int maxBlockSize = 512, int numChannels = 2)
    {
        prepare (sampleRate, maxBlockSize, numChannels);
    }

    void prepare (double sampleRate, int maxBlockSize, int channels)
    {
        numChannels = channels;
        processor.setPlayConfigDetails (channels, channels, sampleRate, maxBlockSize);
        processor.prepareToPlay (sampleRate, maxBlockSize);
    }

    // One block of the test signal (or of the given input) through the processor; the output stays in buffer.
    juce::AudioBuffer<float>& process (int numSamples, juce::MidiBuffer midi = {}, bool active = true)
    {
        buffer.setSize (numChannels, numSamples, false, false, true);

        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (c, i, input (c, position + i));

        if (active)
            processor.processBlock (buffer, midi);
        else
            processor.processBlockBypassed (buffer, midi);

        position += numSamples;
        return buffer;
    }

    // One block carrying a single MIDI message at the given sample.
    juce::AudioBuffer<float>& process (int numSamples, const juce::MidiMessage& message, int samplePosition)
    {
        juce::MidiBuffer midi;
        midi.addEvent (message, samplePosition);
        return process (numSamples, midi);
    }

    // Blocks of blockSize samples until the portal reaches state or maxSamples have passed; returns the
    // samples processed, or -1 when the state was not reached.
    int64_t processUntil (PortalState state, int blockSize, int64_t maxSamples)
    {
        for (int64_t done = 0; done < maxSamples; done += blockSize)
        {
            if (processor.portalState == state)
                return done;

            process (blockSize);
        }

        return processor.portalState == state ? maxSamples : -1;
    }

    void setParameter (juce::RangedAudioParameter& parameter, float value)
    {
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
    }

    ScopedPreferencesFolder preferences;
    ZorvaneAudioProcessor processor;
    juce::AudioBuffer<float> buffer;
    std::function<float (int, int64_t)> input = testSignal;
    int64_t position = 0;
    int numChannels = 2;
};
} // namespace testing_support
