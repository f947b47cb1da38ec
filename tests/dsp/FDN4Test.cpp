// Tests of the four-line feedback delay network: sizes, the echoes of its first round trips and decay gains.
#include "dsp/FDN4.h"

#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace
{
constexpr float lineMilliseconds[4] = { 29.0f, 31.0f, 37.0f, 59.0f };

// The feedback matrix before its factor 0.5: row i feeds line i.
constexpr float hadamard[4][4] = { { 1, 1, 1, 1 }, { 1, -1, 1, -1 }, { 1, 1, -1, -1 }, { 1, -1, -1, 1 } };

float lineDelay (int sampleRate, int line)
{
    return static_cast<float> (sampleRate) * lineMilliseconds[line] / 1000.0f;
}

// The RT60 law: line i loses 60 dB in decayMs, spread over its passes.
float loopGain (int sampleRate, float decayMs, int line)
{
    const auto n = static_cast<unsigned> (decayMs / 1000.0f * static_cast<float> (sampleRate));
    return std::pow (10.0f, -3.0f * lineDelay (sampleRate, line) / static_cast<float> (n));
}

// The network written out from its equations: line i gives back what was written into it the integer part
// of its delay earlier, scaled by its loop gain; the matrix feeds the four back, each into its own row's line,
// on top of the input; the output is the mean of the scaled line outputs.
std::vector<float> networkResponse (int sampleRate, float decayMs, const std::vector<float>& input)
{
    const auto numSamples = input.size();
    std::vector<float> written[4];
    size_t delays[4];
    float gains[4];

    for (int i = 0; i < 4; ++i)
    {
        written[i].assign (numSamples, 0.0f);
        delays[i] = static_cast<size_t> (lineDelay (sampleRate, i));
        gains[i] = loopGain (sampleRate, decayMs, i);
    }

    std::vector<float> output (numSamples);

    for (size_t t = 0; t < numSamples; ++t)
    {
        float s[4];

        for (int i = 0; i < 4; ++i)
            s[i] = gains[i] * (t >= delays[i] ? written[i][t - delays[i]] : 0.0f);

        for (int i = 0; i < 4; ++i)
        {
            float row = 0.0f;

            for (int j = 0; j < 4; ++j)
                row += hadamard[i][j] * s[j];

            written[i][t] = input[t] + row * 0.5f;
        }

        output[t] = 0.25f * s[0] + 0.25f * s[1] + 0.25f * s[2] + 0.25f * s[3];
    }

    return output;
}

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

TEST (FDN4, EchoesOfTheFirstTwoPassesFollowTheMatrix)
{
    // An impulse enters all four lines at once. Line i returns it after d_i samples as the echo 0.25 g_i and
    // feeds 0.5 g_i back into every line j with the sign H_ji, which line j returns d_j samples later. So the
    // echo at d_i + d_j (i != j) is 0.25 H_ij g_i g_j (both paths, H being symmetric), and the one at 2 d_i is
    // 0.125 H_ii g_i^2. At 44.1 kHz (lines of 1278, 1367, 1631 and 2601 samples) these instants differ from
    // each other and from those of three or more passes, the first of which is at 3 * 1278 = 3834: until
    // then nothing else sounds.
    const int sampleRate = 44100;
    const float decayMs = 750.0f;
    FDN4 network (sampleRate);
    network.setDecay (decayMs);

    int delays[4];
    float gains[4];
    std::vector<std::pair<int, float>> echoes;

    for (int i = 0; i < 4; ++i)
    {
        delays[i] = static_cast<int> (lineDelay (sampleRate, i));
        gains[i] = loopGain (sampleRate, decayMs, i);
        echoes.emplace_back (delays[i], 0.25f * gains[i]);
    }

    for (int i = 0; i < 4; ++i)
        for (int j = i; j < 4; ++j)
            echoes.emplace_back (delays[i] + delays[j],
                                 (i == j ? 0.125f : 0.25f) * hadamard[i][j] * gains[i] * gains[j]);

    std::vector<float> output (static_cast<size_t> (2 * delays[3] + 1));

    for (size_t t = 0; t < output.size(); ++t)
        output[t] = network.process (t == 0 ? 1.0f : 0.0f);

    for (const auto& [time, value] : echoes)
    {
        EXPECT_NEAR (output[static_cast<size_t> (time)], value, 1.0e-7f) << "sample " << time;
        output[static_cast<size_t> (time)] = 0.0f;
    }

    for (size_t t = 0; t < static_cast<size_t> (3 * delays[0]); ++t)
        ASSERT_EQ (output[t], 0.0f) << "sample " << t;
}

TEST (FDN4, LongResponseFollowsTheNetworkEquations)
{
    // Many round trips of an impulse and a burst; at 44.1 kHz the lines use the integer parts of fractional
    // delays while the gains use the delays themselves.
    for (int sampleRate : { 44100, 48000 })
    {
        const float decayMs = 1200.0f;
        std::vector<float> input (40000, 0.0f);
        input[0] = 1.0f;

        for (size_t t = 5000; t < 5300; ++t)
            input[t] =
                0.5f * std::sin (0.07f * static_cast<float> (t)) - 0.25f * std::sin (0.61f * static_cast<float> (t));

        const auto expected = networkResponse (sampleRate, decayMs, input);
        FDN4 network (sampleRate);
        network.setDecay (decayMs);

        for (size_t t = 0; t < input.size(); ++t)
        {
            const auto out = network.process (input[t]);
            ASSERT_NEAR (out, expected[t], 1.0e-6f) << sampleRate << " Hz, sample " << t;
        }
    }
}
