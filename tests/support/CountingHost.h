// A host that listens to everything a processor tells it, from whichever thread, without allocating.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace testing_support
{
struct CountingHost : public juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++parameterChanges; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { ++otherChanges; }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestures; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++gestures; }

    std::atomic<int> parameterChanges{ 0 };
    std::atomic<int> otherChanges{ 0 };
    std::atomic<int> gestures{ 0 };
};
} // namespace testing_support
