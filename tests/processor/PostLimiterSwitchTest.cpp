// What a listener hears when "Post Limiter" is switched while music plays: a short crossfade from the one path
// to the other, with neither a dropout nor a jump of the waveform by the limiter's delay.
#include "processor/PlayingProcessor.h"

#include "support/AllocationCounter.h"
#include "support/OutputCensus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using testing_support::PlayingProcessor;

namespace
{
// A steady two-tone chord, the right channel a quieter copy of the left.
float twoTones (double sampleRate, int channel, int64_t t)
{
    const auto phase = 2.0 * juce::MathConstants<double>::pi * (double) t / sampleRate;
    const auto left = 0.1 * std::sin (220.0 * phase) + 0.05 * std::sin (1330.0 * phase);
    return (float) (channel == 0 ? left : 0.8 * left);
}

// Each run switches "Post Limiter" three times, every 100 ms from 1.2 s on (the default attack of a held portal is
// over by then), and switches it back a few samples after the last time, while that crossfade runs.
struct SwitchCase
{
    double sampleRate;
    int numChannels;
    float mix;           // "Mix": below 100 the dry path is heard too
    bool held;           // the portal entered by a note and held, else idle
    bool startsOn;       // "Post Limiter" before the first switch
    int blockSize;       // of the blocks from the first switch on; before it, blocks of 512
    bool splitRuns;      // every block carries a controller that ends a run in its middle
    int switchBackAfter; // samples from the last switch to the switch back
};

std::ostream& operator<< (std::ostream& os, const SwitchCase& c)
{
    return os << c.sampleRate << " Hz, " << c.numChannels << " channels, Mix " << c.mix << ", portal "
              << (c.held ? "held" : "idle") << ", starts " << (c.startsOn ? "on" : "off") << ", blocks of "
              << c.blockSize << (c.splitRuns ? " split by MIDI" : "") << ", switched back after " << c.switchBackAfter;
}

int64_t samplesFor (const SwitchCase& c, double milliseconds)
{
    return (int64_t) std::lround (c.sampleRate * milliseconds / 1000.0);
}

// The samples at which the switches of a case land, in order.
std::vector<int64_t> switchTimes (const SwitchCase& c)
{
    const auto last = samplesFor (c, 1400.0);
    return { samplesFor (c, 1200.0), samplesFor (c, 1300.0), last, last + c.switchBackAfter };
}

// The output of every channel of one run of the two tones. "Post Limiter" starts as startsOn and,
// when switched, is toggled at the case's switch times. The blocks are the same either way, since the processor
// reads its controls once per run of samples: 512 samples up to the first switch, the case's size from there, and
// each switch at the start of a block.
std::vector<std::vector<float>> render (const SwitchCase& c, bool startsOn, bool switched, int64_t length)
{
    testing_support::ScopedPreferencesFolder preferences;
    ZorvaneAudioProcessor processor;
    *processor.params.postLimiter = startsOn;
    processor.params.mix->setValueNotifyingHost (processor.params.mix->convertTo0to1 (c.mix));
    processor.setPlayConfigDetails (c.numChannels, c.numChannels, c.sampleRate, 512);
    processor.prepareToPlay (c.sampleRate, 512);

    const auto switches = switchTimes (c);
    juce::AudioBuffer<float> buffer (c.numChannels, 512);
    std::vector<std::vector<float>> output ((size_t) c.numChannels);

    for (int64_t position = 0; position < length;)
    {
        auto numSamples = (int64_t) (position < switches.front() ? 512 : c.blockSize);

        for (const auto at : switches)
        {
            if (at == position)
            {
                EXPECT_EQ (processor.portalState, c.held ? PortalState::inside : PortalState::idle);

                if (switched)
                    *processor.params.postLimiter = !processor.params.postLimiter->get();
            }
            else if (at > position)
            {
                numSamples = std::min (numSamples, at - position);
            }
        }

        numSamples = std::min (numSamples, length - position);
        buffer.setSize (c.numChannels, (int) numSamples, false, false, true);

        for (int channel = 0; channel < c.numChannels; ++channel)
            for (int i = 0; i < (int) numSamples; ++i)
                buffer.setSample (channel, i, twoTones (c.sampleRate, channel, position + i));

        juce::MidiBuffer midi;

        if (c.held && position == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);

        // Controller 20 is assigned to nothing: it only ends a run of samples.
        if (c.splitRuns)
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 20, 0), (int) numSamples / 2);

        processor.processBlock (buffer, midi);

        for (int channel = 0; channel < c.numChannels; ++channel)
            output[(size_t) channel].insert (output[(size_t) channel].end(), buffer.getReadPointer (channel),
                                             buffer.getReadPointer (channel) + numSamples);

        position += numSamples;
    }

    return output;
}

// The largest move of one channel from one sample to the next in [from, to).
float largestStep (const std::vector<float>& samples, int64_t from, int64_t to)
{
    auto largest = 0.0f;

    for (auto t = from; t < to; ++t)
        largest = std::max (largest, std::abs (samples[(size_t) t] - samples[(size_t) t - 1]));

    return largest;
}

// The first sample in [from, to) where the two differ, or -1.
int64_t firstDifference (const std::vector<float>& a, const std::vector<float>& b, int64_t from, int64_t to)
{
    for (auto t = from; t < to; ++t)
        if (a[(size_t) t] != b[(size_t) t])
            return t;

    return -1;
}

// The first sample in [from, to) that does not lie between those of the two other signals, or -1. A crossfade of
// two signals lies between them, give or take the rounding of its sums.
int64_t firstOutside (const std::vector<float>& samples, const std::vector<float>& a, const std::vector<float>& b,
                      int64_t from, int64_t to)
{
    for (auto t = from; t < to; ++t)
    {
        const auto [low, high] = std::minmax (a[(size_t) t], b[(size_t) t]);

        if (samples[(size_t) t] < low - 1.0e-6f || samples[(size_t) t] > high + 1.0e-6f)
            return t;
    }

    return -1;
}

int longestRunOfZeros (const std::vector<float>& samples, int64_t from, int64_t to)
{
    int longest = 0, run = 0;

    for (auto t = from; t < to; ++t)
    {
        run = samples[(size_t) t] == 0.0f ? run + 1 : 0;
        longest = std::max (longest, run);
    }

    return longest;
}
} // namespace

TEST (PostLimiterSwitch, CrossfadesFromTheOldPathToTheNewWithoutADropoutOrAJump)
{
    const SwitchCase cases[] = {
        { 48000.0, 2, 100.0f, false, true, 512, false, 100 }, { 48000.0, 2, 100.0f, true, false, 512, false, 128 },
        { 44100.0, 2, 100.0f, false, false, 100, true, 37 },  { 44100.0, 2, 50.0f, true, true, 64, true, 200 },
        { 48000.0, 1, 100.0f, true, true, 1, false, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::PrintToString (c));
        const auto switches = switchTimes (c);
        const auto length = switches.back() + samplesFor (c, 30.0);
        const auto switched = render (c, c.startsOn, true, length);
        const auto off = render (c, false, false, length);
        const auto on = render (c, true, false, length);

        // Each switch against the same stretch of the runs that stay on the old path and on the new one. The last
        // two switches make one change that goes back where it started.
        struct Change
        {
            int64_t from, to, next;
            bool wasOn, isOn;
        };

        const Change changes[] = {
            { switches[0], switches[0], switches[1], c.startsOn, !c.startsOn },
            { switches[1], switches[1], switches[2], !c.startsOn, c.startsOn },
            { switches[2], switches[3], length, c.startsOn, c.startsOn },
        };

        for (int channel = 0; channel < c.numChannels; ++channel)
        {
            const auto& out = switched[(size_t) channel];
            EXPECT_LE (longestRunOfZeros (out, samplesFor (c, 500.0), length), 1) << "channel " << channel;

            // Both paths always hold the recent audio, so a crossfade only ever blends what each would play.
            EXPECT_EQ (firstOutside (out, off[(size_t) channel], on[(size_t) channel], switches.front(), length), -1)
                << "channel " << channel;

            for (const auto& change : changes)
            {
                SCOPED_TRACE ("channel " + std::to_string (channel) + ", switched at " + std::to_string (change.from)
                              + (change.to > change.from ? " and back" : ""));
                const auto& unswitched = (change.wasOn ? on : off)[(size_t) channel];
                const auto& settled = (change.isOn ? on : off)[(size_t) channel];

                const auto stretchEnd = change.to + samplesFor (c, 20.0);
                const auto step = largestStep (out, change.from, stretchEnd);
                const auto usualStep = largestStep (unswitched, change.from, stretchEnd);
                EXPECT_LE (step, 2.0f * usualStep) << "largest step " << step << " where it is " << usualStep;

                // A few milliseconds after the switch the output is that of the new path, to the bit.
                EXPECT_EQ (firstDifference (out, settled, change.to + samplesFor (c, 10.0), change.next), -1);
            }
        }
    }
}

TEST (PostLimiterSwitch, SwitchingToAndFroAllocatesNothingAndABadSampleInTheCrossfadeDoesNotStick)
{
    PlayingProcessor playing;
    auto& params = playing.processor.params;
    const auto switchAt = (int64_t) 48000;

    // NaN and infinities across the first switches, then the two tones again.
    playing.input = [switchAt] (int channel, int64_t t)
    {
        if (t >= switchAt - 100 && t < switchAt + 400 && t % 7 < 3)
            return t % 7 == 0 ? std::numeric_limits<float>::quiet_NaN()
                              : (t % 7 == 1 ? std::numeric_limits<float>::infinity()
                                            : -std::numeric_limits<float>::infinity());

        return twoTones (48000.0, channel, t);
    };

    // The first block is the largest, so the test's own buffer is never enlarged while allocations are counted.
    playing.process (1000);

    while (playing.position < switchAt)
        playing.process (512);

    // Switched every few blocks, often before the last crossfade has ended; blocks of one sample and of 1000.
    testing_support::AllocationCounter counter;
    testing_support::OutputCensus census;

    for (int block = 0; block < 200; ++block)
    {
        if (block % 3 == 0)
            *params.postLimiter = !params.postLimiter->get();

        census.count (playing.process (block % 10 == 9 ? 1000 : 1 + block % 70));
    }

    EXPECT_EQ (counter.count(), 0u);
    EXPECT_EQ (census.unclean(), 0);

    // Once the grains have played past the silenced samples, the output is the input again, delayed as reported.
    const auto latency = playing.processor.getLatencySamples();

    while (playing.position < switchAt * 2)
        playing.process (512);

    const auto& output = playing.process (512);
    const auto start = playing.position - 512;

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 512; ++i)
            ASSERT_NEAR (output.getSample (channel, i), twoTones (48000.0, channel, start + i - latency), 1.0e-5f);
}

TEST (PostLimiterSwitch, BeforeTheFirstBlockAfterPreparingOrStoppingASwitchTakesEffectAtOnce)
{
    PlayingProcessor playing;
    auto& processor = playing.processor;

    // With "Mix" 0 the output is the dry path alone: the input itself, or the input delayed by the lookahead.
    playing.setParameter (*processor.params.mix, 0.0f);

    const auto expectSwitchedAtOnce = [&] (bool on)
    {
        *processor.params.postLimiter = on;
        const auto& output = playing.process (512);
        const auto start = playing.position - 512;
        const auto latency = on ? 48 : 0;
        ASSERT_EQ (processor.getLatencySamples(), latency);

        for (int channel = 0; channel < 2; ++channel)
        {
            for (int i = 0; i < 512; ++i)
            {
                const auto t = start + i - latency;
                ASSERT_EQ (output.getSample (channel, i), t >= 0 ? playing.input (channel, t) : 0.0f) << i;
            }
        }
    };

    // Prepared with the limiter on, then with it off.
    for (const auto on : { false, true })
    {
        SCOPED_TRACE (on ? "after preparing, on" : "after preparing, off");
        playing.prepare (48000.0, 512, 2);
        playing.position = 0;
        expectSwitchedAtOnce (on);
    }

    for (const auto on : { false, true })
    {
        SCOPED_TRACE (on ? "after stopping, on" : "after stopping, off");

        for (int block = 0; block < 10; ++block)
            playing.process (512);

        processor.releaseResources();
        expectSwitchedAtOnce (on);
    }
}
