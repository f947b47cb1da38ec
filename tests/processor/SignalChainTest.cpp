// What the chain does to the audio: a transparent idle portal, the dry/wet mix, the limiter's delay, bypass,
// bad input, and hosts that break the rules on block sizes and sample rates.
#include "processor/PlayingProcessor.h"

#include "support/OutputCensus.h"

#include <gtest/gtest.h>

using testing_support::PlayingProcessor;
using testing_support::testSignal;

namespace
{
// The largest distance between the output and the input delayed by latency, from sample `from` of the block on.
float largestDifferenceFromDelayedInput (const PlayingProcessor& playing, int latency, int from = 0)
{
    const auto& buffer = playing.buffer;
    // position counts every sample processed so far, this block included, so start is the absolute
    // index of the block's first sample. For example, after three blocks of 512, position is 1536
    // and start is 1024.
    const auto start = playing.position - buffer.getNumSamples();
    auto largest = 0.0f;

    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        for (int i = from; i < buffer.getNumSamples(); ++i)
        {
            // Output sample i should equal the input from latency samples earlier. Before time
            // zero that input is silence: with latency 48, sample 10 of the first block gives t =
            // -38, which expects 0.
            const auto t = start + i - latency;
            const auto expected = t >= 0 ? playing.input (c, t) : 0.0f;
            largest = std::max (largest, std::abs (buffer.getSample (c, i) - expected));
        }
    }

    return largest;
}

// True when the census finds no NaN or infinite sample anywhere in the buffer.
bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    return testing_support::OutputCensus::of (buffer).nonFinite == 0;
}
} // namespace

TEST (SignalChain, AnIdlePortalGivesBackTheInputDelayedByTheReportedLatency)
{
    struct Case
    {
        double sampleRate;
        int numChannels;
        bool limiter;
        int latency;
    };

    // The latency is sampleRate * 0.001 truncated, so 48 at 48 kHz and 44 at 44.1 kHz. Without the
    // limiter the latency is 0.
    const Case cases[] = {
        { 48000.0, 2, true, 48 },
        { 44100.0, 2, true, 44 },
        { 48000.0, 1, true, 48 },
        { 48000.0, 2, false, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.sampleRate) + " Hz, " + juce::String (c.numChannels) + " channels, limiter "
                      + (c.limiter ? "on" : "off"));
        // The processor is prepared again after the limiter switch and with the case's channel
        // count. The latency checked next is therefore the one prepare sets for that switch.
        PlayingProcessor playing (c.sampleRate, 512, 1);
        *playing.processor.params.postLimiter = c.limiter;
        playing.prepare (c.sampleRate, 512, c.numChannels);
        EXPECT_EQ (playing.processor.getLatencySamples(), c.latency);

        // Once four grains overlap, the grains add up to the input itself.
        while (playing.position < (int64_t) (c.sampleRate * 0.5))
            playing.process (512);

        // Forty blocks are compared sample by sample. The 1e-5 bound allows only the rounding of
        // the grains' sum.
        for (int block = 0; block < 40; ++block)
        {
            playing.process (512);
            ASSERT_LT (largestDifferenceFromDelayedInput (playing, c.latency), 1.0e-5f) << "block " << block;
        }
    }
}

TEST (SignalChain, ANearlyDryMixIsExactlyTheDryInputEvenInsideThePortal)
{
    // Both mixes must leave the output exactly equal to the delayed input, not merely close to it.
    for (const auto mix : { 0.0f, 0.05f })
    {
        for (const auto limiter : { true, false })
        {
            SCOPED_TRACE (juce::String (mix) + (limiter ? " with the limiter" : " without the limiter"));
            PlayingProcessor playing;
            auto& params = playing.processor.params;
            // A short attack and non-zero void and secret amounts make the wet path differ from
            // the input, so any wet share reaching the output would show.
            playing.setParameter (*params.mix, mix);
            playing.setParameter (*params.attack, 1.0f);
            playing.setParameter (*params.voidAmount, 33.0f);
            playing.setParameter (*params.secret, 100.0f);
            *params.postLimiter = limiter;
            *params.enterPortal = true;

            for (int block = 0; block < 100; ++block)
            {
                playing.process (480);
                ASSERT_EQ (largestDifferenceFromDelayedInput (playing, limiter ? 48 : 0), 0.0f) << "block " << block;
            }

            // Confirms the portal really was entered, so the exact dry output is not just an idle
            // portal's pass-through.
            EXPECT_EQ (playing.processor.portalState, PortalState::inside);
        }
    }
}

TEST (SignalChain, TheLimiterSwitchSetsTheLatencyAndComesBackWithoutOldAudio)
{
    PlayingProcessor playing;
    auto& params = playing.processor.params;

    for (int block = 0; block < 20; ++block)
        playing.process (512);

    *params.postLimiter = false;
    // Switching the limiter off takes effect in the next block and reports zero latency.
    playing.process (512);
    EXPECT_EQ (playing.processor.getLatencySamples(), 0);

    // Silence long enough for the grains to have played everything they held.
    playing.input = [] (int, int64_t)
    {
        return 0.0f;
    };

    // 40 blocks of 512 give 20480 samples of silence.
    for (int block = 0; block < 40; ++block)
        playing.process (512);

    *params.postLimiter = true;
    const auto& output = playing.process (512);
    EXPECT_EQ (playing.processor.getLatencySamples(), 48);
    // With silent input, any non-zero output here could only come from audio still held in the
    // limiter's delay from before it was switched off.
    EXPECT_EQ (output.getMagnitude (0, 512), 0.0f) << "the limiter played audio from before it was switched off";
}

TEST (SignalChain, BypassFadesToTheDelayedDryInputWhileTheFreezeRunsOn)
{
    PlayingProcessor playing;
    auto& processor = playing.processor;
    playing.setParameter (*processor.params.attack, 1.0f);
    playing.setParameter (*processor.params.y, 100.0f);
    *processor.params.sigilEnable = false;
    *processor.params.enterPortal = true;

    for (int block = 0; block < 50; ++block)
        playing.process (480);

    ASSERT_EQ (processor.portalState, PortalState::inside);
    // Guards the test's premise: without a real difference here, the exact match under bypass
    // would prove nothing.
    ASSERT_GT (largestDifferenceFromDelayedInput (playing, 48), 0.01f)
        << "the frozen sound should differ from the input";
    const auto& freeze = *processor.getSignalChain().freezeStage->extractor;
    // Records how much audio the freeze's extractor holds before bypass, so that its growth during
    // bypass can be measured.
    const auto lagBeforeBypass = (double) freeze.getNumAvailable();

    // The mix glides over 10 ms: after seven of those the wet share is below 0.1 %.
    for (int block = 0; block < 8; ++block)
        playing.process (480, {}, false);

    // The 8 settling blocks plus these 100 make the 108 blocks counted below.
    for (int block = 0; block < 100; ++block)
    {
        playing.process (480, {}, false);
        ASSERT_EQ (largestDifferenceFromDelayedInput (playing, 48), 0.0f) << "block " << block;
    }

    // Meanwhile the freeze has lagged on at density 16, by 15/16 of every sample (give or take a grain).
    const auto bypassedSamples = 108.0 * 480.0;
    EXPECT_EQ (processor.portalState, PortalState::inside);
    EXPECT_NEAR ((double) freeze.getNumAvailable() - lagBeforeBypass, bypassedSamples * 15.0 / 16.0, 5000.0);

    playing.process (480);
    playing.process (480);
    // Two blocks without bypass bring the frozen sound back, so the output differs from the dry
    // input again.
    EXPECT_GT (largestDifferenceFromDelayedInput (playing, 48), 0.01f);
}

// A feedback loop elsewhere in the session passes through huge finite levels on its way to infinity: those
// overflow inside the chain (interpolation, width, reverbs) just as infinity does.
TEST (SignalChain, InputThatIsNotFiniteOrBeyondAnyAudioLevelLeavesTheOutputFiniteAndTheReverbsAlive)
{
    struct Case
    {
        const char* name;
        int numSamples;
        float (*sample) (int channel, int64_t t);
    };

    const Case cases[] = {
        { "NaN and infinities", 100,
          [] (int channel, int64_t t)
          {
              // A NaN every third sample, with +infinity on channel 0 and -infinity on the other
              // channels in between.
              return t % 3 == 0 ? std::numeric_limits<float>::quiet_NaN()
                                : (channel == 0 ? std::numeric_limits<float>::infinity()
                                                : -std::numeric_limits<float>::infinity());
          } },
        { "9e37 alternating", 10,
          [] (int, int64_t t)
          {
              return t % 2 == 0 ? -9.0e37f : 9.0e37f;
          } },
        { "the largest float", 10,
          [] (int, int64_t)
          {
              return std::numeric_limits<float>::max();
          } },
        { "1e38 for 100 ms", 4800,
          [] (int, int64_t)
          {
              return 1.0e38f;
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PlayingProcessor playing;
        auto& params = playing.processor.params;
        playing.setParameter (*params.attack, 1.0f);
        playing.setParameter (*params.voidAmount, 33.0f);
        playing.setParameter (*params.secret, 100.0f);
        *params.enterPortal = true;

        // Outside the window from sample 24000 that is numSamples long, the input stays the normal
        // test signal. The case is captured by copy because the stored function outlives this
        // loop's reference.
        playing.input = [c] (int channel, int64_t t)
        {
            return t >= 24000 && t < 24000 + c.numSamples ? c.sample (channel, t) : testSignal (channel, t);
        };

        auto peakAfterwards = 0.0f;

        while (playing.position < 3 * 48000)
        {
            const auto& output = playing.process (512);
            // Every block must stay finite, both during the bad input and for the rest of the
            // three seconds.
            ASSERT_TRUE (allFinite (output)) << "at sample " << playing.position;

            // Only the last of the three seconds counts. A peak above 0.05 there shows the chain,
            // reverbs included, still makes sound instead of being left stuck at silence.
            if (playing.position > 2 * 48000)
                peakAfterwards = std::max (peakAfterwards, output.getMagnitude (0, output.getNumSamples()));
        }

        EXPECT_GT (peakAfterwards, 0.05f);
    }
}

TEST (SignalChain, BlocksLongerThanAnnouncedAreRenderedInPieces)
{
    // 0 announces no size at all.
    for (const auto announced : { 64, 0 })
    {
        SCOPED_TRACE (announced);
        // A size of 64 and no announced size must both cope with blocks of 4096, 1 and 700
        // samples.
        PlayingProcessor playing (48000.0, announced);
        // With mix at 0, an exact match with the input delayed by 48 samples shows that every
        // piece was rendered and stitched in order.
        playing.setParameter (*playing.processor.params.mix, 0.0f);

        for (const auto blockSize : { 4096, 1, 700, 4096 })
        {
            playing.process (blockSize);
            ASSERT_EQ (largestDifferenceFromDelayedInput (playing, 48), 0.0f) << blockSize;
        }
    }
}

TEST (SignalChain, BeforePreparationTheInputPassesThroughAndMidiStillPlays)
{
    testing_support::ScopedPreferencesFolder preferences;
    // The processor is never prepared: processBlock is called on it directly.
    ZorvaneAudioProcessor processor;
    juce::AudioBuffer<float> buffer (2, 256);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 256; ++i)
            buffer.setSample (c, i, testSignal (c, i));

    const auto input = buffer;
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 10);
    // A note-on at sample 10 reaches the unprepared processor. The buffer must come back
    // unchanged, yet the note still switches enterPortal on.
    processor.processBlock (buffer, midi);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ (buffer.getSample (c, i), input.getSample (c, i));

    EXPECT_TRUE (processor.params.enterPortal->get());
}

TEST (SignalChain, EveryFeatureWorksFromEightKilohertzAndSlowerRatesPassTheInputThrough)
{
    struct Case
    {
        double sampleRate;
        int numChannels;
        bool plays;
    };

    // Rates below 8000 Hz pass the input through. At 8000 Hz and above every feature plays.
    const Case cases[] = {
        { 1.0, 2, false },    { 100.0, 2, false },   { 7999.0, 2, false },  { 8000.0, 2, true },
        { 22050.0, 2, true }, { 192000.0, 2, true }, { 384000.0, 1, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sampleRate);
        PlayingProcessor playing (c.sampleRate, 512, c.numChannels);
        auto& processor = playing.processor;
        playing.setParameter (*processor.params.attack, 1.0f);
        // 1 ms truncated: 8000 gives 8, 22050 gives 22, 192000 gives 192 and 384000 gives 384.
        // Rates that do not play report 0.
        const auto expectedLatency = c.plays ? (int) (c.sampleRate * 0.001) : 0;
        EXPECT_EQ (processor.getLatencySamples(), expectedLatency);

        // Note 84 at sample 0 of the first block asks to enter the portal.
        playing.process (512, juce::MidiMessage::noteOn (1, 84, 0.5f), 0);

        for (int block = 0; block < 20; ++block)
        {
            const auto& output = playing.process (512);
            ASSERT_TRUE (allFinite (output));

            if (!c.plays)
            {
                // At unplayable rates the output is the input itself, with no delay at all.
                ASSERT_EQ (largestDifferenceFromDelayedInput (playing, 0), 0.0f);
            }
        }

        EXPECT_TRUE (processor.params.enterPortal->get());
        // The note turns enterPortal on at every rate, but the portal is only entered at rates
        // that play.
        EXPECT_EQ (processor.portalState, c.plays ? PortalState::inside : PortalState::idle);
    }
}
