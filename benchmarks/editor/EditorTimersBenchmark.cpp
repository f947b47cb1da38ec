// The plug-in window's own timer work per second of wall time, and the cost of painting it whole.
#include "editor/ZorvaneAudioProcessorEditor.h"
#include "support/ScopedPreferencesFolder.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <vector>

namespace
{

struct ScheduledTimer
{
    juce::Timer* timer;
    int intervalMs;
};

// Every running timer of the window: its own, its layout's and those of all its children.
void collectTimers (juce::Component& component, std::vector<ScheduledTimer>& timers)
{
    if (auto* timer = dynamic_cast<juce::Timer*> (&component); timer != nullptr && timer->isTimerRunning())
        timers.push_back ({ timer, timer->getTimerInterval() });

    for (auto* child : component.getChildren())
        collectTimers (*child, timers);
}

// A window as a host shows it: past the first launch, with the portal entered or at rest.
struct OpenWindow
{
    explicit OpenWindow (bool portalEntered)
    {
        writeFirstLaunchDone();
        editor = std::make_unique<ZorvaneAudioProcessorEditor> (processor);
        editor->setHelpVisible (true);

        if (portalEntered)
        {
            processor.enterPortal();
            processor.portalState = PortalState::inside;
            processor.sigilOffsetX = 0.2f;
            processor.sigilOffsetY = -0.1f;
        }

        collectTimers (*editor, timers);
        timers.push_back ({ &editor->getLayout(), editor->getLayout().getTimerInterval() });
    }

    static void writeFirstLaunchDone() { ZorvaneAudioProcessorEditor::markFirstLaunchDone(); }

    // One second of wall time: each timer fires as often as its interval allows.
    void runOneSecond()
    {
        for (int ms = 0; ms < 1000; ++ms)
            for (const auto& scheduled : timers)
                if (ms % scheduled.intervalMs == 0)
                    scheduled.timer->timerCallback();
    }

    ZorvaneAudioProcessor processor;
    std::unique_ptr<ZorvaneAudioProcessorEditor> editor;
    std::vector<ScheduledTimer> timers;
};

// The share of one core that the timers take, 100 * seconds per simulated second (the library
// prints it with an "s" after it, as it does for every inverted rate).
void reportShareOfOneCore (benchmark::State& state)
{
    state.counters["percentOfOneCore"] = benchmark::Counter ((double) state.iterations() / 100.0,
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void timersPerSecond (benchmark::State& state)
{
    static juce::ScopedJuceInitialiser_GUI framework;
    testing_support::ScopedPreferencesFolder preferences;
    OpenWindow window (state.range (0) != 0);
    state.counters["timers"] = (double) window.timers.size();

    for (auto _ : state)
        window.runOneSecond();

    reportShareOfOneCore (state);
}

// For comparison: the window repaints itself whole every 16 ms while it is open.
void paintWholeWindow (benchmark::State& state)
{
    static juce::ScopedJuceInitialiser_GUI framework;
    testing_support::ScopedPreferencesFolder preferences;
    OpenWindow window (true);
    window.runOneSecond();
    juce::Image canvas (juce::Image::ARGB, window.editor->getWidth(), window.editor->getHeight(), true);

    for (auto _ : state)
    {
        juce::Graphics g (canvas);
        window.editor->paintEntireComponent (g, true);
        benchmark::DoNotOptimize (canvas.getPixelData());
    }
}
} // namespace

// Argument 1: portal entered and help shown (the goal: under 2 % of one core); 0: the portal at
// rest with nausea, so that a new frame is decoded every other display tick.
BENCHMARK (timersPerSecond)->Arg (1)->Arg (0)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (paintWholeWindow)->Unit (benchmark::kMillisecond)->UseRealTime();
