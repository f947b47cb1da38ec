// Where the release of a freeze ends: on the live input, however far behind it the freeze had fallen, so that the
// return to idle plays on from where the release left off.
#include "processor/PlayingProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

using testing_support::PlayingProcessor;

namespace
{
constexpr int blockSize = 256;

juce::MidiBuffer message (const juce::MidiMessage& m)
{
    juce::MidiBuffer midi;
    midi.addEvent (m, 0);
    return midi;
}

// A portal held with a MIDI note over a slow steady wave: a level that rises and falls over five seconds. Its level
// at any moment tells which part of the recording the grains play, so a freeze that lags the input shows as a level
// apart from the input's. With "Void" 1 and "Dose" 10 the chain adds no reverb, width, chorus or scatter: the
// output is the grains themselves.
class FreezeOnASlowWave
{
public:
    explicit FreezeOnASlowWave (double sampleRate) : playing (sampleRate, blockSize), rate (sampleRate)
    {
        auto& params = playing.processor.params;
        playing.setParameter (*params.voidAmount, 1.0f);
        playing.setParameter (*params.dose, 10.0f);
        *params.sigilEnable = false;
        playing.input = [sampleRate] (int, int64_t t)
        {
            return 0.1f
                   + 0.05f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 0.2 * (double) t / sampleRate);
        };
    }

    const ZorvaneParameters& params() const { return playing.processor.params; }
    void set (juce::RangedAudioParameter& parameter, float value) { playing.setParameter (parameter, value); }
    PortalState state() const { return playing.processor.portalState; }

    // Plays for a while, the messages (if any) at the first sample.
    void play (double seconds, juce::MidiBuffer messages = {})
    {
        for (const auto end = playing.position + (int64_t) (seconds * rate); playing.position < end;)
            playBlock (std::exchange (messages, {}));
    }

    // Plays until the portal is idle again; returns the sample at which the block that ended the release ended.
    int64_t playUntilIdle (double maxSeconds)
    {
        for (const auto end = playing.position + (int64_t) (maxSeconds * rate); playing.position < end;)
        {
            playBlock ({});

            if (state() == PortalState::idle)
                return playing.position;
        }

        return -1;
    }

    // The level in dB of the output over the 10 ms a listener hears up to the given input sample (the output lags
    // the input by the plug-in's latency), and of the input itself over the same 10 ms.
    double outputLevel (int64_t end) const { return level (output, end + playing.processor.getLatencySamples()); }
    double inputLevel (int64_t end) const { return level (input, end); }

private:
    PlayingProcessor playing;
    const double rate;
    std::vector<float> input, output; // channel 0

    void playBlock (juce::MidiBuffer midi)
    {
        for (int i = 0; i < blockSize; ++i)
            input.push_back (playing.input (0, playing.position + i));

        const auto& buffer = playing.process (blockSize, std::move (midi));

        for (int i = 0; i < blockSize; ++i)
            output.push_back (buffer.getSample (0, i));
    }

    double level (const std::vector<float>& samples, int64_t end) const
    {
        const auto length = (int64_t) (rate * 0.01);
        auto energy = 0.0;

        for (auto t = end - length; t < end; ++t)
            energy += (double) samples[(size_t) t] * samples[(size_t) t];

        return 10.0 * std::log10 (energy / (double) length);
    }
};
} // namespace

// Notes 60 and 72 enter the portal with 10 ms grains at densities 7.2 and 11.2; held for three seconds, the freeze
// falls more than two seconds behind the input. Released, the output meets the input's level by the time idle hands
// over to the live input. (A release much shorter than the lag races through the recording: its last grains still
// span some of it.)
TEST (FreezeReleaseEnd, AReleaseAfterALongFreezeEndsOnTheLiveInput)
{
    const struct
    {
        double sampleRate;
        int note;
        float releaseMs;
    } cases[] = { { 44100.0, 60, 1500.0f }, { 44100.0, 72, 5000.0f }, { 48000.0, 72, 1500.0f },
                  { 48000.0, 60, 5000.0f }, { 96000.0, 60, 1500.0f }, { 96000.0, 72, 1500.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.sampleRate) + " Hz, note " + juce::String (c.note) + ", "
                      + juce::String (c.releaseMs) + " ms");
        FreezeOnASlowWave freeze (c.sampleRate);
        freeze.set (*freeze.params().release, c.releaseMs);
        freeze.play (3.0, message (juce::MidiMessage::noteOn (1, c.note, (juce::uint8) 100)));
        ASSERT_EQ (freeze.state(), PortalState::inside);

        freeze.play (0.1, message (juce::MidiMessage::noteOff (1, c.note)));
        const auto end = freeze.playUntilIdle (c.releaseMs / 1000.0);
        ASSERT_GT (end, 0);
        freeze.play (0.05);
        EXPECT_NEAR (freeze.outputLevel (end), freeze.inputLevel (end), 0.5);
    }
}

// A phase cut short hands its count on, so a release that follows a cut-short attack is shorter than "Release": the
// freeze catches up with the input within what is left of it. A release cut short by a new entry leaves nothing
// behind that would keep the next release from catching up.
TEST (FreezeReleaseEnd, AReleaseAfterACutShortPhaseEndsOnTheLiveInput)
{
    const struct
    {
        const char* name;
        float attackMs;
        double held, released, heldAgain; // seconds from note on, note off and note on again (0: no second entry)
    } cases[] = {
        { "released a third into the attack", 3000.0f, 1.0, 0.0, 0.0 },
        { "released two thirds into the attack", 3000.0f, 2.0, 0.0, 0.0 },
        { "entered again late in the release, then released", 1.0f, 4.0, 2.5, 2.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FreezeOnASlowWave freeze (48000.0);
        freeze.set (*freeze.params().attack, c.attackMs);
        freeze.set (*freeze.params().release, 3000.0f);
        freeze.play (c.held, message (juce::MidiMessage::noteOn (1, 72, (juce::uint8) 100)));

        if (c.heldAgain > 0.0)
        {
            freeze.play (c.released, message (juce::MidiMessage::noteOff (1, 72)));
            ASSERT_EQ (freeze.state(), PortalState::exiting);
            freeze.play (c.heldAgain, message (juce::MidiMessage::noteOn (1, 72, (juce::uint8) 100)));
        }

        ASSERT_NE (freeze.state(), PortalState::idle);
        freeze.play (0.01, message (juce::MidiMessage::noteOff (1, 72)));
        const auto end = freeze.playUntilIdle (3.0);
        ASSERT_GT (end, 0);
        freeze.play (0.05);
        EXPECT_NEAR (freeze.outputLevel (end), freeze.inputLevel (end), 0.5);
    }
}
