// Tests of the plug-in window: its children and layout, indicators, first launch, drops and help.
#include "editor/ZorvaneAudioProcessorEditor.h"

#include "EditorTestSupport.h"
#include "editor/EmbeddedImages.h"
#include "support/ScopedGlobalLocale.h"
#include "ui/EmbeddedResources.h"
#include "ui/ResourceRegistry.h"

#include <gmock/gmock.h>

using namespace editor_testing;
using Rect = juce::Rectangle<int>;

namespace
{
// Opens a window in the constructor. Tests that change the processor or the preferences first call
// open again.
class ZorvaneAudioProcessorEditorTest : public EditorTest
{
protected:
    ZorvaneAudioProcessorEditorTest() { open(); }

    bool visible (const juce::String& id) { return child (id).isVisible(); }
    // Checks only whether the component itself intercepts clicks; its children's flag is ignored.
    bool takesClicks (const juce::String& id) { return editor_testing::takesClicks (child (id)); }

    // The embedded document of the given kind, changed by the test and given a file of its own.
    juce::File documentFile (const juce::String& name, const char* embedded, int size,
                             const std::function<void (nlohmann::json&)>& change)
    {
        // Parses the embedded bytes by their size, applies the test's change, and writes the
        // result to a file in the temporary folder.
        auto document = nlohmann::json::parse (std::string (embedded, (size_t) size));
        change (document);
        return writeFile (name, document.dump());
    }

    static void movePortal (nlohmann::json& document, int x)
    {
        document["Components"]["Portal Display"]["bounds"]["x"] = x;
    }

    static void retitleDefault (nlohmann::json& document, const std::string& title)
    {
        document["Help Text"]["Default"]["title"] = title;
    }

    // The at call throws if the panel has no Default entry.
    std::string defaultHelpTitle() { return child<HelpPanel> ("Help Panel").getEntries().at ("Default").title; }
};
} // namespace

// The window is 691 by 516 and cannot be resized. The expected list is the z-order from back to
// front, and each child ID must appear exactly once among the layout's bounds.
TEST_F (ZorvaneAudioProcessorEditorTest, IsAFixedWindowWhoseChildrenCarryTheirLayoutNamesInZOrder)
{
    EXPECT_EQ (editor->getBounds(), Rect (0, 0, 691, 516));
    EXPECT_FALSE (editor->isResizable());

    const juce::StringArray expected{
        "Background",         "Portal Display",   "Flip Off Indicator", "Flip On Indicator",   "Void XY Select",
        "Dosage XY Select",   "Secret XY Select", "Secret Spider Down", "Secret Spider Up",    "Void Spider Down",
        "Void Spider Up",     "Void Knob",        "Dosage Knob",        "Secret Knob",         "Attack Knob",
        "Release Knob",       "Mod Depth Knob",   "Mod Rate Knob",      "Mod Enable",          "Sigil Select Open",
        "Sigil Select Panel", "XY Flip",          "Mod Off Overlay",    "Freeze Light Attack", "Freeze Light Release",
        "Void Lock",          "Dosage Lock",      "Secret Lock",        "First Launch",        "Boring Area",
        "Mix Knob",           "Mix Label",        "Mix Value Label",    "Help Panel"
    };
    juce::StringArray ids;

    for (auto* component : editor->getChildren())
    {
        ids.add (component->getComponentID());
        EXPECT_EQ (editor->getLayout().bounds.count (component->getComponentID().toStdString()), 1u)
            << component->getComponentID() << " has no LAYOUT entry";
    }

    EXPECT_EQ (ids, expected);
}

TEST_F (ZorvaneAudioProcessorEditorTest, EveryChildAtAnyDepthTakesItsLayoutBounds)
{
    struct Case
    {
        const char* path;
        Rect bounds;
    };

    // A knob whose hitbox encloses its bounds takes the hitbox.
    for (const auto& c :
         { Case{ "Background", { 0, 0, 691, 516 } }, Case{ "Portal Display", { 50, 20, 400, 400 } },
           Case{ "Void Knob", { 566, 33, 67, 62 } }, Case{ "Mod Rate Knob", { 566, 268, 50, 47 } },
           Case{ "Mix Knob", { 403, 469, 46, 46 } }, Case{ "Mix Label", { 355, 472, 50, 12 } },
           Case{ "Sigil Select Panel", { 267, 169, 214, 279 } },
           Case{ "Sigil Select Panel/sigil11", { 136, 202, 60, 60 } },
           Case{ "Void XY Select/radio 2", { 42, 3, 25, 25 } }, Case{ "Boring Area", { 0, 440, 691, 76 } },
           Case{ "Boring Area/Build String", { 351, 32, 200, 12 } },
           Case{ "Boring Area/Help Button", { 642, 28, 48, 48 } }, Case{ "Help Panel", { 0, 0, 691, 440 } },
           Case{ "Help Panel/Void Knob Tooltip", { 619, 73, 69, 17 } }, Case{ "First Launch", { 470, 10, 214, 422 } } })
    {
        juce::Component* component = editor.get();

        // Follows a "/"-separated path of IDs through nested children and stops at null if any
        // step is missing.
        for (const auto& id : juce::StringArray::fromTokens (c.path, "/", {}))
            component = component != nullptr ? component->findChildWithID (id) : nullptr;

        ASSERT_NE (component, nullptr) << c.path;
        // A nested child's bounds are relative to its parent. For example, sigil11 sits at (136,
        // 202) inside the panel.
        EXPECT_EQ (component->getBounds(), c.bounds) << c.path;
    }
}

TEST_F (ZorvaneAudioProcessorEditorTest, KnobsAreBoundToTheirParametersAndShowThemBeforeTheirFirstTick)
{
    struct Case
    {
        const char* knob;
        const char* parameter;
        float value;
        double doubleClickValue;
    };

    hostSets ("Void", 10.0f);
    hostSets ("Dose", 100.0f);
    hostSets ("Secret", 42.0f);
    hostSets ("Attack", 3000.0f);
    hostSets ("Release", 20.0f);
    hostSets ("Sigil Depth", 55.0f);
    hostSets ("Sigil Rate", 0.3f);
    hostSets ("Mix", 61.0f);
    // The host values are set before the window opens, so the knobs must show them with no tick.
    open();

    for (const auto& c :
         { Case{ "Void Knob", "Void", 10.0f, 25.0 }, Case{ "Dosage Knob", "Dose", 100.0f, 30.0 },
           Case{ "Secret Knob", "Secret", 42.0f, 0.0 }, Case{ "Attack Knob", "Attack", 3000.0f, 1000.0 },
           Case{ "Release Knob", "Release", 20.0f, 1500.0 }, Case{ "Mod Depth Knob", "Sigil Depth", 55.0f, 10.0 },
           Case{ "Mod Rate Knob", "Sigil Rate", 0.3f, 0.1 }, Case{ "Mix Knob", "Mix", 61.0f, 100.0 } })
    {
        auto& knob = child<TextureSlider> (c.knob);
        EXPECT_NEAR (knob.getValue(), c.value, 1.0e-4) << c.knob;
        // The double-click value is fixed per knob and does not depend on the host value set
        // above. For example, Void returns to 25.
        EXPECT_NEAR (knob.getDoubleClickReturnValue(), c.doubleClickValue, 1.0e-6) << c.knob;
        EXPECT_NE (dynamic_cast<LookAndFeel_GrimWald*> (&knob.getLookAndFeel()), nullptr) << c.knob;
        EXPECT_EQ (knob.getName(), juce::String (c.parameter)) << "named after its parameter";
    }

    // The custom look and feel is set on the knobs only, not on the window.
    EXPECT_EQ (dynamic_cast<LookAndFeel_GrimWald*> (&editor->getLookAndFeel()), nullptr) << "only the knobs";
}

TEST_F (ZorvaneAudioProcessorEditorTest, ButtonsAndSelectorsWriteTheirParameters)
{
    ui_testing::click (child<juce::Button> ("Mod Enable"));
    ui_testing::click (child<juce::Button> ("XY Flip"));
    ui_testing::click (*child<RadioToggleButton> ("Secret XY Select").buttons[1]);

    // Mod Enable starts on, so one click turns it off. XY Flip goes from off to on, and button 1
    // of the Secret selector gives map index 2.
    EXPECT_FALSE (processor.params.sigilEnable->get());
    EXPECT_TRUE (processor.params.xyInvert->get());
    EXPECT_EQ (processor.params.secretMap->getIndex(), 2);
}

TEST_F (ZorvaneAudioProcessorEditorTest, TheFreezeLightsFollowThePortalState)
{
    struct Case
    {
        PortalState state;
        bool attack, release;
    };

    for (const auto& c : { Case{ PortalState::entering, true, false }, Case{ PortalState::inside, true, true },
                           Case{ PortalState::exiting, false, true }, Case{ PortalState::idle, false, false } })
    {
        processor.portalState = c.state;
        // A single editor tick brings both lights into line with the state.
        editor->timerCallback();
        EXPECT_EQ (visible ("Freeze Light Attack"), c.attack) << (int) c.state;
        EXPECT_EQ (visible ("Freeze Light Release"), c.release) << (int) c.state;
    }
}

TEST_F (ZorvaneAudioProcessorEditorTest, MapIndicatorsLocksAndKnobClicksFollowTheMaps)
{
    // Before the first tick both "Down" pictures and both flip indicators show.
    for (const auto* id : { "Secret Spider Down", "Void Spider Down", "Flip Off Indicator", "Flip On Indicator" })
        EXPECT_TRUE (visible (id)) << id;

    struct Case
    {
        float secretMap, voidMap, doseMap;
        bool secretDown, secretUp, voidDown, voidUp;
    };

    // Secret's spider is down only at map 1, and Void's only at map 2. A lock shows for any
    // nonzero map, and its knob then stops taking clicks.
    for (const auto& c : { Case{ 1, 0, 0, true, false, false, true }, Case{ 2, 2, 1, false, true, true, false },
                           Case{ 0, 1, 2, false, true, false, true }, Case{ 0, 0, 0, false, true, false, true } })
    {
        hostSets ("Secret Map", c.secretMap);
        hostSets ("Void Map", c.voidMap);
        hostSets ("Dose Map", c.doseMap);
        editor->timerCallback();

        const auto context = testing::Message() << "maps " << c.secretMap << c.voidMap << c.doseMap;
        EXPECT_EQ (visible ("Secret Spider Down"), c.secretDown) << context;
        EXPECT_EQ (visible ("Secret Spider Up"), c.secretUp) << context;
        EXPECT_EQ (visible ("Void Spider Down"), c.voidDown) << context;
        EXPECT_EQ (visible ("Void Spider Up"), c.voidUp) << context;
        EXPECT_EQ (visible ("Secret Lock"), c.secretMap != 0) << context;
        EXPECT_EQ (visible ("Void Lock"), c.voidMap != 0) << context;
        EXPECT_EQ (visible ("Dosage Lock"), c.doseMap != 0) << context;
        EXPECT_EQ (takesClicks ("Secret Knob"), c.secretMap == 0) << context;
        EXPECT_EQ (takesClicks ("Void Knob"), c.voidMap == 0) << context;
        EXPECT_EQ (takesClicks ("Dosage Knob"), c.doseMap == 0) << context;
    }
}

TEST_F (ZorvaneAudioProcessorEditorTest, LocksShowFromTheStartWhenAMapIsSet)
{
    hostSets ("Dose Map", 1.0f);
    open();

    // The locks read the maps when the window opens, not only at a tick.
    EXPECT_TRUE (visible ("Dosage Lock"));
    EXPECT_FALSE (visible ("Void Lock"));
}

TEST_F (ZorvaneAudioProcessorEditorTest, OneFlipIndicatorShowsOnTheSideThatXYInvertPicks)
{
    // Going false, true, false checks both directions of the switch.
    for (const auto inverted : { false, true, false })
    {
        hostSets ("XY invert", inverted ? 1.0f : 0.0f);
        editor->timerCallback();
        EXPECT_EQ (visible ("Flip Off Indicator"), !inverted);
        EXPECT_EQ (visible ("Flip On Indicator"), inverted);
    }
}

TEST_F (ZorvaneAudioProcessorEditorTest, TheSigilPanelOpensFromItsButtonAndClosesWithModulation)
{
    auto& openButton = child<juce::Button> ("Sigil Select Open");
    ui_testing::click (openButton);
    EXPECT_TRUE (visible ("Sigil Select Panel"));
    ui_testing::click (openButton);
    EXPECT_FALSE (visible ("Sigil Select Panel"));

    // Choosing a sigil leaves the panel open.
    ui_testing::click (openButton);
    // Choosing a sigil through the panel leaves the panel open.
    ui_testing::click (*child<SigilSelectPanel> ("Sigil Select Panel").buttons[3]);
    EXPECT_EQ (processor.params.sigilSelect->getIndex(), 3);
    EXPECT_TRUE (visible ("Sigil Select Panel"));
    ui_testing::click (openButton);

    // Clicking "Mod Enable" closes it, whichever way modulation goes.
    for (int i = 0; i < 2; ++i)
    {
        ui_testing::click (openButton);
        ui_testing::click (child<juce::Button> ("Mod Enable"));
        EXPECT_FALSE (visible ("Sigil Select Panel"));
    }

    // While modulation is off the overlay shows and the panel cannot stay open.
    hostSets ("Sigil Enable", 0.0f);
    ui_testing::click (openButton);
    // With modulation off, the panel that the click opened is closed again by the next tick.
    editor->timerCallback();
    EXPECT_TRUE (visible ("Mod Off Overlay"));
    EXPECT_FALSE (visible ("Sigil Select Panel"));

    hostSets ("Sigil Enable", 1.0f);
    editor->timerCallback();
    EXPECT_FALSE (visible ("Mod Off Overlay"));
}

TEST_F (ZorvaneAudioProcessorEditorTest, TheSigilButtonShowsTheSelectedSigilsPicture)
{
    for (const auto index : { 4, 0, 11 })
    {
        hostSets ("Sigil Select", (float) index);
        editor->timerCallback();

        // Index k shows the picture named with k + 1, so sigil 0 uses sigil1_display.png.
        const auto resource =
            getResource (getResourceRegistry(), "sigil" + std::to_string (index + 1) + "_display.png");
        // Comparing pixel data pointers passes only when the button holds the very image that
        // loadCachedImage returns, not a copy of it.
        const auto expected = loadCachedImage (resource.data, resource.size);
        ASSERT_TRUE (expected.isValid());
        EXPECT_EQ (child<juce::ImageButton> ("Sigil Select Open").getNormalImage().getPixelData(),
                   expected.getPixelData())
            << "sigil " << index;
    }
}

TEST_F (ZorvaneAudioProcessorEditorTest, TheFirstLaunchOverlayShowsUntilThePortalIsFirstPlayedThenNeverAgain)
{
    EXPECT_TRUE (visible ("First Launch"));
    auto& portal = child<PortalDisplay> ("Portal Display");

    // A right press does not count as playing the portal.
    portal.mouseDown (pressAt (portal, { 10, 10 }, right));
    EXPECT_TRUE (visible ("First Launch")) << "only a left press plays the portal";

    portal.mouseDown (pressAt (portal, { 10, 10 }, left));
    portal.mouseUp (pressAt (portal, { 10, 10 }, left));
    EXPECT_FALSE (visible ("First Launch"));
    // The first left play writes only FIRSTLAUNCH = 1.
    EXPECT_EQ (preferences.readPreferences(), "{\"FIRSTLAUNCH\":1}");

    open();
    EXPECT_FALSE (visible ("First Launch"));

    preferences.writePreferences ("{\"FIRSTLAUNCH\":1,\"CC_X\":3}");
    auto& again = child<PortalDisplay> ("Portal Display");
    again.mouseDown (pressAt (again, { 10, 10 }, left));
    again.mouseUp (pressAt (again, { 10, 10 }, left));
    // The preferences already mark the launch, so a later play writes nothing and CC_X is kept.
    EXPECT_EQ (preferences.readPreferences(), "{\"FIRSTLAUNCH\":1,\"CC_X\":3}") << "nothing written";
}

TEST_F (ZorvaneAudioProcessorEditorTest, AZeroFirstLaunchPreferenceStillCountsAsAFirstLaunch)
{
    preferences.writePreferences ("{\"FIRSTLAUNCH\":0}");
    open();
    // A stored 0 is treated like an absent key.
    EXPECT_TRUE (visible ("First Launch"));
}

TEST_F (ZorvaneAudioProcessorEditorTest, TheStoredNauseaChoiceReachesTheDisplayAndNothingIsWrittenWithoutOne)
{
    EXPECT_TRUE (child<PortalDisplay> ("Portal Display").nausea());
    EXPECT_FALSE (preferences.readPreferences().contains ("NAUSEA"));

    // The spaced JSON is read, and the display writes it back in compact form.
    preferences.writePreferences ("{ \"NAUSEA\": 0 }");
    open();
    EXPECT_FALSE (child<PortalDisplay> ("Portal Display").nausea());
    EXPECT_EQ (preferences.readPreferences(), "{\"NAUSEA\":0}") << "written back by the display";
}

TEST_F (ZorvaneAudioProcessorEditorTest, APreferencesFileNestedFarTooDeeplyOpensTheWindowAsBadContentWould)
{
    // 100000 nested brackets make the whole file unreadable, so both keys fall back to their
    // defaults.
    const std::string levels (100000, '[');
    const auto content = "{\"NAUSEA\":0,\"FIRSTLAUNCH\":1,\"d\":" + levels + std::string (levels.size(), ']') + "}";
    preferences.writePreferences (content);
    open();

    EXPECT_TRUE (visible ("First Launch")) << "FIRSTLAUNCH gives no value";
    auto& portal = child<PortalDisplay> ("Portal Display");
    EXPECT_TRUE (portal.nausea()) << "NAUSEA gives no value";
    EXPECT_EQ (preferences.readPreferences().length(), (int) content.size()) << "nothing written by opening";

    portal.mouseDown (pressAt (portal, { 10, 10 }, left));
    portal.mouseUp (pressAt (portal, { 10, 10 }, left));
    // Playing the portal writes a fresh document that drops NAUSEA and the nested key.
    EXPECT_EQ (preferences.readPreferences(), "{\"FIRSTLAUNCH\":1}");
}

TEST_F (ZorvaneAudioProcessorEditorTest, MixLabelsUseTheStripsFontAndFollowTheMixKnob)
{
    auto& label = child<juce::Label> ("Mix Label");
    auto& value = child<juce::Label> ("Mix Value Label");
    EXPECT_EQ (label.getText(), "MIX");
    EXPECT_EQ (value.getText(), "100.0%");

    for (auto* l : { &label, &value })
    {
        EXPECT_EQ (l->getFont(), child<BoringArea> ("Boring Area").font);
        // Both labels must match the strip's font and colour, be right-justified, and ignore
        // clicks.
        EXPECT_EQ (l->findColour (juce::Label::textColourId), juce::Colour (0xFFC1473E));
        EXPECT_EQ (l->getJustificationType(), juce::Justification::right);
        EXPECT_FALSE (editor_testing::takesClicks (*l));
    }

    for (const auto mix : { 0.0f, 37.5f })
    {
        hostSets ("Mix", mix);
        // The knob tick comes before the editor tick, so the label copies the knob's updated
        // value.
        child<TextureSlider> ("Mix Knob").timerCallback();
        editor->timerCallback();
        // The text shows one decimal followed by a percent sign. For example, 37.5 gives "37.5%".
        EXPECT_EQ (value.getText(), juce::String (mix, 1) + "%");
    }

    // A host's global locale with a decimal comma and grouped thousands does not reach the text.
    const testing_support::ScopedGlobalLocale comma (testing_support::commaLocale());
    hostSets ("Mix", 62.5f);
    child<TextureSlider> ("Mix Knob").timerCallback();
    editor->timerCallback();
    // A comma-decimal locale would turn the text into "62,5%".
    EXPECT_EQ (value.getText(), "62.5%");
}

TEST_F (ZorvaneAudioProcessorEditorTest, TheHelpButtonTogglesThePanelAndTheStateOutlivesTheWindow)
{
    EXPECT_FALSE (visible ("Help Panel"));
    auto* help = child ("Boring Area").findChildWithID ("Help Button");
    ui_testing::click (*dynamic_cast<juce::Button*> (help));

    EXPECT_TRUE (visible ("Help Panel"));
    // The open state is kept in the processor's instance storage, which outlives the window.
    EXPECT_TRUE (processor.instanceStorage->helpOpen);

    open();
    // A new window opens with the stored state, and the Boring Area's button agrees with it.
    EXPECT_TRUE (visible ("Help Panel"));
    EXPECT_TRUE (child<BoringArea> ("Boring Area").isHelpOn());

    ui_testing::click (*dynamic_cast<juce::Button*> (child ("Boring Area").findChildWithID ("Help Button")));
    EXPECT_FALSE (visible ("Help Panel"));
    EXPECT_FALSE (processor.instanceStorage->helpOpen);
}

TEST_F (ZorvaneAudioProcessorEditorTest, DroppedLayoutAndHelpFilesAreTakenAndWatchedBeyondTheWindow)
{
    using namespace EmbeddedResources;
    const auto layoutFile =
        documentFile ("moved.json", layout_json, layout_jsonSize, [] (auto& d) { movePortal (d, 60); });
    const auto helpFile =
        documentFile ("help.json", help_json, help_jsonSize, [] (auto& d) { retitleDefault (d, "Dropped"); });

    // An empty file list is refused.
    EXPECT_FALSE (editor->isInterestedInFileDrag ({}));
    EXPECT_TRUE (editor->isInterestedInFileDrag ({ layoutFile.getFullPathName() }));

    editor->filesDropped ({ layoutFile.getFullPathName() }, 0, 0);
    editor->filesDropped ({ helpFile.getFullPathName() }, 0, 0);
    // Dropped documents apply at once: the portal moves to 60, and the help title changes.
    EXPECT_EQ (child ("Portal Display").getX(), 60);
    EXPECT_EQ (defaultHelpTitle(), "Dropped");

    // A new window starts from the embedded documents and follows the files at their next save.
    open();
    // A new window goes back to the embedded layout, with the portal at 50.
    EXPECT_EQ (child ("Portal Display").getX(), 50);
    EXPECT_NE (defaultHelpTitle(), "Dropped");

    auto layoutDocument = nlohmann::json::parse (layoutFile.loadFileAsString().toStdString());
    movePortal (layoutDocument, 70);
    saveAgain (layoutFile, layoutDocument.dump(), 10);
    auto helpDocument = nlohmann::json::parse (helpFile.loadFileAsString().toStdString());
    retitleDefault (helpDocument, "Saved again");
    saveAgain (helpFile, helpDocument.dump(), 10);

    // The layout's timer reads the saved file again and moves the portal to 70.
    editor->getLayout().timerCallback();
    EXPECT_EQ (child ("Portal Display").getX(), 70);

    // The help panel is made visible before its tick, and the tick reloads the saved help.
    editor->setHelpVisible (true);
    child<HelpPanel> ("Help Panel").timerCallback();
    EXPECT_EQ (defaultHelpTitle(), "Saved again");
}

TEST_F (ZorvaneAudioProcessorEditorTest, ADroppedFileThatIsNeitherDocumentChangesNothing)
{
    const auto other = documentFile ("other.json", EmbeddedResources::layout_json, EmbeddedResources::layout_jsonSize,
                                     [] (auto& d)
                                     {
                                         d["FileType"] = "PRESET";
                                         movePortal (d, 90);
                                     });

    // The files are, in order: not JSON, truncated JSON, empty, a layout without components,
    // another file type, and a file that does not exist.
    for (const auto& file :
         { writeFile ("notes.txt", "hello"), writeFile ("broken.json", "{ \"FileType\": \"LAYOUT\", "),
           writeFile ("empty.json", ""), writeFile ("incomplete.json", "{\"FileType\":\"LAYOUT\",\"Components\":{}}"),
           other, temporaryFolder().getChildFile ("missing.json") })
    {
        editor->filesDropped ({ file.getFullPathName() }, 0, 0);
        EXPECT_EQ (child ("Portal Display").getX(), 50) << file.getFileName();
    }

    // No dropped file starts a watcher or sets a layout status.
    EXPECT_EQ (processor.instanceStorage->layoutFileWatcher, nullptr);
    EXPECT_EQ (processor.instanceStorage->helpFileWatcher, nullptr);
    EXPECT_EQ (editor->getLayout().status, "");
}

TEST_F (ZorvaneAudioProcessorEditorTest, TheBuildLabelNamesTheFormatThatLoadedTheProcessor)
{
    struct Case
    {
        juce::AudioProcessor::WrapperType wrapper;
        const char* text;
    };

    for (const auto& c : { Case{ juce::AudioProcessor::wrapperType_VST3, "v1.02.132 VST3" },
                           Case{ juce::AudioProcessor::wrapperType_VST, "v1.02.132 VST" } })
    {
        // The wrapper type applies to the next processor that is built. It is reset at once so
        // that later processors are not affected.
        juce::AudioProcessor::setTypeOfNextNewPlugin (c.wrapper);
        ZorvaneAudioProcessor loaded;
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        ZorvaneAudioProcessorEditor window (loaded);

        // The build label lives inside the Boring Area, so it is found in two steps.
        auto* label =
            dynamic_cast<juce::Label*> (window.findChildWithID ("Boring Area")->findChildWithID ("Build String"));
        ASSERT_NE (label, nullptr);
        EXPECT_EQ (label->getText(), c.text);
    }
}

TEST_F (ZorvaneAudioProcessorEditorTest, TheWholeWindowIsPaintedWithThePortalEntered)
{
    // Past the first launch, so that every control shows.
    preferences.writePreferences ("{\"FIRSTLAUNCH\":1}");
    open();
    hostSets ("Sigil Select", 2.0f);
    hostSets ("X", 62.0f);
    hostSets ("Y", 40.0f);
    hostSets ("Void Map", 1.0f);
    processor.enterPortal();
    processor.portalState = PortalState::inside;
    auto& portal = child<PortalDisplay> ("Portal Display");

    // A bend of the sigil walk, so that the fading trail shows.
    for (int i = 0; i < 16; ++i)
    {
        // X runs linearly from −0.2 in steps of 0.03. Y follows 0.15 − 0.0015·i², which reaches
        // −0.1875 at i = 15, bending the trail.
        processor.sigilOffsetX = 0.03f * (float) i - 0.2f;
        processor.sigilOffsetY = 0.15f - 0.0015f * (float) (i * i);
        portal.timerCallback();
    }

    for (const auto* id : { "Void XY Select", "Dosage XY Select", "Secret XY Select" })
        child<RadioToggleButton> (id).timerCallback();

    // The sixteen display ticks must have brought the zoom to its maximum before painting.
    ASSERT_FLOAT_EQ (portal.getZoom(), 4.0f);
    editor->timerCallback();

    const auto snapshot = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    ASSERT_EQ (snapshot.getBounds(), Rect (691, 516));

    // The snapshot is only written out; no pixels are compared here.
    ui_testing::writeSnapshot (snapshot, "editor", "window-portal-entered.png");
}
