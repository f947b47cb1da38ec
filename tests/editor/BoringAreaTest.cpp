// Tests of the bottom strip: the build label by plug-in format and the Help toggle's announcements.
#include "editor/BoringArea.h"

#include "EditorTestSupport.h"

#include <gmock/gmock.h>

using namespace editor_testing;
using testing::ElementsAre;
using testing::IsEmpty;
using Wrapper = juce::AudioProcessor::WrapperType;

TEST (BoringAreaBuildText, NamesTheFormatByItsWrapperTypeNotItsNumber)
{
    struct Case
    {
        Wrapper wrapper;
        const char* text;
    };

    // The text is keyed by the wrapper enum. Both AudioUnit kinds share one label, and Standalone
    // and Undefined leave nothing after the space.
    for (const auto& c : { Case{ juce::AudioProcessor::wrapperType_VST3, "v1.02.132 VST3" },
                           Case{ juce::AudioProcessor::wrapperType_VST, "v1.02.132 VST" },
                           Case{ juce::AudioProcessor::wrapperType_AAX, "v1.02.132 AAX" },
                           Case{ juce::AudioProcessor::wrapperType_AudioUnit, "v1.02.132 AU" },
                           Case{ juce::AudioProcessor::wrapperType_AudioUnitv3, "v1.02.132 AU" },
                           Case{ juce::AudioProcessor::wrapperType_Standalone, "v1.02.132 " },
                           Case{ juce::AudioProcessor::wrapperType_Undefined, "v1.02.132 " } })
        EXPECT_EQ (BoringArea::buildText (c.wrapper), c.text) << (int) c.wrapper;
}

TEST (BoringArea, ShowsTheBuildTextInALabelThatLetsTheMouseThrough)
{
    // The second argument is the Help button's starting state; the next test starts it on.
    BoringArea strip (juce::AudioProcessor::wrapperType_VST3, false);
    auto* label = dynamic_cast<juce::Label*> (strip.findChildWithID ("Build String"));
    auto* button = dynamic_cast<juce::Button*> (strip.findChildWithID ("Help Button"));

    ASSERT_NE (label, nullptr);
    ASSERT_NE (button, nullptr);
    EXPECT_EQ (label->getText(), "v1.02.132 VST3");
    EXPECT_EQ (label->getJustificationType(), juce::Justification::right);
    EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0xFFFFFFFF));
    // The label passes mouse clicks through, and sits below the button in child order so it cannot
    // cover it.
    EXPECT_FALSE (takesClicks (*label));
    EXPECT_LT (strip.getIndexOfChildComponent (label), strip.getIndexOfChildComponent (button)) << "beneath the button";
    EXPECT_EQ (strip.font.getTypefaceName(), "arial");
    EXPECT_FLOAT_EQ (strip.font.getHeight(), 10.0f);
}

TEST (BoringArea, TheHelpButtonStartsAsToldAndAnnouncesEveryChangeButNoRepeat)
{
    BoringArea strip (juce::AudioProcessor::wrapperType_VST3, true);
    Receiver receiver;
    Signals::connect (strip.helpToggled, &Receiver::toggled, &receiver);
    auto* button = dynamic_cast<juce::Button*> (strip.findChildWithID ("Help Button"));
    ASSERT_NE (button, nullptr);
    EXPECT_TRUE (strip.isHelpOn());
    // The starting state is never announced; only changes after construction are.
    EXPECT_THAT (receiver.values, IsEmpty());

    // The click turns help off and announces false. setHelpOn (false) changes nothing and stays
    // silent. The first setHelpOn (true) announces true, and the repeat does not.
    ui_testing::click (*button);
    EXPECT_FALSE (strip.isHelpOn());

    strip.setHelpOn (false);
    strip.setHelpOn (true);
    strip.setHelpOn (true);

    EXPECT_THAT (receiver.values, ElementsAre (false, true));
}
