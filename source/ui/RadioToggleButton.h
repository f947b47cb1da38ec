// A choice host parameter shown as a row of image buttons, at most one of them lit.
#pragma once

#include "ui/GloamImageButton.h"

#include <memory>
#include <vector>

/** Button i (component ID "radio i", from 1) stands for choice index i; index 0 has no button and
    shows as every button off. Clicking an unlit button selects its index, clicking the lit one
    selects index 0. Writes go to the host without a change gesture. The parameter is polled, never
    listened to.
*/
class RadioToggleButton : public juce::Component, public juce::Button::Listener, public juce::Timer
{
public:
    // The parameter is not owned and must outlive the group.
    RadioToggleButton (juce::AudioParameterChoice* parameter, float timerIntervalMs);
    ~RadioToggleButton() override;

    void paint (juce::Graphics&) override;
    void buttonClicked (juce::Button* button) override;

    // Lights the button of the parameter's current index, without notification.
    void timerCallback() override;

    // Button i at position i - 1, also the group's children in that order.
    std::vector<std::shared_ptr<GloamImageButton>> buttons;

private:
    juce::AudioParameterChoice* parameter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RadioToggleButton)
};
