// The real window repaints only what changed, yet the screen always shows what a whole fresh paint
// shows, at every scale a host or the desktop gives it.
#include "RealWindow.h"
#include "WindowPixels.h"
#include "ui/WidgetTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using testing_support::runMessageLoop;
using window_testing::RealWindow;

namespace
{
constexpr auto left = juce::ModifierKeys::leftButtonModifier;
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// The framework shades an antialiased edge that a repaint's clip cuts (a glyph, a rounded box, a
// resampled picture) a level or two of 255 differently from a whole paint, as its edge tables end at
// the clip; a region left stale differs by far more.
constexpr int clipShading = 3;

// Every timer of a component tree, stopped while it lives, so that nothing on the window moves.
class TimersStopped
{
public:
    explicit TimersStopped (juce::Component& root) { stop (root); }

    ~TimersStopped()
    {
        for (const auto& [timer, interval] : stopped)
            timer->startTimer (interval);
    }

    TimersStopped (const TimersStopped&) = delete;
    TimersStopped& operator= (const TimersStopped&) = delete;

private:
    void stop (juce::Component& component)
    {
        if (auto* timer = dynamic_cast<juce::Timer*> (&component); timer != nullptr && timer->isTimerRunning())
        {
            stopped.emplace_back (timer, timer->getTimerInterval());
            timer->stopTimer();
        }

        for (auto* child : component.getChildren())
            stop (*child);
    }

    std::vector<std::pair<juce::Timer*, int>> stopped;
};

// The window's scale: the host's (the editor's own, as a VST3 host sets it on a HiDPI display) and the desktop's.
struct WindowScale
{
    float host, desktop;
    const char* name;
};

// The desktop's scale for as long as it lives.
class DesktopScale
{
public:
    explicit DesktopScale (float scale) { juce::Desktop::getInstance().setGlobalScaleFactor (scale); }
    ~DesktopScale() { juce::Desktop::getInstance().setGlobalScaleFactor (1.0f); }

    DesktopScale (const DesktopScale&) = delete;
    DesktopScale& operator= (const DesktopScale&) = delete;
};

/** A whole paint of the window as its peer paints it after a repaint of everything: into an image of the
    display's pixels, through the peer's own scaling, which at a desktop scale stretches the window to the
    peer's whole pixels a little differently across than down.
*/
juce::Image wholePaintOf (juce::ComponentPeer& peer)
{
    const auto scale = peer.getPlatformScaleFactor();
    const auto size = (peer.getBounds().toDouble() * scale).toNearestInt();
    juce::Image image (juce::Image::RGB, size.getWidth(), size.getHeight(), true);

    {
        juce::LowLevelGraphicsSoftwareRenderer context (image);
        context.addTransform (juce::AffineTransform::scale ((float) scale));
        peer.handlePaint (context);
    }

    return image;
}

struct PixelDifference
{
    int count = 0;
    int largest = 0;
    juce::Rectangle<int> area;
};

// How far two pixels of a window, which holds no alpha, lie apart.
int channelDifference (juce::Colour p, juce::Colour q)
{
    return std::max ({ std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                       std::abs (p.getBlue() - q.getBlue()) });
}

// The pixels whose colours differ by more than a clip's shading. Both images are RGB.
PixelDifference differenceBetween (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData first (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData second (b, juce::Image::BitmapData::readOnly);
    PixelDifference difference;

    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto apart = channelDifference (first.getPixelColour (x, y), second.getPixelColour (x, y));

            if (apart <= clipShading)
                continue;

            ++difference.count;
            difference.largest = std::max (difference.largest, apart);
            difference.area = difference.area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                                        : difference.area.getUnion ({ x, y, 1, 1 });
        }
    }

    return difference;
}

// The second image dimmed, with the pixels that differ by more than a clip's shading in red: where to look.
juce::Image mapOfDifferences (const juce::Image& a, const juce::Image& b)
{
    juce::Image map (juce::Image::RGB, b.getWidth(), b.getHeight(), false);

    for (int y = 0; y < b.getHeight(); ++y)
    {
        for (int x = 0; x < b.getWidth(); ++x)
        {
            const auto q = b.getPixelAt (x, y);
            const auto differs = channelDifference (a.getPixelAt (x, y), q) > clipShading;
            map.setPixelAt (x, y, differs ? juce::Colours::red : q.withMultipliedBrightness (0.3f));
        }
    }

    return map;
}

// Names a scale in the tests' names and messages.
void PrintTo (const WindowScale& scale, std::ostream* stream)
{
    *stream << scale.name;
}

juce::String fileNameOf (const std::string& step)
{
    return juce::String (step)
        .retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ")
        .replaceCharacter (' ', '-');
}
} // namespace

class EditorWindowRepaint : public ui_testing::WidgetTest, public testing::WithParamInterface<WindowScale>
{
protected:
    void SetUp() override
    {
        if (!window_testing::hasWindowDisplay())
            GTEST_SKIP() << "needs the virtual display of the window test";

        // A first launch. Without nausea the frame changes only every 32 ticks, so at rest the cursor
        // is most often the only thing that moves between two looks.
        preferences.writePreferences ("{\"NAUSEA\":0}");
        processor.prepareToPlay (sampleRate, blockSize);
        desktopScale.emplace (GetParam().desktop);
    }

    void TearDown() override
    {
        processor.releaseResources();
        desktopScale.reset();
        ui_testing::WidgetTest::TearDown();
    }

    // The host plays a stretch of a tone through the processor: the portal's state and the sigil walk move on.
    void play (double seconds)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;

        for (auto blocks = (int) std::ceil (seconds * sampleRate / blockSize); blocks > 0; --blocks)
        {
            for (int i = 0; i < blockSize; ++i, ++sample)
            {
                const auto value =
                    0.3f
                    * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 220.0 * (double) sample / sampleRate);
                buffer.setSample (0, i, value);
                buffer.setSample (1, i, value);
            }

            processor.processBlock (buffer, midi);
        }
    }

    /** Lets the window's timers tick and its repaints reach the display, stops every timer so that
        nothing moves, and compares the pixels that the display holds for the window with a whole
        paint of the window made now. A region that changed without being repainted still shows its
        old pixels on the display. The same code paints both, so they are equal but for the shading
        of edges that a repaint's clip cut.
    */
    void expectTheDisplayShowsAFreshPaint (RealWindow& window, const std::string& step)
    {
        ++looks;
        runMessageLoop (200);
        auto& editor = window.get();
        const TimersStopped stopped (editor);
        runMessageLoop (60);
        editor.getPeer()->performAnyPendingRepaintsNow();
        runMessageLoop (20);

        const auto shown = window_testing::readWindowPixels (*editor.getPeer());
        const auto fresh = wholePaintOf (*editor.getPeer());
        ASSERT_TRUE (shown.isValid()) << step;
        ASSERT_EQ (shown.getBounds(), fresh.getBounds()) << step;

        const auto difference = differenceBetween (shown, fresh);
        EXPECT_EQ (difference.count, 0) << step << ": stale pixels in " << difference.area.toString() << ", up to "
                                        << difference.largest << " levels apart";

        if (difference.count != 0)
        {
            const auto name = juce::String (GetParam().name) + "-" + juce::String (looks).paddedLeft ('0', 2) + "-"
                              + fileNameOf (step);
            ui_testing::writeSnapshot (shown, "window-repaint", name + "-shown.png");
            ui_testing::writeSnapshot (fresh, "window-repaint", name + "-fresh.png");
            ui_testing::writeSnapshot (mapOfDifferences (shown, fresh), "window-repaint", name + "-difference.png");
        }
    }

    // The middle of a child of a child, in window pixels.
    static juce::Point<int> centreOf (RealWindow& window, const juce::String& parentId, const juce::String& id)
    {
        auto* parent = window.get().findChildWithID (parentId);
        auto* child = parent != nullptr ? parent->findChildWithID (id) : nullptr;

        if (child == nullptr)
            throw std::runtime_error ((parentId + " has no child " + id).toStdString());

        return window.get().getLocalPoint (child, child->getLocalBounds().getCentre());
    }

    // A click with Shift held at the press and the release.
    static void shiftClick (RealWindow& window, juce::Point<int> at)
    {
        auto& modifiers = juce::ModifierKeys::currentModifiers;
        modifiers = modifiers.withFlags (juce::ModifierKeys::shiftModifier);
        window.click (at, left);
        modifiers = modifiers.withoutFlags (juce::ModifierKeys::shiftModifier);
    }

    std::int64_t sample = 0;
    // Numbers the pictures left of the looks that failed, in the script's order.
    int looks = 0;
    std::optional<DesktopScale> desktopScale;
};

TEST_P (EditorWindowRepaint, EveryLookAtTheWindowShowsWhatAWholePaintShows)
{
    RealWindow window (processor, { 40, 40 }, GetParam().host);
    expectTheDisplayShowsAFreshPaint (window, "the window opened on a first launch");

    // The display holds the window at the scale, up to the rounding of its size to whole pixels.
    const auto scale = GetParam().host * GetParam().desktop;
    const auto onDisplay = window_testing::readWindowPixels (*window.get().getPeer()).getBounds();
    EXPECT_NEAR (onDisplay.getWidth(), 691.0f * scale, 1.0f);
    EXPECT_NEAR (onDisplay.getHeight(), 516.0f * scale, 1.0f);

    // At rest the cursor follows the host's automation; nothing else on the window moves.
    for (const auto& [x, y] : { std::pair (20.0f, 80.0f), std::pair (70.0f, 30.0f), std::pair (55.0f, 62.0f) })
    {
        hostSets ("X", x);
        hostSets ("Y", y);
        play (0.05);
        expectTheDisplayShowsAFreshPaint (window, "X and Y automated at rest");
    }

    // The first click in the portal dismisses the first-launch overlay; Shift holds the portal entered.
    const auto portalPoint = window.get().findChildWithID ("Portal Display")->getPosition() + juce::Point (100, 300);
    shiftClick (window, portalPoint);
    expectTheDisplayShowsAFreshPaint (window, "the portal held entered by a click");
    play (0.3);
    expectTheDisplayShowsAFreshPaint (window, "entering, the picture zooming");
    play (1.0);
    expectTheDisplayShowsAFreshPaint (window, "inside, the sigil walking");
    play (0.2);
    expectTheDisplayShowsAFreshPaint (window, "inside, the sigil walking on");

    // The help panel, its texts and value boxes following the pointer over the controls.
    const auto helpButton = centreOf (window, "Boring Area", "Help Button");
    window.click (helpButton, left);
    expectTheDisplayShowsAFreshPaint (window, "help shown");

    const auto& help = dynamic_cast<HelpPanel&> (*window.get().findChildWithID ("Help Panel"));
    window.moveTo (window.centreOf ("Void Knob"));
    expectTheDisplayShowsAFreshPaint (window, "help over the Void knob");
    EXPECT_EQ (help.getCurrentEntry(), "Void Knob");
    hostSets ("Void", 12.5f);
    expectTheDisplayShowsAFreshPaint (window, "help over the Void knob, its value moved by the host");

    for (const auto* control : { "Attack Knob", "XY Flip", "Portal Display" })
    {
        window.moveTo (window.centreOf (control));
        expectTheDisplayShowsAFreshPaint (window, std::string ("help over ") + control);
        EXPECT_EQ (help.getCurrentEntry(), control);
    }

    window.moveTo ({ -30, 200 });
    expectTheDisplayShowsAFreshPaint (window, "help with the pointer gone from the window");
    EXPECT_EQ (help.getCurrentEntry(), "Default");
    window.moveTo (window.centreOf ("Release Knob"));
    window.moveTo ({ 20, 200 });
    expectTheDisplayShowsAFreshPaint (window, "help over no control");
    EXPECT_EQ (help.getCurrentEntry(), "Default");

    // The sigil panel, its hover picture following the pointer, and a sigil chosen.
    window.click (window.centreOf ("Sigil Select Open"), left);
    expectTheDisplayShowsAFreshPaint (window, "sigil panel open");

    for (const auto* sigil : { "sigil4", "sigil8" })
    {
        window.moveTo (centreOf (window, "Sigil Select Panel", sigil));
        expectTheDisplayShowsAFreshPaint (window, std::string ("pointer over ") + sigil);
    }

    window.click (centreOf (window, "Sigil Select Panel", "sigil8"), left);
    play (0.1);
    expectTheDisplayShowsAFreshPaint (window, "sigil 8 chosen");

    // Modulation off closes the sigil panel, covers its controls and takes the trail away.
    window.click (window.centreOf ("Mod Enable"), left);
    play (0.1);
    expectTheDisplayShowsAFreshPaint (window, "modulation off");

    for (const auto* step : { "XY invert switched on", "XY invert switched off" })
    {
        window.click (window.centreOf ("XY Flip"), left);
        play (0.1);
        expectTheDisplayShowsAFreshPaint (window, step);
    }

    window.click (window.centreOf ("Mod Enable"), left);
    play (0.1);
    expectTheDisplayShowsAFreshPaint (window, "modulation on");

    // A click away from the held cursor leaves the portal.
    window.click (portalPoint + juce::Point (200, -200), left);
    play (0.2);
    expectTheDisplayShowsAFreshPaint (window, "leaving, the picture zooming out");
    play (2.0);
    expectTheDisplayShowsAFreshPaint (window, "at rest again");

    // The host moves the resting cursor along beneath the first lines of the help text, at two heights
    // a pixel apart: each move repaints a stretch of the lines, from an even or an odd display row.
    window.moveTo ({ 20, 200 });

    for (const auto y : { 83.5f, 83.25f })
    {
        hostSets ("Y", y);

        for (const auto x : { 10.0f, 30.0f, 50.0f, 70.0f, 90.0f })
        {
            hostSets ("X", x);
            expectTheDisplayShowsAFreshPaint (window, "help shown, X moved under its text at rest");
        }
    }

    window.click (helpButton, left);
    expectTheDisplayShowsAFreshPaint (window, "help hidden");
}

INSTANTIATE_TEST_SUITE_P (EditorWindowAtEveryScale, EditorWindowRepaint,
                          testing::Values (WindowScale{ 1.0f, 1.0f, "unscaled" },
                                           WindowScale{ 1.25f, 1.0f, "host1_25" }, WindowScale{ 1.5f, 1.0f, "host1_5" },
                                           WindowScale{ 2.0f, 1.0f, "host2" }, WindowScale{ 1.0f, 1.5f, "desktop1_5" }),
                          [] (const testing::TestParamInfo<WindowScale>& info)
                          { return std::string (info.param.name); });
