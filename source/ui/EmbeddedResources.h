// The files compiled into the plug-in, and their look-up by resource name.
#pragma once

#include <cstdint>

// Code that needs one fixed file names it directly, e.g. EmbeddedResources::layout_json and
// EmbeddedResources::layout_jsonSize. Every listed file has both; one not yet in the resources
// folder is empty (size 0) and missing from the look-ups below.
#include "ui/EmbeddedResourceData.h"

// The resource names and the file names they were made from, in the same order; each list has
// numEmbeddedResources entries followed by a null pointer.
extern const char* const embeddedResourceNames[];
extern const char* const embeddedFileNames[];
extern const int numEmbeddedResources;

/** Returns the bytes of the embedded file with this resource name (e.g. "layout_json") and sets
    dataSizeInBytes to their count, or returns null and sets it to 0 when no file has that name.
    The bytes are followed by a zero byte that the count leaves out.
*/
const char* findEmbeddedResource (const char* resourceName, int& dataSizeInBytes);

/** The hash that findEmbeddedResource switches on: h = h * 31 + c over the name's bytes, each
    taken as a signed char, modulo 2^32.
*/
constexpr std::uint32_t resourceNameHash (const char* name)
{
    std::uint32_t hash = 0;

    for (; *name != 0; ++name)
        hash = hash * 31u + static_cast<std::uint32_t> (static_cast<std::int32_t> (static_cast<signed char> (*name)));

    return hash;
}
