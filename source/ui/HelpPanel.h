// The help overlay: per-control texts from the HELP document and value boxes beside the controls.
#pragma once

#include "processor/InstanceStorage.h"
#include "ui/HelpEntry.h"
#include "ui/HelpTextLayout.h"
#include "ui/PointerWatch.h"
#include "ui/ToolTip.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <memory>
#include <string>
#include <unordered_map>

/** While shown, finds the control under the mouse every 16 ms and draws its help entry (title,
    text and quotation over a background picture) and its current value in the control's value
    box. It ignores the mouse, so the controls beneath it keep working.

    The entries come from the embedded HELP document, or from a HELP file dropped on the window,
    which is watched through the instance's record and reloaded when it changes. The panel's
    children get their bounds and picture from the LAYOUT document, under "Help Panel".
*/
class HelpPanel : public juce::Component, public juce::Timer
{
public:
    using Entries = std::unordered_map<std::string, HelpEntry>;
    using HoverAreas = std::unordered_map<std::string, juce::Rectangle<int>>;

    explicit HelpPanel (std::shared_ptr<InstanceStorage> instanceStorage);
    ~HelpPanel() override;

    // Copies the layout's hover table; called again whenever the layout reloads.
    void setHoverAreas (const HoverAreas& areas);

    /** Takes the first of the dropped files when it is a HELP document: its text begins with "{",
        it parses, its "FileType" is "HELP" and all its values have their types. Otherwise returns
        false and changes nothing; a file that is no document by its first bytes, or larger than
        maxDocumentBytes, is not read.
    */
    bool loadDroppedFile (const juce::StringArray& files);

    /** Replaces the entries. A document that fails part-way keeps the entries read before the
        failure, and the failing entry with the fields read so far.
    */
    void loadFromText (std::string text);

    /** The name of the entry for a point in the panel's coordinates: the entry whose hover area
        holds it and whose control is a visible child of the panel's parent, "Default" when there is
        none. An entry that is not "behind" wins over those that are; among equals, the control in
        front.
    */
    std::string findEntryAt (juce::Point<int> point) const;

    /** Shows the entry under the mouse, or keeps the current one while a mouse button is held (so
        a dragged knob keeps its entry), with its value in its value box; hides the other boxes.
    */
    void followMouse (juce::Point<int> mousePosition, bool mouseButtonHeld);

    // Reloads the watched HELP file when it has been saved since it was last read.
    void reloadWatchedFile();

    const Entries& getEntries() const noexcept { return entries; }
    const std::string& getCurrentEntry() const noexcept { return currentEntry; }
    const juce::String& getShownTitle() const noexcept { return shownTitle; }
    const juce::String& getShownText() const noexcept { return shownText; }
    const juce::String& getShownSubtext() const noexcept { return shownSubtext; }
    float getToolTipFontSize() const noexcept { return toolTipFontSize; }

    void paint (juce::Graphics& g) override;
    // The entry's title, text and quotation, over the background picture and the value boxes.
    void paintOverChildren (juce::Graphics& g) override;
    void childBoundsChanged (juce::Component* child) override;
    void parentHierarchyChanged() override;
    // The timer runs while the panel is shown.
    void visibilityChanged() override;

    // Does nothing while the panel is hidden, file reload included.
    void timerCallback() override;

private:
    // Reads the document's font size and entries into the given places, throwing at the first
    // value that breaks the format; what was read before stays.
    static void readDocument (const nlohmann::json& json, Entries& entriesRead, float& fontSizeRead);
    void showTexts (const HelpEntry& entry);
    HelpTextLayout::Texts getTextsToShow() const;
    // Lays the shown texts out again when they or their boxes changed, and repaints where they were and are.
    void layOutTexts();
    juce::String valueTextFor (const HelpEntry& entry);
    juce::Component* findControl (const std::string& name) const;

    std::shared_ptr<InstanceStorage> instanceStorage;
    juce::Font titleFont, textFont, subtextFont;
    std::shared_ptr<juce::Font> toolTipFont;
    float toolTipFontSize = 12.0f;
    juce::String shownText, shownSubtext, shownTitle;
    HelpTextLayout textLayout;
    juce::ImageComponent background;
    Entries entries;
    HoverAreas hoverAreas;
    juce::Component textBox;
    juce::Component paramNameBox;
    std::string currentEntry = "Default";
    std::unordered_map<std::string, std::unique_ptr<ToolTip>> toolTips;

    // The last knob value written as text: a knob that has not moved is not written again at every tick.
    struct WrittenValue
    {
        double value = std::numeric_limits<double>::quiet_NaN();
        int places = -1;
        std::string units;
        juce::String text;
    };

    WrittenValue writtenValue;
    PointerWatch pointer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpPanel)
};
