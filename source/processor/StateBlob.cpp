// The state blob that hosts store with a project: every parameter as an attribute of one XML element.
#include "processor/StateBlob.h"

#include "processor/CompleteElement.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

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

// The attribute's number, or nothing when it is absent or is not a finite number ("nan", "inf", text, or
// beyond the range of a double). Not read with the framework's parser, whose exponent overflows on many digits.
std::optional<double> readNumber (const juce::XmlElement& element, const juce::String& name)
{
    const auto text = element.getStringAttribute (name).trim();

    if (!text.containsAnyOf ("0123456789") || !text.containsOnly ("0123456789+-.eE"))
        return std::nullopt;

    const auto characters = text.toStdString();
    const auto* first = characters.data() + (characters.front() == '+' ? 1 : 0);
    auto number = 0.0;
    const auto result = std::from_chars (first, characters.data() + characters.size(), number);
    return result.ec == std::errc() && std::isfinite (number) ? std::optional<double> (number) : std::nullopt;
}

// An integer attribute read as the framework reads integers: the fraction is dropped.
std::optional<int> readInteger (const juce::XmlElement& element, const juce::String& name)
{
    const auto number = readNumber (element, name);

    if (!number.has_value())
        return std::nullopt;

    constexpr auto lowest = (double) std::numeric_limits<int>::min();
    constexpr auto highest = (double) std::numeric_limits<int>::max();
    return (int) juce::jlimit (lowest, highest, std::trunc (*number));
}

// The framework's packed form: "VC2!", the text's byte count (32-bit little-endian), the UTF-8 text; bytes after
// the text (a host's or a format wrapper's) are not read. Unlike the framework's own reader this refuses a text
// that ends before its element does (a blob shorter than its declared text, a short length field, a zero-filled
// tail), which would otherwise load the attributes before the cut and reset the others, and it reads only the
// root element, so no nesting depth can exhaust the stack.
std::unique_ptr<juce::XmlElement> unpackRootElement (const void* data, int sizeInBytes)
{
    constexpr int headerSize = 8;

    if (data == nullptr || sizeInBytes <= headerSize || std::memcmp (data, "VC2!", 4) != 0)
        return {};

    const auto textSize = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (textSize <= 0 || textSize > sizeInBytes - headerSize)
        return {};

    const auto* text = static_cast<const char*> (data) + headerSize;

    // The framework's text classes step past the end of malformed UTF-8: such a text is refused unread.
    if (!juce::CharPointer_UTF8::isValidString (text, textSize))
        return {};

    // The framework's reader takes a zero byte for the end of the text.
    const std::string_view declaredText (text, (size_t) textSize);

    if (!holdsCompleteElement (declaredText.substr (0, declaredText.find ('\0'))))
        return {};

    juce::XmlDocument document (juce::String::fromUTF8 (text, textSize));
    return document.getDocumentElement (true);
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

        if (auto* floatParameter = dynamic_cast<juce::AudioParameterFloat*> (parameter))
            element.setAttribute (name, (double) floatParameter->get());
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

    // The framework's tag test ignores case too, but asserts when the case differs.
    if (element == nullptr || !element->getTagName().equalsIgnoreCase (rootTag))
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
