// The plug-in's audio processor: parameters, buses, state blob and the state it shares with the interface.
#pragma once

#include "dsp/LFO.h"
#include "dsp/OnePoleSmoother.h"
#include "processor/ChainValues.h"
#include "processor/InstanceStorage.h"
#include "processor/PortalState.h"
#include "processor/SignalChain.h"
#include "processor/ZorvaneParameters.h"
#include "sigils/SigilPath.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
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
    std::atomic<bool> portalRequested{ false };
    std::atomic<PortalState> portalState{ PortalState::idle };
    std::atomic<float> sigilOffsetX{ 0.0f };
    std::atomic<float> sigilOffsetY{ 0.0f };

    // A read-only view of the DSP objects, for the tests and benchmarks that look inside the chain.
    const SignalChain& getSignalChain() const noexcept { return chain; }

    // The MIDI notes held now, in arrival order, the most recent last.
    const std::vector<int>& getHeldNotes() const noexcept { return heldNotes; }

    // The chain's settings as the last run of samples computed them.
    const ChainValues& getChainValues() const noexcept { return chainValues; }

    // Fixes the sequence that randomise draws from, for repeatable results.
    void seedRandomEngine (std::mt19937::result_type seed) { randomEngine.seed (seed); }

private:
    // The portal's point for one run, each coordinate in [0, 1].
    struct PortalPoint
    {
        float x, y;
    };

    // The freeze engine's settings for one run, from the portal point (mirrored by "XY invert") and "Dose".
    struct FreezeControls
    {
        float grainLengthMs = 200.0f;
        float density = 1.0f;
        float scatterAmount = 0.0f;
        float scatterRange = 0.0f;

        static FreezeControls at (PortalPoint point, float dose);
    };

    // Every block, active or bypassed, enters here.
    void processBlockInternal (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool active);
    void followPostLimiter();
    void followTransport();
    void renderRun (float* const* channels, int numSamples, bool active);

    // The interface's requests.
    void serveRequests();
    void resetParameters();
    void randomiseParameters();
    void randomiseBool (juce::AudioParameterBool& parameter);
    void randomiseFloat (juce::AudioParameterFloat& parameter);
    void randomiseChoice (juce::AudioParameterChoice& parameter);

    // MIDI.
    void applyMidiEvent (const juce::uint8* data, int numBytes);
    void pressNote (int note);
    void releaseNote (int note);
    void noteToXY (int note);
    void setRateOffset (int value, int fullScale);

    // One run of samples between MIDI events: the portal, the sigil walk, the maps, then the chain.
    void renderSegment (float* const* channels, int numSamples, bool active);
    void followPortalRequest();
    void walkSigil (int numSamples);
    PortalPoint findPortalPoint() const;
    void writeMacroMaps (PortalPoint point);
    void leaveWhenRecordingNearlyFull();
    void startPhase (const FreezeControls& freeze, const ChainValues& values);
    void setSendTargets (float target);
    void driveFreeze (int numSamples, const FreezeControls& freeze, const ChainValues& values);
    void countPhaseSamples (int numSamples);

    std::mt19937 randomEngine;

    // Held MIDI notes in arrival order, the most recent last. A note is held at most once (pressing it again
    // moves it to the back), so 128 entries, reserved at construction, never reallocate on the audio thread.
    std::vector<int> heldNotes;

    // Transport memory and the last "Post Limiter" state followed; prepareToPlay sets them again.
    bool wasPlaying = false;
    bool transportStopped = false;
    bool postLimiterWasOn = false;

    // The portal state machine's working values.
    PortalState previousPortalState = PortalState::idle;
    uint32_t stateSamples = 0;
    uint32_t attackSamples = 1;
    uint32_t releaseSamples = 1;
    bool leavingFullRecording = false; // an exit forced by a full recording, until it has reached idle
    ChainValues chainValues;           // of the last run

    // The DSP objects, rebuilt by every prepareToPlay.
    double playbackSampleRate = 0.0;
    std::shared_ptr<LFO> sigilLfo;
    OnePoleSmoother grainLengthSmoother;
    SignalChain chain;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZorvaneAudioProcessor)
};
