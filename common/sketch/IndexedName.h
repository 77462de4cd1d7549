#pragma once
// A numbered name such as "Part 3": the number is left out for the first one unless the
// caller always wants it.

#include <cstdint>
#include <string>

namespace Tqn {

struct IndexedName {
    int32_t index = 1;
    std::string base;
    char separator = ' ';
    bool always = false;

    std::string text() const;
};

} // namespace Tqn
