// Tests of the counting allocator that the real-time tests rely on.
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <memory>

TEST (AllocationCounter, CountsOnlyInsideItsScope)
{
    auto before = std::make_unique<int> (1);
    testing_support::AllocationCounter counter;
    EXPECT_EQ (counter.count(), 0u);
    auto inside = std::make_unique<int> (2);
    EXPECT_EQ (counter.count(), 1u);
}
