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

// The named record followed by "quantity"; a stored quantity beyond 32 bits is clamped.
void xmlWriteCustomItem(XmlDocument& doc, XmlNode* node, const CustomItem& item);
CustomItem xmlReadCustomItem(const XmlNode* node);

} // namespace Tqn
