#pragma once

// The XML parsers recurse once per element, so every reader of outside documents refuses deep
// nesting before it parses.

#include <cstddef>

namespace Tqn {

// An upper bound of the element nesting, found without parsing. Comments, CDATA, processing
// instructions and declarations are skipped; quoted attribute values may hold '>'.
// Overestimating only refuses documents no writer of ours produces.
int xmlNestingDepth(const char* s, std::size_t n);

} // namespace Tqn
