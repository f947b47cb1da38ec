// Plays the pool's active granules into the output.
#pragma once

#include "dsp/Interpolator.h"
#include "dsp/OnePoleSmoother.h"
#include "dsp/grain/Pool.h"

#include <memory>

namespace Grain
{
class Renderer
{
public:
    // The overall grain level starts at 1 and later glides over smoothingSamples.
    Renderer (int numChannels, std::shared_ptr<Interpolator> interpolator, std::shared_ptr<Pool> pool,
              int smoothingSamples);

    // Adds every active granule into channels. A granule that names a channel outside
    // [0, numChannels) or has no source or window stays silent but is still released on time.
    void process (int numSamples, float* const* channels);

    void setGain (float newGain) { gain.setTarget (newGain); }

private:
    std::shared_ptr<Interpolator> interpolator;
    std::shared_ptr<Pool> pool;
    OnePoleSmoother gain;
    int numChannels;
};
} // namespace Grain
