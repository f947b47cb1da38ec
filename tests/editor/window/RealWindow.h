// The plug-in window on a real display, opened as a host opens it and played with the system's mouse.
#pragma once

#include "HostFrame.h"
#include "editor/ZorvaneAudioProcessorEditor.h"
#include "support/DesktopWindow.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace window_testing
{
// Registered by tests/editor/window/CMakeLists.txt, which runs these tests under Xvfb with openbox.
inline bool hasWindowDisplay()
{
    return std::getenv ("ZORVANE_WINDOW_TEST") != nullptr;
}

// Menus are the only modal windows of the plug-in: the ones that are on screen.
inline int countShownMenus()
{
    auto& modal = *juce::ModalComponentManager::getInstance();
    int shown = 0;

    for (int i = 0; i < modal.getNumModalComponents(); ++i)
        if (modal.getModalComponent (i)->isShowing())
            ++shown;

    return shown;
}

// Every desktop window that has been closed is gone, not merely hidden.
inline bool closedWindowsAreGone()
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (!desktop.getComponent (i)->isVisible())
            return false;

    return true;
}

/** A window on the display whose mouse events arrive as the windowing system delivers them: the
    pointer moves to the event's place, the button state is the system's, and the event enters the
    framework through the window's peer, which finds the component under the pointer.

    The display's own pointer has no button down, and its moves reach the window when the message
    loop runs: run it only between a release and the next press.
*/
class RealWindow
{
public:
    // A host scale other than 1 scales the window as a VST3 host does on a HiDPI display.
    RealWindow (juce::AudioProcessor& processor, juce::Point<int> screenPosition, float hostScale = 1.0f) :
        editor (dynamic_cast<ZorvaneAudioProcessorEditor*> (processor.createEditorIfNeeded()))
    {
        if (editor == nullptr)
            throw std::runtime_error ("the processor made no plug-in window");

        if (hostScale != 1.0f)
            hostFrame = std::make_unique<HostFrame> (*editor, hostScale);

        juce::Component& shown = hostFrame != nullptr ? static_cast<juce::Component&> (*hostFrame) : *editor;
        EXPECT_TRUE (testing_support::showAsHostWindow (shown, screenPosition))
            << "the window manager never gave the window the focus";
    }

    ~RealWindow()
    {
        close();
        testing_support::runMessageLoopUntil (closedWindowsAreGone);
    }

    RealWindow (const RealWindow&) = delete;
    RealWindow& operator= (const RealWindow&) = delete;

    // The host deletes the window, whatever the mouse is doing. The framework deletes the windows of
    // closed menus later, when the message loop runs.
    void close()
    {
        editor.reset();
        hostFrame.reset();
        // A button still down is released over whatever lies beneath; no plug-in window hears of it.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons();
    }

    ZorvaneAudioProcessorEditor& get() { return *editor; }

    // The middle of a child, in window pixels; the mouse there reaches that child.
    juce::Point<int> centreOf (const juce::String& id)
    {
        auto* child = editor->findChildWithID (id);

        if (child == nullptr)
            throw std::runtime_error (("no child " + id).toStdString());

        const auto centre = child->getBounds().getCentre();
        EXPECT_EQ (editor->getComponentAt (centre), child) << id << " is covered at its centre";
        return centre;
    }

    // The pointer comes to the place, then the button goes down.
    void press (juce::Point<int> at, juce::ModifierKeys::Flags button)
    {
        EXPECT_TRUE (editor->contains (at)) << "another window covers " << at.toString() << " of the window at "
                                            << editor->getScreenBounds().toString();
        send (at);
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withFlags (button);
        editor->getPeer()->toFront (true);
        send (at);
    }

    void dragTo (juce::Point<int> at) { send (at); }

    // The pointer comes to the place with no button down.
    void moveTo (juce::Point<int> at) { send (at); }

    void release (juce::Point<int> at)
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons();
        send (at);
    }

    void click (juce::Point<int> at, juce::ModifierKeys::Flags button)
    {
        press (at, button);
        release (at);
    }

    /** A key typed as the windowing system delivers it to the window: the key goes down, the key press
        with its character, the key comes up, each through the window's peer. Tells whether the window
        used any of them; a host passes on a key that its plug-in's window did not use.
    */
    bool typeKey (int keyCode, juce::juce_wchar character)
    {
        auto* peer = editor->getPeer();
        const auto usedDown = peer->handleKeyUpOrDown (true);
        const auto usedPress = peer->handleKeyPress (keyCode, character);
        const auto usedUp = peer->handleKeyUpOrDown (false);
        return usedDown || usedPress || usedUp;
    }

private:
    void send (juce::Point<int> at) { testing_support::sendMouseEvent (*editor, at); }

    std::unique_ptr<ZorvaneAudioProcessorEditor> editor;
    std::unique_ptr<HostFrame> hostFrame;
};
} // namespace window_testing
