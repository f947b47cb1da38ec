// Tests of the processor's parameters, layouts, stored controller numbers and sigil outlines.
#include "processor/ZorvaneAudioProcessor.h"

#include "processor/PreferencesStore.h"
#include "support/AllocationCounter.h"
#include "support/ScopedPreferencesFolder.h"

#include <gtest/gtest.h>

namespace
{
using Layout = juce::AudioProcessor::BusesLayout;

// Each test builds processors inside a fixture whose preferences member can seed a preferences
// file before construction, then checks what the processor exposes. The checks cover the parameter
// list against a table, controller numbers read from that file, separate state per instance, sigil
// outlines, which bus layouts are accepted, tail length, the single program, host notifications
// from the portal calls, and allocation during a block. makeLayout packs one input set and one
// output set into a one-bus layout so each pair can go to checkBusesLayoutSupported. Where a test
// writes preferences, the order of writes and constructions decides what each processor reads.
Layout makeLayout (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
{
    Layout layout;
    layout.inputBuses.add (input);
    layout.outputBuses.add (output);
    return layout;
}

// Counts what a host would hear from the processor's parameters.
struct HostListener : public juce::AudioProcessorListener
{
    // Records index and value in call order, so a test can compare the whole sequence of changes
    // rather than only the last one.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        changes.push_back ({ index, value });
    }

    // Structural changes are ignored; only parameter values and gesture boundaries are recorded.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gesturesBegun; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++gesturesEnded; }

    std::vector<std::pair<int, float>> changes;
    int gesturesBegun = 0;
    int gesturesEnded = 0;
};

class ZorvaneAudioProcessorTest : public ::testing::Test
{
protected:
    // As a fixture member it is created before each test body and destroyed after it, so every
    // processor built in a test uses this folder's preferences file.
    testing_support::ScopedPreferencesFolder preferences;
};
} // namespace

TEST_F (ZorvaneAudioProcessorTest, OffersTheNineteenParametersInHostOrder)
{
    // Selects which JUCE parameter subclass a row must cast to and how its minimum, maximum and
    // default are read.
    enum Kind
    {
        toggle,
        number,
        choice
    };

    struct Row
    {
        const char* name;
        Kind kind;
        // For choice rows maximum is the last index and defaultValue the default index; for
        // toggles defaultValue is 0 or 1.
        float minimum, maximum, defaultValue;
    };

    // Row i must match parameters[i], so the table order is the order the host sees.
    const Row table[] = {
        { "ENTER Portal", toggle, 0, 1, 0 },
        { "X", number, 0, 100, 50 },
        { "Y", number, 0, 100, 50 },
        { "XY invert", toggle, 0, 1, 0 },
        { "Void", number, 1, 33, 25 },
        { "Void Map", choice, 0, 2, 0 },
        { "Dose", number, 10, 250, 30 },
        { "Dose Map", choice, 0, 2, 0 },
        { "Secret", number, 0, 100, 0 },
        { "Secret Map", choice, 0, 2, 0 },
        { "Sigil Enable", toggle, 0, 1, 1 },
        { "Sigil Select", choice, 0, 11, 0 },
        { "Sigil Depth", number, 0, 100, 10 },
        { "Sigil Rate", number, 0.01f, 0.5f, 0.1f },
        { "Sigil Rate Offset", number, -100, 100, 0 },
        { "Attack", number, 1, 5000, 1000 },
        { "Release", number, 1, 5000, 1500 },
        { "Mix", number, 0, 100, 100 },
        { "Post Limiter", toggle, 0, 1, 1 },
    };

    ZorvaneAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    // Stops the test here so the loop below never indexes past the end of a shorter list.
    ASSERT_EQ (parameters.size(), 19);

    for (int i = 0; i < 19; ++i)
    {
        const auto& row = table[i];
        // Labels any failure inside this iteration with the row's name.
        SCOPED_TRACE (row.name);
        auto* parameter = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->paramID, row.name);
        // A limit of 100 characters is long enough that no name in the table is shortened.
        EXPECT_EQ (parameter->getName (100), row.name);
        EXPECT_EQ (parameter->getLabel(), "");
        // Only X and Y, at indices 1 and 2, are meta parameters.
        EXPECT_EQ (parameter->isMetaParameter(), i == 1 || i == 2);

        if (row.kind == number)
        {
            auto* ranged = dynamic_cast<juce::AudioParameterFloat*> (parameter);
            ASSERT_NE (ranged, nullptr);
            EXPECT_FLOAT_EQ (ranged->range.start, row.minimum);
            EXPECT_FLOAT_EQ (ranged->range.end, row.maximum);
            // Every number parameter steps in 0.01 with linear skew, including Sigil Rate, whose
            // range is only 0.01 to 0.5.
            EXPECT_FLOAT_EQ (ranged->range.interval, 0.01f);
            EXPECT_FLOAT_EQ (ranged->range.skew, 1.0f);
            EXPECT_EQ (ranged->get(), row.defaultValue);
        }
        else if (row.kind == choice)
        {
            auto* choices = dynamic_cast<juce::AudioParameterChoice*> (parameter);
            ASSERT_NE (choices, nullptr);
            // For example Void Map has maximum 2, which gives 3 choices, matching the three names
            // checked after the loop.
            EXPECT_EQ (choices->choices.size(), (int) row.maximum + 1);
            EXPECT_EQ (choices->getIndex(), (int) row.defaultValue);
        }
        else
        {
            auto* onOff = dynamic_cast<juce::AudioParameterBool*> (parameter);
            ASSERT_NE (onOff, nullptr);
            // A nonzero default means on, so only Sigil Enable and Post Limiter start on.
            EXPECT_EQ (onOff->get(), row.defaultValue != 0);
        }
    }

    EXPECT_EQ (processor.params.voidMap->choices, juce::StringArray ({ "None", "X", "Y" }));
    EXPECT_EQ (processor.params.sigilSelect->choices[0], "c'ircc'le");
    EXPECT_EQ (processor.params.sigilSelect->choices[11], "their mark");
}

TEST_F (ZorvaneAudioProcessorTest, WithoutAPreferencesFileTheControllerNumbersKeepTheirDefaults)
{
    ZorvaneAudioProcessor processor;
    const auto& storage = *processor.instanceStorage;

    EXPECT_EQ (storage.ccX, 12);
    EXPECT_EQ (storage.ccY, 13);
    EXPECT_EQ (storage.ccToggle, 92);
    EXPECT_EQ (storage.ccModDepth, 1);
    EXPECT_EQ (storage.ccModRate, 10);
    // Constructing the processor creates the preferences file even when none existed before.
    EXPECT_TRUE (preferences.getPreferencesFile().existsAsFile());
}

TEST_F (ZorvaneAudioProcessorTest, ConstructionReadsTheStoredControllerNumbers)
{
    // The JSON mixes value types on purpose: an integer for CC_X, a fraction for CC_TOGGLE, a
    // string for CC_Y, a boolean for CC_MOD_RATE, and no CC_MOD_DEPTH at all.
    preferences.writePreferences ("{\"CC_X\":20,\"CC_TOGGLE\":3.9,\"CC_Y\":\"14\",\"CC_MOD_RATE\":true}");

    ZorvaneAudioProcessor processor;
    const auto& storage = *processor.instanceStorage;

    // The integer 20 is used as given.
    EXPECT_EQ (storage.ccX, 20);
    // The quoted "14" is not taken, so ccY keeps its default of 13.
    EXPECT_EQ (storage.ccY, 13);
    // 3.9 is truncated to 3, not rounded to 4.
    EXPECT_EQ (storage.ccToggle, 3);
    EXPECT_EQ (storage.ccModDepth, 1);
    // The missing CC_MOD_DEPTH keeps 1, while true is read as 1 for ccModRate.
    EXPECT_EQ (storage.ccModRate, 1);
}

TEST_F (ZorvaneAudioProcessorTest, AControllerNumberStoredByOneInstanceReachesTheNext)
{
    ZorvaneAudioProcessor first;
    // Written after the first processor exists, so only the second one picks up 74.
    writeIntPreference ("CC_MOD_DEPTH", 74);
    ZorvaneAudioProcessor second;

    EXPECT_EQ (first.instanceStorage->ccModDepth, 1);
    EXPECT_EQ (second.instanceStorage->ccModDepth, 74);
    // Each instance has its own storage and its own parameter objects.
    EXPECT_NE (first.instanceStorage, second.instanceStorage);
    EXPECT_NE (first.params.mix, second.params.mix);
}

TEST_F (ZorvaneAudioProcessorTest, HoldsOneOutlinePerSigilOfWhichOnlyTheCircleLoops)
{
    ZorvaneAudioProcessor processor;
    // Twelve outlines, one for each of the twelve Sigil Select choices.
    ASSERT_EQ (processor.sigilPaths.size(), 12u);

    for (int index = 0; index < 12; ++index)
    {
        const auto& path = processor.sigilPaths.at (index);
        ASSERT_NE (path, nullptr);
        // Only index 0 is a closed loop, and every outline has a positive length.
        EXPECT_EQ (path->loops, index == 0) << "sigil " << index;
        EXPECT_GT (path->length, 0.0f) << "sigil " << index;
    }
}

TEST_F (ZorvaneAudioProcessorTest, EverythingTheInterfaceReadsIsDefinedBeforePlayback)
{
    ZorvaneAudioProcessor processor;

    // These values are checked before prepareToPlay, which is the state an editor opened right
    // away would see.
    EXPECT_EQ (processor.portalState, PortalState::idle);
    EXPECT_FALSE (processor.portalRequested);
    EXPECT_EQ (processor.sigilOffsetX, 0.0f);
    EXPECT_EQ (processor.sigilOffsetY, 0.0f);
    EXPECT_FALSE (processor.instanceStorage->resetRequested);
    EXPECT_FALSE (processor.instanceStorage->randomiseRequested);
    EXPECT_FALSE (processor.instanceStorage->helpOpen);
    EXPECT_EQ (processor.instanceStorage->layoutFileWatcher, nullptr);
    EXPECT_EQ (processor.instanceStorage->helpFileWatcher, nullptr);
}

TEST_F (ZorvaneAudioProcessorTest, AcceptsOnlyEqualMonoOrStereoLayouts)
{
    using Set = juce::AudioChannelSet;

    struct Case
    {
        const char* description;
        Set input, output;
        bool accepted;
    };

    // Only cases with the same mono or stereo set on both sides are accepted; mismatched,
    // disabled, three-channel and four-channel layouts are rejected.
    const Case cases[] = {
        { "stereo to stereo", Set::stereo(), Set::stereo(), true },
        { "mono to mono", Set::mono(), Set::mono(), true },
        { "mono to stereo", Set::mono(), Set::stereo(), false },
        { "stereo to mono", Set::stereo(), Set::mono(), false },
        { "no input to stereo", Set::disabled(), Set::stereo(), false },
        { "no input, no output", Set::disabled(), Set::disabled(), false },
        { "three channels", Set::createLCR(), Set::createLCR(), false },
        { "quadraphonic", Set::quadraphonic(), Set::quadraphonic(), false },
    };

    ZorvaneAudioProcessor processor;

    for (const auto& c : cases)
        EXPECT_EQ (processor.checkBusesLayoutSupported (makeLayout (c.input, c.output)), c.accepted) << c.description;

    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    // Stereo is the output bus's default even though mono is also accepted.
    EXPECT_EQ (processor.getBus (false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
}

TEST_F (ZorvaneAudioProcessorTest, TheTailIsTheReleaseTime)
{
    ZorvaneAudioProcessor processor;
    // The tail is the release time in milliseconds divided by 1000: the default 1500 gives 1.5,
    // 5000 gives 5.0 and 1 gives 0.001.
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 1.5);

    *processor.params.release = 5000.0f;
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 5.0);

    *processor.params.release = 1.0f;
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 0.001);
}

TEST_F (ZorvaneAudioProcessorTest, HasOneProgramNamedDefault)
{
    ZorvaneAudioProcessor processor;
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0).toStdString(), "Default");

    // Programs cannot be switched or renamed.
    processor.changeProgramName (0, "Mine");
    processor.setCurrentProgram (0);
    // The name stays "Default" after the rename call.
    EXPECT_EQ (processor.getProgramName (0).toStdString(), "Default");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
}

TEST_F (ZorvaneAudioProcessorTest, EnteringAndLeavingThePortalSwitchTheParameterInsideAGesture)
{
    ZorvaneAudioProcessor processor;
    HostListener host;
    processor.addListener (&host);

    processor.enterPortal();
    EXPECT_TRUE (processor.portalRequested);
    EXPECT_TRUE (processor.params.enterPortal->get());

    processor.enterPortal();
    EXPECT_EQ (host.changes.size(), 1u) << "entering an entered portal tells the host nothing new";

    processor.exitPortal();
    EXPECT_FALSE (processor.portalRequested);
    EXPECT_FALSE (processor.params.enterPortal->get());

    processor.exitPortal();
    // Only two value changes reach the host, on parameter 0: 1 from the first enter and 0 from the
    // first exit.
    EXPECT_EQ (host.changes, (std::vector<std::pair<int, float>>{ { 0, 1.0f }, { 0, 0.0f } }));
    // Each of the four calls begins and ends a gesture, including the two that change no value.
    EXPECT_EQ (host.gesturesBegun, 4);
    EXPECT_EQ (host.gesturesEnded, 4);

    // The host is declared after the processor and is destroyed first, so it must be removed
    // before the processor outlives it.
    processor.removeListener (&host);
}

TEST_F (ZorvaneAudioProcessorTest, ABlockWithANoteAllocatesNothing)
{
    ZorvaneAudioProcessor processor;
    // Sets two input and two output channels at 48 kHz with 256-sample blocks before preparing, so
    // the buffers below match the layout.
    processor.setPlayConfigDetails (2, 2, 48000.0, 256);
    processor.prepareToPlay (48000.0, 256);

    juce::AudioBuffer<float> buffer (2, 256);

    // Each channel gets a sine with a different phase, so the input is non-silent and the channels
    // differ.
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 256; ++i)
            buffer.setSample (channel, i, std::sin ((float) i * 0.1f + (float) channel));

    juce::MidiBuffer midi;
    // A note-on on MIDI channel 1, note 60, velocity 0.5, placed at sample 10 so it lands inside
    // the block.
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 10);

    // Created after preparation and after the buffers are filled, so the check covers only the two
    // process calls.
    testing_support::AllocationCounter counter;
    processor.processBlock (buffer, midi);
    processor.processBlockBypassed (buffer, midi);
    EXPECT_EQ (counter.count(), 0u);
}
