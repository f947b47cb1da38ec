// The polynomial sine, cosine and arc tangent against long-double references and the maths library.
#include "dsp/Trigonometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
// A float's place in the order of all floats: neighbours differ by 1, and 0 and -0 share a place.
int64_t ordinal (float f)
{
    int32_t bits;
    std::memcpy (&bits, &f, sizeof bits);
    return bits < 0 ? -static_cast<int64_t> (bits & 0x7fffffff) : static_cast<int64_t> (bits);
}

float fromOrdinal (int64_t n)
{
    const auto bits = n < 0 ? static_cast<uint32_t> (-n) | 0x80000000u : static_cast<uint32_t> (n);
    float f;
    std::memcpy (&f, &bits, sizeof f);
    return f;
}

// Distance in representable floats; both values finite.
int64_t ulpsBetween (float a, float b)
{
    const auto d = ordinal (a) - ordinal (b);
    return d < 0 ? -d : d;
}

constexpr float turn = 6.2831855f;

// Every stride-th float from first up to last, so every binade is visited.
template <typename Check>
void forFloats (float first, float last, int64_t stride, Check check)
{
    for (auto n = ordinal (first); n <= ordinal (last); n += stride)
        check (fromOrdinal (n));
}
} // namespace

// The oscillators and windows take a phase times the single-precision 2 pi: within an ulp of the exact value.
TEST (Trigonometry, SingleSineAndCosineAreWithinAnUlpOverTheirRanges)
{
    int64_t worstCosine = 0;
    int64_t worstSine = 0;

    forFloats (0.0f, turn, 2039,
               [&] (float a)
               {
                   worstCosine = std::max (worstCosine, ulpsBetween (Trigonometry::cosine (a),
                                                                     static_cast<float> (std::cos ((long double) a))));
               });

    forFloats (-0.75f * turn, 1.25f * turn, 4091,
               [&] (float a)
               {
                   worstSine = std::max (worstSine, ulpsBetween (Trigonometry::sine (a),
                                                                 static_cast<float> (std::sin ((long double) a))));
               });

    EXPECT_LE (worstCosine, 1);
    EXPECT_LE (worstSine, 1);

    // Small angles keep their precision: the sine of a tiny angle is the angle.
    for (float a : { 1.0e-30f, 3.0e-8f, -2.0e-20f, std::numeric_limits<float>::denorm_min() })
        EXPECT_EQ (Trigonometry::sine (a), a) << a;

    EXPECT_EQ (Trigonometry::cosine (0.0f), 1.0f);
    EXPECT_EQ (Trigonometry::sine (0.0f), 0.0f);
}

// The chorus sweep's cosine of a phase in [0, 1) times the single-precision 2 pi, in double precision.
TEST (Trigonometry, DoubleCosineIsAccurateToDoublePrecisionOverATurn)
{
    const auto widenedTurn = 6.2831854820251465;
    long double worst = 0.0L;

    for (int i = 0; i < (1 << 20); ++i)
    {
        const auto a = (static_cast<double> (i) / (1 << 20)) * widenedTurn;
        worst = std::max (worst,
                          std::abs (static_cast<long double> (Trigonometry::cosine (a)) - std::cos ((long double) a)));
    }

    EXPECT_LT (worst, 5.0e-16L);
}

TEST (Trigonometry, ArcTangentIsWithinAnUlpForEveryKindOfFloat)
{
    int64_t worst = 0;

    // Every binade, both signs.
    forFloats (-std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), 4099,
               [&] (float x)
               {
                   worst = std::max (worst, ulpsBetween (Trigonometry::arcTangent (x),
                                                         static_cast<float> (std::atan ((long double) x))));
               });

    EXPECT_LE (worst, 1);

    const auto inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ (Trigonometry::arcTangent (inf), static_cast<float> (std::atan ((long double) inf)));
    EXPECT_EQ (Trigonometry::arcTangent (-inf), -Trigonometry::arcTangent (inf));
    EXPECT_TRUE (std::isnan (Trigonometry::arcTangent (std::numeric_limits<float>::quiet_NaN())));
    EXPECT_TRUE (std::signbit (Trigonometry::arcTangent (-0.0f)));
    EXPECT_EQ (Trigonometry::arcTangent (1.0e-30f), 1.0e-30f);
}

// Beyond the ranges of the polynomials the library answers, NaN and infinity included.
TEST (Trigonometry, OutsideTheirRangesTheLibraryAnswers)
{
    for (float a : { 7.0f, -5.0f, 100.0f, 1.0e20f })
        EXPECT_EQ (Trigonometry::cosine (a), std::cos (a)) << a;

    for (float a : { 8.0f, -5.0f, -100.0f, 3.0e9f })
        EXPECT_EQ (Trigonometry::sine (a), std::sin (a)) << a;

    for (double a : { 6.3, -7.0, 1.0e6 })
        EXPECT_EQ (Trigonometry::cosine (a), std::cos (a)) << a;

    const auto inf = std::numeric_limits<float>::infinity();
    const auto nan = std::numeric_limits<float>::quiet_NaN();

    for (float a : { inf, -inf, nan })
    {
        EXPECT_TRUE (std::isnan (Trigonometry::cosine (a))) << a;
        EXPECT_TRUE (std::isnan (Trigonometry::sine (a))) << a;
        EXPECT_TRUE (std::isnan (Trigonometry::cosine (static_cast<double> (a)))) << a;
    }
}
