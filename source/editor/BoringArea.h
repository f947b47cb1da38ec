// The bottom strip of the window: the build label and the Help button.
#pragma once

#include "ui/GloamImageButton.h"
#include "ui/Signals.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** Shows the version and the plug-in format of the running deliverable, and a Help toggle whose
    every change is announced through helpToggled. It draws nothing itself, and its children get
    their bounds from the layout.
*/
class BoringArea : public juce::Component, public juce::Button::Listener, public Signals::Trackable
{
public:
    // helpOpen is the Help button's first state; nothing is announced for it.
    BoringArea (juce::AudioProcessor::WrapperType wrapperType, bool helpOpen);
    ~BoringArea() override;

    // The version followed by a blank and the format's short name ("VST3", "VST", "AU", "AAX"),
    // or by the blank alone for a format without one.
    static juce::String buildText (juce::AudioProcessor::WrapperType wrapperType);

    bool isHelpOn() const;

    // Changes the Help button as a click would, so a change is announced and no change is silent.
    void setHelpOn (bool on);

    void paint (juce::Graphics&) override;
    void buttonClicked (juce::Button* button) override;

    // Carries the Help button's new state after each of its changes.
    Signals::Signal<void (bool)> helpToggled;

private:
    GloamImageButton helpButton;

public:
    // The window copies it for its mix labels.
    const juce::Font font;

private:
    std::unique_ptr<juce::Label> buildLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BoringArea)
};
