// A temporary folder of a test's own, created at once.
#pragma once

#include <juce_core/juce_core.h>

namespace testing_support
{
// ctest runs tests side by side as separate processes: a name picked as "not there yet" can be picked by two
// of them at once, and the first to clean up then deletes the other's files. A random name cannot be.
inline juce::File createUniqueTemporaryFolder (const juce::String& prefix)
{
    auto folder =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (prefix + juce::Uuid().toString());
    folder.createDirectory();
    return folder;
}
} // namespace testing_support
