// The cost of creating one plug-in instance: parameters, twelve sigil outlines and five preference reads.
#include "processor/PreferencesStore.h"
#include "processor/ZorvaneAudioProcessor.h"
#include "support/ScopedPreferencesFolder.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
void constructProcessor (benchmark::State& state)
{
    static juce::ScopedJuceInitialiser_GUI framework;

    // Keeps the user's own preferences out of it: the file lives in a temporary home folder.
    testing_support::ScopedPreferencesFolder preferences;

    if (state.range (0) != 0)
        for (const auto* key : { "CC_X", "CC_Y", "CC_TOGGLE", "CC_MOD_DEPTH", "CC_MOD_RATE" })
            writeIntPreference (key, 20);

    for (auto _ : state)
    {
        ZorvaneAudioProcessor processor;
        benchmark::DoNotOptimize (&processor);
    }
}
} // namespace

BENCHMARK (constructProcessor)->ArgName ("storedControllers")->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
