// Fuzzes the state blob that a host hands back to setStateInformation: any bytes at all, or any text packed
// in a well-formed blob so that the mutations reach the XML reader.
#include "FuzzSupport.h"

#include "processor/ZorvaneAudioProcessor.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
// The first byte chooses how the rest reaches the processor.
enum Mode : std::uint8_t
{
    rawBlob = 0,
    packedText = 1
};

juce::MemoryBlock packText (const std::uint8_t* text, size_t size)
{
    juce::MemoryBlock blob;
    juce::MemoryOutputStream out (blob, false);
    out.write ("VC2!", 4);
    out.writeInt ((int) size);
    out.write (text, size);
    return blob;
}

void resetToDefaults (juce::AudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
        parameter->setValue (parameter->getDefaultValue());
}

std::vector<float> valuesOf (juce::AudioProcessor& processor)
{
    std::vector<float> values;

    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());

    return values;
}

void expectSaneValues (juce::AudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        const auto value = parameter->getValue();
        fuzz_support::expect (std::isfinite (value) && value >= 0.0f && value <= 1.0f,
                              "parameter " + parameter->getName (100).toStdString() + " left its range");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzz_support::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static ZorvaneAudioProcessor loaded, reloaded;

    if (size == 0)
        return 0;

    const auto blob =
        data[0] % 2 == packedText ? packText (data + 1, size - 1) : juce::MemoryBlock (data + 1, size - 1);

    resetToDefaults (loaded);
    loaded.setStateInformation (blob.getData(), (int) blob.getSize());
    expectSaneValues (loaded);

    // Whatever was loaded saves as a blob that brings back exactly the same values.
    juce::MemoryBlock saved;
    loaded.getStateInformation (saved);
    const auto savedXml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    fuzz_support::expect (savedXml != nullptr && savedXml->hasTagName ("ZORVANE_XML"),
                          "the saved state does not unpack");

    resetToDefaults (reloaded);
    reloaded.setStateInformation (saved.getData(), (int) saved.getSize());
    fuzz_support::expect (valuesOf (reloaded) == valuesOf (loaded), "the saved state loads different values");
    return 0;
}
