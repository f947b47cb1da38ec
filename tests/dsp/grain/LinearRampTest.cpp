// Tests of the linear ramp that moves the freeze density on entering.
#include "dsp/grain/LinearRamp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
struct RampCase
{
    float from, to, numSteps;
    long expectedSteps;
};

// Steps until the ramp sits on its target; fails if it ever passes it.
long stepsToLand (LinearRamp& ramp, float from, long limit)
{
    long steps = 0;
    const auto rising = ramp.target > from;

    while (ramp.current != ramp.target && steps < limit)
    {
        ramp.getNextValue();
        ++steps;
        EXPECT_TRUE (rising ? ramp.current <= ramp.target : ramp.current >= ramp.target)
            << "passed the target at step " << steps;
    }

    return steps;
}

class LinearRampCases : public ::testing::TestWithParam<RampCase>
{
};
} // namespace

TEST_P (LinearRampCases, LandsExactlyOnItsTargetAfterItsSteps)
{
    const auto& c = GetParam();
    LinearRamp ramp;
    ramp.start (c.from, c.to, c.numSteps);

    EXPECT_EQ (stepsToLand (ramp, c.from, 10 * c.expectedSteps + 10), c.expectedSteps);
    EXPECT_EQ (ramp.current, c.to);
    EXPECT_EQ (ramp.getNextValue(), c.to);
}

INSTANTIATE_TEST_SUITE_P (
    Cases, LinearRampCases,
    ::testing::Values (RampCase{ 1.0f, 16.0f, 0.0f, 1 },               // an attack of 0 ms
                       RampCase{ 1.0f, 1.0f / 3.0f, 28800.0f, 28800 }, // long enough for rounding to pile up
                       RampCase{ 1.0f, 16.0f, 441000.0f, 441000 }, RampCase{ 16.0f, 1.0f, 220500.0f, 220500 },
                       RampCase{ 1.0f, 16.0f, 0.1f, 1 }, // a step ten times the distance
                       RampCase{ 1.0f, 2.0f, -5.0f, 1 },
                       RampCase{ 1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN(), 1 }));
