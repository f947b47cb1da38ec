// Whether an XML text holds a whole element, checked without building it.
#include "processor/CompleteElement.h"

namespace
{
constexpr auto notFound = std::string_view::npos;

bool startsWith (std::string_view text, size_t position, std::string_view prefix)
{
    return text.substr (position, prefix.size()) == prefix;
}

// The position just past the first terminator at or after position; notFound when the text ends first.
size_t skipPast (std::string_view text, size_t position, std::string_view terminator)
{
    const auto found = text.find (terminator, position);
    return found == notFound ? notFound : found + terminator.size();
}

size_t skipBlanks (std::string_view text, size_t position)
{
    const auto found = text.find_first_not_of (" \t\r\n", position);
    return found == notFound ? text.size() : found;
}

// The characters the framework's reader takes into tag and attribute names; bytes of multi-byte UTF-8
// characters count as letters.
bool isNameCharacter (char c)
{
    const auto byte = static_cast<unsigned char> (c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == '_'
           || byte == '-' || byte == ':' || byte == '.' || byte >= 0x80;
}

// The position past the name that starts at position; notFound when there is none.
size_t skipName (std::string_view text, size_t position)
{
    auto end = position;

    while (end < text.size() && isNameCharacter (text[end]))
        ++end;

    return end > position ? end : notFound;
}

// The position past the start tag whose '<' is at position, and whether it closes its element itself;
// notFound when the text ends inside the tag or the tag is malformed.
size_t skipStartTag (std::string_view text, size_t position, bool& closesItself)
{
    auto p = skipName (text, position + 1);

    while (p != notFound)
    {
        p = skipBlanks (text, p);

        if (startsWith (text, p, ">") || startsWith (text, p, "/>"))
        {
            closesItself = text[p] == '/';
            return p + (closesItself ? 2 : 1);
        }

        p = skipName (text, p);

        if (p == notFound)
            break;

        p = skipBlanks (text, p);

        if (!startsWith (text, p, "="))
            break;

        p = skipBlanks (text, p + 1);

        if (!startsWith (text, p, "\"") && !startsWith (text, p, "'"))
            break;

        p = skipPast (text, p + 1, text.substr (p, 1));
    }

    return notFound;
}

// The position past a declaration ("<!DOCTYPE ...>") whose '<' is at position, brackets inside it balanced.
size_t skipDeclaration (std::string_view text, size_t position)
{
    auto open = 0;

    for (auto p = position; p < text.size(); ++p)
    {
        if (text[p] == '<')
            ++open;
        else if (text[p] == '>' && --open == 0)
            return p + 1;
    }

    return notFound;
}
} // namespace

bool holdsCompleteElement (std::string_view text)
{
    size_t depth = 0;

    for (auto p = text.find ('<'); p != notFound; p = text.find ('<', p))
    {
        if (startsWith (text, p, "<?"))
            p = skipPast (text, p + 2, "?>");
        else if (startsWith (text, p, "<!--"))
            p = skipPast (text, p + 4, "-->");
        else if (startsWith (text, p, "<![CDATA["))
            p = skipPast (text, p + 9, "]]>");
        else if (startsWith (text, p, "<!"))
            p = skipDeclaration (text, p);
        else if (startsWith (text, p, "</"))
        {
            if (depth == 0)
                return false;

            p = skipPast (text, p + 2, ">");

            if (p != notFound && --depth == 0)
                return true;
        }
        else
        {
            auto closesItself = false;
            p = skipStartTag (text, p, closesItself);

            if (p != notFound && closesItself && depth == 0)
                return true;

            if (p != notFound && !closesItself)
                ++depth;
        }

        if (p == notFound)
            return false;
    }

    return false;
}
