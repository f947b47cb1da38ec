// Tests of the circular delay line: integer and fractional delays, call orders, limits and clearing.
#include "dsp/BasicDelay.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
std::vector<float> feedRamp (BasicDelay& line, int count, bool writeFirst)
{
    std::vector<float> out;

    for (int i = 1; i <= count; ++i)
    {
        if (writeFirst)
            line.write (static_cast<float> (i));

        out.push_back (line.read());

        if (!writeFirst)
            line.write (static_cast<float> (i));

        line.advance();
    }

    return out;
}
} // namespace

TEST (BasicDelay, IntegerDelayInEitherCallOrder)
{
    const std::vector<float> expected{ 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 };

    for (bool writeFirst : { true, false })
    {
        BasicDelay line (8);
        line.setDelay (3);
        EXPECT_EQ (feedRamp (line, 17, writeFirst), expected) << writeFirst;
    }
}

TEST (BasicDelay, ZeroDelayDependsOnTheCallOrder)
{
    BasicDelay writeFirst (8);
    EXPECT_EQ (feedRamp (writeFirst, 4, true), (std::vector<float>{ 1, 2, 3, 4 }));

    // Reading first returns the sample stored a whole buffer earlier.
    BasicDelay readFirst (8);
    EXPECT_EQ (feedRamp (readFirst, 12, false), (std::vector<float>{ 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4 }));
}

TEST (BasicDelay, FractionalDelayBlendsNeighbours)
{
    BasicDelay line (8);
    line.delaySmoother.setTarget (2.5f);
    const auto out = feedRamp (line, 7, true);
    EXPECT_EQ (out[6], 4.5f);
    EXPECT_EQ (out[3], 1.5f);
}

TEST (BasicDelay, DelaysOutsideTheBufferAreIgnored)
{
    BasicDelay line (8);
    line.setDelay (2);
    line.setDelay (8);
    line.setDelay (-1);
    EXPECT_EQ (feedRamp (line, 5, true), (std::vector<float>{ 0, 0, 1, 2, 3 }));

    line.setDelay (7);
    EXPECT_EQ (line.delaySmoother.target, 7.0f);
}

TEST (BasicDelay, ClearSilencesOnlyWhatIsStillToBeRead)
{
    BasicDelay line (8);
    line.setDelay (3);
    feedRamp (line, 10, true);

    // Slots now hold 9 10 3 4 5 6 7 8 and the next write goes to slot 2.
    line.clear();

    // Reading without writing looks back d slots from the write position.
    const float expectedAtDelay[] = { 0.0f, 0.0f, 0.0f, 0.0f, 7.0f, 6.0f, 5.0f, 4.0f };
    for (int delay = 1; delay < 8; ++delay)
    {
        line.setDelay (delay);
        EXPECT_EQ (line.read(), expectedAtDelay[delay]) << delay;
    }

    line.setDelay (3);
    line.read();
    EXPECT_EQ (feedRamp (line, 5, true), (std::vector<float>{ 0, 0, 0, 1, 2 }));
}

TEST (BasicDelay, ClearEndsAGlideOnItsTarget)
{
    BasicDelay line (16);
    line.delaySmoother.reset (100);
    line.setDelay (3);
    line.read();
    line.setDelay (9);
    line.read();
    EXPECT_NE (line.delaySmoother.current, 9.0f);

    line.clear();
    EXPECT_EQ (line.delaySmoother.current, 9.0f);

    // The snap is back: the next delay takes effect at once.
    line.setDelay (5);
    EXPECT_EQ (line.delaySmoother.current, 5.0f);
}
