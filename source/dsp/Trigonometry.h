// Sine, cosine and arc tangent for the per-sample loops: a few multiply-adds of a polynomial in double
// precision instead of a call into the maths library. Over the ranges the oscillators, windows and the
// shaper use they are as accurate as the library (the single-precision ones to within an ulp of the exact
// value, the double-precision cosine to a few units in the sixteenth digit); outside those ranges they
// hand over to the library. The coefficients come from tools/trigonometry/fit_polynomials.py.
#pragma once

#include <cmath>

namespace Trigonometry
{
namespace Detail
{
constexpr double pi = 3.141592653589793;
constexpr double halfPi = 1.5707963267948966;
constexpr double quarterPi = 0.7853981633974483;

// The polynomials hold for |r| up to a quarter turn plus this margin, so for |angle| up to a turn plus it.
constexpr double turn = 6.283185307179586;
constexpr double margin = 0.002;

// Estrin's scheme, lowest coefficient first: neighbouring coefficients pair up as c[2k] + c[2k + 1] s, a
// polynomial in s * s, and so on. The pairs are independent, so the chain of dependent operations is
// about log2 (N) multiply-adds long instead of N.
template <int N>
inline double polynomial (const double* c, double s)
{
    if constexpr (N == 1)
    {
        return c[0];
    }
    else
    {
        double pairs[(N + 1) / 2];

        for (int k = 0; k < N / 2; ++k)
            pairs[k] = c[2 * k] + c[2 * k + 1] * s;

        if constexpr (N % 2 == 1)
            pairs[N / 2] = c[N - 1];

        return polynomial<(N + 1) / 2> (pairs, s * s);
    }
}

template <int N>
inline double polynomial (const double (&c)[N], double s)
{
    return polynomial<N> (&c[0], s);
}

// sin (r) / r as a polynomial in r * r for |r| <= pi / 2 + margin: to double precision,
constexpr double sineDouble[] = { 1.0,
                                  -1.6666666666666665e-1,
                                  8.3333333333331838e-3,
                                  -1.9841269841207738e-4,
                                  2.7557319211067088e-6,
                                  -2.5052106875368764e-8,
                                  1.6058940095505915e-10,
                                  -7.6430056640892905e-13,
                                  2.7213494392201767e-15 };

// and, shorter, with a relative error below 2e-11, far below single precision.
constexpr double sineSingle[] = { 9.9999999998265785e-1,  -1.6666666616181712e-1, 8.3333309502784686e-3,
                                  -1.9840858081515196e-4, 2.7525108663483375e-6,  -2.388631970121377e-8 };

// atan (r) / r as a polynomial in r * r for |r| <= tan (pi / 8), with a relative error below 1e-12.
constexpr double arcTangentSingle[] = { 9.999999999992442e-1,   -3.3333333276886076e-1, 1.9999993049762436e-1,
                                        -1.4285386407186121e-1, 1.1103454236491274e-1,  -8.9925280793626375e-2,
                                        6.9740840475952025e-2,  -3.7653073690567941e-2 };

// cos (a) = sin (||a| - pi| - pi / 2) for |a| up to a turn: every step of the folding is exact or nearly so,
// and it needs no branch.
inline double foldedCosineArgument (double a)
{
    return std::abs (std::abs (a) - pi) - halfPi;
}
} // namespace Detail

inline double cosine (double a)
{
    if (!(std::abs (a) <= Detail::turn + Detail::margin))
        return std::cos (a);

    const auto r = Detail::foldedCosineArgument (a);
    return r * Detail::polynomial (Detail::sineDouble, r * r);
}

inline float cosine (float a)
{
    const auto x = static_cast<double> (a);

    if (!(std::abs (x) <= Detail::turn + Detail::margin))
        return std::cos (a);

    const auto r = Detail::foldedCosineArgument (x);
    return static_cast<float> (r * Detail::polynomial (Detail::sineSingle, r * r));
}

// Within a quarter turn of 0 the polynomial takes the argument as it is (folding would round small ones
// away); further out sin (a) = cos (a - pi / 2), from -3/4 of a turn to 5/4 of one.
inline float sine (float a)
{
    const auto x = static_cast<double> (a);

    if (std::abs (x) <= Detail::halfPi)
        return static_cast<float> (x * Detail::polynomial (Detail::sineSingle, x * x));

    const auto shifted = x - Detail::halfPi;

    if (!(std::abs (shifted) <= Detail::turn + Detail::margin))
        return std::sin (a);

    const auto r = Detail::foldedCosineArgument (shifted);
    return static_cast<float> (r * Detail::polynomial (Detail::sineSingle, r * r));
}

// For every float. The argument is brought within tan (pi / 8) of 0 by one division:
// atan (x) = pi / 4 + atan ((x - 1) / (x + 1)) around 1, and pi / 2 + atan (-1 / x) far from it.
inline float arcTangent (float value)
{
    const auto x = std::abs (static_cast<double> (value));
    const auto far = x > 2.414213562373095;
    const auto near = !far && !(x > 0.41421356237309503); // a NaN stays near and comes out as NaN
    const auto numerator = far ? -1.0 : (near ? x : x - 1.0);
    const auto denominator = far ? x : (near ? 1.0 : x + 1.0);
    const auto offset = far ? Detail::halfPi : (near ? 0.0 : Detail::quarterPi);

    const auto r = numerator / denominator;
    const auto result = offset + r * Detail::polynomial (Detail::arcTangentSingle, r * r);
    return static_cast<float> (std::signbit (value) ? -result : result);
}
} // namespace Trigonometry
