// The root element of an XML text from outside, read by a conforming parser that refuses what it cannot trust.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A root element's tag and attributes, as UTF-8 text with references resolved, in the order written.
struct XmlRootElement
{
    std::string tag;
    std::vector<std::pair<std::string, std::string>> attributes;

    // The value of the attribute of exactly this name, or nothing.
    const std::string* findAttribute (std::string_view name) const;
};

/** The root element of the text, when the whole text is one well-formed XML document in UTF-8; otherwise
    nothing. Every fault of form anywhere in the text refuses it: an element cut short, an unquoted or
    repeated attribute, a stray '&' or '<', malformed UTF-8, anything after the root element but blanks,
    comments and processing instructions. A document type declaration refuses the text too, so no entity
    it declares is ever expanded; an entity reference other than the five predefined ones and character
    references is then undefined, and refused.

    The parser keeps open elements on the heap, not the stack, so no depth of nesting can exhaust the stack;
    time and memory grow with the text's length, which the caller bounds.
*/
std::optional<XmlRootElement> readXmlRootElement (std::string_view text);
