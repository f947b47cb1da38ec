// What one MIDI message does: notes play the portal, the pitch wheel and five controllers drive its controls.
#include "processor/ParameterWrite.h"
#include "processor/ZorvaneAudioProcessor.h"

#include <algorithm>

namespace
{
constexpr int noteOff = 0x8;
constexpr int noteOn = 0x9;
constexpr int controller = 0xb;
constexpr int pitchWheel = 0xe;

// Spreads a controller's 0 ... 127 over the parameter's range, inside a change gesture as a knob turn would be.
void setFromController (juce::AudioParameterFloat& parameter, int value)
{
    const auto& range = parameter.range;
    parameter.beginChangeGesture();
    assignIfChanged (parameter, range.start + (range.end - range.start) * (float) value / 127.0f);
    parameter.endChangeGesture();
}
} // namespace

void ZorvaneAudioProcessor::applyMidiEvent (const juce::uint8* data, int numBytes)
{
    // Every message this handles has a status byte and two data bytes; a shorter one is not read at all.
    if (data == nullptr || numBytes < 3)
        return;

    const auto status = data[0] >> 4;
    const auto first = data[1] & 0x7f;
    const auto second = data[2] & 0x7f;
    const auto isController = status == controller;

    if (isController && (first == 120 || first == 123))
    {
        heldNotes.clear();
        exitPortal();
    }
    else if (status == noteOn && second > 0)
    {
        pressNote (first);
    }
    else if (status == noteOff || status == noteOn)
    {
        releaseNote (first);
    }

    if (status == pitchWheel)
        setRateOffset (second * 128 + first, 16383);

    if (!isController)
        return;

    // Each assignment is tested on its own, so a number assigned twice has both effects.
    const auto& storage = *instanceStorage;

    if (first == storage.ccModRate)
        setRateOffset (second, 127);

    if (first == storage.ccModDepth)
        setFromController (*params.sigilDepth, second);

    if (first == storage.ccX)
        setFromController (*params.x, second);

    if (first == storage.ccY)
        setFromController (*params.y, second);

    if (first == storage.ccToggle)
    {
        if (portalState != PortalState::idle || portalRequested)
            exitPortal();
        else
            enterPortal();
    }
}

void ZorvaneAudioProcessor::pressNote (int note)
{
    // A note is held once: pressing it again makes it the most recent. The list therefore never outgrows
    // the 128 entries reserved for it; should it ever be full, the oldest note makes room.
    heldNotes.erase (std::remove (heldNotes.begin(), heldNotes.end(), note), heldNotes.end());

    if (heldNotes.size() == heldNotes.capacity())
        heldNotes.erase (heldNotes.begin());

    heldNotes.push_back (note);
    noteToXY (note);
    enterPortal();
}

void ZorvaneAudioProcessor::releaseNote (int note)
{
    heldNotes.erase (std::remove (heldNotes.begin(), heldNotes.end(), note), heldNotes.end());

    if (heldNotes.empty())
        exitPortal();
    else
        noteToXY (heldNotes.back());
}

void ZorvaneAudioProcessor::noteToXY (int note)
{
    // Five octaves from note 36: the note within its octave sets X, the octave sets Y.
    const auto k = juce::jlimit (36, 95, note & 0x7f) - 36;

    params.x->beginChangeGesture();
    params.y->beginChangeGesture();
    assignIfChanged (*params.x, (float) (k % 12) * (100.0f / 11.0f));
    assignIfChanged (*params.y, (float) (k / 12) * 25.0f);
    params.x->endChangeGesture();
    params.y->endChangeGesture();
}

void ZorvaneAudioProcessor::setRateOffset (int value, int fullScale)
{
    // Both halves of the control map linearly onto the halves of the range, the centre onto 0.
    const auto& range = params.sigilRateOffset->range;
    const auto centre = (int) ((float) fullScale * 0.5f);
    const auto r = (float) value / (float) fullScale;
    const auto offset = value < centre ? range.start + r * 2.0f * (0.0f - range.start) : (r - 0.5f) * 2.0f * range.end;

    params.sigilRateOffset->beginChangeGesture();
    assignIfChanged (*params.sigilRateOffset, offset);
    params.sigilRateOffset->endChangeGesture();
}
