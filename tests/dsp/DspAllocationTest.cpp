// Once built, no block allocates while it runs.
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
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

TEST (DspAllocation, RunningTheBlocksAllocatesNothing)
{
    constexpr int blockSize = 512;
    std::vector<float> left (blockSize, 0.25f), right (blockSize, -0.5f), scratch (blockSize);
    float* channels[] = { left.data(), right.data() };

    OnePoleSmoother smoother;
    LFO lfo (48000.0f);
    UniformRandom random (0.0f, 1.0f, 420);
    BasicDelay line (4800);
    std::shared_ptr<Interpolator> interpolator = std::make_shared<CubicInterpolator>();
    std::shared_ptr<Window> window = std::make_shared<HannWindow>();
    FDN4 network (48000);
    WowDelay voice (48000, 400);
    auto chorus = std::make_shared<Chorus> (2, 48000.0f);
    Limiter limiter (48000.0, 64);
    HellTube tube (48000.0f);

    // The counter is created after every object is built, so only allocations made by the calls
    // below are counted.
    testing_support::AllocationCounter counter;

    // Setters, skips and resets are counted as well, not only the per-sample processing.
    smoother.reset (480);
    smoother.setTarget (1.0f);
    smoother.skip (100);
    smoother.resetToTarget();

    lfo.setRate (3.0f);
    lfo.setWaveform (LFO::steppedSine);
    lfo.resetPhase();
    lfo.skip (blockSize);

    line.setDelay (480);
    network.setDecay (750.0f);
    voice.setBaseDelay (100);
    voice.setDepth (50.0f);
    voice.setRate (0.5f);
    chorus->setMix (0.7f);
    chorus->setMixSmoothing (96);
    tube.lfoA.setRate (200.0f);
    tube.drive.setTarget (0.6f);
    tube.mix = 0.5f;

    // Chorus processing, block interpolation and the vector helpers each run over a full
    // 512-sample block.
    chorus->process (channels, blockSize);
    interpolator->interpolateBlock (blockSize, 3.5, left.data(), blockSize, scratch.data());
    copyFloats (blockSize, left.data(), scratch.data());
    zeroFloats (blockSize, scratch.data());

    // sink gathers every output; the final finiteness check depends on it.
    float sink = 0.0f;
    for (int i = 0; i < blockSize; ++i)
    {
        const auto x = left[static_cast<size_t> (i)];
        sink += smoother.getNextValue() + lfo.tick (false) + random.next();
        line.write (x);
        sink += line.read();
        line.advance();
        sink += interpolator->interpolate (blockSize, i + 0.5, left.data()) + window->getValue (i / 512.0f);
        sink += network.process (x) + voice.process (x) + limiter.process (x) + tube.process (x, x);
    }

    // clear runs while counting too, so it must also work without allocating.
    line.clear();

    EXPECT_EQ (counter.count(), 0u);
    EXPECT_TRUE (std::isfinite (sink));
}
