// Tests of the tube shaper at its neutral settings.
#include "dsp/HellTube.h"

#include <cmath>
#include <gtest/gtest.h>

TEST (HellTube, MixZeroPassesTheSignalUnchanged)
{
    HellTube tube (48000.0f);
    tube.drive.setTarget (0.9f);
    tube.bias.setTarget (238.8f);
    tube.lfoA.setRate (2093.0f);
    tube.lfoB.setRate (32.7f);

    for (int i = 0; i < 1000; ++i)
    {
        const auto x = std::sin (0.05f * static_cast<float> (i));
        const auto dry = std::cos (0.11f * static_cast<float> (i)) * 3.0f;
        ASSERT_EQ (tube.process (dry, x), x) << i;
    }
}

TEST (HellTube, NoDriveOrBiasFollowsTheTriangleAlone)
{
    HellTube tube (48000.0f);
    tube.mix = 1.0f;

    // The triangle LFO of the shaper at its default 100 Hz.
    LFO triangle (48000.0f);
    triangle.setWaveform (LFO::triangle);
    triangle.setRate (100.0f);

    for (int i = 0; i < 1000; ++i)
    {
        const auto x = 0.25f + 0.001f * static_cast<float> (i);
        const auto factor = std::atan (2.0f * triangle.tick (false) - 1.0f);
        ASSERT_FLOAT_EQ (tube.process (0.7f, x), factor * x) << i;
    }
}

TEST (HellTube, FullMixBendsTheSignalByTheArcTangent)
{
    HellTube tube (48000.0f);
    tube.mix = 1.0f;
    tube.drive.setTarget (1.2f);

    // At the first sample both LFOs sit at phase 0: the triangle and sine give 0.5, so the offset is 0.
    EXPECT_FLOAT_EQ (tube.process (0.5f, 2.0f), std::atan (0.6f) * 2.0f);
}
