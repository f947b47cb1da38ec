// Tests of copying and clearing runs of samples.
#include "dsp/VectorOps.h"

#include <gtest/gtest.h>
#include <vector>

TEST (VectorOps, CopyAndZeroTouchOnlyTheirCount)
{
    const std::vector<float> source{ 1.0f, 2.0f, 3.0f, 4.0f };
    std::vector<float> target (4, 9.0f);

    // Only three of the four floats are copied, so the last keeps its 9.
    copyFloats (3, source.data(), target.data());
    EXPECT_EQ (target, (std::vector<float>{ 1.0f, 2.0f, 3.0f, 9.0f }));

    zeroFloats (2, target.data() + 1);
    EXPECT_EQ (target, (std::vector<float>{ 1.0f, 0.0f, 0.0f, 9.0f }));
}

TEST (VectorOps, CountsOfZeroOrLessTouchNothing)
{
    const std::vector<float> source{ 1.0f, 2.0f };
    std::vector<float> target (2, 9.0f);

    for (int count : { 0, -1, -1000 })
    {
        copyFloats (count, source.data(), target.data());
        zeroFloats (count, target.data());
        // With a count of zero or less the pointers are never used, so even null pointers are
        // allowed.
        copyFloats (count, nullptr, nullptr);
        zeroFloats (count, nullptr);
        EXPECT_EQ (target, (std::vector<float>{ 9.0f, 9.0f })) << count;
    }
}
