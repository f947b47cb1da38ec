// The density of a release: a ramp over the first 60 % of it, then a density that closes the remaining lag.
#pragma once

#include "dsp/grain/LinearRamp.h"

struct TwoStageRamp
{
    LinearRamp first;
    float holdDensity = 1.0f;
    float releaseLength = 0.0f; // samples
    bool holdPlanned = true;    // whether planHold has run since start

    // length is the release in samples and remaining the samples by which the read position lags the input.
    // The first stage ramps from from to length / (length + remaining) over 0.6 * length steps; the rest
    // holds the density at which the read position covers the remaining lag exactly by the end.
    // With nothing to release and nothing to catch up (both 0) the density stays at 1.
    void start (float length, float remaining, float from);

    // Called once the first stage has landed, with the lag the read position will have at the next grain and
    // the release samples played before that grain. The hold density above assumes that the whole remaining
    // lag is still there, but a first stage that starts above density 1 lets the lag grow before it shrinks:
    // the hold then speeds up just enough to close the actual lag by the end; with no samples left, at the
    // next grain. It never slows down, and with a lag or count that is not finite it stays as it was.
    void planHold (double lag, double samplesPlayed);

    bool hasLanded() const { return first.current == first.target; }

    // The first stage's value until it reaches its target, then the hold density.
    float getDensity() const { return hasLanded() ? holdDensity : first.current; }
};
