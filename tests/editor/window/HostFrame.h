// The frame in which a VST3 host's window holds a scaled plug-in window.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace window_testing
{
/** Holds the plug-in window scaled by a host scale, as the framework's VST3 wrapper does on a HiDPI
    display: the window at the frame's origin with the scale as its own transform, and the frame as
    large as the scaled window, on the display in the window's place.
*/
class HostFrame : public juce::Component
{
public:
    HostFrame (juce::AudioProcessorEditor& window, float hostScale)
    {
        setOpaque (true);
        window.setScaleFactor (hostScale);
        addAndMakeVisible (window);
        window.setTopLeftPosition (0, 0);
        const auto scaled = getLocalArea (&window, window.getLocalBounds());
        setSize (scaled.getWidth(), scaled.getHeight());
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};
} // namespace window_testing
