// A circular delay line with a smoothed fractional delay and a linear-interpolating read.
#pragma once

#include "dsp/DelayRead.h"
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

    float read() { return readDelayed (buffer.data(), capacity, writeIndex, delaySmoother.getNextValue()); }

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
};
