// A value that moves from one level to another in equal steps and lands exactly on the target.
#include "dsp/grain/LinearRamp.h"

#include <cmath>

void LinearRamp::start (float from, float to, float numSteps)
{
    current = from;
    target = to;
    step = numSteps > 0.0f ? (to - from) / numSteps : to - from;
    tolerance = std::abs (step * 0.75f);
    origin = from;
    stepsTaken = 0;
}

float LinearRamp::getNextValue()
{
    if (current == target || step == 0.0f)
        return current;

    // Counting steps instead of adding them up keeps rounding from piling up over a long ramp,
    // which would otherwise land it late or carry it past its target.
    ++stepsTaken;
    current = static_cast<float> (static_cast<double> (origin)
                                  + static_cast<double> (stepsTaken) * static_cast<double> (step));

    const auto passed = (step > 0.0f && current > target) || (step < 0.0f && current < target);

    if (passed || std::abs (target - current) < tolerance)
        current = target;

    return current;
}
