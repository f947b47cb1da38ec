// What the display shows of a window: the pixels that the X server holds for it.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace window_testing
{
/** The pixels of the peer's window as the X server holds them, once it has carried out every request
    sent so far: what the framework has blitted there, dirty region by dirty region. An RGB image of
    the window's size; a null image when the window cannot be read.
*/
juce::Image readWindowPixels (juce::ComponentPeer& peer);
} // namespace window_testing
