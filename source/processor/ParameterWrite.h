// The processor's own writes of host parameters, which reach the host only when the stored value changes.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// As the framework's assignment: clamped to the range, snapped to the step, host notified. The framework
// compares the unsnapped value, so a value off the step would notify the host again on every write.
inline void assignIfChanged (juce::AudioParameterFloat& parameter, float value)
{
    const auto current = parameter.get();

    if (value == current)
        return;

    const auto normalised = parameter.convertTo0to1 (value);

    if (parameter.convertFrom0to1 (normalised) != current)
        parameter.setValueNotifyingHost (normalised);
}

// Bool and choice parameters compare what they store, so their assignment already notifies only on a change.
inline void assignIfChanged (juce::AudioParameterBool& parameter, bool on)
{
    parameter = on;
}

inline void assignIfChanged (juce::AudioParameterChoice& parameter, int index)
{
    parameter = index;
}
