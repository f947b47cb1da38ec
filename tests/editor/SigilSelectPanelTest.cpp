// Tests of the sigil selection panel: its buttons, clicks without gestures and following the host.
#include "editor/SigilSelectPanel.h"

#include "EditorTestSupport.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;
using ui_testing::click;

namespace
{
// The constructor sets the host's sigil to 4 and ticks once, so each test starts with button 4
// lit.
class SigilSelectPanelTest : public ui_testing::WidgetTest
{
protected:
    SigilSelectPanelTest()
    {
        hostSets ("Sigil Select", 4.0f);
        panel.timerCallback();
    }

    // Returns the indices of the buttons whose toggle state is on, in button order.
    std::vector<int> litButtons() const
    {
        std::vector<int> lit;

        for (size_t k = 0; k < panel.buttons.size(); ++k)
            if (panel.buttons[k]->getToggleState())
                lit.push_back ((int) k);

        return lit;
    }

    SigilSelectPanel panel{ processor.params.sigilSelect };
};
} // namespace

TEST_F (SigilSelectPanelTest, HasOneRadioButtonPerSigilInChildOrder)
{
    // Twelve buttons with IDs sigil0 to sigil11 share radio group 420, so clicking one turns the
    // others off.
    ASSERT_EQ (panel.buttons.size(), 12u);
    ASSERT_EQ (panel.getNumChildComponents(), 12);

    for (int k = 0; k < 12; ++k)
    {
        auto& button = *panel.buttons[(size_t) k];
        EXPECT_EQ (panel.getChildComponent (k), &button);
        EXPECT_EQ (button.getComponentID(), "sigil" + juce::String (k));
        EXPECT_EQ (button.getRadioGroupId(), 420);
        EXPECT_TRUE (button.getClickingTogglesState());
        EXPECT_FALSE (button.getWantsKeyboardFocus());
    }
}

TEST_F (SigilSelectPanelTest, ChoosingASigilWritesItOnceWithoutAGesture)
{
    // A click writes the value once, with no begin or end gesture around it.
    click (*panel.buttons[9]);

    EXPECT_THAT (litButtons(), ElementsAre (9));
    EXPECT_THAT (log.entries, ElementsAre ("Sigil Select=9.00"));
    log.clear();

    // Clicking the lit button again writes nothing.
    click (*panel.buttons[9]);
    EXPECT_THAT (litButtons(), ElementsAre (9));
    EXPECT_THAT (log.entries, IsEmpty()) << "the lit sigil is chosen already";
}

TEST_F (SigilSelectPanelTest, FollowsTheHostWithinOneTickWithoutRunningClickFunctions)
{
    hostSets ("Sigil Select", 7.0f);
    panel.timerCallback();

    EXPECT_THAT (litButtons(), ElementsAre (7));
    EXPECT_THAT (log.entries, IsEmpty());
}

TEST_F (SigilSelectPanelTest, AClickBeforeTheTickFirstReassertsTheStaleSigil)
{
    hostSets ("Sigil Select", 7.0f);

    // The host moved to 7 with no tick, so the panel still holds 4. The click writes that stale 4
    // first and then 2.
    click (*panel.buttons[2]);

    EXPECT_THAT (log.entries, ElementsAre ("Sigil Select=4.00", "Sigil Select=2.00"));
}

TEST_F (SigilSelectPanelTest, EveryButtonIsOffUntilTheFirstTick)
{
    // No button is lit until the first tick, even though the timer is already running.
    SigilSelectPanel fresh{ processor.params.sigilSelect };

    for (const auto& button : fresh.buttons)
        EXPECT_FALSE (button->getToggleState());

    EXPECT_TRUE (fresh.isTimerRunning());
}
