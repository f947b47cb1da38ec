// One run of samples between MIDI events: the portal state machine, the sigil walk, the macro maps and the
// freeze controls, then the signal chain.
#include "processor/ParameterWrite.h"
#include "processor/ZorvaneAudioProcessor.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
constexpr float ln2 = 0.69314718055995f;

// Rises from 0 at t = 0 to 1 at t = 1, slowly at first.
float exponentialCurve (float t)
{
    return static_cast<float> (std::exp (static_cast<double> (t * ln2))) - 1.0f;
}

int samplesFor (double sampleRate, float seconds)
{
    return static_cast<int> (sampleRate * static_cast<double> (seconds));
}

uint32_t samplesForMilliseconds (double sampleRate, float milliseconds)
{
    return static_cast<uint32_t> (static_cast<double> (milliseconds / 1000.0f) * sampleRate);
}

int asGlideLength (uint32_t samples)
{
    return static_cast<int> (std::min<uint32_t> (samples, INT_MAX));
}
} // namespace

void ZorvaneAudioProcessor::renderSegment (float* const* channels, int numSamples, bool active)
{
    followPortalRequest();
    walkSigil (numSamples);

    const auto point = findPortalPoint();
    writeMacroMaps (point);

    const auto values = ChainValues::forRun (params.voidAmount->get(), params.secret->get(), point.x, point.y);
    chainValues = values;
    const auto freeze = FreezeControls::at (
        params.xyInvert->get() ? PortalPoint{ 1.0f - point.x, 1.0f - point.y } : point, params.dose->get());

    leaveWhenRecordingNearlyFull();
    startPhase (freeze, values);
    driveFreeze (numSamples, freeze, values);
    previousPortalState = portalState.load();

    if (numSamples == 0)
        return;

    chain.process (channels, numSamples, values, active, params.mix->get());
    countPhaseSamples (numSamples);
}

ZorvaneAudioProcessor::FreezeControls ZorvaneAudioProcessor::FreezeControls::at (PortalPoint point, float dose)
{
    const auto u = (dose - 10.0f) / 240.0f;

    FreezeControls controls;
    controls.grainLengthMs = exponentialCurve (point.x) * 790.0f + 10.0f;
    controls.density = exponentialCurve (point.y) * 15.0f + 1.0f;
    controls.scatterAmount = (u * 90.0f) / 100.0f;
    controls.scatterRange = u * 0.89f + 0.01f;
    return controls;
}

void ZorvaneAudioProcessor::followPortalRequest()
{
    auto state = portalState.load();

    if (state == PortalState::idle)
        leavingFullRecording = false;

    if (params.enterPortal->get() && !transportStopped)
    {
        // An exit forced by a full recording runs to its end: entering again at once would let the lag grow
        // until the live input overwrote the frozen material.
        if (state == PortalState::idle || (state == PortalState::exiting && !leavingFullRecording))
            state = PortalState::entering;
    }
    else if (state != PortalState::idle)
    {
        state = PortalState::exiting;
    }

    portalState = state;
}

void ZorvaneAudioProcessor::walkSigil (int numSamples)
{
    const auto& rateRange = params.sigilRate->range;
    const auto rate = params.sigilRate->get();
    const auto offset = params.sigilRateOffset->get();

    // The offset moves the rate from the range's start (-100) through "Sigil Rate" (0) to its end (+100).
    sigilLfo->setRate (offset >= 0.0f ? (rateRange.end - rate) * (offset / 100.0f) + rate
                                      : (offset + 100.0f) / 100.0f * (rate - rateRange.start) + rateRange.start);

    // The walk follows the LFO at the run's last sample; a run of 0 samples still takes one tick.
    sigilLfo->skip (numSamples - 1);
    const auto value = sigilLfo->tick (false) * sigilLfo->amplitude;
    const auto depth = params.sigilDepth->get() / 100.0f;

    auto entry = sigilPaths.find (params.sigilSelect->getIndex());

    if (entry == sigilPaths.end())
        entry = sigilPaths.find (0);

    if (entry == sigilPaths.end() || entry->second == nullptr)
        return;

    // The copy keeps the path alive for the walk.
    const auto path = entry->second;
    const auto distance = (path->loops ? sigilLfo->currentPhase : value) * path->length;
    const auto p = path->getPointAtDistance (distance);

    // The outline's y axis points down, the portal's up.
    sigilOffsetX = (p.x * 0.01f - 0.5f) * depth;
    sigilOffsetY = ((1.0f - p.y * 0.01f) - 0.5f) * depth;
}

ZorvaneAudioProcessor::PortalPoint ZorvaneAudioProcessor::findPortalPoint() const
{
    auto x = params.x->get() / 100.0f;
    auto y = params.y->get() / 100.0f;

    if (portalState != PortalState::idle && params.sigilEnable->get())
    {
        x += sigilOffsetX;
        y += sigilOffsetY;
    }

    return { std::clamp (x, 0.0f, 1.0f), std::clamp (y, 0.0f, 1.0f) };
}

void ZorvaneAudioProcessor::writeMacroMaps (PortalPoint point)
{
    const auto writeMap =
        [point] (juce::AudioParameterChoice& map, juce::AudioParameterFloat& target, float scale, float offset)
    {
        const auto index = map.getIndex();

        if (index == 1 || index == 2)
            assignIfChanged (target, (index == 1 ? point.x : point.y) * scale + offset);
    };

    writeMap (*params.voidMap, *params.voidAmount, 32.0f, 1.0f);
    writeMap (*params.doseMap, *params.dose, 240.0f, 10.0f);
    writeMap (*params.secretMap, *params.secret, 100.0f, 0.0f);
}

void ZorvaneAudioProcessor::leaveWhenRecordingNearlyFull()
{
    const auto margin = static_cast<unsigned> (static_cast<int> (playbackSampleRate * 5.0));

    if (portalState == PortalState::inside && chain.freezeStage->extractor->isNearlyFull (margin))
    {
        portalState = PortalState::exiting;
        leavingFullRecording = true;
    }
}

void ZorvaneAudioProcessor::startPhase (const FreezeControls& freeze, const ChainValues& values)
{
    const auto sr = playbackSampleRate;
    auto& extractor = *chain.freezeStage->extractor;
    const auto state = portalState.load();

    if (state == PortalState::entering && previousPortalState != PortalState::entering)
    {
        grainLengthSmoother.reset (samplesFor (sr, 0.1f));
        extractor.setLevel (freeze.density, true);
        extractor.startEnter (params.attack->get(), freeze.density);
        setSendTargets (1.0f);
        attackSamples = samplesForMilliseconds (sr, params.attack->get());
        chain.chorus->setMix (values.chorusMix);
        sigilLfo->resetPhase();
        chain.setSmoothingSamples (asGlideLength (attackSamples));
    }
    else if (state == PortalState::exiting && previousPortalState != PortalState::exiting)
    {
        const auto available = static_cast<float> (extractor.getNumAvailable());
        releaseSamples = samplesForMilliseconds (sr, params.release->get());

        // An attack cut short hands its count on, so the exit lasts only what is left of the release: the freeze
        // must catch up with the input by then.
        extractor.startExit (static_cast<float> (releaseSamples - std::min (stateSamples, releaseSamples)), available);
        setSendTargets (0.0f);
        chain.chorus->setMix (0.0f);
        chain.setSmoothingSamples (asGlideLength (releaseSamples));
    }
    else if (state == PortalState::idle)
    {
        // Idle: the grains follow the live input at density 1.
        extractor.setLevel (1.0f, true);
        grainLengthSmoother.reset (samplesFor (sr, 0.2f));
        grainLengthSmoother.setTarget (200.0f);
        chain.widthSmoother.setTarget (1.0f);
        chain.chorus->setMix (0.0f);
        chain.setRestingSmoothingSamples (samplesFor (sr, 0.002f));
    }
    else if (state == PortalState::inside)
    {
        chain.setRestingSmoothingSamples (samplesFor (sr, 0.002f));
    }
}

void ZorvaneAudioProcessor::setSendTargets (float target)
{
    for (int c = 0; c < SignalChain::maxChannels; ++c)
    {
        chain.reverbSendSmoothers[c].setTarget (target);
        chain.tubeMixSmoothers[c].setTarget (target);
    }
}

void ZorvaneAudioProcessor::driveFreeze (int numSamples, const FreezeControls& freeze, const ChainValues& values)
{
    auto& extractor = *chain.freezeStage->extractor;
    const auto state = portalState.load();
    const auto isIdle = state == PortalState::idle;

    extractor.setScatter (isIdle ? 0.0f : freeze.scatterAmount);
    extractor.setScatterRange (freeze.scatterRange);

    if (!isIdle)
    {
        // The stereo image narrows with the release, as the sends fade, so that the exit ends at rest.
        chain.widthSmoother.setTarget (state == PortalState::exiting ? 1.0f : values.widthTarget);
        grainLengthSmoother.setTarget (freeze.grainLengthMs);
    }

    const auto grainLengthMs = grainLengthSmoother.getNextValue();
    grainLengthSmoother.skip (static_cast<unsigned> (numSamples));
    extractor.setGrainLength (static_cast<int> (static_cast<double> (grainLengthMs) * playbackSampleRate / 1000.0));

    if (state == PortalState::inside)
        extractor.setLevel (freeze.density, false);
}

void ZorvaneAudioProcessor::countPhaseSamples (int numSamples)
{
    const auto state = portalState.load();

    if (state != PortalState::entering && state != PortalState::exiting)
        return;

    // A phase cut short hands its count on to the next one.
    stateSamples += static_cast<uint32_t> (numSamples);

    if (state == PortalState::exiting && stateSamples > releaseSamples)
    {
        portalState = PortalState::idle;
        chain.freezeStage->extractor->reset();
        stateSamples = 0;
    }
    else if (state == PortalState::entering && stateSamples > attackSamples)
    {
        portalState = PortalState::inside;
        stateSamples = 0;
    }
}

void ZorvaneAudioProcessor::releaseResources()
{
    portalState = PortalState::idle;

    if (!chain.isPrepared())
        return;

    // Hosts stop and start playback again without preparing. The chain is left where a finished exit leaves it, or
    // the idle portal would go on playing frozen grains through the reverbs and the tube; the next entry counts its
    // attack afresh. The first idle run sets the width and the chorus back, and with no glide every value is there
    // at its first sample. The host processes no block meanwhile.
    stateSamples = 0;
    chain.freezeStage->extractor->reset();
    setSendTargets (0.0f);
    chain.setSmoothingSamples (0);
    chain.stopPlaying();
}
