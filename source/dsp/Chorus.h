// A two-voice chorus per channel, one voice swept and one fixed, the second channel's wet signal inverted.
#pragma once

#include "dsp/OnePoleSmoother.h"
#include "dsp/WowDelay.h"

#include <memory>
#include <vector>

class Chorus
{
public:
    Chorus (int numChannels, float sampleRate);

    // In place on the channels given at construction.
    void process (float** channels, int numSamples);

    // The wet share in [0, 1] of every channel.
    void setMix (float amount);
    void setMixSmoothing (int samples);

    // Whether every channel's mix has reached the amount last set.
    bool hasMixArrived() const;

    // Per channel the swept voice, then the fixed one.
    const std::vector<std::vector<std::shared_ptr<WowDelay>>>& getVoices() const { return voices; }

private:
    std::vector<std::vector<std::shared_ptr<WowDelay>>> voices;
    std::vector<OnePoleSmoother> mix;
};
