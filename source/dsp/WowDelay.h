// A delay voice whose delay is swept by a slow cosine, read with linear interpolation.
#pragma once

#include "dsp/DelayRead.h"
#include "dsp/OnePoleSmoother.h"
#include "dsp/Trigonometry.h"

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

        // Without depth the sweep adds exactly nothing, so its cosine is not worth computing.
        const auto sweep =
            depth != 0.0f
                ? static_cast<float> (1.0 - (Trigonometry::cosine (lfoPhase * 6.2831854820251465) + 1.0) * 0.5) * depth
                : 0.0f;
        lfoPhase += increment;

        if (lfoPhase >= 1.0)
            lfoPhase -= 1.0;

        delaySmoother.setTarget (sweep + static_cast<float> (baseDelay));

        // The delay never exceeds the buffer, so the shared read's single correction suffices.
        const auto y = readDelayed (buffer.data(), capacity, writeIndex, delaySmoother.getNextValue());

        if (++writeIndex >= capacity)
            writeIndex = 0;

        return y;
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
