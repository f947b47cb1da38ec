// The read both delay lines share: a circular buffer read a fractional delay behind its write index,
// interpolating linearly between the two samples around that position.
#pragma once

// The position the delay points at, in [0, capacity) for any delay in (-capacity, 2 * capacity).
inline float delayedPosition (int writeIndex, int capacity, float delay)
{
    auto p = static_cast<float> (writeIndex) - delay;

    if (p < 0.0f)
        p += static_cast<float> (capacity);

    if (p >= static_cast<float> (capacity))
        p -= static_cast<float> (capacity);

    return p;
}

inline float readDelayed (const float* buffer, int capacity, int writeIndex, float delay)
{
    const auto wholeDelay = static_cast<int> (delay);

    // A whole-sample delay (a fixed one, or a glide that has ended) is its sample: no interpolation.
    if (static_cast<float> (wholeDelay) == delay)
    {
        auto i = writeIndex - wholeDelay;

        if (i < 0)
            i += capacity;
        else if (i >= capacity)
            i -= capacity;

        return buffer[i];
    }

    const auto p = delayedPosition (writeIndex, capacity, delay);

    // p lies in [0, capacity): truncation is its floor, and each index needs at most one correction.
    auto i0 = static_cast<int> (p);
    auto i1 = static_cast<int> (p + 1.0f);
    const auto frac = p - static_cast<float> (i0);

    if (i0 >= capacity)
        i0 -= capacity;

    if (i1 >= capacity)
        i1 -= capacity;

    const auto y0 = buffer[i0];
    const auto y1 = buffer[i1];
    return (y1 - y0) * frac + y0;
}
