// The parameters a host lists for automation: names, order, ranges and defaults as the host shows them.
#include "vst3/HostedPluginTest.h"

#include <vector>

namespace
{
// Decides which text checks ShowsRangesAndDefaults applies to a parameter.
enum class Kind
{
    toggle,
    number,
    choice
};

struct ExpectedParameter
{
    const char* name;
    Kind kind;
    float minimum, maximum, defaultValue; // in the parameter's own units; a choice counts its index
    // Labels in index order; empty for toggles and numbers.
    std::vector<const char*> choices;
};

const std::vector<const char*> mapTargets{ "None", "X", "Y" };
// Twelve labels, matching the 0 to 11 range of Sigil Select.
const std::vector<const char*> sigils{ "c'ircc'le",     "holy coil",      "ritual descent", "nefas visage",
                                       "entwined fate", "caecum shrine",  "cenobite hook",  "multicursal trap",
                                       "blight plan",   "destroyer helm", "notilus cult",   "their mark" };

// In host order.
const std::vector<ExpectedParameter> expectedParameters{
    { "ENTER Portal", Kind::toggle, 0, 1, 0, {} },
    { "X", Kind::number, 0, 100, 50, {} },
    { "Y", Kind::number, 0, 100, 50, {} },
    { "XY invert", Kind::toggle, 0, 1, 0, {} },
    { "Void", Kind::number, 1, 33, 25, {} },
    { "Void Map", Kind::choice, 0, 2, 0, mapTargets },
    { "Dose", Kind::number, 10, 250, 30, {} },
    { "Dose Map", Kind::choice, 0, 2, 0, mapTargets },
    { "Secret", Kind::number, 0, 100, 0, {} },
    { "Secret Map", Kind::choice, 0, 2, 0, mapTargets },
    { "Sigil Enable", Kind::toggle, 0, 1, 1, {} },
    { "Sigil Select", Kind::choice, 0, 11, 0, sigils },
    { "Sigil Depth", Kind::number, 0, 100, 10, {} },
    { "Sigil Rate", Kind::number, 0.01f, 0.5f, 0.1f, {} },
    { "Sigil Rate Offset", Kind::number, -100, 100, 0, {} },
    { "Attack", Kind::number, 1, 5000, 1000, {} },
    { "Release", Kind::number, 1, 5000, 1500, {} },
    { "Mix", Kind::number, 0, 100, 100, {} },
    { "Post Limiter", Kind::toggle, 0, 1, 1, {} },
};

float normalised (const ExpectedParameter& expected, float value)
{
    // Maps a value linearly onto 0 to 1. For example, Void's default of 25 in the range 1 to 33
    // gives (25 - 1) / 32 = 0.75.
    return (value - expected.minimum) / (expected.maximum - expected.minimum);
}

using ParameterListTest = HostedPluginTest;
} // namespace

TEST_F (ParameterListTest, ListsTheNineteenParametersInOrder)
{
    const auto& parameters = plugin->getInstance().getParameters();
    // At least nineteen, not exactly: the wrapper may append parameters of its own, which the
    // second loop checks.
    ASSERT_GE (parameters.size(), (int) expectedParameters.size());

    for (size_t i = 0; i < expectedParameters.size(); ++i)
    {
        // Compared by index, so a parameter that is renamed or moved fails at its host index.
        EXPECT_EQ (parameters[(int) i]->getName (100), expectedParameters[i].name) << "host index " << i;
        EXPECT_TRUE (parameters[(int) i]->isAutomatable()) << expectedParameters[i].name;
    }

    // Anything after them is what the VST3 wrapper adds by itself (a bypass switch, hidden MIDI controllers).
    for (int i = (int) expectedParameters.size(); i < parameters.size(); ++i)
        EXPECT_TRUE (!parameters[i]->isAutomatable() || parameters[i]->getName (100) == "Bypass")
            << "unexpected parameter \"" << parameters[i]->getName (100) << "\" at host index " << i;
}

TEST_F (ParameterListTest, ShowsRangesAndDefaults)
{
    for (const auto& expected : expectedParameters)
    {
        SCOPED_TRACE (expected.name);
        auto* parameter = plugin->findParameter (expected.name);
        ASSERT_NE (parameter, nullptr);

        const auto defaultValue = normalised (expected, expected.defaultValue);
        // Checked as both the declared default and the current value, since a fresh instance must
        // start at its defaults.
        EXPECT_NEAR (parameter->getDefaultValue(), defaultValue, 1.0e-5f);
        EXPECT_NEAR (parameter->getValue(), defaultValue, 1.0e-5f);

        switch (expected.kind)
        {
            case Kind::number:
                // The text at normalised 0, the default and 1 is parsed back to a number and
                // compared within 0.005. For example, Sigil Rate's default of 0.1 lies at 0.09 /
                // 0.49, about 0.184.
                EXPECT_NEAR (parameter->getText (0.0f, 100).getFloatValue(), expected.minimum, 0.005f);
                EXPECT_NEAR (parameter->getText (defaultValue, 100).getFloatValue(), expected.defaultValue, 0.005f);
                EXPECT_NEAR (parameter->getText (1.0f, 100).getFloatValue(), expected.maximum, 0.005f);
                break;

            case Kind::toggle:
                // Two steps, whose texts are Off at 0 and On at 1.
                EXPECT_EQ (parameter->getNumSteps(), 2);
                EXPECT_EQ (parameter->getText (0.0f, 100), "Off");
                EXPECT_EQ (parameter->getText (1.0f, 100), "On");
                break;

            case Kind::choice:
                // The step count must equal the number of labels. Index i sits at i / (maximum -
                // minimum), so Void Map index 1 is at 0.5 and Sigil Select index 11 is at 1.
                EXPECT_EQ (parameter->getNumSteps(), (int) expected.choices.size());

                for (size_t index = 0; index < expected.choices.size(); ++index)
                    EXPECT_EQ (parameter->getText (normalised (expected, (float) index), 100), expected.choices[index]);
                break;
        }
    }
}
