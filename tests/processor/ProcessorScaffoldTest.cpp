/*
 * Checks that a default-constructed processor reports its name as "Zorvane".
 */
#include "processor/ZorvaneAudioProcessor.h"

#include <gtest/gtest.h>

TEST (ZorvaneAudioProcessor, IsNamedZorvane)
{
    ZorvaneAudioProcessor processor;
    EXPECT_EQ (processor.getName(), juce::String ("Zorvane"));
}
