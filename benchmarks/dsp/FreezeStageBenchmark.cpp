// Cost of the freeze engine per sample at 48 kHz in stereo, driven the way the processor drives it.
#include "dsp/CubicInterpolator.h"
#include "dsp/grain/FreezeStage.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
void freezeStagePerSample (benchmark::State& state)
{
    const int sampleRate = 48000, blockSize = 512;
    const auto grainMs = static_cast<int> (state.range (0));
    const auto density = static_cast<float> (state.range (1));

    FreezeStage stage (sampleRate, 2, 200, sampleRate * 240, std::make_shared<CubicInterpolator>());
    auto& extractor = *stage.extractor;
    extractor.setGrainLength (grainMs * sampleRate / 1000);
    extractor.setLevel (density, true);

    std::vector<float> left (blockSize), right (blockSize);
    float* channels[] = { left.data(), right.data() };
    long long processed = 0;

    for (auto _ : state)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            const auto t = static_cast<float> (processed + i);
            left[static_cast<size_t> (i)] = std::sin (0.01f * t);
            right[static_cast<size_t> (i)] = std::sin (0.013f * t);
        }

        extractor.setScatter (1.0f);
        extractor.setScatterRange (0.9f);
        extractor.setLevel (density, false);

        // As the processor does, leave the freeze before the recording laps the read position.
        if (extractor.isNearlyFull (static_cast<unsigned> (sampleRate * 5)))
            extractor.reset();

        stage.synth->process (blockSize, channels);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
        processed += blockSize;
    }

    // Seconds per sample (printed with an "n" for nanoseconds); one sample is one frame of both channels.
    state.counters["time_per_sample"] =
        benchmark::Counter (static_cast<double> (processed), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK (freezeStagePerSample)
    ->ArgNames ({ "grain_ms", "density" })
    ->Args ({ 10, 1 })
    ->Args ({ 10, 16 })
    ->Args ({ 800, 1 })
    ->Args ({ 800, 16 })
    ->Unit (benchmark::kMicrosecond);
