#pragma once
// The software version a measurement carries.

#include <string_view>

namespace TqnSD {

// Written as "SoftwareVersion" whenever a measurement or a measurement project
// is written, and the version a new measurement starts with.
inline constexpr std::u16string_view SoftwareVersion = u"4.1";

} // namespace TqnSD
