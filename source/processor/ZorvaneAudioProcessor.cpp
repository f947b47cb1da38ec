// The plug-in's audio processor: parameters, buses, state blob and the state it shares with the interface.
#include "processor/ZorvaneAudioProcessor.h"

#include "editor/ZorvaneAudioProcessorEditor.h"
#include "processor/PreferencesStore.h"
#include "processor/StateBlob.h"
#include "sigils/SigilNames.h"
#include "sigils/SigilPathData.h"

namespace
{
// The record's current value is the starting value, and the atomic is written only when
// readIntPreference reports success, so a key the user never stored keeps the default from
// InstanceStorage.
void readControllerNumber (const std::string& key, std::atomic<int>& number)
{
    auto value = number.load();

    if (readIntPreference (key, value))
        number = value;
}

// The record with its defaults, then the controller assignments the user stored.
std::shared_ptr<InstanceStorage> createInstanceStorage()
{
    auto storage = std::make_shared<InstanceStorage>();
    readControllerNumber ("CC_X", storage->ccX);
    readControllerNumber ("CC_Y", storage->ccY);
    readControllerNumber ("CC_TOGGLE", storage->ccToggle);
    readControllerNumber ("CC_MOD_DEPTH", storage->ccModDepth);
    readControllerNumber ("CC_MOD_RATE", storage->ccModRate);
    return storage;
}

// Sigil 0, the circle, is walked round as a loop; every other outline back and forth.
std::unordered_map<int, std::shared_ptr<SigilPath>> createSigilPaths()
{
    std::unordered_map<int, std::shared_ptr<SigilPath>> paths;

    // Every index of sigilNames gets one path keyed by that index; numBytes starts at 0 and is
    // filled by getSigilPathData together with the pointer, and both go to the path as returned.
    for (int index = 0; index < sigilNames.size(); ++index)
    {
        int numBytes = 0;
        const auto* data = getSigilPathData (index, numBytes);
        paths[index] = std::make_shared<SigilPath> (index == 0, data, numBytes);
    }

    return paths;
}

std::mt19937::result_type drawSeed()
{
    try
    {
        // std::random_device may throw when no source can be opened; the catch below turns that
        // case into a seed from the tick counter.
        return std::random_device{}();
    }
    catch (...)
    {
        // A machine without an entropy source still gets a seed that differs between instances.
        return (std::mt19937::result_type) juce::Time::getHighResolutionTicks();
    }
}
} // namespace

// Both main buses default to stereo and enabled; isBusesLayoutSupported also admits mono, provided
// input and output match.
ZorvaneAudioProcessor::ZorvaneAudioProcessor() :
    AudioProcessor (BusesProperties()
                        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                        .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
    instanceStorage (createInstanceStorage()),
    params (ZorvaneParameters::addTo (*this, sigilNames)),
    sigilPaths (createSigilPaths()),
    randomEngine (drawSeed())
{
    // Room for 128 entries, one per MIDI note number, so holding up to that many notes need not
    // grow the storage.
    heldNotes.reserve (128);
    portalRequested.exchange (false);
}

ZorvaneAudioProcessor::~ZorvaneAudioProcessor() = default;

const juce::String ZorvaneAudioProcessor::getName() const
{
    return JucePlugin_Name;
}

void ZorvaneAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // The third argument is the only difference between the normal and the bypassed path: true
    // here, false below.
    processBlockInternal (buffer, midi, true);
}

void ZorvaneAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    processBlockInternal (buffer, midi, false);
}

double ZorvaneAudioProcessor::getTailLengthSeconds() const
{
    // Read as milliseconds: a release of 1500 reports a tail of 1.5 seconds to the host.
    return params.release->get() / 1000.0;
}

bool ZorvaneAudioProcessor::acceptsMidi() const
{
    return true;
}
bool ZorvaneAudioProcessor::producesMidi() const
{
    return false;
}
bool ZorvaneAudioProcessor::isMidiEffect() const
{
    return false;
}

juce::AudioProcessorEditor* ZorvaneAudioProcessor::createEditor()
{
    return new ZorvaneAudioProcessorEditor (*this);
}

bool ZorvaneAudioProcessor::hasEditor() const
{
    return true;
}

int ZorvaneAudioProcessor::getNumPrograms()
{
    return 1;
}
int ZorvaneAudioProcessor::getCurrentProgram()
{
    return 0;
}
void ZorvaneAudioProcessor::setCurrentProgram (int) {}
const juce::String ZorvaneAudioProcessor::getProgramName (int index)
{
    // The one program needs a name: hosts and the VST3 validator treat an empty one as an error.
    return index == 0 ? "Default" : juce::String();
}
void ZorvaneAudioProcessor::changeProgramName (int, const juce::String&) {}

void ZorvaneAudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    // Parameters are written in the order getParameters returns them; the same list is handed to
    // readStateBlob below, which matches attributes by name.
    writeStateBlob (getParameters(), destination);
}

void ZorvaneAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    readStateBlob (getParameters(), data, sizeInBytes);
}

bool ZorvaneAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Mono in with stereo out, or the reverse, is refused, as is any set other than mono or
    // stereo, even when input and output agree.
    const auto output = layouts.getMainOutputChannelSet();
    const auto isMonoOrStereo = output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
    return isMonoOrStereo && layouts.getMainInputChannelSet() == output;
}

void ZorvaneAudioProcessor::enterPortal()
{
    // The begin and end calls bracket the single change, so a host records the switch as one
    // automation edit; the flag is set before the parameter.
    params.enterPortal->beginChangeGesture();
    portalRequested.exchange (true);
    *params.enterPortal = true;
    params.enterPortal->endChangeGesture();
}

void ZorvaneAudioProcessor::exitPortal()
{
    params.enterPortal->beginChangeGesture();
    portalRequested.exchange (false);
    *params.enterPortal = false;
    params.enterPortal->endChangeGesture();
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The plug-in wrapper calls this to make each new instance and takes ownership of the returned
    // object.
    return new ZorvaneAudioProcessor();
}
