// Tests of the circular recording that grains read from.
#include "dsp/grain/IncrementalSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

using Grain::IncrementalSource;

namespace
{
// Builds count consecutive values starting at first, so ramp (3, 5.0f) gives 5, 6, 7 and each
// stored sample shows which write put it there.
std::vector<float> ramp (int count, float first)
{
    std::vector<float> values (static_cast<size_t> (count));
    std::iota (values.begin(), values.end(), first);
    return values;
}

// Copies the whole buffer in storage order, getSize() samples from getData(), not in the order the
// samples were written.
std::vector<float> contents (const IncrementalSource& source)
{
    return { source.getData(), source.getData() + source.getSize() };
}
} // namespace

TEST (IncrementalSource, WriteWrapsAtTheEndOfTheBuffer)
{
    IncrementalSource source (16);
    source.write (12, ramp (12, 100.0f).data());
    ASSERT_EQ (source.getWriteIndex(), 12u);

    // Twelve plus ten passes the end of 16: values 1 to 4 fill slots 12 to 15, values 5 to 10 wrap
    // into slots 0 to 5, and slots 6 to 11 keep 106 to 111 from the first write.
    source.write (10, ramp (10, 1.0f).data());

    EXPECT_EQ (source.getWriteIndex(), 6u);
    const std::vector<float> expected{ 5, 6, 7, 8, 9, 10, 106, 107, 108, 109, 110, 111, 1, 2, 3, 4 };
    EXPECT_EQ (contents (source), expected);
}

TEST (IncrementalSource, WriteEndingAtTheEndLeavesTheIndexAtTheLengthUntilTheNextWrite)
{
    IncrementalSource source (8);
    source.write (8, ramp (8, 1.0f).data());
    // A write that ends exactly at the end reports the length, 8, rather than 0; the next write
    // still starts at slot 0.
    EXPECT_EQ (source.getWriteIndex(), 8u);

    source.write (2, ramp (2, 50.0f).data());
    EXPECT_EQ (source.getWriteIndex(), 2u);
    EXPECT_EQ (source.getData()[0], 50.0f);
    EXPECT_EQ (source.getData()[1], 51.0f);
}

TEST (IncrementalSource, WriteLongerThanTheBufferKeepsTheNewestSamplesInPlace)
{
    // Eighteen samples into a buffer of 8 must leave the last 8 of them in the slots that 21
    // single writes would give. The indices are compared modulo 8 because one path may stop at the
    // length instead of 0.
    IncrementalSource once (8), sampleBySample (8);
    const auto input = ramp (21, 1.0f);

    once.write (3, input.data());
    once.write (18, input.data() + 3);

    for (const auto& x : input)
        sampleBySample.write (1, &x);

    EXPECT_EQ (contents (once), contents (sampleBySample));
    EXPECT_EQ (once.getWriteIndex() % 8, sampleBySample.getWriteIndex() % 8);
}

TEST (IncrementalSource, RecordsSamplesThatAreNotFiniteAsSilence)
{
    IncrementalSource source (4);
    const float input[] = { 1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -2.0f };
    // NaN and infinity are stored as 0, while the finite values around them are kept as they are.
    source.write (4, input);

    EXPECT_EQ (contents (source), (std::vector<float>{ 1.0f, 0.0f, 0.0f, -2.0f }));
}

struct OverrunCase
{
    double readPosition;
    int written;
    double delta;
    bool overruns;
    unsigned available;
};

class IncrementalSourceOverrun : public ::testing::TestWithParam<OverrunCase>
{
};

// Each case writes c.written zeros, moves the read position, then compares both the overrun check
// and the count of samples ahead of the reader with the expected values.
TEST_P (IncrementalSourceOverrun, ComparesTheMoveWithTheSamplesAhead)
{
    const auto& c = GetParam();
    IncrementalSource source (1000);
    const auto zeros = std::vector<float> (static_cast<size_t> (c.written));
    source.write (c.written, zeros.data());
    source.setReadPosition (c.readPosition);

    EXPECT_EQ (source.wouldOverrun (c.delta), c.overruns);
    EXPECT_EQ (source.getNumAvailable(), c.available);
}

// From 10 with the write index at 100 there are 90 samples ahead, so 90 fits and 90.5 does not.
// 1005 writes wrap the index to 5, so from 990 the count is 10 + 5 = 15. From 989.5 it is 15.5,
// which is still reported as 15.
INSTANTIATE_TEST_SUITE_P (
    Cases, IncrementalSourceOverrun,
    ::testing::Values (OverrunCase{ 10.0, 100, 90.0, false, 90 }, OverrunCase{ 10.0, 100, 90.5, true, 90 },
                       OverrunCase{ 990.0, 1005, 15.0, false, 15 }, // write index 5, behind the read position
                       OverrunCase{ 990.0, 1005, 16.0, true, 15 }, OverrunCase{ 989.5, 1005, 15.5, false, 15 }));

TEST (IncrementalSource, WrapPositionBringsAnyPositionIntoTheBuffer)
{
    IncrementalSource source (100);

    // -1 wraps to 99 and 250.5 to 50.5. A tiny negative must land on 0, not on the length, and NaN
    // or infinity also give 0.
    EXPECT_DOUBLE_EQ (source.wrapPosition (-1.0), 99.0);
    EXPECT_DOUBLE_EQ (source.wrapPosition (250.5), 50.5);
    EXPECT_DOUBLE_EQ (source.wrapPosition (-1.0e-300), 0.0);
    EXPECT_DOUBLE_EQ (source.wrapPosition (std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_DOUBLE_EQ (source.wrapPosition (std::numeric_limits<double>::infinity()), 0.0);

    const auto far = source.wrapPosition (1.0e300);
    EXPECT_TRUE (far >= 0.0 && far < 100.0);

    source.setReadPosition (95.0);
    // Advancing from 95 by 10 passes the end and comes back as 5.
    EXPECT_DOUBLE_EQ (source.advanceReadPosition (10.0), 5.0);
}
