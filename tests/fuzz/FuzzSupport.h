// What every fuzz target shares: the framework running, a private preferences folder, and a loud failure.
#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace fuzz_support
{
/** Starts the framework's message manager (widgets and timers need one) and points the user's
    application-data folder at a temporary folder of this process, so that fuzzing never touches the
    user's real preferences file. Call once, from LLVMFuzzerInitialize.
*/
void initialise();

// The temporary folder of this process, for files the targets write (preferences, dropped documents).
juce::File getScratchFolder();

// Reports the broken expectation and aborts, which the fuzzer records as a crash with its input.
[[noreturn]] void fail (const std::string& message);

inline void expect (bool condition, const std::string& message)
{
    if (!condition)
        fail (message);
}
} // namespace fuzz_support
