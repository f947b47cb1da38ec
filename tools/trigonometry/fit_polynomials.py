#!/usr/bin/env python3
"""Fits the polynomials of source/dsp/Trigonometry.h and prints their coefficients, lowest degree first.

Each is a Chebyshev fit (close to the best uniform fit) in s = r * r of a function that is even in r:
sin (r) / r for |r| up to a quarter turn plus a margin, and atan (r) / r for |r| up to tan (pi / 8).
Needs mpmath (Debian: python3-mpmath). Run: tools/trigonometry/fit_polynomials.py
"""

import mpmath as mp

mp.mp.dps = 40


def over_argument(f):
    return lambda s: f(mp.sqrt(s)) / mp.sqrt(s) if s != 0 else mp.mpf(1)


def fit(name, f, limit, num_coefficients):
    poly, error = mp.chebyfit(f, [0, limit], num_coefficients, error=True)
    coefficients = ", ".join(mp.nstr(c, 17, min_fixed=0, max_fixed=0) for c in reversed(poly))
    print(f"{name} (largest error {mp.nstr(error, 3)}):\n{{ {coefficients} }}\n")


margin = mp.mpf("0.002")
sine_limit = (mp.pi / 2 + margin) ** 2
arc_tangent_limit = mp.tan(mp.pi / 8) ** 2 * mp.mpf("1.0001")

fit("sineDouble", over_argument(mp.sin), sine_limit, 9)
fit("sineSingle", over_argument(mp.sin), sine_limit, 6)
fit("arcTangentSingle", over_argument(mp.atan), arc_tangent_limit, 8)
