// Tests of the seeded uniform random source: its sequence, its range and its exact maximum.
#include "dsp/UniformRandom.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>

TEST (UniformRandom, FollowsTheMersenneTwisterOfItsSeed)
{
    UniformRandom random (0.0f, 1.0f, 420);
    UniformRandom twin (0.0f, 1.0f, 420);
    UniformRandom scaled (-3.0f, 600.0f, 420);
    std::mt19937 reference (420);

    for (int i = 0; i < 10000; ++i)
    {
        const auto c = static_cast<float> (reference()) * 0x1p-32f;
        const auto value = random.next();
        ASSERT_EQ (value, c) << i;
        ASSERT_EQ (twin.next(), value) << i;
        ASSERT_EQ (scaled.next(), 603.0f * c + -3.0f) << i;
    }
}

TEST (UniformRandom, TheTopDrawsGiveExactlyTheMaximum)
{
    // The 36th draw of this seed is 2^32 - 55, which rounds to 2^32 as a float.
    constexpr unsigned seed = 508205;
    UniformRandom unit (0.0f, 1.0f, seed);
    UniformRandom frames (0.0f, 600.0f, seed);

    for (int i = 0; i < 35; ++i)
    {
        EXPECT_LT (unit.next(), 1.0f);
        frames.next();
    }

    EXPECT_EQ (unit.next(), 1.0f);
    EXPECT_EQ (frames.next(), 600.0f);
}

TEST (UniformRandom, SeedZeroDrawsValuesInRange)
{
    UniformRandom random (2.0f, 5.0f, 0);

    for (int i = 0; i < 1000; ++i)
    {
        const auto value = random.next();
        ASSERT_GE (value, 2.0f);
        ASSERT_LE (value, 5.0f);
    }
}
