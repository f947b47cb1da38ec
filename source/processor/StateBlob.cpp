// The state blob that hosts store with a project: every parameter as an attribute of one XML element.
#include "processor/StateBlob.h"

#include "input/XmlRootElement.h"
#include "processor/NumberText.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <locale.h>
#include <stdlib.h>

namespace
{
const juce::String rootTag{ "ZORVANE_XML" };

juce::String attributeName (const juce::AudioProcessorParameter& parameter)
{
    return parameter.getName (50).replaceCharacter (' ', '_');
}

// The typed parameters hide the normalised default; the base class offers it.
float defaultValueOf (const juce::AudioProcessorParameter& parameter)
{
    return parameter.getDefaultValue();
}

// The "C" locale, in which a number reads the same whatever locale the host has set (one with a decimal comma, say).
// For "C", glibc hands out its built-in locale, neither allocating nor failing.
locale_t cLocale()
{
    static const auto locale = newlocale (LC_ALL_MASK, "C", locale_t{});
    return locale;
}

// White space as the "C" locale knows it: a host's locale may count more characters, such as U+3000.
std::string_view withoutSurroundingWhiteSpace (std::string_view text)
{
    constexpr std::string_view whiteSpace = " \t\n\v\f\r";
    const auto first = text.find_first_not_of (whiteSpace);
    return first == std::string_view::npos ? std::string_view()
                                           : text.substr (first, text.find_last_not_of (whiteSpace) + 1 - first);
}

/** The attribute's number when the whole of its text, white space around it aside, is one decimal number; nothing
    when it is absent, holds anything else ("1-2", "5e", "nan", "inf", hexadecimal, text) or names a number too
    large for a double. A number too small for a double reads as zero, of its sign. Not read with the framework's
    parser, whose exponent overflows on many digits, nor with libstdc++'s std::from_chars, which reports a number
    too small for a double as it does one too large, with no value for either.
*/
std::optional<double> readNumber (const XmlRootElement& element, const juce::String& name)
{
    const auto* value = element.findAttribute (name.toStdString());

    if (value == nullptr)
        return std::nullopt;

    const auto text = std::string (withoutSurroundingWhiteSpace (*value));

    // strtod would take hexadecimal, "nan" and "inf" too, and skip white space before the number.
    if (text.empty() || text.find_first_not_of ("0123456789+-.eE") != std::string::npos)
        return std::nullopt;

    // Beyond a double's range strtod gives an infinity above it, and zero or a subnormal number below it.
    char* end = nullptr;
    const auto number = strtod_l (text.c_str(), &end, cLocale());
    return end == text.c_str() + text.size() && std::isfinite (number) ? std::optional<double> (number) : std::nullopt;
}

// An integer attribute read as the framework reads integers: the fraction is dropped.
std::optional<int> readInteger (const XmlRootElement& element, const juce::String& name)
{
    const auto number = readNumber (element, name);

    if (!number.has_value())
        return std::nullopt;

    constexpr auto lowest = (double) std::numeric_limits<int>::min();
    constexpr auto highest = (double) std::numeric_limits<int>::max();
    return (int) juce::jlimit (lowest, highest, std::trunc (*number));
}

/** The root element of the framework's packed form: "VC2!", the text's byte count (32-bit little-endian), the
    UTF-8 text. Bytes after the declared text (a host's or a format wrapper's) are not read, and the text ends
    at a zero byte, as the framework's packer writes one after it. The text must be one well-formed XML
    document to its end: a state cut short, damaged anywhere, or declaring entities gives nothing, so a load
    is whole or changes nothing.
*/
std::optional<XmlRootElement> unpackRootElement (const void* data, int sizeInBytes)
{
    constexpr int headerSize = 8;

    if (data == nullptr || sizeInBytes <= headerSize || std::memcmp (data, "VC2!", 4) != 0)
        return std::nullopt;

    const auto textSize = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (textSize <= 0 || textSize > maxStateTextBytes || textSize > sizeInBytes - headerSize)
        return std::nullopt;

    const std::string_view declaredText (static_cast<const char*> (data) + headerSize, (size_t) textSize);
    return readXmlRootElement (declaredText.substr (0, declaredText.find ('\0')));
}

void restoreFloat (juce::AudioParameterFloat& parameter, std::optional<double> number)
{
    const auto& range = parameter.getNormalisableRange();
    const auto value = number.has_value() ? (float) juce::jlimit ((double) range.start, (double) range.end, *number)
                                          : range.convertFrom0to1 (defaultValueOf (parameter));
    parameter = value;
}

void restoreChoice (juce::AudioParameterChoice& parameter, std::optional<int> index)
{
    const auto lastIndex = parameter.choices.size() - 1;
    const auto defaultIndex = juce::roundToInt (defaultValueOf (parameter) * (float) lastIndex);
    parameter = juce::jlimit (0, lastIndex, index.value_or (defaultIndex));
}

void restoreBool (juce::AudioParameterBool& parameter, std::optional<int> number)
{
    const auto on = number.has_value() ? *number != 0 : defaultValueOf (parameter) >= 0.5f;
    parameter = on;
}
} // namespace

void writeStateBlob (const juce::Array<juce::AudioProcessorParameter*>& parameters, juce::MemoryBlock& destination)
{
    juce::XmlElement element (rootTag);

    for (auto* parameter : parameters)
    {
        const auto name = attributeName (*parameter);

        // Not the framework's setAttribute for a double: it writes with the global locale, a host's decimal comma.
        if (auto* floatParameter = dynamic_cast<juce::AudioParameterFloat*> (parameter))
            element.setAttribute (name, stateNumberText ((double) floatParameter->get()));
        else if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
            element.setAttribute (name, choice->getIndex());
        else if (dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr)
            element.setAttribute (name, parameter->getValue() >= 0.5f ? 1 : 0);
    }

    juce::AudioProcessor::copyXmlToBinary (element, destination);
}

void readStateBlob (const juce::Array<juce::AudioProcessorParameter*>& parameters, const void* data, int sizeInBytes)
{
    const auto element = unpackRootElement (data, sizeInBytes);

    if (!element.has_value() || !juce::String::fromUTF8 (element->tag.c_str()).equalsIgnoreCase (rootTag))
        return;

    for (auto* parameter : parameters)
    {
        const auto name = attributeName (*parameter);

        if (auto* floatParameter = dynamic_cast<juce::AudioParameterFloat*> (parameter))
            restoreFloat (*floatParameter, readNumber (*element, name));
        else if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
            restoreChoice (*choice, readInteger (*element, name));
        else if (auto* toggle = dynamic_cast<juce::AudioParameterBool*> (parameter))
            restoreBool (*toggle, readInteger (*element, name));
    }
}
