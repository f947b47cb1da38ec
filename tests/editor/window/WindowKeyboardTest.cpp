// The plug-in window on a display leaves the keyboard to the host: keys typed after a click in it change nothing.
#include "RealWindow.h"
#include "ui/WidgetTestFixture.h"

#include <gmock/gmock.h>

#include <stdexcept>

using testing::IsEmpty;
using testing_support::deliverPendingMessages;
using testing_support::runMessageLoopUntil;
using window_testing::RealWindow;

namespace
{
constexpr auto left = juce::ModifierKeys::leftButtonModifier;

struct Control
{
    // The child's component ID, behind its parent's and a slash when it lies inside another child.
    const char* path;
    bool insideSigilPanel;
};

// Every button and every knob of the window; the sigil buttons are clicked inside their open panel.
const Control allControls[] = {
    { "Void Knob", false },
    { "Dosage Knob", false },
    { "Secret Knob", false },
    { "Attack Knob", false },
    { "Release Knob", false },
    { "Mod Depth Knob", false },
    { "Mod Rate Knob", false },
    { "Mix Knob", false },
    { "XY Flip", false },
    { "Mod Enable", false },
    { "Sigil Select Open", false },
    { "Void XY Select/radio 1", false },
    { "Void XY Select/radio 2", false },
    { "Dosage XY Select/radio 1", false },
    { "Dosage XY Select/radio 2", false },
    { "Secret XY Select/radio 1", false },
    { "Secret XY Select/radio 2", false },
    { "Boring Area/Help Button", false },
    { "Sigil Select Panel/sigil0", true },
    { "Sigil Select Panel/sigil1", true },
    { "Sigil Select Panel/sigil2", true },
    { "Sigil Select Panel/sigil3", true },
    { "Sigil Select Panel/sigil4", true },
    { "Sigil Select Panel/sigil5", true },
    { "Sigil Select Panel/sigil6", true },
    { "Sigil Select Panel/sigil7", true },
    { "Sigil Select Panel/sigil8", true },
    { "Sigil Select Panel/sigil9", true },
    { "Sigil Select Panel/sigil10", true },
    { "Sigil Select Panel/sigil11", true },
};

struct Key
{
    const char* name;
    int code;
    juce::juce_wchar character;
};

// Return clicks a framework button that holds the focus; Tab moves the focus on from whatever holds it.
const Key keysTheWindowDoesNotUse[] = {
    { "Return", juce::KeyPress::returnKey, '\r' },
    { "Space", juce::KeyPress::spaceKey, ' ' },
    { "Tab", juce::KeyPress::tabKey, '\t' },
};

juce::Component& findControl (juce::Component& window, const juce::String& path)
{
    auto* component = &window;

    for (const auto& id : juce::StringArray::fromTokens (path, "/", {}))
        if (component = component->findChildWithID (id); component == nullptr)
            throw std::runtime_error (("no control " + path).toStdString());

    return *component;
}

class EditorWindowKeyboard : public ui_testing::WidgetTest
{
protected:
    void SetUp() override
    {
        if (!window_testing::hasWindowDisplay())
            GTEST_SKIP() << "needs the virtual display of the window test";

        // The user has played the portal before, so the first-launch overlay covers no knob.
        preferences.writePreferences ("{\"FIRSTLAUNCH\":1}");
    }

    // Modulation on and no map, so that no overlay covers a control and every macro knob takes clicks.
    void makeEveryControlReachable()
    {
        hostSets ("Sigil Enable", 1.0f);

        for (const auto* map : { "Void Map", "Dose Map", "Secret Map" })
            hostSets (map, 0.0f);
    }
};
} // namespace

TEST_F (EditorWindowKeyboard, KeysTypedAfterAClickOnAnyControlGoToTheHostAndChangeNothing)
{
    RealWindow window (processor, { 40, 40 });
    auto& editor = window.get();
    auto& sigilPanel = findControl (editor, "Sigil Select Panel");
    auto& helpPanel = findControl (editor, "Help Panel");

    for (const auto& c : allControls)
    {
        makeEveryControlReachable();
        sigilPanel.setVisible (c.insideSigilPanel);

        auto& control = findControl (editor, c.path);
        const auto centre = editor.getLocalPoint (&control, control.getLocalBounds().getCentre());
        ASSERT_TRUE (runMessageLoopUntil (
            [&]
            {
                auto* hit = editor.getComponentAt (centre);
                return hit == &control || control.isParentOf (hit);
            }))
            << c.path << " never took the mouse";

        window.click (centre, left);
        deliverPendingMessages();
        log.clear();
        const auto sigilPanelShown = sigilPanel.isVisible();
        const auto helpShown = helpPanel.isVisible();

        for (const auto& key : keysTheWindowDoesNotUse)
            EXPECT_FALSE (window.typeKey (key.code, key.character)) << c.path << ": the window used " << key.name;

        deliverPendingMessages();
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), nullptr) << c.path;
        EXPECT_THAT (log.entries, IsEmpty()) << c.path;
        EXPECT_EQ (sigilPanel.isVisible(), sigilPanelShown) << c.path;
        EXPECT_EQ (helpPanel.isVisible(), helpShown) << c.path;
    }
}
