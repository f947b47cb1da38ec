// Tests of the chorus and its delay voices: constants, the full sweep, and the mix at both ends.
#include "dsp/Chorus.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

TEST (Chorus, VoiceConstantsAt48k)
{
    Chorus chorus (2, 48000.0f);
    const auto& voices = chorus.getVoices();
    ASSERT_EQ (voices.size(), 2u);

    for (const auto& channel : voices)
    {
        ASSERT_EQ (channel.size(), 2u);
        const auto& swept = *channel[0];
        const auto& fixed = *channel[1];

        EXPECT_EQ (swept.getBaseDelay(), 319);
        EXPECT_FLOAT_EQ (swept.getDepth(), 384.0f);
        EXPECT_FLOAT_EQ (swept.getRate(), 0.20225425f);

        // The swept voice holds its deepest delay and the read's neighbour.
        EXPECT_GE (swept.getCapacity(), 319 + 384 + 2);
        EXPECT_LE (swept.getCapacity(), 319 + 384 + 4);

        EXPECT_EQ (fixed.getCapacity(), 1278);
        EXPECT_EQ (fixed.getBaseDelay(), 517);
        EXPECT_EQ (fixed.getDepth(), 0.0f);
        EXPECT_FLOAT_EQ (fixed.getRate(), 0.20225425f);
    }
}

TEST (Chorus, FixedVoiceIsAPlainDelay)
{
    Chorus chorus (1, 48000.0f);
    auto& fixed = *chorus.getVoices()[0][1];

    for (int t = 0; t < 2000; ++t)
    {
        const auto out = fixed.process (static_cast<float> (t + 1));
        ASSERT_EQ (out, t < 517 ? 0.0f : static_cast<float> (t + 1 - 517)) << t;
    }
}

TEST (Chorus, SweptVoiceNeverWrapsOntoNewSamples)
{
    // Fed a ramp, the swept voice returns the ramp delayed by 319 to 703 samples over a whole sweep;
    // a read that wrapped onto the newest samples would return a far larger value.
    Chorus chorus (1, 48000.0f);
    auto& swept = *chorus.getVoices()[0][0];
    float smallestDelay = 1.0e9f;
    float largestDelay = 0.0f;

    for (int t = 0; t < 240000; ++t)
    {
        const auto out = swept.process (static_cast<float> (t));

        if (t >= 704)
        {
            const auto delay = static_cast<float> (t) - out;
            ASSERT_GE (delay, 318.9f) << t;
            ASSERT_LE (delay, 703.5f) << t;
            smallestDelay = std::min (smallestDelay, delay);
            largestDelay = std::max (largestDelay, delay);
        }
    }

    EXPECT_NEAR (smallestDelay, 319.0f, 0.5f);
    EXPECT_NEAR (largestDelay, 703.0f, 0.5f);
}

TEST (Chorus, MixAtBothEnds)
{
    const int numSamples = 3000;
    std::vector<float> input (numSamples);
    for (int i = 0; i < numSamples; ++i)
        input[static_cast<size_t> (i)] =
            std::sin (0.01f * static_cast<float> (i)) + 0.1f * std::sin (0.37f * static_cast<float> (i));

    {
        Chorus chorus (2, 48000.0f);
        chorus.setMixSmoothing (0);
        chorus.setMix (0.0f);
        auto left = input;
        auto right = input;
        float* channels[] = { left.data(), right.data() };
        chorus.process (channels, numSamples);
        EXPECT_EQ (left, input);
        EXPECT_EQ (right, input);
    }

    {
        Chorus chorus (3, 48000.0f);
        Chorus reference (1, 48000.0f);
        chorus.setMixSmoothing (0);
        chorus.setMix (1.0f);
        auto first = input;
        auto second = input;
        auto third = input;
        float* channels[] = { first.data(), second.data(), third.data() };
        chorus.process (channels, numSamples);

        auto& swept = *reference.getVoices()[0][0];
        auto& fixed = *reference.getVoices()[0][1];

        for (int i = 0; i < numSamples; ++i)
        {
            const auto x = input[static_cast<size_t> (i)];
            const auto mean = (swept.process (x) + fixed.process (x)) * 0.5f;
            const auto k = static_cast<size_t> (i);

            // Only the second channel is inverted.
            ASSERT_EQ (first[k], mean) << i;
            ASSERT_EQ (second[k], -mean) << i;
            ASSERT_EQ (third[k], mean) << i;
        }
    }
}

TEST (Chorus, MixStartsAtHalfAndLaterChangesGlide)
{
    Chorus chorus (1, 48000.0f);
    std::vector<float> samples (200, 1.0f);
    float* channels[] = { samples.data() };

    // Before the voices deliver, the output is the dry share (1 - g) of a constant 1.
    chorus.process (channels, 1);
    EXPECT_EQ (samples[0], 0.5f);

    chorus.setMix (1.0f);
    float* rest[] = { samples.data() + 1 };
    chorus.process (rest, 199);
    EXPECT_GT (samples[1], 0.48f);
    EXPECT_LT (samples[1], 0.5f);
    EXPECT_LT (samples[199], 0.15f);
    EXPECT_GT (samples[199], 0.0f);
}

TEST (WowDelay, SettersKeepTheSweepInsideTheBuffer)
{
    WowDelay voice (48000, 10);
    EXPECT_EQ (voice.getCapacity(), 20);

    voice.setBaseDelay (20);
    voice.setBaseDelay (-1);
    EXPECT_EQ (voice.getBaseDelay(), 0);

    voice.setBaseDelay (12);
    voice.setDepth (100.0f);
    EXPECT_EQ (voice.getDepth(), 7.0f);

    voice.setDepth (-3.0f);
    EXPECT_EQ (voice.getDepth(), 0.0f);
}
