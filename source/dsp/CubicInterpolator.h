// Four-point cubic interpolation over a circular buffer.
#pragma once

#include "dsp/Interpolator.h"

#include <cmath>

class CubicInterpolator final : public Interpolator
{
public:
    // Positions outside [0, size) are wrapped into it; a non-finite position or an empty buffer gives 0.
    float interpolate (unsigned size, double position, const float* data) override
    {
        return valueAt (size, position, data);
    }
    void interpolateBlock (unsigned size, double position, const float* data, unsigned numSamples, float* out) override;
    int getLookahead() override { return 2; }

    // What interpolate returns, for callers that know the type and read it in a hot loop.
    static float valueAt (unsigned size, double position, const float* data)
    {
        const auto n = static_cast<int> (size);

        // Below two samples the neighbours wrap more than once; one sample is a constant signal.
        if (n < 2)
            return n == 1 ? data[0] : 0.0f;

        if (!(position >= 0.0 && position < static_cast<double> (n)))
        {
            if (!std::isfinite (position))
                return 0.0f;

            position -= std::floor (position / n) * n;

            if (!(position >= 0.0 && position < static_cast<double> (n)))
                position = 0.0;
        }

        const auto i = static_cast<int> (position);
        const auto mu = static_cast<float> (position - i);

        auto wrap = [n] (int index)
        {
            if (index < 0)
                return index + n;

            return index >= n ? index - n : index;
        };

        const auto y0 = data[wrap (i - 1)];
        const auto y1 = data[i];
        const auto y2 = data[wrap (i + 1)];
        const auto y3 = data[wrap (i + 2)];

        const auto a0 = y3 - y2 - y0 + y1;
        const auto a1 = y0 - y1 - a0;
        const auto a2 = y2 - y0;
        const auto a3 = y1;

        const auto mu2 = mu * mu;
        return a0 * mu * mu2 + a1 * mu2 + a2 * mu + a3;
    }
};
