// The pop-up menus that one window has opened, so that the window can close exactly those.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

/** Shows menus at the mouse pointer without a modal loop and remembers their windows. A window
    that closes closes every menu it opened, however many, and never another window's: a menu
    draws with its opener's look-and-feel and acts on its opener's members.
*/
class OpenMenus
{
public:
    OpenMenus() = default;
    ~OpenMenus();

    // The choice, or 0 when the menu is dismissed, arrives later on the message thread.
    void show (juce::PopupMenu menu, std::function<void (int)> onChosen);

    // Closes every menu shown here that is still open, as the Escape key would: each is told 0.
    void closeAll();

private:
    // A menu's window is deleted by the framework after it closes; these pointers then turn null.
    std::vector<juce::Component::SafePointer<juce::Component>> windows;

    JUCE_DECLARE_NON_COPYABLE (OpenMenus)
};
