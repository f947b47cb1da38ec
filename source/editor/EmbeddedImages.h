// The window's pictures taken from the embedded files.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

/** Decodes an embedded picture through the framework's image cache, keyed by the address of its
    bytes, so equal files share one decoded image. Missing bytes give a null image.
*/
juce::Image loadCachedImage (const char* data, int size);

/** Gives the button the embedded picture prefix + (index + 1) + suffix for its normal, over and
    down states, unscaled and without a tint; a name the registry does not hold leaves it without one.
*/
void setNumberedButtonImage (juce::ImageButton* button, int index, std::string prefix, std::string suffix);
