// A four-line feedback delay network reverb with a Hadamard feedback matrix.
#pragma once

#include "dsp/BasicDelay.h"

#include <memory>

class FDN4
{
public:
    explicit FDN4 (int sampleRate);

    // Sets every line's loop gain so that a circulating signal loses 60 dB in decayMs;
    // a decay of 0 or less (or until it is first called) silences the network.
    void setDecay (float decayMs);

    float process (float x);

    int getCapacity() const { return capacity; }
    float getDelay (int line) const { return delays[line]; }
    float getGain (int line) const { return gains[line]; }

private:
    int sampleRate;
    int capacity;
    float delays[4];
    std::unique_ptr<BasicDelay> lines[4];
    float gains[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
};
