// The plug-in window opened for real, as a host opens it, on a display with a window manager.
#include "RealWindow.h"
#include "support/ScopedPreferencesFolder.h"

#include <gtest/gtest.h>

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
using testing_support::runMessageLoopUntil;
using window_testing::countShownMenus;

namespace
{
#if ZORVANE_ADDRESS_SANITIZER
// Checked after the last window test, while the display libraries that the framework loads are
// still loaded: at exit their own lifetime allocations would count as leaks once they are unloaded.
class WindowLeakCheck : public ::testing::Environment
{
public:
    void TearDown() override
    {
        if (window_testing::hasWindowDisplay())
            EXPECT_EQ (__lsan_do_recoverable_leak_check(), 0) << "the windows left memory behind";
    }
};

[[maybe_unused]] auto* const windowLeakCheck = ::testing::AddGlobalTestEnvironment (new WindowLeakCheck);
#endif
} // namespace

TEST (EditorWindow, OpensAndClosesTwentyTimesLeavingNoWindowBehind)
{
    if (!window_testing::hasWindowDisplay())
        GTEST_SKIP() << "needs the virtual display of the window test";

    testing_support::ScopedPreferencesFolder preferences;
    ZorvaneAudioProcessor processor;
    const auto peersBefore = juce::ComponentPeer::getNumPeers();
    const auto desktopBefore = juce::Desktop::getInstance().getNumComponents();

    for (int round = 0; round < 20; ++round)
    {
        window_testing::RealWindow window (processor, { 40, 40 });
        ASSERT_EQ (juce::ComponentPeer::getNumPeers(), peersBefore + 1) << "round " << round;
        EXPECT_EQ (window.get().getBounds().getWidth(), 691);
        EXPECT_EQ (window.get().getBounds().getHeight(), 516);
        runMessageLoop (120);

        // Every other round opens the real context menu; every fourth closes the window under it.
        if (round % 2 == 1)
        {
            window.click ({ 200, 200 }, juce::ModifierKeys::rightButtonModifier);
            EXPECT_EQ (countShownMenus(), 1) << "the menu shows, round " << round;

            if (round % 4 == 1)
                juce::PopupMenu::dismissAllActiveMenus();
        }

        window.close();
        EXPECT_TRUE (runMessageLoopUntil (window_testing::closedWindowsAreGone)) << "round " << round;
        EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), desktopBefore) << "round " << round;
        EXPECT_EQ (juce::ComponentPeer::getNumPeers(), peersBefore) << "round " << round;
    }

    EXPECT_FALSE (processor.instanceStorage->resetRequested.load()) << "a closed window's menu chose nothing";
}
