// Cost of building the twelve sigil paths and of walking along one.
#include "sigils/SigilPath.h"
#include "sigils/SigilPathData.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int numSigils = 12;

std::shared_ptr<SigilPath> makeSigil (int index)
{
    int numBytes = 0;
    auto* data = getSigilPathData (index, numBytes);
    return std::make_shared<SigilPath> (index == 0, data, numBytes);
}

// What the processor's constructor does once per instance.
void constructAllTwelve (benchmark::State& state)
{
    for (auto _ : state)
    {
        std::vector<std::shared_ptr<SigilPath>> sigils;

        for (int index = 0; index < numSigils; ++index)
            sigils.push_back (makeSigil (index));

        benchmark::DoNotOptimize (sigils.data());
    }
}

// One call per run of samples, the distance sweeping the outline as the modulation does.
void pointAtDistance (benchmark::State& state)
{
    auto sigil = makeSigil ((int) state.range (0));
    auto fraction = 0.0f;

    for (auto _ : state)
    {
        benchmark::DoNotOptimize (sigil->getPointAtDistance (sigil->length * fraction));
        fraction += 0.0137f;

        if (fraction > 1.0f)
            fraction -= 1.0f;
    }
}

// The longest walk: the end of the outline with the most segments.
void pointAtTheEnd (benchmark::State& state)
{
    auto sigil = makeSigil ((int) state.range (0));

    for (auto _ : state)
        benchmark::DoNotOptimize (sigil->getPointAtDistance (sigil->length));
}
} // namespace

BENCHMARK (constructAllTwelve)->Unit (benchmark::kMicrosecond);
BENCHMARK (pointAtDistance)->DenseRange (0, numSigils - 1);
BENCHMARK (pointAtTheEnd)->Arg (4)->Arg (1)->Arg (0);
