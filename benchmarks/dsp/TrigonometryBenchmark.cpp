// The polynomial sine, cosine and arc tangent against the maths library, per call over 512 arguments
// of the kind the per-sample loops give them.
#include "dsp/Trigonometry.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace
{
// Compares the polynomial sine, cosine and arc tangent from Trigonometry with the standard
// library's versions on the same 512 arguments. Each benchmark builds its arguments once. run then
// sums the function's results over them on every iteration and reports the time per call. The
// double-precision cases widen the same float angles, so every pair sees identical values.
constexpr int numArguments = 512;

// Phases in [0, 1) times the single-precision 2 pi, as the oscillators and windows take them.
std::vector<float> angles()
{
    std::vector<float> a (numArguments);

    for (int i = 0; i < numArguments; ++i)
        a[static_cast<size_t> (i)] = static_cast<float> (i) / numArguments * 6.2831855f;

    return a;
}

// A driven signal, as the shaper's arc tangent sees it.
std::vector<float> drivenSignal()
{
    std::vector<float> x (numArguments);

    for (int i = 0; i < numArguments; ++i)
        x[static_cast<size_t> (i)] = 3.0f * std::sin (0.031f * static_cast<float> (i));

    return x;
}

template <typename Argument, typename Function>
void run (benchmark::State& state, const std::vector<Argument>& arguments, Function function)
{
    for (auto _ : state)
    {
        // The sum has the argument's type, so float and double cases each stay in their own
        // precision. Passing it to DoNotOptimize keeps every call from being dropped.
        Argument sum = 0;

        for (auto x : arguments)
            sum += function (x);

        benchmark::DoNotOptimize (sum);
    }

    // The counter divides the time by iterations × 512, giving seconds per call.
    state.counters["per_call"] =
        benchmark::Counter (numArguments, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void singleCosine (benchmark::State& state)
{
    run (state, angles(), [] (float a) { return Trigonometry::cosine (a); });
}

void singleCosineOfTheLibrary (benchmark::State& state)
{
    run (state, angles(), [] (float a) { return std::cos (a); });
}

void singleSine (benchmark::State& state)
{
    run (state, angles(), [] (float a) { return Trigonometry::sine (a); });
}

void singleSineOfTheLibrary (benchmark::State& state)
{
    run (state, angles(), [] (float a) { return std::sin (a); });
}

void doubleCosine (benchmark::State& state)
{
    const auto a = angles();
    // The angles are converted from the float ones rather than computed in double, so both
    // precisions work on the same inputs.
    run (state, std::vector<double> (a.begin(), a.end()), [] (double x) { return Trigonometry::cosine (x); });
}

void doubleCosineOfTheLibrary (benchmark::State& state)
{
    const auto a = angles();
    run (state, std::vector<double> (a.begin(), a.end()), [] (double x) { return std::cos (x); });
}

void arcTangent (benchmark::State& state)
{
    run (state, drivenSignal(), [] (float x) { return Trigonometry::arcTangent (x); });
}

void arcTangentOfTheLibrary (benchmark::State& state)
{
    run (state, drivenSignal(), [] (float x) { return std::atan (x); });
}
} // namespace

BENCHMARK (singleCosine);
BENCHMARK (singleCosineOfTheLibrary);
BENCHMARK (singleSine);
BENCHMARK (singleSineOfTheLibrary);
BENCHMARK (doubleCosine);
BENCHMARK (doubleCosineOfTheLibrary);
BENCHMARK (arcTangent);
BENCHMARK (arcTangentOfTheLibrary);
