// What a host learns about the plug-in when it scans and instantiates the VST3 bundle.
#include "vst3/HostedPluginTest.h"

using PluginDescriptionTest = HostedPluginTest;

TEST_F (PluginDescriptionTest, NamesTheEffectAndItsMaker)
{
    const auto& description = plugin->getDescription();
    EXPECT_EQ (description.name, "Zorvane");
    EXPECT_EQ (description.manufacturerName, "Grimwald Industries");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_FALSE (description.isInstrument);
    // A substring check rather than equality, so a category that lists further subcategories
    // beside Fx still passes; the category is printed when it fails.
    EXPECT_TRUE (description.category.contains ("Fx")) << description.category;
    // The live instance must report the same name as the scanned description, so what a scan lists
    // matches what it later loads.
    EXPECT_EQ (plugin->getInstance().getName(), "Zorvane");
}

TEST_F (PluginDescriptionTest, TakesMidiInAndGivesNoneOut)
{
    auto& instance = plugin->getInstance();
    // Not an instrument, yet it takes MIDI in, since the held-note tests drive it with note
    // events.
    EXPECT_TRUE (instance.acceptsMidi());
    EXPECT_FALSE (instance.producesMidi());
    EXPECT_TRUE (instance.hasEditor());
}
