// The pop-up menus that one window has opened, so that the window can close exactly those.
#include "editor/OpenMenus.h"

#include <algorithm>

OpenMenus::~OpenMenus()
{
    closeAll();
}

void OpenMenus::show (juce::PopupMenu menu, std::function<void (int)> onChosen)
{
    const auto closed = [] (const juce::Component::SafePointer<juce::Component>& window)
    {
        return window == nullptr;
    };
    windows.erase (std::remove_if (windows.begin(), windows.end(), closed), windows.end());

    auto& modal = *juce::ModalComponentManager::getInstance();
    const auto modalBefore = modal.getNumModalComponents();

    menu.showMenuAsync (juce::PopupMenu::Options(), std::move (onChosen));

    // The framework makes the new menu's window the topmost modal component before it returns.
    if (modal.getNumModalComponents() > modalBefore)
        windows.emplace_back (modal.getModalComponent (0));
}

void OpenMenus::closeAll()
{
    for (auto& window : windows)
    {
        if (window == nullptr)
            continue;

        // Its look-and-feel may go with the opener before the framework deletes the window.
        window->setLookAndFeel (nullptr);
        // The menu's own dismissal: it closes its submenus, leaves its modal state and hides, once.
        window->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    }

    windows.clear();
}
