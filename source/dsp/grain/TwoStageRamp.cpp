// The density of a release: a ramp over the first 60 % of it, then a density that closes the remaining lag.
#include "dsp/grain/TwoStageRamp.h"

#include <algorithm>
#include <cmath>

void TwoStageRamp::start (float length, float remaining, float from)
{
    if (!(length > 0.0f))
        length = 0.0f;

    if (!(remaining > 0.0f))
        remaining = 0.0f;

    const auto numSteps = 0.6f * length;
    const auto total = length + remaining;
    first.start (from, total > 0.0f ? 1.0f / (total / length) : 1.0f, numSteps);

    const auto holdLength = length - numSteps;
    const auto holdTotal = holdLength + remaining;
    holdDensity = holdTotal > 0.0f ? holdLength / holdTotal : 1.0f;
    holdPlanned = false;
    releaseLength = length;
}

void TwoStageRamp::planHold (double lag, double samplesPlayed)
{
    holdPlanned = true;

    if (!std::isfinite (samplesPlayed) || !std::isfinite (lag))
        return;

    // A first stage that lands after the release's end closes the lag at the next grain.
    const auto samplesLeft = std::max (1.0, static_cast<double> (releaseLength) - samplesPlayed);

    // Over samplesLeft samples at density d the read position gains samplesLeft * (1 / d - 1) on the input.
    const auto catchUp = static_cast<float> (samplesLeft / (samplesLeft + std::max (0.0, lag)));

    // A hold density that is not a number gives way too.
    if (catchUp > 0.0f && !(catchUp >= holdDensity))
        holdDensity = catchUp;
}
