// A delay voice whose delay is swept by a slow cosine, read with linear interpolation.
#pragma once

#include "dsp/OnePoleSmoother.h"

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

    float process (float x);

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
