// The animated portal: the X/Y surface played with the mouse, with its cursor and sigil trail.
#pragma once

#include "dsp/UniformRandom.h"
#include "editor/PortalPicture.h"
#include "processor/ZorvaneAudioProcessor.h"
#include "ui/Signals.h"
#include "ui/TransformedImageCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <vector>

/** A left press enters the portal and sets "X" and "Y" from the pointer, a drag keeps setting them,
    and the release leaves the portal unless Shift, held at the press or the release, holds it. "X"
    and "Y" are written inside change gestures that the press begins and its release ends.

    Every 62 ms it shows a random embedded frame while the portal rests, zooms the picture towards
    4 about the modulated point while "ENTER Portal" is on (over "Attack") and back to 1 when it is
    off (over "Release"), and follows the processor's sigil offsets with a trail of eight UFOs.
    It only polls the processor; the audio thread never calls it. It repaints only the parts of its
    picture that changed.
*/
class PortalDisplay : public juce::Component, public juce::Timer
{
public:
    // The processor outlives the display.
    explicit PortalDisplay (ZorvaneAudioProcessor& processor);
    ~PortalDisplay() override;

    // Switches the frequent frame changes and stores the choice in the preferences, every time.
    void setNausea (bool on);
    bool nausea() const noexcept { return nauseaOn; }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    /** Takes the processor's values that the picture shows ("XY invert", "Sigil Enable", whether
        the portal is idle) and repaints where the picture differs from the one on screen. Whatever
        changes the display's own state calls it at once; the window calls it between the display's
        ticks too, since those values change at any time.
    */
    void repaintChangedParts();

    float getZoom() const noexcept { return zoom; }
    bool isHeld() const noexcept { return held; }
    // The cursor's point in the display's pixels.
    juce::Point<float> getPosition() const noexcept { return position; }
    // The last eight sigil offsets in pixels, oldest first.
    const std::vector<juce::Point<float>>& getTrail() const noexcept { return trail; }
    const juce::Image& getFrame() const noexcept { return frame; }

    // Emitted by every left press that does not meet a held portal.
    Signals::Signal<void()> portalClicked;

    static constexpr float maximumZoom = 4.0f;

private:
    void loadRandomFrame();
    void setPosition (float x, float y, bool notify);
    juce::Point<float> getClampedPosition() const;
    juce::Point<float> getCursorTopLeft() const;
    void endPressGestures();
    // What paint draws, from the display's own state alone: only repaintChangedParts brings in the
    // processor's values, so the picture never changes without its changed parts being repainted.
    PortalPicture takePicture() const;
    const juce::Image& getCursorImage (PortalPicture::Cursor cursor) const;
    // The eight UFOs, each with the opacity of its place in the trail.
    void drawTrail (juce::Graphics& g, const PortalPicture& picture);

    juce::Image frame;
    std::uint32_t frameNumber = 0;
    // What the screen shows once the repaints asked for are done.
    PortalPicture shownPicture;
    // The frame as zoomed and turned on screen.
    TransformedImageCache transformedFrame;
    juce::Image ufoImage;
    // The UFO resampled at the display's scale.
    TransformedImageCache scaledUfo;
    juce::Image cursorOnImage;
    juce::Image cursorOffImage;
    juce::Image cursorStuckImage;
    juce::Image overlayTopImage;
    juce::Image overlayBottomImage;
    juce::Image overlayLeftImage;
    juce::Image overlayRightImage;

    float zoom = 1.0f;
    float zoomStep = 0.1f;
    juce::Point<float> position;
    juce::Point<float> cursorOffset{ 32.0f, 32.0f };
    juce::Point<float> modOffset;
    std::uint32_t tick = 0;
    bool wasEntered = false;

    ZorvaneAudioProcessor& processor;
    std::vector<juce::Point<float>> trail;
    // The fixed seed gives every new display the same sequence of frames.
    UniformRandom frameRandom{ 0.0f, 600.0f, 69 };
    bool held = false;
    bool nauseaOn = true;
    // The processor's values as the picture shows them, taken when the display last looked for changes.
    bool xyInverted = false;
    bool sigilEnabled = false;
    bool portalActive = false;
    // The press began gestures on "X" and "Y" that its release has not ended yet.
    bool pressGesturesOpen = false;
    // A left press came to this display and its release has not yet.
    bool pressedHere = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PortalDisplay)
};
