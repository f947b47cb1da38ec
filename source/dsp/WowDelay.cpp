// A delay voice whose delay is swept by a slow cosine, read with linear interpolation.
#include "dsp/WowDelay.h"

#include <algorithm>
#include <cmath>

WowDelay::WowDelay (int rate, int maxDelay) :
    sampleRate (std::max (1, rate)),
    capacity (maxDelay > 0 ? 2 * maxDelay : 1),
    buffer (static_cast<size_t> (capacity), 0.0f)
{
    delaySmoother.reset (static_cast<int> (static_cast<float> (sampleRate) * 0.003f));
    delaySmoother.setTarget (0.0f);
}

void WowDelay::setBaseDelay (int samples)
{
    if (samples >= 0 && samples < capacity)
    {
        baseDelay = samples;
        limitDepth();
    }
}

void WowDelay::setDepth (float samples)
{
    depth = samples > 0.0f ? samples : 0.0f;
    limitDepth();
}

// The deepest delay must leave room for the read's neighbour, so the sweep never wraps onto new samples.
void WowDelay::limitDepth()
{
    const auto room = static_cast<float> (capacity - 1 - baseDelay);
    depth = std::max (0.0f, std::min (depth, room));
}

void WowDelay::setRate (float hz)
{
    rate = hz;
    auto cycles = 1.0 / static_cast<double> (static_cast<float> (sampleRate) / hz);

    // The fraction of a cycle per sample is all that matters; a one-step wrap then keeps the phase in [0, 1).
    increment = std::isfinite (cycles) ? cycles - std::floor (cycles) : 0.0;
}
