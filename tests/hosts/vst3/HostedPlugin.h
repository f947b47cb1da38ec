// The built VST3 bundle loaded through the framework's plug-in hosting, driven the way a host drives it.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class HostedPlugin
{
public:
    /** The bundle under test, given to the test program on its command line. */
    static juce::File bundle;

    /** Scans the bundle and instantiates its plug-in; on failure returns nullptr and says why in error. */
    static std::unique_ptr<HostedPlugin> load (juce::String& error);

    ~HostedPlugin();

    const juce::PluginDescription& getDescription() const { return description; }
    juce::AudioPluginInstance& getInstance() { return *instance; }

    /** The parameter the host shows under this name, or nullptr. */
    juce::AudioProcessorParameter* findParameter (const juce::String& name) const;

    /** Sets a parameter as host automation does; the plug-in's processor sees it from the next block on. */
    void setParameter (const juce::String& name, float normalisedValue);
    float getParameter (const juce::String& name) const;

    /** Gives both buses the layout and prepares for playback; false when the plug-in refuses the layout. */
    bool prepare (const juce::AudioChannelSet& layout, double sampleRate, int blockSize);

    /** One block through the plug-in; the buffer holds as many channels as the prepared layout. */
    void process (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);

    /** One block of silence, as a host plays an empty track; the plug-in sees parameter changes made since. */
    void processSilentBlock();

    /** One block of silence carrying one MIDI message at its first sample, as a keyboard played into the track. */
    void sendMidi (const juce::MidiMessage& message);

    /** The plug-in's own state element, as the host would store it with the project now, or nullptr. This
        framework's VST3 hosting passes the parameter changes a plug-in makes itself (from MIDI, say) to the
        plug-in's controller but not to the host's parameter objects: read those changes here. */
    std::unique_ptr<juce::XmlElement> getPluginState();

    /** The plug-in component's state as IComponent::getState writes it (the plug-in's blob and the format
        wrapper's trailer), which the host keeps in its project; empty when there is none. */
    juce::MemoryBlock getComponentState();

    /** Opens a project that holds this component state: the host hands it to IComponent::setState and takes
        the parameter values back from the plug-in. */
    void setComponentState (const juce::MemoryBlock& componentState);

    /** Hands the bytes to IComponent::setState as they are, as a host does that keeps the component state in a
        project format of its own: no XML or base64 around them, so that a large state costs the host no more
        than the bytes. The host's parameter objects do not see what the plug-in loaded: read it back with
        getComponentState. False when the plug-in refuses the state. */
    bool setComponentStateDirectly (const void* data, size_t size);

    /** Runs the message loop for a while, so that the plug-in's asynchronous notices reach the host. */
    static void dispatchMessages (int milliseconds);

    /** Runs the message loop until the condition holds, or two seconds have passed; returns the condition.
        The plug-in tells the host of a new latency through its message thread: a host sees it a little after
        the call that caused it. */
    template <typename Condition>
    static bool waitUntil (Condition&& condition)
    {
        for (int attempt = 0; attempt < 200 && !condition(); ++attempt)
            dispatchMessages (10);

        return condition();
    }

    int getBlockSize() const { return blockSize; }
    int getNumChannels() const { return numChannels; }

private:
    HostedPlugin (const juce::PluginDescription&, std::unique_ptr<juce::AudioPluginInstance>);
    void processSilentBlock (juce::MidiBuffer& midi);

    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    int blockSize = 0;
    int numChannels = 0;
};
