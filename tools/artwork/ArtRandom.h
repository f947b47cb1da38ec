// A small seeded random source whose sequence is the same on every machine and library.
#pragma once

#include <cstdint>

class ArtRandom
{
public:
    explicit ArtRandom (uint64_t seed) : state (seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

    uint64_t nextBits()
    {
        // SplitMix64: every seed gives a well mixed, platform-independent stream.
        state += 0x9E3779B97F4A7C15ull;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    float nextFloat() { return (float) (nextBits() >> 40) * (1.0f / 16777216.0f); }

    float nextFloat (float low, float high) { return low + (high - low) * nextFloat(); }

    int nextInt (int count) { return (int) ((nextBits() >> 33) % (uint64_t) count); }

private:
    uint64_t state;
};
