// Tests of the chorus and its delay voices: constants, the full sweep, and the mix at both ends.
#include "dsp/Chorus.h"
#include "support/SmootherStep.h"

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

TEST (Chorus, SweptVoiceFollowsTheCosineSweep)
{
    // At LFO phase p the swept voice aims at base + depth * (1 - cos (2 pi p)) / 2 samples, 319 + 384 at
    // 48 kHz: the base at phase 0, base plus depth half a cycle later. Its 3 ms smoother glides after that
    // aim, starting on it. Fed a ramp, the voice returns the ramp less its delay.
    const float sampleRate = 48000.0f;
    const float rate = 0.20225425f;
    const auto base = static_cast<float> (static_cast<int> (sampleRate * 0.00666f));
    const auto depth = sampleRate * 0.001618034f / rate;
    const auto increment = 1.0 / static_cast<double> (sampleRate / rate);
    const auto glide =
        static_cast<float> (1.0 - std::exp (-1.0 / static_cast<double> (static_cast<int> (sampleRate * 0.003f))));
    const auto cycle = static_cast<int> (std::lround (1.0 / increment));

    Chorus chorus (2, sampleRate);

    for (const auto& channel : chorus.getVoices())
    {
        auto& swept = *channel[0];
        double phase = 0.0;
        float delay = base;
        float midway = 0.0f;
        float cycleLater = 0.0f;

        for (int t = 0; t <= cycle; ++t)
        {
            const auto aim =
                static_cast<float> (1.0 - (std::cos (phase * 6.2831854820251465) + 1.0) * 0.5) * depth + base;
            delay = t == 0 ? aim : testing_support::smootherStep (delay, aim, glide);
            phase += increment;

            if (phase >= 1.0)
                phase -= 1.0;

            const auto measured = static_cast<float> (t) - swept.process (static_cast<float> (t));

            // Once the ramp fills the deepest delay.
            if (t > 704)
            {
                ASSERT_NEAR (measured, delay, 0.05f) << "sample " << t;
            }

            if (t == cycle / 2)
                midway = measured;

            if (t == cycle)
                cycleLater = measured;
        }

        EXPECT_NEAR (midway, 703.0f, 0.05f);
        EXPECT_NEAR (cycleLater, 319.0f, 0.05f);
    }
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
