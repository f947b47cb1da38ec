// Tests of the synth's block: extract, apply the dry gain, render.
#include "dsp/grain/Synth.h"

#include "dsp/CubicInterpolator.h"
#include "dsp/Window.h"
#include "dsp/grain/IncrementalSource.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Remembers what it was given and schedules one flat grain of the constant source per block.
struct OneGrainExtractor : Grain::Extractor
{
    struct Flat : Window
    {
        float getValue (float) override { return 1.0f; }
    };

    // Copies the raw channel 0 before anything else touches it, then schedules one flat grain
    // spanning the whole block from the constant source. Start time 0 and gain 1 come from the
    // fresh granule.
    void process (int numSamples, float* const* channels) override
    {
        seen.assign (channels[0], channels[0] + numSamples);
        auto* granule = pool->acquire();
        granule->duration = numSamples;
        granule->sourceSpan = numSamples;
        granule->source = &source;
        granule->window = &window;
    }

    void reset() override {}

    std::vector<float> seen;
    Grain::IncrementalSource source{ 16 };
    Flat window;
};
} // namespace

TEST (Synth, ExtractsTheRawInputThenScalesItByTheDryLevelAndAddsTheGrains)
{
    auto extractor = std::make_shared<OneGrainExtractor>();
    const std::vector<float> ones (16, 1.0f);
    extractor->source.write (16, ones.data());

    // Levels are percentages: dry 50 halves the input and grain 25 scales the all-ones grain to
    // 0.25, so 2 becomes 2 × 0.5 + 0.25 = 1.25 and 8 becomes 4.25.
    Grain::Synth synth (1, 4, extractor, std::make_shared<CubicInterpolator>(), 0);
    synth.setDryLevel (50.0f);
    synth.setGrainLevel (25.0f);

    std::vector<float> block{ 2.0f, 4.0f, 6.0f, 8.0f };
    float* channels[] = { block.data() };
    synth.process (4, channels);

    // The extractor sees the block before the dry level scales it.
    EXPECT_EQ (extractor->seen, (std::vector<float>{ 2.0f, 4.0f, 6.0f, 8.0f }));
    EXPECT_EQ (block, (std::vector<float>{ 1.25f, 2.25f, 3.25f, 4.25f }));
    // The grain lasts exactly the block, so it is released within the same call.
    EXPECT_EQ (synth.getPool().getNumActive(), 0u);
}
