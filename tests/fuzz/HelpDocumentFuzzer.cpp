// Fuzzes HELP documents: any text loaded, dropped on the window and reloaded from the watched file, then
// every entry shown over its control, with its value text, and painted.
#include "FuzzSupport.h"

#include "ui/HelpPanel.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace
{
// A window with the panel over controls of the kinds whose value the panel writes: a knob, a button,
// and a plain component.
struct Window
{
    Window()
    {
        knob.setComponentID ("Void Knob");
        knob.setRange (1.0, 33.0);
        knob.setValue (25.0);
        button.setComponentID ("XY Flip");
        button.setToggleState (true, juce::dontSendNotification);
        plain.setComponentID ("Portal Display");

        for (auto* child : std::initializer_list<juce::Component*>{ &knob, &button, &plain, &panel })
            parent.addAndMakeVisible (child);

        parent.setBounds (0, 0, 691, 516);
        panel.setBounds (0, 0, 691, 440);
    }

    std::shared_ptr<InstanceStorage> storage = std::make_shared<InstanceStorage>();
    juce::Component parent;
    juce::Slider knob;
    juce::ToggleButton button;
    juce::Component plain;
    HelpPanel panel{ storage };
};

// Entries in turn become the one under the mouse, and the panel paints each.
void showEntries (Window& window)
{
    constexpr int maxEntriesShown = 16;
    const juce::Rectangle<int> everywhere (0, 0, 691, 440);
    juce::Image canvas (juce::Image::ARGB, 691, 440, true);
    juce::Graphics g (canvas);
    int shown = 0;

    for (const auto& [name, entry] : window.panel.getEntries())
    {
        if (++shown > maxEntriesShown)
            break;

        window.panel.setHoverAreas ({ { entry.name, everywhere } });
        window.panel.followMouse ({ 10, 10 }, false);
        window.panel.paintEntireComponent (g, false);
    }

    // A held button keeps the entry, which a reload may have removed.
    window.panel.followMouse ({ 10, 10 }, true);
    window.panel.paintEntireComponent (g, false);
}

// What the rule asks of a dropped file's whole text before its values are read: it begins with "{",
// parses and says it is a HELP document. The drop itself judges the file by its first bytes first.
bool mayBeTakenByItsText (const juce::File& file)
{
    const auto text = file.loadFileAsString().toStdString();

    if (text.empty() || text.front() != '{')
        return false;

    const auto json = nlohmann::json::parse (text, nullptr, false);
    return json.is_object() && json.value ("FileType", nlohmann::json()) == "HELP";
}

void expectSaneFont (const HelpPanel& panel)
{
    const auto size = panel.getToolTipFontSize();
    fuzz_support::expect (std::isfinite (size) && size > 0.0f, "the value boxes' font size is unusable");
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzz_support::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static Window window;
    const std::string text (reinterpret_cast<const char*> (data), size);

    window.panel.loadFromText (text);
    expectSaneFont (window.panel);
    showEntries (window);

    // Dropped as a file: taken whole or refused with nothing changed.
    window.panel.loadFromText ({});
    window.storage->helpFileWatcher.reset();
    const auto file = fuzz_support::getScratchFolder().getChildFile ("dropped help.json");
    fuzz_support::expect (file.replaceWithData (data, size), "cannot write the dropped file");

    if (window.panel.loadDroppedFile (juce::StringArray (file.getFullPathName())))
    {
        fuzz_support::expect (mayBeTakenByItsText (file), "a file that the rule refuses was taken");
        fuzz_support::expect (window.storage->helpFileWatcher != nullptr, "a taken file is not watched");
        expectSaneFont (window.panel);
        showEntries (window);

        file.setLastModificationTime (file.getLastModificationTime() - juce::RelativeTime::seconds (10.0));
        window.panel.reloadWatchedFile();
        expectSaneFont (window.panel);
        showEntries (window);
    }
    else
    {
        fuzz_support::expect (window.storage->helpFileWatcher == nullptr && window.panel.getEntries().empty(),
                              "a refused file changed the help texts");
    }

    return 0;
}
