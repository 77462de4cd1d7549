#pragma once
// What the sketch and measurement exporters take from the workshop
// application's settings, apart from the export options themselves.

#include <cstdint>

namespace Tqn {

struct SketchExportEnvironment {
    bool unitMm = true; // false: the display unit is the inch
    uint32_t dimensionColour = 0xFFC00000u; // "DimensionColor"
};

} // namespace Tqn
