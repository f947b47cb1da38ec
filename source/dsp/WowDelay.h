// A delay voice whose delay is swept by a slow cosine, read with linear interpolation.
#pragma once

#include "dsp/OnePoleSmoother.h"

#include <cmath>
#include <vector>

class WowDelay
{
public:
    // The buffer holds twice maxDelay samples (at least one).
    WowDelay (int sampleRate, int maxDelay);

    // Delays outside [0, capacity) are ignored.
    void setBaseDelay (int samples);

    // The sweep depth in samples, limited so that the deepest delay stays inside the buffer.
    void setDepth (float samples);

    void setRate (float hz);

    float process (float x)
    {
        buffer[static_cast<size_t> (writeIndex)] = x;

        const auto m = std::cos (lfoPhase * 6.2831854820251465);
        lfoPhase += increment;

        if (lfoPhase >= 1.0)
            lfoPhase -= 1.0;

        delaySmoother.setTarget (static_cast<float> (1.0 - (m + 1.0) * 0.5) * depth + static_cast<float> (baseDelay));
        const auto d = delaySmoother.getNextValue();

        const auto size = static_cast<float> (capacity);
        auto p = static_cast<float> (writeIndex) - d;

        // The delay never exceeds the buffer, so one correction suffices.
        if (p < 0.0f)
            p += size;

        if (p >= size)
            p -= size;

        // p is not negative here, so truncation is its floor.
        auto i0 = static_cast<int> (p);
        auto i1 = static_cast<int> (p + 1.0f);
        const auto frac = p - static_cast<float> (i0);

        if (i0 >= capacity)
            i0 -= capacity;

        if (i1 >= capacity)
            i1 -= capacity;

        const auto y0 = buffer[static_cast<size_t> (i0)];
        const auto y1 = buffer[static_cast<size_t> (i1)];

        if (++writeIndex >= capacity)
            writeIndex = 0;

        return (y1 - y0) * frac + y0;
    }

    int getCapacity() const { return capacity; }
    int getBaseDelay() const { return baseDelay; }
    float getDepth() const { return depth; }
    float getRate() const { return rate; }

private:
    int sampleRate;
    float depth = 0.0f;
    int baseDelay = 0;
    int capacity;
    std::vector<float> buffer;
    double lfoPhase = 0.0;
    double increment = 0.0;
    float rate = 1.0f;
    int writeIndex = 0;
    OnePoleSmoother delaySmoother;

    void limitDepth();
};
