// Tests of SigilPath: loading, scaling, measuring and walking a sigil outline.
#include "sigils/SigilPath.h"
#include "sigils/SigilPathData.h"
#include "support/AllocationCounter.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
// The table has twelve outlines, indexed 0 to 11, and each loop below runs over all of them.
constexpr int numSigils = 12;
// These are the indexes of the outlines that particular tests depend on: the circle, the two with
// a repeated start point, the twisted one, the two-stroke tall hook and the helm.
constexpr int circle = 0, holyCoil = 1, entwinedFate = 4, cenobiteHook = 6, destroyerHelm = 9, notilusCult = 10;

// Builds a SigilPath straight from the stored bytes; loops defaults to false, and only the circle
// and loop-flag tests pass true.
std::shared_ptr<SigilPath> makeSigil (int index, bool loops = false)
{
    int numBytes = 0;
    auto* data = getSigilPathData (index, numBytes);
    return std::make_shared<SigilPath> (loops, data, numBytes);
}

// Gives the bounds of the outline as stored, before SigilPath scales it, so a test can work out
// the margins scaling should leave.
juce::Rectangle<float> rawBoundsOf (int index)
{
    int numBytes = 0;
    auto* data = getSigilPathData (index, numBytes);
    juce::Path raw;
    raw.loadPathFromData (data, (size_t) numBytes);
    return raw.getBounds();
}

// The start point of every sub-path, and the point where the last one ends.
struct Ends
{
    juce::Array<juce::Point<float>> starts;
    juce::Point<float> last;
};

// The last point follows each element's end point: x1,y1 for a line, x2,y2 for a quadratic and
// x3,y3 for a cubic. After a closePath it is the sub-path's start, because closing returns the pen
// there.
Ends endsOf (const juce::Path& path)
{
    Ends ends;
    juce::Path::Iterator element (path);

    while (element.next())
    {
        switch (element.elementType)
        {
            case juce::Path::Iterator::startNewSubPath:
                ends.starts.add ({ element.x1, element.y1 });
                ends.last = ends.starts.getLast();
                break;
            case juce::Path::Iterator::lineTo:
                ends.last = { element.x1, element.y1 };
                break;
            case juce::Path::Iterator::quadraticTo:
                ends.last = { element.x2, element.y2 };
                break;
            case juce::Path::Iterator::cubicTo:
                ends.last = { element.x3, element.y3 };
                break;
            case juce::Path::Iterator::closePath:
                ends.last = ends.starts.getLast();
                break;
        }
    }

    return ends;
}

// The walk as a caller could do it without SigilPath: flatten the outline afresh and step along.
juce::Point<float> walkFlattenedAfresh (const juce::Path& path, float distance)
{
    // The walk test compares results to within a few float steps, so this flattening tolerance has
    // to yield the very segments SigilPath walks.
    juce::PathFlatteningIterator segment (path, juce::AffineTransform(), 0.6f);
    juce::Point<float> end;

    while (segment.next())
    {
        auto length = std::hypot (segment.x1 - segment.x2, segment.y1 - segment.y2);

        // The first segment at least as long as the distance left holds the point, found by
        // interpolating along it. For example, a segment 10 long with 4 left gives the point 0.4
        // of the way along.
        if (length >= distance)
            return { segment.x1 + (segment.x2 - segment.x1) * (distance / length),
                     segment.y1 + (segment.y2 - segment.y1) * (distance / length) };

        // Otherwise the segment is used up. Its end is kept so that a distance past the whole
        // outline gives the last point. Segments start afresh at each sub-path, so the jump
        // between strokes adds no length.
        distance -= length;
        end = { segment.x2, segment.y2 };
    }

    // Past the end, this is the last flattened point; an empty path yields none and gives the
    // origin.
    return end;
}

void expectNear (juce::Point<float> actual, juce::Point<float> expected, float tolerance)
{
    EXPECT_NEAR (actual.x, expected.x, tolerance);
    EXPECT_NEAR (actual.y, expected.y, tolerance);
}
} // namespace

TEST (SigilPath, CircleStartsAtTheTopAndIsHalfWayRoundAtTheBottom)
{
    auto sigil = makeSigil (circle, true);

    // A circle 100 across measures pi times 100, about 314.16; the tolerance allows for flattening
    // the cubic arcs.
    EXPECT_NEAR (sigil->length, juce::MathConstants<float>::pi * 100.0f, 0.3f);
    expectNear (sigil->getPointAtDistance (0.0f), { 50.0f, 0.0f }, 1.0e-4f);
    // Half the length reaches the bottom centre, whichever way round the arcs run.
    expectNear (sigil->getPointAtDistance (sigil->length * 0.5f), { 50.0f, 100.0f }, 0.05f);

    // Which way round the artwork draws it is free: a quarter and three quarters reach opposite sides.
    const auto quarter = sigil->getPointAtDistance (sigil->length * 0.25f);
    const auto threeQuarters = sigil->getPointAtDistance (sigil->length * 0.75f);
    EXPECT_NEAR (quarter.y, 50.0f, 0.05f);
    EXPECT_NEAR (threeQuarters.y, 50.0f, 0.05f);
    EXPECT_NEAR (juce::jmin (quarter.x, threeQuarters.x), 0.0f, 0.05f);
    EXPECT_NEAR (juce::jmax (quarter.x, threeQuarters.x), 100.0f, 0.05f);
    // The full length comes back to the top, because the closed circle ends where it began.
    expectNear (sigil->getPointAtDistance (sigil->length), { 50.0f, 0.0f }, 1.0e-3f); // round again
}

TEST (SigilPath, EveryOutlineFitsTheBoxCentredWithAPositiveLength)
{
    for (int index = 0; index < numSigils; ++index)
    {
        SCOPED_TRACE (index);
        auto sigil = makeSigil (index);
        auto bounds = sigil->path.getBounds();

        EXPECT_GE (bounds.getX(), -1.0e-3f);
        EXPECT_GE (bounds.getY(), -1.0e-3f);
        EXPECT_LE (bounds.getRight(), 100.0f + 1.0e-3f);
        EXPECT_LE (bounds.getBottom(), 100.0f + 1.0e-3f);
        // The larger side fills exactly 100 while both centres sit at 50, so the aspect ratio is
        // kept and the shorter side is centred.
        EXPECT_NEAR (juce::jmax (bounds.getWidth(), bounds.getHeight()), 100.0f, 1.0e-3f);
        EXPECT_NEAR (bounds.getCentreX(), 50.0f, 1.0e-3f);
        EXPECT_NEAR (bounds.getCentreY(), 50.0f, 1.0e-3f);

        EXPECT_TRUE (std::isfinite (sigil->length));
        EXPECT_GT (sigil->length, 0.0f);
    }
}

TEST (SigilPath, ATallOutlineFillsTheHeightWithEqualMarginsLeftAndRight)
{
    auto raw = rawBoundsOf (cenobiteHook);
    ASSERT_LT (raw.getWidth(), raw.getHeight());

    auto bounds = makeSigil (cenobiteHook)->path.getBounds();
    // For example, a raw outline 30 wide and 60 high scales to 50 by 100, leaving 50 times (1
    // minus 0.5), which is 25, on each side.
    auto margin = 50.0f * (1.0f - raw.getWidth() / raw.getHeight());

    EXPECT_NEAR (bounds.getY(), 0.0f, 1.0e-3f);
    EXPECT_NEAR (bounds.getBottom(), 100.0f, 1.0e-3f);
    EXPECT_NEAR (bounds.getX(), margin, 1.0e-3f);
    EXPECT_NEAR (100.0f - bounds.getRight(), margin, 1.0e-3f);
}

TEST (SigilPath, WalkMatchesTheScaledOutlineFlattenedAfresh)
{
    for (int index = 0; index < numSigils; ++index)
    {
        SCOPED_TRACE (index);
        auto sigil = makeSigil (index);

        for (auto fraction : { 0.001f, 0.1f, 0.37f, 0.5f, 0.77f, 0.999f })
        {
            auto distance = sigil->length * fraction;
            auto expected = walkFlattenedAfresh (sigil->path, distance);
            auto actual = sigil->getPointAtDistance (distance);
            // EXPECT_FLOAT_EQ allows only a few units in the last place, so SigilPath must flatten
            // and step exactly as walkFlattenedAfresh does.
            EXPECT_FLOAT_EQ (actual.x, expected.x) << "at " << fraction;
            EXPECT_FLOAT_EQ (actual.y, expected.y) << "at " << fraction;
        }
    }
}

TEST (SigilPath, DistancesBeforeTheStartOrPastTheEndStayAtThoseEnds)
{
    const auto infinity = std::numeric_limits<float>::infinity();

    for (int index = 0; index < numSigils; ++index)
    {
        SCOPED_TRACE (index);
        auto sigil = makeSigil (index);
        auto ends = endsOf (sigil->path);

        // Every distance up to 0, even minus infinity, gives the first sub-path's start exactly.
        for (auto before : { 0.0f, -0.001f, -5.0f, -infinity })
            EXPECT_EQ (sigil->getPointAtDistance (before), ends.starts.getFirst()) << "at " << before;

        // From the length on, even at infinity, the walk stays at the last point, which is the
        // start of a closed last sub-path.
        for (auto past : { sigil->length, sigil->length + 0.001f, sigil->length * 3.0f, infinity })
            expectNear (sigil->getPointAtDistance (past), ends.last, 1.0e-3f);

        // Only finiteness is required for NaN, not which point it gives.
        auto nan = sigil->getPointAtDistance (std::numeric_limits<float>::quiet_NaN());
        EXPECT_TRUE (std::isfinite (nan.x) && std::isfinite (nan.y));
    }
}

TEST (SigilPath, ARepeatedStartPointGivesTheStartRatherThanNaN)
{
    for (int index : { holyCoil, notilusCult })
    {
        SCOPED_TRACE (index);
        auto sigil = makeSigil (index);
        auto start = endsOf (sigil->path).starts.getFirst();

        juce::Path::Iterator element (sigil->path);
        // The second element is the first lineTo, and it repeats the start, making a segment of
        // zero length.
        ASSERT_TRUE (element.next() && element.next());
        ASSERT_EQ (juce::Point<float> (element.x1, element.y1), start); // the outline's first line goes nowhere

        EXPECT_EQ (sigil->getPointAtDistance (0.0f), start);
        // A tiny distance meets that empty segment first, where dividing by its zero length would
        // give NaN.
        auto justAfter = sigil->getPointAtDistance (1.0e-6f);
        EXPECT_TRUE (std::isfinite (justAfter.x) && std::isfinite (justAfter.y));
        expectNear (justAfter, start, 1.0e-4f);
    }
}

TEST (SigilPath, AZeroLengthSegmentReachedWithNothingLeftGivesItsStart)
{
    // A flat outline is not rescaled, so its tiny first line survives; with denormals flushed, as
    // on the audio thread, the distance left after it is exactly 0 when the repeated point comes.
    juce::Path flat;
    flat.startNewSubPath (0.0f, 0.0f);
    flat.lineTo (2.0e-38f, 0.0f);
    flat.lineTo (2.0e-38f, 0.0f);
    flat.lineTo (1.0f, 0.0f);
    juce::MemoryOutputStream stream;
    flat.writePathToStream (stream);
    SigilPath sigil (false, stream.getData(), (int) stream.getDataSize());

    juce::ScopedNoDenormals noDenormals;
    // Here 3e-38 minus the first line's 2e-38 leaves about 1e-38. That is below float's smallest
    // normal value, about 1.18e-38, so flushing makes it 0 just as the repeated point is reached.
    auto point = sigil.getPointAtDistance (3.0e-38f);
    EXPECT_EQ (point, juce::Point<float> (2.0e-38f, 0.0f));
}

TEST (SigilPath, TheHooksSecondStrokeFollowsTheFirstWithoutTheGap)
{
    auto sigil = makeSigil (cenobiteHook);
    auto ends = endsOf (sigil->path);
    ASSERT_EQ (ends.starts.size(), 2);

    juce::PathFlatteningIterator segment (sigil->path, juce::AffineTransform(), 0.6f);
    auto firstStrokeLength = 0.0f;
    juce::Point<float> firstStrokeEnd;

    while (segment.next())
    {
        firstStrokeLength += std::hypot (segment.x1 - segment.x2, segment.y1 - segment.y2);
        firstStrokeEnd = { segment.x2, segment.y2 };

        // The loop stops at the end of the first stroke, so firstStrokeLength covers that stroke
        // alone.
        if (segment.isLastInSubpath())
            break;
    }

    auto secondStrokeStart = ends.starts[1];
    ASSERT_GT (firstStrokeEnd.getDistanceFrom (secondStrokeStart), 0.1f) << "the strokes must be apart to tell";

    expectNear (sigil->getPointAtDistance (firstStrokeLength - 0.01f), firstStrokeEnd, 0.02f);
    // Just past the first stroke's length the point is already near the second stroke's start: the
    // gap between strokes costs no distance.
    expectNear (sigil->getPointAtDistance (firstStrokeLength + 0.01f), secondStrokeStart, 0.02f);
}

TEST (SigilPath, TheLoopFlagChangesNothingButItself)
{
    auto walkedRound = makeSigil (destroyerHelm, true);
    auto walkedAlong = makeSigil (destroyerHelm, false);

    EXPECT_TRUE (walkedRound->loops);
    EXPECT_FALSE (walkedAlong->loops);
    EXPECT_EQ (walkedRound->path, walkedAlong->path);
    // Loop or not, the same bytes give the same scaled path and length.
    EXPECT_EQ (walkedRound->length, walkedAlong->length);

    for (auto fraction : { 0.0f, 0.3f, 0.9f })
        EXPECT_EQ (walkedRound->getPointAtDistance (walkedRound->length * fraction),
                   walkedAlong->getPointAtDistance (walkedAlong->length * fraction));
}

TEST (SigilPath, GettingAPointAllocatesNothing)
{
    auto sigil = makeSigil (entwinedFate);
    auto sum = 0.0f;

    {
        testing_support::AllocationCounter counter;

        for (auto fraction : { -1.0f, 0.0f, 0.25f, 0.5f, 0.999f, 1.0f, 2.0f })
            sum += sigil->getPointAtDistance (sigil->length * fraction).x;

        sum += sigil->getPointAtDistance (std::numeric_limits<float>::quiet_NaN()).y;
        // The counter covers the NaN, negative and past-the-end calls too, so none of those paths
        // may allocate.
        EXPECT_EQ (counter.count(), 0u);
    }

    // Using the sum keeps the calls' results from being discarded unused.
    EXPECT_TRUE (std::isfinite (sum));
}

TEST (SigilPath, DataThatIsMissingGivesAnEmptyOutlineWalkedToTheOrigin)
{
    SigilPath sigil (false, nullptr, 0);

    EXPECT_TRUE (sigil.path.isEmpty());
    EXPECT_EQ (sigil.length, 0.0f);
    // With no data the path is empty and its length 0, so any distance walks to the origin.
    EXPECT_EQ (sigil.getPointAtDistance (10.0f), juce::Point<float>());
}
