// Tests of the Hann window's shape and its limits.
#include "dsp/HannWindow.h"

#include <gtest/gtest.h>

TEST (HannWindow, ShapeAndLimits)
{
    HannWindow window;

    const struct
    {
        float x;
        float expected;
    } cases[] = { { -0.1f, 0.0f }, { 0.0f, 0.0f }, { 0.25f, 0.5f }, { 0.5f, 1.0f },
                  { 0.75f, 0.5f }, { 1.0f, 0.0f }, { 1.1f, 0.0f } };

    for (const auto& c : cases)
        EXPECT_NEAR (window.getValue (c.x), c.expected, 1.0e-6f) << c.x;

    EXPECT_EQ (window.getValue (0.5f), 1.0f);
    EXPECT_EQ (window.getValue (-0.1f), 0.0f);
    EXPECT_EQ (window.getValue (1.1f), 0.0f);

    // Four grains a quarter apart overlap to a constant 2.
    for (float x : { 0.0f, 0.1f, 0.2f })
        EXPECT_NEAR (window.getValue (x) + window.getValue (x + 0.25f) + window.getValue (x + 0.5f)
                         + window.getValue (x + 0.75f),
                     2.0f, 1.0e-5f)
            << x;
}
