// The plug-in window opened for real, as a host opens it, on a display with a window manager.
#include "editor/ZorvaneAudioProcessorEditor.h"

#include "editor/EditorTestSupport.h"
#include "support/MessagePump.h"
#include "support/ScopedPreferencesFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

// gcc names AddressSanitizer with a macro, clang as a feature.
#if defined(__SANITIZE_ADDRESS__)
#define ZORVANE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZORVANE_ADDRESS_SANITIZER 1
#endif
#endif

#if ZORVANE_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

using testing_support::runMessageLoop;

// Registered by tests/editor/window/CMakeLists.txt, which runs it under Xvfb with openbox; without
// that display it is skipped.
TEST (EditorWindow, OpensAndClosesTwentyTimesLeavingNoWindowBehind)
{
    if (std::getenv ("ZORVANE_WINDOW_TEST") == nullptr)
        GTEST_SKIP() << "needs the virtual display of the window test";

    testing_support::ScopedPreferencesFolder preferences;
    ZorvaneAudioProcessor processor;
    const auto peersBefore = juce::ComponentPeer::getNumPeers();
    const auto desktopBefore = juce::Desktop::getInstance().getNumComponents();

    for (int round = 0; round < 20; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        ASSERT_NE (dynamic_cast<ZorvaneAudioProcessorEditor*> (editor.get()), nullptr);

        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar | juce::ComponentPeer::windowHasCloseButton);
        editor->setVisible (true);
        // Active, as a host's window is: the menu closes at once in an application without focus.
        editor->toFront (true);
        ASSERT_EQ (juce::ComponentPeer::getNumPeers(), peersBefore + 1) << "round " << round;
        EXPECT_EQ (editor->getBounds().getWidth(), 691);
        EXPECT_EQ (editor->getBounds().getHeight(), 516);
        runMessageLoop (120);

        // Every other round opens the real context menu; every fourth closes the window under it.
        if (round % 2 == 1)
        {
            editor->mouseDown (
                editor_testing::pressAt (*editor, { 200, 200 }, editor_testing::right, juce::Time::getCurrentTime()));
            runMessageLoop (80);
            EXPECT_GT (juce::ComponentPeer::getNumPeers(), peersBefore + 1) << "the menu shows, round " << round;

            if (round % 4 == 1)
                juce::PopupMenu::dismissAllActiveMenus();
        }

        editor.reset();
        runMessageLoop (80);
        EXPECT_EQ (juce::ComponentPeer::getNumPeers(), peersBefore) << "round " << round;
    }

    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), desktopBefore);
    EXPECT_FALSE (processor.instanceStorage->resetRequested.load()) << "a closed window's menu chose nothing";

#if ZORVANE_ADDRESS_SANITIZER
    // Checked here, while the display libraries that the framework loads are still loaded: at exit
    // their own lifetime allocations would count as leaks once they are unloaded.
    EXPECT_EQ (__lsan_do_recoverable_leak_check(), 0) << "the windows left memory behind";
#endif
}
