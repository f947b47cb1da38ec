// The plug-in's 19 host parameters: their creation in host order and typed access to each.
#include "processor/ZorvaneParameters.h"

#include "processor/NumberText.h"

const juce::StringArray mapTargetChoices{ "None", "X", "Y" };

namespace
{
// Hosts that key automation by the version hint need one; the identifier itself is the name.
constexpr int parameterVersion = 1;

template <typename ParameterType, typename... Arguments>
ParameterType* add (juce::AudioProcessor& processor, const char* name, Arguments&&... arguments)
{
    auto parameter = std::make_unique<ParameterType> (juce::ParameterID{ name, parameterVersion }, name,
                                                      std::forward<Arguments> (arguments)...);
    auto* added = parameter.get();
    processor.addParameter (parameter.release());
    return added;
}

constexpr float numberStep = 0.01f;
constexpr int numberPlacesShown = 2;

/** A number's text as the host shows it, cut to the length the host asks for. The framework's own text follows the
    process's global C++ locale, which a host or another plug-in may set to one that writes "4.175,17": typed back,
    that reads as 4.175. Texts are read back by the framework's reader, which reads the "C" locale's numbers only.
*/
juce::AudioParameterFloatAttributes numberTexts()
{
    return juce::AudioParameterFloatAttributes().withStringFromValueFunction (
        [] (float value, int length)
        {
            const auto text = fixedNumberText (value, numberPlacesShown);
            return length > 0 ? text.substring (0, length) : text;
        });
}

template <typename ParameterType = juce::AudioParameterFloat>
ParameterType* addFloat (juce::AudioProcessor& processor, const char* name, float minimum, float maximum,
                         float defaultValue)
{
    return add<ParameterType> (processor, name, juce::NormalisableRange<float> (minimum, maximum, numberStep),
                               defaultValue, numberTexts());
}
} // namespace

ZorvaneParameters ZorvaneParameters::addTo (juce::AudioProcessor& processor, const juce::StringArray& sigilChoices)
{
    using Bool = juce::AudioParameterBool;
    using Choice = juce::AudioParameterChoice;
    using XYParameter = MetaParameter<juce::AudioParameterFloat>;

    ZorvaneParameters p;
    p.enterPortal = add<Bool> (processor, "ENTER Portal", false);
    p.x = addFloat<XYParameter> (processor, "X", 0.0f, 100.0f, 50.0f);
    p.y = addFloat<XYParameter> (processor, "Y", 0.0f, 100.0f, 50.0f);
    p.xyInvert = add<Bool> (processor, "XY invert", false);
    p.voidAmount = addFloat (processor, "Void", 1.0f, 33.0f, 25.0f);
    p.voidMap = add<Choice> (processor, "Void Map", mapTargetChoices, 0);
    p.dose = addFloat (processor, "Dose", 10.0f, 250.0f, 30.0f);
    p.doseMap = add<Choice> (processor, "Dose Map", mapTargetChoices, 0);
    p.secret = addFloat (processor, "Secret", 0.0f, 100.0f, 0.0f);
    p.secretMap = add<Choice> (processor, "Secret Map", mapTargetChoices, 0);
    p.sigilEnable = add<Bool> (processor, "Sigil Enable", true);
    p.sigilSelect = add<Choice> (processor, "Sigil Select", sigilChoices, 0);
    p.sigilDepth = addFloat (processor, "Sigil Depth", 0.0f, 100.0f, 10.0f);
    p.sigilRate = addFloat (processor, "Sigil Rate", 0.01f, 0.5f, 0.1f);
    p.sigilRateOffset = addFloat (processor, "Sigil Rate Offset", -100.0f, 100.0f, 0.0f);
    p.attack = addFloat (processor, "Attack", 1.0f, 5000.0f, 1000.0f);
    p.release = addFloat (processor, "Release", 1.0f, 5000.0f, 1500.0f);
    p.mix = addFloat (processor, "Mix", 0.0f, 100.0f, 100.0f);
    p.postLimiter = add<Bool> (processor, "Post Limiter", true);
    return p;
}
