// Glides the freeze density towards a level with a 5 ms time constant, snapping onto it when close.
#include "dsp/grain/FreezeLevelFollower.h"

#include <cmath>

FreezeLevelFollower::FreezeLevelFollower (float sampleRate) :
    upCoeff (1.0f - std::exp (-100.0f / (sampleRate * 0.5f))),
    downCoeff (upCoeff)
{
}

float FreezeLevelFollower::step (float level, float snapThreshold)
{
    if (std::abs (level - value) < snapThreshold)
        value = level;

    value += (level - value) * (level > value ? upCoeff : downCoeff);
    return value;
}
