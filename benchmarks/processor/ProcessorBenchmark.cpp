// Cost of the processor at 48 kHz in stereo with 512-sample blocks, as real-time factors (seconds of audio per
// second of one core), and of preparing it for playback against clearing the same memory with memset.
#include "processor/ZorvaneAudioProcessor.h"
#include "support/ScopedPreferencesFolder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

std::unique_ptr<ZorvaneAudioProcessor> makePreparedProcessor()
{
    // The processor reads and writes its preferences file: keep it out of the user's folder.
    static testing_support::ScopedPreferencesFolder preferences;
    auto processor = std::make_unique<ZorvaneAudioProcessor>();
    processor->setPlayConfigDetails (2, 2, sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    return processor;
}

void set (juce::RangedAudioParameter& parameter, float value)
{
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}

void fillWithSignal (juce::AudioBuffer<float>& buffer, int64_t position)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (c, i, 0.4f * std::sin ((float) (position + i) * (0.05f + 0.01f * (float) c)));
}

// Blocks until the benchmark ends; the input is refreshed every block, outside the timing.
void runBlocks (benchmark::State& state, ZorvaneAudioProcessor& processor, const juce::MidiBuffer& events)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    int64_t position = 0;

    for (auto _ : state)
    {
        state.PauseTiming();
        fillWithSignal (buffer, position);
        midi = events;
        position += blockSize;
        state.ResumeTiming();

        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    state.counters["realtime"] =
        benchmark::Counter ((double) state.iterations() * blockSize / sampleRate, benchmark::Counter::kIsRate);
}

void warmUp (ZorvaneAudioProcessor& processor, double seconds)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    for (int64_t position = 0; position < (int64_t) (seconds * sampleRate); position += blockSize)
    {
        fillWithSignal (buffer, position);
        processor.processBlock (buffer, midi);
    }
}

void idleWithDefaults (benchmark::State& state)
{
    auto processor = makePreparedProcessor();
    warmUp (*processor, 1.0);
    runBlocks (state, *processor, {});
}

// The same without the output limiter.
void idleWithoutTheLimiter (benchmark::State& state)
{
    auto processor = makePreparedProcessor();
    *processor->params.postLimiter = false;
    warmUp (*processor, 1.0);
    runBlocks (state, *processor, {});
}

// 10 ms grains at density 16 (the most grains at once), full scatter, reverbs, chorus and tube.
void insideAtTheCostliestSettings (benchmark::State& state)
{
    auto processor = makePreparedProcessor();
    auto& params = processor->params;
    set (*params.x, 0.0f);
    set (*params.y, 100.0f);
    set (*params.dose, 250.0f);
    set (*params.voidAmount, 33.0f);
    set (*params.secret, 100.0f);
    set (*params.attack, 1.0f);
    *params.sigilEnable = false;
    *params.enterPortal = true;
    warmUp (*processor, 2.0);

    if (processor->portalState != PortalState::inside)
        state.SkipWithError ("the portal did not enter");

    runBlocks (state, *processor, {});
}

// The portal played by notes: every event ends a run, so the control work is done once per event.
void blockWithMidiEvents (benchmark::State& state)
{
    const auto numEvents = (int) state.range (0);
    auto processor = makePreparedProcessor();
    juce::MidiBuffer hold;
    hold.addEvent (juce::MidiMessage::noteOn (1, 48, (juce::uint8) 100), 0);
    juce::AudioBuffer<float> buffer (2, blockSize);
    processor->processBlock (buffer, hold);
    warmUp (*processor, 2.0);

    juce::MidiBuffer events;

    for (int e = 0; e < numEvents; e += 2)
    {
        const auto position = e * blockSize / std::max (1, numEvents);
        const auto note = 50 + (e / 2) % 40;
        events.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), position);
        events.addEvent (juce::MidiMessage::noteOff (1, note), position + 2);
    }

    runBlocks (state, *processor, events);
}

// Samples that prepareToPlay allocates and clears: the two recordings and the sixteen reverb lines.
size_t preparedBytes (const ZorvaneAudioProcessor& processor)
{
    const auto& chain = processor.getSignalChain();
    size_t samples = 0;

    for (int c = 0; c < chain.getNumChannels(); ++c)
        samples += chain.freezeStage->extractor->getSource (c).getSize();

    for (int c = 0; c < SignalChain::maxChannels; ++c)
        samples += 4 * (size_t) (chain.longReverbs[c]->getCapacity() + chain.shortReverbs[c]->getCapacity());

    return samples * sizeof (float);
}

void prepareToPlay (benchmark::State& state)
{
    auto processor = makePreparedProcessor();

    for (auto _ : state)
        processor->prepareToPlay (sampleRate, blockSize);

    state.counters["MB"] = (double) preparedBytes (*processor) / 1.0e6;
}

// The baseline: fresh memory of the same size, cleared with memset (new, so the compiler cannot fold the two
// into a calloc that never touches the pages).
void allocateAndMemsetTheSameBytes (benchmark::State& state)
{
    const auto bytes = preparedBytes (*makePreparedProcessor());

    for (auto _ : state)
    {
        std::unique_ptr<char[]> memory (new char[bytes]);
        std::memset (memory.get(), 0, bytes);
        benchmark::DoNotOptimize (memory.get());
        benchmark::ClobberMemory();
    }

    state.counters["MB"] = (double) bytes / 1.0e6;
}
} // namespace

BENCHMARK (idleWithDefaults);
BENCHMARK (idleWithoutTheLimiter);
BENCHMARK (insideAtTheCostliestSettings);
BENCHMARK (blockWithMidiEvents)->Arg (0)->Arg (128);
BENCHMARK (prepareToPlay)->Unit (benchmark::kMillisecond);
BENCHMARK (allocateAndMemsetTheSameBytes)->Unit (benchmark::kMillisecond);
