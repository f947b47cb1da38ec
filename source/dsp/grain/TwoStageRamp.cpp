// The density of a release: a ramp over the first 60 % of it, then a density that closes the remaining lag.
#include "dsp/grain/TwoStageRamp.h"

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
}
