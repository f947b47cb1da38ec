// Tests of the four-line feedback delay network: sizes, the first echo and decay gains.
#include "dsp/FDN4.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
// The index of the first non-zero output after a unit impulse into a fresh network.
int firstEchoIndex (FDN4& network, float& value)
{
    for (int i = 0; i < 10000; ++i)
    {
        value = network.process (i == 0 ? 1.0f : 0.0f);
        if (value != 0.0f)
            return i;
    }

    return -1;
}
} // namespace

TEST (FDN4, SizesAndFirstEchoAtCommonRates)
{
    const struct
    {
        int sampleRate;
        int capacity;
        float delays[4];
        int firstEcho;
    } cases[] = { { 48000, 380112, { 1392.0f, 1488.0f, 1776.0f, 2832.0f }, 1392 },
                  { 44100, 349227, { 1278.9f, 1367.1f, 1631.7f, 2601.9f }, 1278 } };

    for (const auto& c : cases)
    {
        FDN4 network (c.sampleRate);
        EXPECT_EQ (network.getCapacity(), c.capacity) << c.sampleRate;

        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ (network.getDelay (i), c.delays[i]) << c.sampleRate << " line " << i;

        network.setDecay (750.0f);
        float value = 0.0f;
        EXPECT_EQ (firstEchoIndex (network, value), c.firstEcho) << c.sampleRate;
        EXPECT_EQ (value, 0.25f * network.getGain (0)) << c.sampleRate;
    }
}

TEST (FDN4, GainsFollowTheDecayTime)
{
    FDN4 network (48000);

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (network.getGain (i), 0.0f) << "before any decay is set";

    network.setDecay (200.0f);
    const auto shortGain = network.getGain (0);
    EXPECT_FLOAT_EQ (shortGain, std::pow (10.0f, -3.0f * 1392.0f / 9600.0f));

    network.setDecay (755.0f);
    float previous = 0.0f;
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_GT (network.getGain (0), shortGain);
        EXPECT_LT (network.getGain (i), 1.0f) << i;

        // Longer lines lose more per pass.
        if (i > 0)
        {
            EXPECT_LT (network.getGain (i), previous) << i;
        }

        previous = network.getGain (i);
    }

    network.setDecay (1.0e9f);
    for (int i = 0; i < 4; ++i)
        EXPECT_LT (network.getGain (i), 1.0f) << i;
}

TEST (FDN4, ZeroOrInvalidDecaySilencesTheNetwork)
{
    for (float decay : { 0.0f, 0.01f, -50.0f, NAN })
    {
        FDN4 network (48000);
        network.setDecay (decay);

        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (network.getGain (i), 0.0f) << decay;

        float peak = 0.0f;
        for (int i = 0; i < 6000; ++i)
            peak = std::max (peak, std::abs (network.process (i == 0 ? 1.0f : 0.0f)));

        EXPECT_EQ (peak, 0.0f) << decay;
    }
}
