// Tests of the portal display: mouse play with gestures and holds, zoom, frames, trail and nausea.
#include "editor/PortalDisplay.h"

#include "EditorTestSupport.h"
#include "ui/ResourceRegistry.h"

#include <gmock/gmock.h>

using namespace editor_testing;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
// Shares the fixture's processor with the display. The helpers remember the last press so that
// every later drag and release reports it as the down position.
class PortalDisplayTest : public ui_testing::WidgetTest
{
protected:
    // At 400 pixels a side, each pixel is a quarter of a parameter unit. For example, x = 200
    // gives X = 50.
    PortalDisplayTest() { display.setBounds (0, 0, 400, 400); }

    // The position is stored before mouseDown runs, so a drag or release sent from inside the
    // press's handling would still see this press.
    void press (juce::Point<int> at, juce::ModifierKeys modifiers = left)
    {
        lastPress = at;
        display.mouseDown (pressAt (display, at, modifiers));
    }

    // Passing lastPress as the down position makes the event a drag whenever `to` differs from it.
    void drag (juce::Point<int> to, juce::ModifierKeys modifiers = left)
    {
        display.mouseDrag (mouseAt (display, to, modifiers, lastPress));
    }
    void release (juce::Point<int> at, juce::ModifierKeys modifiers = left)
    {
        display.mouseUp (mouseAt (display, at, modifiers, lastPress));
    }

    // Reads the parameter that the display writes, not processor.portalRequested.
    bool portalOn() { return processor.params.enterPortal->get(); }

    // Runs the display's periodic update by hand, so a test measures time in ticks.
    void ticks (int count)
    {
        for (int i = 0; i < count; ++i)
            display.timerCallback();
    }

    PortalDisplay display{ processor };
    juce::Point<int> lastPress;
};

// Loads and decodes one numbered frame from the registry, so a test can compare pixels with the
// display's current frame.
juce::Image decodedFrame (unsigned int number)
{
    const auto resource = getResource (getResourceRegistry(), "portal_" + std::to_string (number) + ".jpg");
    return juce::ImageFileFormat::loadFrom (resource.data, (size_t) resource.size);
}
} // namespace

// The first press opens gestures for X and Y and keeps them open, while the ENTER Portal gesture
// opens and closes around its single write. Pixel (100, 300) gives X = 100 / 400 × 100 = 25 and,
// counted up from the bottom, Y = (400 − 300) / 400 × 100 = 25.
TEST_F (PortalDisplayTest, PressDragAndReleasePlayThePortalInsideGesturesAndKeepXAndYInRange)
{
    press ({ 100, 300 });
    EXPECT_THAT (log.entries, ElementsAre ("begin X", "begin Y", "begin ENTER Portal", "ENTER Portal=1.00",
                                           "end ENTER Portal", "X=25.00", "Y=25.00"));
    EXPECT_TRUE (processor.portalRequested.load());
    log.clear();

    // Beyond the edges the cursor stays on the edge and the values on 0 or 1.
    drag ({ 520, -40 });
    drag ({ -3, 410 });
    // (520, −40) is held at (400, 0), giving X = 100 and Y = 100. (−3, 410) is held at (0, 400),
    // giving 0 and 0. getPosition reports the clamped pixel, not the cursor.
    EXPECT_THAT (log.entries, ElementsAre ("X=100.00", "Y=100.00", "X=0.00", "Y=0.00"));
    EXPECT_EQ (display.getPosition(), juce::Point<float> (0.0f, 400.0f));
    log.clear();

    release ({ -3, 410 });
    // The release writes ENTER Portal = 0 in a gesture of its own before it ends the X and Y
    // gestures that the press opened.
    EXPECT_THAT (log.entries,
                 ElementsAre ("begin ENTER Portal", "ENTER Portal=0.00", "end ENTER Portal", "end X", "end Y"));
    EXPECT_FALSE (processor.portalRequested.load());
    EXPECT_FALSE (display.isHeld());
}

TEST_F (PortalDisplayTest, ShiftAtThePressOrTheReleaseHoldsThePortal)
{
    struct Case
    {
        juce::ModifierKeys atPress, atRelease;
        bool holds;
    };

    // The three cases are plain, shift at the press only, and shift at the release only. Shift at
    // either point is enough to hold.
    for (const auto& c : { Case{ left, left, false }, Case{ leftShift, left, true }, Case{ left, leftShift, true } })
    {
        // A fresh display per case, together with exitPortal on the shared processor, keeps a hold
        // left by one case from carrying into the next.
        PortalDisplay fresh{ processor };
        fresh.setBounds (0, 0, 400, 400);
        processor.exitPortal();

        fresh.mouseDown (pressAt (fresh, { 100, 100 }, c.atPress));
        // The release is built with pressAt, so its down position equals its position and it is
        // not a drag.
        fresh.mouseUp (pressAt (fresh, { 100, 100 }, c.atRelease));

        EXPECT_EQ (fresh.isHeld(), c.holds);
        EXPECT_EQ (portalOn(), c.holds);
    }
}

TEST_F (PortalDisplayTest, AHeldPortalIgnoresAPressOnTheCursorAndLeavesOnAPressElsewhere)
{
    press ({ 100, 100 }, leftShift);
    release ({ 100, 100 });
    ASSERT_TRUE (display.isHeld());
    log.clear();

    // The cursor picture spans (68, 68) to (139, 142).
    press ({ 120, 130 });
    release ({ 120, 130 });
    // While the portal is held, a press and release inside the cursor picture write nothing and
    // start no gesture.
    EXPECT_THAT (log.entries, IsEmpty());
    EXPECT_TRUE (display.isHeld());
    EXPECT_TRUE (portalOn());

    press ({ 300, 300 });
    // A press outside the cursor writes ENTER Portal = 0 in its own gesture and begins no X or Y
    // gesture.
    EXPECT_THAT (log.entries, ElementsAre ("begin ENTER Portal", "ENTER Portal=0.00", "end ENTER Portal"));
    log.clear();

    // Its release ends the hold, and no gesture, since the press began none.
    release ({ 300, 300 });
    EXPECT_THAT (log.entries, IsEmpty());
    EXPECT_FALSE (display.isHeld());
}

TEST_F (PortalDisplayTest, ShiftPressOnTheHeldCursorLeavesThePortal)
{
    press ({ 100, 100 }, leftShift);
    release ({ 100, 100 });

    press ({ 100, 100 }, leftShift);
    // Unlike the plain press on the cursor in the test above, a shift press there leaves the
    // portal.
    EXPECT_FALSE (portalOn());
}

TEST_F (PortalDisplayTest, AHoldEndsOnceTheProcessorIsIdleWithNoRequestPending)
{
    press ({ 100, 100 }, leftShift);
    release ({ 100, 100 });

    // The request is still pending: the hold stays.
    ticks (1);
    EXPECT_TRUE (display.isHeld());

    // The next block clears the request, and a stopped transport kept the portal idle.
    processor.portalRequested = false;
    // The hold ends only when both conditions meet: no request is pending, and the processor stays
    // idle.
    ticks (1);
    EXPECT_FALSE (display.isHeld());
    EXPECT_FALSE (portalOn());
}

TEST_F (PortalDisplayTest, RightAndMiddleButtonsNeitherEnterNorGesture)
{
    // A right press writes nothing, and neither does a middle press until it moves.
    press ({ 100, 100 }, right);
    release ({ 100, 100 }, right);
    press ({ 100, 100 }, middle);
    EXPECT_THAT (log.entries, IsEmpty());

    // A middle drag moves the point, outside any gesture and without entering.
    drag ({ 200, 100 }, middle);
    // (200, 100) gives X = 200 / 4 = 50 and Y = (400 − 100) / 4 = 75.
    EXPECT_THAT (log.entries, ElementsAre ("X=50.00", "Y=75.00"));
    EXPECT_FALSE (portalOn());
}

TEST_F (PortalDisplayTest, ADisplayDestroyedInTheMiddleOfADragEndsItsGestures)
{
    auto doomed = std::make_unique<PortalDisplay> (processor);
    doomed->setBounds (0, 0, 400, 400);
    doomed->mouseDown (pressAt (*doomed, { 10, 10 }, left));
    log.clear();

    // The destructor has to close the X and Y gestures that the press opened. ENTER Portal needs
    // no closing, since the press closed its gesture at once.
    doomed.reset();

    EXPECT_THAT (log.entries, ElementsAre ("end X", "end Y"));
}

TEST_F (PortalDisplayTest, EveryLeftPressOutsideAHoldAnnouncesItself)
{
    Receiver receiver;
    Signals::connect (display.portalClicked, &Receiver::clicked, &receiver);

    press ({ 10, 10 }, right);
    press ({ 10, 10 }, leftShift);
    release ({ 10, 10 });
    press ({ 10, 10 });

    // Only the shift press counts. The right press is not a left press, and the last press falls
    // on the cursor of the hold that the shift press started.
    EXPECT_EQ (receiver.clicks, 1);
}

TEST_F (PortalDisplayTest, TheZoomRampsTowardsFourOverAttackAndBackOverRelease)
{
    hostSets ("Attack", 1000.0f);
    hostSets ("Release", 1500.0f);
    processor.enterPortal();

    ticks (1);
    // Each tick adds 3/16 of the span from 1 to 4 at an attack of 1000, giving 1.1875 and then
    // 1.375. Sixteen ticks in all reach 4.
    EXPECT_FLOAT_EQ (display.getZoom(), 1.1875f);
    ticks (1);
    EXPECT_FLOAT_EQ (display.getZoom(), 1.375f);
    ticks (14);
    EXPECT_FLOAT_EQ (display.getZoom(), 4.0f);
    ticks (5);
    EXPECT_FLOAT_EQ (display.getZoom(), 4.0f) << "stays while the portal stays entered";

    processor.exitPortal();
    ticks (1);
    // A release of 1500 takes 3/24 = 0.125 per tick, so the zoom gets back to 1 only at the
    // twenty-fourth tick.
    EXPECT_FLOAT_EQ (display.getZoom(), 3.875f);
    ticks (22);
    EXPECT_GT (display.getZoom(), 1.0f);
    ticks (1);
    EXPECT_FLOAT_EQ (display.getZoom(), 1.0f);
}

TEST_F (PortalDisplayTest, TheZoomNeverPassesFourHoweverShortTheAttack)
{
    // Short attacks would jump past the maximum in one tick. The zoom is checked at every tick so
    // that any overshoot before clamping would show.
    for (const auto attack : { 1.0f, 7.0f, 61.0f, 333.0f })
    {
        PortalDisplay fresh{ processor };
        hostSets ("Attack", attack);
        processor.enterPortal();

        for (int i = 0; i < 20; ++i)
        {
            fresh.timerCallback();
            EXPECT_LE (fresh.getZoom(), PortalDisplay::maximumZoom) << "Attack " << attack;
        }

        EXPECT_FLOAT_EQ (fresh.getZoom(), PortalDisplay::maximumZoom);
        processor.exitPortal();
    }
}

TEST_F (PortalDisplayTest, LeavingInTheMiddleOfTheRampReturnsOverTheFullReleaseFromThere)
{
    hostSets ("Attack", 1000.0f);
    hostSets ("Release", 1000.0f);
    processor.enterPortal();
    ticks (8);
    // Eight ticks of 3/16 give 1 + 1.5 = 2.5.
    ASSERT_FLOAT_EQ (display.getZoom(), 2.5f);

    processor.exitPortal();
    // From 2.5 the release still lasts 16 ticks at 1000, not the 8 that the distance alone would
    // take.
    ticks (15);
    EXPECT_GT (display.getZoom(), 1.0f);
    ticks (1);
    EXPECT_FLOAT_EQ (display.getZoom(), 1.0f);
}

TEST_F (PortalDisplayTest, FramesComeFromTheRegistryInTheSameSequenceForEveryDisplay)
{
    // A generator over 0 to 600 with seed 69 must produce the same frame numbers as the display's
    // own. This holds for any new display.
    UniformRandom expected{ 0.0f, 600.0f, 69 };
    ASSERT_TRUE (samePixels (display.getFrame(), decodedFrame ((unsigned int) expected.next())));
    EXPECT_EQ (display.getFrame().getBounds(), juce::Rectangle<int> (400, 400));

    // At rest the first tick already brings the next frame.
    ticks (1);
    EXPECT_TRUE (samePixels (display.getFrame(), decodedFrame ((unsigned int) expected.next())));
}

TEST_F (PortalDisplayTest, FramesChangeEveryTwoTicksWithNauseaEveryThirtyTwoWithoutAndNeverWhileEntered)
{
    const auto changesOver = [this] (int count)
    {
        int changes = 0;

        for (int i = 0; i < count; ++i)
        {
            const auto* before = display.getFrame().getPixelData();
            display.timerCallback();
            // A change is counted by the pixel data pointer, so a new frame counts even if its
            // pixels happened to match the old one.
            changes += display.getFrame().getPixelData() != before ? 1 : 0;
        }

        return changes;
    };

    // 32 changes in 64 ticks means a frame every two ticks. Without nausea, 2 changes means one
    // every 32 ticks.
    EXPECT_EQ (changesOver (64), 32);

    display.setNausea (false);
    EXPECT_EQ (changesOver (64), 2);

    processor.enterPortal();
    EXPECT_EQ (changesOver (64), 0);

    // A pending request alone also holds the frame.
    processor.exitPortal();
    // The count is not checked here; these ticks only run the display on after leaving, before the
    // request is set.
    changesOver (64);
    processor.portalRequested = true;
    EXPECT_EQ (changesOver (64), 0);
}

TEST_F (PortalDisplayTest, NauseaIsStoredAsAPreferenceEveryTimeItIsSet)
{
    EXPECT_TRUE (display.nausea());

    display.setNausea (false);
    EXPECT_FALSE (display.nausea());
    EXPECT_EQ (preferences.readPreferences(), "{\"NAUSEA\":0}");

    preferences.writePreferences ("{\"NAUSEA\":1,\"CC_X\":20}");
    // The value is already false, yet it is written again. The existing CC_X key survives, and the
    // keys come out in sorted order.
    display.setNausea (false);
    EXPECT_EQ (preferences.readPreferences(), "{\"CC_X\":20,\"NAUSEA\":0}");
}

TEST_F (PortalDisplayTest, TheCursorFollowsXAndYAndTheTrailFollowsTheSigilOffsets)
{
    hostSets ("X", 25.0f);
    hostSets ("Y", 75.0f);
    processor.sigilOffsetX = 0.5f;
    processor.sigilOffsetY = 0.25f;
    ticks (1);

    // X = 25 and Y = 75 put the cursor at (100, 400 − 300) = (100, 100).
    EXPECT_EQ (display.getPosition(), juce::Point<float> (100.0f, 100.0f));
    // (400 - 47 / 2) and -(400 - 35 / 2) pixels per unit of offset.
    const juce::Point<float> offset{ 377.0f * 0.5f, -383.0f * 0.25f };
    // Taking the halves as integers, 47 / 2 = 23 and 35 / 2 = 17, which gives the factors 377 and
    // −383. The newest point is at the back of the trail.
    EXPECT_EQ (display.getTrail().back(), offset);
    EXPECT_EQ (display.getTrail().front(), juce::Point<float>());

    processor.sigilOffsetX = 0.0f;
    ticks (7);
    ASSERT_EQ (display.getTrail().size(), 8u);
    // Seven more ticks push the first tick's offset to the front. The next tick drops it, so the
    // trail keeps eight points.
    EXPECT_EQ (display.getTrail().front(), offset) << "the oldest of the last eight";
    ticks (1);
    EXPECT_EQ (display.getTrail().front().x, 0.0f);
}

TEST_F (PortalDisplayTest, TheTrailIsDrawnInItsPlaceAndAtItsSizeAtEveryDisplayScale)
{
    hostSets ("X", 25.0f);
    hostSets ("Y", 75.0f);
    processor.sigilOffsetX = 0.2f;
    processor.sigilOffsetY = 0.1f;
    // Every point of the trail at the same offset.
    ticks (8);

    // The display's pixels, in a whole paint at the scale, that the trail changes.
    const auto trailPaintedAt = [this] (float scale)
    {
        // The trail shows only while the state is inside, so the two paints differ only where the
        // trail lies.
        const auto paint = [this, scale] (PortalState state)
        {
            processor.portalState = state;
            display.repaintChangedParts();
            return display.createComponentSnapshot (display.getLocalBounds(), true, scale);
        };

        const auto withTrail = paint (PortalState::inside);
        const auto withoutTrail = paint (PortalState::idle);
        juce::Rectangle<int> changed;

        // Grows a bounding box over every pixel that differs between the two snapshots.
        for (int y = 0; y < withTrail.getHeight(); ++y)
            for (int x = 0; x < withTrail.getWidth(); ++x)
                if (withTrail.getPixelAt (x, y) != withoutTrail.getPixelAt (x, y))
                    changed = changed.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : changed.getUnion ({ x, y, 1, 1 });

        return changed;
    };

    const auto unscaled = trailPaintedAt (1.0f);
    // Without any differing pixel, the scaled comparisons below would prove nothing.
    ASSERT_FALSE (unscaled.isEmpty());

    for (const auto scale : { 1.25f, 1.5f, 2.0f })
    {
        // Put on whole display pixels, the trail lies up to a pixel from its place, and resampling shades
        // up to a pixel more around it.
        const auto expected = unscaled.toFloat() * scale;
        const auto painted = trailPaintedAt (scale).toFloat();
        EXPECT_NEAR (painted.getX(), expected.getX(), 2.0f) << scale;
        EXPECT_NEAR (painted.getY(), expected.getY(), 2.0f) << scale;
        EXPECT_NEAR (painted.getRight(), expected.getRight(), 2.0f) << scale;
        EXPECT_NEAR (painted.getBottom(), expected.getBottom(), 2.0f) << scale;
    }
}
