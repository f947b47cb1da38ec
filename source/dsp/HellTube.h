// A tube-style shaper: the dry input, driven and offset by two LFOs, bends the chain's signal through an arc tangent.
#pragma once

#include "dsp/LFO.h"
#include "dsp/OnePoleSmoother.h"
#include "dsp/Trigonometry.h"

#include <cmath>

class HellTube
{
public:
    explicit HellTube (float sampleRate);

    // dry is the unprocessed input at the same position, x the chain's current sample.
    float process (float dry, float x)
    {
        const auto b = bias.getNextValue();
        const auto a1 = lfoA.tick (false) * lfoA.amplitude;
        const auto b1 = lfoB.tick (false) * lfoB.amplitude;
        const auto m = (b1 * b + a1) / (b + 1.0f) * 2.0f - 1.0f;
        const auto d = drive.getNextValue();
        return Trigonometry::arcTangent (d * dry + m) * x * mix + (1.0f - mix) * x;
    }

    // The owner sets the rates and targets once per run of samples and the mix per sample.
    LFO lfoA;
    LFO lfoB;
    OnePoleSmoother drive; // no glide: a new target takes effect at the next step
    OnePoleSmoother bias;  // the weight of lfoB against lfoA
    float mix = 0.0f;      // the share of the shaped signal

    float getSampleRate() const { return sampleRate; }

private:
    float sampleRate;
};
