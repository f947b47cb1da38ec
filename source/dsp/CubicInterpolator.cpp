// Four-point cubic interpolation over a circular buffer.
#include "dsp/CubicInterpolator.h"

void CubicInterpolator::interpolateBlock (unsigned size, double position, const float* data, unsigned numSamples,
                                          float* out)
{
    for (unsigned k = 0; k < numSamples; ++k)
        out[k] = valueAt (size, position + static_cast<double> (k), data);
}
