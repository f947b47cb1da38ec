// The program's knob: a rotary slider bound to a float host parameter, drawn from a filmstrip.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

/** Writes its parameter while the user holds it (drags inside one change gesture, a double click
    without one) and otherwise follows the parameter every 62 ms without writing it back. It never
    listens to the parameter. A knob destroyed in the middle of a drag still ends the drag's gesture.

    The layout applier assigns the filmstrip and the image offset; until then the knob draws
    nothing but still takes the mouse.
*/
class TextureSlider : public juce::Slider, public juce::Timer
{
public:
    // The parameter is not owned and must outlive the knob.
    TextureSlider (juce::AudioParameterFloat* parameter, float doubleClickValue, float interval);
    ~TextureSlider() override;

    // The filmstrip frame for the current value: 0 at the range start, numFrames - 1 at its end.
    int getFrameIndex() const;

    // True when the filmstrip holds numFrames whole frames of frameWidth x frameHeight.
    bool hasValidFilmstrip() const;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void startedDragging() override;
    void stoppedDragging() override;
    void valueChanged() override;

    // Moves the knob to the parameter's value, unless the user is holding it.
    void timerCallback() override;

    // Written by the layout applier: the frames stacked vertically, frame 0 at the top.
    juce::Image filmstripImage;
    int numFrames = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    // Where the frame's top-left corner sits inside the knob.
    juce::Point<int> imageOffset;

    static constexpr int framesPerFilmstrip = 91;

private:
    void endDragGesture();

    juce::AudioParameterFloat* parameter;
    // A mouse button went down on this knob and has not come up yet.
    bool heldByMouse = false;
    // A drag began a change gesture that its end has not closed yet.
    bool dragGestureOpen = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextureSlider)
};
