// The program's knob: a rotary slider bound to a float host parameter, drawn from a filmstrip.
#include "ui/TextureSlider.h"

#include <charconv>
#include <cmath>

namespace
{
// The double that the float's shortest decimal form names: 0.01f becomes 0.01, not 0.0099999998.
// The slider snaps in double precision, and a grid of binary approximations would keep the range's
// end (and every other grid value) just short of itself.
double asWritten (float value)
{
    char text[32];
    const auto written = std::to_chars (text, text + sizeof (text), value);
    double result = value;
    std::from_chars (text, written.ptr, result);
    return result;
}
} // namespace

TextureSlider::TextureSlider (juce::AudioParameterFloat* parameterToControl, float doubleClickValue, float interval) :
    juce::Slider (parameterToControl->name),
    parameter (parameterToControl)
{
    const auto& range = parameter->getNormalisableRange();
    setRange (asWritten (range.start), asWritten (range.end), asWritten (interval));
    // Alt is the framework's single-click modifier, so an Alt-click also sets this value.
    setDoubleClickReturnValue (true, asWritten (doubleClickValue));
    setTextBoxStyle (juce::Slider::NoTextBox, false, 90, 0);
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setSliderSnapsToMousePosition (false);
    startTimer (62);
}

TextureSlider::~TextureSlider()
{
    stopTimer();

    // Closed in the middle of a drag: the framework slider ends the drag only after this part of the
    // knob is gone, so the host would be left inside the gesture.
    endDragGesture();
}

int TextureSlider::getFrameIndex() const
{
    if (numFrames <= 1)
        return 0;

    // The knob's range is linear.
    const auto proportion = (getValue() - getMinimum()) / (getMaximum() - getMinimum());

    if (!std::isfinite (proportion))
        return 0;

    const auto frame = (double) (numFrames - 1) * juce::jlimit (0.0, 1.0, proportion);
    return juce::jlimit (0, numFrames - 1, (int) frame);
}

bool TextureSlider::hasValidFilmstrip() const
{
    return filmstripImage.isValid() && numFrames > 0 && frameWidth > 0 && frameHeight > 0
           && frameWidth <= filmstripImage.getWidth()
           && (juce::int64) numFrames * frameHeight <= filmstripImage.getHeight();
}

void TextureSlider::mouseDown (const juce::MouseEvent& event)
{
    heldByMouse = true;
    juce::Slider::mouseDown (event);
}

void TextureSlider::mouseUp (const juce::MouseEvent& event)
{
    juce::Slider::mouseUp (event);
    heldByMouse = false;
}

void TextureSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    // The presses before it began and ended their own gestures; the knob catches up at its next tick.
    parameter->setValueNotifyingHost (
        parameter->getNormalisableRange().convertTo0to1 ((float) getDoubleClickReturnValue()));
}

void TextureSlider::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&)
{
    // The wheel neither turns the knob nor scrolls anything behind it.
}

void TextureSlider::startedDragging()
{
    parameter->beginChangeGesture();
    dragGestureOpen = true;
}

void TextureSlider::stoppedDragging()
{
    endDragGesture();
}

void TextureSlider::endDragGesture()
{
    if (!dragGestureOpen)
        return;

    dragGestureOpen = false;
    parameter->endChangeGesture();
}

void TextureSlider::valueChanged()
{
    // Only the user's hand writes: values that the timer brings in must not echo back to the host.
    if (heldByMouse)
        parameter->setValueNotifyingHost (parameter->getNormalisableRange().convertTo0to1 ((float) getValue()));
}

void TextureSlider::timerCallback()
{
    const auto value = parameter->get();

    if (value != (float) getValue() && !heldByMouse)
        setValue (value, juce::sendNotificationAsync);
}
