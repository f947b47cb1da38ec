// The help panel's small dark value box beside a control.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Shows a control's current value as white text on a rounded dark box; ignores the mouse.
class ToolTip : public juce::Component
{
public:
    // The font is shared with the panel, which sets its height.
    explicit ToolTip (std::shared_ptr<juce::Font> font);
    ~ToolTip() override;

    void setText (const juce::String& newText);
    const juce::String& getText() const noexcept { return text; }

    void paint (juce::Graphics& g) override;

private:
    std::shared_ptr<juce::Font> font;
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToolTip)
};
