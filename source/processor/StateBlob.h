// The state blob that hosts store with a project: every parameter as an attribute of one XML element.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Packs the parameters, in the order given, as attributes of a ZORVANE_XML element in the framework's
// binary XML form.
void writeStateBlob (const juce::Array<juce::AudioProcessorParameter*>& parameters, juce::MemoryBlock& destination);

// Restores the parameters from such a blob. Data that does not unpack, whose element is cut short, or whose
// root is not ZORVANE_XML (in any case), changes nothing; a parameter whose attribute is missing or not a finite
// number gets its default; values outside a range are clamped. Bytes after the declared text are ignored.
void readStateBlob (const juce::Array<juce::AudioProcessorParameter*>& parameters, const void* data, int sizeInBytes);
