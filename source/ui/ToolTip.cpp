// The help panel's small dark value box beside a control.
#include "ui/ToolTip.h"

ToolTip::ToolTip (std::shared_ptr<juce::Font> sharedFont) : font (std::move (sharedFont))
{
    setInterceptsMouseClicks (false, false);
}

ToolTip::~ToolTip() = default;

void ToolTip::setText (const juce::String& newText)
{
    // The panel sets the text at every tick; only a new one is drawn again.
    if (newText == text)
        return;

    text = newText;
    repaint();
}

void ToolTip::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff393939));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.0f);

    g.setColour (juce::Colour (0xffffffff));

    if (font != nullptr)
        g.setFont (*font);

    g.drawText (text, juce::Rectangle<int> (0, 3, getWidth(), getHeight() - 7), juce::Justification::centred, false);
}
