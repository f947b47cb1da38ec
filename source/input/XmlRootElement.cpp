// The root element of an XML text from outside, read by a conforming parser that refuses what it cannot trust.
#include "input/XmlRootElement.h"

#include <expat.h>

#include <climits>
#include <memory>

namespace
{
// What the handlers gather while the parser walks the text.
struct Reading
{
    XML_Parser parser;
    XmlRootElement root;
    bool rootSeen = false;
};

void stop (Reading& reading)
{
    XML_StopParser (reading.parser, XML_FALSE);
}

void XMLCALL startElement (void* userData, const XML_Char* name, const XML_Char** attributes)
{
    auto& reading = *static_cast<Reading*> (userData);

    if (reading.rootSeen)
        return;

    reading.rootSeen = true;

    // The parser is C: nothing may be thrown through it, so a failed allocation stops it instead.
    try
    {
        reading.root.tag = name;

        for (auto* attribute = attributes; attribute[0] != nullptr; attribute += 2)
            reading.root.attributes.emplace_back (attribute[0], attribute[1]);
    }
    catch (...)
    {
        stop (reading);
    }
}

// A document type declaration is where entities are declared: refusing it leaves none to expand.
void XMLCALL startDoctype (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    stop (*static_cast<Reading*> (userData));
}

struct ParserDeleter
{
    void operator() (XML_Parser parser) const { XML_ParserFree (parser); }
};
} // namespace

const std::string* XmlRootElement::findAttribute (std::string_view name) const
{
    for (const auto& [attributeName, value] : attributes)
        if (attributeName == name)
            return &value;

    return nullptr;
}

std::optional<XmlRootElement> readXmlRootElement (std::string_view text)
{
    if (text.size() > (size_t) INT_MAX)
        return std::nullopt;

    // The encoding given here overrides any the text declares: the text is UTF-8, whatever it says.
    const std::unique_ptr<XML_ParserStruct, ParserDeleter> parser (XML_ParserCreate ("UTF-8"));

    if (parser == nullptr)
        return std::nullopt;

    Reading reading{ parser.get(), {}, false };
    XML_SetUserData (parser.get(), &reading);
    XML_SetStartElementHandler (parser.get(), startElement);
    XML_SetStartDoctypeDeclHandler (parser.get(), startDoctype);

    // The whole text in one final call: the parser reports success only for a document complete and
    // well-formed to its last byte.
    if (XML_Parse (parser.get(), text.data(), (int) text.size(), XML_TRUE) != XML_STATUS_OK || !reading.rootSeen)
        return std::nullopt;

    return std::move (reading.root);
}
