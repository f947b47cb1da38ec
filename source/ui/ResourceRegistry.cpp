// The registry of embedded files by the file name they were embedded from.
#include "ui/ResourceRegistry.h"

#include "ui/EmbeddedResources.h"

const ResourceRegistry& getResourceRegistry()
{
    static const ResourceRegistry registry = []
    {
        ResourceRegistry map;
        map.reserve (static_cast<size_t> (numEmbeddedResources));

        for (int i = 0; i < numEmbeddedResources; ++i)
        {
            ResourceData resource;
            resource.data = findEmbeddedResource (embeddedResourceNames[i], resource.size);
            map.emplace (embeddedFileNames[i], resource);
        }

        return map;
    }();

    return registry;
}

bool hasResource (const ResourceRegistry& registry, const std::string& fileName)
{
    return registry.find (fileName) != registry.end();
}

ResourceData getResource (const ResourceRegistry& registry, const std::string& fileName)
{
    const auto found = registry.find (fileName);
    return found != registry.end() ? found->second : ResourceData{};
}

namespace
{
// Builds the registry while the plug-in loads, so the first editor does not pay for it.
// "probe" is no embedded file: only the side effect matters.
[[maybe_unused]] const bool registryBuiltAtLoad = (hasResource (getResourceRegistry(), "probe"), true);
} // namespace
