// Tests of the one-pole glide: snapping, stepping, coefficients and the end of a glide.
#include "dsp/OnePoleSmoother.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>

TEST (OnePoleSmoother, FirstTargetJumpsAndLaterTargetsGlide)
{
    OnePoleSmoother smoother;
    smoother.reset (100);
    smoother.setTarget (0.8f);
    EXPECT_EQ (smoother.current, 0.8f);

    // A step at the target changes nothing but still ends the snap.
    EXPECT_EQ (smoother.getNextValue(), 0.8f);
    smoother.setTarget (0.2f);
    EXPECT_EQ (smoother.current, 0.8f);

    const auto first = smoother.getNextValue();
    EXPECT_LT (first, 0.8f);
    EXPECT_GT (first, 0.2f);

    smoother.resetToTarget();
    EXPECT_EQ (smoother.current, 0.2f);
    smoother.setTarget (-1.0f);
    EXPECT_EQ (smoother.current, -1.0f);
}

TEST (OnePoleSmoother, SkipMatchesRepeatedStepsAndZeroKeepsTheSnap)
{
    OnePoleSmoother skipped;
    skipped.skip (0);
    skipped.setTarget (3.0f);
    EXPECT_EQ (skipped.current, 3.0f);

    OnePoleSmoother stepped = skipped;
    skipped.reset (50);
    stepped.reset (50);
    skipped.setTarget (3.0f);
    stepped.setTarget (3.0f);
    skipped.skip (1);
    stepped.getNextValue();
    skipped.setTarget (-2.0f);
    stepped.setTarget (-2.0f);

    skipped.skip (37);
    for (int i = 0; i < 37; ++i)
        stepped.getNextValue();

    EXPECT_EQ (skipped.current, stepped.current);
    EXPECT_NE (skipped.current, -2.0f);
    EXPECT_FALSE (skipped.snapOnSet);
}

TEST (OnePoleSmoother, CoefficientFollowsTheGlideLength)
{
    for (int length : { 0, -5 })
    {
        OnePoleSmoother smoother;
        smoother.reset (length);
        EXPECT_EQ (smoother.coeff, 1.0f) << length;
        smoother.getNextValue();
        smoother.setTarget (0.7f);
        EXPECT_EQ (smoother.getNextValue(), 0.7f) << length;
    }

    OnePoleSmoother smoother;
    smoother.reset (480);
    EXPECT_EQ (smoother.coeff, static_cast<float> (1.0 - std::exp (-1.0 / 480.0)));

    smoother.getNextValue();
    smoother.setTarget (1.0f);
    smoother.skip (480);
    EXPECT_NEAR (smoother.current, 1.0f - std::exp (-1.0f), 1.0e-3f);
}

TEST (OnePoleSmoother, GlideEndsExactlyOnTheTarget)
{
    OnePoleSmoother smoother;
    smoother.reset (100);
    smoother.getNextValue();
    smoother.setTarget (0.3f);

    int steps = 0;
    while (smoother.getNextValue() != 0.3f && steps < 100000)
        ++steps;

    EXPECT_LT (steps, 100000);
    EXPECT_EQ (smoother.current, 0.3f);
}

TEST (OnePoleSmoother, SubnormalStepsAreFlushed)
{
    // From 0 the first step towards a tiny target would be subnormal: it is flushed to 0,
    // which leaves the value unchanged, so the glide lands on the target at once.
    OnePoleSmoother fromZero;
    fromZero.reset (100);
    fromZero.getNextValue();
    fromZero.setTarget (1.0e-37f);
    EXPECT_EQ (fromZero.getNextValue(), 1.0e-37f);

    // Gliding down towards 0 never yields a subnormal value.
    OnePoleSmoother towardsZero;
    towardsZero.reset (3);
    towardsZero.setTarget (1.0e-30f);
    towardsZero.getNextValue();
    towardsZero.setTarget (0.0f);

    for (int i = 0; i < 1000; ++i)
    {
        const auto value = towardsZero.getNextValue();
        ASSERT_NE (std::fpclassify (value), FP_SUBNORMAL) << i;
    }

    EXPECT_EQ (towardsZero.current, 0.0f);
}
