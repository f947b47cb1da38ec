// The plug-in window's look-and-feel: version-3 drawing, with knobs drawn from their filmstrips.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Set on the knobs and used by the context menu. It is never made the framework's default, so
// components that are not given it keep the framework's own look.
class LookAndFeel_GrimWald : public juce::LookAndFeel_V3
{
public:
    ~LookAndFeel_GrimWald() override;

    // Draws one frame of a TextureSlider's filmstrip at its own size; any other slider draws nothing.
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;
};
