// The VST2 module in a host whose process has made a locale with a decimal comma and grouped thousands global: its
// chunk and its parameters' texts stay as under the classic locale.
#include "NumberParameterValues.h"
#include "support/ScopedGlobalLocale.h"
#include "vst2/Vst2Plugin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int numParameters = 19;

std::unique_ptr<Vst2Plugin> openPlugin()
{
    std::string error;
    auto plugin = Vst2Plugin::open (error);
    EXPECT_NE (plugin, nullptr) << error;
    return plugin;
}

std::vector<float> valuesOf (const Vst2Plugin& plugin)
{
    std::vector<float> values;

    for (int i = 0; i < numParameters; ++i)
        values.push_back (plugin.getParameter (i));

    return values;
}

void expectValues (Vst2Plugin& plugin, const std::vector<float>& expected)
{
    const auto values = valuesOf (plugin);

    for (int i = 0; i < numParameters; ++i)
        EXPECT_NEAR (values[(size_t) i], expected[(size_t) i], 1.0e-6f) << plugin.getParameterName (i);
}
} // namespace

TEST (Vst2GlobalLocaleTest, AChunkSavedUnderItIsTheClassicLocalesAndReloadsEveryParameterInThisProcessAndAnother)
{
    const auto plugin = openPlugin();
    ASSERT_NE (plugin, nullptr);
    ASSERT_GE (plugin->getNumParameters(), numParameters);

    for (const auto& number : numberParameterValues)
    {
        const auto index = plugin->findParameter (number.name);
        ASSERT_GE (index, 0) << number.name;
        plugin->setParameter (index, number.normalised);
    }

    const auto saved = valuesOf (*plugin);
    std::vector<uint8_t> classicChunk, chunk;

    {
        const testing_support::ScopedGlobalLocale classic (std::locale::classic());
        classicChunk = plugin->getChunk();
    }

    {
        const testing_support::ScopedGlobalLocale comma (testing_support::commaLocale());
        chunk = plugin->getChunk();

        for (int i = 0; i < numParameters; ++i)
            plugin->setParameter (i, 1.0f - saved[(size_t) i]);

        ASSERT_NE (valuesOf (*plugin), saved);
        plugin->setChunk (chunk);
        expectValues (*plugin, saved);
    }

    EXPECT_EQ (chunk, classicChunk) << std::string (chunk.begin(), chunk.end());

    // A process with the classic locale opens the project: a new instance after the locale is given back.
    const auto elsewhere = openPlugin();
    ASSERT_NE (elsewhere, nullptr);
    elsewhere->setChunk (chunk);
    expectValues (*elsewhere, saved);
}

// The host shows the plug-in's text, and a user types it back: it gives the value shown.
TEST (Vst2GlobalLocaleTest, ANumbersTextIsTheClassicLocalesAndTypedBackGivesTheValueShown)
{
    const auto plugin = openPlugin();
    ASSERT_NE (plugin, nullptr);

    for (const auto& number : numberParameterValues)
    {
        SCOPED_TRACE (number.name);
        const auto index = plugin->findParameter (number.name);
        ASSERT_GE (index, 0);

        for (const auto value : { 0.0f, number.normalised, 1.0f })
        {
            plugin->setParameter (index, value);
            std::string classicText;

            {
                const testing_support::ScopedGlobalLocale classic (std::locale::classic());
                classicText = plugin->getParameterDisplay (index);
            }

            const testing_support::ScopedGlobalLocale comma (testing_support::commaLocale());
            const auto text = plugin->getParameterDisplay (index);
            EXPECT_EQ (text, classicText);

            plugin->setParameter (index, 0.5f);
            plugin->setParameterFromText (index, text);
            EXPECT_NEAR (plugin->getParameter (index), value, 0.005f / number.span + 1.0e-6f) << text;
            EXPECT_EQ (plugin->getParameterDisplay (index), text);
        }
    }
}
