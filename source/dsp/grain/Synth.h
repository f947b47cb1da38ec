// Runs one block of granular synthesis: extract, apply the dry gain, render.
#pragma once

#include "dsp/Interpolator.h"
#include "dsp/OnePoleSmoother.h"
#include "dsp/grain/Extractor.h"
#include "dsp/grain/Pool.h"
#include "dsp/grain/Renderer.h"

#include <memory>

namespace Grain
{
class Synth
{
public:
    // Makes the pool of numChannels * grainsPerChannel granules and hands it to the extractor.
    // The dry level starts at 0 and the grain level at 100 %; both glide over smoothingSamples.
    Synth (int numChannels, int grainsPerChannel, std::shared_ptr<Extractor> extractor,
           std::shared_ptr<Interpolator> interpolator, int smoothingSamples);

    // In place on numChannels channels: records the input, scales it by the dry level and adds the grains.
    void process (int numSamples, float* const* channels);

    void setDryLevel (float percent);
    void setGrainLevel (float percent);

    Pool& getPool() { return *pool; }

private:
    std::shared_ptr<Pool> pool;
    Renderer renderer;
    std::shared_ptr<Extractor> extractor;
    int numChannels;
    OnePoleSmoother dryGain;
};
} // namespace Grain
