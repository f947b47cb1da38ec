// Tests of the parameter-bound image button: clicks, gestures, polling and the layout hitbox.
#include "ui/GloamImageButton.h"

#include "WidgetTestFixture.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;
using ui_testing::click;

namespace
{
using GloamImageButtonTest = ui_testing::WidgetTest;
}

// A toggling button shows its new state at once, and it writes that state to its parameter inside
// one begin/end gesture. A later value set by the host only reaches the button when timerCallback
// polls the parameter, and that poll must log no gesture of its own.
TEST_F (GloamImageButtonTest, AClickFlipsTheParameterInsideOneGestureAndTheHostIsFollowed)
{
    // As the window makes "Mod Enable": bound to "Sigil Enable" (on by default), toggling on click.
    GloamImageButton button ("Mod Enable", parameter<juce::AudioParameterBool> ("Sigil Enable"));
    button.setClickingTogglesState (true);
    ASSERT_TRUE (button.getToggleState());

    click (button);
    EXPECT_FALSE (button.getToggleState()) << "shows off at once";
    EXPECT_THAT (log.entries, ElementsAre ("begin Sigil Enable", "Sigil Enable=0.00", "end Sigil Enable"));

    hostSets ("Sigil Enable", 1.0f);
    button.timerCallback();
    EXPECT_TRUE (button.getToggleState());
    EXPECT_THAT (log.entries, IsEmpty()) << "following the host sends no click";
}

// This button is not set to toggle on click, so its own state never changes on a click. Each click
// writes the opposite of the parameter's current value, which gives 1, then 0, then 1 over three
// clicks. The poll that follows shows on, because the parameter holds 1.
TEST_F (GloamImageButtonTest, TheNewStateComesFromTheParameterSoAButtonThatDoesNotToggleStaysInStep)
{
    GloamImageButton button ("XY Flip", parameter<juce::AudioParameterBool> ("XY invert"));

    click (button);
    click (button);
    click (button);
    EXPECT_THAT (log.entries,
                 ElementsAre ("begin XY invert", "XY invert=1.00", "end XY invert", "begin XY invert", "XY invert=0.00",
                              "end XY invert", "begin XY invert", "XY invert=1.00", "end XY invert"));

    button.timerCallback();
    EXPECT_TRUE (button.getToggleState());
}

// With a null parameter, a click still flips the shown state from off to on. Nothing is written,
// timerCallback has no parameter to read, and the timer is never started.
TEST_F (GloamImageButtonTest, AnUnboundButtonWritesNothingAndPollsNothing)
{
    GloamImageButton button ("Sigil Select Open", nullptr);
    button.setClickingTogglesState (true);

    click (button);
    button.timerCallback();

    EXPECT_TRUE (button.getToggleState());
    EXPECT_FALSE (button.isTimerRunning());
    EXPECT_THAT (log.entries, IsEmpty());
}

// hitTest takes coordinates local to the button. Before a hitbox is set, the 40 by 40 bounds
// decide, so 39 hits and 40 misses. The hitbox is given in parent coordinates, and the button sits
// at (5, 5), so (10, 10, 20, 20) covers local 5 to 24: (5, 5) and (24, 24) hit, while (25, 25) and
// (4, 5) miss.
TEST (GloamImageButtonHitTest, TakesTheMouseInsideItsHitboxInParentCoordinatesOrElseInItsBounds)
{
    juce::Component parent;
    GloamImageButton button ("button", nullptr);
    parent.addAndMakeVisible (button);
    button.setBounds (5, 5, 40, 40);
    // Fully transparent images: transparency is never tested.
    const juce::Image clear (juce::Image::ARGB, 40, 40, true);
    button.setImages (false, false, false, clear, 1.0f, {}, clear, 1.0f, {}, clear, 1.0f, {}, 0.0f);

    struct Case
    {
        int x, y;
        bool hits;
    };

    for (const auto& c :
         { Case{ 0, 0, true }, Case{ 39, 39, true }, Case{ 40, 0, false }, Case{ 0, 40, false }, Case{ -1, 5, false } })
        EXPECT_EQ (button.hitTest (c.x, c.y), c.hits) << "no hitbox yet: " << c.x << ", " << c.y;

    button.setHitbox (10, 10, 20, 20);

    for (const auto& c : { Case{ 5, 5, true }, Case{ 24, 24, true }, Case{ 25, 25, false }, Case{ 0, 0, false },
                           Case{ 25, 5, false }, Case{ 5, 25, false }, Case{ 4, 5, false } })
        EXPECT_EQ (button.hitTest (c.x, c.y), c.hits) << "hitbox (10, 10, 20, 20): " << c.x << ", " << c.y;
}
