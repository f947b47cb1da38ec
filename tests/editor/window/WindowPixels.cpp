// What the display shows of a window: the pixels that the X server holds for it.
// The framework's X declarations come with the X headers, which this file alone includes.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "WindowPixels.h"

namespace window_testing
{
namespace
{
juce::uint8 channel (unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;

    auto shift = 0;

    while (((mask >> shift) & 1u) == 0)
        ++shift;

    return (juce::uint8) ((pixel & mask) >> shift);
}
} // namespace

juce::Image readWindowPixels (juce::ComponentPeer& peer)
{
    using namespace juce;

    // The framework's own connection, so that its blits are ahead of the read in the same stream.
    XWindowSystemUtilities::ScopedXLock xLock;
    auto* display = XWindowSystem::getInstance()->getDisplay();
    auto& x11 = *X11Symbols::getInstance();
    const auto window = (::Window) (pointer_sized_uint) peer.getNativeHandle();

    x11.xSync (display, False);

    XWindowAttributes attributes{};

    if (x11.xGetWindowAttributes (display, window, &attributes) == 0)
        return {};

    auto* pixels = x11.xGetImage (display, window, 0, 0, (unsigned int) attributes.width,
                                  (unsigned int) attributes.height, AllPlanes, ZPixmap);

    if (pixels == nullptr)
        return {};

    Image image (Image::RGB, attributes.width, attributes.height, false);

    {
        const Image::BitmapData data (image, Image::BitmapData::writeOnly);

        for (int y = 0; y < attributes.height; ++y)
        {
            for (int x = 0; x < attributes.width; ++x)
            {
                const auto pixel = XGetPixel (pixels, x, y);
                data.setPixelColour (x, y,
                                     Colour (channel (pixel, pixels->red_mask), channel (pixel, pixels->green_mask),
                                             channel (pixel, pixels->blue_mask)));
            }
        }
    }

    x11.xDestroyImage (pixels);
    return image;
}
} // namespace window_testing
