// The animated portal: the X/Y surface played with the mouse, with its cursor and sigil trail.
#include "editor/PortalDisplay.h"

#include "processor/PreferencesStore.h"
#include "ui/CachedImage.h"
#include "ui/EmbeddedResources.h"
#include "ui/PhysicalPixelGrid.h"
#include "ui/ResourceRegistry.h"

#include <cmath>
#include <string>
#include <utility>

namespace
{
constexpr int trailLength = PortalPicture::trailLength;
constexpr float ticksPerSecond = 16.0f;
} // namespace

PortalDisplay::PortalDisplay (ZorvaneAudioProcessor& processorToPlay) : processor (processorToPlay)
{
    loadRandomFrame();

    using namespace EmbeddedResources;
    cursorOnImage = loadCachedImage (cursor_on_png, cursor_on_pngSize);
    cursorOffImage = loadCachedImage (cursor_off_png, cursor_off_pngSize);
    cursorStuckImage = loadCachedImage (cursor_stuck_png, cursor_stuck_pngSize);
    ufoImage = loadCachedImage (UFO_png, UFO_pngSize);
    overlayTopImage = loadCachedImage (overlay_top_png, overlay_top_pngSize);
    overlayBottomImage = loadCachedImage (overlay_bottom_png, overlay_bottom_pngSize);
    overlayLeftImage = loadCachedImage (overlay_left_png, overlay_left_pngSize);
    overlayRightImage = loadCachedImage (overlay_right_png, overlay_right_pngSize);

    trail.assign (trailLength, {});
    startTimer (62);
}

PortalDisplay::~PortalDisplay()
{
    stopTimer();

    // Closed in the middle of a drag: the host must not be left inside the press's gestures.
    endPressGestures();
}

void PortalDisplay::setNausea (bool on)
{
    nauseaOn = on;
    writeIntPreference (nauseaKey, on ? 1 : 0);
}

void PortalDisplay::loadRandomFrame()
{
    const auto number = (unsigned int) frameRandom.next();
    const auto resource = getResource (getResourceRegistry(), "portal_" + std::to_string (number) + ".jpg");

    // Decoded afresh and never cached, so only the frame on show is held in memory.
    frame = resource.data != nullptr ? juce::ImageFileFormat::loadFrom (resource.data, (size_t) resource.size)
                                     : juce::Image();
    ++frameNumber;
}

void PortalDisplay::setPosition (float x, float y, bool notify)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    position = { juce::jlimit (0.0f, width, x), juce::jlimit (0.0f, height, y) };

    // A display without an area has no point to report.
    if (!notify || width <= 0.0f || height <= 0.0f)
        return;

    processor.params.x->setValueNotifyingHost (position.x / width);
    processor.params.y->setValueNotifyingHost (1.0f - position.y / height);
}

juce::Point<float> PortalDisplay::getClampedPosition() const
{
    return { juce::jlimit (0.0f, (float) getWidth(), position.x),
             juce::jlimit (0.0f, (float) getHeight(), position.y) };
}

juce::Point<float> PortalDisplay::getCursorTopLeft() const
{
    return getClampedPosition() - cursorOffset;
}

void PortalDisplay::endPressGestures()
{
    if (!pressGesturesOpen)
        return;

    pressGesturesOpen = false;
    processor.params.x->endChangeGesture();
    processor.params.y->endChangeGesture();
}

void PortalDisplay::mouseDown (const juce::MouseEvent& event)
{
    if (!event.mods.isLeftButtonDown())
        return;

    pressedHere = true;

    const auto x = (float) event.x;
    const auto y = (float) event.y;
    const auto shift = event.mods.isShiftDown();

    if (held)
    {
        // Only a press on the stuck cursor itself, without Shift, keeps the hold.
        const auto topLeft = getCursorTopLeft();
        const auto onCursor = x >= topLeft.x && y >= topLeft.y && x < topLeft.x + (float) cursorOnImage.getWidth()
                              && y < topLeft.y + (float) cursorOnImage.getHeight();

        if (!onCursor || shift)
            processor.exitPortal();

        return;
    }

    if (!pressGesturesOpen)
    {
        processor.params.x->beginChangeGesture();
        processor.params.y->beginChangeGesture();
        pressGesturesOpen = true;
    }

    processor.enterPortal();
    setPosition (x, y, true);
    held = shift;
    repaintChangedParts();
    portalClicked.emit();
}

void PortalDisplay::mouseDrag (const juce::MouseEvent& event)
{
    if (!event.mouseWasDraggedSinceMouseDown())
        return;

    setPosition ((float) event.x, (float) event.y, true);
    repaintChangedParts();
}

void PortalDisplay::mouseUp (const juce::MouseEvent& event)
{
    // A window closed with the button down hands its release to whatever lies under the pointer in the next
    // window: a release whose press this display never saw is no play of the portal.
    if (!event.mods.isLeftButtonDown() || !std::exchange (pressedHere, false))
        return;

    if (!held)
    {
        if (event.mods.isShiftDown())
            held = true;
        else
            processor.exitPortal();
    }
    else if (!processor.params.enterPortal->get() && !processor.portalRequested.load())
    {
        // The portal was switched off elsewhere, so the hold has nothing left to hold.
        held = false;
    }

    repaintChangedParts();
    endPressGestures();
}

void PortalDisplay::timerCallback()
{
    const auto entered = processor.params.enterPortal->get();

    // Each ramp takes its full time from wherever the zoom stands when the entered state changes.
    if (entered)
    {
        if (!wasEntered)
            zoomStep = (maximumZoom - zoom) / (processor.params.attack->get() / 1000.0f * ticksPerSecond);

        // A very short "Attack" makes a step far larger than the way left.
        if (zoom < maximumZoom)
            zoom = juce::jmin (maximumZoom, zoom + zoomStep);
    }
    else
    {
        if (wasEntered)
            zoomStep = (1.0f - zoom) / (processor.params.release->get() / 1000.0f * ticksPerSecond);

        if (zoom > 1.0f)
            zoom += zoomStep;
    }

    if (zoom <= 1.0f || std::abs ((double) zoom - 1.0) < 0.01)
        zoom = 1.0f;

    if (!entered && !processor.portalRequested.load() && zoom == 1.0f && tick % (nauseaOn ? 2u : 32u) == 0)
        loadRandomFrame();

    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    if (!isMouseButtonDown())
        position = { juce::jlimit (0.0f, width, processor.params.x->get() / 100.0f * width),
                     juce::jlimit (0.0f, height, height - processor.params.y->get() / 100.0f * height) };

    // The processor's y grows upwards, the screen's downwards.
    modOffset = { (width - (float) (ufoImage.getWidth() / 2)) * processor.sigilOffsetX.load(),
                  -(height - (float) (ufoImage.getHeight() / 2)) * processor.sigilOffsetY.load() };
    trail.erase (trail.begin());
    trail.push_back (modOffset);

    // A hold ends once the processor has answered the request and is idle again.
    if (!processor.portalRequested.load() && held && processor.portalState.load() == PortalState::idle)
    {
        processor.exitPortal();
        held = false;
    }

    repaintChangedParts();

    ++tick;
    wasEntered = entered;
}

PortalPicture PortalDisplay::takePicture() const
{
    const auto c = getClampedPosition();
    const auto cursorTopLeft = c - cursorOffset;
    const auto width = getWidth();
    const auto height = getHeight();
    PortalPicture picture;
    picture.frameNumber = frameNumber;

    const auto p = sigilEnabled ? position + modOffset : position;
    const juce::Point<float> m{ juce::jlimit (0.0f, (float) width, p.x), juce::jlimit (0.0f, (float) height, p.y) };

    if (xyInverted)
        picture.frameTransform = picture.frameTransform.rotated (3.14159f, (float) (width / 2), (float) (height / 2));

    picture.frameTransform = picture.frameTransform.scaled (zoom, zoom, m.x, m.y);

    picture.cursor =
        held ? PortalPicture::Cursor::stuck : (wasEntered ? PortalPicture::Cursor::on : PortalPicture::Cursor::off);
    const auto& cursor = getCursorImage (picture.cursor);

    if (cursor.isValid())
        picture.cursorArea = cursor.getBounds().withPosition ((int) cursorTopLeft.x, (int) cursorTopLeft.y);

    picture.trailShown = portalActive && sigilEnabled && ufoImage.isValid();

    for (size_t i = 0; i < picture.trailAreas.size() && i < trail.size(); ++i)
        picture.trailAreas[i] =
            ufoImage.getBounds().withPosition ((int) (c.x - 17.0f + trail[i].x), (int) (c.y - 12.0f + trail[i].y));

    return picture;
}

const juce::Image& PortalDisplay::getCursorImage (PortalPicture::Cursor cursor) const
{
    switch (cursor)
    {
        case PortalPicture::Cursor::stuck:
            return cursorStuckImage;
        case PortalPicture::Cursor::on:
            return cursorOnImage;
        case PortalPicture::Cursor::off:
            break;
    }

    return cursorOffImage;
}

void PortalDisplay::repaintChangedParts()
{
    xyInverted = processor.params.xyInvert->get();
    sigilEnabled = processor.params.sigilEnable->get();
    portalActive = processor.portalState.load() != PortalState::idle;

    auto picture = takePicture();

    // The trail lies on whole display pixels, which at a desktop scale can be a pixel off its place.
    for (const auto& area : changedArea (shownPicture, picture, getLocalBounds()))
        repaint (area.expanded (1));

    shownPicture = picture;

    // A frame that hides the whole display spares the window drawing what lies beneath it.
    setOpaque (hidesArea (frame, picture.frameTransform, getLocalBounds()));
}

void PortalDisplay::paint (juce::Graphics& g)
{
    const auto picture = takePicture();

    // At rest the frame lies as it is; zoomed or turned it is resampled once, and repaints copy that.
    if (frame.isValid() && picture.frameTransform.isIdentity())
    {
        transformedFrame.clear();
        g.drawImageAt (frame, 0, 0);
    }
    else if (frame.isValid())
    {
        g.drawImageAt (transformedFrame.get (frame, picture.frameTransform, getLocalBounds(),
                                             juce::Graphics::lowResamplingQuality),
                       0, 0);
    }

    const auto& cursor = getCursorImage (picture.cursor);

    if (cursor.isValid())
        g.drawImageAt (cursor, picture.cursorArea.getX(), picture.cursorArea.getY());

    if (picture.trailShown)
        drawTrail (g, picture);

    const auto drawIfValid = [&g] (const juce::Image& image, int x, int y)
    {
        if (image.isValid())
            g.drawImageAt (image, x, y);
    };

    drawIfValid (overlayTopImage, 0, 0);
    drawIfValid (overlayLeftImage, 0, 16);
    drawIfValid (overlayRightImage, 391, 16);
    drawIfValid (overlayBottomImage, 0, 392);
}

void PortalDisplay::drawTrail (juce::Graphics& g, const PortalPicture& picture)
{
    // The framework resamples a picture drawn at a fractional scale along spans that begin at the edge
    // of the repaint, which shades the trail's overlapping pictures a few levels differently in each
    // repaint. Resampled once at the display's scale and copied onto whole display pixels, the UFO is
    // drawn alike by every repaint; at scale 1 that copy is the picture itself.
    const PhysicalPixelGrid grid (g, *this);
    const auto scale = grid.getScale();
    const auto& ufo = scaledUfo.get (ufoImage, juce::AffineTransform::scale (scale),
                                     (ufoImage.getBounds().toFloat() * scale).getSmallestIntegerContainer(),
                                     juce::Graphics::mediumResamplingQuality);

    // Low quality: the framework copies a picture that lies within a tiny fraction of a whole pixel.
    const juce::Graphics::ScopedSaveState state (g);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);

    for (size_t i = 0; i < picture.trailAreas.size(); ++i)
    {
        const auto newest = i + 1 == picture.trailAreas.size();
        g.setOpacity (newest ? 1.0f : 0.1f + 0.09f * (float) i);
        const auto corner = grid.pixelCornerAt (picture.trailAreas[i].getPosition().toFloat());
        g.drawImageTransformed (ufo, juce::AffineTransform::scale (1.0f / scale).translated (corner));
    }
}

void PortalDisplay::paintOverChildren (juce::Graphics&) {}

void PortalDisplay::resized()
{
    position = { (float) (getWidth() / 2), (float) (getHeight() / 2) };
    repaintChangedParts();
}
