// Fuzzes LAYOUT documents: any text loaded, dropped on the window and reloaded from the watched file, and
// the resulting tables applied to a small tree of the program's widgets and painted.
#include "FuzzSupport.h"

#include "ui/GloamImageButton.h"
#include "ui/Layout.h"
#include "ui/TextureSlider.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <unordered_map>

namespace
{
/** Children under the names that the seed documents and the dictionary use, one of each kind the
    layout treats differently, and one with a child of its own.
*/
struct WidgetTree
{
    WidgetTree()
    {
        knob.setComponentID ("a");
        button.setComponentID ("b");
        picture.setComponentID ("c");
        group.setComponentID ("d");
        groupChild.setComponentID ("e");

        for (auto* child : std::initializer_list<juce::Component*>{ &knob, &button, &picture, &group })
            parent.addAndMakeVisible (child);

        group.addAndMakeVisible (groupChild);
    }

    juce::AudioParameterFloat parameter{ "Void", "Void", 1.0f, 33.0f, 25.0f };
    juce::Component parent;
    TextureSlider knob{ &parameter, 25.0f, 0.01f };
    GloamImageButton button{ "b", nullptr };
    juce::ImageComponent picture;
    juce::Component group;
    juce::ImageComponent groupChild;
};

struct Snapshot
{
    explicit Snapshot (const Layout& layout) :
        bounds (layout.bounds),
        hitboxes (layout.hitboxes),
        hoverAreas (layout.hoverAreas),
        assets (layout.assets),
        handleOffsets (layout.handleOffsets),
        status (layout.status),
        size{ layout.uiWidth, layout.uiHeight, layout.uiBoringHeight, layout.uiBannerHeight }
    {
    }

    bool operator== (const Snapshot& other) const
    {
        return bounds == other.bounds && hitboxes == other.hitboxes && hoverAreas == other.hoverAreas
               && assets == other.assets && handleOffsets == other.handleOffsets && size == other.size;
    }

    Layout::RectangleTable bounds, hitboxes, hoverAreas;
    Layout::AssetTable assets;
    std::unordered_map<std::string, int> handleOffsets;
    std::string status;
    std::array<int, 4> size;
};

/** Whether the rule on a dropped file's whole text takes it: the text begins with "{", parses, says it
    is a LAYOUT document and loads. The drop itself judges the file by its first bytes before reading
    on, and must come to the same answer.
*/
bool takenByItsText (Layout& layout, const juce::File& file)
{
    const auto text = file.loadFileAsString().toStdString();

    if (text.empty() || text.front() != '{')
        return false;

    const auto json = nlohmann::json::parse (text, nullptr, false);

    if (!json.is_object() || json.value ("FileType", nlohmann::json()) != "LAYOUT")
        return false;

    layout.loadFromText (text);
    return layout.status.empty();
}

void applyAndPaint (Layout& layout, WidgetTree& tree)
{
    layout.applyTo (&tree.parent, true, {});

    // A small canvas: the document may make the window as large as an int allows.
    juce::Image canvas (juce::Image::ARGB, 96, 96, true);
    juce::Graphics g (canvas);
    tree.parent.paintEntireComponent (g, false);
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzz_support::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static auto storage = std::make_shared<InstanceStorage>();
    static Layout layout (storage);
    static const Snapshot embedded (layout);
    static WidgetTree tree;

    const std::string text (reinterpret_cast<const char*> (data), size);

    // Loaded from text: the document, or all of the embedded one with the failure noted.
    layout.loadFromText (text);
    const Snapshot loaded (layout);
    fuzz_support::expect (loaded.status.empty() || loaded.status == Layout::failedStatus, "unknown status");
    fuzz_support::expect (loaded.status.empty() || loaded == embedded, "a failed load left a mixed layout");
    applyAndPaint (layout, tree);

    // Dropped as a file on a window that shows the embedded document: taken whole or refused whole.
    const auto file = fuzz_support::getScratchFolder().getChildFile ("dropped layout.json");
    fuzz_support::expect (file.replaceWithData (data, size), "cannot write the dropped file");
    const auto takenByTheRule = takenByItsText (layout, file);
    layout.loadFromText ({});
    storage->layoutFileWatcher.reset();

    const auto taken = layout.loadDroppedFile (juce::StringArray (file.getFullPathName()));
    fuzz_support::expect (taken == takenByTheRule, "the drop judged the file otherwise than its text");

    if (taken)
    {
        fuzz_support::expect (storage->layoutFileWatcher != nullptr && layout.status.empty(),
                              "a taken file is not watched");
        applyAndPaint (layout, tree);

        // Saved again: the watch reloads it, with the same result.
        const Snapshot dropped (layout);
        file.setLastModificationTime (file.getLastModificationTime() - juce::RelativeTime::seconds (10.0));
        layout.timerCallback();
        fuzz_support::expect (Snapshot (layout) == dropped, "the reloaded file gives another layout");
    }
    else
    {
        fuzz_support::expect (storage->layoutFileWatcher == nullptr && Snapshot (layout) == embedded,
                              "a refused file changed the layout");
    }

    return 0;
}
