// The program's image button: optionally bound to a bool host parameter, with a layout hitbox.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

/** A bound button flips its parameter when clicked (inside one change gesture) and shows the
    parameter's state, polled every 62 ms without notification. An unbound button is a plain
    image button. Either takes the mouse only inside its layout hitbox once it has one.
*/
class GloamImageButton : public juce::ImageButton, public juce::Timer
{
public:
    // The parameter may be null; when given it is not owned and must outlive the button.
    GloamImageButton (const juce::String& name, juce::AudioParameterBool* parameter);
    ~GloamImageButton() override;

    // The mouse-sensitive rectangle in the parent's coordinates; a width below 1 means none.
    void setHitbox (juce::Rectangle<int> hitbox);
    void setHitbox (int x, int y, int w, int h);
    juce::Rectangle<int> getHitbox() const noexcept { return layoutHitbox; }

    // The click function of a bound button.
    void toggleParameter();

    // Transparent pixels take the mouse like the others.
    bool hitTest (int x, int y) override;

    // Shows the parameter's state without sending a click.
    void timerCallback() override;

private:
    juce::Rectangle<int> layoutHitbox;
    juce::AudioParameterBool* parameter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GloamImageButton)
};

// Gives an image button its pictures for the normal, mouse-over and pressed (or toggled on) states, unscaled
// and without a tint.
void setStateImages (juce::ImageButton& button, const juce::Image& normal, const juce::Image& over,
                     const juce::Image& down);
