// The built plug-in under a host's worst habits: every common sample rate, block sizes that change on every
// call, mono and stereo, bypass, repeated preparation, parameters at their ends and anywhere between, state
// moved between playing instances, and the window opened and closed, all while audio runs on a thread of its
// own. Nothing may crash, hang, leak, allocate on the audio thread, or put out NaN, infinity or subnormal
// numbers, and the reported latency must be the real delay.
#include "support/OutputCensus.h"
#include "vst3/AllocationLog.h"
#include "vst3/HostTestSignal.h"
#include "vst3/HostedPluginTest.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <thread>

namespace
{
const double sampleRates[] = { 8000.0, 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0, 384000.0 };
constexpr int numPluginParameters = 19;
constexpr int largestBlock = 8192;

// A function's qualified name without return type, parameters and template arguments.
std::string qualifiedName (std::string function)
{
    for (auto at = function.find ("(anonymous namespace)"); at != std::string::npos;
         at = function.find ("(anonymous namespace)"))
        function.replace (at, 21, "anonymous");

    function = function.substr (0, function.find ('('));
    std::string withoutArguments;
    int depth = 0;

    for (const auto c : function)
    {
        depth += c == '<' ? 1 : c == '>' ? -1 : 0;

        if (depth == 0 && c != '>')
            withoutArguments += c;
    }

    return withoutArguments.substr (withoutArguments.rfind (' ') + 1);
}

bool isFrameworkOrLibrary (const AllocationLog::Frame& frame)
{
    const auto name = qualifiedName (frame.function);

    for (const auto* prefix : { "juce::", "Steinberg::", "std::", "__gnu_cxx::", "?" })
        if (name.rfind (prefix, 0) == 0)
            return true;

    return frame.function == "?";
}

/** The plug-in's own part in an allocation on the audio thread, as its innermost frame of the plug-in's code, or
    nothing when the allocation is not the plug-in's: the host's own (made in this program), or one that the
    framework's VST3 wrapper makes whatever the plug-in does. That wrapper (this framework version) copies every
    bus's channel map before each block, and posts a changed latency to the host as a message; the latency is
    set on the audio thread, where the block that follows the "Post Limiter" switch learns it.
*/
std::optional<std::string> pluginPartIn (const std::vector<AllocationLog::Frame>& stack)
{
    if (stack.empty() || stack.front().inHostProgram)
        return std::nullopt;

    for (const auto& frame : stack)
    {
        if (frame.inHostProgram)
            return std::nullopt;

        if (frame.function == "juce::AudioProcessor::setLatencySamples(int)")
            return std::nullopt;

        if (!isFrameworkOrLibrary (frame))
            return frame.function;
    }

    return std::nullopt;
}

/** Plays the plug-in from a thread of its own, as a host's audio thread does, while the calling thread
    dispatches the message loop and does what the test asks of the message thread meanwhile.
*/
template <typename Play, typename Meanwhile>
void runOnAudioThread (Play&& play, Meanwhile&& meanwhile)
{
    std::atomic<bool> finished{ false };
    std::thread audio (
        [&]
        {
            play();
            finished = true;
        });

    while (!finished)
    {
        meanwhile();
        HostedPlugin::dispatchMessages (2);
    }

    audio.join();
}

template <typename Play>
void runOnAudioThread (Play&& play)
{
    runOnAudioThread (play, [] {});
}

/** One stream of blocks through a prepared plug-in: the test signal in (or silence), a census of what came
    out, and the plug-in's allocations once the stream has warmed up.
*/
class Stream
{
public:
    Stream (HostedPlugin& p, double rate, int announced, unsigned seed) :
        plugin (p),
        sampleRate (rate),
        announcedBlockSize (announced),
        random (seed),
        buffer (p.getNumChannels(), announced)
    {
        midi.ensureSize (4096);
    }

    /** Blocks of 1 to the announced size, a new size every call, for the given duration. With hostile set,
        parameters jump to their ends or anywhere between blocks, bypass goes on and off and notes play.
    */
    void play (double seconds, bool hostile)
    {
        const auto end = position + (juce::int64) (seconds * sampleRate);

        for (int block = 0; position < end; ++block)
        {
            if (hostile)
                misbehave();

            // The first blocks may set up what the wrappers keep.
            std::optional<AllocationLog> log;

            if (block >= 4)
                log.emplace();

            playBlock (pick (1, announcedBlockSize));

            if (log.has_value() && log->count() > 0)
                for (const auto& stack : log->getStacks())
                    if (const auto part = pluginPartIn (stack))
                        pluginAllocations.push_back (*part);
        }
    }

    void playBlock (int numSamples)
    {
        const auto numChannels = buffer.getNumChannels();
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), numChannels, numSamples);

        for (int channel = 0; channel < numChannels; ++channel)
            for (int i = 0; i < numSamples; ++i)
                view.setSample (channel, i, silent ? 0.0f : testSignal (channel, position + i, sampleRate));

        if (bypassed)
            plugin.getInstance().processBlockBypassed (view, midi);
        else
            plugin.getInstance().processBlock (view, midi);

        midi.clear();
        census.count (view);

        if (inspect)
            inspect (view, position);

        position += numSamples;
    }

    HostedPlugin& plugin;
    const double sampleRate;
    const int announcedBlockSize;
    std::mt19937 random;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    bool bypassed = false;
    bool silent = false;
    juce::int64 position = 0;
    testing_support::OutputCensus census;
    std::vector<std::string> pluginAllocations;
    std::function<void (const juce::AudioBuffer<float>&, juce::int64)> inspect;

private:
    int pick (int low, int high) { return std::uniform_int_distribution<int> (low, high) (random); }

    void misbehave()
    {
        auto& parameters = plugin.getInstance().getParameters();

        for (int change = pick (0, 3); change > 0; --change)
        {
            const auto end = pick (0, 2);
            const auto value = end < 2 ? (float) end : std::uniform_real_distribution<float> (0.0f, 1.0f) (random);
            parameters[pick (0, numPluginParameters - 1)]->setValue (value);
        }

        if (pick (0, 15) == 0)
            bypassed = !bypassed;

        // Notes enter the portal and stay held until all notes are turned off.
        if (pick (0, 7) == 0)
            midi.addEvent (juce::MidiMessage::noteOn (pick (1, 16), pick (0, 127), (juce::uint8) pick (1, 127)), 0);

        if (pick (0, 11) == 0)
            midi.addEvent (juce::MidiMessage::allNotesOff (pick (1, 16)), 0);
    }
};

std::string describe (const std::vector<std::string>& allocations)
{
    std::map<std::string, int> byFunction;

    for (const auto& function : allocations)
        ++byFunction[function];

    std::string text;

    for (const auto& [function, count] : byFunction)
        text += "\n  " + std::to_string (count) + " x " + function;

    return text;
}

class HostTortureTest : public HostedPluginTest
{
protected:
    /** One step of the message thread's part: every fortieth step the window opens, twenty steps later it closes. */
    void openOrCloseTheWindow (int& step)
    {
        if (++step % 40 == 10)
        {
            editor.reset (plugin->getInstance().createEditorIfNeeded());

            if (editor != nullptr)
            {
                // On a display the host's window embeds the plug-in's; without one it stays off screen.
                if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
                    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);

                editor->setVisible (true);
                ++windowsOpened;
                EXPECT_EQ (editor->getWidth(), 691);
                EXPECT_EQ (editor->getHeight(), 516);
            }
        }
        else if (step % 40 == 30)
        {
            editor.reset();
        }
    }

    void resetParameters()
    {
        for (auto* parameter : plugin->getInstance().getParameters())
            parameter->setValue (parameter->getDefaultValue());
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    int windowsOpened = 0;
};
} // namespace

TEST_F (HostTortureTest, EveryRateLayoutAndBlockSizePlaysCleanWithoutAllocating)
{
    unsigned seed = 1;

    for (const auto sampleRate : sampleRates)
    {
        for (const auto& layout : { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo() })
        {
            SCOPED_TRACE (juce::String (sampleRate) + " Hz, " + juce::String (layout.size()) + " channel(s)");

            // Announced sizes from a single sample to the largest; the blocks then vary up to that.
            const auto announced = seed % 3 == 0 ? largestBlock : seed % 3 == 1 ? 512 : 1;
            ASSERT_TRUE (plugin->prepare (layout, sampleRate, announced));

            // Prepared twice without a release, as some hosts do.
            if (seed % 4 == 0)
            {
                ASSERT_TRUE (plugin->prepare (layout, sampleRate, announced));
            }

            Stream stream (*plugin, sampleRate, announced, seed++);
            const auto seconds = announced == 1 ? 0.02 : 0.4;
            int step = 0;
            runOnAudioThread ([&] { stream.play (seconds, true); }, [&] { openOrCloseTheWindow (step); });
            editor.reset();

            // Then silence with the portal left: where reverb tails decay into subnormal numbers.
            resetParameters();
            stream.bypassed = false;
            stream.silent = true;
            runOnAudioThread ([&] { stream.play (seconds * 2.0, false); });

            EXPECT_EQ (stream.census.nonFinite, 0);
            EXPECT_EQ (stream.census.subnormal, 0);
            EXPECT_TRUE (stream.pluginAllocations.empty())
                << "allocations on the audio thread:" << describe (stream.pluginAllocations);
            resetParameters();
        }
    }

    EXPECT_GT (windowsOpened, 0);
}

TEST_F (HostTortureTest, TheAllocationLogNamesThePluginsOwnAllocations)
{
    // Saving the state allocates in the plug-in's own code, which the log must see and name.
    ASSERT_TRUE (plugin->prepare (juce::AudioChannelSet::stereo(), 48000.0, 512));
    std::vector<std::string> parts;
    juce::MemoryBlock state;

    {
        AllocationLog log;
        plugin->getInstance().getStateInformation (state);

        for (const auto& stack : log.getStacks())
            if (const auto part = pluginPartIn (stack))
                parts.push_back (*part);
    }

    EXPECT_FALSE (parts.empty());
    EXPECT_NE (describe (parts).find ("StateBlob"), std::string::npos) << describe (parts);
}

TEST_F (HostTortureTest, ReportedLatencyIsTheRealDelayAtEveryRate)
{
    for (const auto sampleRate : sampleRates)
    {
        ASSERT_TRUE (plugin->prepare (juce::AudioChannelSet::stereo(), sampleRate, 512));
        plugin->setParameter ("Mix", 0.0f);
        Stream stream (*plugin, sampleRate, 512, 7);

        for (const auto limiter : { true, false })
        {
            for (const auto bypassed : { false, true })
            {
                SCOPED_TRACE (juce::String (sampleRate) + " Hz, limiter " + (limiter ? "on" : "off")
                              + (bypassed ? ", bypassed" : ""));
                plugin->setParameter ("Post Limiter", limiter ? 1.0f : 0.0f);
                stream.bypassed = bypassed;
                stream.inspect = nullptr;

                // Long enough for the switch to reach the plug-in, the mix to settle and the host to hear of it.
                runOnAudioThread ([&] { stream.play (0.05, false); });
                HostedPlugin::dispatchMessages (20);
                const auto latency = plugin->getInstance().getLatencySamples();

                if (limiter)
                    EXPECT_NEAR (latency, sampleRate / 1000.0, 1.0) << "the limiter looks 1 ms ahead";
                else
                    EXPECT_EQ (latency, 0);

                // All dry: every output sample is the input as it was the reported latency earlier.
                int mismatches = 0;
                stream.inspect = [&] (const juce::AudioBuffer<float>& out, juce::int64 start)
                {
                    for (int channel = 0; channel < out.getNumChannels(); ++channel)
                        for (int i = 0; i < out.getNumSamples(); ++i)
                            if (std::abs (out.getSample (channel, i)
                                          - testSignal (channel, start + i - latency, sampleRate))
                                > 1.0e-6f)
                                ++mismatches;
                };

                runOnAudioThread ([&] { stream.play (0.05, false); });
                EXPECT_EQ (mismatches, 0) << "reported latency " << latency;
            }
        }

        plugin->setParameter ("Post Limiter", 1.0f);
        plugin->setParameter ("Mix", 1.0f);
    }
}

TEST_F (HostTortureTest, StateMovesBetweenPlayingInstances)
{
    juce::String error;
    auto other = HostedPlugin::load (error);
    ASSERT_NE (other, nullptr) << error;
    ASSERT_TRUE (plugin->prepare (juce::AudioChannelSet::stereo(), 44100.0, 256));
    ASSERT_TRUE (other->prepare (juce::AudioChannelSet::mono(), 96000.0, 1024));

    // Both instances play on audio threads of their own until the state has moved.
    Stream source (*plugin, 44100.0, 256, 11);
    Stream target (*other, 96000.0, 1024, 12);
    std::atomic<bool> stop{ false };
    std::thread sourceAudio (
        [&]
        {
            while (!stop)
                source.play (0.01, false);
        });
    std::thread targetAudio (
        [&]
        {
            while (!stop)
                target.play (0.01, false);
        });

    // Values anywhere, the macro maps and the portal left alone: nothing on the audio thread moves them then.
    std::mt19937 random (3);
    auto& parameters = plugin->getInstance().getParameters();

    for (int i = 0; i < numPluginParameters; ++i)
    {
        const auto name = parameters[i]->getName (100);

        if (!name.endsWith ("Map") && name != "ENTER Portal")
            parameters[i]->setValue (std::uniform_real_distribution<float> (0.0f, 1.0f) (random));
    }

    HostedPlugin::dispatchMessages (50);
    const auto saved = plugin->getPluginState();
    juce::MemoryBlock state;
    plugin->getInstance().getStateInformation (state);
    other->getInstance().setStateInformation (state.getData(), (int) state.getSize());
    HostedPlugin::dispatchMessages (50);
    const auto loaded = other->getPluginState();

    stop = true;
    sourceAudio.join();
    targetAudio.join();

    ASSERT_NE (saved, nullptr);
    ASSERT_NE (loaded, nullptr);
    EXPECT_EQ (loaded->getNumAttributes(), numPluginParameters);

    for (int i = 0; i < saved->getNumAttributes(); ++i)
        EXPECT_EQ (loaded->getStringAttribute (saved->getAttributeName (i)), saved->getAttributeValue (i))
            << saved->getAttributeName (i);

    EXPECT_EQ (source.census.nonFinite + target.census.nonFinite, 0);
}

TEST_F (HostTortureTest, InstancesComeAndGoWithoutLeavingMemoryBehind)
{
    const auto heapInUse = []
    {
        const auto info = mallinfo2();
        return (juce::int64) (info.uordblks + info.hblkhd);
    };

    // A whole life of an instance: played with the portal entered, its window opened, its state saved and
    // loaded, released and destroyed.
    const auto live = [&]
    {
        juce::String error;
        auto instance = HostedPlugin::load (error);
        ASSERT_NE (instance, nullptr) << error;
        ASSERT_TRUE (instance->prepare (juce::AudioChannelSet::stereo(), 48000.0, 512));
        instance->setParameter ("ENTER Portal", 1.0f);
        instance->setParameter ("Attack", 0.0f);

        Stream stream (*instance, 48000.0, 512, 5);
        std::unique_ptr<juce::AudioProcessorEditor> window;
        runOnAudioThread ([&] { stream.play (0.3, false); },
                          [&, step = 0]() mutable
                          {
                              if (++step == 5)
                                  window.reset (instance->getInstance().createEditorIfNeeded());
                              else if (step == 50)
                                  window.reset();
                          });
        window.reset();

        juce::MemoryBlock state;
        instance->getInstance().getStateInformation (state);
        instance->getInstance().setStateInformation (state.getData(), (int) state.getSize());
        instance->getInstance().releaseResources();
        instance.reset();
        HostedPlugin::dispatchMessages (100);
    };

    // Growth that every life leaves is a leak; the framework's caches (pictures are decoded again once the
    // image cache has let them go) may grow once, by less than one prepared instance takes.
    live();
    live();
    std::vector<juce::int64> growth;

    for (int i = 0; i < 5; ++i)
    {
        const auto before = heapInUse();
        live();
        growth.push_back (heapInUse() - before);
    }

    auto sorted = growth;
    std::sort (sorted.begin(), sorted.end());
    EXPECT_LT (sorted[sorted.size() / 2], 64 * 1024) << "bytes left per life, median";
    EXPECT_LT (std::accumulate (growth.begin(), growth.end(), (juce::int64) 0), (juce::int64) 64 << 20);
}
