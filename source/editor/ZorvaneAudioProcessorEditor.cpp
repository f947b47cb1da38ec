// The plug-in window: every control placed by the LAYOUT document, the indicators, drops and the menu.
#include "editor/ZorvaneAudioProcessorEditor.h"

#include "editor/ContextMenu.h"
#include "editor/CreditsLinks.h"
#include "editor/EmbeddedImages.h"
#include "editor/KeyboardFocus.h"
#include "processor/NumberText.h"
#include "processor/PreferencesStore.h"
#include "ui/EmbeddedResources.h"

namespace
{
enum MapChoice
{
    mapNone = 0,
    mapX = 1,
    mapY = 2
};
} // namespace

ZorvaneAudioProcessorEditor::ZorvaneAudioProcessorEditor (ZorvaneAudioProcessor& processorToEdit) :
    juce::AudioProcessorEditor (processorToEdit),
    processor (processorToEdit),
    layout (processorToEdit.instanceStorage),
    openMenus (*this)
{
    using namespace EmbeddedResources;
    const auto& params = processor.params;
    auto& storage = *processor.instanceStorage;

    showContextMenu = [this] (juce::PopupMenu menu, std::function<void (int)> onChosen)
    {
        openMenus.show (std::move (menu), std::move (onChosen));
    };

    helpPanel = std::make_unique<HelpPanel> (processor.instanceStorage);
    // Read once here and used twice: it decides whether the portal's first click is wired to
    // dismissFirstLaunch and whether the first-launch overlay starts visible.
    const auto firstLaunch = isFirstLaunch();
    helpPanel->setHoverAreas (layout.hoverAreas);
    // Each replacement of the layout, such as a dropped LAYOUT file, calls layoutReloaded, which
    // refreshes the help panel's hover areas and places every child again.
    Signals::connect (layout.layoutChanged, &ZorvaneAudioProcessorEditor::layoutReloaded, this);

    // Added in z-order: "Background" beneath everything, "Help Panel" above everything.
    background = std::make_unique<juce::ImageComponent>();
    background->setComponentID ("Background");
    background->setImage (loadCachedImage (background_png, background_pngSize));
    // Index 0 puts the background at the back of the z-order; every later child is added above the
    // ones before it.
    addAndMakeVisible (*background, 0);

    portalDisplay = std::make_unique<PortalDisplay> (processor);
    portalDisplay->setComponentID ("Portal Display");

    if (firstLaunch)
        Signals::connect (portalDisplay->portalClicked, &ZorvaneAudioProcessorEditor::dismissFirstLaunch, this);

    // The default of 1 is only a placeholder for the read; when no preference is stored, setNausea
    // is not called and the portal display keeps its own setting.
    if (int nausea = 1; readIntPreference (nauseaKey, nausea))
        portalDisplay->setNausea (nausea != 0);

    addAndMakeVisible (*portalDisplay);

    addImageChild (flipOffIndicator, "Flip Off Indicator", xy_flip_off_pad_indicator_png,
                   xy_flip_off_pad_indicator_pngSize, false, true);
    addImageChild (flipOnIndicator, "Flip On Indicator", xy_flip_on_pad_indicator_png, xy_flip_on_pad_indicator_pngSize,
                   false, true);

    const auto addSelector = [this] (std::unique_ptr<RadioToggleButton>& selector,
                                     juce::AudioParameterChoice* parameter, const juce::String& id)
    {
        // Each selector writes its map parameter itself, so the editor only reads these choices
        // back in timerCallback.
        selector = std::make_unique<RadioToggleButton> (parameter, 62.0f);
        selector->setComponentID (id);
        addAndMakeVisible (*selector);
    };

    addSelector (voidXYSelect, params.voidMap, "Void XY Select");
    addSelector (dosageXYSelect, params.doseMap, "Dosage XY Select");
    addSelector (secretXYSelect, params.secretMap, "Secret XY Select");

    // These starting visibilities last only until the first tick, which shows each down or up
    // picture from its map parameter.
    addImageChild (secretSpiderDown, "Secret Spider Down", secret_x_down_spiderleg_png, secret_x_down_spiderleg_pngSize,
                   false, true);
    addImageChild (secretSpiderUp, "Secret Spider Up", secret_x_up_spiderleg_png, secret_x_up_spiderleg_pngSize, false,
                   false);
    addImageChild (voidSpiderDown, "Void Spider Down", void_y_down_tendril_png, void_y_down_tendril_pngSize, false,
                   true);
    addImageChild (voidSpiderUp, "Void Spider Up", void_y_up_tendril_png, void_y_up_tendril_pngSize, false, false);

    // The second argument is the value a double-click resets the knob to; for example, a
    // double-click on the void knob sets the void amount to 25.
    voidKnob = makeKnob (params.voidAmount, 25.0f, "Void Knob");
    dosageKnob = makeKnob (params.dose, 30.0f, "Dosage Knob");
    secretKnob = makeKnob (params.secret, 0.0f, "Secret Knob");
    attackKnob = makeKnob (params.attack, 1000.0f, "Attack Knob");
    releaseKnob = makeKnob (params.release, 1500.0f, "Release Knob");
    modDepthKnob = makeKnob (params.sigilDepth, 10.0f, "Mod Depth Knob");
    modRateKnob = makeKnob (params.sigilRate, 0.1f, "Mod Rate Knob");

    const auto addToggle =
        [this] (std::unique_ptr<GloamImageButton>& toggle, juce::AudioParameterBool* parameter, const juce::String& id)
    {
        toggle = std::make_unique<GloamImageButton> (id, parameter);
        // Adding the editor as a listener lets buttonClicked see clicks on the mod enable button;
        // the destructor removes both listeners again.
        toggle->setClickingTogglesState (true);
        toggle->addListener (this);
        toggle->setComponentID (id);
        addAndMakeVisible (*toggle);
    };

    addToggle (modEnable, params.sigilEnable, "Mod Enable");

    // This button has no parameter: its click only opens or closes the panel, and its picture
    // follows the sigil index through timerCallback.
    sigilSelectOpen = std::make_unique<GloamImageButton> (juce::String(), nullptr);
    setNumberedButtonImage (sigilSelectOpen.get(), params.sigilSelect->getIndex(), "sigil", "_display.png");
    sigilSelectOpen->onClick = [this]
    {
        toggleSigilSelectPanel();
    };
    sigilSelectOpen->setComponentID ("Sigil Select Open");
    addAndMakeVisible (*sigilSelectOpen);

    sigilSelectPanel = std::make_unique<SigilSelectPanel> (params.sigilSelect);
    sigilSelectPanel->setComponentID ("Sigil Select Panel");
    // The panel is added hidden and appears only through toggleSigilSelectPanel.
    addChildComponent (*sigilSelectPanel);

    addToggle (xyFlip, params.xyInvert, "XY Flip");

    // Like the other children added with takesClicks set, this overlay catches clicks on its own
    // area. It was added after the mod controls, so it sits above them and, while shown, keeps
    // clicks from reaching what lies under it.
    addImageChild (modOffOverlay, "Mod Off Overlay", nullptr, 0, true, false);
    addImageChild (freezeLightAttack, "Freeze Light Attack", freeze_light_on_png, freeze_light_on_pngSize, true, false);
    addImageChild (freezeLightRelease, "Freeze Light Release", freeze_light_on_png, freeze_light_on_pngSize, true,
                   false);
    // Each lock starts in the state the timer would give it, so a mapped knob looks locked from
    // the start.
    addImageChild (voidLock, "Void Lock", knob_lock_png, knob_lock_pngSize, true,
                   params.voidMap->getIndex() != mapNone);
    addImageChild (dosageLock, "Dosage Lock", knob_lock_png, knob_lock_pngSize, true,
                   params.doseMap->getIndex() != mapNone);
    addImageChild (secretLock, "Secret Lock", knob_lock_png, knob_lock_pngSize, true,
                   params.secretMap->getIndex() != mapNone);
    addImageChild (firstLaunchOverlay, "First Launch", first_run_png, first_run_pngSize, true, firstLaunch);

    boringArea = std::make_shared<BoringArea> (processor.wrapperType, storage.helpOpen);
    Signals::connect (boringArea->helpToggled, &ZorvaneAudioProcessorEditor::setHelpVisible, this);
    boringArea->setComponentID ("Boring Area");
    addAndMakeVisible (*boringArea);

    mixKnob = makeKnob (params.mix, 100.0f, "Mix Knob");

    // The labels take their font from boringArea, so they can only be made after boringArea
    // exists.
    const auto addMixLabel =
        [this] (std::unique_ptr<juce::Label>& label, const juce::String& id, const juce::String& text)
    {
        label = std::make_unique<juce::Label> (id, text);
        label->setFont (boringArea->font);
        label->setJustificationType (juce::Justification::right);
        label->setColour (juce::Label::textColourId, juce::Colour (0xFFC1473E));
        label->setInterceptsMouseClicks (false, false);
        label->setComponentID (id);
        addAndMakeVisible (*label);
    };

    addMixLabel (mixLabel, "Mix Label", "MIX");
    // This placeholder text lasts only until the first tick: shownMix starts as NaN, which
    // compares unequal to every value, so the label is always rewritten then.
    addMixLabel (mixValueLabel, "Mix Value Label", "100.0%");

    // Added last, the help panel sits above every other child; its visibility is restored from the
    // instance storage, so a reopened window keeps the state it had.
    addChildComponent (*helpPanel);
    helpPanel->setVisible (storage.helpOpen);

    // The keyboard belongs to the host: no control takes it, so no key pressed after a click changes the sound.
    refuseKeyboardFocus (*this);

    // With true, the editor also receives the mouse events of every child, which lets a right
    // press anywhere open the menu.
    addMouseListener (this, true);
    setSize (layout.uiWidth, layout.uiHeight);
    // Started last, so the first tick finds every child already made.
    startTimer (16);
}

ZorvaneAudioProcessorEditor::~ZorvaneAudioProcessorEditor()
{
    // The timer stops first, so no tick touches children while they are being destroyed.
    stopTimer();

    // A menu draws with this window's look-and-feel and acts on its members: the menus this window
    // opened go with it, and no other window's.
    openMenus.closeAll();

    removeMouseListener (this);
    modEnable->removeListener (this);
    xyFlip->removeListener (this);
}

void ZorvaneAudioProcessorEditor::addImageChild (std::unique_ptr<juce::ImageComponent>& child, const juce::String& id,
                                                 const char* data, int size, bool takesClicks, bool visible)
{
    child = std::make_unique<juce::ImageComponent>();
    child->setComponentID (id);
    // Shared pictures ("freeze_light_on.png", "knob_lock.png") are decoded once, through the cache.
    child->setImage (loadCachedImage (data, size));
    child->setInterceptsMouseClicks (takesClicks, takesClicks);
    addChildComponent (*child);
    child->setVisible (visible);
}

std::unique_ptr<TextureSlider> ZorvaneAudioProcessorEditor::makeKnob (juce::AudioParameterFloat* parameter,
                                                                      float doubleClickValue, const juce::String& id)
{
    auto knob = std::make_unique<TextureSlider> (parameter, doubleClickValue, 0.01f);
    // lookAndFeel is declared before the knobs, so it is destroyed after them and outlives every
    // knob that uses it.
    knob->setLookAndFeel (&lookAndFeel);
    // Shows the parameter's value before the knob's first tick.
    knob->timerCallback();
    knob->setComponentID (id);
    addAndMakeVisible (*knob);
    return knob;
}

void ZorvaneAudioProcessorEditor::mouseDrag (const juce::MouseEvent&) {}

void ZorvaneAudioProcessorEditor::mouseUp (const juce::MouseEvent&) {}

void ZorvaneAudioProcessorEditor::paint (juce::Graphics&) {}

void ZorvaneAudioProcessorEditor::paintOverChildren (juce::Graphics&) {}

void ZorvaneAudioProcessorEditor::resized()
{
    // Every child is found by its component ID and given the bounds and pictures the layout holds
    // for it.
    layout.applyTo (this, true, {});
    // The layout may have given the sigil button pictures of its own; the next tick puts the sigil back.
    shownSigil = -1;
}

void ZorvaneAudioProcessorEditor::timerCallback()
{
    const auto& params = processor.params;
    // The state is loaded once, so both lights in a tick agree. Entering lights only the attack
    // light, exiting only the release light, and inside lights both.
    const auto state = processor.portalState.load();

    // setVisible returns at once when nothing changes, so these cost little every 16 ms; a change
    // repaints the child's area.

    freezeLightAttack->setVisible (state == PortalState::entering || state == PortalState::inside);
    freezeLightRelease->setVisible (state == PortalState::inside || state == PortalState::exiting);

    const auto sigilEnabled = params.sigilEnable->get();
    modOffOverlay->setVisible (!sigilEnabled);

    // The panel also closes when modulation is switched off by the host or by automation, not only
    // by a click.
    if (!sigilEnabled)
        sigilSelectPanel->setVisible (false);

    // The text is written again only when the knob has moved, with a point whatever the host's global locale.
    if (const auto mix = mixKnob->getValue(); mix != shownMix)
    {
        mixValueLabel->setText (fixedNumberText (mix, 1) + "%", juce::dontSendNotification);
        shownMix = mix;
    }

    // The sigil index is compared with shownSigil so the button's picture is set only when the
    // sigil changes, or after resized has reset shownSigil to -1.
    if (const auto sigil = params.sigilSelect->getIndex(); sigil != shownSigil)
    {
        setNumberedButtonImage (sigilSelectOpen.get(), sigil, "sigil", "_display.png");
        shownSigil = sigil;
    }

    const auto inverted = params.xyInvert->get();
    flipOffIndicator->setVisible (!inverted);
    flipOnIndicator->setVisible (inverted);

    const auto secretMap = params.secretMap->getIndex();
    const auto voidMap = params.voidMap->getIndex();
    const auto doseMap = params.doseMap->getIndex();
    // The spider pictures come in pairs with one of each pair shown: secret shows its down picture
    // only when mapped to X, void only when mapped to Y. A lock shows whenever its knob is mapped
    // to either axis.
    secretSpiderDown->setVisible (secretMap == mapX);
    secretSpiderUp->setVisible (secretMap != mapX);
    voidSpiderDown->setVisible (voidMap == mapY);
    voidSpiderUp->setVisible (voidMap != mapY);
    secretLock->setVisible (secretMap != mapNone);
    dosageLock->setVisible (doseMap != mapNone);
    voidLock->setVisible (voidMap != mapNone);

    // The processor drives a mapped knob's parameter from the X/Y point, so the knob takes no clicks.
    secretKnob->setInterceptsMouseClicks (secretMap == mapNone, secretMap == mapNone);
    dosageKnob->setInterceptsMouseClicks (doseMap == mapNone, doseMap == mapNone);
    voidKnob->setInterceptsMouseClicks (voidMap == mapNone, voidMap == mapNone);

    // Every child repaints itself where its picture changes; the portal display's picture also shows
    // values that it reads from the processor, so it looks for changes between its own ticks too.
    portalDisplay->repaintChangedParts();
}

void ZorvaneAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    // Only the mod enable button acts here, and a click closes the panel whether it turns
    // modulation on or off; a click on xyFlip changes nothing here.
    if (button == modEnable.get())
        sigilSelectPanel->setVisible (false);
}

bool ZorvaneAudioProcessorEditor::isInterestedInFileDrag (const juce::StringArray& files)
{
    // Any drag with files is accepted; whether a file is used is decided only when it is dropped.
    return !files.isEmpty();
}

void ZorvaneAudioProcessorEditor::fileDragEnter (const juce::StringArray&, int, int) {}

void ZorvaneAudioProcessorEditor::fileDragExit (const juce::StringArray&) {}

void ZorvaneAudioProcessorEditor::filesDropped (const juce::StringArray& files, int, int)
{
    try
    {
        // The layout tries the files first; the help panel gets them only when the layout returns
        // false.
        if (!layout.loadDroppedFile (files))
            helpPanel->loadDroppedFile (files);
    }
    catch (...)
    {
        // A file that cannot be read or parsed is refused; it must never reach the host.
    }
}

void ZorvaneAudioProcessorEditor::setHelpVisible (bool on)
{
    helpPanel->setVisible (on);
    // The flag is written to the instance storage so the next window opened for this instance
    // starts with help in the same state.
    processor.instanceStorage->helpOpen = on;
}

void ZorvaneAudioProcessorEditor::layoutReloaded()
{
    helpPanel->setHoverAreas (layout.hoverAreas);
    // resized places the children again and resets shownSigil, so the next tick puts the sigil
    // picture back in place of any picture the new layout gave that button.
    resized();
    repaint();
}

void ZorvaneAudioProcessorEditor::dismissFirstLaunch()
{
    // The portal's click stays connected after the overlay is gone; this guard makes every later
    // click return at once, so the preference is written only once per window.
    if (!firstLaunchOverlay->isVisible())
        return;

    markFirstLaunchDone();
    firstLaunchOverlay->setVisible (false);
}

void ZorvaneAudioProcessorEditor::toggleSigilSelectPanel()
{
    sigilSelectPanel->setVisible (!sigilSelectPanel->isVisible());
}

bool ZorvaneAudioProcessorEditor::isFirstLaunch()
{
    int done = 0;
    // Only a stored nonzero value ends the first launch. A missing key or a stored 0 both give
    // true, while a stored 1 gives false.
    return !(readIntPreference (firstLaunchKey, done) && done != 0);
}

void ZorvaneAudioProcessorEditor::markFirstLaunchDone()
{
    writeIntPreference (firstLaunchKey, 1);
}

bool ZorvaneAudioProcessorEditor::isSameMenuPress (const juce::MouseEvent& event)
{
    // The same press delivered twice shares its time, its mouse source and its screen position; a
    // new press differs in at least its time.
    const MenuPress press{ event.eventTime, event.source.getIndex(), event.getScreenPosition() };
    const auto same = press.time == lastMenuPress.time && press.source == lastMenuPress.source
                      && press.screenPosition == lastMenuPress.screenPosition;
    // The press is recorded even when it is a repeat, so a third delivery of it would also count
    // as the same.
    lastMenuPress = press;
    return same;
}

void ZorvaneAudioProcessorEditor::mouseDown (const juce::MouseEvent& event)
{
    // The check runs only for right presses, so lastMenuPress records right presses alone and a
    // left press never hides the next right one.
    if (!event.mods.isRightButtonDown() || isSameMenuPress (event))
        return;

    // The menu is built fresh for each press, so its nausea item shows the portal display's
    // current state.
    auto menu = ContextMenu::build (*processor.instanceStorage, portalDisplay->nausea(), lookAndFeel);

    // The window may be closed while the menu is open; its choice then reaches nothing.
    showContextMenu (std::move (menu),
                     [editor = juce::Component::SafePointer<ZorvaneAudioProcessorEditor> (this)] (int result)
                     {
                         if (editor == nullptr)
                             return;

                         editor->handleMenuResult (result);
                     });
}

void ZorvaneAudioProcessorEditor::handleMenuResult (int result)
{
    auto& storage = *processor.instanceStorage;

    switch (result)
    {
        // 0 is the result of a dismissed menu.
        case 0:
            return;
        case ContextMenu::resetItem:
            // Reset and randomise only set a request flag in the instance storage; nothing in this
            // window acts on the flags.
            storage.resetRequested = true;
            return;
        case ContextMenu::randomiseItem:
            storage.randomiseRequested = true;
            return;
        case ContextMenu::nauseaItem:
            portalDisplay->setNausea (!portalDisplay->nausea());
            return;
        case ContextMenu::helpItem:
            boringArea->setHelpOn (!boringArea->isHelpOn());
            return;
        case ContextMenu::hackFontLinkItem:
            openCreditsLink (hackFontLink);
            return;
        case ContextMenu::juceLinkItem:
            openCreditsLink (juceLink);
            return;
        case ContextMenu::ippLinkItem:
            openCreditsLink (ippLink);
            return;
        case ContextMenu::vstLinkItem:
            openCreditsLink (vstLink);
            return;
        default:
            break;
    }

    if (const auto* group = ContextMenu::findControllerGroup (result))
    {
        // The file keeps the choice for later instances; the record makes this one use it at once.
        const auto number = result - group->idBase;
        writeIntPreference (group->preferenceKey, number);
        storage.*(group->number) = number;
    }
}
