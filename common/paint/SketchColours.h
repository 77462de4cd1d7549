#pragma once
// The colours sketches and measurements are painted in wherever they are shown, as
// 0xAARRGGBB (the sketch painter's form; the same value as a QRgb).

#include <cstdint>

namespace Tqn {

// What takes no part in the current step, or a piece that is not being edited.
inline constexpr uint32_t kPlainColor = 0xFFC0C0C0u;
// What is selected, picked or previewed.
inline constexpr uint32_t kSelectedColor = 0xFFFF6600u;
// Corner squares and joint ticks of a contour.
inline constexpr uint32_t kMarkColor = 0xFF000000u;
// The circles at an open contour's ends.
inline constexpr uint32_t kEndCircleColor = 0xFFFF0000u;
// A measurement's raw points and their joins.
inline constexpr uint32_t kMeasuredPointColor = 0xFF0000FFu;
// A measurement's measured contours.
inline constexpr uint32_t kMeasuredContourColor = 0xFF808080u;

} // namespace Tqn
