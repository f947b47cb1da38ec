// A seeded Mersenne Twister that yields uniformly distributed floats in [min, max].
#pragma once

#include <random>

class UniformRandom
{
public:
    // A seed of 0 draws one from the operating system instead.
    UniformRandom (float min, float max, unsigned seed);

    // One draw of the engine per call; the top few draws map onto max itself.
    float next()
    {
        auto c = static_cast<float> (engine()) * 0x1p-32f;
        return (max - min) * c + min;
    }

private:
    std::mt19937 engine;
    float min;
    float max;
};
