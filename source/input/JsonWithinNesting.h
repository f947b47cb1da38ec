// JSON from outside, parsed only as deep as the program reads it.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

/** The deepest nesting of objects and arrays (and of LAYOUT components) that is read from a file.
    The documents of this program nest a few levels. The JSON library parses without recursion, but
    it writes and copies a document by recursion, and so does the reading of nested components: a
    document nested tens of thousands of levels deep would overflow the stack of a host's message
    thread, which may be far smaller than a program's main thread.
*/
constexpr int maxJsonNesting = 64;

/** The text parsed as one JSON document; a discarded value when it is not valid JSON or nests objects
    and arrays deeper than maxJsonNesting. Nothing beyond the limit is built.
*/
nlohmann::json parseJsonWithinNesting (const std::string& text);
