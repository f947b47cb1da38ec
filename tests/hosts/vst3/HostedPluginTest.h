// Test fixture: a fresh instance of the built VST3 bundle for every test, as a host creates one per track.
#pragma once

#include "vst3/HostedPlugin.h"

#include <gtest/gtest.h>

class HostedPluginTest : public testing::Test
{
protected:
    void SetUp() override
    {
        juce::String error;
        plugin = HostedPlugin::load (error);
        ASSERT_NE (plugin, nullptr) << "cannot load " << HostedPlugin::bundle.getFullPathName() << ": " << error;
    }

    std::unique_ptr<HostedPlugin> plugin;
};
