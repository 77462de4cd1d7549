#pragma once

// The tangent fillet of a measured corner: the two elements that meet at
// the corner are replaced by their shortened remainders and an arc tangent
// to both, whose radius is bounded by a radius limit, by the largest
// deviation from the old corner and by how much of each element it may eat.
// All of it in the plane (x, y) of the contour.
//
// Every result is checked before the contour is touched: the arc is tangent
// to both remainders, passes within the deviation of the corner, and each
// remainder keeps a length of at least zero. Degenerate corners (collinear,
// reversed, zero length, arcs that are nearly tangent) and any value that
// stops being finite give false, never a NaN element.

#include <cstdint>
#include <functional>
#include <optional>

#include "base/geometry/Contour.h"
#include "base/geometry/Geometry.h"

namespace TqnSD {

// Below this the fillet radius counts as none.
inline constexpr double kMinTangentFilletRadius = 0.01;
// The tolerances of the check of a built fillet.
inline constexpr double kTangentFilletAngleTolerance = 1e-6;
inline constexpr double kTangentFilletDeviationTolerance = 1e-6;
// At most this many Newton steps for the radius of a given deviation.
inline constexpr int32_t kTangentFilletNewtonSteps = 30;

// What a Newton step on the fillet radius needs at a radius: how far the
// fillet passes beyond the deviation (error) and the error's slope.
struct FilletNewtonProbe {
    double error = 0.0;
    double slope = 0.0;
};

// The radius from r0 for which the error vanishes: Newton steps of at most
// 0.9 r, the radius kept between kMinTangentFilletRadius and r0. It stops
// when |error| < 0.01 (oneSided: when error < 0.01); without that within
// kTangentFilletNewtonSteps steps, or on a value that is not finite, the
// answer is r0. A converged radius whose error is still positive is then
// stepped on (at most as many steps again) until the error is at most 1e-9.
double tangentFilletNewton(double r0, bool oneSided, const std::function<FilletNewtonProbe(double)>& probe);

// The fillet of the corner between e1 (ending at the corner) and e2
// (starting there), plane coordinates.
struct TangentFillet {
    Ulv::Vec2 centre;
    double radius = 0.0;
    bool ccw = true;
    // Tangent points on e1 and e2.
    Ulv::Vec2 p1;
    Ulv::Vec2 p2;
    // The element is eaten whole: it has no remainder.
    bool consumed1 = false;
    bool consumed2 = false;
};

// The fillet for the pair: line-line, line-arc, arc-line or arc-arc;
// nothing for any other pair, a degenerate corner or a result that fails
// the check.
std::optional<TangentFillet> solveTangentFillet(
    const Ulv::Elem& e1, const Ulv::Elem& e2, double deviation, double radiusLimit);

// Replaces the element at first and the one after it (the contour's first
// after its last) by the remainders and the fillet; the stations are
// renumbered. False, with the contour unchanged, when no fillet is found.
bool buildTangentFillet(Ulv::Contour& contour, Ulv::Contour::ElemIterator first, double deviation, double radiusLimit);

// The element after position in the contour, taken as a ring.
Ulv::Contour::ElemIterator nextInRing(Ulv::Contour& contour, Ulv::Contour::ElemIterator position);

} // namespace TqnSD
