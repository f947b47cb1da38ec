// A parameter that tells the host it changes other parameters.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <utility>

// "X" and "Y" drive "Void", "Dose" and "Secret" through their maps, so hosts must expect those to move
// when these do; everything else is the wrapped parameter's own behaviour.
template <typename ParameterType>
class MetaParameter : public ParameterType
{
public:
    template <typename... Arguments>
    explicit MetaParameter (Arguments&&... arguments) : ParameterType (std::forward<Arguments> (arguments)...)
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
