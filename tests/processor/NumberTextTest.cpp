// Numbers written as text under a host's global locale, against the framework's own writers under the classic one.
#include "processor/NumberText.h"

#include "processor/ZorvaneAudioProcessor.h"

#include "support/ScopedGlobalLocale.h"
#include "support/ScopedPreferencesFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace
{
// Every value a float parameter can hold: each range's grid, as the parameter snaps to it, once per range.
std::vector<double> everyParameterValue()
{
    // Declared before the processor, so it outlives the processor.
    testing_support::ScopedPreferencesFolder preferences;
    ZorvaneAudioProcessor processor;
    // Parameters sharing start, end and interval add their grid only once. The key is a tuple, as
    // a set needs an ordering.
    std::set<std::tuple<float, float, float>> ranges;
    std::vector<double> values;

    for (auto* parameter : processor.getParameters())
    {
        auto* floatParameter = dynamic_cast<juce::AudioParameterFloat*> (parameter);

        if (floatParameter == nullptr)
            continue;

        const auto& range = floatParameter->getNormalisableRange();

        if (!ranges.insert ({ range.start, range.end, range.interval }).second)
            continue;

        // For example, a range from 0 to 100 with interval 0.5 gives 200 steps and 201 values,
        // both ends included.
        const auto steps = juce::roundToInt ((range.end - range.start) / range.interval);

        for (int step = 0; step <= steps; ++step)
            values.push_back ((double) range.snapToLegalValue (range.start + (float) step * range.interval));
    }

    return values;
}

// Where the attribute form changes its shape, ties in rounding, and the ends of a double's range.
const std::vector<double> edgeValues{ 0.0,
                                      -0.0,
                                      1.0,
                                      -1.0,
                                      0.125,
                                      -2.5,
                                      0.375,
                                      0.005,
                                      99.995,
                                      1.0e-5,
                                      -1.0e-5,
                                      std::nextafter (1.0e-5, 1.0),
                                      1.0e-4,
                                      std::nextafter (1.0e-4, 0.0),
                                      0.1,
                                      std::nextafter (0.1, 0.0),
                                      9.999999999999999,
                                      1.0e5,
                                      999999.9999999999,
                                      std::nextafter (1.0e6, 0.0),
                                      1.0e6,
                                      -1.0e6,
                                      1.5e7,
                                      123456789.0,
                                      2.0e-6,
                                      1.0e-300,
                                      5.0e-324,
                                      1.7976931348623157e308,
                                      -1.0e100 };

// Doubles of every size from 1e-9 to 1e9, of both signs, and floats within the parameters' ranges.
std::vector<double> randomValues()
{
    // A fixed seed, so a failing number turns up again on every run.
    std::mt19937_64 random (2817);
    std::uniform_real_distribution<double> exponent (-9.0, 9.0);
    std::uniform_real_distribution<float> withinRanges (-100.0f, 5000.0f);
    std::vector<double> values;

    for (int i = 0; i < 20000; ++i)
    {
        const auto sign = (random() & 1) != 0 ? -1.0 : 1.0;
        // A uniform exponent makes each decade from 1e-9 to 1e9 equally likely, with the sign
        // taken from the low bit of a raw draw.
        values.push_back (sign * std::pow (10.0, exponent (random)));
        values.push_back ((double) withinRanges (random));
    }

    return values;
}

// The framework's stream writes at most 48 characters, so its fixed form of a huge number is cut short.
constexpr double largestFixed = 1.0e30;

struct Texts
{
    juce::String attribute, oneDecimal, twoDecimals;
};

// The framework's forms: a double attribute of an XML element, read back as text, and String with
// one and two decimals.
Texts frameworkTexts (double number)
{
    juce::XmlElement element ("N");
    element.setAttribute ("n", number);
    return { element.getStringAttribute ("n"), juce::String (number, 1), juce::String (number, 2) };
}

Texts ownTexts (double number)
{
    return { stateNumberText (number), fixedNumberText (number, 1), fixedNumberText (number, 2) };
}

void expectTheClassicLocalesTextsUnderAnyGlobalLocale (const std::vector<double>& numbers)
{
    // The expected texts are built 4096 at a time, so at most that many are held at once.
    constexpr size_t batch = 4096;

    for (size_t first = 0; first < numbers.size(); first += batch)
    {
        const auto last = std::min (numbers.size(), first + batch);
        std::vector<Texts> expected;

        {
            // The framework's texts are all taken in this block, under the classic locale, before
            // the own writers run under each global locale.
            const testing_support::ScopedGlobalLocale classic (std::locale::classic());

            for (auto i = first; i < last; ++i)
                expected.push_back (frameworkTexts (numbers[i]));
        }

        for (const auto& locale : { std::locale::classic(), testing_support::commaLocale() })
        {
            const testing_support::ScopedGlobalLocale global (locale);

            for (auto i = first; i < last; ++i)
            {
                const auto number = numbers[i];
                const auto texts = ownTexts (number);
                const auto& wanted = expected[i - first];
                // ASSERT stops at the first mismatch. The number is printed with 20 significant
                // digits, so the failing value is exact.
                ASSERT_EQ (texts.attribute, wanted.attribute) << juce::String (number, 20, true);

                // Below 1e30 only: beyond that the framework's fixed form is cut short, so it is
                // no reference.
                if (std::abs (number) < largestFixed)
                {
                    ASSERT_EQ (texts.oneDecimal, wanted.oneDecimal) << juce::String (number, 20, true);
                    ASSERT_EQ (texts.twoDecimals, wanted.twoDecimals) << juce::String (number, 20, true);
                }
            }
        }
    }
}
} // namespace

TEST (NumberTextTest, EveryParameterValueIsWrittenAsTheClassicLocaleWritesItUnderAnyGlobalLocale)
{
    expectTheClassicLocalesTextsUnderAnyGlobalLocale (everyParameterValue());
}

TEST (NumberTextTest, AnyNumberIsWrittenAsTheClassicLocaleWritesItUnderAnyGlobalLocale)
{
    expectTheClassicLocalesTextsUnderAnyGlobalLocale (edgeValues);
    expectTheClassicLocalesTextsUnderAnyGlobalLocale (randomValues());
}

// The forms the framework's writer gives, spelt out: a slip in both writers at once would pass the tests above.
TEST (NumberTextTest, TheAttributeFormKeepsSixteenDigitsAndShortensZerosAndExponents)
{
    // The attribute form keeps at most 16 significant digits (17.700000762939453 becomes
    // 17.70000076293945). It keeps one zero after the point, switches to an exponent from 1e6 and
    // below 1e-5, and trims trailing zeros of the mantissa.
    const std::vector<std::pair<double, const char*>> cases{
        { 75.0, "75.0" },
        { 4175.169921875, "4175.169921875" },
        { 17.700000762939453, "17.70000076293945" },
        { 0.37000000476837158, "0.3700000047683716" },
        { -42.419998168945312, "-42.41999816894531" },
        { 0.0, "0.0" },
        { 1.0e6, "1.0e6" },
        { 1.5e7, "1.5e7" },
        { 2.0e-6, "2.0e-6" },
        { 1.0e-300, "1.0e-300" },
        { 123456789.0, "1.23456789e8" },
    };

    // Under the comma locale, so these texts are expected to hold with the global locale changed.
    const testing_support::ScopedGlobalLocale comma (testing_support::commaLocale());

    for (const auto& [number, text] : cases)
        EXPECT_EQ (stateNumberText (number), text);

    // Fixed forms round to the given decimals: 4175.169921875 becomes 4175.17.
    EXPECT_EQ (fixedNumberText (4175.169921875, 2), "4175.17");
    EXPECT_EQ (fixedNumberText (0.37000000476837158, 2), "0.37");
    EXPECT_EQ (fixedNumberText (37.5, 1), "37.5");
}
