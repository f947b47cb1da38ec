// A four-line feedback delay network reverb with a Hadamard feedback matrix.
#pragma once

#include "dsp/BasicDelay.h"

#include <memory>

class FDN4
{
public:
    explicit FDN4 (int sampleRate);

    // Sets every line's loop gain so that a circulating signal loses 60 dB in decayMs;
    // a decay of 0 or less (or until it is first called) silences the network.
    void setDecay (float decayMs);

    float process (float x)
    {
        const auto s0 = gains[0] * lines[0]->read();
        const auto s1 = gains[1] * lines[1]->read();
        const auto s2 = gains[2] * lines[2]->read();
        const auto s3 = gains[3] * lines[3]->read();

        const float feedback[4] = { (s0 + s1 + s2 + s3) * 0.5f, (s0 - s1 + s2 - s3) * 0.5f, (s0 + s1 - s2 - s3) * 0.5f,
                                    (s0 - s1 - s2 + s3) * 0.5f };

        for (int i = 0; i < 4; ++i)
        {
            lines[i]->write (x + feedback[i]);
            lines[i]->advance();
        }

        return 0.25f * s0 + 0.25f * s1 + 0.25f * s2 + 0.25f * s3;
    }

    int getCapacity() const { return capacity; }
    float getDelay (int line) const { return delays[line]; }
    float getGain (int line) const { return gains[line]; }

private:
    int sampleRate;
    int capacity;
    float delays[4];
    std::unique_ptr<BasicDelay> lines[4];
    float gains[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
};
