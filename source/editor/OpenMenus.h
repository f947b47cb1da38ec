// The pop-up menus that one window has opened, so that the window can close exactly those.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

/** Shows menus at the mouse pointer without a modal loop, at the window's own scale, and remembers
    their windows. A window that closes closes every menu it opened, however many, and never another
    window's: a menu draws with its opener's look-and-feel and acts on its opener's members.
*/
class OpenMenus
{
public:
    // The window outlives this, which is one of its members.
    explicit OpenMenus (juce::Component& window);
    ~OpenMenus();

    // The choice, or 0 when the menu is dismissed, arrives later on the message thread.
    void show (juce::PopupMenu menu, std::function<void (int)> onChosen);

    // Closes every menu shown here that is still open, as the Escape key would: each is told 0.
    void closeAll();

private:
    juce::Component& window;

    /** The menus hang from this invisible, empty component inside the window: the framework draws a
        menu at the scale of the component it hangs from, which is the window's (the host's scale
        included). The window itself would not do: the framework would then keep a press elsewhere in
        the window from reaching it while a menu is open, where now the press closes the menu at once
        and goes on (a right press opens the next menu there). Nothing is ever under the mouse here.
        It joins the window when the first menu opens, once the window is built.
    */
    juce::Component anchor;

    // A menu's window is deleted by the framework after it closes; these pointers then turn null.
    std::vector<juce::Component::SafePointer<juce::Component>> windows;

    JUCE_DECLARE_NON_COPYABLE (OpenMenus)
};
