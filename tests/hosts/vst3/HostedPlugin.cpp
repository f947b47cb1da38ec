// The built VST3 bundle loaded through the framework's plug-in hosting, driven the way a host drives it.
#include "vst3/HostedPlugin.h"

#include <pluginterfaces/vst/ivstcomponent.h>
#include <public.sdk/source/common/memorystream.h>

// Stays a default-constructed File until the test program sets it, so load reports a missing
// bundle rather than scanning nothing.
juce::File HostedPlugin::bundle;

std::unique_ptr<HostedPlugin> HostedPlugin::load (juce::String& error)
{
    if (!bundle.exists())
    {
        error = "no plug-in bundle at \"" + bundle.getFullPathName() + "\"";
        return nullptr;
    }

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    // Fills found with one description for each plug-in the scan finds in the bundle. An
    // unreadable bundle leaves found empty, and the size check below reports that.
    format.findAllTypesForFile (found, bundle.getFullPathName());

    // Exactly one description is required. With more than one, the tests could not tell which
    // plug-in they drive.
    if (found.size() != 1)
    {
        error = "the bundle declares " + juce::String (found.size()) + " plug-ins, expected one";
        return nullptr;
    }

    // 44100 Hz and 512 samples only serve to create the instance; prepare sets the real rate,
    // block size and layout. On failure the call leaves its reason in error, which load passes on.
    auto instance = format.createInstanceFromDescription (*found[0], 44100.0, 512, error);

    if (instance == nullptr)
        return nullptr;

    // The constructor is private, so make_unique cannot reach it and new is used here.
    return std::unique_ptr<HostedPlugin> (new HostedPlugin (*found[0], std::move (instance)));
}

HostedPlugin::HostedPlugin (const juce::PluginDescription& d, std::unique_ptr<juce::AudioPluginInstance> i) :
    description (d),
    instance (std::move (i))
{
}

HostedPlugin::~HostedPlugin()
{
    // blockSize is above zero only after a successful prepare, so an instance that was never
    // prepared is never released.
    if (blockSize > 0)
        instance->releaseResources();
}

juce::AudioProcessorParameter* HostedPlugin::findParameter (const juce::String& name) const
{
    // Linear search by name, truncated to 100 characters. If two parameters share a name, the
    // first in host order wins.
    for (auto* parameter : instance->getParameters())
        if (parameter->getName (100) == name)
            return parameter;

    return nullptr;
}

void HostedPlugin::setParameter (const juce::String& name, float normalisedValue)
{
    auto* parameter = findParameter (name);
    // The assertion stops only debug builds; in other builds an unknown name is ignored.
    jassert (parameter != nullptr);

    if (parameter != nullptr)
        parameter->setValue (normalisedValue);
}

float HostedPlugin::getParameter (const juce::String& name) const
{
    auto* parameter = findParameter (name);
    // -1 lies outside the normalised range 0 to 1, so callers can tell a missing parameter from
    // any real value.
    return parameter != nullptr ? parameter->getValue() : -1.0f;
}

bool HostedPlugin::prepare (const juce::AudioChannelSet& layout, double sampleRate, int newBlockSize)
{
    if (blockSize > 0)
        instance->releaseResources();

    // Cleared before the layout is tried, so a refused layout leaves the object unprepared and the
    // destructor does not release twice.
    blockSize = 0;
    // One bus each way, both with the same channel set, as an effect on a track.
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add (layout);
    buses.outputBuses.add (layout);

    if (!instance->setBusesLayout (buses))
        return false;

    instance->prepareToPlay (sampleRate, newBlockSize);
    // Recorded only after prepareToPlay, so blockSize and numChannels always describe the last
    // layout that was accepted.
    blockSize = newBlockSize;
    numChannels = layout.size();
    return true;
}

void HostedPlugin::process (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // The buffer may be shorter than the prepared block, but never longer, and must match the
    // layout's channel count.
    jassert (buffer.getNumChannels() == numChannels && buffer.getNumSamples() <= blockSize);
    instance->processBlock (buffer, midi);
}

void HostedPlugin::processSilentBlock()
{
    juce::MidiBuffer noMidi;
    processSilentBlock (noMidi);
}

void HostedPlugin::sendMidi (const juce::MidiMessage& message)
{
    juce::MidiBuffer midi;
    // Sample offset 0 puts the message at the first sample of the block.
    midi.addEvent (message, 0);
    processSilentBlock (midi);
}

void HostedPlugin::processSilentBlock (juce::MidiBuffer& midi)
{
    // Sized from the last successful prepare, so it always matches what process asserts.
    juce::AudioBuffer<float> silence (numChannels, blockSize);
    silence.clear();
    process (silence, midi);
}

std::unique_ptr<juce::XmlElement> HostedPlugin::getPluginState()
{
    const auto componentState = getComponentState();
    // Parses the component state as the framework's binary XML; the result is nullptr when the
    // bytes are not in that form.
    return juce::AudioProcessor::getXmlFromBinary (componentState.getData(), (int) componentState.getSize());
}

// This framework's host keeps the component's state, base64-encoded, in an element of its own project state.
juce::MemoryBlock HostedPlugin::getComponentState()
{
    juce::MemoryBlock hostState;
    // This is the host's own binary XML, which wraps the component state.
    instance->getStateInformation (hostState);

    const auto host = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    auto* component = host != nullptr ? host->getChildByName ("IComponent") : nullptr;
    juce::MemoryBlock componentState;

    // A missing element and base64 that does not decode both give an empty block, the same as
    // having no state.
    if (component == nullptr || !componentState.fromBase64Encoding (component->getAllSubText()))
        return {};

    return componentState;
}

void HostedPlugin::setComponentState (const juce::MemoryBlock& componentState)
{
    // Builds the same shape getComponentState reads: a VST3PluginState root with an IComponent
    // child holding base64 text. Only the component part is included.
    juce::XmlElement host ("VST3PluginState");
    host.createNewChildElement ("IComponent")->addTextElement (componentState.toBase64Encoding());
    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary (host, hostState);
    instance->setStateInformation (hostState.getData(), (int) hostState.getSize());
}

bool HostedPlugin::setComponentStateDirectly (const void* data, size_t size)
{
    // getExtensions calls visitVST3Client only for a VST3 instance; for any other instance taken
    // stays false.
    struct SetState : public juce::ExtensionsVisitor
    {
        SetState (const void* d, size_t s) : data (d), size (s) {}

        void visitVST3Client (const VST3Client& client) override
        {
            auto* component = client.getIComponentPtr();

            if (component == nullptr)
                return;

            // The stream wraps the caller's bytes without copying them, so they must stay valid
            // until setState returns.
            Steinberg::MemoryStream stream (const_cast<void*> (data), (Steinberg::TSize) size);
            taken = component->setState (&stream) == Steinberg::kResultTrue;
        }

        const void* data;
        size_t size;
        bool taken = false;
    };

    SetState setState (data, size);
    instance->getExtensions (setState);
    return setState.taken;
}

void HostedPlugin::dispatchMessages (int milliseconds)
{
    // Runs the message loop on the calling thread for the given time, delivering whatever the
    // plug-in has posted.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
