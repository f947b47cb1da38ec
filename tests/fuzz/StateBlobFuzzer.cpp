// Fuzzes the state blob that a host hands back to setStateInformation: any bytes at all, or any text packed
// in a well-formed blob so that the mutations reach the XML reader. Every load must be whole or change nothing.
#include "FuzzSupport.h"
#include "StateOracle.h"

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
    static ZorvaneAudioProcessor shades[2], reloaded, scratch;

    if (size == 0)
        return 0;

    const auto blob =
        data[0] % 2 == packedText ? packText (data + 1, size - 1) : juce::MemoryBlock (data + 1, size - 1);
    const auto expected = state_oracle::expectedValues (blob.getData(), blob.getSize(), scratch);

    // Loaded over two different states, so that a parameter the load leaves alone shows in one of them.
    for (int shade = 0; shade < 2; ++shade)
    {
        auto& loaded = shades[shade];
        state_oracle::setShade (loaded, shade);
        const auto before = state_oracle::valuesOf (loaded);
        loaded.setStateInformation (blob.getData(), (int) blob.getSize());
        expectSaneValues (loaded);
        state_oracle::expectWholeOrNothing (before, state_oracle::valuesOf (loaded), expected, loaded);
    }

    // Whatever was loaded saves as a blob that brings back exactly the same values.
    auto& loaded = shades[0];
    juce::MemoryBlock saved;
    loaded.getStateInformation (saved);
    const auto savedXml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    fuzz_support::expect (savedXml != nullptr && savedXml->hasTagName ("ZORVANE_XML"),
                          "the saved state does not unpack");

    state_oracle::setShade (reloaded, 1);
    reloaded.setStateInformation (saved.getData(), (int) saved.getSize());
    fuzz_support::expect (state_oracle::valuesOf (reloaded) == state_oracle::valuesOf (loaded),
                          "the saved state loads different values");
    return 0;
}
