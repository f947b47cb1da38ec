// The window's pictures taken from the embedded files.
#include "editor/EmbeddedImages.h"

#include "ui/ResourceRegistry.h"

juce::Image loadCachedImage (const char* data, int size)
{
    if (data == nullptr || size <= 0)
        return {};

    return juce::ImageCache::getFromMemory (data, size);
}

void setNumberedButtonImage (juce::ImageButton* button, int index, std::string prefix, std::string suffix)
{
    if (button == nullptr)
        return;

    const auto name = prefix + std::to_string (index + 1) + suffix;
    const auto resource = getResource (getResourceRegistry(), name);
    const auto image = loadCachedImage (resource.data, resource.size);
    const juce::Colour noOverlay (0x00FFFFFF);

    button->setImages (false, false, false, image, 1.0f, noOverlay, image, 1.0f, noOverlay, image, 1.0f, noOverlay,
                       0.0f);
}
