// The processor's DSP objects and the chain they form for every run of samples: freeze, width, chorus,
// reverbs, tube, limiter and the dry/wet mix.
#include "processor/SignalChain.h"

#include "dsp/CubicInterpolator.h"
#include "dsp/VectorOps.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int grainsPerChannel = 200;
constexpr double recordingSeconds = 240.0;

// Samples for a duration given by a single-precision factor, as the glide lengths are specified.
int samplesFor (double sampleRate, float seconds)
{
    return static_cast<int> (sampleRate * static_cast<double> (seconds));
}

bool hasArrived (const OnePoleSmoother& smoother)
{
    return smoother.current == smoother.target;
}

// Far beyond any audio level (about 400 dB over full scale), yet far below where the chain's gains (the
// interpolation, the width, the reverbs: a few thousand at most) would overflow a float.
constexpr float largestInput = 1.0e20f;

// A sample that is not finite, or that would overflow inside the chain, would stay in the reverbs' feedback
// for good: it is silenced. The test also catches NaN.
void silenceUnplayable (float* samples, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
        if (!(std::abs (samples[i]) <= largestInput))
            samples[i] = 0.0f;
}
} // namespace

void SignalChain::prepare (double sampleRate, int channels, int maxBlockSize)
{
    // The old objects go first, so that two sets never hold memory at the same time.
    release();

    if (channels < 1 || channels > maxChannels || maxBlockSize < 1)
        return;

    const auto rate = static_cast<int> (sampleRate);
    interpolator = std::make_shared<CubicInterpolator>();
    freezeStage = std::make_shared<FreezeStage> (rate, channels, grainsPerChannel,
                                                 static_cast<int> (sampleRate * recordingSeconds), interpolator);
    chorus = std::make_shared<Chorus> (channels, static_cast<float> (sampleRate));

    // Both channels' objects exist whatever the layout.
    for (int c = 0; c < maxChannels; ++c)
    {
        mixSmoothers[c].reset (samplesFor (sampleRate, 0.01f));
        mixSmoothers[c].resetToTarget();

        longReverbs[c] = std::make_shared<FDN4> (rate);
        longReverbs[c]->setDecay (static_cast<float> (c * 5 + 750));
        shortReverbs[c] = std::make_shared<FDN4> (rate);
        shortReverbs[c]->setDecay (200.0f);

        for (auto* send : { &reverbSendSmoothers[c], &tubeMixSmoothers[c] })
        {
            send->reset (samplesFor (sampleRate, 0.2f));
            send->setTarget (0.0f);
            send->resetToTarget();
        }

        tubes[c] = std::make_shared<HellTube> (static_cast<float> (sampleRate));
        limiters[c] = std::make_shared<Limiter> (sampleRate, static_cast<int> (sampleRate / 750.0));

        const auto lookahead = static_cast<int> (std::min (limiters[c]->ringSize, limiters[c]->lookahead));
        dryDelays[c] = std::make_shared<BasicDelay> (2 * lookahead);
        dryDelays[c]->delaySmoother.reset (1);
        dryDelays[c]->setDelay (lookahead);
        dryDelays[c]->clear();

        dryBuffers[c].assign (static_cast<size_t> (maxBlockSize), 0.0f);
    }

    // The chain rests on the plain path until switched.
    limiterSwitch = Crossfade (static_cast<int> (std::lround (sampleRate * limiterSwitchSeconds)));
    numChannels = channels;
}

void SignalChain::release()
{
    freezeStage.reset();
    interpolator.reset();
    chorus.reset();

    for (int c = 0; c < maxChannels; ++c)
    {
        dryBuffers[c] = {};
        dryDelays[c].reset();
        longReverbs[c].reset();
        shortReverbs[c].reset();
        tubes[c].reset();
        limiters[c].reset();
    }

    numChannels = 0;
    limiterSwitch = Crossfade();
    playing = false;
    widthGlide = sendGlide = chorusGlide = {};
    widthSide = 0;
}

int SignalChain::getLimiterLatency() const
{
    if (limiters[0] == nullptr)
        return 0;

    return static_cast<int> (std::min (limiters[0]->ringSize, limiters[0]->lookahead));
}

void SignalChain::setSmoothingSamples (int numSamples)
{
    setWidthGlide (numSamples);
    setSendGlide (numSamples);
    setChorusGlide (numSamples);
    widthGlide.ofPhase = sendGlide.ofPhase = chorusGlide.ofPhase = true;
    widthSide = 0;
}

void SignalChain::setRestingSmoothingSamples (int numSamples)
{
    // A one-pole glide over a phase still has about a third of its way to go when the phase ends: each value
    // keeps that glide until it has met its target.
    if (widthGlide.ofPhase && hasWidthMetTarget())
        widthGlide.ofPhase = false;

    if (sendGlide.ofPhase && haveSendsArrived())
        sendGlide.ofPhase = false;

    if (chorusGlide.ofPhase && chorus != nullptr && chorus->hasMixArrived())
        chorusGlide.ofPhase = false;

    if (!widthGlide.ofPhase && widthGlide.samples != numSamples)
        setWidthGlide (numSamples);

    if (!sendGlide.ofPhase && sendGlide.samples != numSamples)
        setSendGlide (numSamples);

    if (!chorusGlide.ofPhase && chorusGlide.samples != numSamples)
        setChorusGlide (numSamples);
}

void SignalChain::setWidthGlide (int numSamples)
{
    widthSmoother.reset (numSamples);
    widthGlide.samples = numSamples;
}

void SignalChain::setSendGlide (int numSamples)
{
    for (int c = 0; c < maxChannels; ++c)
    {
        reverbSendSmoothers[c].reset (numSamples);
        tubeMixSmoothers[c].reset (numSamples);
    }

    sendGlide.samples = numSamples;
}

void SignalChain::setChorusGlide (int numSamples)
{
    if (chorus != nullptr)
        chorus->setMixSmoothing (numSamples);

    chorusGlide.samples = numSamples;
}

bool SignalChain::hasWidthMetTarget()
{
    const auto gap = widthSmoother.target - widthSmoother.current;
    const auto side = gap > 0.0f ? 1 : (gap < 0.0f ? -1 : 0);

    // "Void" moves the width's target between phases too: a target that has come across the width has met it
    // as surely as a width that reached it, and a moving target might never be reached.
    const auto met = side == 0 || side == -widthSide;
    widthSide = side;
    return met;
}

bool SignalChain::haveSendsArrived() const
{
    // Only the channels in use move.
    for (int c = 0; c < numChannels; ++c)
        if (!hasArrived (reverbSendSmoothers[c]) || !hasArrived (tubeMixSmoothers[c]))
            return false;

    return true;
}

void SignalChain::switchLimiter (bool on)
{
    limiterSwitch.setTarget (on);

    if (!playing)
        limiterSwitch.finish();
}

void SignalChain::stopPlaying()
{
    limiterSwitch.finish();
    playing = false;
}

void SignalChain::process (float* const* channels, int numSamples, const ChainValues& values, bool active,
                           float mixPercent)
{
    float* work[maxChannels] = {};

    for (int c = 0; c < numChannels; ++c)
    {
        work[c] = channels[c];
        silenceUnplayable (work[c], numSamples);
        mixSmoothers[c].setTarget (active ? mixPercent : 0.0f);
        copyFloats (numSamples, work[c], dryBuffers[c].data());
    }

    // The grains replace the signal.
    freezeStage->synth->process (numSamples, work);

    if (numChannels == 2)
        widen (work[0], work[1], numSamples);

    chorus->process (work, numSamples);

    for (int c = 0; c < numChannels; ++c)
    {
        addReverbs (work[c], c, numSamples, values.reverbAmount);
        shape (work[c], c, numSamples, values);

        // A copy: every channel walks the same stretch of a running crossfade.
        mixWithDry (work[c], c, numSamples, limiterSwitch);
    }

    limiterSwitch.skip (numSamples);
    playing = true;
}

void SignalChain::widen (float* left, float* right, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
    {
        const auto w = widthSmoother.getNextValue();
        const auto h = 1.0f / std::min (2.0f, std::max (1.0f, w + 1.0f));
        const auto mid = (left[i] + right[i]) * h;
        const auto side = (right[i] - left[i]) * (h * w);
        left[i] = mid - side;
        right[i] = side + mid;
    }
}

void SignalChain::addReverbs (float* samples, int channel, int numSamples, float amount)
{
    auto& send = reverbSendSmoothers[channel];
    auto& longReverb = *longReverbs[channel];
    auto& shortReverb = *shortReverbs[channel];

    // The networks always run, so the tail is there the moment the send opens.
    for (int i = 0; i < numSamples; ++i)
    {
        const auto x = samples[i];
        const auto s = send.getNextValue() * amount;
        const auto y = longReverb.process (x) + shortReverb.process (x);
        samples[i] = y * s + x;
    }
}

void SignalChain::shape (float* samples, int channel, int numSamples, const ChainValues& values)
{
    auto& tube = *tubes[channel];
    auto& send = tubeMixSmoothers[channel];
    const auto* dry = dryBuffers[channel].data();

    tube.lfoA.setRate (values.tubeRateA);
    tube.lfoB.setRate (values.tubeRateB);
    tube.drive.setTarget (values.tubeDrive);
    tube.bias.setTarget (values.tubeBias);

    for (int i = 0; i < numSamples; ++i)
    {
        tube.mix = send.getNextValue() * values.tubeMix;
        samples[i] = tube.process (dry[i], samples[i]);
    }
}

void SignalChain::mixWithDry (float* samples, int channel, int numSamples, Crossfade limiterShare)
{
    const auto* dry = dryBuffers[channel].data();
    auto& delay = *dryDelays[channel];
    auto& limiter = *limiters[channel];
    auto& mix = mixSmoothers[channel];

    for (int i = 0; i < numSamples; ++i)
    {
        // Exactly one of the paths while no crossfade runs.
        const auto f = limiterShare.getNextValue();

        // The limited path runs whether it is heard or not, so that its delay and its gain hold the recent audio
        // the moment a switch crossfades to it or away from it.
        delay.write (dry[i]);
        const auto delayedDry = delay.read();
        delay.advance();
        const auto limited = limiter.process (samples[i]);

        const auto wet = f * limited + (1.0f - f) * samples[i];
        const auto dryPath = f * delayedDry + (1.0f - f) * dry[i];

        auto g = mix.getNextValue() / 100.0f;

        // Below a wet share of 0.1 % the output is exactly the dry input.
        if (g < 0.001f)
            g = 0.0f;

        samples[i] = g * wet + (1.0f - g) * dryPath;
    }
}
