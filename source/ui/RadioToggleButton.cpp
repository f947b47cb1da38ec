// A choice host parameter shown as a row of image buttons, at most one of them lit.
#include "ui/RadioToggleButton.h"

RadioToggleButton::RadioToggleButton (juce::AudioParameterChoice* parameterToControl, float timerIntervalMs) :
    parameter (parameterToControl)
{
    // The range's length is the button count: choices 0 to 3 give length 3, so buttons 1 to 3, and
    // index 0 has none.
    const auto numButtons = (int) parameter->getNormalisableRange().getRange().getLength();
    const auto current = parameter->getIndex();

    for (int i = 1; i <= numButtons; ++i)
    {
        auto button = std::make_shared<GloamImageButton> (juce::String(), nullptr);
        button->setToggleable (true);
        button->setClickingTogglesState (true);
        button->setComponentID ("radio " + juce::String (i));
        button->addListener (this);
        // Only the button of the current index starts lit; index 0 lights none.
        button->setToggleState (i == current, juce::dontSendNotification);
        addAndMakeVisible (*button);
        buttons.push_back (std::move (button));
    }

    startTimer ((int) timerIntervalMs);
}

RadioToggleButton::~RadioToggleButton()
{
    // Stopping the timer and removing the listeners keeps the timer and the buttons from calling
    // into a group that is going away.
    stopTimer();

    for (auto& button : buttons)
        button->removeListener (this);
}

void RadioToggleButton::paint (juce::Graphics&) {}

void RadioToggleButton::buttonClicked (juce::Button* clicked)
{
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        auto& button = *buttons[i];

        // Clicking lit button 2 turns it off and writes index 0; clicking unlit button 3 writes
        // index 3.
        if (&button == clicked)
        {
            // The framework has just flipped the clicked button's state.
            if (button.getToggleState())
                *parameter = (int) i + 1;
            else
                parameter->setValueNotifyingHost (parameter->getNormalisableRange().convertTo0to1 (0.0f));
        }
        else if (button.getToggleState())
        {
            // Without notification, switching the other buttons off does not call buttonClicked
            // again.
            button.setToggleState (false, juce::dontSendNotification);
        }
    }
}

void RadioToggleButton::timerCallback()
{
    // With index 2, only buttons[1] stays lit, and index 0 turns every button off.
    const auto current = parameter->getIndex();

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const auto on = (int) i + 1 == current;

        if (buttons[i]->getToggleState() != on)
            buttons[i]->setToggleState (on, juce::dontSendNotification);
    }
}
