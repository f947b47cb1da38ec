// Embedded pictures decoded through the framework's image cache.
#include "ui/CachedImage.h"

#include "ui/ResourceRegistry.h"

juce::Image loadCachedImage (const char* data, int size)
{
    // Null or empty bytes return a null image before the cache is asked, so the cache never sees
    // them.
    if (data == nullptr || size <= 0)
        return {};

    return juce::ImageCache::getFromMemory (data, size);
}

juce::Image loadEmbeddedImage (const std::string& fileName)
{
    const auto resource = getResource (getResourceRegistry(), fileName);
    // The registry's result passes through the check above, so a file it lacks comes back as a
    // null image.
    return loadCachedImage (resource.data, resource.size);
}
