// Tests of the fixed supply of granules.
#include "dsp/grain/Pool.h"

#include <gtest/gtest.h>

using Grain::Granule;
using Grain::Pool;

TEST (Pool, AcquireReturnsTheGranuleReleasedLastInTheFreshState)
{
    // Capacity is the product of the two arguments: the later tests get exactly 2 × 3 = 6 granules
    // and 2 × 2 = 4.
    Pool pool (1, 4);
    auto* first = pool.acquire();
    auto* second = pool.acquire();
    second->gain = 0.0f;
    second->startTime = 7.0;
    second->started = true;

    // release takes an index into the active list. Releasing second and then first leaves first on
    // top, so acquire hands them back last-released-first. second returns with gain 1, startTime
    // 0, started false and a null source.
    ASSERT_TRUE (pool.release (1)); // second
    ASSERT_TRUE (pool.release (0)); // first

    auto* again = pool.acquire();
    EXPECT_EQ (again, first);
    EXPECT_EQ (pool.acquire(), second);
    EXPECT_EQ (second->gain, 1.0f);
    EXPECT_EQ (second->startTime, 0.0);
    EXPECT_FALSE (second->started);
    EXPECT_EQ (second->source, nullptr);
}

TEST (Pool, ReleaseMovesTheLastActiveGranuleIntoTheGap)
{
    Pool pool (2, 2);
    Granule* granules[] = { pool.acquire(), pool.acquire(), pool.acquire() };

    // With [g0, g1, g2] active, releasing slot 0 moves g2 into the gap and leaves g1 in place, so
    // active order is not kept.
    pool.release (0);

    ASSERT_EQ (pool.getNumActive(), 2u);
    EXPECT_EQ (pool.getActive (0), granules[2]);
    EXPECT_EQ (pool.getActive (1), granules[1]);
    EXPECT_EQ (pool.getNumFree(), 2u);
}

TEST (Pool, AnEmptyFreeListYieldsNoGranule)
{
    Pool pool (2, 3);

    for (int i = 0; i < 6; ++i)
        ASSERT_NE (pool.acquire(), nullptr);

    // Once all six granules are active, acquire returns nullptr and the active count stays at 6.
    EXPECT_EQ (pool.acquire(), nullptr);
    EXPECT_EQ (pool.getNumActive(), 6u);
}

TEST (Pool, ARefusedReleaseKeepsTheGranuleActiveAndClearsItsStart)
{
    Pool pool (1, 2);
    auto* granule = pool.acquire();
    pool.markStarted (granule);
    pool.setReleasePredicate ([] (Granule*) { return false; });

    // When the predicate refuses, release returns false and the granule stays active, but its
    // started flag is still cleared. Passing nullptr afterwards restores the default predicate.
    EXPECT_FALSE (pool.release (0));
    EXPECT_EQ (pool.getNumActive(), 1u);
    EXPECT_FALSE (granule->started);

    pool.setReleasePredicate (nullptr); // back to the default, which agrees
    EXPECT_TRUE (pool.release (0));
    EXPECT_EQ (pool.getNumFree(), 2u);
}
