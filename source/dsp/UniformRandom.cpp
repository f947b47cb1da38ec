// A seeded Mersenne Twister that yields uniformly distributed floats in [min, max].
#include "dsp/UniformRandom.h"

namespace
{
std::mt19937::result_type chooseSeed (unsigned seed)
{
    if (seed != 0)
        return seed;

    std::random_device device;
    return static_cast<std::mt19937::result_type> (device());
}
} // namespace

UniformRandom::UniformRandom (float minimum, float maximum, unsigned seed) :
    engine (chooseSeed (seed)),
    min (minimum),
    max (maximum)
{
}
