// A one-pole glide of a float value towards a target, snapping onto it at the end.
#pragma once

#include <cmath>
#include <limits>

// A plain value type: owners keep it by value and may read its fields directly.
class OnePoleSmoother
{
public:
    float current = 0.0f;
    float coeff = 1.0f; // share of the remaining distance covered per step; 1 jumps
    float target = 0.0f;
    bool snapOnSet = true; // a target given before the first step takes effect at once

    // Sets the glide length: after numSamples steps about 63 % of a jump is covered.
    void reset (int numSamples)
    {
        coeff =
            numSamples < 1
                ? 1.0f
                : static_cast<float> (1.0 - std::exp (-1.0 / static_cast<double> (static_cast<float> (numSamples))));
    }

    void setTarget (float value)
    {
        target = value;

        if (snapOnSet)
            current = value;
    }

    float getNextValue()
    {
        snapOnSet = false;
        return step();
    }

    void skip (unsigned numSamples)
    {
        if (numSamples == 0)
            return;

        snapOnSet = false;

        for (unsigned i = 0; i < numSamples; ++i)
            step();
    }

    // Jumps to the target and lets the next target jump as well.
    void resetToTarget()
    {
        snapOnSet = true;
        current = target;
    }

private:
    float step()
    {
        if (current == target)
            return current;

        auto next = current + (target - current) * coeff;

        // Subnormal values are flushed to 0.
        if (std::abs (next) < std::numeric_limits<float>::min())
            next = 0.0f;

        // Once a step no longer moves the value, the glide is over.
        if (next == current)
            next = target;

        current = next;
        return next;
    }
};
