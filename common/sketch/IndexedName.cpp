/*
 * Joins base, separator and index; only 1 can go unnumbered, so 0 gives "Part 0".
 */
#include "sketch/IndexedName.h"

namespace Tqn {

std::string IndexedName::text() const
{
    if (index == 1 && !always)
        return base;
    std::string out = base;
    out.push_back(separator);
    out += std::to_string(index);
    return out;
}

} // namespace Tqn
