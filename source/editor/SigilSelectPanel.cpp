// The pop-up grid of sigil buttons from which the user picks the sigil the modulation walks.
#include "editor/SigilSelectPanel.h"

#include "sigils/SigilNames.h"
#include "ui/CachedImage.h"
#include "ui/EmbeddedResources.h"

namespace
{
constexpr int sigilRadioGroup = 420;
}

SigilSelectPanel::SigilSelectPanel (juce::AudioParameterChoice* sigilSelectParameter) :
    sigilSelect (sigilSelectParameter)
{
    using namespace EmbeddedResources;
    backgroundImage = loadCachedImage (sigil_select_bg_png, sigil_select_bg_pngSize);
    hoverOverlayImage = loadCachedImage (sigil_select_overlay_png, sigil_select_overlay_pngSize);

    for (int k = 0; k < sigilNames.size(); ++k)
    {
        auto button = std::make_shared<GloamImageButton> (juce::String(), nullptr);
        button->onClick = [this, k]
        {
            selectSigil (k);
        };
        // The hover picture lies over the button and may reach past it.
        button->onStateChange = [this, b = button.get()]
        {
            repaintHoverOverlay (*b);
        };
        button->setWantsKeyboardFocus (false);
        button->setToggleable (true);
        button->setClickingTogglesState (true);
        button->setRadioGroupId (sigilRadioGroup);
        button->setComponentID ("sigil" + juce::String (k));
        addAndMakeVisible (*button);
        buttons.push_back (std::move (button));
    }

    startTimer (62);
}

SigilSelectPanel::~SigilSelectPanel()
{
    stopTimer();
}

void SigilSelectPanel::selectSigil (int k)
{
    // The choice's assignment tells the host only when the index changes.
    *sigilSelect = k;
    repaint();
}

void SigilSelectPanel::repaintHoverOverlay (const juce::Component& button)
{
    repaint (button.getBounds().getUnion (hoverOverlayImage.getBounds().withPosition (button.getPosition())));
}

void SigilSelectPanel::paint (juce::Graphics& g)
{
    if (backgroundImage.isValid())
        g.drawImageAt (backgroundImage, 0, 0);
}

void SigilSelectPanel::paintOverChildren (juce::Graphics& g)
{
    if (!hoverOverlayImage.isValid())
        return;

    for (const auto& button : buttons)
        if (button->isMouseOver (false))
            g.drawImageAt (hoverOverlayImage, button->getX(), button->getY());
}

void SigilSelectPanel::timerCallback()
{
    const auto k = sigilSelect->getIndex();

    if (k < 0 || k >= (int) buttons.size())
        return;

    // The radio group switches the others off, again without notification.
    if (!buttons[(size_t) k]->getToggleState())
        buttons[(size_t) k]->setToggleState (true, juce::dontSendNotification);
}
