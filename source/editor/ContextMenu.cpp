// The window's right-click menu: its items, their IDs and the controller groups it assigns.
#include "editor/ContextMenu.h"

namespace ContextMenu
{
// Each group owns the 128 IDs from idBase upwards, and the bases lie 200 apart, so the ranges
// never overlap: for example, CC X uses 100 to 227 and CC Y uses 300 to 427. Every range also
// stays clear of the ItemId values.
const std::array<ControllerGroup, 5> controllerGroups{ {
    { "CC X", 100, &InstanceStorage::ccX, "CC_X" },
    { "CC Y", 300, &InstanceStorage::ccY, "CC_Y" },
    { "CC Enter Portal", 500, &InstanceStorage::ccToggle, "CC_TOGGLE" },
    { "CC Mod Rate Offset", 700, &InstanceStorage::ccModRate, "CC_MOD_RATE" },
    { "CC Mod Depth", 900, &InstanceStorage::ccModDepth, "CC_MOD_DEPTH" },
} };

// For example, result 305 falls in CC Y's range, where controller number 305 - 300 = 5. A result
// of 228 lies past CC X's range and before CC Y's, so no group matches.
const ControllerGroup* findControllerGroup (int result)
{
    for (const auto& group : controllerGroups)
        if (result >= group.idBase && result < group.idBase + numControllerNumbers)
            return &group;

    // This is reached for 0 and for every ItemId.
    return nullptr;
}

juce::PopupMenu build (const InstanceStorage& storage, bool nausea, juce::LookAndFeel& lookAndFeel)
{
    juce::PopupMenu software;
    software.addItem (hackFontLinkItem, "Font 'Hack' from Source Foundry");
    software.addItem (juceLinkItem, "JUCE");
    software.addItem (ippLinkItem, "Intel IPP");
    software.addItem (vstLinkItem, "VST by Steinberg");

    std::array<int, controllerGroups.size()> current{};
    std::array<juce::PopupMenu, controllerGroups.size()> controllerMenus;

    // Each stored number is read once through its member pointer, so every tick below comes from
    // this one reading.
    for (size_t i = 0; i < controllerGroups.size(); ++i)
        current[i] = (storage.*(controllerGroups[i].number)).load();

    for (int n = 0; n < numControllerNumbers; ++n)
        for (size_t i = 0; i < controllerGroups.size(); ++i)
            controllerMenus[i].addItem (controllerGroups[i].idBase + n, juce::String (n), true, n == current[i]);

    juce::PopupMenu midi;

    for (size_t i = 0; i < controllerGroups.size(); ++i)
        midi.addSubMenu (controllerGroups[i].title, controllerMenus[i]);

    juce::PopupMenu menu;
    // The colours are set on the shared look-and-feel itself, so each build changes them for
    // everything else that draws with it.
    menu.setLookAndFeel (&lookAndFeel);
    lookAndFeel.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xFF454545));
    lookAndFeel.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xFF202020));
    lookAndFeel.setColour (juce::PopupMenu::textColourId, juce::Colour (0xFFF8F8FF));

    menu.addItem (resetItem, "Reset All to Default");
    menu.addItem (randomiseItem, "Fuck Me Up");
    // Items passed false are shown but cannot be chosen.
    menu.addItem (photographUfoItem, "Photograph UFO", false);
    menu.addItem (nauseaItem, "Enable Nausea", true, nausea);
    menu.addSeparator();
    menu.addItem (wishItHadPresetsItem, "Wish It Had Presets", false);
    menu.addItem (vivisectAudioItem, "Vivisect Audio", false);
    menu.addSeparator();
    menu.addItem (helpItem, storage.helpOpen ? "Close Help" : "Help");
    menu.addSubMenu ("MIDI", midi);
    menu.addSeparator();
    menu.addSubMenu ("Software We Use", software);
    return menu;
}
} // namespace ContextMenu
