// Copying and clearing runs of samples.
#pragma once

// Copies numSamples floats from src to dst; a count of 0 or less touches nothing.
void copyFloats (int numSamples, const float* src, float* dst);

// Sets numSamples floats of dst to zero; a count of 0 or less touches nothing.
void zeroFloats (int numSamples, float* dst);
