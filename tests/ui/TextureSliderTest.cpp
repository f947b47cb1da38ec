// Tests of the filmstrip knob: what it writes to its parameter, how it follows it, which frame it draws.
#include "ui/LookAndFeel_GrimWald.h"
#include "ui/TextureSlider.h"

#include "WidgetTestFixture.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;
using ui_testing::deliverPendingMessages;
using ui_testing::mouseEvent;

namespace
{
// Knobs are owned by the fixture, so a test can destroy one in the middle of a gesture by clearing
// the vector.
class TextureSliderTest : public ui_testing::WidgetTest
{
protected:
    // Knobs as the window makes them: the double-click values are the parameters' defaults.
    TextureSlider& knob (const juce::String& id, float doubleClickValue)
    {
        knobs.push_back (
            std::make_unique<TextureSlider> (parameter<juce::AudioParameterFloat> (id), doubleClickValue, 0.01f));
        auto& made = *knobs.back();
        // At 50 by 50, the 25 and 0 pixel rows and the drag arithmetic in the tests below are
        // relative to this size.
        made.setBounds (0, 0, 50, 50);
        // One timer tick makes the knob take the parameter's current value, as the later tick in
        // the double-click test shows.
        made.timerCallback();
        return made;
    }

    void press (TextureSlider& k, juce::Point<float> at,
                juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier, int clicks = 1)
    {
        // The press position is kept so every later drag and release event reports it as its
        // mouse-down position.
        pressedAt = at;
        k.mouseDown (mouseEvent (k, at, at, mods, clicks));
    }

    void dragTo (TextureSlider& k, juce::Point<float> to)
    {
        k.mouseDrag (mouseEvent (k, to, pressedAt, juce::ModifierKeys::leftButtonModifier));
    }

    void release (TextureSlider& k, juce::Point<float> at, int clicks = 1)
    {
        // A release carries no button modifiers, as the framework delivers it after the button has
        // gone up.
        k.mouseUp (mouseEvent (k, at, pressedAt, {}, clicks));
    }

    std::vector<std::unique_ptr<TextureSlider>> knobs;
    juce::Point<float> pressedAt;
};

// A filmstrip whose frame k is filled with the red level k, so a pixel tells which frame was drawn.
juce::Image numberedFilmstrip (int frameWidth, int frameHeight)
{
    // The frames are stacked vertically, one frame wide and framesPerFilmstrip frames tall.
    juce::Image strip (juce::Image::ARGB, frameWidth, frameHeight * TextureSlider::framesPerFilmstrip, true);
    juce::Graphics g (strip);

    for (int k = 0; k < TextureSlider::framesPerFilmstrip; ++k)
    {
        // The red level equals k, so reading a pixel's red channel tells which frame was drawn;
        // this holds as long as frame numbers stay within 0 to 255.
        g.setColour (juce::Colour ((juce::uint8) k, 0, 0));
        g.fillRect (0, k * frameHeight, frameWidth, frameHeight);
    }

    return strip;
}

juce::Image paintKnob (TextureSlider& knob)
{
    // A transparent image of the knob's own size, so any unpainted pixel keeps alpha 0.
    juce::Image image (juce::Image::ARGB, knob.getWidth(), knob.getHeight(), true);
    juce::Graphics g (image);
    knob.paintEntireComponent (g, false);
    return image;
}
} // namespace

// Over a range of 1 to 33 and 91 frames, the index is the value's proportion times 90, truncated:
// 25 gives 24/32 = 0.75, and 0.75 × 90 = 67.5, so frame 67.
TEST_F (TextureSliderTest, FrameIndexTruncatesTheValuesProportionOfNinetyFrameSteps)
{
    auto& voidKnob = knob ("Void", 25.0f); // range 1 to 33
    voidKnob.numFrames = TextureSlider::framesPerFilmstrip;

    struct Case
    {
        double value;
        int frame;
    };

    for (const auto& c :
         { Case{ 1.0, 0 }, Case{ 33.0, 90 }, Case{ 17.0, 45 }, Case{ 25.0, 67 }, Case{ 1.0 + 0.999 * 32.0, 89 } })
    {
        voidKnob.setValue (c.value, juce::dontSendNotification);
        EXPECT_EQ (voidKnob.getFrameIndex(), c.frame) << c.value;
    }

    // A range whose start is no binary fraction (0.01 to 0.5) still reaches its last frame.
    auto& rateKnob = knob ("Sigil Rate", 0.1f);
    rateKnob.numFrames = TextureSlider::framesPerFilmstrip;
    rateKnob.setValue (0.5, juce::dontSendNotification);
    EXPECT_EQ (rateKnob.getFrameIndex(), 90);

    // With no frames, the index is 0 whatever the value.
    voidKnob.numFrames = 0;
    EXPECT_EQ (voidKnob.getFrameIndex(), 0) << "a knob without a filmstrip";
}

TEST_F (TextureSliderTest, DrawsTheValuesFrameAtItsOwnSizeAtTheImageOffset)
{
    LookAndFeel_GrimWald lookAndFeel;
    auto& voidKnob = knob ("Void", 25.0f);
    voidKnob.setLookAndFeel (&lookAndFeel);
    voidKnob.setBounds (0, 0, 30, 30);
    voidKnob.filmstripImage = numberedFilmstrip (10, 8);
    voidKnob.numFrames = TextureSlider::framesPerFilmstrip;
    voidKnob.frameWidth = 10;
    voidKnob.frameHeight = 8;
    voidKnob.imageOffset = { 5, 7 };

    const auto image = paintKnob (voidKnob); // "Void" at its default 25: frame 67

    // The 10 by 8 frame covers pixels 5 to 14 across and 7 to 14 down, so its corners are red 67
    // and one pixel beyond any edge stays transparent.
    EXPECT_EQ (image.getPixelAt (5, 7).getRed(), 67);
    EXPECT_EQ (image.getPixelAt (14, 14).getRed(), 67);
    EXPECT_EQ (image.getPixelAt (15, 7).getAlpha(), 0) << "not scaled to the knob";
    EXPECT_EQ (image.getPixelAt (5, 15).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (4, 6).getAlpha(), 0);

    voidKnob.setLookAndFeel (nullptr);
}

TEST_F (TextureSliderTest, DrawsNothingWithoutAWholeFilmstrip)
{
    LookAndFeel_GrimWald lookAndFeel;
    auto& voidKnob = knob ("Void", 25.0f);
    voidKnob.setLookAndFeel (&lookAndFeel);

    const auto isBlank = [] (const juce::Image& image)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    return false;

        return true;
    };

    EXPECT_TRUE (isBlank (paintKnob (voidKnob))) << "before the layout gives it a filmstrip";

    // A strip shorter than 91 frames of the stated size, as a mistaken layout could assign.
    voidKnob.filmstripImage = numberedFilmstrip (10, 8).getClippedImage ({ 0, 0, 10, 80 });
    voidKnob.numFrames = TextureSlider::framesPerFilmstrip;
    voidKnob.frameWidth = 10;
    voidKnob.frameHeight = 8;
    EXPECT_FALSE (voidKnob.hasValidFilmstrip());
    EXPECT_TRUE (isBlank (paintKnob (voidKnob)));

    voidKnob.setLookAndFeel (nullptr);
}

TEST_F (TextureSliderTest, ADragWritesEachNewValueInsideOneGesture)
{
    auto& attack = knob ("Attack", 1000.0f); // range 1 to 5000, at 1000

    press (attack, { 25, 25 });
    // Twenty-five of 250 pixels is a tenth of the 4999-wide range, or 499.9 per step: 1000 becomes
    // 1499.9, then 1999.8.
    dragTo (attack, { 25, 0 }); // 25 of the 250 pixels that span the range
    dragTo (attack, { 25, -25 });
    release (attack, { 25, -25 });

    // The whole drag is a single gesture, with one write per drag step and no write on release.
    EXPECT_THAT (log.entries, ElementsAre ("begin Attack", "Attack=1499.90", "Attack=1999.80", "end Attack"));
    EXPECT_FLOAT_EQ (valueOf ("Attack"), 1999.8f);
}

TEST_F (TextureSliderTest, AKnobDestroyedInTheMiddleOfADragEndsItsGestureOnce)
{
    auto& releaseKnob = knob ("Release", 1500.0f); // range 1 to 5000, at 1500

    // A whole press and release first: its gesture is over and stays over.
    press (releaseKnob, { 25, 25 });
    release (releaseKnob, { 25, 25 });
    press (releaseKnob, { 25, 25 });
    dragTo (releaseKnob, { 25, 0 });
    // Clearing the vector destroys the knob while it is held; the gesture must end exactly once,
    // with no second end afterwards.
    knobs.clear();

    EXPECT_THAT (log.entries,
                 ElementsAre ("begin Release", "end Release", "begin Release", "Release=1999.90", "end Release"));
}

TEST_F (TextureSliderTest, AltClickSetsTheDoubleClickValueInsideOneGestureAndDoesNotDrag)
{
    // The host moves the value away from 1500 first, so the alt-click's write is a real change;
    // hostSets also clears the log.
    hostSets ("Release", 300.0f);
    auto& releaseKnob = knob ("Release", 1500.0f);

    press (releaseKnob, { 25, 25 },
           juce::ModifierKeys (juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier));
    // A drag after the alt-click must not move the value: it stays at the double-click value.
    dragTo (releaseKnob, { 25, -100 });
    release (releaseKnob, { 25, -100 });

    EXPECT_THAT (log.entries, ElementsAre ("begin Release", "Release=1500.00", "end Release"));
    EXPECT_DOUBLE_EQ (releaseKnob.getValue(), 1500.0);
}

TEST_F (TextureSliderTest, DoubleClickWritesTheValueWithoutAGestureAndTheKnobFollowsAtItsNextTick)
{
    hostSets ("Attack", 3000.0f);
    auto& attack = knob ("Attack", 1000.0f);

    press (attack, { 25, 25 });
    release (attack, { 25, 25 });
    // The second press and release carry a click count of 2 but still open and close a gesture, as
    // the log shows.
    press (attack, { 25, 25 }, juce::ModifierKeys::leftButtonModifier, 2);
    release (attack, { 25, 25 }, 2);
    // The double click writes 1000 to the parameter outside any gesture, but the knob keeps
    // showing 3000 until its next tick.
    attack.mouseDoubleClick (mouseEvent (attack, { 25, 25 }, { 25, 25 }, {}, 2));

    EXPECT_THAT (log.entries,
                 ElementsAre ("begin Attack", "end Attack", "begin Attack", "end Attack", "Attack=1000.00"));
    EXPECT_DOUBLE_EQ (attack.getValue(), 3000.0) << "the framework's own double click does not run";

    attack.timerCallback();
    EXPECT_DOUBLE_EQ (attack.getValue(), 1000.0);
}

TEST_F (TextureSliderTest, FollowsTheParameterWithoutWritingItBack)
{
    auto& voidKnob = knob ("Void", 25.0f);

    hostSets ("Void", 12.5f);
    voidKnob.timerCallback();
    // The knob's value changes through an asynchronous message, so it is delivered before the
    // checks.
    deliverPendingMessages(); // the asynchronous change message reaches valueChanged

    EXPECT_DOUBLE_EQ (voidKnob.getValue(), 12.5);
    // Following the host writes nothing back, so the log stays empty.
    EXPECT_THAT (log.entries, IsEmpty());
}

TEST_F (TextureSliderTest, IgnoresTheParameterWhileHeldAndCatchesUpAfterTheRelease)
{
    auto& dose = knob ("Dose", 30.0f);

    // The press logs "begin Dose" before hostSets clears the log, which is why only "end Dose"
    // remains below.
    press (dose, { 25, 25 });
    hostSets ("Dose", 200.0f);
    dose.timerCallback();
    deliverPendingMessages();
    // While the knob is held, the tick leaves its value alone.
    EXPECT_DOUBLE_EQ (dose.getValue(), 30.0);

    release (dose, { 25, 25 });
    dose.timerCallback();
    deliverPendingMessages();
    EXPECT_DOUBLE_EQ (dose.getValue(), 200.0);
    EXPECT_THAT (log.entries, ElementsAre ("end Dose")) << "no value echoes back to the host";
    EXPECT_FLOAT_EQ (valueOf ("Dose"), 200.0f);
}

TEST_F (TextureSliderTest, TheMouseWheelChangesNothing)
{
    auto& mix = knob ("Mix", 100.0f);
    // The knob is brought to 40 first, so any wheel effect would show as a change from 40.
    hostSets ("Mix", 40.0f);
    mix.timerCallback();

    // One full step down the vertical wheel axis.
    juce::MouseWheelDetails wheel{ 0.0f, 1.0f, false, false, false };
    mix.mouseWheelMove (mouseEvent (mix, { 25, 25 }, { 25, 25 }, {}), wheel);

    EXPECT_DOUBLE_EQ (mix.getValue(), 40.0);
    EXPECT_THAT (log.entries, IsEmpty());
}
