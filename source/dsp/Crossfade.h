// A raised-cosine crossfade from one signal to another that can turn back midway without a step.
#pragma once

#include <algorithm>
#include <cmath>

// A plain value type: an owner that runs one fade over several channels walks a copy of it for each.
class Crossfade
{
public:
    // A fade over numSamples samples (at least 1), resting on the first signal.
    explicit Crossfade (int numSamples = 1) : length (std::max (1, numSamples)) {}

    // Heads for the second signal (true) or back to the first, from wherever the fade is now, so that a fade turned
    // back midway retraces its way.
    void setTarget (bool second) { target = second ? length : 0; }

    // Ends a running fade on its target.
    void finish() { moveTo (target); }

    bool isRunning() const { return position != target; }

    // The share of the second signal at the next sample: exactly 0 or 1 while no fade runs.
    float getNextValue()
    {
        if (position != target)
            moveTo (position < target ? position + 1 : position - 1);

        return share;
    }

    // Moves on as numSamples calls of getNextValue do.
    void skip (int numSamples)
    {
        if (position != target)
            moveTo (position < target ? std::min (target, position + numSamples)
                                      : std::max (target, position - numSamples));
    }

private:
    int length;
    int position = 0;
    int target = 0;
    float share = 0.0f;

    void moveTo (int newPosition)
    {
        position = newPosition;

        // Half a cosine period: the shares leave one end and reach the other without a kink, and the ends are exact,
        // so that a settled fade passes one signal untouched.
        if (position <= 0)
            share = 0.0f;
        else if (position >= length)
            share = 1.0f;
        else
            share = static_cast<float> (0.5 - 0.5 * std::cos (3.141592653589793 * position / length));
    }
};
