// The window's pictures taken from the embedded files.
#include "editor/EmbeddedImages.h"

void setNumberedButtonImage (juce::ImageButton* button, int index, std::string prefix, std::string suffix)
{
    if (button == nullptr)
        return;

    const auto image = loadEmbeddedImage (prefix + std::to_string (index + 1) + suffix);
    setStateImages (*button, image, image, image);
}
