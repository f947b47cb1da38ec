// The registry of embedded files by the file name they were embedded from ("portal_12.jpg").
#pragma once

#include <string>
#include <unordered_map>

/** An embedded file's bytes (read-only, not owned, valid while the plug-in is loaded) and their
    count; the empty value has a null pointer and size 0.
*/
struct ResourceData
{
    const char* data = nullptr;
    int size = 0;
};

using ResourceRegistry = std::unordered_map<std::string, ResourceData>;

/** The process-wide registry, one entry per embedded file; built by its first call, which the
    plug-in makes while it loads.
*/
const ResourceRegistry& getResourceRegistry();

bool hasResource (const ResourceRegistry& registry, const std::string& fileName);

/** The file's bytes, or the empty value when the registry does not hold that file name. */
ResourceData getResource (const ResourceRegistry& registry, const std::string& fileName);
