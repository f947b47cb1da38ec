// Fuzzes the audio thread's block function: streams of blocks of any size, larger than announced too, with
// MIDI events of any bytes at any position (sysex included), parameter automation, reset and randomise
// requests, controller reassignments, transport changes and re-preparation at other sample rates. The
// output must stay finite.
#include "FuzzSupport.h"

#include "processor/ZorvaneAudioProcessor.h"
#include "support/FakePlayHead.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
// Largest size a host announces; a block may ask for up to twice this, which the buffer sized in
// prepare always holds.
constexpr int largestBlock = 8192;
// Sample budget for one input (32768). Step stops once it is spent, so an input of many large
// blocks still ends quickly.
constexpr int samplesPerInput = 1 << 15;

// Low rates keep each input quick, as preparing allocates and clears four minutes of recording per channel;
// the host test plays every rate up to 384 kHz.
const double sampleRates[] = { 8000.0, 11025.0 };

// Drives one processor through the actions that one input chooses, one per step, until the samples
// or the bytes run out.
class Session
{
public:
    explicit Session (FuzzedDataProvider& provider) : in (provider)
    {
        // Attached before the first prepare and detached in the destructor, as playHead is
        // destroyed before processor and must not be left pointed at.
        playHead.answers = false; // silent until the input says otherwise
        processor.setPlayHead (&playHead);
        prepare();
    }

    ~Session()
    {
        processor.releaseResources();
        processor.setPlayHead (nullptr);
    }

    // Selectors 0 to 4 take one action each; 5, 6 and 7 all process a block, so about three steps
    // in eight are blocks.
    bool step()
    {
        switch (in.ConsumeIntegralInRange (0, 7))
        {
            case 0:
                automate();
                break;
            case 1:
                requestResetOrRandomise();
                break;
            case 2:
                reassignController();
                break;
            case 3:
                playHead.answers = in.ConsumeBool();
                playHead.playing = in.ConsumeBool();
                break;
            case 4:
                processor.releaseResources();
                prepare();
                break;
            default:
                processBlock();
                break;
        }

        // An exhausted provider keeps returning zeros and false, so the byte check is what ends an
        // input that never spends its samples.
        return samplesLeft > 0 && in.remaining_bytes() > 0;
    }

private:
    // The rate may be zero or negative and the announced size zero; the processor must cope with
    // both.
    void prepare()
    {
        // Mostly rates hosts use, sometimes any other, also below what the processor supports.
        sampleRate =
            in.ConsumeBool() ? in.PickValueInArray (sampleRates) : in.ConsumeFloatingPointInRange (-1.0, 16000.0);
        const auto layout = in.ConsumeBool() ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        announcedBlockSize = in.ConsumeIntegralInRange (0, largestBlock);

        juce::AudioProcessor::BusesLayout buses;
        buses.inputBuses.add (layout);
        buses.outputBuses.add (layout);
        // Mono in and out or stereo in and out must always be accepted, so a refusal fails the
        // input.
        fuzz_support::expect (processor.setBusesLayout (buses), "mono or stereo refused");
        processor.setRateAndBufferSizeDetails (sampleRate, announcedBlockSize);
        processor.prepareToPlay (sampleRate, announcedBlockSize);
        // Resized on each prepare to the chosen channel count, and 2 × 8192 + 1 samples long,
        // above the largest block processBlock can ask for.
        buffer.setSize (layout.size(), 2 * largestBlock + 1);
    }

    void automate()
    {
        auto& parameters = processor.getParameters();
        // Any parameter in host order, then one of its ends or a probability in between.
        auto* parameter = parameters[in.ConsumeIntegralInRange (0, parameters.size() - 1)];

        switch (in.ConsumeIntegralInRange (0, 2))
        {
            case 0:
                parameter->setValueNotifyingHost (0.0f);
                break;
            case 1:
                parameter->setValueNotifyingHost (1.0f);
                break;
            default:
                parameter->setValueNotifyingHost (in.ConsumeProbability<float>());
                break;
        }
    }

    void requestResetOrRandomise()
    {
        auto& storage = *processor.instanceStorage;
        (in.ConsumeBool() ? storage.resetRequested : storage.randomiseRequested) = true;
    }

    // Numbers from -2 to 130 reach past the MIDI range of 0 to 127 on both sides.
    void reassignController()
    {
        auto& storage = *processor.instanceStorage;
        std::atomic<int>* numbers[] = { &storage.ccX, &storage.ccY, &storage.ccToggle, &storage.ccModDepth,
                                        &storage.ccModRate };
        *in.PickValueInArray (numbers) = in.ConsumeIntegralInRange (-2, 130);
    }

    void processBlock()
    {
        // Sometimes beyond the announced size, as some hosts do.
        const auto limit = in.ConsumeBool() ? announcedBlockSize : 2 * largestBlock;
        // Clamped to the budget: with 512 announced, 100 samples left and 300 drawn, the block
        // holds 100 samples.
        const auto numSamples = std::min (in.ConsumeIntegralInRange (0, std::max (0, limit)), samplesLeft);
        const auto numChannels = buffer.getNumChannels();
        // Points into buffer's channels without copying, covering only the first numSamples
        // samples.
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), numChannels, numSamples);

        const float levels[] = { 0.0f, 0.001f, 0.5f, 1.0f, 2.0f };
        const auto level = in.PickValueInArray (levels);

        // A sine with a frequency per channel, continued across blocks by position, scaled from
        // silence to twice full scale.
        for (int channel = 0; channel < numChannels; ++channel)
            for (int i = 0; i < numSamples; ++i)
                block.setSample (channel, i, level * std::sin (0.01f * (float) (position + i) * (float) (channel + 1)));

        juce::MidiBuffer midi;
        const auto numEvents = in.ConsumeIntegralInRange (0, 24);

        for (int e = 0; e < numEvents; ++e)
        {
            // Event positions run four samples past each end of the block.
            const auto at = in.ConsumeIntegralInRange (-4, numSamples + 4);
            const auto bytes =
                in.ConsumeBytes<std::uint8_t> (in.ConsumeIntegralInRange (1, in.ConsumeBool() ? 3 : 300));

            if (!bytes.empty())
                midi.addEvent (bytes.data(), (int) bytes.size(), at);
        }

        // Either the full path or the bypassed path, with the same block and MIDI.
        if (in.ConsumeBool())
            processor.processBlock (block, midi);
        else
            processor.processBlockBypassed (block, midi);

        for (int channel = 0; channel < numChannels; ++channel)
            for (int i = 0; i < numSamples; ++i)
                if (!std::isfinite (block.getSample (channel, i)))
                    fuzz_support::fail ("non-finite output at sample " + std::to_string (position + i) + " of channel "
                                        + std::to_string (channel) + ", sample rate " + std::to_string (sampleRate));

        // Advanced so the next block's sine carries on, and so a failure names its absolute
        // sample.
        position += numSamples;
        samplesLeft -= numSamples;
    }

    FuzzedDataProvider& in;
    ZorvaneAudioProcessor processor;
    testing_support::FakePlayHead playHead;
    juce::AudioBuffer<float> buffer;
    double sampleRate = 44100.0;
    int announcedBlockSize = 0;
    juce::int64 position = 0;
    int samplesLeft = samplesPerInput;
};
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzz_support::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    FuzzedDataProvider in (data, size);
    // A fresh session per input, so no state carries over between inputs; all the work happens
    // inside step.
    Session session (in);

    while (session.step())
    {
    }

    return 0;
}
