/*
 * Subtracts one curve from another on the same line or circle, and builds on that to decide
 * whether one list of curves covers another. The line and arc functions turn the ends of b into
 * stations, which are lengths along a from its start, and cut a there. coveredPartByPart keeps a
 * list of parts to look for and feeds what each find leaves back into it; coveredBy gives it a
 * find that searches b with curveOverlap. Remainders keep the direction of a.
 */
#include "sketch/OverlapDifference.h"

#include <algorithm>
#include <cmath>

namespace Tqn {

bool lineOverlap(const VariantCurve2D& a, const VariantCurve2D& b, std::vector<VariantCurve2D>& out)
{
    const Point2D a0 = a.start, a1 = a.second, b0 = b.start, b1 = b.second;
    const bool aDegenerate = distanceSquared(a0, a1) <= kPointToleranceSquared;
    const bool bDegenerate = distanceSquared(b0, b1) <= kPointToleranceSquared;
    // A point-like b can only cover an a that is point-like too and lies at the same place.
    if (bDegenerate)
        return aDegenerate && coincide(a0, b0);
    if (aDegenerate)
        return false;
    const double len = distance(a0, a1);
    const Point2D u = (a1 - a0) / len;
    double w = dot(b0 - a0, u);
    double v = dot(b1 - a0, u);
    // b may run against a; after the swap w is the lower station. With a from 0 to 10 on the x
    // axis and b from 12 to 4, w = 4 and v = 12, and the part from 0 to 4 is left.
    if (w > v)
        std::swap(w, v);
    if (!(w < len - kStationTolerance) || !(v > kStationTolerance) || !(v - w > kStationTolerance))
        return false;
    const Point2D p = a0 + u * std::max(w, 0.0);
    const Point2D q = v >= len ? a1 : a0 + u * v;
    const Point2D ub = b.direction();
    // Both ends of the shared stretch are tested, because lines at a slight angle can be close at
    // one end and apart at the other.
    auto offLineB = [&](Point2D x) { return std::fabs(cross(ub, x - b0)) > kPointTolerance; };
    if (offLineB(p) || offLineB(q))
        return false;
    if (w > kStationTolerance)
        out.push_back(VariantCurve2D::line(a0, p));
    if (v < len - kStationTolerance)
        out.push_back(VariantCurve2D::line(q, a1));
    return true;
}

bool arcOverlap(const VariantCurve2D& a, const VariantCurve2D& b, std::vector<VariantCurve2D>& out)
{
    const Point2D c = a.second;
    if (distanceSquared(c, b.second) > kPointToleranceSquared)
        return false;
    const double r = a.radius();
    const double rb = b.radius();
    if (!(std::fabs(r - rb) <= kStationTolerance))
        return false;
    if (r <= kStationTolerance && rb <= kStationTolerance)
        return coincide(a.start, b.start);
    // A full circle covers a wherever it starts. Dividing by the radius turns the length tolerance
    // into an angle.
    if (std::fabs(kTwoPi - std::fabs(b.sweep)) <= kStationTolerance / rb)
        return true;
    const double lengthA = a.length();
    if (b.length() <= kStationTolerance)
        return lengthA <= kStationTolerance && coincide(a.start, b.start);
    double m = a.angleOf(b.start) * r;
    double o = a.angleOf(b.endPoint()) * r;
    // With opposite sweeps the end of b comes first along a, so the stations change places.
    if ((a.sweep < 0.0) != (b.sweep < 0.0))
        std::swap(m, o);
    const double e = lengthA - kStationTolerance;
    const double full = kTwoPi * r;
    // Here b starts past the end of a. It still overlaps when it runs on over the start of a,
    // which shows as an o below m and clear of zero.
    if (m >= e && (m <= o || o <= kStationTolerance))
        return false;
    // A station just short of the full circle is the start of a again, hence the smaller of m and
    // full - m.
    const bool before = m < e && std::min(m, full - m) > kStationTolerance;
    const bool after = o < e && std::min(o, full - o) > kStationTolerance;
    const bool clockwise = a.sweep < 0.0;
    // b covers both ends of a and leaves the middle: a from 0 to 270 degrees and b
    // counter-clockwise from 180 round to 90 leave 90 to 180.
    if (before && after && m > o) {
        out.push_back(makeArc(c, a.pointAtLength(o), a.pointAtLength(m), clockwise));
        return true;
    }
    if (before)
        out.push_back(makeArc(c, a.start, a.pointAtLength(m), clockwise));
    if (after)
        out.push_back(makeArc(c, a.pointAtLength(o), a.endPoint(), clockwise));
    return true;
}

bool curveOverlap(const VariantCurve2D& a, const VariantCurve2D& b, std::vector<VariantCurve2D>& out)
{
    if (a.isLine() && b.isLine())
        return lineOverlap(a, b, out);
    if (a.isArc() && b.isArc())
        return arcOverlap(a, b, out);
    return false;
}

bool coveredPartByPart(const std::vector<VariantCurve2D>& curves, size_t coverCount, const CoverFinder& find)
{
    struct Part {
        VariantCurve2D curve;
        size_t origin;
    };
    std::vector<Part> work;
    work.reserve(curves.size());
    for (size_t i = 0; i < curves.size(); ++i)
        work.push_back({ curves[i], i });
    std::vector<VariantCurve2D> uncovered;
    // Every remainder is shorter than what it came from; the bound only guards against a
    // tolerance that splits a curve without end.
    const size_t bound = 64 * (curves.size() + coverCount) + 64;
    // By index: a find appends the remainders of the part being looked for.
    for (size_t i = 0; i < work.size(); ++i) {
        if (i > bound)
            return false;
        uncovered.clear();
        // A copy, because push_back below may move the elements of work while the part is still in
        // use.
        const Part part = work[i];
        if (!find(part.curve, part.origin, uncovered))
            return false;
        for (const VariantCurve2D& rest : uncovered)
            work.push_back({ rest, part.origin });
    }
    return true;
}

bool coveredBy(const std::vector<VariantCurve2D>& a, const std::vector<VariantCurve2D>& b)
{
    return coveredPartByPart(
        a, b.size(), [&b](const VariantCurve2D& curve, size_t, std::vector<VariantCurve2D>& uncovered) {
            // Curves of b are not used up, so one of them may cover several parts.
            for (const VariantCurve2D& other : b) {
                if (curveOverlap(curve, other, uncovered))
                    return true;
            }
            return false;
        });
}

} // namespace Tqn
