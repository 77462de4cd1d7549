#pragma once
// A miscellaneous library item as a quote takes it up: the named record and a quantity,
// which is -1 until a quote sets one.

#include <cstdint>

#include "sketch/Profile.h"

namespace Tqn {

struct CustomItem : NamedItem {
    int32_t quantity = -1;

    bool operator==(const CustomItem& other) const = default;
};

} // namespace Tqn
