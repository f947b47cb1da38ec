// Tests of the radio toggle group over a choice parameter: clicks, the absence of gestures, polling.
#include "ui/RadioToggleButton.h"

#include "WidgetTestFixture.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;
using ui_testing::click;

namespace
{
// WidgetTest supplies parameter(), hostSets() and the log of host writes used below.
class RadioToggleButtonTest : public ui_testing::WidgetTest
{
protected:
    // Collects the toggle state of each child button in order.
    static std::vector<bool> lit (const RadioToggleButton& group)
    {
        std::vector<bool> states;

        for (const auto& button : group.buttons)
            states.push_back (button->getToggleState());

        return states;
    }
};
} // namespace

// Choice index n lights button n-1, and index 0 lights none, so there is one button fewer than
// choices.
TEST_F (RadioToggleButtonTest, HasOneButtonPerChoiceAfterTheFirstAsItsChildren)
{
    RadioToggleButton group (parameter<juce::AudioParameterChoice> ("Void Map"), 62.0f);

    ASSERT_EQ (group.buttons.size(), 2u);
    ASSERT_EQ (group.getNumChildComponents(), 2);
    EXPECT_EQ (group.getChildComponent (0), group.buttons[0].get());
    EXPECT_EQ (group.buttons[0]->getComponentID(), "radio 1");
    EXPECT_EQ (group.buttons[1]->getComponentID(), "radio 2");
    EXPECT_THAT (lit (group), ElementsAre (false, false)) << "\"None\" lights no button";

    // The host sets 2 before construction, and the new group shows that value straight away.
    hostSets ("Dose Map", 2.0f);
    RadioToggleButton doseGroup (parameter<juce::AudioParameterChoice> ("Dose Map"), 62.0f);
    EXPECT_THAT (lit (doseGroup), ElementsAre (false, true));
}

// Clicking a lit button again selects index 0. Each click writes the value once, and the log holds
// no gesture entries.
TEST_F (RadioToggleButtonTest, ClicksSelectAChoiceOrNoneWithoutGestures)
{
    RadioToggleButton group (parameter<juce::AudioParameterChoice> ("Void Map"), 62.0f);

    click (*group.buttons[1]);
    EXPECT_THAT (lit (group), ElementsAre (false, true));

    click (*group.buttons[0]);
    EXPECT_THAT (lit (group), ElementsAre (true, false)) << "the other button goes off at once";

    click (*group.buttons[0]);
    EXPECT_THAT (lit (group), ElementsAre (false, false));

    EXPECT_THAT (log.entries, ElementsAre ("Void Map=2.00", "Void Map=1.00", "Void Map=0.00"));
}

// timerCallback reads the parameter and relights the buttons. The empty log shows that following
// the host never writes back.
TEST_F (RadioToggleButtonTest, FollowsTheHostWithoutWriting)
{
    RadioToggleButton group (parameter<juce::AudioParameterChoice> ("Dose Map"), 62.0f);

    hostSets ("Dose Map", 2.0f);
    group.timerCallback();
    EXPECT_THAT (lit (group), ElementsAre (false, true));

    hostSets ("Dose Map", 1.0f);
    group.timerCallback();
    EXPECT_THAT (lit (group), ElementsAre (true, false));

    hostSets ("Dose Map", 0.0f);
    group.timerCallback();
    EXPECT_THAT (lit (group), ElementsAre (false, false));

    EXPECT_THAT (log.entries, IsEmpty());
}
