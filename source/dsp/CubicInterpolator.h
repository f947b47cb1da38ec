// Four-point cubic interpolation over a circular buffer.
#pragma once

#include "dsp/Interpolator.h"

class CubicInterpolator : public Interpolator
{
public:
    // Positions outside [0, size) are wrapped into it; a non-finite position or an empty buffer gives 0.
    float interpolate (unsigned size, double position, const float* data) override;
    void interpolateBlock (unsigned size, double position, const float* data, unsigned numSamples, float* out) override;
    int getLookahead() override { return 2; }
};
