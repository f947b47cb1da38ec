// Every thread a host and the window bring, at once: audio blocks with MIDI, automation of every parameter,
// state saved and loaded, reset and randomise requests, controller reassignments, and the window opened and
// closed with its timers running. Built with ThreadSanitizer, which fails the run on any data race.
#include "processor/ZorvaneAudioProcessor.h"
#include "support/CountingHost.h"
#include "support/FakePlayHead.h"
#include "support/MessagePump.h"
#include "support/OutputCensus.h"
#include "support/ScopedPreferencesFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <thread>

using testing_support::runMessageLoop;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int announcedBlockSize = 512;

class ConcurrentSessionTest : public testing::Test
{
protected:
    ConcurrentSessionTest()
    {
        processor.setPlayConfigDetails (2, 2, sampleRate, announcedBlockSize);
        processor.prepareToPlay (sampleRate, announcedBlockSize);
        processor.setPlayHead (&playHead);
        processor.addListener (&host);
    }

    ~ConcurrentSessionTest() override
    {
        processor.removeListener (&host);
        processor.setPlayHead (nullptr);
        processor.releaseResources();
    }

    // Until told to stop: blocks of 1 to twice the announced size, with notes, controllers, wheel and sysex.
    void playAudio()
    {
        std::mt19937 random (1);
        juce::AudioBuffer<float> buffer (2, 2 * announcedBlockSize);
        juce::MidiBuffer midi;
        juce::int64 position = 0;
        const juce::uint8 sysex[] = { 0xf0, 0x7e, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0xf7 };

        for (int block = 0; !stopping || block < 200; ++block)
        {
            const auto numSamples = std::uniform_int_distribution<int> (1, 2 * announcedBlockSize) (random);
            juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 2, numSamples);

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < numSamples; ++i)
                    view.setSample (
                        channel, i,
                        0.4f * std::sin (0.013f * (float) ((position + i) % 100000) * (float) (channel + 1)));

            midi.clear();
            auto pick = [&] (int low, int high)
            {
                return std::uniform_int_distribution<int> (low, high) (random);
            };

            for (int e = pick (0, 6); e > 0; --e)
            {
                const auto at = pick (0, numSamples - 1);

                switch (pick (0, 4))
                {
                    case 0:
                        midi.addEvent (juce::MidiMessage::noteOn (1, pick (30, 100), (juce::uint8) pick (1, 127)), at);
                        break;
                    case 1:
                        midi.addEvent (juce::MidiMessage::noteOff (1, pick (30, 100)), at);
                        break;
                    case 2:
                        midi.addEvent (juce::MidiMessage::pitchWheel (1, pick (0, 16383)), at);
                        break;
                    case 3:
                        midi.addEvent (juce::MidiMessage::controllerEvent (1, pick (0, 127), pick (0, 127)), at);
                        break;
                    default:
                        midi.addEvent (sysex, (int) sizeof (sysex), at);
                        break;
                }
            }

            if (block % 97 == 0)
                playHead.playing = !playHead.playing;

            if (block % 13 == 0)
                processor.processBlockBypassed (view, midi);
            else
                processor.processBlock (view, midi);

            nonFiniteSamples += testing_support::OutputCensus::of (view).nonFinite;
            position += numSamples;
            ++blocksPlayed;
        }
    }

    // A host's automation thread: every parameter, across its range and to its ends, some inside gestures.
    void automate()
    {
        std::mt19937 random (2);
        std::uniform_real_distribution<float> value (0.0f, 1.0f);

        for (int round = 0; !stopping; ++round)
        {
            for (auto* parameter : processor.getParameters())
            {
                const auto gesture = round % 3 == 0;

                if (gesture)
                    parameter->beginChangeGesture();

                parameter->setValueNotifyingHost (round % 5 == 0 ? (float) (round % 2) : value (random));

                if (gesture)
                    parameter->endChangeGesture();
            }

            std::this_thread::yield();
        }
    }

    // A host saving and restoring the project, and the window's menu: requests and controller numbers.
    void saveLoadAndRequest()
    {
        auto& storage = *processor.instanceStorage;
        std::atomic<int>* numbers[] = { &storage.ccX, &storage.ccY, &storage.ccToggle, &storage.ccModDepth,
                                        &storage.ccModRate };

        for (int round = 0; !stopping; ++round)
        {
            juce::MemoryBlock state;
            processor.getStateInformation (state);
            processor.setStateInformation (state.getData(), (int) state.getSize());

            storage.resetRequested = round % 4 == 0;
            storage.randomiseRequested = round % 3 == 0;
            numbers[round % 5]->store ((round * 7) % 128);

            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    }

    testing_support::ScopedPreferencesFolder preferences;
    ZorvaneAudioProcessor processor;
    // The transport plays and stops as the audio thread decides; only that thread reads it.
    testing_support::FakePlayHead playHead;
    testing_support::CountingHost host;
    std::atomic<bool> stopping{ false };
    std::atomic<int> blocksPlayed{ 0 };
    std::atomic<int> nonFiniteSamples{ 0 };
};
} // namespace

TEST_F (ConcurrentSessionTest, AudioAutomationStateAndWindowRunTogether)
{
    std::thread audio ([this] { playAudio(); });
    std::thread automation ([this] { automate(); });
    std::thread stateAndRequests ([this] { saveLoadAndRequest(); });

    // The message thread: the window opens, its timers run, the portal is played with the mouse's
    // operations and the host reads what a host reads; then the window closes, and again.
    for (int round = 0; round < 6; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());

        // The other threads must be stopped and joined below, whatever happens here.
        if (editor == nullptr)
        {
            ADD_FAILURE() << "the processor gave no window";
            break;
        }

        editor->setVisible (true);

        for (int tick = 0; tick < 10; ++tick)
        {
            runMessageLoop (40);

            if (tick % 2 == 0)
                processor.enterPortal();
            else
                processor.exitPortal();

            juce::ignoreUnused (processor.getLatencySamples(), processor.getTailLengthSeconds(),
                                processor.portalState.load(), processor.sigilOffsetX.load(),
                                processor.sigilOffsetY.load());
        }

        editor.reset();
        runMessageLoop (20);
    }

    stopping = true;
    audio.join();
    automation.join();
    stateAndRequests.join();

    EXPECT_GE (blocksPlayed.load(), 200);
    EXPECT_EQ (nonFiniteSamples.load(), 0);
    EXPECT_GT (host.parameterChanges.load(), 0);
}
