// The pop-up menus that one window has opened, so that the window can close exactly those.
#include "editor/OpenMenus.h"

#include <algorithm>

OpenMenus::OpenMenus (juce::Component& windowToOpenFrom) : window (windowToOpenFrom)
{
    anchor.setInterceptsMouseClicks (false, false);
    anchor.setWantsKeyboardFocus (false);
    anchor.setMouseClickGrabsKeyboardFocus (false);
}

OpenMenus::~OpenMenus()
{
    closeAll();
}

void OpenMenus::show (juce::PopupMenu menu, std::function<void (int)> onChosen)
{
    const auto closed = [] (const juce::Component::SafePointer<juce::Component>& menuWindow)
    {
        return menuWindow == nullptr;
    };
    windows.erase (std::remove_if (windows.begin(), windows.end(), closed), windows.end());

    if (anchor.getParentComponent() != &window)
        window.addChildComponent (anchor);

    auto& modal = *juce::ModalComponentManager::getInstance();
    const auto modalBefore = modal.getNumModalComponents();

    // Hanging the menu from the anchor also places it there, so the place at the mouse pointer comes after.
    const auto options = juce::PopupMenu::Options().withTargetComponent (anchor).withMousePosition();
    menu.showMenuAsync (options, std::move (onChosen));

    // The framework makes the new menu's window the topmost modal component before it returns.
    if (modal.getNumModalComponents() > modalBefore)
        windows.emplace_back (modal.getModalComponent (0));
}

void OpenMenus::closeAll()
{
    for (auto& menuWindow : windows)
    {
        if (menuWindow == nullptr)
            continue;

        // Its look-and-feel may go with the opener before the framework deletes the window.
        menuWindow->setLookAndFeel (nullptr);
        // The menu's own dismissal: it closes its submenus, leaves its modal state and hides, once.
        menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    }

    windows.clear();
}
