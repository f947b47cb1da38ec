// Records every input channel and schedules the grains of the freeze: four overlapping grains
// per channel whose read position advances at a density that the owner drives.
#include "dsp/grain/FreezeExtractor.h"

#include "dsp/HannWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Grain
{
namespace
{
int checkedChannelCount (int numChannels)
{
    if (numChannels < 1 || numChannels > FreezeExtractor::maxChannels)
        throw std::invalid_argument ("the freeze extractor records one or two channels");

    return numChannels;
}

bool agreeToEveryRelease (Granule*)
{
    return true;
}
} // namespace

FreezeExtractor::FreezeExtractor (int rate, int channels, int bufferSize, int interpolatorLookahead) :
    sampleRate (rate),
    numChannels (checkedChannelCount (channels)),
    lookahead (interpolatorLookahead),
    window (std::make_shared<HannWindow>())
{
    for (int c = 0; c < numChannels; ++c)
        sources.push_back (std::make_shared<IncrementalSource> (bufferSize));

    for (int c = 0; c < maxChannels; ++c)
    {
        scatter[c].reset (static_cast<int> (sampleRate * 0.25));
        scatter[c].setTarget (0.0f);
        followers[static_cast<size_t> (c)] = FreezeLevelFollower (static_cast<float> (sampleRate));
        enterRamps[static_cast<size_t> (c)].sampleRate = static_cast<float> (sampleRate);
        exitRamps[static_cast<size_t> (c)].first.sampleRate = static_cast<float> (sampleRate);
    }
}

void FreezeExtractor::process (int numSamples, float* const* channels)
{
    if (numSamples <= 0)
        return;

    const auto n = static_cast<double> (numSamples);
    longestBlock = std::max (longestBlock, numSamples);

    for (int c = 0; c < numChannels; ++c)
        sources[static_cast<size_t> (c)]->write (numSamples, channels[c]);

    const auto interval = static_cast<float> (grainLength) * 0.25f;
    const auto stepsBetweenGrains = static_cast<int> (interval);
    const auto freeAtStart = pool != nullptr ? pool->getNumFree() : size_t{};
    const auto channelCount = static_cast<size_t> (numChannels);
    auto resynced = false;

    for (int c = 0; c < numChannels; ++c)
    {
        auto& source = *sources[static_cast<size_t> (c)];
        auto& follower = followers[static_cast<size_t> (c)];
        auto pendingResync = resync;

        // When a long block empties the pool, both channels fall silent at the same grain.
        auto granulesLeft = freeAtStart / channelCount + (static_cast<size_t> (c) < freeAtStart % channelCount ? 1 : 0);

        auto t = nextGrainTime[c];

        while (t < n)
        {
            // The live input at output time t is the sample recorded n - t samples before the write index.
            // Counting those samples into the move makes the overrun test stop at that sample, not at the
            // block's end, so a grain never starts on material recorded after its own output time.
            const auto recordedAfterT = n - t;

            if (pendingResync || source.wouldOverrun (hop[c] + recordedAfterT))
            {
                pendingResync = false;
                resynced = true;
                source.setReadPosition (static_cast<double> (source.getWriteIndex()) - recordedAfterT);
                follower.value = follower.resyncValue;
            }
            else
            {
                source.advanceReadPosition (hop[c]);
            }

            const auto d = nextDensity (c);
            const auto placement = placeGrain (c, d, recordedAfterT);

            if (granulesLeft > 0)
            {
                if (auto* granule = pool->acquire())
                {
                    --granulesLeft;
                    granule->sourceStart = placement.start;
                    granule->sourceSpan = placement.span;
                    granule->gain = placement.gain;
                    granule->startTime = t;
                    granule->duration = grainLength;
                    granule->channel = c;
                    granule->source = &source;
                    granule->window = window.get();
                }
            }

            t += interval;
            stepBetweenGrains (c, stepsBetweenGrains);

            hop[c] = static_cast<float> (grainLength) / (d * 4.0f);

            // A density that is not a number sends the next grain back to the live input.
            if (std::isnan (hop[c]))
                hop[c] = std::numeric_limits<double>::infinity();

            currentLevel = d;

            auto& exitRamp = exitRamps[static_cast<size_t> (c)];

            if (mode == FreezeMode::exit && !exitRamp.holdPlanned && exitRamp.hasLanded())
            {
                // By the next grain the input moves on by the interval and the read position by the hop.
                const auto lagNow =
                    source.wrapPosition (static_cast<double> (source.getWriteIndex()) - source.getReadPosition())
                    - recordedAfterT;
                exitRamp.planHold (lagNow + static_cast<double> (interval) - hop[c], releasePlayed + t);
            }
        }

        nextGrainTime[c] = t - n;
    }

    releasePlayed += n;

    if (resynced)
        resync = false;
}

FreezeExtractor::Placement FreezeExtractor::placeGrain (int channel, float density, double recordedAfterT)
{
    auto& source = *sources[static_cast<size_t> (channel)];
    const auto pos = source.getReadPosition();
    const auto behindNewest = source.wrapPosition (static_cast<double> (source.getWriteIndex()) - pos);
    auto start = pos;
    auto span = static_cast<double> (grainLength);
    auto gain = 1.0f;

    // Only a recording played slower than it arrives leaves room behind the read position to scatter into.
    if (density > 1.0f)
    {
        const auto amount = scatter[channel].getNextValue();

        if (amount > random.next())
        {
            const auto lo = pos - scatterReach (source, behindNewest);
            start = lo + random.next() * (pos - lo);

            if (amount > random.next())
            {
                start += grainLength;
                span = -span;
            }

            if (0.4f * amount > random.next())
                gain = 0.0f;
        }
    }

    // The interpolator reads up to its look-ahead beyond a position's whole part, or the sample alone when the
    // position lies on one. A grain starting closer behind the live input than that would read, at the last
    // sample of a block, a slot not yet written; it starts on the latest sample whose reads are all recorded.
    // A forward grain on the live sample itself reads only samples as they arrive.
    const auto startBehindLive = behindNewest - recordedAfterT + (pos - start);
    const auto readsAsTheyArrive = span > 0.0 && startBehindLive == 0.0;
    const auto closest = static_cast<double> (std::max (0, lookahead - 1));

    if (!readsAsTheyArrive && startBehindLive < closest)
        start -= closest - startBehindLive;

    return { source.wrapPosition (start), span, gain };
}

double FreezeExtractor::scatterReach (const IncrementalSource& source, double behindNewest) const
{
    const auto wanted = static_cast<double> (static_cast<float> (source.getNumAvailable()) * scatterRange);

    // Frozen audio is what was recorded before the read position. While a grain plays, the recording
    // overwrites the oldest of it by the grain's length and up to a block more; the interpolator reads
    // one sample below a position.
    const auto frozen = static_cast<double> (source.getNumRecorded()) - behindNewest;
    const auto overwritten = static_cast<double> (grainLength + longestBlock + 1);
    const auto beforeOverwrite = static_cast<double> (source.getSize()) - behindNewest - overwritten;

    return std::max (0.0, std::min ({ wanted, frozen, beforeOverwrite }));
}

float FreezeExtractor::nextDensity (int channel)
{
    const auto c = static_cast<size_t> (channel);

    switch (mode)
    {
        case FreezeMode::enter:
            return enterRamps[c].current;
        case FreezeMode::exit:
            return exitRamps[c].getDensity();
        case FreezeMode::hold:
        case FreezeMode::idle:
            break;
    }

    return followers[c].step (level, 0.015f);
}

void FreezeExtractor::stepBetweenGrains (int channel, int numSteps)
{
    const auto c = static_cast<size_t> (channel);
    auto& follower = followers[c];

    for (int i = 0; i < numSteps && follower.value != level; ++i)
        follower.step (level, 0.01f);

    const auto rampSteps = std::max (1, numSteps);
    auto& enterRamp = enterRamps[c];
    auto& exitRamp = exitRamps[c].first;

    for (int i = 0; i < rampSteps && enterRamp.current != enterRamp.target; ++i)
        enterRamp.getNextValue();

    for (int i = 0; i < rampSteps && exitRamp.current != exitRamp.target; ++i)
        exitRamp.getNextValue();

    scatter[channel].skip (static_cast<unsigned> (numSteps));
}

void FreezeExtractor::reset()
{
    resync = true;
    currentLevel = 1.0f;

    for (int c = 0; c < maxChannels; ++c)
    {
        followers[static_cast<size_t> (c)].resyncValue = 1.0f;
        hop[c] = static_cast<float> (grainLength) * 0.25f;
    }
}

void FreezeExtractor::poolChanged()
{
    if (pool != nullptr)
        pool->setReleasePredicate (agreeToEveryRelease);
}

void FreezeExtractor::setLevel (float newLevel, bool snap)
{
    level = newLevel;
    mode = FreezeMode::hold;

    if (snap)
    {
        for (auto& follower : followers)
        {
            follower.value = newLevel;
            follower.resyncValue = newLevel;
        }
    }
}

void FreezeExtractor::startEnter (float attackMs, float target)
{
    mode = FreezeMode::enter;

    for (auto& ramp : enterRamps)
        ramp.start (currentLevel, target, attackMs / 1000.0f * static_cast<float> (sampleRate));
}

void FreezeExtractor::startExit (float releaseSamples, float availableSamples)
{
    mode = FreezeMode::exit;
    releasePlayed = 0.0;

    for (auto& ramp : exitRamps)
        ramp.start (releaseSamples, availableSamples, currentLevel);
}

void FreezeExtractor::setGrainLength (int samples)
{
    // Zero would schedule endless grains at one instant.
    grainLength = std::max (1, samples);
}

void FreezeExtractor::setScatter (float amount)
{
    for (auto& smoother : scatter)
        smoother.setTarget (amount);
}

void FreezeExtractor::setScatterRange (float fraction)
{
    scatterRange = fraction;
}

unsigned FreezeExtractor::getNumAvailable() const
{
    return sources.front()->getNumAvailable();
}

bool FreezeExtractor::isNearlyFull (unsigned marginSamples) const
{
    const auto& source = *sources.front();
    const auto room = static_cast<long long> (source.getSize()) - static_cast<long long> (source.getNumAvailable());
    return room <= static_cast<long long> (marginSamples);
}
} // namespace Grain
