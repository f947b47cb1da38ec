// Tests of the raised-cosine crossfade: its shape, exact ends, turning back midway and skipping.
#include "dsp/Crossfade.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace
{
// Collects the next numSamples values of getNextValue, so the fade moves on by exactly that many
// steps.
std::vector<float> steps (Crossfade& fade, int numSamples)
{
    std::vector<float> shares;

    for (int i = 0; i < numSamples; ++i)
        shares.push_back (fade.getNextValue());

    return shares;
}
} // namespace

TEST (Crossfade, RisesAlongHalfACosineToExactlyOneAndFallsBackTheSameWay)
{
    Crossfade fade (240);
    // Before any target is set the fade rests at 0.
    EXPECT_EQ (fade.getNextValue(), 0.0f);

    fade.setTarget (true);
    const auto up = steps (fade, 240);

    // Step i+1 of 240 follows 0.5 - 0.5 cos (pi (i + 1) / 240); for example step 120 gives 0.5 and
    // step 240 gives 1.
    for (int i = 0; i < 240; ++i)
        ASSERT_NEAR (up[(size_t) i], 0.5 - 0.5 * std::cos (3.141592653589793 * (i + 1) / 240.0), 1.0e-6) << i;

    EXPECT_EQ (up.back(), 1.0f);
    EXPECT_FALSE (fade.isRunning());
    EXPECT_EQ (fade.getNextValue(), 1.0f);

    fade.setTarget (false);
    const auto down = steps (fade, 240);
    // Falling retraces the rise one step back from the top, so the first value down is the rise's
    // next-to-last value, up[238].
    EXPECT_EQ (down[0], up[238]);
    EXPECT_EQ (down.back(), 0.0f);
}

TEST (Crossfade, TurnedBackMidwayItRetracesItsWayWithoutAStep)
{
    Crossfade fade (240);
    fade.setTarget (true);
    const auto up = steps (fade, 100);

    fade.setTarget (false);
    const auto back = steps (fade, 100);

    // After 100 steps the fade stands at up[99], so turning back lands first on up[98], then
    // up[97], and the hundredth step reaches 0.
    for (int i = 0; i < 99; ++i)
        ASSERT_EQ (back[(size_t) i], up[(size_t) (98 - i)]) << i;

    EXPECT_EQ (back.back(), 0.0f);
    EXPECT_FALSE (fade.isRunning());
}

TEST (Crossfade, SkipMovesOnAsManyStepsDoAndStopsAtTheTarget)
{
    for (const auto skipped : { 1, 37, 239, 240, 5000 })
    {
        SCOPED_TRACE (skipped);
        Crossfade stepped (240);
        stepped.setTarget (true);
        // The copy is taken after setTarget, so both fades start from the same state.
        auto jumped = stepped;

        steps (stepped, skipped);
        jumped.skip (skipped);
        EXPECT_EQ (jumped.getNextValue(), stepped.getNextValue());

        stepped.setTarget (false);
        jumped.setTarget (false);
        steps (stepped, 20);
        jumped.skip (20);
        EXPECT_EQ (jumped.getNextValue(), stepped.getNextValue());
    }

    Crossfade finished (240);
    finished.setTarget (true);
    finished.getNextValue();
    // finish goes straight to the target from partway through the fade.
    finished.finish();
    EXPECT_FALSE (finished.isRunning());
    EXPECT_EQ (finished.getNextValue(), 1.0f);
}
