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

/** Lets the framework run until the condition holds, however slow the machine, and tells whether it
    did; the timeout only ends a wait that would never be over.
*/
template <typename Condition>
bool runMessageLoopUntil (Condition&& condition, int timeoutMilliseconds = 30000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;

        if (!juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }

    return true;
}
} // namespace testing_support
