// Tests of the freeze extractor: where its grains read, how the density moves, and the scatter draws.
#include "dsp/grain/FreezeExtractor.h"

#include "dsp/CubicInterpolator.h"
#include "dsp/UniformRandom.h"
#include "support/SmootherStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

using Grain::FreezeExtractor;
using Grain::Granule;

namespace
{
const int cubicLookahead = CubicInterpolator().getLookahead();

// An extractor on its own pool. Each block's grains are copied out and handed back to the pool, so the
// test sees exactly what the extractor scheduled. The input is a sample counter, so every recorded sample
// holds its own recording time. Until the recording wraps, source positions are absolute sample indices
// and the live input at output time t of a block is recorded - blockSize + t.
struct ExtractorRig
{
    ExtractorRig (int sampleRate, int numChannels, int grainLength, int bufferSize = 1 << 20) :
        extractor (sampleRate, numChannels, bufferSize, cubicLookahead),
        numChannels (numChannels)
    {
        extractor.setPool (pool);
        extractor.setGrainLength (grainLength);
    }

    std::vector<Granule> process (int blockSize)
    {
        std::vector<float> counter (static_cast<size_t> (blockSize));

        for (int i = 0; i < blockSize; ++i)
            counter[static_cast<size_t> (i)] = static_cast<float> (recorded + i);

        float* channels[] = { counter.data(), counter.data() };
        extractor.process (blockSize, channels);
        recorded += blockSize;
        lastBlockSize = blockSize;

        std::vector<Granule> grains;

        while (pool->getNumActive() > 0)
        {
            grains.push_back (*pool->getActive (0));
            pool->release (0);
        }

        return grains;
    }

    double liveAt (double startTime) const { return static_cast<double> (recorded - lastBlockSize) + startTime; }

    std::shared_ptr<Grain::Pool> pool = std::make_shared<Grain::Pool> (2, 200);
    FreezeExtractor extractor;
    int numChannels;
    long long recorded = 0;
    int lastBlockSize = 0;
};
} // namespace

TEST (FreezeExtractor, RefusesAnythingButOneOrTwoChannels)
{
    EXPECT_THROW (FreezeExtractor (48000, 0, 1000, cubicLookahead), std::invalid_argument);
    EXPECT_THROW (FreezeExtractor (48000, 3, 1000, cubicLookahead), std::invalid_argument);
    EXPECT_NO_THROW (FreezeExtractor (48000, 2, 1000, cubicLookahead));
}

TEST (FreezeExtractor, AtDensityOneEveryGrainReadsTheSampleRecordedAtItsOwnOutputTime)
{
    ExtractorRig rig (44100, 2, 441);
    const int blockSizes[] = { 512, 1, 333, 64, 1024, 97 };
    int numGrains = 0;

    auto runLive = [&]
    {
        for (int block = 0; block < 30; ++block)
        {
            for (const auto& g : rig.process (blockSizes[block % 6]))
            {
                ++numGrains;
                ASSERT_EQ (g.sourceStart, rig.liveAt (g.startTime)) << "grain " << numGrains;
                ASSERT_EQ (g.sourceSpan, 441.0);
                ASSERT_EQ (g.gain, 1.0f);
            }
        }
    };

    runLive(); // from construction on

    rig.extractor.setLevel (16.0f, true);

    for (int block = 0; block < 20; ++block)
        rig.process (512);

    ASSERT_GT (rig.extractor.getNumAvailable(), 5000u);

    // The processor's way back from a freeze: the first grain of each channel jumps onto the live input.
    rig.extractor.setLevel (1.0f, true);
    rig.extractor.reset();
    runLive();
    EXPECT_GT (numGrains, 200);
}

TEST (FreezeExtractor, AtDensitySixteenTheLagGrowsByFifteenSixteenthsOfAHopPerGrain)
{
    ExtractorRig rig (44100, 1, 400);
    rig.extractor.setLevel (16.0f, true);

    for (int grain = 0; grain < 50; ++grain)
    {
        const auto grains = rig.process (100); // one grain per block, at its first sample
        ASSERT_EQ (grains.size(), 1u);
        EXPECT_DOUBLE_EQ (rig.liveAt (grains[0].startTime) - grains[0].sourceStart, grain * 100.0 * 15.0 / 16.0);
    }
}

TEST (FreezeExtractor, EnterWithNoAttackReachesItsTargetAtTheFirstStep)
{
    for (const auto attackMs : { 0.0f, 1000.0f })
    {
        ExtractorRig rig (44100, 1, 4); // one step of the ramps between grains
        rig.extractor.setLevel (1.0f, true);
        rig.process (1);

        rig.extractor.startEnter (attackMs, 16.0f);
        EXPECT_EQ (rig.extractor.getMode(), FreezeMode::enter);
        rig.process (1);
        EXPECT_EQ (rig.extractor.getCurrentLevel(), 1.0f); // the first grain still plays the level it started from
        rig.process (1);

        if (attackMs == 0.0f)
            EXPECT_EQ (rig.extractor.getCurrentLevel(), 16.0f);
        else
            EXPECT_LT (rig.extractor.getCurrentLevel(), 1.01f);
    }
}

TEST (FreezeExtractor, IsNearlyFullTurnsTrueWhenTheRoomFallsToTheMargin)
{
    const int size = 4000;
    const unsigned margin = 500;
    ExtractorRig rig (44100, 1, 400, size);
    rig.extractor.setLevel (16.0f, true);
    long long previousRoom = size;

    while (!rig.extractor.isNearlyFull (margin))
    {
        previousRoom = size - static_cast<long long> (rig.extractor.getNumAvailable());
        ASSERT_GT (previousRoom, static_cast<long long> (margin));
        rig.process (100);
    }

    const auto room = size - static_cast<long long> (rig.extractor.getNumAvailable());
    EXPECT_LE (room, static_cast<long long> (margin));
    EXPECT_GT (previousRoom, static_cast<long long> (margin));
}

namespace
{
struct DrawCase
{
    const char* name;
    float scatter;
    float level;
    int drawsPerGrain;
};

class FreezeExtractorScatter : public ::testing::TestWithParam<DrawCase>
{
};
} // namespace

// After some grains of the case, full scatter at density 16 must consume the random sequence exactly
// where a fresh one, advanced by the draws the case should have made, goes on.
TEST_P (FreezeExtractorScatter, DrawsRandomNumbersOnlyAsThePlacementNeedsThem)
{
    const auto& c = GetParam();
    const int grainLength = 400, range = 1;

    // At a sample rate of 1 Hz the 250 ms scatter glide is shorter than a sample, so amounts apply at once.
    ExtractorRig rig (1, 1, grainLength);
    rig.extractor.setScatterRange (0.5f * range);
    rig.extractor.setScatter (c.scatter);
    rig.extractor.setLevel (c.level, true);

    const int warmUpGrains = 40;

    for (int grain = 0; grain < warmUpGrains; ++grain)
        rig.process (grainLength / 4);

    UniformRandom reference (0.0f, 1.0f, 420);

    for (int draw = 0; draw < warmUpGrains * c.drawsPerGrain; ++draw)
        reference.next();

    rig.extractor.setScatter (1.0f);
    rig.extractor.setLevel (16.0f, true);
    const int numGrains = 2000;
    int dropped = 0, reversed = 0;

    for (int grain = 0; grain < numGrains; ++grain)
    {
        const auto grains = rig.process (grainLength / 4);
        ASSERT_EQ (grains.size(), 1u);
        const auto& g = grains[0];

        const auto& source = rig.extractor.getSource (0);
        const auto pos = source.getReadPosition();
        const auto lo =
            std::max (0.0, pos - static_cast<double> (static_cast<float> (source.getNumAvailable()) * 0.5f));

        ASSERT_LT (reference.next(), 1.0f); // scattered
        const auto start = lo + reference.next() * (pos - lo);
        ASSERT_LT (reference.next(), 1.0f); // reversed
        const auto dropDraw = reference.next();

        // A reversed grain starts at its far end, but no closer to the live input than the interpolator's
        // look-ahead lets it read.
        const auto latestStart = rig.liveAt (g.startTime) - (cubicLookahead - 1);
        EXPECT_DOUBLE_EQ (g.sourceStart, std::min (start + grainLength, latestStart)) << "grain " << grain;
        EXPECT_EQ (g.gain, 0.4f > dropDraw ? 0.0f : 1.0f) << "grain " << grain;

        reversed += g.sourceSpan == -grainLength ? 1 : 0;
        dropped += g.gain == 0.0f ? 1 : 0;
    }

    EXPECT_EQ (reversed, numGrains);
    EXPECT_NEAR (static_cast<double> (dropped) / numGrains, 0.4, 0.04);
}

INSTANTIATE_TEST_SUITE_P (Cases, FreezeExtractorScatter,
                          ::testing::Values (DrawCase{ "NoScatterAboveDensityOneDrawsOnce", 0.0f, 16.0f, 1 },
                                             DrawCase{ "FullScatterAtDensityOneDrawsNothing", 1.0f, 1.0f, 0 },
                                             DrawCase{ "FullScatterBelowDensityOneDrawsNothing", 1.0f, 0.5f, 0 }),
                          [] (const auto& info) { return std::string (info.param.name); });

namespace
{
struct NearOneCase
{
    const char* name;
    float density;
    int blockSize;
    int numChannels;
};

class FreezeExtractorNearOne : public ::testing::TestWithParam<NearOneCase>
{
};
} // namespace

// Enter, hold and release as the processor drives them, with full scatter: a grain's first read,
// forwards or reversed, must never lie beyond the sample recorded at the grain's own output time.
TEST_P (FreezeExtractorNearOne, NoGrainEverStartsBeyondTheLiveInput)
{
    const auto& c = GetParam();
    const int sampleRate = 44100, grainLength = 441;
    ExtractorRig rig (sampleRate, c.numChannels, grainLength);
    rig.extractor.setScatterRange (0.9f);
    Granule lastGrain;

    auto run = [&] (int numSamples, auto&& beforeBlock)
    {
        for (int done = 0; done < numSamples; done += c.blockSize)
        {
            beforeBlock();

            for (const auto& g : rig.process (c.blockSize))
            {
                ASSERT_LE (g.sourceStart, rig.liveAt (g.startTime) + 1.0e-6) << "reversed " << (g.sourceSpan < 0);
                lastGrain = g;
            }
        }
    };

    run (sampleRate / 10,
         [&]
         {
             rig.extractor.setLevel (1.0f, true);
             rig.extractor.setScatter (0.0f);
         });

    rig.extractor.setLevel (c.density, true);
    rig.extractor.startEnter (50.0f, c.density);
    run (sampleRate / 20, [&] { rig.extractor.setScatter (1.0f); });
    run (sampleRate, [&] { rig.extractor.setLevel (c.density, false); });

    const auto releaseSamples = sampleRate / 10;
    rig.extractor.startExit (static_cast<float> (releaseSamples), static_cast<float> (rig.extractor.getNumAvailable()));
    run (releaseSamples + grainLength, [] {});

    // By the end of the release the grains read the live input again.
    EXPECT_DOUBLE_EQ (lastGrain.sourceStart, rig.liveAt (lastGrain.startTime));

    rig.extractor.reset();
    run (sampleRate / 10,
         [&]
         {
             rig.extractor.setLevel (1.0f, true);
             rig.extractor.setScatter (0.0f);
         });
}

INSTANTIATE_TEST_SUITE_P (Cases, FreezeExtractorNearOne,
                          ::testing::Values (NearOneCase{ "JustAboveOneInSmallBlocks", 1.01f, 64, 1 },
                                             NearOneCase{ "JustAboveOneInLargeBlocks", 1.05f, 2048, 2 },
                                             NearOneCase{ "JustBelowOne", 0.97f, 512, 2 },
                                             NearOneCase{ "One", 1.0f, 4096, 1 }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (FreezeExtractor, AVeryLongBlockSkipsGrainsOnceThePoolIsEmptyAndKeepsItsClock)
{
    // 10 ms grains at 44.1 kHz start every 110.25 samples: 273 in this block, more than the 200 per channel.
    ExtractorRig rig (44100, 2, 441);
    const auto grains = rig.process (30000);

    int perChannel[2] = {};

    for (const auto& g : grains)
        ++perChannel[g.channel];

    EXPECT_EQ (perChannel[0], 200);
    EXPECT_EQ (perChannel[1], 200);

    for (const auto& g : rig.process (512))
    {
        EXPECT_DOUBLE_EQ (std::fmod (g.startTime - 98.25, 110.25), 0.0); // 273 * 110.25 = 30098.25
        EXPECT_EQ (g.sourceStart, rig.liveAt (g.startTime));
    }
}

namespace
{
// Follows every sounding grain of a rig through its life and checks each sample it reads, with the cubic
// interpolator's four points (one on a sample). The rig records a sample counter, so a grain that reads
// one unbroken stretch of the recording finds, at every read, the recording time that its start had when
// it was placed, moved on by how far it has read.
class ReadAudit
{
public:
    explicit ReadAudit (const ExtractorRig& r) : rig (r) {}

    // Takes the grains of the block just processed, then checks every read made during that block.
    void check (const std::vector<Granule>& scheduled)
    {
        const auto blockStart = rig.recorded - rig.lastBlockSize;

        for (const auto& g : scheduled)
            if (g.gain != 0.0f)
                follow (g, static_cast<double> (blockStart) + g.startTime);

        for (const auto& f : followed)
            for (auto t = std::max (static_cast<long long> (std::ceil (f.start)), blockStart);
                 t < rig.recorded && static_cast<double> (t) < f.start + f.grain.duration; ++t)
                checkRead (f, t);

        followed.erase (std::remove_if (followed.begin(), followed.end(),
                                        [this] (const Followed& f)
                                        { return f.start + f.grain.duration <= static_cast<double> (rig.recorded); }),
                        followed.end());
    }

    // How far behind the live input the oldest grain so far started.
    double largestStartLag = 0.0;

private:
    struct Followed
    {
        Granule grain;
        double start;   // absolute output time
        long long slot; // the sample under sourceStart
        float slotTime; // its recording time when the grain was placed
    };

    float timeAt (int channel, long long slot) const
    {
        const auto& source = rig.extractor.getSource (channel);
        const auto size = static_cast<long long> (source.getSize());
        return source.getData()[((slot % size) + size) % size];
    }

    void follow (const Granule& g, double start)
    {
        const auto slot = static_cast<long long> (std::floor (g.sourceStart));
        const auto slotTime = timeAt (g.channel, slot);
        const auto startRecorded = static_cast<double> (slotTime) + (g.sourceStart - static_cast<double> (slot));
        largestStartLag = std::max (largestStartLag, start - startRecorded);

        // No grain reads audio newer than its read position's (the block's last, in blocks of several
        // grains), save for its own length.
        const auto pos = rig.extractor.getSource (g.channel).getReadPosition();
        const auto posRecorded = static_cast<double> (timeAt (g.channel, static_cast<long long> (std::floor (pos))))
                                 + (pos - std::floor (pos));
        const auto newestRead = startRecorded + std::max (0.0, g.sourceSpan);
        EXPECT_LE (newestRead, posRecorded + g.duration + 1.0e-6) << "a grain placed at " << start;

        followed.push_back ({ g, start, slot, slotTime });
    }

    void checkRead (const Followed& f, long long t)
    {
        const auto& g = f.grain;
        const auto p = g.sourceStart + (static_cast<double> (t) - f.start) / g.duration * g.sourceSpan;
        const auto onSample = std::abs (p - std::round (p)) < 1.0e-6;
        const auto whole = static_cast<long long> (onSample ? std::round (p) : std::floor (p));

        for (auto point = onSample ? whole : whole - 1; point <= (onSample ? whole : whole + 2); ++point)
        {
            const auto expected = f.slotTime + static_cast<float> (point - f.slot);
            ASSERT_EQ (timeAt (g.channel, point), expected)
                << "output time " << t << ", grain placed at " << f.start << ", reversed " << (g.sourceSpan < 0);
        }
    }

    const ExtractorRig& rig;
    std::vector<Followed> followed;
};
} // namespace

// Frozen at density 16 with "Dose" at its top, held until the read position lags 0.9 of the recording: the
// recording wraps behind the read position, and the newest audio lies just below it in the buffer.
TEST (FreezeExtractor, ScatteredGrainsReadOnlyFrozenAudioOnceTheRecordingHasWrapped)
{
    const int size = 1 << 14, grainLength = 400;

    // One grain per block, and blocks longer than the grains, when the recording overwrites most per grain.
    for (const auto& [numChannels, blockSize] : { std::pair (1, grainLength / 4), std::pair (2, 2 * grainLength) })
    {
        ExtractorRig rig (1000, numChannels, grainLength, size);
        ReadAudit audit (rig);
        rig.extractor.setScatterRange (0.9f);

        // Live for half a recording first, so that until it wraps the scatter never reaches its start.
        while (rig.recorded < size / 2)
            audit.check (rig.process (blockSize));

        rig.extractor.setLevel (16.0f, true);
        rig.extractor.setScatter (1.0f);

        while (rig.extractor.getNumAvailable() < 0.9 * size)
            audit.check (rig.process (blockSize));

        EXPECT_GT (rig.recorded, size * 4 / 3);
        EXPECT_GT (audit.largestStartLag, 0.8 * size); // the scatter did reach far back
    }
}

namespace
{
struct FollowerCase
{
    const char* name;
    int sampleRate;
    int grainLength;
};

class FreezeExtractorHold : public ::testing::TestWithParam<FollowerCase>
{
};

// The density that the level follower gives each grain, from its equations: a one-pole glide with a 5 ms
// time constant, one step at the grain's start that lands on the level within 0.015, then one step per
// sample up to the next grain that lands on it within 0.01.
struct FollowerModel
{
    FollowerModel (int sampleRate, int grainLength) :
        coeff (1.0 - std::exp (-1.0 / (0.005 * sampleRate))),
        stepsBetweenGrains (grainLength / 4)
    {
    }

    double nextGrain (double level)
    {
        const auto density = step (level, 0.015);

        for (int i = 0; i < stepsBetweenGrains; ++i)
            step (level, 0.01);

        return density;
    }

    double step (double level, double snap)
    {
        if (std::abs (level - value) < snap)
            value = level;

        value += (level - value) * coeff;
        return value;
    }

    double coeff;
    int stepsBetweenGrains;
    double value = 1.0;
};
} // namespace

// The processor sets the density once per run while the portal is held, without snapping. The levels below
// glide in both directions, and some last a single grain: a step of 0.012 that the grain's start snaps onto,
// and one of 0.016 that it does not, after which the steps up to the next grain may snap; the next level
// shows whether they did.
TEST_P (FreezeExtractorHold, TheDensityGlidesToTheLevelAndSnapsOntoIt)
{
    const auto& c = GetParam();
    ExtractorRig rig (c.sampleRate, 1, c.grainLength);
    FollowerModel model (c.sampleRate, c.grainLength);
    const auto blockSize = c.grainLength / 4;                       // one grain per block
    const auto glide = 6 * c.sampleRate / 1000 * 5 / blockSize + 3; // blocks for six time constants

    rig.extractor.setLevel (1.0f, true);
    rig.process (blockSize);
    auto previousDensity = model.nextGrain (1.0);
    auto previousPos = rig.extractor.getSource (0).getReadPosition();

    const struct
    {
        float level;
        int blocks;
    } levels[] = { { 2.0f, glide }, { 2.016f, 1 }, { 3.0f, glide }, { 2.988f, 1 },
                   { 1.5f, glide }, { 1.516f, 1 }, { 4.0f, glide } };

    for (const auto& [level, blocks] : levels)
    {
        for (int block = 0; block < blocks; ++block)
        {
            rig.extractor.setLevel (level, false);
            rig.process (blockSize);

            // The read position moves by a quarter grain at the previous grain's density.
            const auto pos = rig.extractor.getSource (0).getReadPosition();
            const auto expectedHop = c.grainLength / (4.0 * previousDensity);
            ASSERT_NEAR (pos - previousPos, expectedHop, expectedHop * 1.0e-5)
                << "level " << level << ", block " << block;

            previousPos = pos;
            previousDensity = model.nextGrain (level);
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Cases, FreezeExtractorHold,
                          ::testing::Values (FollowerCase{ "FewStepsBetweenGrains", 1000, 8 },
                                             FollowerCase{ "ShortGrains", 44100, 441 },
                                             FollowerCase{ "LongGrains", 48000, 4800 }),
                          [] (const auto& info) { return std::string (info.param.name); });

// Each grain above density 1 is scattered when the scatter amount exceeds a random draw, then reversed and
// dropped by two more. Turned on from 0, the amount glides towards 1 with a one-pole of 250 ms, stepped once
// at each grain and once per sample between grains, so the first grains keep their place and later ones
// scatter. The reference replays the seeded draws against the glide's equation.
TEST (FreezeExtractor, TheScatterAmountGlidesInOverAQuarterSecond)
{
    for (const auto sampleRate : { 1000, 44100 })
    {
        const auto grainLength = sampleRate / 25, blockSize = grainLength / 4; // one grain per block
        ExtractorRig rig (sampleRate, 1, grainLength);
        rig.extractor.setScatterRange (0.0f); // scattered grains stay on the read position; only the draws show

        rig.extractor.setLevel (1.0f, true); // no draws at density 1
        rig.process (blockSize);
        rig.extractor.setLevel (16.0f, true);
        rig.extractor.setScatter (1.0f);

        const auto coeff = static_cast<float> (1.0 - std::exp (-1.0 / (0.25 * sampleRate)));
        UniformRandom draws (0.0f, 1.0f, 420);
        auto amount = 0.0f;
        int scatteredGrains = 0;

        for (int grain = 0; grain < 100; ++grain)
        {
            const auto grains = rig.process (blockSize);
            ASSERT_EQ (grains.size(), 1u);

            amount = testing_support::smootherStep (amount, 1.0f, coeff);
            auto reversed = false, dropped = false;

            if (amount > draws.next())
            {
                ++scatteredGrains;
                draws.next();
                reversed = amount > draws.next();
                dropped = 0.4f * amount > draws.next();
            }

            for (int sample = 0; sample < blockSize; ++sample)
                amount = testing_support::smootherStep (amount, 1.0f, coeff);

            ASSERT_EQ (grains[0].sourceSpan < 0.0, reversed) << sampleRate << " Hz, grain " << grain;
            ASSERT_EQ (grains[0].gain == 0.0f, dropped) << sampleRate << " Hz, grain " << grain;
        }

        EXPECT_GT (scatteredGrains, 10);
        EXPECT_LT (scatteredGrains, 90);
    }
}

namespace
{
struct ReleaseCase
{
    const char* name;
    int sampleRate;
    float density; // held before the release
    double holdSeconds;
    float releaseMs;
    double grainMs;
};

class FreezeExtractorRelease : public ::testing::TestWithParam<ReleaseCase>
{
};
} // namespace

// A freeze held at a density, then released as the processor drives it: whatever lag the hold built up and
// however the first stage moved it, the read position of each channel reaches the live input by the release's
// end, so the first grain from the end on reads the live input and the return to idle needs no jump. (A
// release shorter than the time between two grains has no grain to catch up with: idle's reset does it.)
TEST_P (FreezeExtractorRelease, EachChannelReachesTheLiveInputByTheReleasesEnd)
{
    const auto& c = GetParam();
    const auto grainLength = static_cast<int> (c.grainMs * c.sampleRate / 1000.0);
    const int blockSize = 512;
    ExtractorRig rig (c.sampleRate, 2, grainLength, 1 << 22);

    auto play = [&] (double seconds, auto&& beforeBlock)
    {
        for (auto left = static_cast<long long> (seconds * c.sampleRate); left > 0; left -= blockSize)
        {
            beforeBlock();
            rig.process (blockSize);
        }
    };

    play (0.1, [&] { rig.extractor.setLevel (1.0f, true); });
    rig.extractor.setLevel (c.density, true);
    rig.extractor.startEnter (1.0f, c.density);
    play (c.holdSeconds, [&] { rig.extractor.setLevel (c.density, false); });

    const auto releaseSamples = static_cast<long long> (c.releaseMs / 1000.0f * static_cast<float> (c.sampleRate));
    const auto releaseStart = rig.recorded;
    rig.extractor.startExit (static_cast<float> (releaseSamples), static_cast<float> (rig.extractor.getNumAvailable()));

    // Played on past the end, without the reset that idle brings, until each channel has a grain there.
    const auto end = static_cast<double> (releaseStart + releaseSamples);
    bool seen[2] = {};

    while (!(seen[0] && seen[1]))
    {
        const auto blockStart = static_cast<double> (rig.recorded);

        for (const auto& g : rig.process (blockSize))
        {
            if (seen[g.channel] || blockStart + g.startTime < end)
                continue;

            seen[g.channel] = true;
            const auto lag = rig.liveAt (g.startTime) - g.sourceStart;
            EXPECT_NEAR (lag, 0.0, 1.0) << "channel " << g.channel << ", " << (blockStart + g.startTime - end)
                                        << " samples after the end";
        }
    }
}

INSTANTIATE_TEST_SUITE_P (
    Cases, FreezeExtractorRelease,
    ::testing::Values (ReleaseCase{ "FromLive", 48000, 1.0f, 1.0, 1000.0f, 200.0 },
                       ReleaseCase{ "DoseOfSevenShortGrains", 48000, 7.2f, 5.0, 1500.0f, 10.0 },
                       ReleaseCase{ "DoseOfElevenLongHold", 44100, 11.23f, 10.0, 1500.0f, 10.0 },
                       ReleaseCase{ "SixteenLongestReleaseLongestGrains", 96000, 16.0f, 10.0, 5000.0f, 800.0 },
                       ReleaseCase{ "SixteenShortRelease", 44100, 16.0f, 2.0, 50.0f, 10.0 },
                       ReleaseCase{ "AFewLongGrains", 96000, 16.0f, 3.0, 1000.0f, 800.0 },
                       ReleaseCase{ "NotANumber", 48000, std::numeric_limits<float>::quiet_NaN(), 1.0, 500.0f, 100.0 }),
    [] (const auto& info) { return std::string (info.param.name); });
