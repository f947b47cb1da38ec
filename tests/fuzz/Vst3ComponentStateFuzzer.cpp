// Fuzzes the component state that a VST3 host hands to IComponent::setState, the plug-in's blob with the
// wrapper's trailer behind it, through the patched wrapper. Every load must be whole or change nothing, and the
// wrapper's bypass must follow a trailer that reads whole or stay as it was.
#include "FuzzSupport.h"
#include "StateOracle.h"

#include "support/Vst3ComponentUnderTest.h"

#include "input/Vst3StateTrailer.h"
#include "processor/ZorvaneAudioProcessor.h"

#include <cstdint>
#include <optional>

namespace
{
/** The bypass that a whole trailer names, as the framework's own reader of the private data gives it; nothing
    without one. The framework's reader is the oracle here, given only private data that the bounded reader let
    through (no more than maxPrivateDataBytes, so it stays quick). Given that and one byte more, it must stop
    exactly where the private data ends, or the two readers disagree on what the private data holds. */
std::optional<float> bypassNamedBy (const Vst3StateParts& parts)
{
    fuzz_support::expect (parts.bypass.has_value() == (parts.privateData != nullptr),
                          "the bounded reader names a bypass without private data, or none with it");

    if (parts.privateData == nullptr)
        return std::nullopt;

    fuzz_support::expect (parts.privateDataSize <= maxPrivateDataBytes,
                          "private data beyond the bound counts as a trailer");

    juce::MemoryBlock followed (parts.privateData, parts.privateDataSize);
    followed.append ("\xff", 1);
    juce::MemoryInputStream in (followed, false);
    const auto privateData = juce::ValueTree::readFromStream (in);
    fuzz_support::expect (privateData.isValid() && in.getPosition() == (juce::int64) parts.privateDataSize,
                          "the framework reads the private data that the bounded reader let through otherwise");

    const auto bypass = static_cast<bool> (privateData.getProperty ("Bypass", juce::var (false)));
    fuzz_support::expect (*parts.bypass == bypass, "the bounded reader's bypass is not the framework's");
    return bypass ? 1.0f : 0.0f;
}

void expectBypass (Vst3ComponentUnderTest& component, float expected, const std::string& what)
{
    fuzz_support::expect (component.getBypass().getValue() == expected,
                          what + ": the bypass is " + std::to_string (component.getBypass().getValue()) + " where "
                              + std::to_string (expected) + " was due");
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzz_support::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    // Kept to the end of the process, which the fuzzer may leave through exit() at any moment.
    static auto* shades = new Vst3ComponentUnderTest[2];
    static auto* scratch = new ZorvaneAudioProcessor();

    const auto parts = splitVst3State (data, size);
    const auto expected = state_oracle::expectedValues (data, parts.pluginStateSize, *scratch);
    const auto bypass = bypassNamedBy (parts);

    // Loaded over two different states, so that a parameter or a bypass the load leaves alone shows in one.
    for (int shade = 0; shade < 2; ++shade)
    {
        auto& component = shades[shade];
        auto& processor = component.getProcessor();
        state_oracle::setShade (processor, shade);
        component.getBypass().setValue ((float) shade);
        const auto before = state_oracle::valuesOf (processor);

        component.setState (data, size);
        state_oracle::expectWholeOrNothing (before, state_oracle::valuesOf (processor), expected, processor);
        expectBypass (component, bypass.value_or ((float) shade), "loading the input");
    }

    // Whatever was loaded saves as a component state, trailer and all, that loads back whole: saved again, it
    // is the same to the byte.
    const auto saved = shades[0].getState();
    auto& reloaded = shades[1];
    state_oracle::setShade (reloaded.getProcessor(), 1);
    reloaded.getBypass().setValue (1.0f);
    reloaded.setState (saved.getData(), saved.getSize());
    fuzz_support::expect (reloaded.getState() == saved, "the saved component state does not load back whole");
    return 0;
}
