/*
 * Measures gaps and projections between points, segments, arcs and chains of such curves, in
 * closed form and without iteration. The curve pair functions dispatch on isLine() and take the
 * smallest of a few candidates: distances from the ends, plus the places where an interior
 * connection can touch. A crossing is tested first, because none of those candidates would show it
 * as zero. Chain functions fold the pair results with a running minimum that starts at
 * kNoDistance. Stations are lengths along a curve from its start, and closestPointOnCurve joins
 * them with the matching point.
 */
#include "sketch/Distance2D.h"

#include <algorithm>
#include <cmath>

namespace Tqn {

namespace {

// A line shorter than this is measured as its two end points.
constexpr double kShortSegment = kPointTolerance;
// Sine squared below which two segments are treated as parallel in the closest-points
// computation (dimensionless, so the same at every scale).
constexpr double kParallelSineSquared = 1e-12;

// Squared distance from p to the segment s-e, exact for every length.
double exactPointSegmentSquared(Point2D p, Point2D s, Point2D e)
{
    const Point2D v = e - s;
    const double l2 = v.lengthSquared();
    // Written as a negated comparison so that a NaN length also takes this exit instead of
    // reaching the division.
    if (!(l2 > 0.0))
        return distanceSquared(p, s);
    const double t = std::clamp(dot(p - s, v) / l2, 0.0, 1.0);
    return distanceSquared(p, s + v * t);
}

// Below this squared length a segment is a point in the closest-points computation.
constexpr double kDegenerateLengthSquared = 1e-24;

// Tests the angle alone, not the distance from the centre, so callers pass points already on the
// circle or deal with the radius themselves. Comparing with the absolute sweep relies on angleOf
// running from the arc's start in the arc's own direction.
bool inArcRange(Point2D p, const VariantCurve2D& arc)
{
    return arc.angleOf(p) <= std::fabs(arc.sweep);
}

// Whether the segment s-e crosses or touches the arc (no slack).
bool segmentMeetsArc(Point2D s, Point2D e, const VariantCurve2D& arc)
{
    const Point2D d = e - s;
    const double len = d.length();
    // A segment without length has no direction to normalise. Answering false is enough for
    // arcSegmentDistanceSquared, whose end candidates then measure the point itself.
    if (!(len > 0.0))
        return false;
    const Point2D u = d / len;
    const Point2D c = arc.second;
    const double r = arc.radius();
    const double foot = dot(c - s, u);
    const double h = std::fabs(cross(u, c - s));
    if (h > r)
        return false;
    // Half the chord the circle cuts from the infinite line; h <= r keeps the root real. With r =
    // 5 and h = 3 it is 4, so a foot at 6 gives crossings at 2 and 10, and a segment of length 8
    // reaches only the first. A segment wholly inside the circle reaches neither.
    const double half = std::sqrt((r - h) * (r + h));
    for (double t : { foot - half, foot + half }) {
        if (t >= 0.0 && t <= len && inArcRange(s + u * t, arc))
            return true;
    }
    return false;
}

bool arcsMeet(const VariantCurve2D& a, const VariantCurve2D& b)
{
    const Point2D c1 = a.second, c2 = b.second;
    const double r1 = a.radius(), r2 = b.radius();
    const Point2D w = c2 - c1;
    const double dd = w.length();
    // Concentric circles, circles too far apart and circles nested without contact have no
    // separate crossing points. Arcs overlapping on one circle also leave here; an end of one then
    // lies on the other, so the caller's end candidates give the zero.
    if (!(dd > 0.0) || dd > r1 + r2 || dd < std::fabs(r1 - r2))
        return false;
    const Point2D n = w / dd;
    // Distance from the first centre to the common chord, measured towards the second. Radii 3 and
    // 4 with centres 5 apart give (25 + 9 - 16) / 10 = 1.8, and a half chord of 2.4.
    const double along = (dd * dd + r1 * r1 - r2 * r2) / (2.0 * dd);
    // At tangency rounding can make the difference slightly negative; the clamp keeps the root
    // from becoming NaN.
    const double h = std::sqrt(std::max(0.0, r1 * r1 - along * along));
    const Point2D base = c1 + n * along;
    for (double sign : { 1.0, -1.0 }) {
        const Point2D p = base + perpendicular(n) * (sign * h);
        if (inArcRange(p, a) && inArcRange(p, b))
            return true;
    }
    return false;
}

} // namespace

double pointLineDistance(Point2D p, const VariantCurve2D& line)
{
    const Point2D v = line.second - line.start;
    const double l = v.length();
    if (!(l > 0.0))
        return distance(p, line.start);
    const Point2D u = v / l;
    return std::fabs((line.start.y - p.y) * u.x - (line.start.x - p.x) * u.y);
}

double pointSegmentDistanceSquared(Point2D p, const VariantCurve2D& line)
{
    const Point2D s = line.start;
    const Point2D e = line.second;
    const Point2D v = e - s;
    const double l = v.length();
    // Below this length the direction is not used; the nearer end stands for the whole segment.
    if (l <= kShortSegment)
        return std::min(distanceSquared(p, e), distanceSquared(p, s));
    const Point2D u = v / l;
    const double h = dot(p - s, u);
    if (h <= 0.0)
        return distanceSquared(p, s);
    if (h >= l)
        return distanceSquared(p, e);
    // The direction has unit length, so this cross product is the signed offset from the line;
    // squaring drops the sign.
    const double q = (s.y - p.y) * u.x - (s.x - p.x) * u.y;
    return q * q;
}

double pointArcDistanceSquared(Point2D p, const VariantCurve2D& arc)
{
    // Within the swept angle the nearest point lies on the radius through p, whether p is inside
    // or outside the circle. Elsewhere it is one of the two ends.
    if (inArcRange(p, arc)) {
        const double q = distance(p, arc.second) - arc.radius();
        return q * q;
    }
    return std::min(distanceSquared(p, arc.endPoint()), distanceSquared(p, arc.start));
}

double pointArcDistance(Point2D p, const VariantCurve2D& arc)
{
    if (inArcRange(p, arc))
        return std::fabs(distance(p, arc.second) - arc.radius());
    return std::sqrt(std::min(distanceSquared(p, arc.endPoint()), distanceSquared(p, arc.start)));
}

double pointCurveDistanceSquared(Point2D p, const VariantCurve2D& c)
{
    return c.isLine() ? pointSegmentDistanceSquared(p, c) : pointArcDistanceSquared(p, c);
}

double pointChainDistanceSquared(Point2D p, std::span<const VariantCurve2D> curves)
{
    double best = kNoDistance;
    for (const VariantCurve2D& c : curves)
        best = std::min(best, pointCurveDistanceSquared(p, c));
    return best;
}

double segmentDistanceSquared(Point2D a0, Point2D a1, const VariantCurve2D& line)
{
    const Point2D b0 = line.start;
    const Point2D b1 = line.second;
    const Point2D d1 = a1 - a0;
    const Point2D d2 = b1 - b0;
    const Point2D w = a0 - b0;
    const double a = dot(d1, d1);
    const double b = dot(d1, d2);
    const double c = dot(d2, d2);
    const double d = dot(d1, w);
    const double e = dot(d2, w);
    // A segment without length has no direction for the computation below to use.
    if (c <= kDegenerateLengthSquared)
        return exactPointSegmentSquared(b0, a0, a1);
    if (a <= kDegenerateLengthSquared)
        return exactPointSegmentSquared(a0, b0, b1);
    // Equals a * c times the squared sine of the angle between the segments, which is why the
    // parallel test compares it with a * c.
    const double den = a * c - b * b;
    double sN, sD = den, tN, tD = den;
    if (den <= kParallelSineSquared * a * c) {
        // Parallel segments have no unique closest pair, so the first segment's start is taken and
        // the clamping of t below corrects s. For (0,0)-(4,0) and (6,1)-(10,1), t comes out
        // negative and becomes 0, s moves to 1, and the squared distance is 5.
        sN = 0.0;
        sD = 1.0;
        tN = e;
        tD = c;
    }
    else {
        sN = b * e - c * d;
        tN = a * e - b * d;
        if (sN < 0.0) {
            sN = 0.0;
            tN = e;
            tD = c;
        }
        else if (sN > sD) {
            sN = sD;
            tN = e + b;
            tD = c;
        }
    }
    // Once t is clamped to an end of the second segment, the earlier s no longer fits. It is
    // recomputed by projecting that end on the first segment and clamped in turn; setting sN to sD
    // means s = 1 whichever denominator is in use.
    if (tN < 0.0) {
        tN = 0.0;
        if (-d < 0.0)
            sN = 0.0;
        else if (-d > a)
            sN = sD;
        else {
            sN = -d;
            sD = a;
        }
    }
    else if (tN > tD) {
        tN = tD;
        if (-d + b < 0.0)
            sN = 0.0;
        else if (-d + b > a)
            sN = sD;
        else {
            sN = -d + b;
            sD = a;
        }
    }
    // Numerators that vanish against their denominators give exact zeros (and no 0/0 for
    // segments without length).
    const double sc = std::fabs(sN) <= kParallelSineSquared * std::fabs(sD) ? 0.0 : sN / sD;
    const double tc = std::fabs(tN) <= kParallelSineSquared * std::fabs(tD) ? 0.0 : tN / tD;
    const Point2D dp = w + d1 * sc - d2 * tc;
    return dp.lengthSquared();
}

double arcSegmentDistanceSquared(const VariantCurve2D& arc, const VariantCurve2D& line)
{
    const Point2D s = line.start;
    const Point2D e = line.second;
    if (segmentMeetsArc(s, e, arc))
        return 0.0;
    double best = std::min(pointArcDistanceSquared(s, arc), pointArcDistanceSquared(e, arc));
    best = std::min(best, pointSegmentDistanceSquared(arc.start, line));
    best = std::min(best, pointSegmentDistanceSquared(arc.endPoint(), line));
    // Inside both curves the shortest connection is perpendicular to the segment and runs
    // along a radius: the arc points whose radius is perpendicular to the segment.
    const Point2D d = e - s;
    const double len = d.length();
    if (len > 0.0) {
        const Point2D n = perpendicular(d / len);
        const double r = arc.radius();
        for (double sign : { 1.0, -1.0 }) {
            // Each candidate is a real point of the arc measured to the real segment, so it can
            // never fall below the true minimum, even when its foot misses the segment.
            const Point2D p = arc.second + n * (sign * r);
            if (inArcRange(p, arc))
                best = std::min(best, pointSegmentDistanceSquared(p, line));
        }
    }
    return best;
}

double arcArcDistanceSquared(const VariantCurve2D& a, const VariantCurve2D& b)
{
    if (arcsMeet(a, b))
        return 0.0;
    double best = std::min(pointArcDistanceSquared(a.start, b), pointArcDistanceSquared(a.endPoint(), b));
    best = std::min(best, pointArcDistanceSquared(b.start, a));
    best = std::min(best, pointArcDistanceSquared(b.endPoint(), a));
    // Inside both arcs the shortest connection lies on the line through the two centres.
    const Point2D w = b.second - a.second;
    const double dd = w.length();
    if (dd > 0.0) {
        const Point2D n = w / dd;
        const double ra = a.radius(), rb = b.radius();
        // Both signs are needed: separate circles face each other on opposite sides of their
        // centres, nested ones on the same side. With radii 5 and 1 and centres 2 apart, the plus
        // side gives the gap of 2.
        for (double sign : { 1.0, -1.0 }) {
            const Point2D p = a.second + n * (sign * ra);
            if (inArcRange(p, a))
                best = std::min(best, pointArcDistanceSquared(p, b));
            const Point2D q = b.second + n * (sign * rb);
            if (inArcRange(q, b))
                best = std::min(best, pointArcDistanceSquared(q, a));
        }
    }
    return best;
}

double curveDistanceSquared(const VariantCurve2D& a, const VariantCurve2D& b)
{
    // Distance is symmetric, so the arguments are swapped to put the arc first for the mixed case.
    if (a.isLine())
        return b.isLine() ? segmentDistanceSquared(a.start, a.second, b) : arcSegmentDistanceSquared(b, a);
    return b.isLine() ? arcSegmentDistanceSquared(a, b) : arcArcDistanceSquared(a, b);
}

double segmentChainDistanceSquared(const VariantCurve2D& line, std::span<const VariantCurve2D> curves)
{
    double best = kNoDistance;
    for (const VariantCurve2D& c : curves)
        best = std::min(
            best, c.isLine() ? segmentDistanceSquared(line.start, line.second, c) : arcSegmentDistanceSquared(c, line));
    return best;
}

double arcChainDistanceSquared(const VariantCurve2D& arc, std::span<const VariantCurve2D> curves)
{
    double best = kNoDistance;
    for (const VariantCurve2D& c : curves)
        best = std::min(best, c.isLine() ? arcSegmentDistanceSquared(arc, c) : arcArcDistanceSquared(arc, c));
    return best;
}

// Compares every pair, so the cost grows with the product of the two sizes. If either chain is
// empty the result stays kNoDistance.
double chainDistanceSquared(std::span<const VariantCurve2D> a, std::span<const VariantCurve2D> b)
{
    double best = kNoDistance;
    for (const VariantCurve2D& c : b)
        best = std::min(best, c.isLine() ? segmentChainDistanceSquared(c, a) : arcChainDistanceSquared(c, a));
    return best;
}

Point2D nearestPointOnCircle(Point2D p, const VariantCurve2D& arc)
{
    const Point2D v = p - arc.second;
    const double d2 = v.lengthSquared();
    // Within 1e-6 of the centre no direction is reliable, so the arc's start is returned.
    if (d2 <= 1e-12)
        return arc.start;
    return arc.second + v * (arc.radius() / std::sqrt(d2));
}

Point2D nearestPointOnArc(Point2D p, const VariantCurve2D& arc)
{
    if (inArcRange(p, arc))
        return nearestPointOnCircle(p, arc);
    const Point2D end = arc.endPoint();
    return distanceSquared(p, end) >= distanceSquared(p, arc.start) ? arc.start : end;
}

double projectOnSegment(Point2D p, const VariantCurve2D& line)
{
    const Point2D v = line.second - line.start;
    const double l = v.length();
    if (!(l > 0.0))
        return 0.0;
    const double t = dot(p - line.start, v / l);
    return std::max(std::min(t, l), 0.0);
}

// Not clamped: negative before the start and greater than the length past the end, unlike
// projectOnSegment.
double stationOnLine(Point2D p, const VariantCurve2D& line)
{
    const Point2D v = line.second - line.start;
    const double l = v.length();
    if (!(l > 0.0))
        return 0.0;
    return dot(p - line.start, v / l);
}

double stationOnArc(Point2D p, const VariantCurve2D& arc)
{
    const double r = arc.radius();
    const double s = r * arc.angleOf(p);
    const double l = r * std::fabs(arc.sweep);
    if (s <= l)
        return s;
    // Past the end, the station snaps to whichever end is nearer around the circle. With radius 1
    // and a sweep of 1.57, an angle of 3 gives 1.57 and an angle of 5 gives 0. A tie goes to the
    // start, as in nearestPointOnArc.
    return s - l < kTwoPi * r - s ? l : 0.0;
}

ClosestPoint closestPointOnCurve(Point2D p, const VariantCurve2D& c)
{
    ClosestPoint r;
    if (c.isLine()) {
        r.station = projectOnSegment(p, c);
        const double l = c.length();
        r.point = l > 0.0 ? c.start + (c.second - c.start) * (r.station / l) : c.start;
    }
    else {
        r.station = stationOnArc(p, c);
        r.point = nearestPointOnArc(p, c);
    }
    // Measured from the chosen point, so the distance and the point agree even for segments that
    // pointSegmentDistanceSquared reduces to their ends.
    r.distanceSquared = distanceSquared(p, r.point);
    return r;
}

} // namespace Tqn
