#pragma once
// A typed property: the description of a field (as a property table stores it) and its value.

#include <cstdint>
#include <string>

#include "base/text/ValueFormatterValue.h"

namespace Tqn {

// One field of a property table: display name (UTF-8; empty for standard fields), field id
// (the column is "_" and the id), property type code 0 to 19 and the three flags.
struct PropertyInfo {
    std::string name;
    int32_t fieldId = 0;
    int32_t type = 0;
    bool isMandatory = false;
    bool isEditable = true;
    bool isVisible = true;

    bool operator==(const PropertyInfo& other) const = default;
};

// One typed property of a library item: its description and its value.
struct Property : PropertyInfo {
    Value value;

    bool operator==(const Property& other) const = default;
};

} // namespace Tqn
