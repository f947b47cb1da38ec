// Tests of the help panel: reading HELP documents, finding the entry under the mouse, value texts, drops and reloads.
#include "ui/EmbeddedResources.h"
#include "ui/GloamImageButton.h"
#include "ui/HelpPanel.h"
#include "ui/Layout.h"
#include "ui/TextureSlider.h"

#include "WidgetTestFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <utility>

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace
{
// The embedded bytes are read up to start plus size, so the array needs no terminating zero.
nlohmann::json embeddedHelp()
{
    return nlohmann::json::parse (EmbeddedResources::help_json,
                                  EmbeddedResources::help_json + EmbeddedResources::help_jsonSize);
}

// Builds one well-formed HELP entry with empty subtext and units; helpEntry ("Mine", 1) gives the
// title "Mine", the text "text of Mine" and places 1.
nlohmann::json helpEntry (const std::string& title, int places = 0)
{
    return {
        { "title", title }, { "text", "text of " + title }, { "subtext", "" }, { "units", "" }, { "places", places }
    };
}

// A window with the controls the help panel explains, laid out by the embedded LAYOUT document.
class HelpPanelTest : public ui_testing::WidgetTest
{
protected:
    // Members are built in declaration order, so every control exists before this body runs. The
    // IDs are set before layout.applyTo and before the hover areas are handed to the panel. The
    // sigil panel starts hidden so that it covers nothing until a test shows it. The panel is
    // added hidden with addChildComponent.
    HelpPanelTest()
    {
        for (auto* control : std::initializer_list<juce::Component*>{ &voidKnob, &xyFlip, &portal, &sigilPanel })
            window.addAndMakeVisible (control);

        voidKnob.setComponentID ("Void Knob");
        xyFlip.setComponentID ("XY Flip");
        portal.setComponentID ("Portal Display");
        sigilPanel.setComponentID ("Sigil Select Panel");
        sigilPanel.setVisible (false);
        window.addChildComponent (panel);

        layout.applyTo (&window, true, "");
        panel.setHoverAreas (layout.hoverAreas);
        // The knob reads its parameter here, so it already holds a value before any test hovers
        // over it.
        voidKnob.timerCallback();
    }

    // The value boxes that are showing, by component ID.
    std::vector<std::string> visibleBoxes() const
    {
        // Only visible ToolTip children are collected, in the panel's child order; other children
        // are skipped.
        std::vector<std::string> ids;

        for (auto* child : panel.getChildren())
            if (dynamic_cast<ToolTip*> (child) != nullptr && child->isVisible())
                ids.push_back (child->getComponentID().toStdString());

        return ids;
    }

    // The ID must name a child of the panel that is a ToolTip, because the dynamic_cast is to a
    // reference.
    ToolTip& box (const juce::String& id) { return dynamic_cast<ToolTip&> (*panel.findChildWithID (id)); }

    Layout layout{ processor.instanceStorage };
    juce::Component window;
    TextureSlider voidKnob{ parameter<juce::AudioParameterFloat> ("Void"), 25.0f, 0.01f };
    GloamImageButton xyFlip{ "XY Flip", parameter<juce::AudioParameterBool> ("XY invert") };
    juce::Component portal, sigilPanel;
    HelpPanel panel{ processor.instanceStorage };
};
} // namespace

// The embedded document has 16 entries. Each entry gets a ToolTip child whose ID is its name plus
// " Tooltip", and that child starts hidden. An entry with no LAYOUT bounds, such as "XY Flip",
// keeps an empty rectangle.
TEST_F (HelpPanelTest, ReadsTheEmbeddedDocumentWithOneHiddenValueBoxPerEntry)
{
    const auto& entries = panel.getEntries();
    EXPECT_EQ (entries.size(), 16u);
    EXPECT_FLOAT_EQ (panel.getToolTipFontSize(), 12.0f);

    const auto& voidEntry = entries.at ("Void Knob");
    EXPECT_EQ (voidEntry.title, "// Void //");
    EXPECT_EQ (voidEntry.name, "Void Knob");
    EXPECT_EQ (voidEntry.toolTipId, "Void Knob Tooltip");
    EXPECT_EQ (voidEntry.units, "Mpc");
    EXPECT_EQ (voidEntry.places, 2);
    EXPECT_FALSE (voidEntry.behind);
    EXPECT_TRUE (entries.at ("Portal Display").behind);

    for (const auto& [name, entry] : entries)
    {
        auto* valueBox = dynamic_cast<ToolTip*> (panel.findChildWithID (entry.toolTipId));
        ASSERT_NE (valueBox, nullptr) << name;
        EXPECT_FALSE (valueBox->isVisible()) << name;
    }

    EXPECT_EQ (panel.getComponentID(), "Help Panel");
    // Both flags start as true, so the check fails unless getInterceptsMouseClicks sets both of
    // them to false.
    bool takesClicks = true, childrenTakeClicks = true;
    panel.getInterceptsMouseClicks (takesClicks, childrenTakeClicks);
    EXPECT_FALSE (takesClicks || childrenTakeClicks) << "the controls beneath keep working";
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 691, 440));
    EXPECT_EQ (box ("Void Knob Tooltip").getBounds(), juce::Rectangle<int> (619, 73, 69, 17));
    EXPECT_EQ (box ("XY Flip Tooltip").getBounds(), juce::Rectangle<int>()) << "no LAYOUT entry";
}

// The entry of a visible control whose hover area holds the point wins. A point outside every
// area, such as (5, 5) or (680, 500), falls back to "Default". An entry marked behind, like
// "Portal Display", gives way to a control that overlaps it.
TEST_F (HelpPanelTest, FindsTheEntryWhoseVisibleControlsHoverAreaHoldsThePoint)
{
    struct Case
    {
        juce::Point<int> point;
        const char* entry;
    };

    for (const auto& c :
         { Case{ { 600, 60 }, "Void Knob" }, Case{ { 470, 380 }, "XY Flip" }, Case{ { 100, 100 }, "Portal Display" },
           Case{ { 300, 200 }, "Portal Display" }, Case{ { 5, 5 }, "Default" }, Case{ { 680, 500 }, "Default" } })
        EXPECT_EQ (panel.findEntryAt (c.point), c.entry) << c.point.toString();

    // The open sigil panel covers the portal, which lies behind, and (being in front) the flip button.
    sigilPanel.setVisible (true);
    EXPECT_EQ (panel.findEntryAt ({ 300, 200 }), "Sigil Select Panel");
    EXPECT_EQ (panel.findEntryAt ({ 470, 380 }), "Sigil Select Panel");
    EXPECT_EQ (panel.findEntryAt ({ 100, 100 }), "Portal Display");

    // Hiding a control takes its hover area out of the lookup, even though the area itself is
    // kept.
    voidKnob.setVisible (false);
    EXPECT_EQ (panel.findEntryAt ({ 600, 60 }), "Default") << "a hidden control has no help";
}

// followMouse (point, false) makes the entry under the point current. With true, meaning a button
// is held, the current entry stays even away from its area. The box text is the control's value
// with the entry's places and units: 12.5 with 2 places and "Mpc" shows "12.50 Mpc". Letting go
// over (5, 5) shows "Default", whose box has no text.
TEST_F (HelpPanelTest, ShowsTheEntryAndTheControlsValueWhileAButtonHoldsIt)
{
    panel.followMouse ({ 600, 60 }, false);

    EXPECT_EQ (panel.getCurrentEntry(), "Void Knob");
    EXPECT_EQ (panel.getShownTitle(), "// Void //");
    EXPECT_EQ (panel.getShownText().toStdString(), panel.getEntries().at ("Void Knob").text);
    EXPECT_TRUE (panel.getShownSubtext().isNotEmpty());
    EXPECT_EQ (box ("Void Knob Tooltip").getText(), "25.00 Mpc");
    EXPECT_THAT (visibleBoxes(), ElementsAre ("Void Knob Tooltip"));

    // Dragging the knob away from its hover area keeps its entry, and the box follows the value.
    hostSets ("Void", 12.5f);
    voidKnob.timerCallback();
    panel.followMouse ({ 5, 5 }, true);
    EXPECT_EQ (panel.getCurrentEntry(), "Void Knob");
    EXPECT_EQ (box ("Void Knob Tooltip").getText(), "12.50 Mpc");

    panel.followMouse ({ 5, 5 }, false);
    EXPECT_EQ (panel.getCurrentEntry(), "Default");
    EXPECT_EQ (panel.getShownTitle(), "// Zorvane - Expedition Document //");
    EXPECT_TRUE (panel.getShownSubtext().isEmpty());
    EXPECT_THAT (visibleBoxes(), ElementsAre ("Default Tooltip"));
    EXPECT_EQ (box ("Default Tooltip").getText(), "");
}

// A button's box reads the button's polled state, so each host change needs timerCallback before
// followMouse refreshes the text. A plain component such as the portal has no value, so its box is
// empty.
TEST_F (HelpPanelTest, ButtonsShowOnOrOffAndOtherControlsNoValue)
{
    hostSets ("XY invert", 1.0f);
    xyFlip.timerCallback();
    panel.followMouse ({ 470, 380 }, false);
    EXPECT_EQ (box ("XY Flip Tooltip").getText(), "On");

    hostSets ("XY invert", 0.0f);
    xyFlip.timerCallback();
    panel.followMouse ({ 470, 380 }, false);
    EXPECT_EQ (box ("XY Flip Tooltip").getText(), "Off");

    panel.followMouse ({ 100, 100 }, false);
    EXPECT_EQ (box ("Portal Display Tooltip").getText(), "");
}

// nlohmann::json keeps object keys sorted, so entries are read in alphabetical order. When "Mod
// Depth Knob" fails, the entries already read stay. The broken entry keeps the tooltip ID set
// before the failure, and every entry after it in that order is never read.
TEST_F (HelpPanelTest, AHelpTextThatFailsPartWayKeepsWhatWasRead)
{
    auto document = embeddedHelp();
    document["Help Text"]["Mod Depth Knob"].erase ("title");
    panel.loadFromText (document.dump());

    std::vector<std::string> names;

    for (const auto& [name, entry] : panel.getEntries())
        names.push_back (name);

    EXPECT_THAT (names,
                 UnorderedElementsAre ("Attack Knob", "Default", "Dosage Knob", "Dosage XY Select", "Mod Depth Knob"));
    EXPECT_EQ (panel.getEntries().at ("Dosage XY Select").title, "// Portal Axis Routing //");
    const auto& broken = panel.getEntries().at ("Mod Depth Knob");
    EXPECT_EQ (broken.toolTipId, "Mod Depth Knob Tooltip");
    EXPECT_EQ (broken.title, "");
    EXPECT_EQ (broken.name, "") << "fields after the failure keep their defaults";

    // An out-of-range "places" is a wrong value; one in range is kept within 0 to 10.
    panel.loadFromText (R"({ "Tool Tip Font Size": 9, "Help Text": {
        "A": { "title": "a", "text": "", "subtext": "", "units": "", "places": 25 },
        "B": { "title": "b", "text": "", "subtext": "", "units": "", "places": -3 },
        "C": { "title": "c", "text": "", "subtext": "", "units": "", "places": 1e12 },
        "D": { "title": "d", "text": "", "subtext": "", "units": "", "places": 1 } } })");
    // 25 is clamped to 10 and -3 is clamped to 0. The value 1e12 does not convert, so "C" keeps
    // the title read before it and loading stops, which leaves "D" unread. The font size, read
    // first, is still taken.
    EXPECT_EQ (panel.getEntries().at ("A").places, 10);
    EXPECT_EQ (panel.getEntries().at ("B").places, 0);
    EXPECT_EQ (panel.getEntries().at ("C").title, "c");
    EXPECT_EQ (panel.getEntries().count ("D"), 0u);
    EXPECT_FLOAT_EQ (panel.getToolTipFontSize(), 9.0f);

    // Without a font size the load fails after the table is cleared and before any entry is read,
    // so the table stays empty and the font size keeps the 9 from the previous load.
    document.erase ("Tool Tip Font Size");
    panel.loadFromText (document.dump());
    EXPECT_TRUE (panel.getEntries().empty()) << "the table was emptied before the failure";
    EXPECT_FLOAT_EQ (panel.getToolTipFontSize(), 9.0f);
}

// The only loaded entry, "Mystery", has no ToolTip child. Hovering first over (600, 60) and then
// over Mystery's area must end with the entry's title shown and no box visible.
TEST_F (HelpPanelTest, AnEntryWithoutAValueBoxShowsNoBox)
{
    juce::Component mystery;
    mystery.setComponentID ("Mystery");
    window.addAndMakeVisible (mystery);
    auto areas = layout.hoverAreas;
    // The layout's hover areas are copied so that the fixture's own layout is left unchanged.
    areas["Mystery"] = { 0, 0, 40, 40 };
    panel.setHoverAreas (areas);
    panel.loadFromText (
        nlohmann::json{ { "Tool Tip Font Size", 12 }, { "Help Text", { { "Mystery", helpEntry ("?") } } } }.dump());

    panel.followMouse ({ 600, 60 }, false);
    panel.followMouse ({ 10, 10 }, false);

    EXPECT_EQ (panel.getCurrentEntry(), "Mystery");
    EXPECT_EQ (panel.getShownTitle(), "?");
    EXPECT_TRUE (visibleBoxes().empty());
}

// Each refused case must leave the 16 embedded entries and create no file watcher. A document is
// refused if it is not HELP, does not start with a brace, does not parse, has no "FileType", or
// has a field of the wrong type. An accepted file replaces the table and sets the watcher in the
// instance's storage. The knob at 25 with 1 place and empty units then shows "25.0 ", with the
// value and units joined by a space.
TEST_F (HelpPanelTest, ADroppedFileIsTakenOnlyWhenItIsAWellFormedHelpDocument)
{
    // Writes the text through the fixture and returns the file's full path, as a drop would hand
    // it over.
    const auto path = [this] (const juce::String& name, const std::string& text)
    {
        return writeFile (name, juce::String::fromUTF8 (text.c_str())).getFullPathName();
    };
    const auto mine = nlohmann::json{ { "FileType", "HELP" },
                                      { "Tool Tip Font Size", 20 },
                                      { "Help Text", { { "Void Knob", helpEntry ("Mine", 1) } } } };
    auto wrongTitle = mine;
    wrongTitle["Help Text"]["Void Knob"]["title"] = 5;
    auto wrongSize = mine;
    wrongSize["Tool Tip Font Size"] = "big";

    const std::pair<juce::StringArray, const char*> refused[]{
        { {}, "no file" },
        { { path ("layout.json", R"({ "FileType": "LAYOUT" })") }, "a LAYOUT document" },
        { { path ("blank.json", " " + mine.dump()) }, "a blank before the brace" },
        { { path ("broken.json", "{ \"FileType\": \"HELP\"") }, "a brace but no JSON" },
        { { path ("untyped.json", R"({ "Tool Tip Font Size": 12 })") }, "no \"FileType\"" },
        { { path ("title.json", wrongTitle.dump()) }, "a title that is a number" },
        { { path ("size.json", wrongSize.dump()) }, "a font size that is a string" },
    };

    for (const auto& [files, what] : refused)
    {
        EXPECT_FALSE (panel.loadDroppedFile (files)) << what;
        EXPECT_EQ (panel.getEntries().size(), 16u) << what;
        EXPECT_EQ (processor.instanceStorage->helpFileWatcher, nullptr) << what;
    }

    EXPECT_TRUE (panel.loadDroppedFile ({ path ("mine.json", mine.dump()) }));
    EXPECT_EQ (panel.getEntries().size(), 1u);
    EXPECT_EQ (panel.getEntries().at ("Void Knob").title, "Mine");
    EXPECT_FLOAT_EQ (panel.getToolTipFontSize(), 20.0f);
    ASSERT_NE (processor.instanceStorage->helpFileWatcher, nullptr);

    panel.followMouse ({ 600, 60 }, false);
    EXPECT_EQ (box ("Void Knob Tooltip").getText(), "25.0 ");
}

// The panel was added hidden, so its timer tick does not reload, while reloadWatchedFile reloads
// directly. The watcher lives in the instance's storage, so a second panel starts from the
// embedded document. Its reload then does nothing until the file is saved again, and a deleted
// file counts as unchanged.
TEST_F (HelpPanelTest, AWatchedFileReloadsOnlyWhileShownAndAlsoAfterTheWindowCloses)
{
    auto document = nlohmann::json{ { "FileType", "HELP" },
                                    { "Tool Tip Font Size", 12 },
                                    { "Help Text", { { "Default", helpEntry ("First") } } } };
    const auto file = writeFile ("mine.json", document.dump());
    ASSERT_TRUE (panel.loadDroppedFile ({ file.getFullPathName() }));

    document["Help Text"]["Default"]["title"] = "Second";
    saveAgain (file, document.dump(), 10);
    panel.timerCallback();
    EXPECT_EQ (panel.getEntries().at ("Default").title, "First") << "hidden: the tick does nothing";

    panel.reloadWatchedFile();
    EXPECT_EQ (panel.getEntries().at ("Default").title, "Second");

    // A new window on the same instance starts from the embedded document.
    HelpPanel nextPanel (processor.instanceStorage);
    EXPECT_EQ (nextPanel.getEntries().size(), 16u);
    nextPanel.reloadWatchedFile();
    EXPECT_EQ (nextPanel.getEntries().size(), 16u) << "the file has not changed since the last reload";

    document["Help Text"]["Default"]["title"] = "Third";
    saveAgain (file, document.dump(), 20);
    nextPanel.reloadWatchedFile();
    EXPECT_EQ (nextPanel.getEntries().at ("Default").title, "Third");

    ASSERT_TRUE (file.deleteFile());
    nextPanel.reloadWatchedFile();
    EXPECT_EQ (nextPanel.getEntries().at ("Default").title, "Third") << "a vanished file counts as unchanged";
}

namespace
{
// Sees every repaint of the component it is installed on, as the window's image cache does, and can
// act once while one is under way.
struct RepaintWatch : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    // Both kinds of invalidation count as a repaint and return true.
    bool invalidateAll() override { return invalidated(); }
    bool invalidate (const juce::Rectangle<int>&) override { return invalidated(); }
    void releaseResources() override {}

    bool invalidated()
    {
        ++repaints;

        // std::exchange clears the callback before it runs, so it runs at most once, even if it
        // causes another repaint.
        if (duringNextRepaint)
            std::exchange (duringNextRepaint, nullptr)();

        return true;
    }

    int repaints = 0;
    std::function<void()> duringNextRepaint;
};
} // namespace

// "Third" is saved during the repaint that shows "Second". The reload must not count that save as
// already seen, so the next call loads "Third". After that, an unchanged file causes no repaint,
// and a new save is loaded and repainted only once across two calls.
TEST_F (HelpPanelTest, ASaveThatLandsWhileAReloadIsShownIsLoadedByTheNextPoll)
{
    auto document = nlohmann::json{ { "FileType", "HELP" },
                                    { "Tool Tip Font Size", 12 },
                                    { "Help Text", { { "Default", helpEntry ("First") } } } };
    const auto withTitle = [&document] (const char* title)
    {
        document["Help Text"]["Default"]["title"] = title;
        return document.dump();
    };
    const auto file = writeFile ("mine.json", withTitle ("First"));
    ASSERT_TRUE (panel.loadDroppedFile ({ file.getFullPathName() }));

    // The panel is shown so that its repaints reach the cached image.
    panel.setVisible (true);
    // setCachedComponentImage takes ownership of the watch, so it is never deleted here; resetting
    // it to nullptr at the end deletes it.
    auto* watch = new RepaintWatch();
    panel.setCachedComponentImage (watch);

    // While "Second" is being shown, the user saves "Third".
    saveAgain (file, withTitle ("Second"), 10);
    watch->duringNextRepaint = [&]
    {
        saveAgain (file, withTitle ("Third"), 20);
    };
    panel.reloadWatchedFile();
    EXPECT_EQ (panel.getEntries().at ("Default").title, "Second");
    // An empty callback shows that the "Third" save was made inside the reload's repaint.
    EXPECT_EQ (watch->duringNextRepaint, nullptr) << "the save landed during the reload";

    panel.reloadWatchedFile();
    EXPECT_EQ (panel.getEntries().at ("Default").title, "Third");

    // The ordinary path: an unchanged file is not reloaded, a later save is loaded once.
    watch->repaints = 0;
    panel.reloadWatchedFile();
    EXPECT_EQ (watch->repaints, 0);

    saveAgain (file, withTitle ("Fourth"), 30);
    panel.reloadWatchedFile();
    panel.reloadWatchedFile();
    EXPECT_EQ (panel.getEntries().at ("Default").title, "Fourth");
    EXPECT_EQ (watch->repaints, 1);

    panel.setCachedComponentImage (nullptr);
}
