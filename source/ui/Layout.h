// The LAYOUT document: component geometry and images by component name, and their application.
#pragma once

#include "processor/InstanceStorage.h"
#include "ui/Signals.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <unordered_map>

// The table key of a child: its parent's key, a hyphen and its own name.
std::string joinLayoutKey (const std::string& parentKey, const std::string& childName);

/** Holds the embedded LAYOUT document, or one the user dropped on the window, as tables keyed by
    component name, and gives a component tree its bounds, hitboxes and images from them.

    A dropped file is watched through the instance's record, so it outlives the window: a new
    Layout starts from the embedded document and loads the dropped file again when it next changes.
    A document that fails to load brings the embedded one back.
*/
class Layout : public juce::Timer
{
public:
    using RectangleTable = std::unordered_map<std::string, juce::Rectangle<int>>;
    using AssetTable = std::unordered_map<std::string, std::unordered_map<std::string, std::string>>;

    // Loads the embedded document and starts watching for a dropped file.
    explicit Layout (std::shared_ptr<InstanceStorage> instanceStorage);
    ~Layout() override;

    /** Replaces the tables with the document's, or on any failure with the embedded document's and
        sets the status to failedStatus. Emits layoutChanged at the end of every load, so a failed
        load reaches the receivers twice.
    */
    void loadFromText (const std::string& text);

    /** Sets the bounds, hitboxes and images of the parent's children, recursively; a child is looked
        up by its component ID behind keyPrefix and a hyphen. With setParentSize the parent takes
        the document's "UI WIDTH" x "UI HEIGHT".
    */
    void applyTo (juce::Component* parent, bool setParentSize, const std::string& keyPrefix);

    /** Takes the first of the dropped files when it is a LAYOUT document: its text begins with "{",
        it parses, its "FileType" is "LAYOUT" and it loads. Otherwise returns false and changes nothing;
        a file that is no document by its first bytes, or larger than maxDocumentBytes, is not read.
    */
    bool loadDroppedFile (const juce::StringArray& files);

    // Reloads the watched file when it has been saved since it was last read.
    void timerCallback() override;

    Signals::Signal<void()> layoutChanged;
    std::shared_ptr<InstanceStorage> instanceStorage;

    RectangleTable bounds;
    RectangleTable hitboxes;
    RectangleTable hoverAreas;
    AssetTable assets;
    std::unordered_map<std::string, int> handleOffsets;

    // Empty after a load that succeeded, failedStatus after one that fell back.
    std::string status;
    int uiWidth = 100;
    int uiHeight = 100;
    int uiBoringHeight = 0;
    int uiBannerHeight = 0;

    static constexpr const char* failedStatus = "Failed to load file, reset";

private:
    struct Document;

    // Reads a whole document, throwing at the first value that breaks the format.
    static Document readDocument (const nlohmann::json& json);
    static void readComponent (Document& document, const std::string& key, const nlohmann::json& value, int depth = 0);
    void commit (Document&& document);
    // Commits the text's document; false, with nothing changed, when it does not load.
    bool tryLoad (const std::string& text);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Layout)
};
