// What every fuzz target shares: the framework running, a private preferences folder, and a loud failure.
#include "FuzzSupport.h"
#include "support/UniqueTemporaryFolder.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>

namespace fuzz_support
{
namespace
{
juce::File scratchFolder;

void removeScratchFolder()
{
    scratchFolder.deleteRecursively();
}
} // namespace

void initialise()
{
    scratchFolder = testing_support::createUniqueTemporaryFolder ("zorvane-fuzz-");
    std::atexit (removeScratchFolder);

    // The framework finds the application-data folder under HOME on Linux.
    ::setenv ("HOME", scratchFolder.getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_CONFIG_HOME", scratchFolder.getChildFile (".config").getFullPathName().toRawUTF8(), 1);

    // Lives until the process ends: the fuzzer leaves through exit() at any moment.
    static juce::ScopedJuceInitialiser_GUI* framework = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (framework);
}

juce::File getScratchFolder()
{
    return scratchFolder;
}

void fail (const std::string& message)
{
    std::fprintf (stderr, "\n*** fuzz target expectation failed: %s\n", message.c_str());
    std::fflush (stderr);
    std::abort();
}
} // namespace fuzz_support
