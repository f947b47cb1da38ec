// A circular delay line with a smoothed fractional delay and a linear-interpolating read.
#include "dsp/BasicDelay.h"

#include "dsp/VectorOps.h"

#include <algorithm>

BasicDelay::BasicDelay (int requestedCapacity) :
    capacity (std::max (1, requestedCapacity)),
    buffer (static_cast<size_t> (capacity), 0.0f)
{
    // Starts the delay on its target, so the first reads come without a glide.
    delaySmoother.resetToTarget();
}

void BasicDelay::setDelay (int samples)
{
    if (samples >= 0 && samples < capacity)
        delaySmoother.setTarget (static_cast<float> (samples));
}

void BasicDelay::clear()
{
    delaySmoother.resetToTarget();

    // Zeroes from the read position up to, but not including, the write index, wrapping past the
    // end: with capacity 8 and delay 3, write index 5 zeroes 2 to 4, write index 1 zeroes 0 and 6
    // to 7; a delay of 0 zeroes nothing.
    auto r = static_cast<int> (delayedPosition (writeIndex, capacity, delaySmoother.current)) % capacity;
    auto w = writeIndex;
    auto* data = buffer.data();

    if (r < w)
    {
        zeroFloats (w - r, data + r);
    }
    else if (r > w)
    {
        zeroFloats (w, data);
        zeroFloats (capacity - r, data + r);
    }
}
