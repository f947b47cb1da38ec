// A lookahead peak limiter with a ceiling of -1.5 dBFS.
#pragma once

#include <cstdint>
#include <vector>

class Limiter
{
public:
    // The ring holds at least maxBlockSize samples and always more than the lookahead.
    Limiter (double sampleRate, int maxBlockSize);

    // One sample in, the sample from lookahead samples ago out, scaled down to meet the ceiling.
    float process (float x);

    // Empties the ring and lets the gain start from 1 again, as after construction.
    void clear();

    // Read by the owner: its latency and dry-path delay are the smaller of the two.
    uint32_t lookahead;
    uint32_t ringSize;

private:
    double sampleRate;
    float sampleRateF;
    float halfSampleRate;
    float attackCoeff;
    float releaseCoeff;
    float envelope;
    double threshold;
    double envelopeD;
    double heldPeak;
    uint32_t holdCounter = 0;
    uint32_t writeIndex = 0;
    std::vector<float> ring;
};
