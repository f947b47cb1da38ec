// Where the mouse pointer is, as the mouse events of a component tree tell it.
#include "ui/PointerWatch.h"

PointerWatch::~PointerWatch()
{
    // Detaches from any watched tree, so that no component keeps calling this listener after it is
    // destroyed.
    watch (nullptr);
}

void PointerWatch::watch (juce::Component* root)
{
    // Watching the same root again keeps the last position and does not register the listener a
    // second time.
    if (watched.getComponent() == root)
        return;

    if (watched != nullptr)
        watched->removeMouseListener (this);

    watched = root;
    // A position seen in the old tree says nothing about the new one, so the display answers until
    // an event arrives.
    lastSeen.reset();

    // True also delivers every child's events to this listener.
    if (watched != nullptr)
        watched->addMouseListener (this, true);
}

juce::Point<int> PointerWatch::getScreenPosition() const
{
    return lastSeen.has_value() ? *lastSeen : juce::Desktop::getMousePosition();
}

void PointerWatch::seen (const juce::MouseEvent& event)
{
    // Exits count too, so the place the pointer left by stays as its position.
    lastSeen = event.getScreenPosition();
}

void PointerWatch::mouseEnter (const juce::MouseEvent& event)
{
    seen (event);
}

void PointerWatch::mouseExit (const juce::MouseEvent& event)
{
    seen (event);
}

void PointerWatch::mouseMove (const juce::MouseEvent& event)
{
    seen (event);
}

void PointerWatch::mouseDown (const juce::MouseEvent& event)
{
    seen (event);
}

void PointerWatch::mouseDrag (const juce::MouseEvent& event)
{
    seen (event);
}

void PointerWatch::mouseUp (const juce::MouseEvent& event)
{
    seen (event);
}
