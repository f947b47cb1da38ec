// MIDI played into the processor: notes at their own samples, the held notes, the pitch wheel and controllers.
#include "processor/PlayingProcessor.h"

#include <gtest/gtest.h>

#include <vector>

using testing_support::FakePlayHead;
using testing_support::PlayingProcessor;

namespace
{
using Message = juce::MidiMessage;

// Each test gets its own PlayingProcessor: 48 kHz, blocks of up to 512 samples, two channels.
// Calls to play within one test share it, so held notes and portal state carry from one call to
// the next.
class MidiHandlingTest : public ::testing::Test
{
protected:
    // One short block carrying the messages, all at sample 0.
    void play (std::initializer_list<Message> messages)
    {
        // Every message goes at sample 0 of a 64-sample block of the test signal, in the order
        // listed, so later messages in one call act on what earlier ones left.
        juce::MidiBuffer midi;

        for (const auto& message : messages)
            midi.addEvent (message, 0);

        playing.process (64, midi);
    }

    // Reads the switch that notes and controllers set, not portalState, which moves through
    // entering and exiting at the attack and release pace.
    bool portalSwitchedOn() const { return playing.processor.params.enterPortal->get(); }
    float x() const { return playing.processor.params.x->get(); }
    float y() const { return playing.processor.params.y->get(); }

    PlayingProcessor playing;
    // Declared after playing, so it binds to a processor that is already constructed.
    ZorvaneAudioProcessor& processor = playing.processor;
};
} // namespace

TEST_F (MidiHandlingTest, ANoteEntersThePortalAtItsOwnSample)
{
    // With a 1 ms attack (48 samples) the portal is inside once it has entered for 49 samples. A note at
    // sample s of a 48-sample block leaves 48 - s of them, so s + 1 single samples must follow.
    for (const auto position : { 0, 1, 47 })
    {
        SCOPED_TRACE (position);
        // A fresh processor for each position, so the 1 ms attack is set before any note and no
        // earlier entry counts towards the 49 samples.
        PlayingProcessor fresh;
        fresh.setParameter (*fresh.processor.params.attack, 1.0f);
        fresh.process (48, Message::noteOn (1, 60, 0.8f), position);
        EXPECT_EQ (fresh.processor.portalState, PortalState::entering);

        // With blocks of 1 sample the count returned is the number of single samples. For s = 47
        // the first block gave 1 entered sample, and 48 more are needed: 47 + 1.
        EXPECT_EQ (fresh.processUntil (PortalState::inside, 1, 100), position + 1);
    }
}

// Positions below 0 or at 64 and beyond lie outside the 64-sample block. The cases expect earlier
// ones to be applied first, in their order, and later ones last.
TEST_F (MidiHandlingTest, EventsBeforeTheBlockComeFirstAndEventsPastItsEndLast)
{
    struct Event
    {
        Message message;
        int position;
    };

    struct Case
    {
        const char* name;
        std::vector<Event> events; // in a block of 64 samples
        std::vector<int> heldNotes;
        bool portalOn;
        PortalState state; // at the end of the block, with the default attack and release
        float x, y;
    };

    const auto on = [] (int note)
    {
        return Message::noteOn (1, note, 0.8f);
    };
    const auto off = [] (int note)
    {
        return Message::noteOff (1, note);
    };

    // The points follow the mapping tested below: note 60 gives (0, 50), and notes 50 and 62 give
    // x = 2/11 of 100 = 18.18. In "pressed past the end" the note is held and the switch is on,
    // yet the state is still idle at the block's end.
    const Case cases[] = {
        { "pressed before, released inside",
          { { on (60), -1 }, { off (60), 10 } },
          {},
          false,
          PortalState::exiting,
          0.0f,
          50.0f },
        { "pressed before, released at the first sample",
          { { on (60), -1 }, { off (60), 0 } },
          {},
          false,
          PortalState::exiting,
          0.0f,
          50.0f },
        { "pressed long before, released inside",
          { { on (60), -1000 }, { off (60), 63 } },
          {},
          false,
          PortalState::exiting,
          0.0f,
          50.0f },
        { "two before in their order, the later released past the end",
          { { on (50), -4 }, { on (77), -2 }, { off (77), 64 } },
          { 50 },
          true,
          PortalState::entering,
          18.18f,
          25.0f },
        { "before, inside and again inside",
          { { on (60), -1 }, { off (60), 5 }, { on (62), 20 } },
          { 62 },
          true,
          PortalState::entering,
          18.18f,
          50.0f },
        { "pressed past the end", { { on (60), 64 } }, { 60 }, true, PortalState::idle, 0.0f, 50.0f },
        { "pressed past the end, released further on",
          { { on (60), 64 }, { off (60), 500 } },
          {},
          false,
          PortalState::idle,
          0.0f,
          50.0f },
        { "inside only", { { on (60), 0 }, { off (60), 32 } }, {}, false, PortalState::exiting, 0.0f, 50.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PlayingProcessor fresh;
        auto& p = fresh.processor;
        juce::MidiBuffer midi;

        // MidiBuffer keeps events sorted by position, so negative positions come ahead of the
        // in-block ones.
        for (const auto& event : c.events)
            midi.addEvent (event.message, event.position);

        fresh.process (64, midi);
        EXPECT_EQ (p.getHeldNotes(), c.heldNotes);
        EXPECT_EQ (p.params.enterPortal->get(), c.portalOn);
        EXPECT_EQ (p.portalState, c.state);
        EXPECT_NEAR (p.params.x->get(), c.x, 0.005f);
        EXPECT_NEAR (p.params.y->get(), c.y, 0.005f);

        // Nothing sticks: the portal keeps going the way the block left it.
        for (int block = 0; block < 200; ++block)
            fresh.process (64);

        EXPECT_EQ (p.getHeldNotes(), c.heldNotes);
        EXPECT_EQ (p.params.enterPortal->get(), c.portalOn);
        EXPECT_EQ (p.portalState, c.portalOn
                                      ? PortalState::entering
                                      : (c.state == PortalState::idle ? PortalState::idle : PortalState::exiting));
    }
}

// The expected points fit x = semitone within the octave / 11 * 100 and y = octave above note 36 *
// 25. Note 80 is 8 semitones into the fifth octave: (72.73, 75). Notes below 36 clamp to (0, 0),
// and notes above 95 clamp to (100, 100).
TEST_F (MidiHandlingTest, NotesPlaceThePointOnFiveOctavesFromNote36)
{
    struct Case
    {
        int note;
        float x, y;
    };

    const Case cases[] = {
        { 60, 0.0f, 50.0f }, { 47, 100.0f, 0.0f }, { 95, 100.0f, 100.0f }, { 127, 100.0f, 100.0f },
        { 36, 0.0f, 0.0f },  { 0, 0.0f, 0.0f },    { 41, 45.45f, 0.0f },   { 80, 72.73f, 75.0f },
    };

    for (const auto& c : cases)
    {
        play ({ Message::noteOn (1, c.note, 0.8f) });
        EXPECT_FLOAT_EQ (x(), c.x) << c.note;
        EXPECT_FLOAT_EQ (y(), c.y) << c.note;
        // Released before the next case, so only one note is held when the point is read.
        play ({ Message::noteOff (1, c.note) });
    }
}

TEST_F (MidiHandlingTest, ReleasingANoteReturnsToTheLatestNoteStillHeld)
{
    // The notes are on different channels, yet both count as held. Releasing 50 moves the point
    // back to 40: x = 4/11 of 100 = 36.36.
    play ({ Message::noteOn (1, 40, 0.8f), Message::noteOn (2, 50, 0.8f) });
    play ({ Message::noteOff (2, 50) });
    EXPECT_TRUE (portalSwitchedOn());
    EXPECT_FLOAT_EQ (x(), 36.36f);
    EXPECT_FLOAT_EQ (y(), 0.0f);

    play ({ Message::noteOff (1, 40) });
    EXPECT_FALSE (portalSwitchedOn());

    // A note pressed twice and released once is no longer held; a note-on of velocity 0 is a release.
    play ({ Message::noteOn (1, 70, 0.8f), Message::noteOn (1, 70, 0.8f), Message::noteOn (1, 70, (juce::uint8) 0) });
    EXPECT_FALSE (portalSwitchedOn());
}

TEST_F (MidiHandlingTest, AllNotesOffOnAnyChannelEmptiesTheHeldNotesAndLeaves)
{
    // Controllers 120 and 123 on channels 1 and 16. The loop reuses the fixture, so the second
    // pass starts from the state the first one left.
    for (const auto& allOff : { Message::controllerEvent (1, 120, 0), Message::controllerEvent (16, 123, 0) })
    {
        SCOPED_TRACE (allOff.getDescription());
        play ({ Message::noteOn (3, 40, 0.8f), Message::noteOn (3, 50, 0.8f) });
        play ({ allOff });
        EXPECT_FALSE (portalSwitchedOn());

        // Notes 40 and 50 are forgotten: releasing a new note leaves the portal.
        play ({ Message::noteOn (3, 60, 0.8f) });
        play ({ Message::noteOff (3, 60) });
        EXPECT_FALSE (portalSwitchedOn());
    }

    // Also a portal entered by the mouse.
    processor.enterPortal();
    // With no note held, the controller must still clear the mouse's request flag as well as the
    // switch.
    play ({ Message::controllerEvent (5, 123, 0) });
    EXPECT_FALSE (portalSwitchedOn());
    EXPECT_FALSE (processor.portalRequested);
}

// The expected values fit a linear map of the full range onto -100..100, snapped to 0.01.
// Controller value 64 gives 64/127*200 - 100 ≈ 0.787, which snaps to 0.79. Wheel value 8192 gives
// ≈ 0.006, which snaps to 0.01, so the wheel's centre never reads exactly 0. The channel makes no
// difference.
TEST_F (MidiHandlingTest, ThePitchWheelAndTheRateControllerSetTheRateOffset)
{
    struct Case
    {
        Message message;
        float offset;
    };

    const Case cases[] = {
        { Message::pitchWheel (1, 0), -100.0f },           { Message::pitchWheel (1, 16383), 100.0f },
        { Message::pitchWheel (1, 8192), 0.01f },          { Message::pitchWheel (1, 8191), -0.01f },
        { Message::controllerEvent (1, 10, 64), 0.79f },   { Message::controllerEvent (9, 10, 0), -100.0f },
        { Message::controllerEvent (1, 10, 127), 100.0f },
    };

    for (const auto& c : cases)
    {
        play ({ c.message });
        EXPECT_NEAR (processor.params.sigilRateOffset->get(), c.offset, 1.0e-4f) << c.message.getDescription();
    }
}

TEST_F (MidiHandlingTest, TheAssignedControllersSetDepthXAndY)
{
    play ({ Message::controllerEvent (1, 1, 127), Message::controllerEvent (1, 12, 0),
            Message::controllerEvent (1, 13, 64) });
    EXPECT_FLOAT_EQ (processor.params.sigilDepth->get(), 100.0f);
    EXPECT_FLOAT_EQ (x(), 0.0f);
    // 64/127 of 100 is 50.39.
    EXPECT_FLOAT_EQ (y(), 50.39f);

    // A controller number that is assigned twice has both effects.
    processor.instanceStorage->ccX = 120;
    play ({ Message::noteOn (1, 60, 0.8f) });
    // Controller 120 is also one of the all-notes-off controllers tested above, so note 60 is
    // dropped and the portal left while x goes to 100.
    play ({ Message::controllerEvent (1, 120, 127) });
    EXPECT_FLOAT_EQ (x(), 100.0f);
    EXPECT_FALSE (portalSwitchedOn());
}

TEST_F (MidiHandlingTest, TheToggleControllerEntersOnPressAndLeavesOnRelease)
{
    play ({ Message::controllerEvent (1, 92, 127) });
    EXPECT_TRUE (portalSwitchedOn());
    // Not idle: entering begins in the same block as the press.
    EXPECT_NE (processor.portalState, PortalState::idle);

    play ({ Message::controllerEvent (1, 92, 0) });
    EXPECT_FALSE (portalSwitchedOn());
}

TEST_F (MidiHandlingTest, TwoTogglesAtOneSampleLeaveThePortalTheFirstEntered)
{
    // With the transport stopped the portal stays idle, and the request flag tells the second toggle.
    for (const auto stopped : { false, true })
    {
        SCOPED_TRACE (stopped ? "transport stopped" : "no play head");
        PlayingProcessor fresh;
        FakePlayHead playHead;

        if (stopped)
        {
            // One block with the transport playing, then the transport stopped, so the next block
            // sees a stopped transport.
            fresh.processor.setPlayHead (&playHead);
            playHead.playing = true;
            fresh.process (64);
            playHead.playing = false;
        }

        juce::MidiBuffer midi;
        midi.addEvent (Message::controllerEvent (1, 92, 127), 10);
        midi.addEvent (Message::controllerEvent (1, 92, 127), 10);
        // Two presses at sample 10 are expected to undo each other, as the second reads that the
        // first has entered.
        fresh.process (64, midi);
        EXPECT_FALSE (fresh.processor.params.enterPortal->get());
        // playHead is declared after fresh and is destroyed first, so the processor must not keep
        // a pointer to it.
        fresh.processor.setPlayHead (nullptr);
    }
}

TEST_F (MidiHandlingTest, MalformedAndOtherMessagesChangeNothing)
{
    const auto before = processor.params.x->get();
    juce::MidiBuffer midi;
    const juce::uint8 shortNote[] = { 0x90, 60 };
    const juce::uint8 dataByteFirst[] = { 0x3c, 0x40, 0x40 };
    // Two raw events that are not well-formed messages, then a program change, aftertouch and a
    // 10-byte system exclusive message. None of them may move the point or the switch.
    midi.addEvent (shortNote, 2, 3);
    midi.addEvent (dataByteFirst, 3, 4);
    midi.addEvent (Message::programChange (1, 5), 5);
    midi.addEvent (Message::aftertouchChange (1, 60, 100), 6);
    midi.addEvent (Message::createSysExMessage ("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a", 10), 7);
    playing.process (64, midi);

    EXPECT_FALSE (portalSwitchedOn());
    EXPECT_EQ (processor.params.x->get(), before);
}
