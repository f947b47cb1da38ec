// The interface's reset and randomise requests, served at the start of the next block. The blocks here hold no
// samples, so no run of the portal (whose maps write parameters) follows the requests.
#include "processor/PlayingProcessor.h"

#include <gtest/gtest.h>

#include <map>

using testing_support::PlayingProcessor;

namespace
{
// Every parameter's value by name, in its own units: a number, a choice's index, or 0 and 1 for off and on.
std::map<juce::String, float> valuesOf (const juce::AudioProcessor& processor)
{
    std::map<juce::String, float> values;

    for (auto* parameter : processor.getParameters())
    {
        auto& value = values[parameter->getName (100)];

        if (auto* number = dynamic_cast<juce::AudioParameterFloat*> (parameter))
            value = number->get();
        else if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
            value = (float) choice->getIndex();
        else
            value = parameter->getValue() >= 0.5f ? 1.0f : 0.0f;
    }

    return values;
}

// What randomise gives from a seed: the engine's draws go to the parameters in this order.
std::map<juce::String, float> randomisedFrom (std::mt19937::result_type seed, const juce::AudioProcessor& processor)
{
    std::mt19937 engine (seed);
    std::map<juce::String, float> values;

    const auto find = [&processor] (const char* name) -> juce::RangedAudioParameter&
    {
        for (auto* parameter : processor.getParameters())
            if (parameter->getName (100) == name)
                return *dynamic_cast<juce::RangedAudioParameter*> (parameter);

        throw std::logic_error (name);
    };

    const auto draw = [&engine] (double low, double high)
    {
        return std::uniform_real_distribution<double> (low, high) (engine);
    };

    for (const auto* name : { "XY invert", "Sigil Enable", "Attack", "Release", "X", "Y", "Void", "Void Map", "Dose",
                              "Dose Map", "Secret", "Secret Map", "Sigil Depth", "Sigil Rate", "Sigil Select" })
    {
        auto& parameter = find (name);

        if (dynamic_cast<juce::AudioParameterBool*> (&parameter) != nullptr)
        {
            values[name] = draw (0.0, 1.0) >= 0.5 ? 1.0f : 0.0f;
        }
        else if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter))
        {
            values[name] = (float) std::floor (draw (0.0, (float) choice->choices.size() - 0.01f));
        }
        else
        {
            // Stored as the parameter stores any value: clamped and snapped to its step.
            const auto& range = parameter.getNormalisableRange();
            values[name] = parameter.convertFrom0to1 (parameter.convertTo0to1 ((float) draw (range.start, range.end)));
        }
    }

    return values;
}

// Equal up to the rounding of the framework's normalised values.
void expectValues (const std::map<juce::String, float>& actual, const std::map<juce::String, float>& expected)
{
    ASSERT_EQ (actual.size(), expected.size());

    for (const auto& [name, value] : expected)
        EXPECT_NEAR (actual.at (name), value, 1.0e-5f * std::max (1.0f, std::abs (value))) << name;
}

class ResetAndRandomiseTest : public ::testing::Test
{
protected:
    // Moves every parameter away from its default.
    void changeEverything()
    {
        for (auto* parameter : processor.getParameters())
            parameter->setValueNotifyingHost (parameter->getDefaultValue() < 0.5f ? 0.9f : 0.1f);
    }

    PlayingProcessor playing;
    ZorvaneAudioProcessor& processor = playing.processor;
};
} // namespace

TEST_F (ResetAndRandomiseTest, ResetRestoresEveryDefault)
{
    const auto defaults = valuesOf (processor);
    changeEverything();
    ASSERT_NE (valuesOf (processor), defaults);

    processor.instanceStorage->resetRequested = true;
    playing.process (0);

    expectValues (valuesOf (processor), defaults);
    EXPECT_FALSE (processor.instanceStorage->resetRequested);
}

TEST_F (ResetAndRandomiseTest, RandomiseDrawsFifteenParametersInItsOrderAndLeavesFourAlone)
{
    changeEverything();
    const auto before = valuesOf (processor);

    processor.seedRandomEngine (1234);
    processor.instanceStorage->randomiseRequested = true;
    playing.process (0);

    auto expected = before;

    for (const auto& [name, value] : randomisedFrom (1234, processor))
        expected[name] = value;

    expectValues (valuesOf (processor), expected);
    EXPECT_FALSE (processor.instanceStorage->randomiseRequested);
}

TEST_F (ResetAndRandomiseTest, AResetAndARandomiseInOneBlockResetFirst)
{
    const auto defaults = valuesOf (processor);
    changeEverything();

    processor.seedRandomEngine (99);
    processor.instanceStorage->resetRequested = true;
    processor.instanceStorage->randomiseRequested = true;
    playing.process (0);

    auto expected = defaults;

    for (const auto& [name, value] : randomisedFrom (99, processor))
        expected[name] = value;

    expectValues (valuesOf (processor), expected);
}
