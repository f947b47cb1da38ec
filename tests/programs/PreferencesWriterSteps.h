// What the preferences writer program writes, step by step, shared with the tests that check it.
#pragma once

#include <string>

namespace preferences_writer
{
/** In its "steps" part the writer writes one of 40 keys a step, each key's value by turns long and short from
    one round of the keys to the next, so that every write makes the document longer or shorter. */
constexpr int stepKeys = 40;

inline std::string keyOfStep (int step)
{
    return "K" + std::to_string (step % stepKeys);
}

inline int valueOfStep (int step)
{
    return (step / stepKeys) % 2 == 0 ? step : 1000000000 + step;
}

/** In its "keys" part each writer writes its own keys, named after it. */
inline std::string keyOf (const std::string& writer, int key)
{
    return writer + "K" + std::to_string (key);
}
} // namespace preferences_writer
