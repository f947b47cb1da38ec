// The scheduler that records the input and puts new granules into the pool.
#pragma once

#include "dsp/grain/Pool.h"

#include <memory>

namespace Grain
{
class Extractor
{
public:
    Extractor() = default;

    // Records the block and adds the granules that start in it. The channels are only read.
    virtual void process (int numSamples, float* const* channels) = 0;

    virtual void reset() = 0;

    virtual ~Extractor() = default;

    void setPool (std::shared_ptr<Pool> newPool);

protected:
    // Called after the pool is set.
    virtual void poolChanged() {}

    std::shared_ptr<Pool> pool;
};
} // namespace Grain
