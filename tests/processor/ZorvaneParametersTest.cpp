// The parameters' texts, as a host shows them and reads back what a user types.
#include "processor/ZorvaneAudioProcessor.h"

#include "support/ScopedGlobalLocale.h"
#include "support/ScopedPreferencesFolder.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
// Each range's ends and default, the values the issue was seen with, and values anywhere.
std::vector<float> valuesToShow (const juce::AudioParameterFloat& parameter)
{
    const auto& asHostSeesIt = static_cast<const juce::AudioProcessorParameter&> (parameter);
    const auto& range = parameter.getNormalisableRange();
    std::vector<float> values{ range.start,
                               range.end,
                               parameter.convertFrom0to1 (asHostSeesIt.getDefaultValue()),
                               range.snapToLegalValue (4175.17f),
                               range.snapToLegalValue (17.7f),
                               range.snapToLegalValue (0.37f),
                               range.snapToLegalValue (-42.42f) };
    std::mt19937 random (19);
    std::uniform_real_distribution<float> normalised (0.0f, 1.0f);

    for (int i = 0; i < 200; ++i)
        values.push_back (parameter.convertFrom0to1 (normalised (random)));

    // As the parameter holds them when a host sets them: a range's end may lie a little off its last step.
    for (auto& value : values)
        value = parameter.convertFrom0to1 (parameter.convertTo0to1 (value));

    return values;
}
} // namespace

/* A host, or another plug-in in its process, may make a locale with a decimal comma and grouped thousands global. A
   number's text stays what the classic locale shows ("4175.17", never "4.175,17"), and typed back it gives the value
   shown. */
TEST (ZorvaneParametersTest, ANumbersTextIsTheClassicLocalesAndReadsBackToTheValueShownUnderAnyGlobalLocale)
{
    testing_support::ScopedPreferencesFolder preferences;
    ZorvaneAudioProcessor processor;
    int numbers = 0;

    for (auto* parameter : processor.getParameters())
    {
        auto* floatParameter = dynamic_cast<juce::AudioParameterFloat*> (parameter);

        if (floatParameter == nullptr)
            continue;

        // The texts are the host's view of the parameter, through the base class.
        auto* number = parameter;
        ++numbers;
        SCOPED_TRACE (number->getName (50));

        for (const auto value : valuesToShow (*floatParameter))
        {
            const auto normalised = floatParameter->convertTo0to1 (value);
            juce::String classicText;

            {
                const testing_support::ScopedGlobalLocale classic (std::locale::classic());
                classicText = number->getText (normalised, 0);
                ASSERT_EQ (classicText, juce::String (value, 2));
            }

            const testing_support::ScopedGlobalLocale comma (testing_support::commaLocale());
            const auto text = number->getText (normalised, 0);
            ASSERT_EQ (text, classicText);
            ASSERT_EQ (number->getText (normalised, 24), text) << "the VST2 wrapper asks for 24 characters";
            ASSERT_EQ (number->getText (normalised, 4), text.substring (0, 4));

            const auto typedBack = number->getValueForText (text);
            ASSERT_EQ (floatParameter->convertFrom0to1 (typedBack), value) << text;
            ASSERT_EQ (number->getText (typedBack, 0), text);
        }
    }

    EXPECT_EQ (numbers, 11);
}
