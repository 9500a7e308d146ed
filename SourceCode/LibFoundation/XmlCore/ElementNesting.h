#pragma once

#include <cstddef>

namespace Kestrava {

// The deepest nesting of elements the XML parser (rapidxml, default flags) would descend
// to on a NUL-terminated text, found by delimiting markup exactly as the parser does: an
// optional UTF-8 byte order mark; white space (space, tab, line feed, carriage return)
// and nothing else outside the root; text, start tags with their quoted attributes, empty
// tags, end tags, processing instructions, comments, CDATA sections, DOCTYPE declarations
// with their bracketed internal subset and other declarations inside it. The scan stops
// where the parser would report an error, since the parser stops there too, and as soon as
// the nesting exceeds limit (the result is then limit + 1). It lets a reader refuse an
// input too deep for the parser's recursion before parsing it.
std::size_t measureElementNesting(const char* text, std::size_t limit);

}  // namespace Kestrava
