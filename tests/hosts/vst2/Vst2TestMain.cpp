// Entry point of the VST2 host tests: the module to load.
#include "vst2/Vst2Plugin.h"

#include <gtest/gtest.h>

#include <iostream>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " [GoogleTest options] <path of the VST2 module>\n";
        return 2;
    }

    Vst2Plugin::modulePath = argv[1];
    return RUN_ALL_TESTS();
}
