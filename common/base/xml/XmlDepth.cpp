/*
 * Measures element nesting in one forward pass over the bytes, without building a tree. Each '<'
 * decides what kind of markup follows, and the scan then jumps past the end of it. Start tags
 * raise a running depth, end tags lower it, and the highest value seen is the result.
 */
#include "base/xml/XmlDepth.h"

#include <algorithm>
#include <cstring>

namespace Tqn {

int xmlNestingDepth(const char* s, size_t n)
{
    // Gives the position after the terminator, or n when there is none, which ends the scan.
    auto skipTo = [&](size_t i, const char* end) {
        const size_t len = std::strlen(end);
        while (i + len <= n && std::memcmp(s + i, end, len) != 0) {
            ++i;
        }
        return i + len <= n ? i + len : n;
    };
    int depth = 0;
    int maxDepth = 0;
    size_t i = 0;
    while (i < n) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        // Comments and CDATA are tested before the plain "<!" case, since both may hold a '>' that
        // does not end them.
        if (i + 4 <= n && std::memcmp(s + i, "<!--", 4) == 0) {
            i = skipTo(i + 4, "-->");
        }
        else if (i + 9 <= n && std::memcmp(s + i, "<![CDATA[", 9) == 0) {
            i = skipTo(i + 9, "]]>");
        }
        else if (i + 2 <= n && s[i + 1] == '?') {
            i = skipTo(i + 2, "?>");
        }
        else if (i + 2 <= n && s[i + 1] == '!') {
            i = skipTo(i + 2, ">");
        }
        else if (i + 2 <= n && s[i + 1] == '/') {
            // An end tag without its start must not let later elements count less.
            depth = std::max(depth - 1, 0);
            i = skipTo(i + 2, ">");
        }
        else {
            // Start tag: find its end outside quotes.
            size_t j = i + 1;
            char quote = 0;
            while (j < n && (quote != 0 || s[j] != '>')) {
                if (quote != 0) {
                    if (s[j] == quote) {
                        quote = 0;
                    }
                }
                else if (s[j] == '"' || s[j] == '\'') {
                    quote = s[j];
                }
                ++j;
            }
            // j is at least i + 1, so s[j - 1] never reads before the tag; a tag cut off by the
            // end of the text counts as open.
            const bool selfClosing = j < n && s[j - 1] == '/';
            if (!selfClosing) {
                ++depth;
                maxDepth = std::max(maxDepth, depth);
            }
            i = j < n ? j + 1 : n;
        }
    }
    return maxDepth;
}

} // namespace Tqn
