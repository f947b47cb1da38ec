// The plug-in's 19 host parameters: their creation in host order and typed access to each.
#pragma once

#include "processor/MetaParameter.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The choices of "Void Map", "Dose Map" and "Secret Map": 0 "None", 1 "X", 2 "Y".
extern const juce::StringArray mapTargetChoices;

// Non-owning pointers to the parameters; the processor owns them once they are added.
struct ZorvaneParameters
{
    juce::AudioParameterBool* enterPortal = nullptr;
    MetaParameter<juce::AudioParameterFloat>* x = nullptr;
    MetaParameter<juce::AudioParameterFloat>* y = nullptr;
    juce::AudioParameterBool* xyInvert = nullptr;
    juce::AudioParameterFloat* voidAmount = nullptr;
    juce::AudioParameterChoice* voidMap = nullptr;
    juce::AudioParameterFloat* dose = nullptr;
    juce::AudioParameterChoice* doseMap = nullptr;
    juce::AudioParameterFloat* secret = nullptr;
    juce::AudioParameterChoice* secretMap = nullptr;
    juce::AudioParameterBool* sigilEnable = nullptr;
    juce::AudioParameterChoice* sigilSelect = nullptr;
    juce::AudioParameterFloat* sigilDepth = nullptr;
    juce::AudioParameterFloat* sigilRate = nullptr;
    juce::AudioParameterFloat* sigilRateOffset = nullptr;
    juce::AudioParameterFloat* attack = nullptr;
    juce::AudioParameterFloat* release = nullptr;
    juce::AudioParameterFloat* mix = nullptr;
    juce::AudioParameterBool* postLimiter = nullptr;

    // Creates the parameters and adds them to the processor in host order, which is also the order of the
    // state blob. sigilChoices names the sigils that "Sigil Select" chooses from.
    static ZorvaneParameters addTo (juce::AudioProcessor& processor, const juce::StringArray& sigilChoices);
};
