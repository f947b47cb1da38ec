// A recorded signal that grains read from: a circular buffer of samples.
#pragma once

namespace Grain
{
class Source
{
public:
    virtual ~Source() = default;

    // The first sample of the circular buffer.
    virtual const float* getData() const = 0;

    // The buffer's length in samples.
    virtual unsigned getSize() const = 0;
};
} // namespace Grain
