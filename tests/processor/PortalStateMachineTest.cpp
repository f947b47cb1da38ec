// The portal's states and their timing, the sigil walk and the controls derived from the portal point.
#include "processor/PlayingProcessor.h"
#include "support/ReferenceOscillator.h"

#include "sigils/SigilPath.h"
#include "sigils/SigilPathData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using testing_support::FakePlayHead;
using testing_support::PlayingProcessor;

namespace
{
class PortalStateMachineTest : public ::testing::Test
{
protected:
    // First, so that the references below bind to a processor that exists.
    PlayingProcessor playing;
    ZorvaneAudioProcessor& processor = playing.processor;
    const ZorvaneParameters& params = playing.processor.params;

    PortalState state() const { return playing.processor.portalState; }
    const Grain::FreezeExtractor& extractor() const { return *processor.getSignalChain().freezeStage->extractor; }

    void set (juce::RangedAudioParameter& parameter, float value) { playing.setParameter (parameter, value); }
};

// Counts what a host hears from one parameter.
struct ParameterChangeCounter : public juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool) override {}
    int changes = 0;
};
} // namespace

TEST_F (PortalStateMachineTest, AttackAndReleaseLastTheirLengthRoundedUpToWholeRuns)
{
    // 1000 ms at 48 kHz is 48000 samples: inside at the end of the run whose total first exceeds it (94 x 512).
    *params.enterPortal = true;

    for (int run = 1; run <= 93; ++run)
    {
        playing.process (512);
        ASSERT_EQ (state(), PortalState::entering) << "run " << run;
    }

    playing.process (512);
    EXPECT_EQ (state(), PortalState::inside);

    // 1500 ms is 72000 samples: 141 runs of 512.
    *params.enterPortal = false;

    for (int run = 1; run <= 140; ++run)
    {
        playing.process (512);
        ASSERT_EQ (state(), PortalState::exiting) << "run " << run;
    }

    playing.process (512);
    EXPECT_EQ (state(), PortalState::idle);
}

TEST_F (PortalStateMachineTest, AnExitDuringTheAttackCountsTheAttackAlreadyPlayed)
{
    *params.enterPortal = true;

    for (int run = 0; run < 28; ++run)
        playing.process (512);

    playing.process (64); // 14400 samples: 300 ms
    ASSERT_EQ (state(), PortalState::entering);

    // The 1500 ms release ends once 300 ms plus the exit's own samples exceed it: after 57856 more (113 runs).
    *params.enterPortal = false;
    EXPECT_EQ (playing.processUntil (PortalState::idle, 512, 200 * 512), 113 * 512);
}

TEST (PortalStateMachine, AFullRecordingEndsTheFreezeAndItRunsOutBeforeANewOneStarts)
{
    PlayingProcessor playing (48000.0, 4096, 1);
    auto& processor = playing.processor;
    playing.setParameter (*processor.params.y, 100.0f); // density 16: the lag grows by 15/16 of every sample
    playing.setParameter (*processor.params.attack, 1.0f);
    *processor.params.sigilEnable = false;
    *processor.params.enterPortal = true;

    const auto& extractor = *processor.getSignalChain().freezeStage->extractor;
    const auto capacity = extractor.getSource (0).getSize();
    const auto margin = 5u * 48000u;

    // About 250 s of audio; the recording never laps the frozen material.
    const auto samplesUntilExit = playing.processUntil (PortalState::exiting, 4096, 300 * 48000);
    ASSERT_GT (samplesUntilExit, 240 * 48000);
    EXPECT_TRUE (extractor.isNearlyFull (margin));
    EXPECT_LT (extractor.getNumAvailable(), capacity);

    // "ENTER Portal" is still on, yet the release runs its full 1500 ms (18 runs) before a fresh freeze starts.
    for (int run = 2; run <= 17; ++run)
    {
        playing.process (4096);
        ASSERT_EQ (processor.portalState, PortalState::exiting) << "run " << run;
        ASSERT_LT (extractor.getNumAvailable(), capacity);
    }

    playing.process (4096);
    EXPECT_EQ (processor.portalState, PortalState::idle);

    playing.process (1);
    EXPECT_EQ (processor.portalState, PortalState::entering);
    EXPECT_FALSE (extractor.isNearlyFull (margin));
}

TEST_F (PortalStateMachineTest, AStoppedTransportKeepsThePortalOutUntilItStartsAgain)
{
    FakePlayHead playHead;
    processor.setPlayHead (&playHead);

    playHead.playing = true;
    playing.process (512);
    playHead.playing = false;
    playing.process (512);

    *params.enterPortal = true;
    playing.process (512);
    playing.process (512);
    EXPECT_EQ (state(), PortalState::idle);

    playHead.playing = true;
    playing.process (512);
    EXPECT_EQ (state(), PortalState::entering);

    // Stopping again leaves the portal.
    playHead.playing = false;
    playing.process (512);
    EXPECT_EQ (state(), PortalState::exiting);

    processor.setPlayHead (nullptr);
}

TEST_F (PortalStateMachineTest, APlayHeadThatCannotTellNeverStopsThePortal)
{
    FakePlayHead playHead;
    processor.setPlayHead (&playHead);
    playHead.playing = true;
    playing.process (512);

    playHead.answers = false;
    *params.enterPortal = true;
    playing.process (512);
    EXPECT_EQ (state(), PortalState::entering);

    processor.setPlayHead (nullptr);
}

TEST_F (PortalStateMachineTest, TheCircleWalkStartsAtTheTopWhenThePortalEnters)
{
    set (*params.sigilDepth, 40.0f);
    *params.enterPortal = true;
    playing.process (512);

    // The first run of entering restarts the LFO after its walk; a run of one sample then walks at phase 0.
    playing.process (1);
    EXPECT_NEAR (processor.sigilOffsetX, 0.0f, 1.0e-5f);
    EXPECT_NEAR (processor.sigilOffsetY, 0.5f * 0.4f, 1.0e-5f);
}

TEST (PortalStateMachine, TheSigilWalkMovesThePortalPointWhileThePortalIsActive)
{
    struct Case
    {
        const char* name;
        int sigil;
        float depth, rate, rateOffset;
        bool sigilOn, entered;
        float x, y;
    };

    // Open outlines are walked back and forth by the triangle's value, the circle (0) once round per cycle.
    const Case cases[] = {
        { "an open outline", 5, 60, 0.5f, 0, true, true, 50, 50 },
        { "the rate raised by its offset, the point held at the edge", 9, 35, 0.2f, 40, true, true, 10, 80 },
        { "the rate lowered by its offset, the point held at the bottom", 11, 80, 0.3f, -60, true, true, 90, 10 },
        { "the circle", 0, 50, 0.37f, 0, true, true, 30, 60 },
        { "no depth", 5, 0, 0.5f, 0, true, true, 50, 50 },
        { "the sigil switched off", 5, 60, 0.5f, 0, false, true, 40, 70 },
        { "an idle portal", 7, 60, 0.5f, 0, true, false, 40, 70 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PlayingProcessor playing;
        auto& processor = playing.processor;
        auto& params = processor.params;
        playing.setParameter (*params.sigilDepth, c.depth);
        playing.setParameter (*params.sigilRate, c.rate);
        playing.setParameter (*params.sigilRateOffset, c.rateOffset);
        playing.setParameter (*params.x, c.x);
        playing.setParameter (*params.y, c.y);
        playing.setParameter (*params.attack, 1.0f);
        *params.sigilSelect = c.sigil;
        *params.sigilEnable = c.sigilOn;
        *params.enterPortal = c.entered;

        // "Dose" and "Secret" show the portal point to the host, limited to their ranges.
        *params.doseMap = 1;
        *params.secretMap = 2;

        // The first run of entering restarts the walk's oscillator after its own walk.
        playing.process (64);
        int64_t samplesSinceRestart = c.entered ? 0 : 64;

        int numBytes = 0;
        const auto* data = getSigilPathData (c.sigil, numBytes);
        const SigilPath outline (c.sigil == 0, data, numBytes);
        const auto depth = c.depth / 100.0f;
        const auto hz = c.rateOffset >= 0.0f ? (0.5f - c.rate) * (c.rateOffset / 100.0f) + c.rate
                                             : (c.rateOffset + 100.0f) / 100.0f * (c.rate - 0.01f) + 0.01f;

        // Rising and falling stretches of the triangle.
        for (const auto seconds : { 0.3, 0.9, 1.6, 2.7 })
        {
            SCOPED_TRACE (seconds);

            while (samplesSinceRestart < (int64_t) (seconds * 48000.0))
            {
                playing.process (480);
                samplesSinceRestart += 480;
            }

            ASSERT_EQ (processor.portalState, c.entered ? PortalState::inside : PortalState::idle);

            // Each run walks at the oscillator's phase of its last sample.
            testing_support::ReferenceOscillator oscillator (hz, 48000.0f);
            auto phase = 0.0f;

            for (int64_t i = 0; i < samplesSinceRestart; ++i)
                phase = oscillator.next();

            const auto walked = c.sigil == 0 ? phase : testing_support::triangleAt (phase);
            const auto point = outline.getPointAtDistance (walked * outline.length);
            const auto offsetX = (point.x * 0.01f - 0.5f) * depth;
            const auto offsetY = ((1.0f - point.y * 0.01f) - 0.5f) * depth;
            EXPECT_NEAR (processor.sigilOffsetX, offsetX, 1.0e-5f);
            EXPECT_NEAR (processor.sigilOffsetY, offsetY, 1.0e-5f);

            const auto moves = c.sigilOn && c.entered;
            const auto portalX = std::clamp (c.x / 100.0f + (moves ? offsetX : 0.0f), 0.0f, 1.0f);
            const auto portalY = std::clamp (c.y / 100.0f + (moves ? offsetY : 0.0f), 0.0f, 1.0f);
            EXPECT_NEAR (params.dose->get(), portalX * 240.0f + 10.0f, 0.006f);
            EXPECT_NEAR (params.secret->get(), portalY * 100.0f, 0.006f);

            // The chain follows the same point (its tube's rate A and drive show it unrounded).
            const auto& values = processor.getChainValues();
            EXPECT_NEAR (values.tubeRateA, (float) std::log (portalX * 1.7182818284590453 + 1.0) * 2076.65f + 16.35f,
                         0.01f);
            EXPECT_NEAR (values.tubeDrive, portalY * 1.2f, 1.0e-5f);
        }
    }
}

TEST_F (PortalStateMachineTest, TheRateOffsetSpansTheWholeRateRange)
{
    struct Case
    {
        float offset;
        float expectedHz;
    };

    int numBytes = 0;
    const auto* data = getSigilPathData (0, numBytes);
    const SigilPath circle (true, data, numBytes);

    for (const auto c : { Case{ -100.0f, 0.01f }, Case{ 0.0f, 0.3f }, Case{ 100.0f, 0.5f }, Case{ -50.0f, 0.155f } })
    {
        SCOPED_TRACE (c.offset);
        PlayingProcessor fresh;
        auto& p = fresh.processor;
        fresh.setParameter (*p.params.sigilRate, 0.3f);
        fresh.setParameter (*p.params.sigilRateOffset, c.offset);
        fresh.setParameter (*p.params.sigilDepth, 100.0f);
        *p.params.enterPortal = true;
        fresh.process (512);
        fresh.process (1);

        // One second later the walk has gone round by the rate in cycles.
        fresh.process (48000);
        const auto expected = circle.getPointAtDistance (c.expectedHz * circle.length);
        EXPECT_NEAR (p.sigilOffsetX, expected.x * 0.01f - 0.5f, 2.0e-3f);
        EXPECT_NEAR (p.sigilOffsetY, 0.5f - expected.y * 0.01f, 2.0e-3f);
    }
}

TEST_F (PortalStateMachineTest, AMapWritesItsParameterOnlyWhenTheStoredValueChanges)
{
    struct Case
    {
        float x;
        float expectedVoid;
    };

    // 33.33 maps to 11.6656, which the parameter stores as 11.67: still one notification.
    for (const auto c : { Case{ 50.0f, 17.0f }, Case{ 33.33f, 11.67f } })
    {
        SCOPED_TRACE (c.x);
        PlayingProcessor fresh;
        auto& p = fresh.processor;
        fresh.setParameter (*p.params.x, c.x);
        *p.params.voidMap = 1;

        ParameterChangeCounter host;
        p.params.voidAmount->addListener (&host);

        for (int run = 0; run < 10; ++run)
            fresh.process (256);

        EXPECT_FLOAT_EQ (p.params.voidAmount->get(), c.expectedVoid);
        EXPECT_EQ (host.changes, 1);
        p.params.voidAmount->removeListener (&host);
    }
}

TEST_F (PortalStateMachineTest, AMapOnNoneNeverWrites)
{
    ParameterChangeCounter host;
    params.voidAmount->addListener (&host);
    set (*params.x, 10.0f);
    *params.enterPortal = true;

    for (int run = 0; run < 10; ++run)
        playing.process (256);

    EXPECT_EQ (host.changes, 0);
    EXPECT_EQ (params.voidAmount->get(), 25.0f);
    params.voidAmount->removeListener (&host);
}

TEST_F (PortalStateMachineTest, TheCornersOfThePortalSetGrainLengthAndDensity)
{
    struct Case
    {
        bool invert;
        int expectedGrainSamples;
        float expectedDensity;
    };

    // At (0, 0): 10 ms grains at density 1, or mirrored by "XY invert" 800 ms grains at density 16.
    for (const auto c : { Case{ false, 480, 1.0f }, Case{ true, 38400, 16.0f } })
    {
        SCOPED_TRACE (c.invert);
        PlayingProcessor fresh;
        auto& p = fresh.processor;
        fresh.setParameter (*p.params.x, 0.0f);
        fresh.setParameter (*p.params.y, 0.0f);
        fresh.setParameter (*p.params.attack, 1.0f);
        *p.params.xyInvert = c.invert;
        *p.params.sigilEnable = false;
        *p.params.enterPortal = true;

        fresh.process (96000);
        ASSERT_EQ (p.portalState, PortalState::inside);

        const auto& freeze = *p.getSignalChain().freezeStage->extractor;
        EXPECT_EQ (freeze.getGrainLength(), c.expectedGrainSamples);
        EXPECT_EQ (freeze.getCurrentLevel(), c.expectedDensity);
    }
}

TEST_F (PortalStateMachineTest, ReleasingResourcesDropsThePortalToIdleAndTheNextRunEntersAgain)
{
    set (*params.attack, 1.0f);
    *params.enterPortal = true;
    playing.process (512);
    playing.process (512);
    ASSERT_EQ (state(), PortalState::inside);

    processor.releaseResources();
    EXPECT_EQ (state(), PortalState::idle);

    set (*params.attack, 1000.0f);
    playing.process (512);
    EXPECT_EQ (state(), PortalState::entering);

    // Released 300 ms into that attack, the next one starts its count afresh: 94 runs, as any attack of 1000 ms.
    for (int run = 1; run < 29; ++run)
        playing.process (512);

    processor.releaseResources();
    EXPECT_EQ (playing.processUntil (PortalState::inside, 512, 200 * 512), 94 * 512);

    // Prepared for a rate it cannot play, the processor holds no chain to put at rest.
    playing.prepare (4000.0, 512, 2);
    processor.releaseResources();
    EXPECT_EQ (state(), PortalState::idle);
}

// Hosts stop playback with releaseResources and start it again with plain blocks, without preparing. Whatever the
// portal was doing, the idle portal then gives back the input, delayed by the limiter's latency: no frozen grains,
// reverb, width, chorus or tube are left over. A host that prepares again gets the same.
TEST (PortalStateMachine, AfterReleasingResourcesAnIdlePortalGivesBackTheInput)
{
    const struct
    {
        PortalState state;
        double enteredSeconds, exitedSeconds;
        bool preparedAgain;
    } cases[] = {
        { PortalState::entering, 0.25, 0.0, false },
        { PortalState::inside, 2.0, 0.0, false },
        { PortalState::exiting, 2.0, 0.5, false },
        { PortalState::exiting, 2.0, 0.5, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("released while " + juce::String ((int) c.state) + (c.preparedAgain ? ", prepared again" : ""));
        PlayingProcessor playing;
        auto& params = playing.processor.params;
        playing.setParameter (*params.attack, 500.0f);
        playing.setParameter (*params.release, 2000.0f);
        playing.setParameter (*params.voidAmount, 33.0f);
        playing.setParameter (*params.secret, 50.0f);
        playing.setParameter (*params.y, 100.0f);

        auto play = [&playing] (double seconds)
        {
            for (auto left = (int64_t) (seconds * 48000.0); left > 0; left -= 512)
                playing.process (512);
        };

        *params.enterPortal = true;
        play (c.enteredSeconds);

        if (c.exitedSeconds > 0.0)
        {
            *params.enterPortal = false;
            play (c.exitedSeconds);
        }

        ASSERT_EQ (playing.processor.portalState, c.state);
        playing.processor.releaseResources();
        *params.enterPortal = false;

        if (c.preparedAgain)
            playing.prepare (48000.0, 512, 2);

        for (int block = 0; block < 282; ++block)
            playing.process (512);

        const auto latency = playing.processor.getLatencySamples();
        ASSERT_EQ (latency, 48);
        auto largest = 0.0f;

        for (int block = 0; block < 20; ++block)
        {
            const auto& output = playing.process (512);
            const auto start = playing.position - 512;

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < 512; ++i)
                    largest = std::max (largest, std::abs (output.getSample (channel, i)
                                                           - playing.input (channel, start + i - latency)));
        }

        EXPECT_EQ (playing.processor.portalState, PortalState::idle);
        EXPECT_LT (largest, 1.0e-5f);
    }
}
