// What IComponent::setState costs through the patched VST3 wrapper, by what the component state's trailer holds:
// the time of one load, and how far loading raises the process's peak memory, beside the state's own size (the
// wrapper copies the state once before it reads it). The peak is the process's: for a case's memory alone, run
// it in a process of its own (--benchmark_filter=/emptyValues50MB/), since the heap a heavy case leaves behind
// can show in the next.
#include "support/DamagedPrivateData.h"
#include "support/ProcessFootprint.h"
#include "support/ScopedPreferencesFolder.h"
#include "support/Vst3ComponentUnderTest.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
using damagedPrivateData::Bytes;

constexpr double megabyte = 1 << 20;

/** The plug-in in the wrapper, as a host holds it; made once. */
Vst3ComponentUnderTest& component()
{
    static juce::ScopedJuceInitialiser_GUI framework;
    static testing_support::ScopedPreferencesFolder preferences;
    static Vst3ComponentUnderTest instance;
    return instance;
}

/** The component state as the plug-in saves it, with the wrapper's bypass on. */
Bytes savedState()
{
    component().getBypass().setValue (1.0f);
    const auto saved = component().getState();
    const auto* bytes = static_cast<const uint8_t*> (saved.getData());
    return { bytes, bytes + saved.getSize() };
}

/** The saved state with other private data in its trailer. */
Bytes savedStateWith (const Bytes& privateData)
{
    const auto saved = savedState();
    // "VC2!", the text's length, the text and its zero byte.
    const auto pluginStateSize = 8 + (size_t) juce::ByteOrder::littleEndianInt (saved.data() + 4) + 1;
    return damagedPrivateData::componentState (saved.data(), pluginStateSize, privateData);
}

Bytes distinctProperties()
{
    return savedStateWith (damagedPrivateData::distinctProperties (100000));
}

Bytes emptyValues()
{
    return savedStateWith (damagedPrivateData::arrayOfVoids (50000000));
}

Bytes otherBytes()
{
    return Bytes ((size_t) 64 << 20, 0x5a);
}

void setComponentState (benchmark::State& state, Bytes (*make)())
{
    const auto componentState = make();
    auto& target = component();

    testing_support::ProcessFootprint::resetPeak();
    const testing_support::ProcessFootprint footprint;

    for (auto _ : state)
        benchmark::DoNotOptimize (target.setState (componentState.data(), componentState.size()));

    const auto growth = (double) footprint.peakMemoryGrowth();
    state.counters["stateMB"] = (double) componentState.size() / megabyte;
    state.counters["peakGrowthMB"] = growth / megabyte;
    state.counters["beyondCopyMB"] = (growth - (double) componentState.size()) / megabyte;
}
} // namespace

BENCHMARK_CAPTURE (setComponentState, savedState, savedState)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE (setComponentState, distinctProperties1MB, distinctProperties)
    ->Unit (benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE (setComponentState, emptyValues50MB, emptyValues)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE (setComponentState, otherBytes64MB, otherBytes)->Unit (benchmark::kMillisecond)->UseRealTime();
