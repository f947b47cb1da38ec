// One sigil outline, scaled into a 100 x 100 box and flattened for the modulation walk.
#include "sigils/SigilPath.h"

#include <cmath>

namespace
{
constexpr float boxSize = 100.0f;
constexpr float flatteningTolerance = 0.6f;
} // namespace

SigilPath::SigilPath (bool shouldLoop, const void* data, int numBytes) :
    path (loadIntoBox (data, numBytes)),
    segments (flatten (path)),
    length (totalLength (segments)),
    loops (shouldLoop)
{
}

juce::Point<float> SigilPath::getPointAtDistance (float distance) const noexcept
{
    if (segments.empty())
        return {};

    // Walking backwards from the start would leave the outline, so the walk waits at its start.
    if (distance <= 0.0f)
        return segments.front().start;

    for (auto& segment : segments)
    {
        if (segment.length >= distance)
        {
            // A repeated point reached with nothing left to walk (a remainder can flush to zero)
            // is a segment of length 0: its start is the answer, not 0 / 0.
            auto fraction = segment.length > 0.0f ? distance / segment.length : 0.0f;
            return segment.start + (segment.end - segment.start) * fraction;
        }

        distance -= segment.length;
    }

    return segments.back().end;
}

juce::Path SigilPath::loadIntoBox (const void* data, int numBytes)
{
    juce::Path outline;

    if (data != nullptr && numBytes > 0)
    {
        juce::MemoryInputStream stream (data, (size_t) numBytes, false);
        outline.loadPathFromStream (stream);
    }

    outline.applyTransform (
        outline.getTransformToScaleToFit (0.0f, 0.0f, boxSize, boxSize, true, juce::Justification::centred));
    return outline;
}

std::vector<SigilPath::Segment> SigilPath::flatten (const juce::Path& outline)
{
    std::vector<Segment> result;
    juce::PathFlatteningIterator iterator (outline, juce::AffineTransform(), flatteningTolerance);

    while (iterator.next())
        result.push_back ({ { iterator.x1, iterator.y1 },
                            { iterator.x2, iterator.y2 },
                            std::hypot (iterator.x1 - iterator.x2, iterator.y1 - iterator.y2) });

    return result;
}

float SigilPath::totalLength (const std::vector<Segment>& segments)
{
    auto sum = 0.0f;

    for (auto& segment : segments)
        sum += segment.length;

    return sum;
}
