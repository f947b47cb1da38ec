// The entry of every audio block: requests, latency, transport, then the runs of samples between MIDI events.
#include "processor/ZorvaneAudioProcessor.h"

#include <algorithm>

void ZorvaneAudioProcessor::processBlockInternal (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool active)
{
    juce::ScopedNoDenormals noDenormals;

    serveRequests();
    followPostLimiter();
    followTransport();
    portalRequested.exchange (false);

    const auto numSamples = buffer.getNumSamples();

    for (auto channel = getTotalNumInputChannels(); channel < buffer.getNumChannels(); ++channel)
        buffer.clear (channel, 0, numSamples);

    // Without a chain for these channels (not prepared, or a rate it does not support) the input passes
    // through; MIDI still plays the parameters.
    const auto canRender = chain.isPrepared() && buffer.getNumChannels() >= chain.getNumChannels();
    float* channels[SignalChain::maxChannels] = {};

    for (int c = 0; c < chain.getNumChannels() && canRender; ++c)
        channels[c] = buffer.getWritePointer (c);

    // Events stamped before the block happened before its first sample: they take effect first, in their order.
    for (const auto event : midi)
        if (event.samplePosition < 0)
            applyMidiEvent (event.data, event.numBytes);

    // Every event inside the block takes effect at its own sample.
    auto rendered = 0;

    for (const auto event : midi)
    {
        const auto position = event.samplePosition;

        if (position < 0 || position >= numSamples)
            continue;

        if (canRender)
            renderRun (channels, position - rendered, active);

        applyMidiEvent (event.data, event.numBytes);

        for (int c = 0; c < chain.getNumChannels() && canRender; ++c)
            channels[c] += position - rendered;

        rendered = position;
    }

    if (canRender && numSamples > rendered)
        renderRun (channels, numSamples - rendered, active);

    // Events stamped at or past the block's end take effect after its samples, so that no note-off or
    // controller is lost and the portal never sticks.
    for (const auto event : midi)
        if (event.samplePosition >= numSamples)
            applyMidiEvent (event.data, event.numBytes);
}

void ZorvaneAudioProcessor::renderRun (float* const* channels, int numSamples, bool active)
{
    // A run longer than the chain's buffers is rendered in pieces that fit them.
    const auto pieceSize = chain.getMaxBlockSize();
    float* piece[SignalChain::maxChannels] = { channels[0], channels[1] };

    do
    {
        const auto n = std::min (numSamples, pieceSize);
        renderSegment (piece, n, active);

        for (int c = 0; c < chain.getNumChannels(); ++c)
            piece[c] += n;

        numSamples -= n;
    } while (numSamples > 0);
}

void ZorvaneAudioProcessor::followPostLimiter()
{
    const auto on = params.postLimiter->get();

    if (on == postLimiterWasOn)
        return;

    setLatencySamples (on ? chain.getLimiterLatency() : 0);
    chain.switchLimiter (on);
    postLimiterWasOn = on;
}

void ZorvaneAudioProcessor::followTransport()
{
    auto* playHead = getPlayHead();
    const auto position =
        playHead != nullptr ? playHead->getPosition() : juce::Optional<juce::AudioPlayHead::PositionInfo>();
    const auto playing = position.hasValue() && position->getIsPlaying();

    // A host that cannot tell plays no edges.
    if (position.hasValue())
    {
        if (wasPlaying && !playing)
        {
            transportStopped = true;
        }
        else if (!wasPlaying && playing)
        {
            transportStopped = false;

            if (chain.isPrepared())
            {
                sigilLfo->resetPhase();
                chain.freezeStage->extractor->reset();
            }
        }
    }

    wasPlaying = playing;
}
