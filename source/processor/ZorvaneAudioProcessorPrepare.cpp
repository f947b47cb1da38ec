// Preparing for playback: every DSP object rebuilt for the host's sample rate, the portal back at idle.
#include "processor/ZorvaneAudioProcessor.h"

namespace
{
// Below this the filters, delays and grains lose their meaning, above it the recordings their size bound; a
// rate outside passes the input through.
constexpr double lowestSampleRate = 8000.0;
constexpr double highestSampleRate = 768000.0;

// For a host that announces no block size: its blocks are rendered in pieces of this many samples.
constexpr int fallbackBlockSize = 512;
} // namespace

void ZorvaneAudioProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    heldNotes.clear();
    playbackSampleRate = sampleRate;

    if (sampleRate >= lowestSampleRate && sampleRate <= highestSampleRate)
    {
        sigilLfo = std::make_shared<LFO> ((float) sampleRate);
        sigilLfo->setWaveform (LFO::triangle);
        sigilLfo->setRate (0.1f);
        chain.prepare (sampleRate, getTotalNumInputChannels(),
                       maximumBlockSize > 0 ? maximumBlockSize : fallbackBlockSize);

        grainLengthSmoother.reset ((int) (sampleRate * (double) 0.1f));
        grainLengthSmoother.setTarget (200.0f);
        grainLengthSmoother.resetToTarget();
    }
    else
    {
        sigilLfo.reset();
        chain.release();
    }

    sigilOffsetX = 0.0f;
    sigilOffsetY = 0.0f;
    portalState = PortalState::idle;
    previousPortalState = PortalState::idle;
    leavingFullRecording = false;
    portalRequested.exchange (false);
    transportStopped = false;
    wasPlaying = false;

    stateSamples = 0;
    attackSamples = 1;
    releaseSamples = 1;

    // The latency always matches the switch, also when it is off; playback starts on the switch's path.
    postLimiterWasOn = params.postLimiter->get();
    chain.switchLimiter (postLimiterWasOn);
    setLatencySamples (postLimiterWasOn ? chain.getLimiterLatency() : 0);
}
