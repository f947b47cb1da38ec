// Gradient noise for textures and the portal's gas: plain, or tiling with a whole number of cells.
#pragma once

#include <cstdint>

namespace Noise
{
uint32_t hash (int x, int y, uint32_t seed);

// Gradient noise in about [-1, 1]; the lattice repeats every periodX by periodY cells.
float tiled (float x, float y, int periodX, int periodY, uint32_t seed);

// Sum of octaves, each twice the frequency and half the weight of the one before;
// tiles like tiled() with the first octave's periods.
float tiledFbm (float x, float y, int periodX, int periodY, int octaves, uint32_t seed);

// Plain noise that never repeats within any picture drawn here.
float plain (float x, float y, uint32_t seed);
float plainFbm (float x, float y, int octaves, uint32_t seed);
} // namespace Noise
