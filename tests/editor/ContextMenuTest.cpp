// Tests of the context menu: where it opens, its items and ticks, and what each choice does.
#include "editor/ContextMenu.h"
#include "editor/CreditsLinks.h"

#include "EditorTestSupport.h"

#include <gmock/gmock.h>

using namespace editor_testing;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace
{
// One line per item: its ID and text, then "off" when disabled and "ticked" when ticked.
std::vector<std::string> describe (const juce::PopupMenu& menu)
{
    // Separators become "---" and submenus their text plus " >", so whole menus compare as string
    // lists.
    std::vector<std::string> lines;

    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
    {
        const auto& item = items.getItem();

        if (item.isSeparator)
            lines.push_back ("---");
        else if (item.subMenu != nullptr)
            lines.push_back (item.text.toStdString() + " >");
        else
            lines.push_back (std::to_string (item.itemID) + " " + item.text.toStdString()
                             + (item.isEnabled ? "" : " off") + (item.isTicked ? " ticked" : ""));
    }

    return lines;
}

// Matches on text and requires a submenu. It throws rather than returning a null reference, so a
// missing submenu fails the test.
const juce::PopupMenu& subMenu (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        if (items.getItem().text == text && items.getItem().subMenu != nullptr)
            return *items.getItem().subMenu;

    throw std::runtime_error (("no submenu " + text).toStdString());
}

class ContextMenuTest : public EditorTest
{
protected:
    // Opens the editor and swaps the shared link opener for one that records each URL. The
    // destructor puts the previous opener back so later tests see it.
    ContextMenuTest()
    {
        open();
        previousOpener = creditsLinkOpener();
        creditsLinkOpener() = [this] (const juce::URL& link)
        {
            openedLinks.push_back (link.toString (false).toStdString());
        };
    }

    ~ContextMenuTest() override { creditsLinkOpener() = previousOpener; }

    // A right press on the window, at a moment of its own.
    void rightPress (juce::Component& target)
    {
        // Each press gets a new, later time, because presses sharing one time count as a single
        // press.
        editor->mouseDown (pressAt (target, { 5, 5 }, right, juce::Time (++pressTime)));
    }

    const juce::PopupMenu& openMenu()
    {
        rightPress (*editor);
        // Returns the most recently shown menu recorded by the test support.
        return menus.back();
    }

    std::vector<std::string> openedLinks;

private:
    LinkOpener previousOpener;
    juce::int64 pressTime = 1000;
};
} // namespace

TEST_F (ContextMenuTest, ARightPressAnywhereOpensOneMenuAndNoOtherPressDoes)
{
    // One right press on each of six areas must open six menus.
    for (const auto* id : { "Background", "Portal Display", "Void Knob", "Mod Enable", "First Launch", "Boring Area" })
        rightPress (child (id));

    EXPECT_EQ (menus.size(), 6u);

    // Left, middle, shift-left and ctrl-left presses open nothing, leaving the count at 6.
    for (const auto& modifiers :
         { left, middle, leftShift,
           juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier) })
        editor->mouseDown (pressAt (*editor, { 5, 5 }, modifiers, juce::Time (5000)));

    EXPECT_EQ (menus.size(), 6u);
}

TEST_F (ContextMenuTest, APressThatReachesTheWindowTwiceOpensOneMenu)
{
    // The window listens to itself as well as to its children.
    const auto press = pressAt (*editor, { 300, 460 }, right, juce::Time (7000));
    // The same event, with the same time, delivered twice opens one menu; a press at a new time
    // opens another.
    editor->mouseDown (press);
    editor->mouseDown (press);
    EXPECT_EQ (menus.size(), 1u);

    editor->mouseDown (pressAt (*editor, { 300, 460 }, right, juce::Time (7400)));
    EXPECT_EQ (menus.size(), 2u);
}

TEST_F (ContextMenuTest, HoldsItsItemsAndSubmenusWithTheCurrentTicks)
{
    const auto& menu = openMenu();

    // Items 3, 4 and 5 are disabled. Nausea has ID 99999 and starts ticked.
    EXPECT_THAT (describe (menu),
                 ElementsAre ("1 Reset All to Default", "2 Fuck Me Up", "3 Photograph UFO off",
                              "99999 Enable Nausea ticked", "---", "4 Wish It Had Presets off", "5 Vivisect Audio off",
                              "---", "6 Help", "MIDI >", "---", "Software We Use >"));
    EXPECT_THAT (describe (subMenu (menu, "Software We Use")),
                 ElementsAre ("90 Font 'Hack' from Source Foundry", "91 JUCE", "92 Intel IPP", "93 VST by Steinberg"));
    EXPECT_THAT (describe (subMenu (menu, "MIDI")),
                 ElementsAre ("CC X >", "CC Y >", "CC Enter Portal >", "CC Mod Rate Offset >", "CC Mod Depth >"));

    struct Group
    {
        const char* title;
        int base;
        int ticked;
    };

    // Each controller submenu lists 0 to 127 with IDs base + n, ticking the current number, e.g.
    // CC Y base 300 ticks item 313 for 13.
    for (const auto& g : { Group{ "CC X", 100, 12 }, Group{ "CC Y", 300, 13 }, Group{ "CC Enter Portal", 500, 92 },
                           Group{ "CC Mod Rate Offset", 700, 10 }, Group{ "CC Mod Depth", 900, 1 } })
    {
        std::vector<std::string> expected;

        for (int n = 0; n < 128; ++n)
            expected.push_back (std::to_string (g.base + n) + " " + std::to_string (n)
                                + (n == g.ticked ? " ticked" : ""));

        EXPECT_THAT (describe (subMenu (subMenu (menu, "MIDI"), g.title)), ElementsAreArray (expected)) << g.title;
    }
}

TEST_F (ContextMenuTest, SetsItsColoursOnTheWindowsLookAndFeel)
{
    openMenu();
    auto& lookAndFeel = child ("Void Knob").getLookAndFeel();

    // The colours sit on the look-and-feel that the window's children share; the knob is only the
    // place they are read from.
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::backgroundColourId), juce::Colour (0xFF454545));
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::highlightedBackgroundColourId), juce::Colour (0xFF202020));
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::textColourId), juce::Colour (0xFFF8F8FF));
}

TEST_F (ContextMenuTest, NauseaAndHelpItemsShowAndFlipTheirStates)
{
    openMenu();
    // Choosing nausea turns it off on the display, stores "NAUSEA":0 in the preferences and
    // removes the tick.
    choose (ContextMenu::nauseaItem);
    EXPECT_FALSE (child<PortalDisplay> ("Portal Display").nausea());
    EXPECT_TRUE (preferences.readPreferences().contains ("\"NAUSEA\":0"));
    EXPECT_EQ (describe (openMenu())[3], "99999 Enable Nausea");

    // The first Help choice shows the panel, turns the strip's toggle on and renames the item
    // Close Help. The second hides it and clears helpOpen.
    choose (ContextMenu::helpItem);
    EXPECT_TRUE (child ("Help Panel").isVisible());
    EXPECT_TRUE (child<BoringArea> ("Boring Area").isHelpOn());
    EXPECT_EQ (describe (openMenu())[8], "6 Close Help");

    choose (ContextMenu::helpItem);
    EXPECT_FALSE (child ("Help Panel").isVisible());
    EXPECT_FALSE (processor.instanceStorage->helpOpen);
}

TEST_F (ContextMenuTest, ResetAndRandomiseAreServedByTheNextBlock)
{
    // Non-default values make the reset visible: attack must return to 1000 and XY invert to off.
    hostSets ("Attack", 3000.0f);
    hostSets ("XY invert", 1.0f);
    processor.prepareToPlay (48000.0, 64);
    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;

    openMenu();
    // Choosing only raises a flag; the next processBlock performs the reset or randomise and
    // lowers the flag.
    choose (ContextMenu::resetItem);
    EXPECT_TRUE (processor.instanceStorage->resetRequested.load());
    buffer.clear();
    processor.processBlock (buffer, midi);
    EXPECT_FALSE (processor.instanceStorage->resetRequested.load());
    EXPECT_FLOAT_EQ (processor.params.attack->get(), 1000.0f);
    EXPECT_FALSE (processor.params.xyInvert->get());

    openMenu();
    choose (ContextMenu::randomiseItem);
    EXPECT_TRUE (processor.instanceStorage->randomiseRequested.load());
    processor.processBlock (buffer, midi);
    EXPECT_FALSE (processor.instanceStorage->randomiseRequested.load());
    EXPECT_NE (processor.params.attack->get(), 1000.0f);
}

TEST_F (ContextMenuTest, DismissingTheMenuChangesNothing)
{
    openMenu();
    // Item 0 is a dismissed menu, so nothing may change and no link may open.
    choose (0);

    EXPECT_FALSE (processor.instanceStorage->resetRequested.load());
    EXPECT_FALSE (processor.instanceStorage->randomiseRequested.load());
    EXPECT_TRUE (child<PortalDisplay> ("Portal Display").nausea());
    EXPECT_FALSE (child ("Help Panel").isVisible());
    EXPECT_THAT (openedLinks, IsEmpty());
}

TEST_F (ContextMenuTest, AChosenControllerNumberIsUsedAtOnceAndByTheNextInstance)
{
    openMenu();
    // 364 is CC Y (base 300) number 64. It sets ccY at once, leaves only that key in the
    // preferences, and ticks entry 64 when the menu reopens.
    choose (300 + 64);

    EXPECT_EQ (processor.instanceStorage->ccY.load(), 64);
    EXPECT_EQ (preferences.readPreferences(), "{\"CC_Y\":64}");
    EXPECT_EQ (describe (subMenu (subMenu (openMenu(), "MIDI"), "CC Y"))[64], "364 64 ticked");

    struct Case
    {
        int base, number;
        std::atomic<int> InstanceStorage::*field;
        const char* key;
    };

    // Each remaining group is checked through a pointer to its InstanceStorage field, from number
    // 0 up to 127.
    for (const auto& c :
         { Case{ 100, 0, &InstanceStorage::ccX, "CC_X" }, Case{ 500, 127, &InstanceStorage::ccToggle, "CC_TOGGLE" },
           Case{ 700, 33, &InstanceStorage::ccModRate, "CC_MOD_RATE" },
           Case{ 900, 2, &InstanceStorage::ccModDepth, "CC_MOD_DEPTH" } })
    {
        openMenu();
        choose (c.base + c.number);
        EXPECT_EQ ((processor.instanceStorage.get()->*c.field).load(), c.number) << c.key;
        EXPECT_TRUE (
            preferences.readPreferences().contains ("\"" + juce::String (c.key) + "\":" + juce::String (c.number)))
            << c.key;
    }

    // A new processor reads the stored preferences, so it starts with the numbers chosen above.
    ZorvaneAudioProcessor next;
    EXPECT_EQ (next.instanceStorage->ccY.load(), 64);
    EXPECT_EQ (next.instanceStorage->ccToggle.load(), 127);
}

TEST_F (ContextMenuTest, EachCreditsItemOpensItsOwnPageThroughTheOneOpener)
{
    // Each credits choice goes through the replaced opener, in menu order, and every link must use
    // https.
    for (const auto item : { ContextMenu::hackFontLinkItem, ContextMenu::juceLinkItem, ContextMenu::ippLinkItem,
                             ContextMenu::vstLinkItem })
    {
        openMenu();
        choose (item);
    }

    EXPECT_THAT (openedLinks,
                 ElementsAre (hackFontLink.toString (false).toStdString(), juceLink.toString (false).toStdString(),
                              ippLink.toString (false).toStdString(), vstLink.toString (false).toStdString()));

    for (const auto& link : openedLinks)
        EXPECT_TRUE (juce::String (link).startsWith ("https://")) << link;
}

TEST_F (ContextMenuTest, AChoiceMadeAfterTheWindowClosedReachesNothing)
{
    openMenu();
    // The chooser is copied before the editor is destroyed, so the choice arrives after the window
    // is gone; the reset flag must stay clear.
    auto chooseLater = choose;
    editor.reset();

    chooseLater (ContextMenu::resetItem);

    EXPECT_FALSE (processor.instanceStorage->resetRequested.load());
}
