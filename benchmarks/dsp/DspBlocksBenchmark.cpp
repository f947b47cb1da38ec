// Cost of every DSP block per sample at 48 kHz, 512 samples per iteration.
#include "dsp/BasicDelay.h"
#include "dsp/Chorus.h"
#include "dsp/CubicInterpolator.h"
#include "dsp/FDN4.h"
#include "dsp/HannWindow.h"
#include "dsp/HellTube.h"
#include "dsp/LFO.h"
#include "dsp/Limiter.h"
#include "dsp/OnePoleSmoother.h"
#include "dsp/UniformRandom.h"
#include "dsp/VectorOps.h"
#include "dsp/WowDelay.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace
{
// Measures what each DSP block costs per sample by running it over one 512-sample block per
// benchmark iteration, at a 48 kHz rate. Each benchmark builds its block once, before the timed
// loop, so delay lines, smoothers, oscillators and random state carry on from one iteration to the
// next rather than restarting. Input comes from makeInput or from values the benchmark makes
// itself, and results are kept alive with DoNotOptimize or ClobberMemory so the compiler cannot
// drop the work. countSamples runs after each loop and turns the iteration count into a per-sample
// figure.
constexpr int sampleRate = 48000;
constexpr int blockSize = 512;

// Builds a sine of peak 0.8 that advances 0.031 radians per sample, so one cycle takes about 2π /
// 0.031 ≈ 203 samples and a block holds roughly two and a half cycles.
std::vector<float> makeInput()
{
    std::vector<float> input (blockSize);
    for (int i = 0; i < blockSize; ++i)
        input[static_cast<size_t> (i)] = 0.8f * std::sin (0.031f * static_cast<float> (i));
    return input;
}

// Reports the time per sample next to the time per iteration.
void countSamples (benchmark::State& state)
{
    // kIsIterationInvariantRate multiplies 512 by the iteration count and divides by the time, and
    // kInvert turns that rate into seconds per sample; for example, 1000 iterations in 1 ms give
    // 1e-3 / 512000 ≈ 1.95 ns.
    state.SetItemsProcessed (state.iterations() * blockSize);
    state.counters["per_sample"] =
        benchmark::Counter (blockSize, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void onePoleSmoother (benchmark::State& state)
{
    OnePoleSmoother smoother;
    // 48000 / 100 gives 480.
    smoother.reset (sampleRate / 100);
    float target = 1.0f;

    for (auto _ : state)
    {
        smoother.setTarget (target);
        // The target flips sign every block, so each block starts with a target different from the
        // one before.
        target = -target;
        for (int i = 0; i < blockSize; ++i)
            benchmark::DoNotOptimize (smoother.getNextValue());
    }

    countSamples (state);
}

void lfo (benchmark::State& state)
{
    LFO oscillator (static_cast<float> (sampleRate));
    oscillator.setWaveform (LFO::triangle);
    oscillator.setRate (3.0f);

    for (auto _ : state)
        for (int i = 0; i < blockSize; ++i)
            benchmark::DoNotOptimize (oscillator.tick (false));

    countSamples (state);
}

void uniformRandom (benchmark::State& state)
{
    UniformRandom random (0.0f, 1.0f, 420);

    for (auto _ : state)
        for (int i = 0; i < blockSize; ++i)
            benchmark::DoNotOptimize (random.next());

    countSamples (state);
}

void basicDelay (benchmark::State& state)
{
    const auto input = makeInput();
    // The capacity is 96 samples, twice the delay of 48 set below.
    BasicDelay line (2 * 48);
    line.delaySmoother.reset (1);
    line.setDelay (48);

    for (auto _ : state)
        for (int i = 0; i < blockSize; ++i)
        {
            // Each sample is written, read and then advanced, in that order.
            line.write (input[static_cast<size_t> (i)]);
            benchmark::DoNotOptimize (line.read());
            line.advance();
        }

    countSamples (state);
}

void cubicInterpolator (benchmark::State& state)
{
    std::vector<float> source (sampleRate);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = std::sin (0.01f * static_cast<float> (i));

    CubicInterpolator cubic;
    // The call goes through the Interpolator base reference, as a caller that holds only the base
    // would make it.
    Interpolator& interpolator = cubic;
    double position = 100.25;

    for (auto _ : state)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            benchmark::DoNotOptimize (
                interpolator.interpolate (static_cast<unsigned> (source.size()), position, source.data()));
            // A step of 0.73 keeps the fractional part changing; one block moves the position by
            // 512 × 0.73 = 373.76.
            position += 0.73;
        }

        // The wrap is checked once per block, and subtracting the length keeps the fraction, so
        // 48100.5 becomes 100.5.
        if (position >= static_cast<double> (source.size()))
            position -= static_cast<double> (source.size());
    }

    countSamples (state);
}

void hannWindow (benchmark::State& state)
{
    HannWindow hann;
    Window& window = hann;

    for (auto _ : state)
        for (int i = 0; i < blockSize; ++i)
            benchmark::DoNotOptimize (window.getValue (static_cast<float> (i) / blockSize));

    countSamples (state);
}

void vectorOps (benchmark::State& state)
{
    const auto input = makeInput();
    std::vector<float> output (blockSize);

    for (auto _ : state)
    {
        copyFloats (blockSize, input.data(), output.data());
        // Without the clobber between them, the copy could be dropped as a store that the zeroing
        // overwrites.
        benchmark::ClobberMemory();
        zeroFloats (blockSize, output.data());
        benchmark::ClobberMemory();
    }

    countSamples (state);
}

void fdn4 (benchmark::State& state)
{
    const auto input = makeInput();
    FDN4 network (sampleRate);
    network.setDecay (750.0f);

    for (auto _ : state)
        for (int i = 0; i < blockSize; ++i)
            benchmark::DoNotOptimize (network.process (input[static_cast<size_t> (i)]));

    countSamples (state);
}

void wowDelay (benchmark::State& state)
{
    const auto input = makeInput();
    WowDelay voice (sampleRate, 353);
    voice.setBaseDelay (319);
    voice.setDepth (384.0f);
    voice.setRate (0.20225425f);

    for (auto _ : state)
        for (int i = 0; i < blockSize; ++i)
            benchmark::DoNotOptimize (voice.process (input[static_cast<size_t> (i)]));

    countSamples (state);
}

// A stereo chorus: the figure is per sample frame, both channels together.
void chorus (benchmark::State& state)
{
    const auto input = makeInput();
    // Processing is in place and the buffers are never refilled, so from the second iteration on
    // the chorus is fed its own output.
    std::vector<float> left (input), right (input);
    float* channels[] = { left.data(), right.data() };
    Chorus stereo (2, static_cast<float> (sampleRate));
    stereo.setMix (0.5f);

    for (auto _ : state)
    {
        stereo.process (channels, blockSize);
        benchmark::ClobberMemory();
    }

    countSamples (state);
}

void limiter (benchmark::State& state)
{
    const auto input = makeInput();
    Limiter peakLimiter (sampleRate, sampleRate / 750);

    for (auto _ : state)
        for (int i = 0; i < blockSize; ++i)
            benchmark::DoNotOptimize (peakLimiter.process (1.5f * input[static_cast<size_t> (i)]));

    countSamples (state);
}

void hellTube (benchmark::State& state)
{
    const auto input = makeInput();
    HellTube tube (static_cast<float> (sampleRate));
    tube.lfoA.setRate (261.6f);
    tube.lfoB.setRate (523.3f);
    tube.drive.setTarget (0.6f);
    tube.bias.setTarget (12.0f);
    tube.mix = 0.5f;

    for (auto _ : state)
        for (int i = 0; i < blockSize; ++i)
        {
            const auto x = input[static_cast<size_t> (i)];
            // The same sample goes to both inputs.
            benchmark::DoNotOptimize (tube.process (x, x));
        }

    countSamples (state);
}
} // namespace

BENCHMARK (onePoleSmoother);
BENCHMARK (lfo);
BENCHMARK (uniformRandom);
BENCHMARK (basicDelay);
BENCHMARK (cubicInterpolator);
BENCHMARK (hannWindow);
BENCHMARK (vectorOps);
BENCHMARK (fdn4);
BENCHMARK (wowDelay);
BENCHMARK (chorus);
BENCHMARK (limiter);
BENCHMARK (hellTube);
