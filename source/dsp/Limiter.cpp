// A lookahead peak limiter with a ceiling of -1.5 dBFS.
#include "dsp/Limiter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Clamps the rate to [1, 1e7]; NaN fails the comparison and gives 1, as does anything below 1.
double usableSampleRate (double sampleRate)
{
    return sampleRate >= 1.0 ? std::min (sampleRate, 10000000.0) : 1.0;
}

// Smallest power of two not below n, e.g. 49 gives 64, so the ring index can wrap with a mask.
uint32_t nextPowerOfTwo (uint32_t n)
{
    uint32_t size = 1;

    while (size < n)
        size <<= 1;

    return size;
}
} // namespace

// At 48 kHz the lookahead is 48 samples; with maxBlockSize 512 the ring is 512 long.
Limiter::Limiter (double rate, int maxBlockSize) :
    lookahead (static_cast<uint32_t> (usableSampleRate (rate) * static_cast<double> (0.001f))),
    ringSize (nextPowerOfTwo (std::max (static_cast<uint32_t> (std::max (0, maxBlockSize)), lookahead + 1))),
    sampleRate (usableSampleRate (rate)),
    sampleRateF (static_cast<float> (sampleRate)),
    halfSampleRate (sampleRateF * 0.5f),
    attackCoeff (1.0f - std::exp (-1000.0f / halfSampleRate)),
    releaseCoeff (1.0f - std::exp (-66.666664f / halfSampleRate)),
    threshold (static_cast<double> (static_cast<float> (std::pow (10.0, -0.075)))),
    ring (ringSize, 0.0f)
{
    clear();
}

void Limiter::clear()
{
    std::fill (ring.begin(), ring.end(), 0.0f);
    // The gain threshold / envelope starts at 1, and process never feeds in less than the
    // threshold.
    envelope = static_cast<float> (threshold);
    envelopeD = threshold;
    heldPeak = threshold;
    holdCounter = 0;
    writeIndex = 0;
}
