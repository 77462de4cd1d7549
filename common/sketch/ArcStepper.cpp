#include "sketch/ArcStepper.h"

#include <algorithm>
#include <cmath>

namespace Tqn {

namespace {

constexpr double kDrawingTolerance = 0.001;

int clampCount(double c)
{
    if (!(c > 0.0)) // NaN and negatives
        return 0;
    if (c >= ArcStepper::kMaxCount)
        return ArcStepper::kMaxCount;
    return static_cast<int>(c);
}

} // namespace

ArcStepper::ArcStepper(const VariantCurve2D& arc, int n)
    : count(std::clamp(n, 0, kMaxCount))
    , centre(arc.second)
    , radiusVector(arc.start - arc.second)
{
    const double sweep = std::isfinite(arc.sweep) ? arc.sweep : 0.0;
    const double alpha = sweep / (count + 1);
    const double c = std::cos(alpha);
    const double s = std::sin(alpha);
    step = { c, -s, 0.0, s, c, 0.0 };
}

int ArcStepper::countForTolerance(double radius, double sweep, double tolerance)
{
    if (!std::isfinite(radius) || !std::isfinite(sweep) || std::isnan(tolerance) || !(radius > 0.0))
        return 0;
    const double absSweep = std::fabs(sweep);
    if (!(tolerance > 0.0))
        return absSweep > 0.0 ? kMaxCount : 0;
    const double q = 1.0 - tolerance / radius;
    // Any chord stays within a tolerance of twice the radius or more.
    if (q <= -1.0)
        return 0;
    const double alpha = std::acos(q); // half-angle of a chord whose sagitta is the tolerance
    if (!(alpha > 0.0))
        return kMaxCount;
    // Truncated on purpose: every chord then spans at least 2 alpha, so its
    // sagitta reaches the tolerance; a sweep under two such chords is drawn as
    // its single chord.
    const double chords = std::floor(absSweep / (2.0 * alpha));
    if (!(chords >= 2.0))
        return 0;
    return clampCount(chords - 1.0);
}

ArcStepper ArcStepper::forTolerance(const VariantCurve2D& arc, double tolerance)
{
    return ArcStepper(arc, countForTolerance(arc.radius(), arc.sweep, tolerance));
}

void appendArcPoints(const VariantCurve2D& arc, std::vector<Point2D>& points)
{
    ArcStepper stepper = ArcStepper::forTolerance(arc, kDrawingTolerance);
    // Grow geometrically: callers append arc after arc to one list.
    const size_t needed = points.size() + static_cast<size_t>(stepper.count) + 2;
    if (needed > points.capacity())
        points.reserve(std::max(needed, 2 * points.capacity()));
    points.push_back(arc.start);
    for (int k = 0; k < stepper.count; ++k)
        points.push_back(stepper.next());
    points.push_back(arc.endPoint());
}

} // namespace Tqn
