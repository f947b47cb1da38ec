// A component shown on the display as a host shows its plug-in's window, and mouse events that reach it
// as the windowing system delivers them.
#pragma once

#include "support/MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace testing_support
{
inline bool isForegroundProcess()
{
    return juce::Process::isForegroundProcess();
}

// A small window of its own takes the focus for a moment, as when the user clicks elsewhere first.
inline void focusAnotherWindow()
{
    juce::Component other;
    other.setSize (10, 10);
    other.addToDesktop (0);
    other.setVisible (true);
    other.toFront (true);
    runMessageLoopUntil (isForegroundProcess, 500);
}

/** Puts the component on the display as a top-level window with a title bar and a close button, at
    the given place, and tells whether the window manager made it the active window.

    Active, as a host's window is: the framework closes a menu at once in an application without
    focus. The display's first window can be given the focus without the framework hearing of it, so
    the focus goes to another window and comes back. (The framework's focus query races with windows
    that close, so it is not polled here.)
*/
inline bool showAsHostWindow (juce::Component& window, juce::Point<int> screenPosition)
{
    window.setTopLeftPosition (screenPosition);
    window.addToDesktop (juce::ComponentPeer::windowHasTitleBar | juce::ComponentPeer::windowHasCloseButton);
    window.setVisible (true);
    window.toFront (true);

    for (int attempt = 0; attempt < 30 && !isForegroundProcess(); ++attempt)
    {
        runMessageLoopUntil (isForegroundProcess, 500);

        if (!isForegroundProcess())
        {
            focusAnotherWindow();
            window.toFront (true);
        }
    }

    return isForegroundProcess();
}

/** One mouse event at a point of the window, with the framework's current button and key state: the
    pointer moves there first (so a menu opens there), then the event enters the framework through the
    window's peer, which finds the component under the pointer.
*/
inline void sendMouseEvent (juce::Component& window, juce::Point<int> at)
{
    juce::Desktop::setMousePosition (window.localPointToGlobal (at));
    // The peer counts the display's pixels: a host's scale of the window and the desktop's lie between.
    auto& top = *window.getTopLevelComponent();
    const auto inPeer =
        top.getLocalPoint (&window, at.toFloat()).transformedBy (top.getTransform()) * top.getDesktopScaleFactor();
    window.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inPeer,
                                        juce::ModifierKeys::currentModifiers, juce::MouseInputSource::defaultPressure,
                                        juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
}
} // namespace testing_support
