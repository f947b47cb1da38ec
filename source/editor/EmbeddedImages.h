// The window's pictures taken from the embedded files.
#pragma once

#include "ui/CachedImage.h"
#include "ui/GloamImageButton.h"

#include <string>

/** Gives the button the embedded picture prefix + (index + 1) + suffix for its normal, over and
    down states, unscaled and without a tint; a name the registry does not hold leaves it without one.
*/
void setNumberedButtonImage (juce::ImageButton* button, int index, std::string prefix, std::string suffix);
