// A parameter that tells the host it changes other parameters.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// "X" and "Y" drive "Void", "Dose" and "Secret" through their maps, so hosts must expect those to move
// when these do; everything else is the wrapped parameter's own behaviour.
template <typename ParameterType>
class MetaParameter : public ParameterType
{
public:
    MetaParameter (const juce::ParameterID& parameterID, const juce::String& name, float minimum, float maximum,
                   float defaultValue) :
        ParameterType (parameterID, name, minimum, maximum, defaultValue)
    {
    }

    // The wrapped parameter's assignment of a value, which clamps, snaps and notifies the host.
    template <typename ValueType>
    MetaParameter& operator= (ValueType newValue)
    {
        ParameterType::operator= (newValue);
        return *this;
    }

    bool isMetaParameter() const override { return true; }
};
