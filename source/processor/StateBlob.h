// The state blob that hosts store with a project: every parameter as an attribute of one XML element.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Packs the parameters, in the order given, as attributes of a ZORVANE_XML element in the framework's
// binary XML form.
void writeStateBlob (const juce::Array<juce::AudioProcessorParameter*>& parameters, juce::MemoryBlock& destination);

/** The longest state text that is read, in bytes. The plug-in writes under 1 KiB; a text far beyond that is no
    state of this plug-in, and refusing it at once keeps a damaged project from holding up the host.
*/
constexpr int maxStateTextBytes = 1 << 20;

/** Restores the parameters from such a blob, whole or not at all. Data that does not unpack, whose text is not
    one well-formed XML document (cut short, damaged anywhere, declaring entities) or is longer than
    maxStateTextBytes, or whose root is not ZORVANE_XML (in any case), changes nothing. Otherwise every parameter
    is set: one whose attribute is missing, is not as a whole one decimal number (white space around it aside) or
    is too large for a double gets its default; a number too small for a double reads as zero, and values outside
    a range are clamped. Bytes after the declared text are ignored.
*/
void readStateBlob (const juce::Array<juce::AudioProcessorParameter*>& parameters, const void* data, int sizeInBytes);
