// Embedded pictures decoded through the framework's image cache.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

/** Decodes an embedded picture through the framework's image cache, keyed by the address of its
    bytes, so equal files share one decoded image. Missing bytes give a null image.
*/
juce::Image loadCachedImage (const char* data, int size);

/** The embedded file of that name ("portal_12.jpg") decoded as above; a null image when the
    resource registry does not hold it or its bytes do not decode.
*/
juce::Image loadEmbeddedImage (const std::string& fileName);
