// A four-line feedback delay network reverb with a Hadamard feedback matrix.
#include "dsp/FDN4.h"

#include <cmath>

namespace
{
constexpr float lineMilliseconds[4] = { 29.0f, 31.0f, 37.0f, 59.0f };

// Every line holds far more than the longest delay; the length is kept as it is.
constexpr float lineLengthMilliseconds = 7919.0f;

// Keeps the line sizes meaningful and their products inside an int.
int usableSampleRate (int sampleRate)
{
    return sampleRate < 1 ? 1 : (sampleRate > 1000000 ? 1000000 : sampleRate);
}
} // namespace

FDN4::FDN4 (int rate) :
    sampleRate (usableSampleRate (rate)),
    capacity (static_cast<int> (static_cast<float> (sampleRate) * lineLengthMilliseconds / 1000.0f))
{
    for (int i = 0; i < 4; ++i)
    {
        delays[i] = static_cast<float> (sampleRate) * lineMilliseconds[i] / 1000.0f;
        lines[i] = std::make_unique<BasicDelay> (capacity);
        lines[i]->setDelay (static_cast<int> (delays[i]));
    }
}

void FDN4::setDecay (float decayMs)
{
    auto samples = decayMs / 1000.0f * static_cast<float> (sampleRate);

    // Past 2^32 samples the gains are 1 to single precision anyway.
    const auto n = samples >= 1.0f ? (samples < 4294967040.0f ? static_cast<unsigned> (samples) : 4294967040u) : 0u;

    for (int i = 0; i < 4; ++i)
        gains[i] = n == 0 ? 0.0f : std::pow (10.0f, -3.0f * delays[i] / static_cast<float> (n));
}
