// Tests of the LAYOUT reader and applier: tables, key rule, failures, dropped files and hot reload.
#include "ui/GloamImageButton.h"
#include "ui/Layout.h"
#include "ui/RadioToggleButton.h"
#include "ui/TextureSlider.h"

#include "WidgetTestFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>
#include <utility>

using testing::ElementsAre;
using testing::IsEmpty;
using Rect = juce::Rectangle<int>;

namespace
{
// Records the layout's status at every emission of layoutChanged.
struct LayoutReceiver : Signals::Trackable
{
    // The connection is made here, so only emissions after construction are recorded. The watch
    // tests build the receiver after the drop, and that drop's own emission is never seen.
    explicit LayoutReceiver (Layout& layoutToWatch) : layout (layoutToWatch)
    {
        Signals::connect (layout.layoutChanged, &LayoutReceiver::layoutReloaded, this);
    }

    // The status is copied at the moment of each emission, so a failed load leaves two entries in
    // order: an empty status, then Layout::failedStatus.
    void layoutReloaded()
    {
        statuses.push_back (layout.status);

        // onReload runs after the status is stored. A receiver that throws still leaves its entry,
        // which the throwing-receiver test counts.
        if (onReload)
            onReload();
    }

    // This is held by reference, so the receiver must not outlive the Layout it watches or use it
    // after it is destroyed.
    Layout& layout;
    std::vector<std::string> statuses;
    // Runs within the emission, as the window's own layout pass does.
    std::function<void()> onReload;
};

// Builds the object with "x", "y", "w" and "h" that the reader takes for "bounds", "hitbox" and
// "hover" alike.
nlohmann::json rectangle (int x, int y, int w, int h)
{
    return { { "x", x }, { "y", y }, { "w", w }, { "h", h } };
}

// The four constants are 300, 200, 20 and 10, unlike the embedded 691 and 516. After a load,
// uiWidth shows whether this document or the embedded one is in force. The failure test shows that
// each constant is required.
nlohmann::json layoutDocument (const nlohmann::json& components)
{
    return { { "FileType", "LAYOUT" },
             { "Constants",
               { { "UI WIDTH", 300 }, { "UI HEIGHT", 200 }, { "UI BORING HEIGHT", 20 }, { "UI BANNER HEIGHT", 10 } } },
             { "Components", components } };
}

// A small document of its own, to tell it from the embedded one.
const nlohmann::json smallDocument = layoutDocument ({ { "Only", { { "bounds", rectangle (1, 2, 3, 4) } } } });

// The ID is set before attaching because it is the key the layout matches. Ownership moves into
// owner, and the parent keeps only a reference. The returned reference points at the stored
// object, not at the moved-from pointer.
juce::Component& addChild (juce::Component& parent, std::unique_ptr<juce::Component> child, const juce::String& id,
                           std::vector<std::unique_ptr<juce::Component>>& owner)
{
    child->setComponentID (id);
    parent.addAndMakeVisible (*child);
    owner.push_back (std::move (child));
    return *owner.back();
}

class LayoutTest : public ui_testing::WidgetTest
{
protected:
    // Builds a ComponentType from the forwarded arguments and attaches it under id. The
    // static_cast holds because the object was made as that type.
    template <typename ComponentType, typename... Args>
    ComponentType& add (juce::Component& parent, const juce::String& id, Args&&... args)
    {
        return static_cast<ComponentType&> (
            addChild (parent, std::make_unique<ComponentType> (std::forward<Args> (args)...), id, children));
    }

    // Every knob here is a TextureSlider on the named float parameter, with the same trailing
    // arguments 0.0f and 0.01f.
    TextureSlider& addKnob (const juce::String& id, const juce::String& parameterId)
    {
        return add<TextureSlider> (root, id, parameter<juce::AudioParameterFloat> (parameterId), 0.0f, 0.01f);
    }

    // Shares the processor's instance storage, where a dropped file's watcher is kept.
    // Construction already loads the embedded document, as the first test checks before any call.
    Layout layout{ processor.instanceStorage };
    // Stands for the editor window. When applyTo is given true, it is sized from UI WIDTH and UI
    // HEIGHT but keeps its position.
    juce::Component root;
    // Owns the added components in the order they were added. The knob test pairs children[i] with
    // cases[i], so nothing may be added before its knobs.
    std::vector<std::unique_ptr<juce::Component>> children;
};
} // namespace

// "Background" has no hover rectangle of its own, so its hover area equals its bounds, the full
// 691 by 516.
TEST_F (LayoutTest, TheEmbeddedDocumentLoadsWithItsConstants)
{
    EXPECT_EQ (layout.status, "");
    EXPECT_EQ (layout.uiWidth, 691);
    EXPECT_EQ (layout.uiHeight, 516);
    EXPECT_EQ (layout.uiBoringHeight, 76);
    EXPECT_EQ (layout.uiBannerHeight, 42);
    EXPECT_TRUE (layout.handleOffsets.empty());
    EXPECT_EQ (layout.hoverAreas.at ("Void Knob"), Rect (566, 24, 104, 76));
    EXPECT_EQ (layout.hoverAreas.at ("Background"), Rect (0, 0, 691, 516)) << "hover defaults to the bounds";
}

// When a knob's hitbox encloses its bounds, the hitbox becomes the knob's bounds and imageOffset
// places the frame inside it. For "Void Knob", a 50 by 50 frame sits at (15, 2) inside 67 by 62.
// Otherwise the bounds stay, the offset is zero and the frame is the bounds' size.
TEST_F (LayoutTest, KnobsTakeAnEnclosingHitboxAsTheirBoundsAndGetTheirFilmstrips)
{
    struct Case
    {
        const char* id;
        const char* parameterId;
        Rect bounds;
        juce::Point<int> offset;
        int frameWidth, frameHeight;
    };
    const Case cases[]{
        { "Void Knob", "Void", { 566, 33, 67, 62 }, { 15, 2 }, 50, 50 },
        { "Dosage Knob", "Dose", { 566, 105, 67, 60 }, { 15, 2 }, 50, 50 },
        { "Secret Knob", "Secret", { 566, 177, 67, 58 }, { 15, 2 }, 50, 50 },
        { "Attack Knob", "Attack", { 500, 354, 62, 54 }, { 15, 6 }, 45, 45 },
        { "Release Knob", "Release", { 601, 354, 61, 54 }, { 14, 6 }, 45, 45 },
        // These hitboxes do not enclose the bounds, so the bounds stay.
        { "Mod Depth Knob", "Sigil Depth", { 616, 268, 50, 47 }, { 0, 0 }, 50, 47 },
        { "Mod Rate Knob", "Sigil Rate", { 566, 268, 50, 47 }, { 0, 0 }, 50, 47 },
        { "Mix Knob", "Mix", { 403, 469, 46, 46 }, { 0, 0 }, 46, 46 },
    };

    // The cases are added in order, so children[i] is the knob of cases[i].
    for (const auto& c : cases)
        addKnob (c.id, c.parameterId);

    layout.applyTo (&root, true, "");

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& c = cases[i];
        // This cast holds because addKnob made every child of this test a TextureSlider.
        const auto& knob = static_cast<TextureSlider&> (*children[i]);
        EXPECT_EQ (knob.getBounds(), c.bounds) << c.id;
        EXPECT_EQ (knob.imageOffset, c.offset) << c.id;
        EXPECT_EQ (knob.numFrames, 91) << c.id;
        EXPECT_EQ (knob.frameWidth, c.frameWidth) << c.id;
        EXPECT_EQ (knob.frameHeight, c.frameHeight) << c.id;
        EXPECT_TRUE (knob.hasValidFilmstrip()) << c.id;
    }
}

// The selector's inner buttons ("radio 1", "radio 2") are found under the selector's ID, a hyphen
// and their own ID. Their rectangles are in the selector's coordinates.
TEST_F (LayoutTest, ButtonsImagesAndChildrenGetTheirEntriesUnderTheParentHyphenChildKey)
{
    // Moving root first shows that applyTo resizes it but keeps its top-left corner at (7, 9).
    root.setTopLeftPosition (7, 9);
    auto& modEnable =
        add<GloamImageButton> (root, "Mod Enable", "Mod Enable", parameter<juce::AudioParameterBool> ("Sigil Enable"));
    auto& selector =
        add<RadioToggleButton> (root, "Void XY Select", parameter<juce::AudioParameterChoice> ("Void Map"), 62.0f);
    auto& overlay = add<juce::ImageComponent> (root, "Mod Off Overlay");
    // This ID has no entry in the document, and it is given bounds first so the test can see them
    // reset to an empty rectangle.
    auto& stranger = add<juce::Component> (root, "Not In The Document");
    stranger.setBounds (1, 2, 3, 4);

    layout.applyTo (&root, true, "");

    EXPECT_EQ (root.getBounds(), Rect (7, 9, 691, 516)) << "the window keeps its position";
    EXPECT_EQ (modEnable.getBounds(), Rect (638, 220, 36, 36));
    EXPECT_EQ (modEnable.getHitbox(), Rect (638, 220, 36, 36));
    EXPECT_EQ (modEnable.getNormalImage().getBounds(), Rect (0, 0, 36, 36)) << "mod_off_btn.png";
    EXPECT_EQ (modEnable.getOverImage(), modEnable.getNormalImage()) << "no \"over\" role";
    EXPECT_TRUE (modEnable.getDownImage().isValid()) << "mod_on_btn.png";
    EXPECT_NE (modEnable.getDownImage(), modEnable.getNormalImage());

    EXPECT_EQ (selector.getBounds(), Rect (490, 53, 72, 32));
    // The first toggle sits at (2, 3) inside the selector at (490, 53), not at window coordinates.
    EXPECT_EQ (selector.buttons[0]->getBounds(), Rect (2, 3, 25, 25));
    EXPECT_EQ (selector.buttons[0]->getHitbox(), Rect (2, 3, 25, 25)) << "in the selector's coordinates";
    EXPECT_EQ (selector.buttons[1]->getBounds(), Rect (42, 3, 25, 25));
    EXPECT_EQ (selector.buttons[1]->getNormalImage().getBounds(), Rect (0, 0, 25, 25)) << "xy_up.png";

    EXPECT_EQ (overlay.getImage().getBounds(), Rect (0, 0, 195, 92));
    EXPECT_EQ (stranger.getBounds(), Rect()) << "a component without an entry";
}

// "P-c" is given twice: nested as "c" under "P", and as a top-level entry. dump() writes keys in
// sorted order, so "P" and its nested child come first and the later top-level (9, 9, 9, 9) loses.
TEST_F (LayoutTest, TheFirstEntryThatGivesAKeyItsBoundsWinsAtAnyDepth)
{
    const auto document = layoutDocument ({
        { "P",
          { { "bounds", rectangle (0, 0, 100, 100) },
            { "children",
              { { "c",
                  { { "bounds", rectangle (1, 2, 30, 40) },
                    { "children", { { "g", { { "bounds", rectangle (5, 6, 7, 8) } } } } } } } } } } },
        { "P-c", { { "bounds", rectangle (9, 9, 9, 9) } } },
    });
    layout.loadFromText (document.dump());

    auto& parent = add<juce::Component> (root, "P");
    // The grandchild hangs below a component that is itself below "P". The keys chain as "P-c-g"
    // through every level.
    auto& child = addChild (parent, std::make_unique<juce::Component>(), "c", children);
    auto& grandchild = addChild (child, std::make_unique<juce::Component>(), "g", children);
    layout.applyTo (&root, false, "");

    // joinLayoutKey ("P", "c") must name the same key as the literal hyphenated form used on the
    // next line.
    EXPECT_EQ (layout.bounds.at (joinLayoutKey ("P", "c")), Rect (1, 2, 30, 40));
    EXPECT_EQ (layout.bounds.at ("P-c-g"), Rect (5, 6, 7, 8));
    EXPECT_EQ (child.getBounds(), Rect (1, 2, 30, 40));
    EXPECT_EQ (grandchild.getBounds(), Rect (5, 6, 7, 8));
}

// 10.9 becomes 10 and -0.5 becomes 0, truncated toward zero. true reads as 1 and "extra" is
// skipped. The hover area defaults to the bounds and the child's hitbox defaults to its bounds. A
// top-level entry that is not an object is passed over without failing the load.
TEST_F (LayoutTest, ReadsNumbersAsTruncatedIntegersAndIgnoresWhatItDoesNotKnow)
{
    const auto document = layoutDocument ({
        { "A",
          { { "bounds", { { "x", 10.9 }, { "y", -0.5 }, { "w", true }, { "h", 7 }, { "extra", "ignored" } } },
            { "hitbox", rectangle (0, 0, 50, 50) },
            { "handle offset", 12 },
            { "children", { { "c", { { "bounds", rectangle (1, 1, 1, 1) }, { "handle offset", 5 } } } } } } },
        { "Not An Object", 5 },
    });
    layout.loadFromText (document.dump());

    EXPECT_EQ (layout.status, "");
    EXPECT_EQ (layout.bounds.at ("A"), Rect (10, 0, 1, 7));
    EXPECT_EQ (layout.hitboxes.at ("A"), Rect (0, 0, 50, 50));
    EXPECT_EQ (layout.hoverAreas.at ("A"), Rect (10, 0, 1, 7));
    EXPECT_EQ (layout.hitboxes.at ("A-c"), Rect (1, 1, 1, 1));
    EXPECT_EQ (layout.bounds.count ("Not An Object"), 0u);
    // Only the top-level entry's offset is kept, under its ID followed by " handle offset". The
    // nested child's offset of 5 does not appear.
    EXPECT_EQ (layout.handleOffsets, (std::unordered_map<std::string, int>{ { "A handle offset", 12 } }));
    EXPECT_EQ (layout.uiWidth, 300);
}

// Each case must fail, fall back to the embedded document and emit twice.
TEST_F (LayoutTest, ADocumentThatBreaksTheFormatBringsBackTheEmbeddedOneAndReportsTwice)
{
    const auto withComponent = [] (const nlohmann::json& component)
    {
        return layoutDocument ({ { "A", component } }).dump();
    };
    auto withoutBanner = smallDocument;
    withoutBanner["Constants"].erase ("UI BANNER HEIGHT");
    auto hugeConstant = smallDocument;
    // -3.0e10 is far below the int minimum, so the constant cannot be read as an int.
    hugeConstant["Constants"]["UI WIDTH"] = -3.0e10;
    auto componentsArray = smallDocument;
    componentsArray["Components"] = nlohmann::json::array ({ 1 });
    // The empty object given for "A" is the point where the deep nesting is spliced in.
    std::string nestedTooDeeply = withComponent (nlohmann::json::object());
    const auto innermost = nestedTooDeeply.find ("{}");
    // Each repetition opens two objects, so 200000 closing braces balance the 100000 levels. The
    // text stays well-formed JSON, and only its depth sets it apart.
    nestedTooDeeply.replace (innermost, 2,
                             juce::String::repeatedString ("{\"children\":{\"A\":", 100000).toStdString() + "{}"
                                 + std::string (200000, '}'));

    const std::pair<std::string, std::string> cases[]{
        { "{ \"Constants\": ", "not JSON" },
        { "[1, 2]", "not an object" },
        { withoutBanner.dump(), "a constant missing" },
        { hugeConstant.dump(), "a constant beyond the int range" },
        { componentsArray.dump(), "\"Components\" not an object" },
        { withComponent ({ { "bounds", { { "x", 1 }, { "y", 1 }, { "w", 1 }, { "h", "1" } } } }),
          "an \"h\" given as a string" },
        { withComponent ({ { "bounds", { { "x", 1 }, { "y", 1 }, { "h", 1 } } } }), "a rectangle without \"w\"" },
        { withComponent ({ { "hover", 5 } }), "a rectangle that is not an object" },
        { withComponent ({ { "bounds", { { "x", 3.0e9 }, { "y", 1 }, { "w", 1 }, { "h", 1 } } } }),
          "an \"x\" beyond the int range" },
        { withComponent ({ { "bounds", rectangle (2147483000, 0, 1000, 1) } }), "a right edge beyond the int range" },
        { withComponent ({ { "assets", { { "image", 3 } } } }), "an asset file that is not a string" },
        { withComponent ({ { "handle offset", "12" } }), "a handle offset that is not a number" },
        { withComponent ({ { "children", "c" } }), "\"children\" not an object" },
        { nestedTooDeeply, "components nested 100000 deep" },
    };

    LayoutReceiver receiver (layout);

    for (const auto& [text, what] : cases)
    {
        // Loading the small document first makes the fallback visible: uiWidth must go from 300
        // back to 691 and "Only" must vanish. The clear drops the emissions from this load.
        layout.loadFromText (smallDocument.dump());
        receiver.statuses.clear();

        layout.loadFromText (text);

        EXPECT_EQ (layout.status, Layout::failedStatus) << what;
        // Exactly two emissions come from each failed load: one empty and one with the failure
        // status.
        EXPECT_THAT (receiver.statuses, ElementsAre ("", Layout::failedStatus)) << what;
        EXPECT_EQ (layout.uiWidth, 691) << what;
        EXPECT_EQ (layout.bounds.count ("Only"), 0u) << what;
        EXPECT_EQ (layout.bounds.count ("Void Knob"), 1u) << what;
    }
}

// A document with no "Components" still loads (status empty). Every component is then left with
// empty bounds, while root is sized 300 by 200 from the constants.
TEST_F (LayoutTest, ADocumentWithoutComponentsLeavesEveryComponentWithoutBounds)
{
    auto document = smallDocument;
    document.erase ("Components");
    auto& child = add<juce::Component> (root, "Portal Display");

    layout.loadFromText (document.dump());
    layout.applyTo (&root, true, "");

    EXPECT_EQ (layout.status, "");
    EXPECT_TRUE (layout.bounds.empty());
    EXPECT_EQ (child.getBounds(), Rect());
    EXPECT_EQ (root.getBounds(), Rect (0, 0, 300, 200));
}

// An image file that cannot be found gives a button a null image for that role, including "over".
// A knob's filmstrip and an ImageComponent's image keep whatever they held before.
TEST_F (LayoutTest, MissingImageFilesLeaveKnobsAndImagesAsTheyWereAndButtonsWithNullImages)
{
    const auto document = layoutDocument ({
        { "Button",
          { { "bounds", rectangle (0, 0, 25, 25) },
            { "assets", { { "unset", "missing.png" }, { "over", "missing.png" }, { "set", "xy_down.png" } } } } },
        { "Knob", { { "bounds", rectangle (0, 0, 50, 50) }, { "assets", { { "filmstrip", "missing.png" } } } } },
        { "Picture", { { "bounds", rectangle (0, 0, 10, 10) }, { "assets", { { "image", "missing.png" } } } } },
    });
    layout.loadFromText (document.dump());

    // nullptr binds the button to no parameter, so only its images are under test.
    auto& button = add<GloamImageButton> (root, "Button", "Button", nullptr);
    auto& knob = addKnob ("Knob", "Void");
    auto& picture = add<juce::ImageComponent> (root, "Picture");
    // A distinct 4 by 4 image, so the checks can tell "kept" from "replaced".
    const juce::Image earlier (juce::Image::ARGB, 4, 4, true);
    knob.filmstripImage = earlier;
    picture.setImage (earlier);

    layout.applyTo (&root, false, "");

    EXPECT_FALSE (button.getNormalImage().isValid());
    EXPECT_FALSE (button.getOverImage().isValid());
    EXPECT_TRUE (button.getDownImage().isValid());
    EXPECT_EQ (knob.filmstripImage, earlier);
    EXPECT_EQ (picture.getImage(), earlier);
}

// Each refused drop returns false, creates no watcher, keeps the embedded document and emits
// nothing. A drop is stricter than loadFromText: the text must start with '{' and "FileType" must
// be the string LAYOUT.
TEST_F (LayoutTest, ADroppedFileIsTakenOnlyWhenItIsALayoutDocument)
{
    auto wrongType = smallDocument;
    // The height becomes the string "4": valid JSON of the right FileType, but a value of the
    // wrong type.
    wrongType["Components"]["Only"]["bounds"]["h"] = "4";
    auto numberType = smallDocument;
    numberType["FileType"] = 3;
    const auto help = writeFile ("help.json", R"({ "FileType": "HELP", "Tool Tip Font Size": 12 })");
    const auto path = [] (const juce::File& file)
    {
        return file.getFullPathName();
    };

    const std::pair<juce::StringArray, const char*> refused[]{
        { {}, "no file" },
        { { "" }, "an empty path" },
        { { path (writeFile ("empty.json", "")) }, "an empty file" },
        { { path (temporaryFolder().getChildFile ("absent.json")) }, "a missing file" },
        { { path (help) }, "a HELP document" },
        { { path (writeFile ("blank.json", " " + juce::String (smallDocument.dump()))) }, "a blank before the brace" },
        { { path (writeFile ("broken.json", "{ \"FileType\": \"LAYOUT\", ")) }, "a brace but no JSON" },
        { { path (writeFile ("untyped.json", "{ \"Constants\": {} }")) }, "no \"FileType\"" },
        { { path (writeFile ("number.json", numberType.dump())) }, "a \"FileType\" that is a number" },
        { { path (writeFile ("wrong.json", wrongType.dump())) }, "a LAYOUT document with a value of the wrong type" },
    };

    LayoutReceiver receiver (layout);

    for (const auto& [files, what] : refused)
    {
        EXPECT_FALSE (layout.loadDroppedFile (files)) << what;
        EXPECT_EQ (processor.instanceStorage->layoutFileWatcher, nullptr) << what;
        EXPECT_EQ (layout.uiWidth, 691) << what;
    }

    // No refused drop emits, unlike a failed loadFromText, which emits twice.
    EXPECT_THAT (receiver.statuses, IsEmpty());

    const auto dropped = writeFile ("mine.json", smallDocument.dump());
    // Only the first path is looked at, and it is the HELP file, so the valid second file does not
    // rescue the drop.
    EXPECT_FALSE (layout.loadDroppedFile ({ path (help), path (dropped) })) << "only the first file counts";
    EXPECT_TRUE (layout.loadDroppedFile ({ path (dropped), path (help), path (help) }));

    ASSERT_NE (processor.instanceStorage->layoutFileWatcher, nullptr);
    // The watcher keeps the dropped file's path, built from its UTF-8 text.
    EXPECT_EQ (processor.instanceStorage->layoutFileWatcher->path,
               std::filesystem::u8path (path (dropped).toStdString()));
    EXPECT_EQ (layout.bounds.at ("Only"), Rect (1, 2, 3, 4));
    EXPECT_EQ (layout.uiWidth, 300);
    EXPECT_EQ (layout.status, "");
    EXPECT_THAT (receiver.statuses, ElementsAre (""));
}

// After a drop, each timerCallback polls the file. An unchanged file does nothing, a changed one
// reloads, and broken text falls back with two emissions. A deleted file leaves the layout as it
// was.
TEST_F (LayoutTest, AWatchedFileReloadsWhenSavedFallsBackWhenBrokenAndSurvivesItsDeletion)
{
    const auto file = writeFile ("mine.json", smallDocument.dump());
    ASSERT_TRUE (layout.loadDroppedFile ({ file.getFullPathName() }));
    LayoutReceiver receiver (layout);

    // The first poll after the drop finds the file as it was when dropped.
    layout.timerCallback();
    EXPECT_THAT (receiver.statuses, IsEmpty()) << "unchanged";

    // Reloads look at neither the first character nor "FileType".
    auto wider = smallDocument;
    wider.erase ("FileType");
    wider["Constants"]["UI WIDTH"] = 400;
    // The leading newline and the missing "FileType" would refuse a drop, but a reload accepts
    // them.
    saveAgain (file, "\n" + wider.dump(), 10);
    layout.timerCallback();
    EXPECT_EQ (layout.uiWidth, 400);
    EXPECT_THAT (receiver.statuses, ElementsAre (""));

    saveAgain (file, "{ \"Constants\": ", 20);
    layout.timerCallback();
    EXPECT_EQ (layout.uiWidth, 691);
    EXPECT_EQ (layout.status, Layout::failedStatus);
    // The earlier reload's "" is followed by the fallback's pair.
    EXPECT_THAT (receiver.statuses, ElementsAre ("", "", Layout::failedStatus));

    saveAgain (file, smallDocument.dump(), 30);
    layout.timerCallback();
    EXPECT_EQ (layout.uiWidth, 300);
    EXPECT_EQ (layout.status, "");

    receiver.statuses.clear();
    ASSERT_TRUE (file.deleteFile());
    layout.timerCallback();
    // Deleting the file neither reloads nor falls back; uiWidth stays 300.
    EXPECT_THAT (receiver.statuses, IsEmpty()) << "a vanished file counts as unchanged";
    EXPECT_EQ (layout.uiWidth, 300);
}

// A save made while the reload's emission is running must not be taken as already seen. The poll
// after it must load 400 rather than stay on 350.
TEST_F (LayoutTest, ASaveThatLandsWhileTheWindowLaysItselfOutIsLoadedByTheNextPoll)
{
    const auto withWidth = [] (int width)
    {
        auto document = smallDocument;
        document["Constants"]["UI WIDTH"] = width;
        return document.dump();
    };
    const auto file = writeFile ("mine.json", withWidth (300));
    ASSERT_TRUE (layout.loadDroppedFile ({ file.getFullPathName() }));

    // While 350 is being laid out, the user saves 400.
    LayoutReceiver receiver (layout);
    // A one-shot save, run from inside the first emission.
    std::function<void()> saveDuringReload = [&file, &withWidth]
    {
        saveAgain (file, withWidth (400), 20);
    };
    receiver.onReload = [&saveDuringReload]
    {
        // std::exchange empties the function before calling it, so the save runs in the first
        // emission only. The emptied function also proves it ran.
        if (saveDuringReload)
            std::exchange (saveDuringReload, nullptr)();
    };

    saveAgain (file, withWidth (350), 10);
    layout.timerCallback();
    EXPECT_EQ (layout.uiWidth, 350);
    // This confirms the 400 save happened during the reload of 350, before the next poll.
    EXPECT_EQ (saveDuringReload, nullptr) << "the save landed during the reload";

    layout.timerCallback();
    EXPECT_EQ (layout.uiWidth, 400);

    // The ordinary path: an unchanged file is not reloaded, a later save is loaded once.
    receiver.statuses.clear();
    layout.timerCallback();
    EXPECT_THAT (receiver.statuses, IsEmpty());

    // The two polls after one save must reload once; the second sees nothing new.
    saveAgain (file, withWidth (500), 30);
    layout.timerCallback();
    layout.timerCallback();
    EXPECT_EQ (layout.uiWidth, 500);
    EXPECT_THAT (receiver.statuses, ElementsAre ("")) << "one reload";
}

// One save followed by three polls must emit once, even though the receiver throws. The next save
// still reaches the receiver, so the connection survives.
TEST_F (LayoutTest, AReceiverThatThrowsDuringAReloadDoesNotMakeTheTimerReloadAgain)
{
    const auto file = writeFile ("mine.json", smallDocument.dump());
    ASSERT_TRUE (layout.loadDroppedFile ({ file.getFullPathName() }));

    LayoutReceiver receiver (layout);
    receiver.onReload = []
    {
        throw std::runtime_error ("the window failed to lay itself out");
    };

    saveAgain (file, smallDocument.dump(), 10);
    layout.timerCallback();
    layout.timerCallback();
    layout.timerCallback();
    EXPECT_EQ (receiver.statuses.size(), 1u) << "the failed reload is not repeated at every tick";

    // The watch goes on: the next save loads, and the emission reaches the receiver again.
    receiver.onReload = nullptr;
    saveAgain (file, smallDocument.dump(), 20);
    layout.timerCallback();
    EXPECT_EQ (receiver.statuses.size(), 2u);
    EXPECT_EQ (layout.uiWidth, 300);
}

TEST_F (LayoutTest, TheDroppedFileOutlivesTheWindowAndLoadsAgainWhenItNextChanges)
{
    const auto file = writeFile ("mine.json", smallDocument.dump());
    ASSERT_TRUE (layout.loadDroppedFile ({ file.getFullPathName() }));

    // A new window on the same instance.
    Layout nextLayout (processor.instanceStorage);
    EXPECT_EQ (nextLayout.uiWidth, 691) << "starts from the embedded document";

    nextLayout.timerCallback();
    EXPECT_EQ (nextLayout.uiWidth, 691) << "the file has not changed since the drop";

    // Saving the same text again still counts as a change and triggers the load.
    saveAgain (file, smallDocument.dump(), 10);
    nextLayout.timerCallback();
    EXPECT_EQ (nextLayout.uiWidth, 300);
    EXPECT_EQ (nextLayout.bounds.at ("Only"), Rect (1, 2, 3, 4));
}
