// What a state blob names for each parameter, worked out apart from the plug-in's reader, and the check that a
// load applied it whole or not at all.
#include "StateOracle.h"

#include "FuzzSupport.h"

#include <expat.h>
#include <regex.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

namespace state_oracle
{
namespace
{
struct Document
{
    bool rootSeen = false, declaresType = false;
    std::string tag;
    std::map<std::string, std::string> attributes;
};

void XMLCALL startElement (void* userData, const XML_Char* name, const XML_Char** attributes)
{
    auto& document = *static_cast<Document*> (userData);

    if (std::exchange (document.rootSeen, true))
        return;

    document.tag = name;

    for (; *attributes != nullptr; attributes += 2)
        document.attributes[attributes[0]] = attributes[1];
}

void XMLCALL startDoctype (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    static_cast<Document*> (userData)->declaresType = true;
}

std::optional<Document> parse (const char* text, size_t size)
{
    Document document;
    const auto parser = XML_ParserCreate ("UTF-8");
    XML_SetUserData (parser, &document);
    XML_SetStartElementHandler (parser, startElement);
    XML_SetStartDoctypeDeclHandler (parser, startDoctype);
    const auto wellFormed = XML_Parse (parser, text, (int) size, XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree (parser);

    if (!wellFormed || !document.rootSeen || document.declaresType)
        return std::nullopt;

    return document;
}

// The text of the blob's packed form: "VC2!", a little-endian byte count, the text up to its first zero byte.
std::optional<std::string> unpack (const void* data, size_t size)
{
    if (size < 8 || std::memcmp (data, "VC2!", 4) != 0)
        return std::nullopt;

    const auto* bytes = static_cast<const unsigned char*> (data);
    const auto count = (size_t) bytes[4] | (size_t) bytes[5] << 8 | (size_t) bytes[6] << 16 | (size_t) bytes[7] << 24;

    if (count == 0 || count > size - 8)
        return std::nullopt;

    const std::string text (reinterpret_cast<const char*> (bytes + 8), count);
    return text.substr (0, text.find ('\0'));
}

/** The grammar of an attribute that names a number: the whole text, white space as the "C" locale knows it around
    it aside, is one decimal number. POSIX's matcher runs in a time linear in the text's length; std::regex recurses
    once per character and overflows the stack on a long value.
*/
class WholeNumberGrammar
{
public:
    WholeNumberGrammar()
    {
        const auto* pattern = "^[ \t\n\v\f\r]*[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]+)?[ \t\n\v\f\r]*$";
        fuzz_support::expect (regcomp (&grammar, pattern, REG_EXTENDED | REG_NOSUB) == 0,
                              "the grammar does not compile");
    }

    bool matches (const std::string& text) const { return regexec (&grammar, text.c_str(), 0, nullptr, 0) == 0; }

private:
    regex_t grammar;
};

/** The number that an attribute's text names, worked out apart from the plug-in's reader. One too small for a
    double is zero (or a subnormal number), of its sign; one too large for a double names nothing, as does any text
    outside the grammar.
*/
std::optional<double> numberIn (const std::string& text)
{
    static const WholeNumberGrammar grammar;

    if (!grammar.matches (text))
        return std::nullopt;

    // The fuzz targets never set a locale, so strtod reads in the "C" one. Beyond a double's range it reports
    // ERANGE on either side, with a huge value above the range and a tiny one below it.
    errno = 0;
    const auto number = std::strtod (text.c_str(), nullptr);

    if (errno == ERANGE && std::abs (number) > 1.0)
        return std::nullopt;

    return number;
}

// The value a parameter takes from a number, assigned as the parameter's own kind assigns it.
float valueFrom (juce::AudioProcessorParameter& parameter, double number)
{
    if (auto* floatParameter = dynamic_cast<juce::AudioParameterFloat*> (&parameter))
    {
        const auto& range = floatParameter->getNormalisableRange();
        *floatParameter = (float) juce::jlimit ((double) range.start, (double) range.end, number);
    }
    else if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter))
    {
        // The fraction is dropped.
        *choice = (int) juce::jlimit (0.0, (double) (choice->choices.size() - 1), std::trunc (number));
    }
    else
    {
        parameter.setValue (std::trunc (number) != 0.0 ? 1.0f : 0.0f);
    }

    return parameter.getValue();
}

float defaultOf (juce::AudioProcessorParameter& parameter)
{
    if (auto* floatParameter = dynamic_cast<juce::AudioParameterFloat*> (&parameter))
        return valueFrom (parameter, floatParameter->convertFrom0to1 (parameter.getDefaultValue()));

    parameter.setValue (parameter.getDefaultValue());
    return parameter.getValue();
}
} // namespace

std::optional<ExpectedValues> expectedValues (const void* data, size_t size, juce::AudioProcessor& scratch)
{
    const auto text = unpack (data, size);

    if (!text.has_value())
        return std::nullopt;

    const auto document = parse (text->data(), text->size());

    if (!document.has_value() || !juce::String::fromUTF8 (document->tag.c_str()).equalsIgnoreCase ("ZORVANE_XML"))
        return std::nullopt;

    ExpectedValues expected;

    for (auto* parameter : scratch.getParameters())
    {
        const auto name = parameter->getName (50).replaceCharacter (' ', '_').toStdString();
        const auto attribute = document->attributes.find (name);

        const auto number = attribute == document->attributes.end() ? std::nullopt : numberIn (attribute->second);
        expected.push_back (number.has_value() ? valueFrom (*parameter, *number) : defaultOf (*parameter));
    }

    return expected;
}

void expectWholeOrNothing (const std::vector<float>& before, const std::vector<float>& after,
                           const std::optional<ExpectedValues>& expected, const juce::AudioProcessor& processor)
{
    if (after == before)
        return;

    fuzz_support::expect (expected.has_value(), "a load changed parameters from data that names no state");

    for (size_t i = 0; i < after.size(); ++i)
        fuzz_support::expect (after[i] == (*expected)[i],
                              "a load left parameter " + processor.getParameters()[(int) i]->getName (50).toStdString()
                                  + " at " + std::to_string (after[i]) + " where the state names "
                                  + std::to_string ((*expected)[i]) + ": loaded in part or read wrongly");
}

std::vector<float> valuesOf (const juce::AudioProcessor& processor)
{
    std::vector<float> values;

    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());

    return values;
}

void setShade (juce::AudioProcessor& processor, int shade)
{
    // A toggle keeps any value it is given, but loads and saves only off and on.
    for (auto* parameter : processor.getParameters())
    {
        const auto isToggle = dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr;
        parameter->setValue (isToggle ? (float) shade : (shade == 0 ? 0.137f : 0.861f));
    }
}
} // namespace state_oracle
