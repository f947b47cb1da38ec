// The circular recording of one input channel, with the position up to which grains have read it.
#pragma once

#include "dsp/grain/Source.h"

#include <vector>

namespace Grain
{
class IncrementalSource : public Source
{
public:
    // A size below 1 is taken as 1.
    explicit IncrementalSource (int size);

    const float* getData() const override { return buffer.data(); }
    unsigned getSize() const override { return static_cast<unsigned> (buffer.size()); }

    // Appends numSamples samples, wrapping at the end; samples that are not finite are recorded as 0.
    // A write that ends exactly at the end leaves the write index equal to the length; the next write starts at 0.
    void write (int numSamples, const float* src);

    // The whole samples recorded ahead of the read position.
    unsigned getNumAvailable() const;

    // The samples that hold recorded audio: those written so far, all of them once the recording has wrapped.
    unsigned getNumRecorded() const { return numRecorded; }

    unsigned getWriteIndex() const { return writeIndex; }
    double getReadPosition() const { return readPosition; }

    // Wraps a position into [0, length); a position that is not finite becomes 0.
    double wrapPosition (double position) const;

    void setReadPosition (double position);
    double advanceReadPosition (double delta);

    // Whether moving the read position forward by delta would pass the write index.
    bool wouldOverrun (double delta) const;

private:
    std::vector<float> buffer;
    double readPosition = 0.0;
    unsigned writeIndex = 0;
    unsigned numRecorded = 0;
};
} // namespace Grain
