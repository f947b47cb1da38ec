// What the open plug-in window costs on a real display while audio plays: the process's CPU time
// outside the audio thread, as a share of one core ("cpu_share_percent"). The goal is at most 2 % at
// rest and 5 % with the portal entered and the help panel shown. The X server's own share in drawing
// the window's pixels is shown beside it, and how often the message thread wakes.
//
// It needs a display with a window manager and takes about two and a half minutes:
//   sh tests/editor/window/run-with-window-manager.sh build/release/benchmarks/zorvane_window_benchmark
// (or `cmake --build build/release --target run_window_benchmark`). Not a test: the figure depends on
// the machine and on what else runs on it.
#include "CpuClocks.h"
#include "RealTimePlayer.h"
#include "editor/ZorvaneAudioProcessorEditor.h"
#include "editor/window/HostFrame.h"
#include "support/DesktopWindow.h"
#include "support/MessagePump.h"
#include "support/ScopedPreferencesFolder.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace
{
enum class Scene
{
    // The processor plays with automation and no window is open: what the measurement itself sees.
    noWindow,
    // The window open, the pointer elsewhere, the portal at rest: the user listens.
    atRest,
    // The same while the host's automation moves "X" and "Y" slowly, so the cursor wanders.
    atRestWithAutomation,
    // The user has shown the help panel and holds the portal entered with a Shift-click on it.
    portalEntered
};

const juce::Point<int> windowPlace{ 40, 40 };
// Outside the window, at every scale measured, so no part of it is hovered.
const juce::Point<int> pointerElsewhere{ 1200, 1000 };
// Long enough for the first paints and the portal's zoom to be over.
constexpr int settleMilliseconds = 2000;
constexpr int measureMilliseconds = 5000;

/** Runs the message loop as a host's does, asleep until the next event (a timer, a paint, the display's
    events), for the given time; polling it would cost CPU of its own.
*/
void runHostMessageLoop (int milliseconds)
{
    auto over = false;
    juce::Timer::callAfterDelay (milliseconds, [&over] { over = true; });

    while (!over)
        juce::dispatchNextMessageOnSystemQueue (false);
}

// The middle of a component found by its chain of component IDs, in window pixels.
juce::Point<int> centreOf (juce::Component& window, std::initializer_list<const char*> path)
{
    auto* component = &window;

    for (const auto* id : path)
    {
        component = component->findChildWithID (id);

        if (component == nullptr)
            throw std::runtime_error (std::string ("no child ") + id);
    }

    return window.getLocalPoint (component, component->getLocalBounds().getCentre());
}

// A left click as the user makes it, through the window's peer, with keys held through it.
void click (juce::Component& window, juce::Point<int> at, int keys)
{
    using juce::ModifierKeys;
    testing_support::sendMouseEvent (window, at);
    ModifierKeys::currentModifiers = ModifierKeys::currentModifiers.withFlags (ModifierKeys::leftButtonModifier | keys);
    testing_support::sendMouseEvent (window, at);
    ModifierKeys::currentModifiers = ModifierKeys::currentModifiers.withoutMouseButtons();
    testing_support::sendMouseEvent (window, at);
    ModifierKeys::currentModifiers = ModifierKeys::currentModifiers.withoutFlags (keys);
}

/** The plug-in's window opened as a host opens it, past the first launch, and closed as the host closes
    it; a host scale other than 1 scales it as a VST3 host does on a HiDPI display.
*/
class HostWindow
{
public:
    HostWindow (ZorvaneAudioProcessor& processor, float hostScale)
    {
        ZorvaneAudioProcessorEditor::markFirstLaunchDone();
        editor.reset (dynamic_cast<ZorvaneAudioProcessorEditor*> (processor.createEditorIfNeeded()));

        if (editor == nullptr)
            throw std::runtime_error ("the processor made no plug-in window");

        if (hostScale != 1.0f)
            frame = std::make_unique<window_testing::HostFrame> (*editor, hostScale);

        testing_support::showAsHostWindow (frame != nullptr ? static_cast<juce::Component&> (*frame) : *editor,
                                           windowPlace);
    }

    ~HostWindow()
    {
        editor.reset();
        frame.reset();
        testing_support::runMessageLoop (200);
    }

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;

    ZorvaneAudioProcessorEditor& get() { return *editor; }

private:
    std::unique_ptr<ZorvaneAudioProcessorEditor> editor;
    std::unique_ptr<window_testing::HostFrame> frame;
};

struct Clocks
{
    double wall, process, audioThread, messageThreadSwitches;
    std::optional<double> displayServer;
};

// Read on the message thread, whose own context switches it counts.
Clocks readClocks (RealTimePlayer& player, const DisplayServerClock& displayServer)
{
    const auto wall = std::chrono::duration<double> (std::chrono::steady_clock::now().time_since_epoch()).count();
    return { wall, processCpuSeconds(), player.cpuSeconds(), threadContextSwitches(), displayServer.cpuSeconds() };
}

// Puts the window in the scene's state; tells what went wrong, if anything did.
std::string setUpScene (Scene scene, ZorvaneAudioProcessor& processor, HostWindow& window)
{
    if (scene != Scene::portalEntered)
    {
        juce::Desktop::setMousePosition (pointerElsewhere);
        runHostMessageLoop (settleMilliseconds);
        return processor.portalState.load() == PortalState::idle ? "" : "the portal is not at rest";
    }

    auto& editor = window.get();
    click (editor, centreOf (editor, { "Boring Area", "Help Button" }), juce::ModifierKeys::noModifiers);
    click (editor, centreOf (editor, { "Portal Display" }), juce::ModifierKeys::shiftModifier);
    runHostMessageLoop (settleMilliseconds);

    if (!editor.findChildWithID ("Help Panel")->isVisible())
        return "the help panel is not shown";

    return processor.portalState.load() == PortalState::inside ? "" : "the portal is not held entered";
}

void windowCpuShare (benchmark::State& state, Scene scene, float hostScale)
{
    if (std::getenv ("DISPLAY") == nullptr)
    {
        state.SkipWithError ("needs a display with a window manager: see the command in this benchmark's file");
        return;
    }

    static juce::ScopedJuceInitialiser_GUI framework;
    testing_support::ScopedPreferencesFolder preferences;
    ZorvaneAudioProcessor processor;
    RealTimePlayer player (processor, scene == Scene::noWindow || scene == Scene::atRestWithAutomation);
    std::unique_ptr<HostWindow> window;

    if (scene == Scene::noWindow)
    {
        runHostMessageLoop (settleMilliseconds);
    }
    else
    {
        window = std::make_unique<HostWindow> (processor, hostScale);

        if (const auto fault = setUpScene (scene, processor, *window); !fault.empty())
        {
            state.SkipWithError (fault.c_str());
            return;
        }
    }

    const DisplayServerClock displayServer;
    Clocks start{}, end{};

    for (auto _ : state)
    {
        start = readClocks (player, displayServer);
        runHostMessageLoop (measureMilliseconds);
        end = readClocks (player, displayServer);
        state.SetIterationTime (end.wall - start.wall);
    }

    const auto wall = end.wall - start.wall;
    const auto audioThread = end.audioThread - start.audioThread;
    state.counters["cpu_share_percent"] = 100.0 * (end.process - start.process - audioThread) / wall;
    state.counters["audio_thread_percent"] = 100.0 * audioThread / wall;
    state.counters["late_blocks"] = player.lateBlocks();
    // Every timer tick, paint and display event wakes the message thread; each wake has a cost of its own.
    state.counters["message_thread_wakes_per_second"] =
        (end.messageThreadSwitches - start.messageThreadSwitches) / wall;

    if (start.displayServer && end.displayServer)
        state.counters["display_server_percent"] = 100.0 * (*end.displayServer - *start.displayServer) / wall;
}

// One measurement per run, repeated with a window opened anew.
void measureInRealTime (benchmark::internal::Benchmark* benchmark)
{
    benchmark->Iterations (1)->Repetitions (3)->UseManualTime()->Unit (benchmark::kSecond);
}
} // namespace

BENCHMARK_CAPTURE (windowCpuShare, noWindow, Scene::noWindow, 1.0f)->Apply (measureInRealTime);
BENCHMARK_CAPTURE (windowCpuShare, atRest, Scene::atRest, 1.0f)->Apply (measureInRealTime);
BENCHMARK_CAPTURE (windowCpuShare, atRestWithAutomation, Scene::atRestWithAutomation, 1.0f)->Apply (measureInRealTime);
BENCHMARK_CAPTURE (windowCpuShare, portalEnteredWithHelp, Scene::portalEntered, 1.0f)->Apply (measureInRealTime);
// At a fractional host scale every picture and glyph is drawn through the scale.
BENCHMARK_CAPTURE (windowCpuShare, atRestWithAutomationAtHostScale1_25, Scene::atRestWithAutomation, 1.25f)
    ->Apply (measureInRealTime);
BENCHMARK_CAPTURE (windowCpuShare, portalEnteredWithHelpAtHostScale1_25, Scene::portalEntered, 1.25f)
    ->Apply (measureInRealTime);
