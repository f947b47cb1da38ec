// What a state blob names for each parameter, worked out apart from the plug-in's reader, and the check that a
// load applied it whole or not at all.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>
#include <string>
#include <vector>

namespace state_oracle
{
// Per parameter in host order, the normalised value a whole load must give it.
using ExpectedValues = std::vector<float>;

/** What loading the blob whole must give the parameters: the value the root element names for each, or its
    default where it names none. An attribute names a number only when its whole text, white space around it
    aside, is one decimal number within a double's range; one too small for a double names zero. Nothing when the
    blob names no state that may be loaded: it does not unpack ("VC2!", a little-endian byte count, the text up to
    its first zero byte), the text is not one well-formed XML document, declares a document type, or its root is
    not ZORVANE_XML (in any case).

    The conversions (clamping, the 0.01 step, a choice's index) are those of the parameters themselves, applied
    to the parameters of the scratch processor, which this changes.
*/
std::optional<ExpectedValues> expectedValues (const void* data, size_t size, juce::AudioProcessor& scratch);

/** Fails the fuzz target unless the load that took the parameters from `before` to `after` changed nothing, or
    gave every parameter the value that `expected` names.
*/
void expectWholeOrNothing (const std::vector<float>& before, const std::vector<float>& after,
                           const std::optional<ExpectedValues>& expected, const juce::AudioProcessor& processor);

// Every parameter's normalised value, in host order.
std::vector<float> valuesOf (const juce::AudioProcessor& processor);

/** Sets every parameter to a value of its own that differs between `shade` 0 and 1 and from the defaults as far
    as a toggle allows, so two loads from the two shades show a parameter that a load leaves alone.
*/
void setShade (juce::AudioProcessor& processor, int shade);
} // namespace state_oracle
