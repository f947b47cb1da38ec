// Tests of the renderer that plays the pool's granules into the output.
#include "dsp/grain/Renderer.h"

#include "dsp/CubicInterpolator.h"
#include "dsp/HannWindow.h"
#include "dsp/Window.h"
#include "dsp/grain/IncrementalSource.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Grain::Granule;

namespace
{
// Flat, so the output shows exactly which source samples a grain read.
struct FlatWindow : Window
{
    float getValue (float) override { return 1.0f; }
};

// The fraction of the grain played, so the output shows how the envelope runs.
struct FractionWindow : Window
{
    float getValue (float x) override { return x; }
};

// A source holding 100, 101, 102, ... so every sample names its own position.
struct RendererFixture
{
    // Fills the 32-sample source with 100 to 131, so an output value minus 100 gives the source
    // position it came from.
    RendererFixture()
    {
        std::vector<float> values (32);

        for (size_t i = 0; i < values.size(); ++i)
            values[i] = 100.0f + static_cast<float> (i);

        source.write (static_cast<int> (values.size()), values.data());
    }

    // Takes a fresh granule from the fixture's pool of 1 × 8, keeping its gain of 1. It sets the
    // output start and length in samples and the source region to read. The caller may change gain
    // on the returned pointer.
    Granule* add (double startTime, double duration, double sourceStart, double sourceSpan, Window& window)
    {
        auto* granule = pool->acquire();
        granule->startTime = startTime;
        granule->duration = duration;
        granule->sourceStart = sourceStart;
        granule->sourceSpan = sourceSpan;
        granule->window = &window;
        granule->source = &source;
        return granule;
    }

    // Renders one zeroed channel, so the output holds only what the grains added; overlapping
    // grains sum, as the next-block test shows.
    std::vector<float> render (int numSamples)
    {
        std::vector<float> out (static_cast<size_t> (numSamples));
        float* channels[] = { out.data() };
        renderer.process (numSamples, channels);
        return out;
    }

    Grain::IncrementalSource source{ 32 };
    std::shared_ptr<Grain::Pool> pool = std::make_shared<Grain::Pool> (1, 8);
    Grain::Renderer renderer{ 1, std::make_shared<CubicInterpolator>(), pool, 0 };
    FlatWindow flat;
    FractionWindow fraction;
};

struct RenderCase
{
    std::string name;
    double startTime, duration, sourceStart, sourceSpan;
    bool fractionWindow;
    float gain;
    std::vector<float> expected;
};

class RendererCases : public ::testing::TestWithParam<RenderCase>
{
};
} // namespace

TEST_P (RendererCases, PlaysTheGrainWhereAndAsLongAsItSays)
{
    const auto& c = GetParam();
    RendererFixture f;
    f.add (c.startTime, c.duration, c.sourceStart, c.sourceSpan,
           c.fractionWindow ? static_cast<Window&> (f.fraction) : f.flat)
        ->gain = c.gain;

    const auto out = f.render (8);

    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_NEAR (out[i], c.expected[i], 1.0e-4f) << "sample " << i;

    // Every case's grain has either ended within the 8 samples or been dropped, so all eight
    // granules are free again.
    EXPECT_EQ (f.pool->getNumActive(), 0u);
    EXPECT_EQ (f.pool->getNumFree(), 8u);
}

// Start 0 with source 2 sounds 102 to 105 on samples 0 to 3. A start at 1.5 first sounds on sample
// 2, reading source 10.5, and ends at 5.5. The reversed grain reads 114 down to 111 while the
// fraction window runs 0, 0.25, 0.5, 0.75. Source 30 plays 130 and 131, then wraps to 100 and 101.
INSTANTIATE_TEST_SUITE_P (
    Cases, RendererCases,
    ::testing::Values (
        RenderCase{ "FourSamplesLastExactlyFour", 0, 4, 2, 4, false, 1.0f, { 102, 103, 104, 105, 0, 0, 0, 0 } },
        RenderCase{ "APassedStartIsReleasedSilently", -3, 4, 2, 4, false, 1.0f, { 0, 0, 0, 0, 0, 0, 0, 0 } },
        RenderCase{ "AFractionalStartSoundsFromTheNextSampleToItsEnd",
                    1.5,
                    4,
                    10,
                    4,
                    false,
                    1.0f,
                    { 0, 0, 110.5f, 111.5f, 112.5f, 113.5f, 0, 0 } },
        RenderCase{ "AReversedGrainReadsBackwardsWithItsEnvelopeRunningForwards",
                    2,
                    4,
                    14,
                    -4,
                    true,
                    1.0f,
                    { 0, 0, 114 * 0.0f, 113 * 0.25f, 112 * 0.5f, 111 * 0.75f, 0, 0 } },
        RenderCase{ "ADroppedGrainIsSilentAndReleasedOnTime", 1, 4, 2, 4, false, 0.0f, { 0, 0, 0, 0, 0, 0, 0, 0 } },
        RenderCase{ "AGrainOverTheBufferEndWrapsToItsStart",
                    0,
                    4,
                    30,
                    4,
                    false,
                    1.0f,
                    { 130, 131, 100, 101, 0, 0, 0, 0 } }),
    [] (const auto& info) { return info.param.name; });

TEST (Renderer, AGrainCarriesOnIntoTheNextBlock)
{
    RendererFixture f;
    f.add (6, 4, 0, 4, f.flat);
    // The first grain plays 100 and 101 on samples 6 and 7, then 102 and 103 next block. The
    // second first sounds on sample 8, reading 120.5, 121.5, 122.5.
    f.add (7.5, 3, 20, 3, f.flat); // after the block's last sample: starts at the next block's first

    EXPECT_EQ (f.render (8), (std::vector<float>{ 0, 0, 0, 0, 0, 0, 100, 101 }));
    EXPECT_EQ (f.pool->getNumActive(), 2u);
    EXPECT_EQ (f.render (4), (std::vector<float>{ 102 + 120.5f, 103 + 121.5f, 122.5f, 0 }));
    EXPECT_EQ (f.pool->getNumActive(), 0u);
}

TEST (Renderer, ARefusedReleaseMovesOnInsteadOfHanging)
{
    RendererFixture f;
    f.pool->setReleasePredicate ([] (Granule*) { return false; });
    f.add (0, 2, 0, 2, f.flat);
    f.add (1, 2, 10, 2, f.flat);

    // Both grains still stop sounding at their ends, and process returns on time even though
    // neither granule can be released, leaving 2 active.
    EXPECT_EQ (f.render (6), (std::vector<float>{ 100, 101 + 110, 111, 0, 0, 0 }));
    EXPECT_EQ (f.pool->getNumActive(), 2u);
}

// The same reads as the cubic interpolator and the Hann window, only reached through other types.
struct OtherCubic : Interpolator
{
    // Gives the same values as the cubic interpolator, but through the per-sample virtual call.
    // interpolateBlock writes nothing, so a sample taken through it would differ from the usual
    // renderer's non-zero output.
    float interpolate (unsigned size, double position, const float* data) override
    {
        return CubicInterpolator::valueAt (size, position, data);
    }

    void interpolateBlock (unsigned, double, const float*, unsigned, float*) override {}
    int getLookahead() override { return 2; }
};

struct OtherHann : Window
{
    float getValue (float x) override { return HannWindow::valueAt (x); }
};

// One renderer uses the concrete cubic interpolator and Hann window, the other subclasses with the
// same reads. EXPECT_EQ demands identical floats, not merely close ones.
TEST (Renderer, TheUsualInterpolatorAndWindowPlayExactlyWhatAnyOthersWouldWithTheSameReads)
{
    HannWindow hann;
    OtherHann otherHann;
    RendererFixture usual;
    RendererFixture other;
    Grain::Renderer otherRenderer{ 1, std::make_shared<OtherCubic>(), other.pool, 0 };

    // Overlapping grains, one mixing in a flat window, fractional starts and spans, one reversed, one dropped.
    const struct
    {
        double start, duration, sourceStart, span;
        bool flat;
        float gain;
    } grains[] = { { 0.5, 9.0, 3.25, 7.5, false, 1.0f },
                   { 2.0, 7.0, 20.7, -6.3, false, 0.5f },
                   { 3.25, 5.0, 1.0, 5.0, true, 1.0f },
                   { 4.0, 6.0, 9.5, 3.0, false, 0.0f } };

    for (const auto& g : grains)
    {
        usual.add (g.start, g.duration, g.sourceStart, g.span, g.flat ? static_cast<Window&> (usual.flat) : hann)
            ->gain = g.gain;
        other.add (g.start, g.duration, g.sourceStart, g.span, g.flat ? static_cast<Window&> (other.flat) : otherHann)
            ->gain = g.gain;
    }

    std::vector<float> out (12);
    float* channels[] = { out.data() };
    otherRenderer.process (12, channels);

    const auto expected = usual.render (12);

    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ (expected[i], out[i]) << "sample " << i;

    // Sample 5 lies under several grains; a non-zero value there keeps two silent renderers from
    // passing by matching.
    EXPECT_NE (expected[5], 0.0f);
}

TEST (Renderer, NeverAllocatesWhileProcessing)
{
    RendererFixture f;
    f.add (0, 4, 2, 4, f.flat);
    f.add (3, 4, 8, -4, f.fraction);
    std::vector<float> out (64);
    float* channels[] = { out.data() };

    // The counter covers only the process call: 64 samples with a forward flat grain and a
    // reversed fraction-window grain.
    testing_support::AllocationCounter counter;
    f.renderer.process (64, channels);
    EXPECT_EQ (counter.count(), 0u);
}
