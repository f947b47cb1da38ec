// The bottom strip of the window: the build label and the Help button.
#include "editor/BoringArea.h"

#include "ui/CachedImage.h"
#include "ui/EmbeddedResources.h"

namespace
{
// Compared by name: the framework's numbering of wrapper types changed between its versions.
juce::String formatSuffix (juce::AudioProcessor::WrapperType wrapperType)
{
    // Any other wrapper type, such as a standalone app, gets an empty suffix.
    switch (wrapperType)
    {
        case juce::AudioProcessor::wrapperType_VST:
            return "VST";
        case juce::AudioProcessor::wrapperType_VST3:
            return "VST3";
        case juce::AudioProcessor::wrapperType_AudioUnit:
        // Both Audio Unit versions share the short name "AU".
        case juce::AudioProcessor::wrapperType_AudioUnitv3:
            return "AU";
        case juce::AudioProcessor::wrapperType_AAX:
            return "AAX";
        default:
            return {};
    }
}
} // namespace

BoringArea::BoringArea (juce::AudioProcessor::WrapperType wrapperType, bool helpOpen) :
    helpButton ({}, nullptr),
    font ("arial", "Regular", 10.0f)
{
    using namespace EmbeddedResources;
    const auto off = loadCachedImage (help_off_png, help_off_pngSize);
    const auto on = loadCachedImage (help_on_png, help_on_pngSize);
    setStateImages (helpButton, off, off, on);
    helpButton.setClickingTogglesState (true);
    // dontSendNotification keeps the first state from reaching buttonClicked, so helpToggled is
    // not emitted during construction.
    helpButton.setToggleState (helpOpen, juce::dontSendNotification);
    helpButton.setWantsKeyboardFocus (false);
    // The component listens to its own button so that it can forward clicks through helpToggled.
    helpButton.addListener (this);
    helpButton.setComponentID ("Help Button");

    buildLabel = std::make_unique<juce::Label> ("Build String", buildText (wrapperType));
    buildLabel->setJustificationType (juce::Justification::right);
    buildLabel->setFont (font);
    buildLabel->setColour (juce::Label::textColourId, juce::Colour (0xFFFFFFFF));
    buildLabel->setComponentID ("Build String");
    // Clicks on the label pass through it instead of being swallowed.
    buildLabel->setInterceptsMouseClicks (false, false);

    // The label lies beneath the button.
    addAndMakeVisible (*buildLabel);
    addAndMakeVisible (helpButton);
}

BoringArea::~BoringArea()
{
    helpButton.removeListener (this);
}

juce::String BoringArea::buildText (juce::AudioProcessor::WrapperType wrapperType)
{
    // The version is built from fixed numbers: 1, then 0 and 2 run together, then 132, giving for
    // example "v1.02.132 VST3".
    return "v" + juce::String (1) + "." + juce::String (0) + juce::String (2) + "." + juce::String (132) + " "
           + formatSuffix (wrapperType);
}

bool BoringArea::isHelpOn() const
{
    return helpButton.getToggleState();
}

void BoringArea::setHelpOn (bool on)
{
    // Unlike the constructor, sendNotification routes the change through buttonClicked and on to
    // helpToggled.
    helpButton.setToggleState (on, juce::sendNotification);
}

void BoringArea::paint (juce::Graphics&) {}

void BoringArea::buttonClicked (juce::Button* button)
{
    // Clicking has already toggled the button when this runs, so the emitted state is the new one.
    if (button == &helpButton)
        helpToggled.emit (helpButton.getToggleState());
}
