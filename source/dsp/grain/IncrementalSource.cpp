// The circular recording of one input channel, with the position up to which grains have read it.
#include "dsp/grain/IncrementalSource.h"

#include <algorithm>
#include <cmath>

namespace Grain
{
IncrementalSource::IncrementalSource (int size) : buffer (static_cast<size_t> (std::max (1, size)), 0.0f) {}

void IncrementalSource::write (int numSamples, const float* src)
{
    const auto length = static_cast<unsigned> (buffer.size());

    // A run longer than the buffer laps it; only its last length samples survive, as they would sample by sample.
    while (numSamples > 0)
    {
        if (writeIndex >= length)
            writeIndex = 0;

        const auto count = std::min (static_cast<unsigned> (numSamples), length - writeIndex);
        auto* dst = buffer.data() + writeIndex;

        // A sample that is not a number would otherwise be replayed by every grain that passes it for minutes.
        for (unsigned i = 0; i < count; ++i)
            dst[i] = std::isfinite (src[i]) ? src[i] : 0.0f;

        writeIndex += count;
        numRecorded = std::min (length, numRecorded + count);
        src += count;
        numSamples -= static_cast<int> (count);
    }
}

unsigned IncrementalSource::getNumAvailable() const
{
    if (static_cast<double> (writeIndex) >= readPosition)
        return writeIndex - static_cast<unsigned> (static_cast<int> (readPosition));

    return static_cast<unsigned> (static_cast<int> (static_cast<double> (buffer.size()) - readPosition)) + writeIndex;
}

double IncrementalSource::wrapPosition (double position) const
{
    const auto length = static_cast<double> (buffer.size());

    if (position >= 0.0 && position < length)
        return position;

    if (!std::isfinite (position))
        return 0.0;

    position -= std::floor (position / length) * length;

    // A tiny negative position rounds up to the length itself, which is the start again.
    return position >= 0.0 && position < length ? position : 0.0;
}

void IncrementalSource::setReadPosition (double position)
{
    readPosition = wrapPosition (position);
}

double IncrementalSource::advanceReadPosition (double delta)
{
    readPosition = wrapPosition (readPosition + delta);
    return readPosition;
}

bool IncrementalSource::wouldOverrun (double delta) const
{
    const auto w = static_cast<double> (writeIndex);

    if (w >= readPosition)
        return readPosition + delta > w;

    return delta > (static_cast<double> (buffer.size()) - readPosition) + w;
}
} // namespace Grain
