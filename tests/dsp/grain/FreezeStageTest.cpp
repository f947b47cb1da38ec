// Tests of the whole freeze engine: transparent at density 1, safe in long blocks, allocation-free.
#include "dsp/grain/FreezeStage.h"

#include "dsp/CubicInterpolator.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace
{
// Runs a stage over a fixed test signal in blocks of changing size and keeps what came out.
struct StageRig
{
    StageRig (int sampleRate, int numChannels, int grainLength, int bufferSize) :
        stage (sampleRate, numChannels, 200, bufferSize, std::make_shared<CubicInterpolator>()),
        numChannels (numChannels)
    {
        stage.extractor->setGrainLength (grainLength);
    }

    static float input (int channel, long long i)
    {
        const auto t = static_cast<double> (i);
        return static_cast<float> (0.5 * std::sin (0.031 * t + channel) + 0.3 * std::sin (0.4571 * t * (1 + channel)));
    }

    void process (int numSamples)
    {
        block.assign (2, std::vector<float> (static_cast<size_t> (numSamples)));

        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < numSamples; ++i)
                block[static_cast<size_t> (c)][static_cast<size_t> (i)] = input (c, processed + i);

        float* channels[] = { block[0].data(), block[1].data() };
        stage.synth->process (numSamples, channels);

        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < numSamples; ++i)
                output[static_cast<size_t> (c)].push_back (block[static_cast<size_t> (c)][static_cast<size_t> (i)]);

        processed += numSamples;
    }

    void processFor (long long numSamples)
    {
        const int blockSizes[] = { 512, 1, 333, 64, 1024, 97, 2048 };

        for (auto end = processed + numSamples; processed < end;)
            process (static_cast<int> (std::min<long long> (blockSizes[blockIndex++ % 7], end - processed)));
    }

    // The largest difference between output and input over [from, to) on every channel.
    float largestError (long long from, long long to) const
    {
        auto largest = 0.0f;

        for (int c = 0; c < numChannels; ++c)
            for (auto i = from; i < to; ++i)
                largest = std::max (largest,
                                    std::abs (output[static_cast<size_t> (c)][static_cast<size_t> (i)] - input (c, i)));

        return largest;
    }

    FreezeStage stage;
    int numChannels;
    long long processed = 0;
    int blockIndex = 0;
    std::vector<std::vector<float>> block;
    std::vector<float> output[2];
};

struct LiveCase
{
    const char* name;
    int sampleRate;
    int numChannels;
    double grainMs;
};

class FreezeStageLive : public ::testing::TestWithParam<LiveCase>
{
};

constexpr float roundingTolerance = 1.0e-6f;
} // namespace

TEST_P (FreezeStageLive, AtDensityOneTheOutputIsTheInputOnceFourGrainsOverlap)
{
    const auto& c = GetParam();
    const auto grainLength = static_cast<int> (c.sampleRate * c.grainMs / 1000.0);

    // A recording only a few grains long, so reading wraps round it many times.
    StageRig rig (c.sampleRate, c.numChannels, grainLength, 3 * grainLength + 4096);
    rig.processFor (8 * grainLength);
    EXPECT_LT (rig.largestError (grainLength, rig.processed), roundingTolerance);
    EXPECT_GT (rig.largestError (0, grainLength / 2), 0.01f); // before the overlap builds up it is not

    // Frozen at density 16, the output is no longer the input...
    rig.stage.extractor->setLevel (16.0f, true);
    const auto frozenFrom = rig.processed;
    rig.processFor (4 * grainLength);
    EXPECT_GT (rig.largestError (frozenFrom + grainLength, rig.processed), 0.1f);

    // ...and after the way back (level 1, then reset) it is again, once the frozen grains have ended.
    rig.stage.extractor->setLevel (1.0f, true);
    rig.stage.extractor->reset();
    const auto resetAt = rig.processed;
    rig.processFor (6 * grainLength);
    EXPECT_LT (rig.largestError (resetAt + 2 * grainLength, rig.processed), roundingTolerance);
}

INSTANTIATE_TEST_SUITE_P (Cases, FreezeStageLive,
                          ::testing::Values (LiveCase{ "Mono44k", 44100, 1, 10.0 },
                                             LiveCase{ "Stereo44k", 44100, 2, 200.0 },
                                             LiveCase{ "Mono48k", 48000, 1, 200.0 },
                                             LiveCase{ "Stereo48k", 48000, 2, 10.0 }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (FreezeStage, RefusesMoreThanTwoChannels)
{
    EXPECT_THROW (FreezeStage (48000, 3, 200, 48000, std::make_shared<CubicInterpolator>()), std::invalid_argument);
}

TEST (FreezeStage, AVeryLongBlockPlaysUntilThePoolIsEmptyOnBothChannelsAndThenRecovers)
{
    // 10 ms grains at 44.1 kHz: 200 grains per channel last 22,050 samples of a 30,000-sample block.
    StageRig rig (44100, 2, 441, 44100 * 10);
    rig.process (30000);
    EXPECT_LT (rig.largestError (441, 22000), roundingTolerance);

    const auto recoverFrom = rig.processed;
    rig.processFor (4000);
    EXPECT_LT (rig.largestError (recoverFrom + 441, rig.processed), roundingTolerance);
}

TEST (FreezeStage, NeverAllocatesWhileProcessing)
{
    StageRig rig (48000, 2, 480, 48000 * 10);
    auto& extractor = *rig.stage.extractor;
    auto& synth = *rig.stage.synth;
    std::vector<float> left (40000, 0.25f), right (40000, -0.25f);
    float* channels[] = { left.data(), right.data() };

    testing_support::AllocationCounter counter;

    extractor.setLevel (1.0f, true);
    synth.process (512, channels);
    extractor.setLevel (16.0f, true);
    extractor.startEnter (20.0f, 16.0f);
    extractor.setScatter (1.0f);
    extractor.setScatterRange (0.9f);

    for (int block = 0; block < 40; ++block)
        synth.process (512, channels);

    synth.process (40000, channels); // runs the pool dry

    extractor.setLevel (12.0f, false);
    synth.process (1, channels);
    extractor.startExit (4800.0f, static_cast<float> (extractor.getNumAvailable()));

    for (int block = 0; block < 20; ++block)
        synth.process (512, channels);

    extractor.reset();
    synth.process (512, channels);

    EXPECT_EQ (counter.count(), 0u);
}

namespace
{
// Short portal taps at a density just above 1, the controls set as the processor sets them once every run
// of 64 samples (idle, entering over 50 ms, inside, leaving over 50 ms, idle again), and the audio handed
// to the stage in blocks of blockSize samples within each run.
std::vector<float> renderTaps (int blockSize)
{
    const int sampleRate = 48000, run = 64, phaseRuns = 38;
    const float density = 1.02f;
    FreezeStage stage (sampleRate, 1, 200, sampleRate * 10, std::make_shared<CubicInterpolator>());
    auto& extractor = *stage.extractor;
    extractor.setGrainLength (sampleRate / 100);

    std::vector<float> output;
    std::vector<float> block (static_cast<size_t> (blockSize));

    auto render = [&] (int numRuns, auto&& everyRun)
    {
        for (int r = 0; r < numRuns; ++r)
        {
            everyRun (r);

            for (int done = 0; done < run; done += blockSize)
            {
                for (int i = 0; i < blockSize; ++i)
                    block[static_cast<size_t> (i)] = 0.8f * std::sin (0.0576f * static_cast<float> (output.size() + i));

                float* channels[] = { block.data() };
                stage.synth->process (blockSize, channels);
                output.insert (output.end(), block.begin(), block.end());
            }
        }
    };

    auto idle = [&] (int)
    {
        extractor.setLevel (1.0f, true);
    };
    render (phaseRuns, idle);

    for (int tap = 0; tap < 20; ++tap)
    {
        render (phaseRuns,
                [&] (int r)
                {
                    if (r == 0)
                    {
                        extractor.setLevel (density, true);
                        extractor.startEnter (50.0f, density);
                    }
                });
        render (phaseRuns, [&] (int) { extractor.setLevel (density, false); });
        render (phaseRuns,
                [&] (int r)
                {
                    if (r == 0)
                        extractor.startExit (sampleRate * 0.05f, static_cast<float> (extractor.getNumAvailable()));
                });
        extractor.reset();
        render (phaseRuns / 2, idle);
    }

    return output;
}
} // namespace

// A read beyond the live input finds the next sample inside a long block but an unwritten slot at the end
// of a block, so the stage's output depends on how the host splits its blocks exactly when a grain reads
// audio not yet recorded at its output time. Blocks of one sample end at every sample.
TEST (FreezeStage, AGrainJustBehindTheLiveInputReadsOnlyRecordedAudio)
{
    const auto inRuns = renderTaps (64);
    const auto sampleBySample = renderTaps (1);
    ASSERT_EQ (inRuns.size(), sampleBySample.size());
    int wrong = 0;
    auto worst = 0.0f;

    for (size_t i = 0; i < inRuns.size(); ++i)
    {
        const auto error = std::abs (inRuns[i] - sampleBySample[i]);
        wrong += error > roundingTolerance ? 1 : 0;
        worst = std::max (worst, error);
    }

    EXPECT_EQ (wrong, 0) << "worst " << worst;
}
