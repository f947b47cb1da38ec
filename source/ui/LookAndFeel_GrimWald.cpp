// The plug-in window's look-and-feel: version-3 drawing, with knobs drawn from their filmstrips.
#include "ui/LookAndFeel_GrimWald.h"

#include "ui/TextureSlider.h"

LookAndFeel_GrimWald::~LookAndFeel_GrimWald() = default;

void LookAndFeel_GrimWald::drawRotarySlider (juce::Graphics& g, int x, int y, int, int, float, float, float,
                                             juce::Slider& slider)
{
    // Only a TextureSlider with a valid filmstrip is drawn; any other slider draws nothing, and
    // the width and height arguments go unused.
    auto* knob = dynamic_cast<TextureSlider*> (&slider);

    if (knob == nullptr || !knob->hasValidFilmstrip())
        return;

    const auto frame = knob->getFrameIndex();

    // Frames are stacked vertically, so with 40-pixel frames, frame 3 is copied from rows 120 to
    // 159, shifted by imageOffset to where the bounds lie inside the hitbox.
    g.drawImage (knob->filmstripImage, x + knob->imageOffset.x, y + knob->imageOffset.y, knob->frameWidth,
                 knob->frameHeight, 0, frame * knob->frameHeight, knob->frameWidth, knob->frameHeight);
}
