#pragma once
// The named tolerances of the curve kernel. Every comparison of doubles in the
// kernel goes through one of these, so that a reader can see which slack applies.

#include <cmath>
#include <numbers>

#include "base/Numbers.h"

namespace Tqn {

// Two points coincide when they are at most this far apart (millimetres).
inline constexpr double kPointTolerance = 0.001;
// The same on squared distances.
inline constexpr double kPointToleranceSquared = kPointTolerance * kPointTolerance;
// Stations, lengths and radii compare with this slack (millimetres).
inline constexpr double kStationTolerance = 0.001;
// Parallelism: the sine of the angle between two unit directions.
inline constexpr double kParallelSine = 1e-12;
// A component of a direction below this counts as zero.
inline constexpr double kZeroComponent = 1e-12;
// Tangency of a line and a circle, relative to the radius (dimensionless). A line that
// passes within this fraction of the radius of the circle (but never farther than the
// point tolerance) touches it; below a radius of 1 mm the radius is taken as 1 mm.
inline constexpr double kTangentRelative = 5e-7;
// The 8.0 sweep that marks a straight curve.
inline constexpr double kLineSweep = 8.0;

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;
inline constexpr double kHalfPi = std::numbers::pi / 2.0;

// Deliberate exact comparison of doubles (sentinels, exact zeros of the algorithms). The
// kernel's spelling of the one exact compare of the suite, so that a double argument never
// has to match a template parameter against a float or an integer literal.
[[nodiscard]] constexpr bool exactlyEqual(double a, double b) noexcept
{
    return Ulv::exactlyEqual(a, b);
}

inline bool areNear(double a, double b, double eps)
{
    return std::fabs(a - b) <= eps;
}

// Gap between a line and a circle up to which they count as touching.
inline double tangentGap(double radius)
{
    const double scaled = kTangentRelative * (radius > 1.0 ? radius : 1.0);
    return scaled < kPointTolerance ? scaled : kPointTolerance;
}

} // namespace Tqn
