// The processor's DSP objects and the chain they form for every run of samples: freeze, width, chorus,
// reverbs, tube, limiter and the dry/wet mix.
#pragma once

#include "dsp/BasicDelay.h"
#include "dsp/Chorus.h"
#include "dsp/Crossfade.h"
#include "dsp/FDN4.h"
#include "dsp/HellTube.h"
#include "dsp/Interpolator.h"
#include "dsp/Limiter.h"
#include "dsp/OnePoleSmoother.h"
#include "dsp/grain/FreezeStage.h"
#include "processor/ChainValues.h"

#include <memory>
#include <vector>

class SignalChain
{
public:
    static constexpr int maxChannels = 2;

    // Long enough that the limiter's delay coming or going is no click, short enough to sound like a switch.
    static constexpr double limiterSwitchSeconds = 0.005;

    // Rebuilds every object for the sample rate and one or two channels; each later process call takes at
    // most maxBlockSize samples. Any other channel count, or a maxBlockSize below 1, leaves the chain empty.
    // Allocates (about 116 MB at 48 kHz in stereo): never call it on the audio thread.
    void prepare (double sampleRate, int numChannels, int maxBlockSize);

    // Drops every object, so the chain is empty until the next prepare.
    void release();

    bool isPrepared() const { return freezeStage != nullptr; }
    int getNumChannels() const { return numChannels; }
    int getMaxBlockSize() const { return static_cast<int> (dryBuffers[0].size()); }

    // The delay of the limiter and of the dry path that follows it, in samples; 0 while empty.
    int getLimiterLatency() const;

    // The glide of the width, the reverb and tube sends and the chorus mix over one phase of the portal.
    void setSmoothingSamples (int numSamples);

    // The glide of the same values between the portal's phases. A value still on its way from the last phase
    // keeps that phase's glide until it has met its target, so that no phase ends in a jump.
    void setRestingSmoothingSamples (int numSamples);

    // Switches the output between the plain path and the limited one, whose dry input is delayed to match. While
    // playing, the output crossfades from the one to the other over limiterSwitchSeconds, and a switch back while
    // that runs turns the crossfade around; before the first samples there is nothing to fade from.
    void switchLimiter (bool on);

    // Playback has stopped: a crossfade still running ends on its path, and the next switch before the next samples
    // takes effect at once, as after prepare.
    void stopPlaying();

    // Runs numSamples (1 ... getMaxBlockSize()) samples of the prepared channels in place. With active false
    // the mix glides to the dry input.
    void process (float* const* channels, int numSamples, const ChainValues& values, bool active, float mixPercent);

    std::shared_ptr<FreezeStage> freezeStage;
    std::shared_ptr<Interpolator> interpolator;
    OnePoleSmoother mixSmoothers[maxChannels];
    std::vector<float> dryBuffers[maxChannels];
    std::shared_ptr<BasicDelay> dryDelays[maxChannels];
    std::shared_ptr<FDN4> longReverbs[maxChannels];
    std::shared_ptr<FDN4> shortReverbs[maxChannels];
    OnePoleSmoother reverbSendSmoothers[maxChannels];
    OnePoleSmoother tubeMixSmoothers[maxChannels];
    OnePoleSmoother widthSmoother; // kept across preparations: the first idle run sets it
    std::shared_ptr<Chorus> chorus;
    std::shared_ptr<HellTube> tubes[maxChannels];
    std::shared_ptr<Limiter> limiters[maxChannels];

private:
    // The glide one group of the portal's smoothers has, and whether a phase gave it.
    struct Glide
    {
        int samples = -1;
        bool ofPhase = false;
    };

    int numChannels = 0;
    Crossfade limiterSwitch; // towards the limited path
    bool playing = false;    // samples have run since prepare or stopPlaying
    Glide widthGlide, sendGlide, chorusGlide;
    int widthSide = 0; // where the width lay from its target at the last run between phases: -1, 0 or +1

    void setWidthGlide (int numSamples);
    void setSendGlide (int numSamples);
    void setChorusGlide (int numSamples);
    bool hasWidthMetTarget();
    bool haveSendsArrived() const;

    void widen (float* left, float* right, int numSamples);
    void addReverbs (float* samples, int channel, int numSamples, float amount);
    void shape (float* samples, int channel, int numSamples, const ChainValues& values);
    void mixWithDry (float* samples, int channel, int numSamples, Crossfade limiterShare);
};
