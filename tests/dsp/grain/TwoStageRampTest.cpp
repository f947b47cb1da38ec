// Tests of the two-stage ramp that catches the freeze up with the live input on release.
#include "dsp/grain/TwoStageRamp.h"

#include <gtest/gtest.h>

TEST (TwoStageRamp, RampsOverSixtyPercentOfTheReleaseThenHoldsTheCatchUpDensity)
{
    TwoStageRamp ramp;
    ramp.start (48000.0f, 96000.0f, 1.0f);
    EXPECT_EQ (ramp.getDensity(), 1.0f);

    for (int step = 1; step < 28800; ++step)
    {
        ramp.first.getNextValue();
        ASSERT_GT (ramp.getDensity(), 1.0f / 3.0f) << "step " << step;
    }

    EXPECT_FLOAT_EQ (ramp.first.getNextValue(), 1.0f / 3.0f);
    EXPECT_EQ (ramp.first.current, ramp.first.target);
    EXPECT_FLOAT_EQ (ramp.getDensity(), 19200.0f / (19200.0f + 96000.0f));
}

TEST (TwoStageRamp, WithNothingToCatchUpTheDensityStaysLive)
{
    TwoStageRamp ramp;
    ramp.start (0.0f, 0.0f, 2.0f);
    ramp.first.getNextValue();
    EXPECT_EQ (ramp.getDensity(), 1.0f);

    ramp.start (4410.0f, 0.0f, 1.0f);
    EXPECT_EQ (ramp.getDensity(), 1.0f);
}
