// A circular delay line with a smoothed fractional delay and a linear-interpolating read.
#include "dsp/BasicDelay.h"

#include "dsp/VectorOps.h"

#include <algorithm>
#include <cmath>

BasicDelay::BasicDelay (int requestedCapacity)
    : capacity (std::max (1, requestedCapacity)),
      buffer (static_cast<size_t> (capacity), 0.0f)
{
    delaySmoother.resetToTarget();
}

void BasicDelay::setDelay (int samples)
{
    if (samples >= 0 && samples < capacity)
        delaySmoother.setTarget (static_cast<float> (samples));
}

float BasicDelay::wrapReadPosition (float delay) const
{
    auto p = static_cast<float> (writeIndex) - delay;

    if (p < 0.0f)
        p += static_cast<float> (capacity);

    if (p >= static_cast<float> (capacity))
        p -= static_cast<float> (capacity);

    return p;
}

float BasicDelay::read()
{
    auto p = wrapReadPosition (delaySmoother.getNextValue());
    auto frac = p - std::floor (p);

    auto q = p + 1.0f;

    if (q < 0.0f)
        q += static_cast<float> (capacity);

    auto i1 = static_cast<int> (q) % capacity;

    if (p < 0.0f)
        p += static_cast<float> (capacity);

    auto i0 = static_cast<int> (p) % capacity;

    auto y0 = buffer[static_cast<size_t> (i0)];
    auto y1 = buffer[static_cast<size_t> (i1)];
    return (y1 - y0) * frac + y0;
}

void BasicDelay::clear()
{
    delaySmoother.resetToTarget();

    auto r = static_cast<int> (wrapReadPosition (delaySmoother.current)) % capacity;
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
