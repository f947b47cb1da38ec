// The patched VST3 wrapper made and let go inside a test program: the tests after it find the framework as it was.
#include "support/MessagePump.h"
#include "support/Vst3ComponentUnderTest.h"

#include <gtest/gtest.h>

TEST (Vst3ComponentUnderTest, LeavesTheFrameworkAsItFoundIt)
{
    const auto wrapperType = juce::PluginHostType::jucePlugInClientCurrentWrapperType;

    {
        Vst3ComponentUnderTest component;
    }

    auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    ASSERT_NE (messages, nullptr);
    EXPECT_TRUE (messages->isThisTheMessageThread());

    bool delivered = false;
    juce::MessageManager::callAsync ([&delivered] { delivered = true; });
    testing_support::deliverPendingMessages();
    EXPECT_TRUE (delivered) << "a posted message, a click or an update, is dropped";

    EXPECT_EQ (juce::PluginHostType::jucePlugInClientCurrentWrapperType, wrapperType);
}
