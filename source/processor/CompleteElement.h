// Whether an XML text holds a whole element, checked without building it.
#pragma once

#include <string_view>

// True when the text, after any declarations and comments, holds one element from its start tag to its end: the
// start tag is closed ("/>" or ">") with every attribute written name="value" (or with single quotes), and an
// element with content meets the end tag that closes it. Nested elements are counted rather than followed, so
// no nesting depth can exhaust the stack. Anything after the element is not looked at.
bool holdsCompleteElement (std::string_view text);
