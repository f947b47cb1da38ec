// Where the mouse pointer is, as the mouse events of a component tree tell it.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** Follows the mouse over a component and all its children through their mouse events, so that a
    timer can know where the pointer is without asking the display at every tick. Once the pointer
    has left the tree, the place where it left stands for wherever it went.
*/
class PointerWatch : private juce::MouseListener
{
public:
    PointerWatch() = default;
    ~PointerWatch() override;

    PointerWatch (const PointerWatch&) = delete;
    PointerWatch& operator= (const PointerWatch&) = delete;

    // Follows the events of this component and its children from now on; null follows none.
    void watch (juce::Component* root);

    // The pointer's place on screen at the tree's last mouse event; before any event, the display's answer.
    juce::Point<int> getScreenPosition() const;

private:
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseMove (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void seen (const juce::MouseEvent& event);

    juce::Component::SafePointer<juce::Component> watched;
    std::optional<juce::Point<int>> lastSeen;
};
