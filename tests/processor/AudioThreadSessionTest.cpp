// A long, hostile session on the audio thread: MIDI storms, automation of every parameter, state loads, reset
// and randomise requests, and block sizes from 1 to 4096. Nothing may allocate, and nothing unclean comes out.
#include "processor/PlayingProcessor.h"

#include "support/AllocationCounter.h"
#include "support/CountingHost.h"
#include "support/OutputCensus.h"

#include <gtest/gtest.h>

#include <random>

using testing_support::PlayingProcessor;

namespace
{
struct SessionCase
{
    double sampleRate;
    int numChannels;
    double stormSeconds; // hostile play, then as long again after the held stretch
    double heldSeconds;  // the portal held entered at high density, long enough to fill its recording
};

void PrintTo (const SessionCase& c, std::ostream* os)
{
    *os << c.sampleRate << " Hz, " << c.numChannels << " channels";
}

class AudioThreadSessionTest : public ::testing::TestWithParam<SessionCase>
{
protected:
    // With gentle set, only messages that cannot leave the portal.
    juce::MidiBuffer makeStorm (int numSamples, bool gentle)
    {
        juce::MidiBuffer midi;
        const auto numEvents = pick (0, 4) == 0 ? pick (0, 200) : pick (0, 3);

        for (int e = 0; e < numEvents; ++e)
        {
            // Mostly inside the block; some at its end, past it or before it.
            const auto position = pick (0, 9) == 0 ? pick (-3, numSamples + 3) : pick (0, std::max (0, numSamples - 1));
            const auto channel = pick (1, 16);

            switch (gentle ? 2 * pick (1, 3) : pick (0, 6))
            {
                case 0:
                    midi.addEvent (juce::MidiMessage::noteOn (channel, pick (0, 127), (juce::uint8) pick (0, 127)),
                                   position);
                    break;
                case 1:
                    midi.addEvent (juce::MidiMessage::noteOff (channel, pick (0, 127)), position);
                    break;
                case 2:
                    midi.addEvent (juce::MidiMessage::pitchWheel (channel, pick (0, 16383)), position);
                    break;
                case 3:
                {
                    const int numbers[] = { 1, 10, 12, 13, 92, 120, 123, pick (0, 127) };
                    midi.addEvent (juce::MidiMessage::controllerEvent (channel, numbers[pick (0, 7)], pick (0, 127)),
                                   position);
                    break;
                }
                case 4:
                    midi.addEvent (juce::MidiMessage::controllerEvent (channel, 1, pick (0, 127)), position);
                    break;
                case 5:
                {
                    // Whatever bytes a broken device sends.
                    juce::uint8 bytes[12];

                    for (auto& b : bytes)
                        b = (juce::uint8) pick (0, 255);

                    midi.addEvent (bytes, pick (1, 12), position);
                    break;
                }
                default:
                    midi.addEvent (juce::MidiMessage::programChange (channel, pick (0, 127)), position);
                    break;
            }
        }

        return midi;
    }

    // While held, "ENTER Portal" stays on and the density high.
    void automate (ZorvaneAudioProcessor& processor, bool held)
    {
        for (auto* parameter : processor.getParameters())
            if (pick (0, 20) == 0)
                parameter->setValueNotifyingHost ((float) pick (0, 1000) / 1000.0f);

        if (held)
        {
            processor.params.enterPortal->setValueNotifyingHost (1.0f);
            processor.params.xyInvert->setValueNotifyingHost (0.0f);

            if (processor.params.y->get() < 80.0f)
                processor.params.y->setValueNotifyingHost (0.9f);
        }
    }

    int pick (int low, int high) { return std::uniform_int_distribution<int> (low, high) (random); }

    std::mt19937 random{ 20240611 };
};
} // namespace

TEST_P (AudioThreadSessionTest, NeverAllocatesAndNeverOutputsAnythingUnclean)
{
    const auto c = GetParam();
    PlayingProcessor playing (c.sampleRate, 1024, c.numChannels);
    auto& processor = playing.processor;
    testing_support::CountingHost host;
    processor.addListener (&host);

    juce::MemoryBlock savedState;
    processor.getStateInformation (savedState);

    const auto& extractor = *processor.getSignalChain().freezeStage->extractor;
    const auto capacity = extractor.getSource (0).getSize();
    const auto heldFrom = (int64_t) (c.sampleRate * c.stormSeconds);
    const auto heldUntil = heldFrom + (int64_t) (c.sampleRate * c.heldSeconds);
    const auto totalSamples = heldUntil + heldFrom;
    juce::AudioBuffer<float> buffer (c.numChannels, 4096);
    int64_t position = 0;
    size_t allocations = 0;
    testing_support::OutputCensus output;
    int fullRecordingExits = 0;

    while (position < totalSamples)
    {
        const auto held = position >= heldFrom && position < heldUntil;

        // Mostly what hosts send, now and then a single sample or the largest block.
        const auto numSamples = pick (0, 10) == 0 ? pick (1, 4096) : (pick (0, 1) == 0 ? 1024 : pick (1, 1024));
        auto midi = makeStorm (numSamples, held);
        buffer.setSize (c.numChannels, numSamples, false, false, true);

        for (int ch = 0; ch < c.numChannels; ++ch)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (ch, i, testing_support::testSignal (ch, position + i));

        // The message thread's work between blocks: state loads and the interface's requests.
        if (!held)
        {
            if (pick (0, 200) == 0)
                processor.setStateInformation (savedState.getData(), (int) savedState.getSize());

            if (pick (0, 100) == 0)
                processor.getStateInformation (savedState);

            if (pick (0, 150) == 0)
                processor.instanceStorage->resetRequested = true;

            if (pick (0, 150) == 0)
                processor.instanceStorage->randomiseRequested = true;
        }

        const auto stateBefore = processor.portalState.load();

        {
            // Hosts apply automation on the audio thread, right before the block.
            testing_support::AllocationCounter counter;
            automate (processor, held);

            if (pick (0, 50) == 0)
                processor.processBlockBypassed (buffer, midi);
            else
                processor.processBlock (buffer, midi);

            allocations += counter.count();
        }

        if (held && stateBefore == PortalState::inside && processor.portalState == PortalState::exiting)
            ++fullRecordingExits;

        output.count (buffer);

        ASSERT_LT (extractor.getNumAvailable(), capacity) << "at sample " << position;
        position += numSamples;
    }

    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (output.unclean(), 0);
    EXPECT_GT (host.parameterChanges.load(), 0);
    EXPECT_EQ (fullRecordingExits > 0, c.heldSeconds > 240.0);
    processor.removeListener (&host);
}

// The long session at 8 kHz spends minutes of audio in the portal, long enough to fill its recording.
INSTANTIATE_TEST_SUITE_P (Sessions, AudioThreadSessionTest,
                          ::testing::Values (SessionCase{ 48000.0, 2, 30.0, 10.0 },
                                             SessionCase{ 8000.0, 1, 60.0, 400.0 }),
                          [] (const auto& info)
                          { return juce::String ((int) info.param.sampleRate).toStdString() + "Hz"; });
