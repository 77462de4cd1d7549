/*
 * Measures and intersects lines, planes and circular arcs in space, and keeps axis-parallel boxes
 * around points. Positions on a curve are stations: distances from a line's first point, or
 * lengths along an arc from its start. A line meets an arc in the arc's own frame, where the
 * circle lies about the origin at z = 0 and the work becomes planar. The intersection functions
 * append stations to the caller's vector and return true only when the curve lies in the plane,
 * which adds no station. The arc distances combine end points, plane crossings and a sampled scan,
 * keeping the smallest squared value.
 */
#include "sketch/Space3D.h"

#include "sketch/Intersect2D.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace Tqn {

namespace {

// Two directions reach this cosine when they differ by about 1.4e-6 radians.
constexpr double kParallelCosine = 0.999999999999;
// Compared with the squared sine between two unit normals, so planes less than about 0.001 radians
// apart count as parallel.
constexpr double kPlaneParallelSquared = 1e-6;
// Squared half chord below which the two meeting points of a line and a circle merge.
constexpr double kMergeHalfChordSquared = 5e-7;
// Samples along an arc for the global distance searches; a local minimum of a distance
// between a circle and a line or another circle is isolated at this resolution.
constexpr int kScanSamples = 64;
constexpr double kSearchBracket = 1e-9;

// Narrows [a, b] around a minimum, assuming that f falls and then rises there. Each round drops
// the part beyond the worse probe and needs one new value, because the other probe is again a
// golden position of the shorter interval: in [0, 1] the probes are 0.382 and 0.618, and 0.618 is
// also the lower probe of [0.382, 1].
double goldenMinimum(const std::function<double(double)>& f, double a, double b)
{
    // The golden section: the larger and the smaller part of the unit interval.
    constexpr double g = std::numbers::phi - 1.0;
    constexpr double h = 2.0 - std::numbers::phi;
    double x1 = a + h * (b - a), x2 = a + g * (b - a);
    double f1 = f(x1), f2 = f(x2);
    double best = std::min(f1, f2);
    // A width of 1 shrinks to the bracket in 44 rounds. The guard ends the loop where neighbouring
    // doubles lie further apart than the bracket, as they do at stations above about 8.4 million.
    for (int guard = 0; b - a > kSearchBracket && guard < 200; ++guard) {
        if (f1 > f2) {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + g * (b - a);
            f2 = f(x2);
            best = std::min(best, f2);
        }
        else {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = a + h * (b - a);
            f1 = f(x1);
            best = std::min(best, f1);
        }
    }
    return std::min(best, f((a + b) / 2.0));
}

// The smallest value of f on [0, length]: a scan, then every sampled local minimum refined.
double scanMinimum(const std::function<double(double)>& f, double length)
{
    // Negated so that a NaN length also lands here and never reaches the step.
    if (!(length > 0.0) || !std::isfinite(length))
        return f(0.0);
    double values[kScanSamples + 1];
    const double step = length / kScanSamples;
    double best = std::numeric_limits<double>::max();
    for (int k = 0; k <= kScanSamples; ++k) {
        values[k] = f(k * step);
        best = std::min(best, values[k]);
    }
    // An end sample stands in for its absent neighbour, so a minimum at either end is refined too.
    // With length 64 the step is 1, and a low sample at k = 10 is refined over [9, 11].
    for (int k = 0; k <= kScanSamples; ++k) {
        const double left = k > 0 ? values[k - 1] : values[k];
        const double right = k < kScanSamples ? values[k + 1] : values[k];
        if (values[k] <= left && values[k] <= right)
            best = std::min(best, goldenMinimum(f, std::max(0.0, (k - 1) * step), std::min(length, (k + 1) * step)));
    }
    return best;
}

} // namespace

BoundingBox3D BoundingBox3D::fromCorners(const Point3D& p, const Point3D& q)
{
    BoundingBox3D b { p, q };
    if (b.min.x > b.max.x)
        std::swap(b.min.x, b.max.x);
    if (b.min.y > b.max.y)
        std::swap(b.min.y, b.max.y);
    if (b.min.z > b.max.z)
        std::swap(b.min.z, b.max.z);
    return b;
}

void BoundingBox3D::extend(const Point3D& p)
{
    // The corners of an empty box are placeholders; without this case they would become part of
    // the extent.
    if (isEmpty()) {
        min = max = p;
        return;
    }
    if (p.x < min.x)
        min.x = p.x;
    else if (p.x > max.x)
        max.x = p.x;
    if (p.y < min.y)
        min.y = p.y;
    else if (p.y > max.y)
        max.y = p.y;
    if (p.z < min.z)
        min.z = p.z;
    else if (p.z > max.z)
        max.z = p.z;
}

void BoundingBox3D::extend(const BoundingBox3D& o)
{
    if (o.isEmpty())
        return;
    if (isEmpty()) {
        *this = o;
        return;
    }
    min = { std::min(min.x, o.min.x), std::min(min.y, o.min.y), std::min(min.z, o.min.z) };
    max = { std::max(max.x, o.max.x), std::max(max.y, o.max.y), std::max(max.z, o.max.z) };
}

// Encloses the eight mapped corners, with the bits of k choosing max over min per axis: k = 5
// takes max.x, min.y, max.z. Under a rotation the result can be larger than the original, and an
// empty box stays empty.
BoundingBox3D BoundingBox3D::transformed(const Transformation3D& t) const
{
    BoundingBox3D r;
    if (isEmpty())
        return r;
    for (int k = 0; k < 8; ++k)
        r.extend(t.apply({ (k & 1) ? max.x : min.x, (k & 2) ? max.y : min.y, (k & 4) ? max.z : min.z }));
    return r;
}

// The two points must differ, since their distance is the divisor. Stations below 0 or beyond the
// length continue the line.
Point3D Line3D::pointAt(double station) const
{
    const Point3D d = second - first;
    return first + d * (station / d.length());
}

// Solves for the pair of stations whose connection is perpendicular to both lines. For the x axis
// from the origin and a line from (3, -2, 5) along +y, c = 0, a = -3 and b = 2, giving stations 3
// and 2: the points (3, 0, 0) and (3, 0, 5).
std::optional<StationPair> Line3D::closestStations(const Line3D& other) const
{
    const Point3D u = normalized(second - first);
    const Point3D v = normalized(other.second - other.first);
    const double c = dot(u, v);
    if (!(c <= kParallelCosine && c >= -kParallelCosine))
        return std::nullopt;
    const Point3D w = first - other.first;
    const double a = dot(u, w);
    const double b = dot(v, w);
    const double den = 1.0 - c * c;
    return StationPair { (b * c - a) / den, (b - a * c) / den };
}

Transformation3D Arc3D::frame() const
{
    return frameFromNormal(centre, start - centre, axis);
}

// Rotates the start about the axis. The two terms suffice only while the axis has unit length and
// is perpendicular to the radius vector.
Point3D Arc3D::endPoint() const
{
    const Point3D d = start - centre;
    return centre + d * std::cos(sweep) + cross(axis, d) * std::sin(sweep);
}

// The sweep does not limit the length, and the radius must not be zero. With radius 2, a length of
// pi turns by a quarter.
Point3D Arc3D::pointAtLength(double length) const
{
    const Point3D d = start - centre;
    const double angle = length / d.length();
    return centre + d * std::cos(angle) + cross(axis, d) * std::sin(angle);
}

// Along each world axis the circle's coordinate is centre + h * r * cos(angle - phi), so it peaks
// at phi and bottoms out half a turn later. An extreme counts only if the sweep reaches it. For a
// quarter arc from (1, 0, 0) to (0, 1, 0), x peaks at angle 0, but its lowest point at pi is
// outside, so min.x comes from the end point.
BoundingBox3D Arc3D::boundingBox() const
{
    BoundingBox3D b { start, start };
    const double r = radius();
    const Transformation3D f = frame();
    const double xs[3] = { f.m00, f.m01, f.m02 };
    const double ys[3] = { f.m10, f.m11, f.m12 };
    double* mins[3] = { &b.min.x, &b.min.y, &b.min.z };
    double* maxs[3] = { &b.max.x, &b.max.y, &b.max.z };
    const double cs[3] = { centre.x, centre.y, centre.z };
    for (int k = 0; k < 3; ++k) {
        const double h = std::hypot(xs[k], ys[k]);
        const double phi = normalizeAngle(std::atan2(ys[k], xs[k]));
        if (normalizeAngle(phi - kPi) <= sweep)
            *mins[k] = cs[k] - h * r;
        if (phi <= sweep)
            *maxs[k] = cs[k] + h * r;
    }
    // Rounding can leave a computed extreme slightly inside the start's coordinate, so the start
    // is added once more.
    b.extend(start);
    b.extend(endPoint());
    return b;
}

double Arc3D::angleOf(const Point3D& p) const
{
    const Point3D q = frame().apply(p);
    return std::atan2(q.y, q.x);
}

// The threshold presumes unit normals. The returned points are as far apart as the sine of the
// angle between the planes, so callers must normalise the direction. For x = 2 and y = 3 the first
// point is (2, 3, 0).
std::optional<Line3D> intersectPlanes(const Plane3D& pa, const Plane3D& pb)
{
    const Point3D a = pa.normal, b = pb.normal;
    const Point3D dir = cross(a, b);
    const double det = dir.lengthSquared();
    if (!(std::fabs(det) >= kPlaneParallelSquared))
        return std::nullopt;
    const Point3D p = (cross(b, dir) * pa.d + cross(dir, a) * pb.d) / det;
    return Line3D { p, p + dir };
}

// True means that the line runs within the plane, not that a crossing was found; a crossing
// appends its station and returns false. From the origin along (0, 0.6, 0.8), the plane z = 5 is
// met at 5 / 0.8 = 6.25.
bool intersectLinePlane(const Line3D& line, const Plane3D& plane, std::vector<double>& stations)
{
    const Point3D u = normalized(line.second - line.first);
    const double f = dot(plane.normal, u);
    const double h = dot(plane.normal, line.first);
    if (!(std::fabs(f) >= kZeroComponent))
        return (h - plane.d) * (h - plane.d) < kPointToleranceSquared;
    stations.push_back((plane.d - h) / f);
    return false;
}

bool intersectSegmentPlane(const Line3D& segment, const Plane3D& plane, std::vector<double>& stations)
{
    const size_t before = stations.size();
    if (intersectLinePlane(segment, plane, stations))
        return true;
    // The vector may already hold the caller's stations, so only one added by this call may be
    // removed. The sign is tested separately because squaring loses it.
    if (stations.size() > before) {
        const double t = stations.back();
        if (t < 0.0 || t * t > (segment.second - segment.first).lengthSquared())
            stations.pop_back();
    }
    return false;
}

// Appends pairs of line station and arc station; the limits are applied to each candidate in
// report. The result is false on every path.
bool intersectLineArc3D(StationPairs& out, const Line3D& line, const Arc3D& arc, double limitLine, double limitArc)
{
    const Transformation3D f = arc.frame();
    const Point3D p1 = f.apply(line.first);
    const Point3D p2 = f.apply(line.second);
    const double r = arc.radius();
    const Point3D d = p2 - p1;
    const double len = d.length();
    if (!(len > 0.0))
        return false;
    auto report = [&](double t) {
        if (!passesLimit(t, limitLine))
            return;
        const Point3D q = p1 + d * (t / len);
        if (std::fabs(q.z) > kPointTolerance)
            return;
        // The angle has to be counted counter-clockwise from the start: a point at -pi/2 lies
        // three quarters of a turn along the circle, not before it.
        const double s = r * normalizeAngle(std::atan2(q.y, q.x));
        if (!passesLimit(s, limitArc))
            return;
        out.push_back({ t, s });
    };
    const double planar2 = d.x * d.x + d.y * d.y;
    // Seen from above, the line is nearly a point, and dividing by its plan length would be
    // meaningless. It can only pierce the circle where it crosses z = 0: with heights -4 and 6 and
    // len 10, that is station 4.
    if (planar2 <= kPointToleranceSquared) {
        const Point2D mid { (p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0 };
        if (!(std::fabs(mid.length() - r) < kPointTolerance))
            return false;
        const double dz = p2.z - p1.z;
        report(std::fabs(dz) > 1e-6 ? -p1.z * len / dz : len / 2.0);
        return false;
    }
    // Stations are 3D distances along the line; the circle is met where the line's plan
    // view meets it, and the height filter above keeps the points in the arc's plane.
    const Point2D e { d.x / len, d.y / len }; // plan change per unit station
    const double a = e.lengthSquared();
    const Point2D o { p1.x, p1.y };
    const double foot = -dot(o, e) / a; // station of the plan foot of the centre
    const double h = std::fabs(cross(e, o)) / std::sqrt(a);
    const double halfChord2 = (r - h) * (r + h);
    // Tangency must be tested before the negative case, because a line passing just outside the
    // circle has a negative half chord square and still touches.
    if (std::fabs(r - h) <= tangentGap(r) || (halfChord2 >= 0.0 && halfChord2 < kMergeHalfChordSquared)) {
        report(foot);
        return false;
    }
    if (halfChord2 < 0.0)
        return false;
    // Dividing by a turns the plan length into distance along the sloping line. With r = 5 and a
    // level line from (-10, 3) along +x, foot is 10, h is 3 and half is 4, so the stations are 6
    // and 14.
    const double half = std::sqrt(halfChord2 / a);
    report(foot - half);
    report(foot + half);
    return false;
}

// Reduces the problem to the line shared by the two planes. That line is unbounded, as only the
// arc's limit matters, and its own stations are dropped.
bool intersectArcPlane(const Arc3D& arc, const Plane3D& plane, std::vector<double>& stations, double limitArc)
{
    const Point3D n = arc.axis / arc.axis.length();
    const Plane3D own { n, dot(n, arc.centre) };
    const auto line = intersectPlanes(own, plane);
    if (!line)
        return std::fabs(dot(plane.normal, arc.centre) - plane.d) < kPointTolerance;
    StationPairs pairs;
    intersectLineArc3D(pairs, *line, arc, kUnbounded, limitArc);
    for (const StationPair& p : pairs)
        stations.push_back(p.second);
    return false;
}

Point3D pointAlongSegment3D(const Line3D& s, double t)
{
    return s.first + (s.second - s.first) * (t / s.length());
}

double pointLineDistanceSquared3D(const Point3D& p, const Line3D& line)
{
    const Point3D u = normalized(line.second - line.first);
    return cross(u, line.first - p).lengthSquared();
}

// Projects p onto the line and clamps to the nearer end. For a segment from the origin to (10, 0,
// 0) and p = (12, 3, 0), t is 12, so the result is 4 + 9 = 13.
double pointSegmentDistanceSquared3D(const Point3D& p, const Line3D& s)
{
    const double l = s.length();
    if (l <= kPointTolerance)
        return std::min(distanceSquared(p, s.second), distanceSquared(p, s.first));
    const Point3D u = (s.second - s.first) / l;
    const double t = dot(p - s.first, u);
    if (t <= 0.0)
        return distanceSquared(p, s.first);
    if (t >= l)
        return distanceSquared(p, s.second);
    return cross(u, s.first - p).lengthSquared();
}

// The nearest point of a full circle has the same angle as p; when the sweep does not reach that
// angle, one of the ends is nearest. The height of p above the plane does not affect the choice
// but does count in the distance.
double pointArcDistanceSquared3D(const Point3D& p, const Arc3D& arc)
{
    double a = arc.angleOf(p);
    if (a < 0.0 && a >= -kTwoPi)
        a += kTwoPi;
    else if (a < 0.0 || a >= kTwoPi)
        a = normalizeAngle(a);
    if (a <= arc.sweep)
        return distanceSquared(p, arc.pointAtLength(arc.radius() * a));
    return std::min(distanceSquared(p, arc.endPoint()), distanceSquared(p, arc.start));
}

double segmentDistanceSquared3D(const Line3D& s1, const Line3D& s2)
{
    const double l1 = distanceSquared(s1.first, s1.second);
    const double l2 = distanceSquared(s2.first, s2.second);
    // A segment this short is treated as its two end points, which also keeps zero lengths away
    // from the direction computation below.
    if (l1 <= kPointToleranceSquared)
        return std::min(pointSegmentDistanceSquared3D(s1.second, s2), pointSegmentDistanceSquared3D(s1.first, s2));
    if (l2 <= kPointToleranceSquared)
        return std::min(pointSegmentDistanceSquared3D(s2.second, s1), pointSegmentDistanceSquared3D(s2.first, s1));
    // When the closest approach of the lines lies outside a segment, the nearest pair
    // has an end point in it: the four end-to-segment distances cover every such case.
    auto endpoints = [&] {
        return std::min({ pointSegmentDistanceSquared3D(s1.first, s2), pointSegmentDistanceSquared3D(s1.second, s2),
            pointSegmentDistanceSquared3D(s2.first, s1), pointSegmentDistanceSquared3D(s2.second, s1) });
    };
    const auto st = s1.closestStations(s2);
    if (!st)
        return endpoints();
    const double len1 = std::sqrt(l1), len2 = std::sqrt(l2);
    if (st->first > 0.0 && st->first < len1 && st->second > 0.0 && st->second < len2)
        return distanceSquared(s1.pointAt(st->first), s2.pointAt(st->second));
    return endpoints();
}

double arcSegmentDistanceSquared3D(const Line3D& segment, const Arc3D& arc)
{
    double best
        = std::min(pointArcDistanceSquared3D(segment.first, arc), pointArcDistanceSquared3D(segment.second, arc));
    best = std::min({ best, pointSegmentDistanceSquared3D(arc.start, segment),
        pointSegmentDistanceSquared3D(arc.endPoint(), segment) });
    // A segment through the arc's plane meets the arc there or nowhere in that plane.
    const Point3D n = normalized(arc.axis);
    std::vector<double> stations;
    // A segment lying in the plane has no single crossing and is left to the end points and the
    // scan.
    if (segment.length() > 0.0 && !intersectSegmentPlane(segment, { n, dot(n, arc.centre) }, stations))
        for (double t : stations)
            best = std::min(best, pointArcDistanceSquared3D(segment.pointAt(t), arc));
    const double length = arc.radius() * arc.sweep;
    best = std::min(best,
        scanMinimum([&](double l) { return pointSegmentDistanceSquared3D(arc.pointAtLength(l), segment); }, length));
    return best;
}

// Needs a scan over one arc only, because the point-to-arc distance already finds the nearest
// point of the other.
double arcArcDistanceSquared3D(const Arc3D& a, const Arc3D& b)
{
    double best = std::min(pointArcDistanceSquared3D(a.start, b), pointArcDistanceSquared3D(a.endPoint(), b));
    best = std::min({ best, pointArcDistanceSquared3D(b.start, a), pointArcDistanceSquared3D(b.endPoint(), a) });
    const double la = a.radius() * a.sweep;
    const double lb = b.radius() * b.sweep;
    // Where one arc passes through the other's plane it may cross the other arc.
    for (int k = 0; k < 2; ++k) {
        const Arc3D& x = k == 0 ? a : b;
        const Arc3D& y = k == 0 ? b : a;
        const double lx = k == 0 ? la : lb;
        const Point3D n = normalized(y.axis);
        std::vector<double> stations;
        // The limit is passed as a squared length, hence lx * lx.
        if (!intersectArcPlane(x, { n, dot(n, y.centre) }, stations, lx * lx))
            for (double s : stations)
                best = std::min(best, pointArcDistanceSquared3D(x.pointAtLength(s), y));
    }
    best = std::min(best, scanMinimum([&](double l) { return pointArcDistanceSquared3D(a.pointAtLength(l), b); }, la));
    return best;
}

} // namespace Tqn
