// The chain inside the portal: the values "Void", "Secret" and the portal point give it for every run, and how
// the width, the chorus, the reverbs and the tube act on a known signal.
#include "processor/PlayingProcessor.h"
#include "support/ReferenceOscillator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using testing_support::PlayingProcessor;
using testing_support::ReferenceOscillator;

namespace
{
using Signal = std::function<float (int channel, int64_t sample)>;

constexpr int blockSize = 480;

// The same sample on both channels (mid only) plus opposite ones (side only).
const Signal midAndSide = [] (int channel, int64_t t)
{
    const auto mid = 0.2f * std::sin (0.01f * (float) t);
    const auto side = 0.1f * std::sin (0.037f * (float) t);
    return channel == 0 ? mid + side : mid - side;
};

float midOf (int64_t t)
{
    return 0.5f * (midAndSide (0, t) + midAndSide (1, t));
}

float sideOf (int64_t t)
{
    return 0.5f * (midAndSide (0, t) - midAndSide (1, t));
}

// The loop gain of one line of a feedback delay network at 48 kHz: it loses 60 dB in decayMs, the line's
// delay being delayMs.
double loopGain (double delayMs, double decayMs)
{
    const auto decaySamples = (double) (unsigned) (decayMs / 1000.0 * 48000.0);
    return std::pow (10.0, -3.0 * (delayMs * 48.0) / decaySamples);
}

// A processor inside the portal at density 1 and without scatter, where the grains give back the input itself,
// so what the chain does after them is heard on a known signal. With "XY invert" density 1 lies at the top of
// the portal, where the tube's drive is greatest; the 10 ms grains at the right edge settle quickly.
struct TransparentPortal
{
    TransparentPortal (float voidAmount, float secret)
    {
        auto& params = playing.processor.params;
        playing.setParameter (*params.voidAmount, voidAmount);
        playing.setParameter (*params.secret, secret);
        playing.setParameter (*params.x, 100.0f);
        playing.setParameter (*params.y, 100.0f);
        playing.setParameter (*params.dose, 10.0f);
        playing.setParameter (*params.attack, 1.0f);
        *params.xyInvert = true;
        *params.sigilEnable = false;
        *params.postLimiter = false;
        *params.enterPortal = true;

        // Silence, so the reverbs and the chorus hold nothing when the signal starts.
        playing.input = [] (int, int64_t)
        {
            return 0.0f;
        };

        while (playing.position < 24000)
            playing.process (blockSize);

        onset = playing.position;
    }

    // Plays the signal from the onset on; returns each channel's output, sample 0 being the onset.
    std::vector<std::vector<float>> play (const Signal& signal, int numSamples)
    {
        const auto start = onset;
        playing.input = [signal, start] (int channel, int64_t t)
        {
            return signal (channel, t - start);
        };

        std::vector<std::vector<float>> output (2);

        for (int done = 0; done < numSamples; done += blockSize)
        {
            const auto& buffer = playing.process (blockSize);

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    output[(size_t) c].push_back (buffer.getSample (c, i));
        }

        return output;
    }

    PlayingProcessor playing;
    int64_t onset = 0;
};

// The shortest line of both reverbs returns the signal after 29 ms: until then the reverbs add nothing.
constexpr int dryOnlySamples = 1392;

// The per-run values where the run left them in the chain's DSP objects.
void expectInChain (const ZorvaneAudioProcessor& processor, float widthTarget, float drive, float bias, float tubeMix)
{
    const auto& chain = processor.getSignalChain();
    EXPECT_FLOAT_EQ (chain.widthSmoother.target, widthTarget);

    for (int c = 0; c < 2; ++c)
    {
        EXPECT_FLOAT_EQ (chain.tubes[c]->drive.target, drive) << "channel " << c;
        EXPECT_FLOAT_EQ (chain.tubes[c]->bias.target, bias) << "channel " << c;
        EXPECT_FLOAT_EQ (chain.tubes[c]->mix, tubeMix) << "channel " << c; // the tube send has arrived at 1
    }
}
} // namespace

TEST (ChainInsideThePortal, VoidSecretAndThePortalPointSetTheValuesOfEveryRun)
{
    struct Case
    {
        const char* name;
        float voidAmount, secret, x, y;
        bool invert, voidFromY;
        // v = ("Void" - 1) / 32; reverb v; width 5 v + 1; chorus ("Void" limited to 17 ... 33 - 17) / 16 * 0.89;
        // rate A ln (1 + (e - 1) X) * 2076.65 + 16.35; rate B 4186 - ln (1 + (e - 1) Y) * 4153.3; drive 1.2 Y;
        // bias 2.4 (max (0.5, "Secret") - 0.5); mix "Secret" / 100.
        float reverb, width, chorus, rateA, rateB, drive, bias, mix;
    };

    const Case cases[] = {
        { "lowest", 1, 0, 0, 0, false, false, 0, 1, 0, 16.35f, 4186, 0, 0, 0 },
        { "highest", 33, 100, 100, 100, false, false, 1, 6, 0.89f, 2093, 32.7f, 1.2f, 238.8f, 1 },
        { "chorus and bias at their floors", 17, 0.3f, 50, 25, false, false, 0.5f, 3.5f, 0, 1304.1108f, 2701.7185f,
          0.3f, 0, 0.003f },
        { "XY invert mirrors only the freeze", 25, 50, 25, 75, true, false, 0.75f, 4.75f, 0.445f, 758.49076f,
          747.11354f, 0.9f, 118.8f, 0.5f },
        { "Void mapped from Y in the same run", 25, 75.25f, 80, 25, false, true, 0.25f, 2.25f, 0, 1812.3194f,
          2701.7185f, 0.3f, 179.4f, 0.7525f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PlayingProcessor playing;
        auto& processor = playing.processor;
        auto& params = processor.params;
        playing.setParameter (*params.voidAmount, c.voidAmount);
        playing.setParameter (*params.secret, c.secret);
        playing.setParameter (*params.attack, 1.0f);
        *params.voidMap = c.voidFromY ? 2 : 0;
        *params.xyInvert = c.invert;
        *params.sigilEnable = false;
        *params.enterPortal = true;

        for (int block = 0; block < 10; ++block)
            playing.process (blockSize);

        ASSERT_EQ (processor.portalState, PortalState::inside);

        // The point moves just before the run that is looked at.
        playing.setParameter (*params.x, c.x);
        playing.setParameter (*params.y, c.y);
        playing.process (64);

        // Single precision: the rates are sums and differences of numbers up to 4186.
        const auto& values = processor.getChainValues();
        const auto rateTolerance = 1.0e-2f;
        const auto tolerance = [] (float expected)
        {
            return 2.0e-6f * std::max (1.0f, std::abs (expected));
        };

        EXPECT_NEAR (values.reverbAmount, c.reverb, tolerance (c.reverb));
        EXPECT_NEAR (values.widthTarget, c.width, tolerance (c.width));
        EXPECT_NEAR (values.chorusMix, c.chorus, tolerance (c.chorus));
        EXPECT_NEAR (values.tubeRateA, c.rateA, rateTolerance);
        EXPECT_NEAR (values.tubeRateB, c.rateB, rateTolerance);
        EXPECT_NEAR (values.tubeDrive, c.drive, tolerance (c.drive));
        EXPECT_NEAR (values.tubeBias, c.bias, tolerance (c.bias));
        EXPECT_NEAR (values.tubeMix, c.mix, tolerance (c.mix));
        expectInChain (processor, values.widthTarget, values.tubeDrive, values.tubeBias, values.tubeMix);
    }
}

TEST (ChainInsideThePortal, TheWidthScalesTheSideSignalAndLeavesTheMid)
{
    // "Void" 17: width 3.5; the chorus is silent up to 17 and "Secret" 0 leaves the tube out.
    TransparentPortal portal (17.0f, 0.0f);
    const auto output = portal.play (midAndSide, dryOnlySamples);

    for (int k = 0; k < dryOnlySamples; ++k)
    {
        ASSERT_NEAR (output[0][(size_t) k], midOf (k) + 3.5f * sideOf (k), 1.0e-5f) << "sample " << k;
        ASSERT_NEAR (output[1][(size_t) k], midOf (k) - 3.5f * sideOf (k), 1.0e-5f) << "sample " << k;
    }
}

TEST (ChainInsideThePortal, TheChorusTakesItsMixFromVoidAsThePortalEnters)
{
    // The wet voices are equal on both channels and inverted on the second, so the channels' mean is the dry
    // share of the chorus alone. Its wet share is (min (33, max (17, "Void")) - 17) / 16 * 0.89.
    for (const auto& [voidAmount, chorusMix] : { std::pair{ 17.0f, 0.0f }, { 25.0f, 0.445f }, { 33.0f, 0.89f } })
    {
        SCOPED_TRACE (voidAmount);
        TransparentPortal portal (voidAmount, 0.0f);
        const auto mono = [] (int, int64_t t)
        {
            return midOf (t);
        };
        const auto output = portal.play (mono, dryOnlySamples);

        for (int k = 0; k < dryOnlySamples; ++k)
        {
            const auto mean = 0.5f * (output[0][(size_t) k] + output[1][(size_t) k]);
            ASSERT_NEAR (mean, (1.0f - chorusMix) * midOf (k), 1.0e-6f) << "sample " << k;
        }
    }
}

TEST (ChainInsideThePortal, BothReverbsAddTheirEchoesThroughTheSend)
{
    // "Void" 17: reverb amount 0.5. An impulse on both channels (no side signal, so the width does nothing).
    TransparentPortal portal (17.0f, 0.0f);
    const auto impulse = [] (int, int64_t t)
    {
        return t == 0 ? 1.0f : 0.0f;
    };
    const auto output = portal.play (impulse, 1920);

    // The first echo of each line of both networks, before any echo has gone round twice (2 x 29 ms). The
    // long network decays over 750 ms on channel 0 and 755 ms on channel 1, the short one over 200 ms; the
    // output of a network is a quarter of each line.
    for (int c = 0; c < 2; ++c)
    {
        SCOPED_TRACE (c);
        const auto longDecay = c == 0 ? 750.0 : 755.0;
        std::vector<double> expected (1920, 0.0);
        expected[0] = 1.0;

        for (const auto delayMs : { 29.0, 31.0, 37.0 })
            expected[(size_t) (delayMs * 48.0)] =
                0.5 * 0.25 * (loopGain (delayMs, longDecay) + loopGain (delayMs, 200.0));

        for (size_t k = 0; k < expected.size(); ++k)
            ASSERT_NEAR (output[(size_t) c][k], expected[k], 1.0e-6) << "sample " << k;
    }
}

TEST (ChainInsideThePortal, TheTubeShapesTheChainSignalByTheDryInput)
{
    // "Secret" 100: tube mix 1 and bias 238.8. The top right of the portal: drive 1.2, rate A 2093 Hz and
    // rate B 32.7 Hz. "Void" 9 widens the side by 2.25, so the chain's signal differs from the dry input.
    TransparentPortal portal (9.0f, 100.0f);
    const auto output = portal.play (midAndSide, dryOnlySamples);

    ReferenceOscillator a ((float) std::log (1.7182818284590453 + 1.0) * 2076.65f + 16.35f, 48000.0f);
    ReferenceOscillator b (4186.0f - (float) std::log (1.7182818284590453 + 1.0) * 4153.3f, 48000.0f);

    for (int64_t t = 0; t < portal.onset; ++t)
    {
        a.next();
        b.next();
    }

    for (int k = 0; k < dryOnlySamples; ++k)
    {
        const auto a1 = testing_support::triangleAt (a.next());
        const auto b1 = testing_support::sineAt (b.next());
        const auto m = (b1 * 238.8f + a1) / (238.8f + 1.0f) * 2.0f - 1.0f;

        for (int c = 0; c < 2; ++c)
        {
            const auto sign = c == 0 ? 1.0f : -1.0f;
            const auto dry = midOf (k) + sign * sideOf (k);
            const auto chain = midOf (k) + sign * 2.25f * sideOf (k);
            ASSERT_NEAR (output[(size_t) c][(size_t) k], std::atan (1.2f * dry + m) * chain, 1.0e-5f)
                << "channel " << c << ", sample " << k;
        }
    }
}
