// Paints a knob, a button and the help panel into images, checks them and leaves them as PNG files to look at.
#include "ui/GloamImageButton.h"
#include "ui/HelpPanel.h"
#include "ui/Layout.h"
#include "ui/LookAndFeel_GrimWald.h"
#include "ui/TextureSlider.h"

#include "WidgetTestFixture.h"

namespace
{
// True as soon as any pixel has non-zero alpha; a fully transparent snapshot means nothing was
// painted.
bool hasVisiblePixels (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return true;

    return false;
}

using WidgetSnapshotTest = ui_testing::WidgetTest;
} // namespace

TEST_F (WidgetSnapshotTest, AKnobAButtonAndTheHelpPanelPaintTheirLayoutImages)
{
    LookAndFeel_GrimWald lookAndFeel;
    Layout layout (processor.instanceStorage);
    juce::Component window;
    TextureSlider knob (parameter<juce::AudioParameterFloat> ("Void"), 25.0f, 0.01f);
    GloamImageButton button ("Mod Enable", parameter<juce::AudioParameterBool> ("Sigil Enable"));
    HelpPanel panel (processor.instanceStorage);

    // No bounds are set here: the sizes checked below come from the layout, applied to these
    // components.
    knob.setComponentID ("Void Knob");
    knob.setLookAndFeel (&lookAndFeel);
    knob.timerCallback();
    button.setComponentID ("Mod Enable");
    window.addAndMakeVisible (knob);
    window.addAndMakeVisible (button);
    window.addAndMakeVisible (panel);
    layout.applyTo (&window, true, "");
    panel.setHoverAreas (layout.hoverAreas);
    // Placing the mouse over the window gives the panel something to show, so its snapshot is not
    // blank.
    panel.followMouse ({ 600, 60 }, false);

    struct Snapshot
    {
        juce::Component& component;
        int width, height;
        const char* file;
    };

    for (const auto& s :
         { Snapshot{ knob, 67, 62, "void-knob.png" }, Snapshot{ button, 36, 36, "mod-enable-button.png" },
           Snapshot{ panel, 691, 440, "help-panel.png" } })
    {
        // Each snapshot covers only the component's own bounds, so its size matches the one the
        // layout gave it.
        const auto image = s.component.createComponentSnapshot (s.component.getLocalBounds());
        EXPECT_EQ (image.getWidth(), s.width) << s.file;
        EXPECT_EQ (image.getHeight(), s.height) << s.file;
        EXPECT_TRUE (hasVisiblePixels (image)) << s.file;
        // The image is written even when a check above fails, so a wrong picture can still be
        // looked at.
        ui_testing::writeSnapshot (image, "ui", s.file);
    }

    panel.setVisible (false);
    knob.setLookAndFeel (nullptr);
}
