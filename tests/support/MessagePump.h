// Runs the framework's message loop from a test, without a modal loop: posted messages, timers, window events.
#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
// The framework's own message pump (defined in its Linux messaging code).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace testing_support
{
// Delivers every message that is already waiting (asynchronous updates, posted clicks).
inline void deliverPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

// Lets the framework run for a while: timers fire, windows appear and paint, menus open and close.
inline void runMessageLoop (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
        if (!juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}
} // namespace testing_support
