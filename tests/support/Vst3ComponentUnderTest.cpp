// The plug-in as the patched VST3 wrapper presents it to a host, for the programs that test the wrapper.
//
// The wrapper is compiled here, in a unit of its own, because it defines the framework's plug-in entry points
// and macros that nothing else in the target should see (cmake/PatchedVst3Wrapper.cmake adds it to a target).
#include "juce_VST3_Wrapper.cpp"

#include "support/Vst3ComponentUnderTest.h"

struct Vst3ComponentUnderTest::Handles
{
    VSTComSmartPtr<Vst::IComponent> component;
    VSTComSmartPtr<JuceAudioProcessor> wrapped;

    // What the wrapper changes for the whole process, taken before it is made.
    AudioProcessor::WrapperType wrapperType = PluginHostType::jucePlugInClientCurrentWrapperType;
    bool frameworkRunning = MessageManager::getInstanceWithoutCreating() != nullptr;
};

Vst3ComponentUnderTest::Vst3ComponentUnderTest() : component (std::make_unique<Handles>())
{
    VSTComSmartPtr<IPluginFactory> factory;
    factory.loadFrom (GetPluginFactory());
    PClassInfo info;

    for (int32 i = 0; i < factory->countClasses(); ++i)
    {
        if (factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
        {
            Vst::IComponent* created = nullptr;

            if (factory->createInstance (info.cid, Vst::IComponent::iid, (void**) &created) == kResultOk)
                component->component = VSTComSmartPtr<Vst::IComponent> (created, false);

            break;
        }
    }

    jassert (component->component != nullptr);
    component->component->initialize (nullptr);

    JuceAudioProcessor* wrapped = nullptr;
    component->component->queryInterface (JuceAudioProcessor::iid, (void**) &wrapped);
    component->wrapped = VSTComSmartPtr<JuceAudioProcessor> (wrapped, false);
}

Vst3ComponentUnderTest::~Vst3ComponentUnderTest()
{
    component->wrapped = nullptr;
    component->component->terminate();
    component->component = nullptr;

    PluginHostType::jucePlugInClientCurrentWrapperType = component->wrapperType;

    // The wrapper's message thread, gone with its last component, stopped the message loop for good: from then
    // on every posted message is dropped. In a host the framework shuts down with it, as the wrapper holds the
    // only initialiser; a test program holds one of its own, so the framework is shut down and started again
    // here, on the thread that ran it before.
    if (auto* messages = MessageManager::getInstanceWithoutCreating();
        component->frameworkRunning && messages != nullptr && messages->hasStopMessageBeenSent())
    {
        shutdownJuce_GUI();
        initialiseJuce_GUI();
    }
}

bool Vst3ComponentUnderTest::setState (const void* data, size_t size)
{
    VSTComSmartPtr<MemoryStream> stream (new MemoryStream (const_cast<void*> (data), (TSize) size), false);
    return component->component->setState (stream.get()) == kResultTrue;
}

juce::MemoryBlock Vst3ComponentUnderTest::getState()
{
    VSTComSmartPtr<MemoryStream> stream (new MemoryStream(), false);
    component->component->getState (stream.get());
    return { stream->getData(), (size_t) stream->getSize() };
}

juce::AudioProcessor& Vst3ComponentUnderTest::getProcessor()
{
    return *component->wrapped->get();
}

juce::AudioProcessorParameter& Vst3ComponentUnderTest::getBypass()
{
    return *component->wrapped->getBypassParameter();
}
