// The plug-in window on a display, played with the mouse as the system delivers it: knobs, menus, overlays.
#include "RealWindow.h"
#include "ui/WidgetTestFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <stdexcept>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using window_testing::closedWindowsAreGone;
using window_testing::countShownMenus;
using window_testing::RealWindow;

namespace
{
constexpr auto left = juce::ModifierKeys::leftButtonModifier;
constexpr auto right = juce::ModifierKeys::rightButtonModifier;

const juce::Point<int> firstWindowPlace{ 40, 40 };

struct KnobCase
{
    const char* knob;
    const char* parameter;
};

// The eight knobs of the window and their parameters.
const KnobCase allKnobs[] = {
    { "Void Knob", "Void" },           { "Dosage Knob", "Dose" },     { "Secret Knob", "Secret" },
    { "Attack Knob", "Attack" },       { "Release Knob", "Release" }, { "Mod Depth Knob", "Sigil Depth" },
    { "Mod Rate Knob", "Sigil Rate" }, { "Mix Knob", "Mix" },
};

class EditorWindowMouse : public ui_testing::WidgetTest
{
protected:
    void SetUp() override
    {
        if (!window_testing::hasWindowDisplay())
            GTEST_SKIP() << "needs the virtual display of the window test";
    }

    // The user has played the portal before, so the first-launch overlay covers no knob.
    void pastFirstLaunch() { preferences.writePreferences ("{\"FIRSTLAUNCH\":1}"); }

    // A press, a drag of the given number of pixels upwards in two steps, and the release.
    static void dragUp (RealWindow& window, juce::Point<int> at, int pixels)
    {
        window.press (at, left);
        window.dragTo (at.translated (0, -pixels / 2));
        window.dragTo (at.translated (0, -pixels));
        window.release (at.translated (0, -pixels));
    }
};

// The knob's value after a vertical drag, as the knob's drag rule gives it: 250 pixels cover the
// range, the value is clamped to it and snapped to the 0.01 grid from its start.
float afterDrag (float start, float end, float atPress, int pixelsUp)
{
    const auto dragged =
        juce::jlimit ((double) start, (double) end, atPress + pixelsUp / 250.0 * ((double) end - (double) start));
    return (float) (start + std::round ((dragged - start) / 0.01) * 0.01);
}

std::string logged (const char* parameter, float value)
{
    return parameter + ("=" + juce::String (value, 2).toStdString());
}

// The shown menu's window: the only modal component on screen.
juce::Component& shownMenu()
{
    auto& modal = *juce::ModalComponentManager::getInstance();

    if (countShownMenus() != 1)
        throw std::runtime_error ("no menu is shown");

    return *modal.getModalComponent (0);
}
} // namespace

TEST_F (EditorWindowMouse, ADragOnAKnobWritesEveryStepInsideOneGesture)
{
    pastFirstLaunch();
    RealWindow window (processor, firstWindowPlace);
    const auto knob = window.centreOf ("Attack Knob");

    window.press (knob, left);
    window.dragTo (knob.translated (0, -10));
    window.dragTo (knob.translated (0, -30));
    window.dragTo (knob.translated (7, -50));
    window.release (knob.translated (7, -50));

    EXPECT_THAT (log.entries, ElementsAre ("begin Attack", logged ("Attack", afterDrag (1, 5000, 1000, 10)),
                                           logged ("Attack", afterDrag (1, 5000, 1000, 30)),
                                           logged ("Attack", afterDrag (1, 5000, 1000, 50)), "end Attack"));
    EXPECT_FLOAT_EQ (valueOf ("Attack"), afterDrag (1, 5000, 1000, 50));
}

TEST_F (EditorWindowMouse, EveryKnobClosedInTheMiddleOfADragEndsItsGesture)
{
    pastFirstLaunch();

    for (const auto& c : allKnobs)
    {
        auto* parameter = this->parameter<juce::RangedAudioParameter> (c.parameter);
        const auto& range = parameter->getNormalisableRange();
        hostSets (c.parameter, (range.start + range.end) / 2.0f);

        RealWindow window (processor, firstWindowPlace);
        const auto knob = window.centreOf (c.knob);
        window.press (knob, left);
        window.dragTo (knob.translated (0, -10));
        window.dragTo (knob.translated (0, -20));
        // The host closes the window with the button still down.
        window.close();

        const std::string name = c.parameter;
        EXPECT_THAT (log.entries,
                     ElementsAre ("begin " + name, StartsWith (name + "="), StartsWith (name + "="), "end " + name))
            << c.knob;
        log.clear();
    }
}

/* A host closes the window in the middle of a drag and opens it again; the button was let go while no window was
   there. The framework hears of the release only when the pointer first moves over the new window, and hands it to
   whatever lies beneath, which never saw the press: the portal display must not leave a portal that the host
   entered, nor the knob end a gesture it never began. */
TEST_F (EditorWindowMouse, AReleaseThatOutlivedItsWindowChangesNothingInTheNext)
{
    pastFirstLaunch();

    for (const auto* beneath : { "Portal Display", "Attack Knob" })
    {
        SCOPED_TRACE (beneath);

        {
            RealWindow closedMidDrag (processor, firstWindowPlace);
            const auto knob = closedMidDrag.centreOf ("Void Knob");
            closedMidDrag.press (knob, left);
            closedMidDrag.dragTo (knob.translated (0, -10));
        }

        hostSets ("ENTER Portal", 1.0f);
        RealWindow window (processor, firstWindowPlace);
        window.moveTo (window.centreOf (beneath));

        EXPECT_THAT (log.entries, IsEmpty());
        EXPECT_EQ (valueOf ("ENTER Portal"), 1.0f);
        hostSets ("ENTER Portal", 0.0f);
    }
}

TEST_F (EditorWindowMouse, ARightPressOnAnyChildOpensOneMenuAndTheWindowClosesEveryMenuItOpened)
{
    const auto desktopBefore = juce::Desktop::getInstance().getNumComponents();
    RealWindow window (processor, firstWindowPlace);

    struct Case
    {
        const char* child;
        juce::Point<int> at;
    };

    // Each press lies outside the menu that the one before opened at the pointer, below and to its right.
    for (const auto& c : { Case{ "Mix Knob", { 404, 489 } }, Case{ "First Launch", { 599, 64 } },
                           Case{ "Portal Display", { 250, 220 } }, Case{ "Boring Area", { 100, 478 } },
                           Case{ "Background", { 20, 200 } } })
    {
        auto* child = window.get().findChildWithID (c.child);
        auto* hit = window.get().getComponentAt (c.at);
        ASSERT_TRUE (child != nullptr && (hit == child || child->isParentOf (hit))) << c.child;

        // The press closes the menu before it, as a press outside a menu does, and opens its own.
        window.click (c.at, right);
        EXPECT_EQ (countShownMenus(), 1) << c.child;
        EXPECT_TRUE (testing_support::runMessageLoopUntil (closedWindowsAreGone)) << c.child;
        EXPECT_EQ (countShownMenus(), 1) << c.child;
        EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), desktopBefore + 2) << c.child;
    }

    // The right press on the knob began and ended a gesture; it wrote nothing.
    EXPECT_THAT (log.entries, ElementsAre ("begin Mix", "end Mix"));

    window.close();
    EXPECT_EQ (countShownMenus(), 0) << "a menu outlived its window";
    EXPECT_TRUE (testing_support::runMessageLoopUntil (closedWindowsAreGone));
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), desktopBefore);
    EXPECT_FALSE (processor.instanceStorage->resetRequested.load()) << "a closed menu chose nothing";
}

TEST_F (EditorWindowMouse, AnotherWindowsMenuOutlivesTheClosingOfTheFirst)
{
    ZorvaneAudioProcessor otherProcessor;
    RealWindow first (processor, { 20, 20 });
    RealWindow second (otherProcessor, { 560, 420 });

    first.click ({ 100, 100 }, right);
    ASSERT_EQ (countShownMenus(), 1);

    // The press in the second window closes the first window's menu and opens its own; the host closes
    // the first window at once, before the first menu's late result arrives. (Later the framework may
    // close the second menu itself while the focus moves between windows.)
    second.click ({ 400, 200 }, right);
    first.close();

    EXPECT_EQ (countShownMenus(), 1) << "the second window's menu was closed with the first window";

    second.close();
    EXPECT_EQ (countShownMenus(), 0);
}

TEST_F (EditorWindowMouse, TheFirstLaunchOverlayBlocksTheKnobsBeneathItUntilThePortalIsFirstPlayed)
{
    RealWindow window (processor, firstWindowPlace);
    auto& overlay = *window.get().findChildWithID ("First Launch");
    ASSERT_TRUE (overlay.isVisible());

    for (const auto& c : allKnobs)
    {
        const auto knob = window.get().findChildWithID (c.knob)->getBounds().getCentre();

        if (!overlay.getBounds().contains (knob))
            continue;

        dragUp (window, knob, 20);
        EXPECT_THAT (log.entries, IsEmpty()) << c.knob << " took a drag through the overlay";
    }

    window.click (window.centreOf ("Portal Display"), left);
    ASSERT_FALSE (overlay.isVisible());
    log.clear();

    dragUp (window, window.centreOf ("Attack Knob"), 20);
    EXPECT_THAT (log.entries,
                 ElementsAre ("begin Attack", StartsWith ("Attack="), StartsWith ("Attack="), "end Attack"));
}

TEST_F (EditorWindowMouse, TheModulationOffOverlayBlocksTheModulationControlsWhileModulationIsOff)
{
    pastFirstLaunch();
    hostSets ("Sigil Enable", 0.0f);
    RealWindow window (processor, firstWindowPlace);
    auto& overlay = *window.get().findChildWithID ("Mod Off Overlay");
    auto& sigilPanel = *window.get().findChildWithID ("Sigil Select Panel");
    ASSERT_TRUE (testing_support::runMessageLoopUntil ([&] { return overlay.isVisible(); }));

    for (const auto* id : { "Mod Depth Knob", "Mod Rate Knob", "Sigil Select Open" })
    {
        const auto centre = window.get().findChildWithID (id)->getBounds().getCentre();
        ASSERT_EQ (window.get().getComponentAt (centre), &overlay) << id;

        dragUp (window, centre, 20);
        EXPECT_THAT (log.entries, IsEmpty()) << id << " took a drag through the overlay";
        EXPECT_FALSE (sigilPanel.isVisible()) << id;
    }

    hostSets ("Sigil Enable", 1.0f);
    ASSERT_TRUE (testing_support::runMessageLoopUntil ([&] { return !overlay.isVisible(); }));

    dragUp (window, window.centreOf ("Mod Depth Knob"), 20);
    EXPECT_THAT (log.entries, ElementsAre ("begin Sigil Depth", StartsWith ("Sigil Depth="),
                                           StartsWith ("Sigil Depth="), "end Sigil Depth"));
}

TEST_F (EditorWindowMouse, TheMenuTakesTheWindowsHostScaleOpensWhereThePressWasAndItsItemsWork)
{
    struct Shown
    {
        float scale;
        juce::Rectangle<int> menuOnScreen;
        juce::Point<int> pressOnScreen;
        // The framework lifts the menu by its border, so that its first item begins at the pointer.
        int border;
    };

    const auto openMenuAndChooseReset = [this] (float scale)
    {
        RealWindow window (processor, firstWindowPlace, scale);
        const juce::Point<int> press{ 120, 100 };
        window.click (press, right);

        auto& menu = shownMenu();
        const Shown shown{ scale, menu.getPeer()->getBounds(), window.get().localPointToGlobal (press),
                           menu.getLookAndFeel().getPopupMenuBorderSize() };

        // The menu takes no release as a choice until it has been open for a quarter of a second.
        testing_support::runMessageLoop (300);
        auto& resetItem = *menu.getChildComponent (0);
        const auto onItem = menu.getLocalPoint (&resetItem, resetItem.getLocalBounds().getCentre());
        testing_support::sendMouseEvent (menu, onItem);
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withFlags (left);
        testing_support::sendMouseEvent (menu, onItem);
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons();
        testing_support::sendMouseEvent (menu, onItem);

        EXPECT_TRUE (
            testing_support::runMessageLoopUntil ([this] { return processor.instanceStorage->resetRequested.load(); }))
            << "a click on \"Reset All to Default\" at scale " << scale << " chose nothing";
        processor.instanceStorage->resetRequested = false;
        return shown;
    };

    const auto atOne = openMenuAndChooseReset (1.0f);
    const auto atTwo = openMenuAndChooseReset (2.0f);

    EXPECT_NEAR (atTwo.menuOnScreen.getWidth(), 2 * atOne.menuOnScreen.getWidth(), 1);
    EXPECT_NEAR (atTwo.menuOnScreen.getHeight(), 2 * atOne.menuOnScreen.getHeight(), 1);

    for (const auto& shown : { atOne, atTwo })
    {
        EXPECT_NEAR (shown.menuOnScreen.getX(), shown.pressOnScreen.x, 1) << "scale " << shown.scale;
        EXPECT_NEAR (shown.menuOnScreen.getY(), shown.pressOnScreen.y - shown.border * shown.scale, 1)
            << "scale " << shown.scale;
    }
}

TEST_F (EditorWindowMouse, APressOnAKnobWhileTheMenuIsOpenClosesTheMenuAtOnceAndTurnsTheKnob)
{
    pastFirstLaunch();
    RealWindow window (processor, firstWindowPlace);
    window.click ({ 100, 100 }, right);
    ASSERT_EQ (countShownMenus(), 1);

    // The window is the active one already, so nothing raises it: the press goes straight to it.
    const auto knob = window.centreOf ("Attack Knob");
    testing_support::sendMouseEvent (window.get(), knob);
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withFlags (left);
    testing_support::sendMouseEvent (window.get(), knob);
    EXPECT_EQ (countShownMenus(), 0);

    window.dragTo (knob.translated (0, -20));
    window.release (knob.translated (0, -20));
    EXPECT_THAT (log.entries,
                 ElementsAre ("begin Attack", logged ("Attack", afterDrag (1, 5000, 1000, 20)), "end Attack"));
}
