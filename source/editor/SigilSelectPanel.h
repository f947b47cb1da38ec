// The pop-up grid of sigil buttons from which the user picks the sigil the modulation walks.
#pragma once

#include "ui/GloamImageButton.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** One toggle button per sigil ("sigil0" to "sigil11"), in one radio group, the selected sigil's
    lit. A click writes "Sigil Select" without a change gesture; changes made elsewhere show within
    one 62 ms tick. The window opens and closes the panel; the layout places and pictures the buttons.
*/
class SigilSelectPanel : public juce::Component, public juce::Timer
{
public:
    // The parameter is not owned and must outlive the panel.
    explicit SigilSelectPanel (juce::AudioParameterChoice* sigilSelect);
    ~SigilSelectPanel() override;

    // The click function of button k.
    void selectSigil (int k);

    void paint (juce::Graphics& g) override;
    // The hover picture over the button under the mouse.
    void paintOverChildren (juce::Graphics& g) override;

    // Lights the button of the selected sigil, without running any click function.
    void timerCallback() override;

    // Button k stands for sigil k; they are also the panel's children, in the same order.
    std::vector<std::shared_ptr<GloamImageButton>> buttons;

private:
    // Where a button's hover picture is drawn or was: the mouse came or went, or the button was pressed.
    void repaintHoverOverlay (const juce::Component& button);

    juce::AudioParameterChoice* sigilSelect;
    juce::Image backgroundImage;
    juce::Image hoverOverlayImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SigilSelectPanel)
};
