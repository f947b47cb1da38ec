// Reads a circular buffer of samples at a fractional position.
#pragma once

class Interpolator
{
public:
    virtual ~Interpolator() = default;

    // The value of the circular buffer data of size samples at position.
    virtual float interpolate (unsigned size, double position, const float* data) = 0;

    // out[k] is the value at position + k for k = 0 ... numSamples - 1.
    virtual void interpolateBlock (unsigned size, double position, const float* data, unsigned numSamples,
                                   float* out) = 0;

    // How many samples beyond the integer part of a position the method reads.
    virtual int getLookahead() = 0;
};
