// A lookahead peak limiter with a ceiling of -1.5 dBFS.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

class Limiter
{
public:
    // The ring holds at least maxBlockSize samples and always more than the lookahead.
    Limiter (double sampleRate, int maxBlockSize);

    // One sample in, the sample from lookahead samples ago out, scaled down to meet the ceiling.
    float process (float x)
    {
        // An infinite input is held as the largest float, so the envelope can release from it.
        const auto p = static_cast<double> (
            std::min (std::max (static_cast<float> (threshold), std::abs (x)), std::numeric_limits<float>::max()));

        if (holdCounter > lookahead || p > heldPeak)
        {
            heldPeak = p;
            holdCounter = 0;
        }

        ++holdCounter;

        const auto t = static_cast<float> (heldPeak);

        if (std::abs (t - envelope) < 0.01f)
            envelope = t;

        const auto c = t > envelope ? attackCoeff : releaseCoeff;
        envelope = (t - envelope) * c + envelope;
        envelopeD = static_cast<double> (envelope);

        const auto g = std::min (1.0f, static_cast<float> (threshold / envelopeD));

        const auto mask = ringSize - 1;
        const auto y = ring[(writeIndex - lookahead) & mask];
        ring[writeIndex] = x;
        writeIndex = (writeIndex + 1) & mask;

        return static_cast<float> (static_cast<double> (g) * static_cast<double> (y));
    }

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
