// The program's image button: optionally bound to a bool host parameter, with a layout hitbox.
#include "ui/GloamImageButton.h"

GloamImageButton::GloamImageButton (const juce::String& name, juce::AudioParameterBool* parameterToControl) :
    juce::ImageButton (name),
    parameter (parameterToControl)
{
    if (parameter == nullptr)
        return;

    setToggleState (parameter->get(), juce::dontSendNotification);
    onClick = [this]
    {
        toggleParameter();
    };
    startTimer (62);
}

GloamImageButton::~GloamImageButton()
{
    stopTimer();
}

void GloamImageButton::setHitbox (juce::Rectangle<int> hitbox)
{
    layoutHitbox = hitbox;
}

void GloamImageButton::setHitbox (int x, int y, int w, int h)
{
    setHitbox ({ x, y, w, h });
}

void setStateImages (juce::ImageButton& button, const juce::Image& normal, const juce::Image& over,
                     const juce::Image& down)
{
    const juce::Colour noOverlay (0x00FFFFFF);
    button.setImages (false, false, false, normal, 1.0f, noOverlay, over, 1.0f, noOverlay, down, 1.0f, noOverlay, 0.0f);
}

void GloamImageButton::toggleParameter()
{
    if (parameter == nullptr)
        return;

    // The new state comes from the parameter, not from the button, whose own state the click may
    // already have flipped: that way the two stay in step.
    parameter->beginChangeGesture();
    *parameter = !parameter->get();
    parameter->endChangeGesture();
}

bool GloamImageButton::hitTest (int x, int y)
{
    if (layoutHitbox.getWidth() < 1)
        return getLocalBounds().contains (x, y);

    return layoutHitbox.contains (x + getX(), y + getY());
}

void GloamImageButton::timerCallback()
{
    if (parameter == nullptr)
        return;

    const auto on = parameter->get();

    if (getToggleState() != on)
        setToggleState (on, juce::dontSendNotification);
}
