// The trailer that the framework's VST3 wrapper appends to the plug-in's state, found only where it reads whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

/** The deepest nesting of trees and arrays read from the wrapper's private data. The wrapper writes one tree
    holding one value (depth 1); the framework reads each level by recursion on the host's thread, so the
    limit stays small, with room for a few levels that a later framework might add.
*/
constexpr int maxPrivateDataNesting = 8;

/** The most private data read, in bytes. The wrapper writes about 30 (one tree holding the bypass); the
    framework's own reader of it takes time that grows with the square of the distinct names and memory many
    times the bytes, so private data far beyond what the wrapper writes is no trailer.
*/
constexpr size_t maxPrivateDataBytes = 4096;

/** The bypass that the wrapper's private data names, when the bytes are exactly one tree in the framework's
    binary value-tree format, as juce::ValueTree::writeToStream writes it: no more than maxPrivateDataBytes,
    every name and type non-empty, every count and size within the bytes left, every value of a type the
    framework writes with the size it writes, no nesting deeper than maxPrivateDataNesting, and nothing after
    the tree. Reads without recursion, in time linear in the size. Otherwise nothing.

    The bypass is what the wrapper took from the framework's reader: the root tree's own "Bypass" property
    (false when it has none; the last of several, as juce::NamedValueSet::set keeps it) made a bool as
    juce::var makes each type one.
*/
std::optional<bool> readPrivateDataBypass (const void* data, size_t size);

/** Whether the bytes are private data that readPrivateDataBypass reads. */
bool isWholePrivateData (const void* data, size_t size);

/** A component state split where the wrapper put its trailer: the plug-in's state in front, then 8 zero
    bytes, the private data, its size as a 64-bit little-endian number, and "JUCEPrivateData". */
struct Vst3StateParts
{
    size_t pluginStateSize = 0;
    /** Nullptr when there is no whole trailer, or its private data is empty. */
    const uint8_t* privateData = nullptr;
    size_t privateDataSize = 0;
    /** The bypass that the private data names, present or not; nothing when privateData is nullptr. */
    std::optional<bool> bypass;
};

/** The parts of a component state. A trailer counts only when it reads whole as the wrapper writes it: the
    identifier, a size that fits, the 8 zero bytes, and private data that readPrivateDataBypass reads (or none
    at all, as the wrapper writes for a plug-in with a bypass parameter of its own). Anything else is no
    trailer, and the whole state is the plug-in's.
*/
Vst3StateParts splitVst3State (const void* state, size_t size);
