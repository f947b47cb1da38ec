// What a listener hears where one portal phase hands over to the next: a steady tone keeps moving at the pace
// the phase set, with no jump when the phase ends, whatever its length and however it was cut short.
#include "processor/PlayingProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using testing_support::PlayingProcessor;

namespace
{
constexpr int blockSize = 256;

// A 1 kHz tone in antiphase (pure side, so the width matters) through the processor, with "Void" at 33 (full
// reverb send, widest image, deepest chorus) and no sigil walk, and the level of the output sample by sample.
// "Y" stays at 0, so the freeze plays at density 1 and gives the tone back unchanged: only the chain moves.
class SteadyTone
{
public:
    explicit SteadyTone (double sampleRate) :
        playing (sampleRate, blockSize),
        period ((int) std::lround (sampleRate / 1000.0))
    {
        auto& params = playing.processor.params;
        playing.setParameter (*params.voidAmount, 33.0f);
        playing.setParameter (*params.y, 0.0f);
        *params.sigilEnable = false;

        // A whole number of samples per cycle, so that the level over one cycle is exact.
        playing.input = [cycle = period] (int channel, int64_t t)
        {
            const auto s =
                0.05f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * (double) (t % cycle) / cycle);
            return channel == 0 ? s : -s;
        };
    }

    ZorvaneAudioProcessor& processor() { return playing.processor; }
    void set (juce::RangedAudioParameter& parameter, float value) { playing.setParameter (parameter, value); }

    void play (double seconds)
    {
        for (const auto end = playing.position + (int64_t) (seconds * sampleRate()); playing.position < end;)
            playBlock();
    }

    // Plays until the portal reaches the state; returns the sample at which a listener hears the change, the
    // end of the run that made it delayed by the reported latency.
    int64_t playUntil (PortalState state)
    {
        while (playing.processor.portalState != state)
            playBlock();

        return (int64_t) energy.size() - 1 + playing.processor.getLatencySamples();
    }

    // The largest move of the level, in dB per millisecond, from one sample to the next between from and to. The
    // level is that of both channels together over the last cycle: the chorus's inverted second channel makes
    // each channel swing with its sweep, the two together do not.
    double fastestMove (int64_t from, int64_t to)
    {
        while ((int64_t) energy.size() <= to + 1)
            playBlock();

        auto fastest = 0.0;

        for (auto t = from; t < to; ++t)
            fastest = std::max (fastest, std::abs (decibels (t + 1) - decibels (t)));

        return fastest * sampleRate() / 1000.0;
    }

    double sampleRate() const { return playing.processor.getSampleRate(); }

private:
    PlayingProcessor playing;
    const int period;
    std::vector<double> energy{ 0.0 }; // the output's energy summed over both channels up to every sample

    void playBlock()
    {
        const auto& output = playing.process (blockSize);

        for (int i = 0; i < blockSize; ++i)
        {
            const double left = output.getSample (0, i), right = output.getSample (1, i);
            energy.push_back (energy.back() + left * left + right * right);
        }
    }

    double decibels (int64_t end) const
    {
        const auto power = (energy[(size_t) end] - energy[(size_t) (end - period)]) / (2.0 * period);
        return 10.0 * std::log10 (power);
    }
};

// Just after a phase has ended the level may move at most as fast as it did just before (the reverbs go on
// filling and the chorus sweeps on their own, hence a little room); a jump of what was left of a glide is many
// times faster.
void expectNoJumpAt (SteadyTone& tone, int64_t change, const char* where)
{
    const auto span = (int64_t) (tone.sampleRate() * 0.02);
    const auto before = tone.fastestMove (change - span, change);
    const auto after = tone.fastestMove (change, change + span);
    EXPECT_LE (after, before * 1.5 + 0.01) << where << ": dB per ms just before " << before << ", after " << after;
}
} // namespace

TEST (PortalPhaseEnds, TheLevelMovesNoFasterAfterAnAttackOrAReleaseThanAtItsEnd)
{
    for (const auto sampleRate : { 44100.0, 48000.0, 96000.0 })
    {
        SteadyTone tone (sampleRate);
        auto& params = tone.processor().params;
        tone.play (0.5);

        // From the shortest to the longest the knobs allow.
        for (const auto milliseconds : { 1.0f, 50.0f, 500.0f, 5000.0f })
        {
            SCOPED_TRACE (juce::String (sampleRate) + " Hz, " + juce::String (milliseconds) + " ms");
            tone.set (*params.attack, milliseconds);
            tone.set (*params.release, milliseconds);

            *params.enterPortal = true;
            expectNoJumpAt (tone, tone.playUntil (PortalState::inside), "end of the attack");

            *params.enterPortal = false;
            expectNoJumpAt (tone, tone.playUntil (PortalState::idle), "end of the release");

            tone.play (0.25);
        }
    }
}

TEST (PortalPhaseEnds, APhaseCutShortEndsWithoutAJumpToo)
{
    // A phase cut short hands its count on, so the next one ends early: sometimes after a single run.
    struct Case
    {
        PortalState cut;
        float cutLength, playedMs, nextLength;
    };

    const Case cases[] = {
        { PortalState::entering, 1000.0f, 300.0f, 500.0f },
        { PortalState::entering, 2000.0f, 1000.0f, 50.0f },
        { PortalState::exiting, 1000.0f, 300.0f, 500.0f },
        { PortalState::exiting, 2000.0f, 1000.0f, 50.0f },
    };

    SteadyTone tone (48000.0);
    auto& params = tone.processor().params;

    for (const auto& c : cases)
    {
        const auto cutEntering = c.cut == PortalState::entering;
        SCOPED_TRACE (juce::String (cutEntering ? "exit " : "entry ") + juce::String (c.playedMs) + " ms into "
                      + juce::String (c.cutLength) + " ms, then " + juce::String (c.nextLength) + " ms");
        tone.play (0.5);

        if (!cutEntering)
        {
            tone.set (*params.attack, 1.0f);
            *params.enterPortal = true;
            tone.playUntil (PortalState::inside);
            tone.play (0.5);
        }

        tone.set (cutEntering ? *params.attack : *params.release, c.cutLength);
        tone.set (cutEntering ? *params.release : *params.attack, c.nextLength);
        *params.enterPortal = cutEntering;
        tone.play (c.playedMs / 1000.0);
        ASSERT_EQ (tone.processor().portalState, c.cut);

        *params.enterPortal = !cutEntering;
        expectNoJumpAt (tone, tone.playUntil (cutEntering ? PortalState::idle : PortalState::inside),
                        "end of the next phase");
    }
}

TEST (PortalPhaseEnds, InsideTheWidthFollowsVoidQuicklyOnceTheAttacksMoveIsOver)
{
    SteadyTone tone (48000.0);
    auto& params = tone.processor().params;
    const auto& width = tone.processor().getSignalChain().widthSmoother;
    tone.set (*params.attack, 1000.0f);
    tone.play (0.1);
    *params.enterPortal = true;
    tone.playUntil (PortalState::inside);

    // Right after the attack the width is still on its way to 6; a new "Void" moves the goal, not the pace.
    ASSERT_LT (width.current, 5.0f);
    tone.set (*params.voidAmount, 25.0f);
    auto previous = width.current;

    for (int block = 0; block < 20; ++block)
    {
        tone.play (blockSize / 48000.0);
        ASSERT_GT (width.current, previous) << "block " << block;
        ASSERT_LT (width.current - previous, (4.75f - previous) * 0.01f) << "block " << block;
        previous = width.current;
    }

    // Once it has arrived (the last of a glide at this pace is a few seconds away), a change of "Void" is followed
    // within a few ms: the 2 ms glide.
    tone.play (5.0);
    ASSERT_EQ (width.current, 4.75f);
    tone.set (*params.voidAmount, 17.0f);
    tone.play (0.012);
    EXPECT_NEAR (width.current, 3.5f, 0.01f);
}

TEST (PortalPhaseEnds, AWidthTargetKeptMovingByTheSigilWalkIsFollowedQuicklyOnceItHasMetTheWidth)
{
    // "Void" follows the portal point walked back and forth along an open outline: the width's target never stands
    // still and turns back abruptly, so a width gliding at the attack's pace would lag behind it for good.
    SteadyTone tone (48000.0);
    auto& params = tone.processor().params;
    const auto& width = tone.processor().getSignalChain().widthSmoother;
    *params.voidMap = 1;
    *params.sigilEnable = true;
    *params.sigilSelect = 1;
    tone.set (*params.sigilDepth, 20.0f);
    tone.set (*params.sigilRate, 0.5f);
    tone.set (*params.attack, 50.0f);
    tone.play (0.1);
    *params.enterPortal = true;
    tone.playUntil (PortalState::inside);
    tone.play (3.0);

    auto largestLag = 0.0f;

    for (int block = 0; block < 200; ++block)
    {
        tone.play (blockSize / 48000.0);
        largestLag = std::max (largestLag, std::abs (width.target - width.current));
    }

    EXPECT_LT (largestLag, 0.01f);
}
