#pragma once
// What a DXF import says about the part of a file it did not draw, so that a drawing is never
// shown as if it were the whole file: the kinds left out with their counts, and the entities
// that could not be read.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/QString>

namespace Tqn {

// "3 entities were left out: 2 TEXT, 1 HATCH." (a kind met once is named without its count,
// so that "2 entities were left out: SPLINE, ELLIPSE." reads as a list), a line for the
// entities that could not be read, the first of their reasons after it. Empty when nothing
// was left out.
QString dxfLeftOutMessage(const std::vector<std::pair<std::string, int64_t>>& skipped, int64_t unreadable,
    const std::string& firstReason = {});

} // namespace Tqn
