// Tests of the freeze extractor: where its grains read, how the density moves, and the scatter draws.
#include "dsp/grain/FreezeExtractor.h"

#include "dsp/UniformRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

using Grain::FreezeExtractor;
using Grain::Granule;

namespace
{
// An extractor on its own pool. Each block's grains are copied out and handed back to the pool, so the
// test sees exactly what the extractor scheduled. The recording never wraps, so source positions are
// absolute sample indices and the live input at output time t of a block is recorded - blockSize + t.
struct ExtractorRig
{
    ExtractorRig (int sampleRate, int numChannels, int grainLength, int bufferSize = 1 << 20) :
        extractor (sampleRate, numChannels, bufferSize),
        numChannels (numChannels)
    {
        extractor.setPool (pool);
        extractor.setGrainLength (grainLength);
    }

    std::vector<Granule> process (int blockSize)
    {
        std::vector<float> silence (static_cast<size_t> (blockSize));
        float* channels[] = { silence.data(), silence.data() };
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
    EXPECT_THROW (FreezeExtractor (48000, 0, 1000), std::invalid_argument);
    EXPECT_THROW (FreezeExtractor (48000, 3, 1000), std::invalid_argument);
    EXPECT_NO_THROW (FreezeExtractor (48000, 2, 1000));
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

        // A reversed grain starts at its far end, but never beyond the live input.
        EXPECT_DOUBLE_EQ (g.sourceStart, std::min (start + grainLength, rig.liveAt (g.startTime))) << "grain " << grain;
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
