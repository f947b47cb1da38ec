// The plug-in's audio processor: parameters, buses, state blob and the state it shares with the interface.
#pragma once

#include "processor/InstanceStorage.h"
#include "processor/PortalState.h"
#include "processor/ZorvaneParameters.h"
#include "sigils/SigilPath.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

class ZorvaneAudioProcessor : public juce::AudioProcessor
{
public:
    ZorvaneAudioProcessor();
    ~ZorvaneAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Switch "ENTER Portal" inside a change gesture and set or clear the portal request. Called from MIDI on
    // the audio thread and from the portal display on the message thread.
    void enterPortal();
    void exitPortal();

    // Shared with the interface. The record outlives every editor; the parameters belong to the processor.
    const std::shared_ptr<InstanceStorage> instanceStorage;
    const ZorvaneParameters params;

    // One outline per sigil, keyed by sigil index. Built once by the constructor and never changed, so the
    // audio thread reads it without a lock.
    const std::unordered_map<int, std::shared_ptr<SigilPath>> sigilPaths;

    // Written by the audio thread (and by the portal operations), polled by the interface's timers.
    std::atomic<bool> portalRequested { false };
    std::atomic<PortalState> portalState { PortalState::idle };
    std::atomic<float> sigilOffsetX { 0.0f };
    std::atomic<float> sigilOffsetY { 0.0f };

private:
    // Every block, active or bypassed, enters here.
    void processBlockInternal (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool active);

    std::mt19937 randomEngine;

    // Held MIDI notes in arrival order, the most recent last. A note is held at most once (pressing it again
    // moves it to the back), so 128 entries, reserved at construction, never reallocate on the audio thread.
    std::vector<int> heldNotes;

    // Transport memory and the last "Post Limiter" state followed; prepareToPlay sets them again.
    bool wasPlaying = false;
    bool transportStopped = false;
    bool postLimiterWasOn = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZorvaneAudioProcessor)
};
