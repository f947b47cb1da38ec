// One step of the one-pole smoother written out from its rules, for tests that follow a glide sample by sample.
#pragma once

#include <cmath>
#include <limits>

namespace testing_support
{
// Covers the share coeff of the distance to the target; a subnormal result becomes 0, and a step that no
// longer changes the value lands on the target (so a glide that trails its target by less than the float
// can resolve jumps onto it).
inline float smootherStep (float current, float target, float coeff)
{
    if (current == target)
        return current;

    auto next = current + (target - current) * coeff;

    if (std::abs (next) < std::numeric_limits<float>::min())
        next = 0.0f;

    return next == current ? target : next;
}
} // namespace testing_support
