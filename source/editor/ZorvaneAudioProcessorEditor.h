// The plug-in window: every control placed by the LAYOUT document, the indicators, drops and the menu.
#pragma once

#include "editor/BoringArea.h"
#include "editor/OpenMenus.h"
#include "editor/PortalDisplay.h"
#include "editor/SigilSelectPanel.h"
#include "processor/ZorvaneAudioProcessor.h"
#include "ui/GloamImageButton.h"
#include "ui/HelpPanel.h"
#include "ui/Layout.h"
#include "ui/LookAndFeel_GrimWald.h"
#include "ui/RadioToggleButton.h"
#include "ui/Signals.h"
#include "ui/TextureSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <limits>
#include <memory>

/** A fixed-size window built from images. Each child carries its LAYOUT name as component ID and
    takes its bounds and pictures from the layout, which a dropped LAYOUT file can replace. A 16 ms
    timer keeps the indicators in step with the processor; a right press anywhere opens the context
    menu; a first-launch overlay shows until the user first plays the portal.
*/
class ZorvaneAudioProcessorEditor : public juce::AudioProcessorEditor,
                                    public juce::Timer,
                                    public juce::Button::Listener,
                                    public juce::FileDragAndDropTarget,
                                    public Signals::Trackable
{
public:
    // The processor outlives the window.
    explicit ZorvaneAudioProcessorEditor (ZorvaneAudioProcessor& processor);
    ~ZorvaneAudioProcessorEditor() override;

    // A right press, on the window or any child, opens the context menu.
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

    void timerCallback() override;
    void buttonClicked (juce::Button* button) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray&, int, int) override;
    void fileDragExit (const juce::StringArray&) override;
    // A LAYOUT file goes to the layout, a HELP file to the help panel; anything else changes nothing.
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    // Slots of the help toggle, the layout's reloads and the first portal click.
    void setHelpVisible (bool on);
    void layoutReloaded();
    void dismissFirstLaunch();

    void toggleSigilSelectPanel();

    static bool isFirstLaunch();
    static void markFirstLaunchDone();

    // Carries out the choice made in the context menu.
    void handleMenuResult (int result);

    /** Shows the context menu and calls back with the chosen item, or 0 when it is dismissed. It
        shows the menu at the mouse pointer, at the window's scale; a test replaces it to choose an item itself.
    */
    std::function<void (juce::PopupMenu menu, std::function<void (int)> onChosen)> showContextMenu;

    Layout& getLayout() noexcept { return layout; }

private:
    void addImageChild (std::unique_ptr<juce::ImageComponent>& child, const juce::String& id, const char* data,
                        int size, bool takesClicks, bool visible);
    std::unique_ptr<TextureSlider> makeKnob (juce::AudioParameterFloat* parameter, float doubleClickValue,
                                             const juce::String& id);
    bool isSameMenuPress (const juce::MouseEvent& event);

    ZorvaneAudioProcessor& processor;
    LookAndFeel_GrimWald lookAndFeel;
    Layout layout;

    std::unique_ptr<juce::ImageComponent> background;
    std::shared_ptr<BoringArea> boringArea;
    std::unique_ptr<HelpPanel> helpPanel;
    std::unique_ptr<PortalDisplay> portalDisplay;
    std::unique_ptr<juce::ImageComponent> flipOffIndicator, flipOnIndicator;
    std::unique_ptr<TextureSlider> voidKnob, dosageKnob, secretKnob, attackKnob, releaseKnob, modDepthKnob, modRateKnob,
        mixKnob;
    std::unique_ptr<juce::Label> mixLabel, mixValueLabel;
    std::unique_ptr<RadioToggleButton> voidXYSelect, dosageXYSelect, secretXYSelect;
    std::unique_ptr<juce::ImageComponent> secretSpiderDown, secretSpiderUp, voidSpiderDown, voidSpiderUp;
    std::unique_ptr<GloamImageButton> sigilSelectOpen;
    std::unique_ptr<SigilSelectPanel> sigilSelectPanel;
    std::unique_ptr<GloamImageButton> xyFlip, modEnable;
    std::unique_ptr<juce::ImageComponent> modOffOverlay, freezeLightAttack, freezeLightRelease, firstLaunchOverlay,
        voidLock, dosageLock, secretLock;

    // The editor listens to itself and to all its children, so a press on the window itself
    // arrives twice; this tells the second arrival from a new press.
    struct MenuPress
    {
        juce::Time time;
        int source = -1;
        juce::Point<int> screenPosition;
    };

    MenuPress lastMenuPress;
    OpenMenus openMenus;
    // The sigil whose picture the sigil button shows; -1 until the timer next sets it.
    int shownSigil = -1;
    // The mix value that the mix value label shows; none until the first tick.
    double shownMix = std::numeric_limits<double>::quiet_NaN();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZorvaneAudioProcessorEditor)
};
