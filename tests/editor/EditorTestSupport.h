// Helpers shared by the window's tests: mouse events, signal receivers and a window on a real processor.
#pragma once

#include "editor/ZorvaneAudioProcessorEditor.h"
#include "ui/Signals.h"
#include "ui/WidgetTestFixture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace editor_testing
{
const juce::ModifierKeys left{ juce::ModifierKeys::leftButtonModifier };
const juce::ModifierKeys leftShift{ juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier };
const juce::ModifierKeys right{ juce::ModifierKeys::rightButtonModifier };
const juce::ModifierKeys middle{ juce::ModifierKeys::middleButtonModifier };

/** A press, drag or release at a pixel of the component. A drag is one whose position differs from
    the press's; time tells separate presses apart.
*/
inline juce::MouseEvent mouseAt (juce::Component& component, juce::Point<int> position, juce::ModifierKeys modifiers,
                                 juce::Point<int> downPosition, juce::Time time = juce::Time (1000))
{
    return ui_testing::mouseEvent (component, position.toFloat(), downPosition.toFloat(), modifiers, 1, time);
}

inline juce::MouseEvent pressAt (juce::Component& component, juce::Point<int> position, juce::ModifierKeys modifiers,
                                 juce::Time time = juce::Time (1000))
{
    return mouseAt (component, position, modifiers, position, time);
}

// Counts a signal's emissions and keeps their values.
struct Receiver : Signals::Trackable
{
    void clicked() { ++clicks; }
    void toggled (bool on) { values.push_back (on); }

    int clicks = 0;
    std::vector<bool> values;
};

inline bool takesClicks (juce::Component& component)
{
    bool itself = false, children = false;
    component.getInterceptsMouseClicks (itself, children);
    return itself;
}

using ui_testing::samePixels;

/** A window on the fixture's processor, with the preferences in a temporary folder. Its context
    menu is never shown: opening it records the menu and the function that takes the choice.
*/
class EditorTest : public ui_testing::WidgetTest
{
protected:
    // A window closed before the next opens, as a host does it.
    void open()
    {
        editor.reset();
        editor = std::make_unique<ZorvaneAudioProcessorEditor> (processor);
        editor->showContextMenu = [this] (juce::PopupMenu menu, std::function<void (int)> onChosen)
        {
            menus.push_back (std::move (menu));
            choose = std::move (onChosen);
        };
    }

    template <typename ComponentType = juce::Component>
    ComponentType& child (const juce::String& id)
    {
        auto* found = dynamic_cast<ComponentType*> (editor->findChildWithID (id));

        if (found == nullptr)
            throw std::runtime_error (("no child " + id).toStdString());

        return *found;
    }

    std::unique_ptr<ZorvaneAudioProcessorEditor> editor;
    std::vector<juce::PopupMenu> menus;
    std::function<void (int)> choose;
};
} // namespace editor_testing
