// The cost of creating one plug-in instance: parameters, twelve sigil outlines and five preference reads.
#include "processor/PreferencesStore.h"
#include "processor/ZorvaneAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

namespace
{
// Keeps the user's own preferences out of it: the file lives in a temporary home folder.
class TemporaryHome
{
public:
    explicit TemporaryHome (bool withStoredControllers)
    {
        home.createDirectory();
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

        if (withStoredControllers)
            for (const auto* key : { "CC_X", "CC_Y", "CC_TOGGLE", "CC_MOD_DEPTH", "CC_MOD_RATE" })
                writeIntPreference (key, 20);
    }

    ~TemporaryHome()
    {
        if (previousHome.isNotEmpty())
            ::setenv ("HOME", previousHome.toRawUTF8(), 1);

        home.deleteRecursively();
    }

private:
    juce::String previousHome{ std::getenv ("HOME") };
    juce::File home{ juce::File::getSpecialLocation (juce::File::tempDirectory)
                         .getNonexistentChildFile ("zorvane-benchmark-", "", false) };
};

void constructProcessor (benchmark::State& state)
{
    static juce::ScopedJuceInitialiser_GUI framework;
    TemporaryHome home (state.range (0) != 0);

    for (auto _ : state)
    {
        ZorvaneAudioProcessor processor;
        benchmark::DoNotOptimize (&processor);
    }
}
} // namespace

BENCHMARK (constructProcessor)->ArgName ("storedControllers")->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
