// The plug-in as the patched VST3 wrapper presents it to a host, for the programs that test the wrapper.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** While a component lives, the wrapper's own message thread runs the framework's messages, not the test's thread.
    Letting the last one go stops that thread's message loop for good; the destructor then restarts the framework,
    so that the test's thread runs its messages again, as a host's next instance would find it started anew. */
class Vst3ComponentUnderTest
{
public:
    /** Creates the component through the wrapper's factory and initialises it, as a host does. */
    Vst3ComponentUnderTest();
    ~Vst3ComponentUnderTest();

    /** Opens a project that holds this component state: IComponent::setState reads it from a memory stream. */
    bool setState (const void* data, size_t size);

    /** The component state as IComponent::getState writes it for a host's project. */
    juce::MemoryBlock getState();

    /** The plug-in that the wrapper wraps. */
    juce::AudioProcessor& getProcessor();

    /** The bypass that the wrapper adds and keeps in its trailer. */
    juce::AudioProcessorParameter& getBypass();

private:
    struct Handles;
    std::unique_ptr<Handles> component;
};
