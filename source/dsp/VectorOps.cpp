// Copying and clearing runs of samples.
#include "dsp/VectorOps.h"

#include <cstring>

// Uses memmove, so src and dst may overlap.
void copyFloats (int numSamples, const float* src, float* dst)
{
    if (numSamples > 0)
        std::memmove (dst, src, static_cast<size_t> (numSamples) * sizeof (float));
}

// All-zero bytes make a float 0.0 in IEEE 754.
void zeroFloats (int numSamples, float* dst)
{
    if (numSamples > 0)
        std::memset (dst, 0, static_cast<size_t> (numSamples) * sizeof (float));
}
