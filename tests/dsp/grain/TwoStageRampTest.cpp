// Tests of the two-stage ramp that catches the freeze up with the live input on release.
#include "dsp/grain/TwoStageRamp.h"

#include <gtest/gtest.h>

#include <limits>

TEST (TwoStageRamp, RampsOverSixtyPercentOfTheReleaseThenHoldsTheCatchUpDensity)
{
    TwoStageRamp ramp;
    // The density starts at 1 before any step is taken.
    ramp.start (48000.0f, 96000.0f, 1.0f);
    EXPECT_EQ (ramp.getDensity(), 1.0f);

    // 60% of 48000 is 28800 steps. The first 28799 stay above 1/3 and the last lands on it
    // exactly. The hold then uses the remaining 19200 samples: 19200 / (19200 + 96000).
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
    // With a zero second argument there is nothing to catch up, so the density stays at 1, even
    // after a step or a release of 4410.
    ramp.start (0.0f, 0.0f, 2.0f);
    ramp.first.getNextValue();
    EXPECT_EQ (ramp.getDensity(), 1.0f);

    ramp.start (4410.0f, 0.0f, 1.0f);
    EXPECT_EQ (ramp.getDensity(), 1.0f);
}

// The Part's worked example again, with the lag the read position actually has once the first stage has landed,
// 28800 samples into a release of 48000.
TEST (TwoStageRamp, TheHoldSpeedsUpOnlyForALagLargerThanPlanned)
{
    const auto planned = 19200.0f / (19200.0f + 96000.0f);
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto infinity = std::numeric_limits<double>::infinity();

    const struct
    {
        const char* name;
        double lag, played;
        float expected;
    } cases[] = {
        { "lag as planned", 96000.0, 28800.0, planned },
        { "lag made up by a first stage from density 1", 80000.0, 28800.0, planned },
        { "no lag", 0.0, 28800.0, planned },
        { "lag grown by a first stage from above 1", 120000.0, 28800.0, 19200.0f / (19200.0f + 120000.0f) },
        { "landed late", 120000.0, 30000.0, 18000.0f / (18000.0f + 120000.0f) },
        { "no samples left: closed at the next grain", 120000.0, 48000.0, 1.0f / 120001.0f },
        { "past the end", 120000.0, 60000.0, 1.0f / 120001.0f },
        { "lag not a number", nan, 28800.0, planned },
        { "endless lag", infinity, 28800.0, planned },
        { "count not a number", 120000.0, nan, planned },
    };

    // A lag at or below the planned 96000 keeps the planned density. A larger lag uses the samples
    // left, 48000 minus played, e.g. 18000 / (18000 + 120000) when landing at 30000. None left
    // gives 1 / (1 + lag). NaN or infinite inputs keep the plan, and holdPlanned is set every
    // time.
    for (const auto& c : cases)
    {
        TwoStageRamp ramp;
        ramp.start (48000.0f, 96000.0f, 1.0f);
        ramp.planHold (c.lag, c.played);
        EXPECT_FLOAT_EQ (ramp.holdDensity, c.expected) << c.name;
        EXPECT_TRUE (ramp.holdPlanned) << c.name;
    }
}
