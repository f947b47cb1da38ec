// Gradient noise for textures and the portal's gas.
#include "Noise.h"

#include <cmath>

namespace Noise
{
// Multiplies the seed and each coordinate by its own odd constant and XORs them together. It then
// alternates shift-XOR steps with multiplies so that every input bit spreads over the result.
// Negative coordinates convert to unsigned modulo 2^32 and hash like any others.
uint32_t hash (int x, int y, uint32_t seed)
{
    uint32_t h = seed * 0x27D4EB2Du ^ (uint32_t) x * 0x85EBCA6Bu ^ (uint32_t) y * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

namespace
{
inline int wrap (int i, int period)
{
    // The C++ remainder keeps the sign of i, so wrap (-1, 5) first gives -1 and then 4; every
    // result lies in [0, period).
    const int m = i % period;
    return m < 0 ? m + period : m;
}

inline float fade (float t)
{
    // The quintic 6t^5 - 15t^4 + 10t^3 takes 0 to 0 and 1 to 1, with zero slope and zero curvature
    // at both ends, so neighbouring cells meet without creases.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

inline float gradientDot (uint32_t h, float dx, float dy)
{
    // Eight evenly spread directions.
    static const float gx[8] = { 1.0f, 0.7071f, 0.0f, -0.7071f, -1.0f, -0.7071f, 0.0f, 0.7071f };
    static const float gy[8] = { 0.0f, 0.7071f, 1.0f, 0.7071f, 0.0f, -0.7071f, -1.0f, -0.7071f };
    // The hash's top three bits give an index from 0 to 7.
    const int i = (int) (h >> 29);
    return gx[i] * dx + gy[i] * dy;
}

float lattice (float x, float y, int periodX, int periodY, uint32_t seed)
{
    const float fx = std::floor (x);
    const float fy = std::floor (y);
    const int ix = (int) fx;
    const int iy = (int) fy;
    const float dx = x - fx;
    const float dy = y - fy;

    // A period of zero or less leaves the indices unwrapped; plain() passes 0 to get noise that
    // does not repeat.
    const int x0 = periodX > 0 ? wrap (ix, periodX) : ix;
    const int x1 = periodX > 0 ? wrap (ix + 1, periodX) : ix + 1;
    const int y0 = periodY > 0 ? wrap (iy, periodY) : iy;
    const int y1 = periodY > 0 ? wrap (iy + 1, periodY) : iy + 1;

    const float n00 = gradientDot (hash (x0, y0, seed), dx, dy);
    const float n10 = gradientDot (hash (x1, y0, seed), dx - 1.0f, dy);
    const float n01 = gradientDot (hash (x0, y1, seed), dx, dy - 1.0f);
    const float n11 = gradientDot (hash (x1, y1, seed), dx - 1.0f, dy - 1.0f);

    const float u = fade (dx);
    const float v = fade (dy);
    const float a = n00 + (n10 - n00) * u;
    const float b = n01 + (n11 - n01) * u;
    return (a + (b - a) * v) * 1.41f;
}
} // namespace

float tiled (float x, float y, int periodX, int periodY, uint32_t seed)
{
    return lattice (x, y, periodX, periodY, seed);
}

float tiledFbm (float x, float y, int periodX, int periodY, int octaves, uint32_t seed)
{
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;

    for (int i = 0; i < octaves; ++i)
    {
        // Each octave gets its own seed, 101 apart. The periods double along with the coordinates,
        // so a 4-cell period over x in [0, 4) becomes 8 cells over [0, 8), and every octave
        // repeats at the same place.
        sum += weight * lattice (x, y, periodX, periodY, seed + (uint32_t) i * 101u);
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        periodX *= 2;
        periodY *= 2;
        weight *= 0.5f;
    }

    return sum / total;
}

float plain (float x, float y, uint32_t seed)
{
    return lattice (x, y, 0, 0, seed);
}

float plainFbm (float x, float y, int octaves, uint32_t seed)
{
    return tiledFbm (x, y, 0, 0, octaves, seed);
}
} // namespace Noise
