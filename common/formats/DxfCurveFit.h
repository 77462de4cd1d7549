#pragma once
// Curves that the drawing kernel has no kind for (splines, ellipses, arcs under a map that
// stretches them) turned into arcs and lines that stay within a fixed distance of the curve,
// so that a top drawn with them comes in closed and its sink keeps its shape.

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "formats/DxfGeometry.h"

namespace Tqn {

// Farthest, in millimetres, that the arcs and lines brought in for such a curve stray from it:
// well below what a saw or a water jet can follow, and far below a measuring arm's reach.
inline constexpr double kDxfCurveTolerance = 0.01;

// Points sampled along one curve are limited, so that a curve of absurd size or wiggle costs
// a bounded time; such a curve is then followed more coarsely.
inline constexpr size_t kDxfCurveMaxPoints = 200000;

// One arc or line of a fitted curve.
struct DxfFitPiece {
    DxfVec2 start;
    DxfVec2 end;
    bool arc = false;
    DxfVec2 centre;
    double radius = 0.0;
    double startAngle = 0.0;
    double sweep = 0.0; // negative: clockwise
};

// Points along f over [t0, t1], the first at t0 and the last at t1, each chord straying less
// than tolerance from the curve between its ends. Every parameter of breaks inside the range
// (the knots of a spline, where it may turn sharply) is one of the points. A curve whose value
// is not finite somewhere gives no points.
std::vector<DxfVec3> sampleDxfCurve(const std::function<DxfVec3(double)>& f, double t0, double t1, double tolerance,
    std::span<const double> breaks = {}, size_t maxPoints = kDxfCurveMaxPoints);

// Arcs and lines through a run of plane points (z ignored), each piece within tolerance of the
// points it passes: the first starts at the first point, each next one where the one before
// ends, the last ends at the last point.
std::vector<DxfFitPiece> fitArcsAndLines(std::span<const DxfVec3> points, double tolerance);

// Both: a plane curve as arcs and lines within kDxfCurveTolerance.
std::vector<DxfFitPiece> fitPlaneCurve(const std::function<DxfVec2(double)>& f, double t0, double t1,
    std::span<const double> breaks = {}, size_t maxPoints = kDxfCurveMaxPoints);

} // namespace Tqn
