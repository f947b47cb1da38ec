// Entry point of the host tests: the message thread of a small host, and the bundle to load.
#include "vst3/HostedPlugin.h"

#include <gtest/gtest.h>

#include <iostream>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " [GoogleTest options] <path of the Zorvane.vst3 bundle>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI framework;
    HostedPlugin::bundle = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    return RUN_ALL_TESTS();
}
