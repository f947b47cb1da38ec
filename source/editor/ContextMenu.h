// The window's right-click menu: its items, their IDs and the controller groups it assigns.
#pragma once

#include "processor/InstanceStorage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>

namespace ContextMenu
{
// The results the framework returns for the items; 0 means the menu was dismissed.
enum ItemId
{
    resetItem = 1,
    randomiseItem = 2,
    photographUfoItem = 3,
    wishItHadPresetsItem = 4,
    vivisectAudioItem = 5,
    helpItem = 6,
    hackFontLinkItem = 90,
    juceLinkItem = 91,
    ippLinkItem = 92,
    vstLinkItem = 93,
    nauseaItem = 99999
};

// One submenu of "MIDI": item idBase + n assigns controller n (0 to 127).
struct ControllerGroup
{
    const char* title;
    int idBase;
    std::atomic<int> InstanceStorage::*number;
    const char* preferenceKey;
};

constexpr int numControllerNumbers = 128;

extern const std::array<ControllerGroup, 5> controllerGroups;

// The group whose item this result is, or null.
const ControllerGroup* findControllerGroup (int result);

/** Builds the menu afresh, ticking the current controller numbers and nausea, naming the help
    item after the record's help state, and drawing with the given look-and-feel, whose menu
    colours it sets.
*/
juce::PopupMenu build (const InstanceStorage& storage, bool nausea, juce::LookAndFeel& lookAndFeel);
} // namespace ContextMenu
