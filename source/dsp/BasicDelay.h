// A circular delay line with a smoothed fractional delay and a linear-interpolating read.
#pragma once

#include "dsp/OnePoleSmoother.h"

#include <vector>

class BasicDelay
{
public:
    // A capacity below 1 is raised to 1, so every index stays inside the buffer.
    explicit BasicDelay (int capacity);

    // Delays outside [0, capacity) are ignored.
    void setDelay (int samples);

    void write (float x) { buffer[static_cast<size_t> (writeIndex)] = x; }

    void advance()
    {
        if (++writeIndex >= capacity)
            writeIndex = 0;
    }

    float read()
    {
        const auto p = wrapReadPosition (delaySmoother.getNextValue());

        // The wrapped position lies in [0, capacity): truncation is its floor, and each index needs at most
        // one correction.
        auto i0 = static_cast<int> (p);
        auto i1 = static_cast<int> (p + 1.0f);
        const auto frac = p - static_cast<float> (i0);

        if (i0 >= capacity)
            i0 -= capacity;

        if (i1 >= capacity)
            i1 -= capacity;

        const auto y0 = buffer[static_cast<size_t> (i0)];
        const auto y1 = buffer[static_cast<size_t> (i1)];
        return (y1 - y0) * frac + y0;
    }

    // Silences what the reader has still to deliver and ends any glide of the delay.
    void clear();

    int getCapacity() const { return capacity; }

    // The delay in samples. Owners may give it a glide with reset, but set it only through setDelay,
    // which keeps it inside the buffer.
    OnePoleSmoother delaySmoother;

private:
    int capacity;
    std::vector<float> buffer;
    int writeIndex = 0;

    float wrapReadPosition (float delay) const
    {
        auto p = static_cast<float> (writeIndex) - delay;

        if (p < 0.0f)
            p += static_cast<float> (capacity);

        if (p >= static_cast<float> (capacity))
            p -= static_cast<float> (capacity);

        return p;
    }
};
