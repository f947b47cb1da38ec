// Tests of the four-point cubic over a circular buffer: exact samples, wrapping at both ends, odd sizes.
#include "dsp/CubicInterpolator.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace
{
float cubic (float y0, float y1, float y2, float y3, float mu)
{
    const auto a0 = y3 - y2 - y0 + y1;
    const auto a1 = y0 - y1 - a0;
    const auto a2 = y2 - y0;
    return a0 * mu * mu * mu + a1 * mu * mu + a2 * mu + y1;
}

const std::vector<float> samples{ 3.0f, -1.0f, 4.0f, 1.0f, -5.0f, 9.0f, 2.0f };
} // namespace

TEST (CubicInterpolator, IntegerPositionsReturnTheSamples)
{
    CubicInterpolator interpolator;
    const auto n = static_cast<unsigned> (samples.size());

    for (unsigned i = 0; i < n; ++i)
        EXPECT_EQ (interpolator.interpolate (n, i, samples.data()), samples[i]) << i;

    EXPECT_EQ (interpolator.getLookahead(), 2);
}

TEST (CubicInterpolator, NeighboursWrapAtBothEnds)
{
    CubicInterpolator interpolator;
    const auto n = static_cast<unsigned> (samples.size());

    // At the start the sample before is the last one; near the end the two after are the first two.
    EXPECT_FLOAT_EQ (interpolator.interpolate (n, 0.25, samples.data()), cubic (2.0f, 3.0f, -1.0f, 4.0f, 0.25f));
    EXPECT_FLOAT_EQ (interpolator.interpolate (n, 3.5, samples.data()), cubic (4.0f, 1.0f, -5.0f, 9.0f, 0.5f));
    EXPECT_FLOAT_EQ (interpolator.interpolate (n, 5.75, samples.data()), cubic (-5.0f, 9.0f, 2.0f, 3.0f, 0.75f));
    EXPECT_FLOAT_EQ (interpolator.interpolate (n, 6.5, samples.data()), cubic (9.0f, 2.0f, 3.0f, -1.0f, 0.5f));
}

TEST (CubicInterpolator, BlockMatchesSingleReads)
{
    CubicInterpolator interpolator;
    const auto n = static_cast<unsigned> (samples.size());
    float block[5];
    interpolator.interpolateBlock (n, 2.3, samples.data(), 5, block);

    for (unsigned k = 0; k < 5; ++k)
        EXPECT_EQ (block[k], interpolator.interpolate (n, 2.3 + k, samples.data())) << k;
}

TEST (CubicInterpolator, OutOfRangeInputsStayInsideTheBuffer)
{
    CubicInterpolator interpolator;
    const auto n = static_cast<unsigned> (samples.size());

    // Positions outside the buffer wrap onto it.
    EXPECT_FLOAT_EQ (interpolator.interpolate (n, -0.5, samples.data()),
                     interpolator.interpolate (n, 6.5, samples.data()));
    EXPECT_FLOAT_EQ (interpolator.interpolate (n, 7.25, samples.data()),
                     interpolator.interpolate (n, 0.25, samples.data()));
    EXPECT_FLOAT_EQ (interpolator.interpolate (n, 22.5, samples.data()),
                     interpolator.interpolate (n, 1.5, samples.data()));
    EXPECT_EQ (interpolator.interpolate (n, NAN, samples.data()), 0.0f);
    EXPECT_EQ (interpolator.interpolate (n, -INFINITY, samples.data()), 0.0f);

    // Tiny buffers: empty is silent, one sample is a constant, two wrap onto each other.
    const float single = 0.75f;
    EXPECT_EQ (interpolator.interpolate (0, 0.5, nullptr), 0.0f);
    EXPECT_EQ (interpolator.interpolate (1, 0.5, &single), 0.75f);
    const float pair[] = { 1.0f, -1.0f };
    EXPECT_FLOAT_EQ (interpolator.interpolate (2, 1.5, pair), cubic (1.0f, -1.0f, 1.0f, -1.0f, 0.5f));
}
