// Records every input channel and schedules the grains of the freeze: four overlapping grains
// per channel whose read position advances at a density that the owner drives.
#pragma once

#include "dsp/OnePoleSmoother.h"
#include "dsp/UniformRandom.h"
#include "dsp/Window.h"
#include "dsp/grain/Extractor.h"
#include "dsp/grain/FreezeLevelFollower.h"
#include "dsp/grain/FreezeMode.h"
#include "dsp/grain/IncrementalSource.h"
#include "dsp/grain/LinearRamp.h"
#include "dsp/grain/TwoStageRamp.h"

#include <array>
#include <memory>
#include <vector>

namespace Grain
{
// A new grain starts every quarter of the grain length, and the read position moves by
// grainLength / (4 * density) from one grain to the next: density 1 plays the input live,
// a higher density stretches the recording and lags behind it, a lower one catches up.
// A grain never reads beyond the sample recorded at its own output time: the read position
// jumps back onto the live input (a resync) instead of passing it, and a grain that would start
// within the interpolator's look-ahead of the live input starts a little further back. Scattered
// grains reach back round the circular recording, but only into audio older than the read position.
class FreezeExtractor : public Extractor
{
public:
    static constexpr int maxChannels = 2;

    // Records bufferSize samples per channel for grains read by an interpolator that looks
    // interpolatorLookahead samples beyond a position's whole part. Throws std::invalid_argument unless
    // numChannels is 1 or 2: the per-channel state is fixed at two channels.
    FreezeExtractor (int sampleRate, int numChannels, int bufferSize, int interpolatorLookahead);

    // Records the block and schedules the grains that start in it. When the pool has no granule
    // left (a very long block), the grain is skipped and its clock still advances; each channel
    // may take only its share of the granules that were free when the block began.
    void process (int numSamples, float* const* channels) override;

    // The next grain of every channel reads the live input; mode, level and ramps are kept.
    void reset() override;

    // The density that the followers track; switches to hold. With snap the followers jump to it.
    void setLevel (float newLevel, bool snap);

    // Ramps the density from the current level to target over attackMs.
    void startEnter (float attackMs, float target);

    // Catches the read position up with the live input over releaseSamples, given the current lag. When a
    // channel's first stage lands, its hold density is planned again from the lag that channel actually has,
    // so that its read position reaches the live input by the end of the release.
    void startExit (float releaseSamples, float availableSamples);

    // Grain lengths below one sample are taken as one.
    void setGrainLength (int samples);

    // Scatter amount in [0, 1], reached over 250 ms.
    void setScatter (float amount);

    // The fraction of the current lag within which a scattered grain may start behind the read position.
    void setScatterRange (float fraction);

    // Samples recorded ahead of channel 0's read position.
    unsigned getNumAvailable() const;

    // Whether channel 0's recording has at most marginSamples of room left before the newest
    // samples would overwrite those still to be read.
    bool isNearlyFull (unsigned marginSamples) const;

    FreezeMode getMode() const { return mode; }
    float getCurrentLevel() const { return currentLevel; }
    int getGrainLength() const { return grainLength; }
    const IncrementalSource& getSource (int channel) const { return *sources[static_cast<size_t> (channel)]; }
    Window& getWindow() const { return *window; }

protected:
    void poolChanged() override;

private:
    struct Placement
    {
        double start;
        double span;
        float gain;
    };

    float nextDensity (int channel);

    // Where the next grain of a channel reads, given its read position: scattered, reversed and
    // dropped by the random draws, in this order, while the density is above 1. recordedAfterT is
    // the number of samples recorded after the grain's output time.
    Placement placeGrain (int channel, float density, double recordedAfterT);

    // How far behind the read position a scattered grain may start: the scatter range of the lag,
    // measured round the circular recording and kept within frozen audio.
    double scatterReach (const IncrementalSource& source, double behindNewest) const;

    void stepBetweenGrains (int channel, int numSteps);

    int sampleRate;
    int numChannels;
    int lookahead;
    int longestBlock = 0;
    std::shared_ptr<Window> window;
    std::vector<std::shared_ptr<IncrementalSource>> sources;
    int grainLength = 100;
    double hop[maxChannels] = {};
    double nextGrainTime[maxChannels] = {};
    float level = 1.0f;
    OnePoleSmoother scatter[maxChannels];
    float scatterRange = 0.0f;
    std::array<FreezeLevelFollower, maxChannels> followers;
    std::array<TwoStageRamp, maxChannels> exitRamps;
    double releasePlayed = 0.0; // output samples since startExit, up to the current block
    std::array<LinearRamp, maxChannels> enterRamps;
    UniformRandom random{ 0.0f, 1.0f, 420 };
    float currentLevel = 1.0f;
    bool resync = false;
    FreezeMode mode = FreezeMode::idle;
};
} // namespace Grain
