// The density of a release: a ramp over the first 60 % of it, then a density that closes the remaining lag.
#pragma once

#include "dsp/grain/LinearRamp.h"

struct TwoStageRamp
{
    LinearRamp first;
    float holdDensity = 1.0f;

    // length is the release in samples and remaining the samples by which the read position lags the input.
    // The first stage ramps from from to length / (length + remaining) over 0.6 * length steps; the rest
    // holds the density at which the read position covers the remaining lag exactly by the end.
    // With nothing to release and nothing to catch up (both 0) the density stays at 1.
    void start (float length, float remaining, float from);

    // The first stage's value until it reaches its target, then the hold density.
    float getDensity() const { return first.current != first.target ? first.current : holdDensity; }
};
