// Geometry of a bent tube: a chain of straight sections joined by circular
// bends, built from the four master-data formats, and the per-bend queries of
// the master-data editor.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/linalg/Matrix.h"
#include "measurement/TubeCheckData.h"

namespace TqnSD {

namespace {

Ulv::Vec3 unit(const Ulv::Vec3& v)
{
    const double len = v.length();
    return len > 0.0 ? v / len : v;
}

Ulv::Vec3 point(double x, double y, double z)
{
    return Ulv::Vec3(x, y, z, false);
}

// Projection of q onto the line through o with unit direction u.
Ulv::Vec3 project(const Ulv::Vec3& q, const Ulv::Vec3& o, const Ulv::Vec3& u)
{
    return o + u * (q - o).dot(u);
}

Ulv::Vec3 onPlane(const Ulv::Vec3& q, const Ulv::Vec3& centroid, const Ulv::Vec3& n)
{
    return q - n * (q - centroid).dot(n);
}

Ulv::Vec3 applied(const Ulv::Trf3& t, Ulv::Vec3 v)
{
    t.apply(v);
    return v;
}

Ulv::Trf3 frame(const Ulv::Vec3& axis, const Ulv::Vec3& direction)
{
    Ulv::Trf3 f;
    f.setFrame(point(0, 0, 0), axis, direction);
    return f;
}

Ulv::Trf3 inverse(const Ulv::Trf3& t)
{
    Ulv::Trf3 inv;
    if (!t.invert(inv))
        return Ulv::Trf3();
    return inv;
}

void checkIndex(int32_t i, int32_t count, const char* what)
{
    if (i < 0 || i >= count)
        throw Ulv::IndexOutOfBoundsException(what);
}

bool rowsHold(const std::vector<MsrTubeModel::Row>& rows, size_t count, size_t width)
{
    for (size_t i = 0; i < count; ++i) {
        if (rows[i].size() < width)
            return false;
    }
    return true;
}

// Where the arc of a bend meets its straights, measured from the intersection
// point of their axes.
double tangentSetBack(double radius, double angle)
{
    if (Ulv::exactlyEqual(radius, kTubeUnset) || Ulv::exactlyEqual(angle, kTubeUnset))
        return 0.0;
    return radius * std::tan(angle / 2.0);
}

} // namespace

// ---------------------------------------------------------------- free functions

bool fitPlane(const Ulv::Vec3& p1, const Ulv::Vec3& p2, const Ulv::Vec3& p3, const Ulv::Vec3& p4, Ulv::Vec3& centroid,
    Ulv::Vec3& normal)
{
    const Ulv::Vec3 c = (p1 + p2 + p3 + p4) / 4.0;
    Ulv::Matrix a(4, 3);
    const Ulv::Vec3* pts[4] = { &p1, &p2, &p3, &p4 };
    for (int32_t r = 0; r < 4; ++r) {
        const Ulv::Vec3 d = *pts[r] - c;
        a(r, 0) = d.x;
        a(r, 1) = d.y;
        a(r, 2) = d.z;
    }
    Ulv::Matrix v(3, 3);
    int32_t iterations = 0;
    if (!Ulv::Matrix::svdToV(a, 4, 3, v, iterations))
        return false;
    int32_t best = 0;
    for (int32_t j = 1; j < 3; ++j) {
        if (std::fabs(a(j, j)) <= std::fabs(a(best, best)))
            best = j;
    }
    centroid = c;
    normal = point(v(best, 0), v(best, 1), v(best, 2));
    return true;
}

bool intersectLines(
    const Ulv::Vec3& a, const Ulv::Vec3& b, const Ulv::Vec3& c, const Ulv::Vec3& d, double tol, Ulv::Vec3& result)
{
    const Ulv::Vec3 u = b - a;
    const Ulv::Vec3 w = d - c;
    const Ulv::Vec3 n = u.cross(w);
    const double nn = n.dot(n);
    if (!(nn >= 1e-18))
        return false;
    const double s = (d - a).cross(w).dot(n) / nn;
    const Ulv::Vec3 p = a + u * s;
    result = p;
    const double first = std::min(p.squaredDistance(a), p.squaredDistance(b));
    const double second = std::min(p.squaredDistance(c), p.squaredDistance(d));
    return std::max(first, second) <= tol * tol;
}

// ---------------------------------------------------------------- per-bend operations

void MsrTubeModel::resetSection(int32_t i)
{
    checkIndex(i, sectionCount(), "MsrTubeModel::resetSection");
    if (i + 1 < sectionCount()) {
        MsrTubeSection& t = sections[static_cast<size_t>(i + 1)];
        t.tanStart = t.start;
        t.isStart = t.start;
    }
    MsrTubeSection& s = sections[static_cast<size_t>(i)];
    s.tanEnd = s.end;
    s.isEnd = s.end;
    s.normal = tubeUnsetPoint();
    s.set = false;
    s.radius = kTubeUnset;
    s.angle = kTubeUnset;
    totalLength = kTubeUnset;
}

Ulv::Vec3 MsrTubeModel::sectionCircle(int32_t i) const
{
    checkIndex(i, sectionCount(), "MsrTubeModel::sectionCircle");
    const MsrTubeSection& s = sections[static_cast<size_t>(i)];
    if (s.set) {
        const double forced = forcedRadius(i);
        const double r = forced >= 0.0 ? forced : s.radius;
        if (r > 0.0)
            return s.tanEnd + unit(s.normal.cross(s.tanStart - s.tanEnd)) * r;
    }
    return s.tanEnd;
}

// The signed turn of bend k's plane against bend k - 1's plane about the
// straight between them.
double MsrTubeModel::rotationOf(int32_t k) const
{
    const MsrTubeSection& s = sections[static_cast<size_t>(k)];
    const MsrTubeSection& prev = sections[static_cast<size_t>(k - 1)];
    const Ulv::Trf3 f = frame(s.start - s.end, prev.normal);
    const Ulv::Vec3 v = applied(f, point(s.normal.x, s.normal.y, s.normal.z));
    return std::atan2(v.y, v.x);
}

double MsrTubeModel::angleToPrevious(int32_t i) const
{
    checkIndex(i, sectionCount(), "MsrTubeModel::angleToPrevious");
    if (!sections[static_cast<size_t>(i)].set)
        return kTubeUnset;
    if (i == 0 || !sections[static_cast<size_t>(i - 1)].set)
        return 0.0;
    double result = rotationOf(i);
    if (tubeRotationAbsolute()) {
        for (int32_t k = i - 1; k >= 1; --k)
            result += rotationOf(k);
    }
    return tubeRotationClockwise() ? -result : result;
}

bool MsrTubeModel::computeBend(int32_t i, const Ulv::Vec3& c, const Ulv::Vec3& x)
{
    checkIndex(i, sectionCount() - 1, "MsrTubeModel::computeBend");
    MsrTubeSection& s = sections[static_cast<size_t>(i)];
    MsrTubeSection& t = sections[static_cast<size_t>(i + 1)];
    const bool hasIntersection = !isTubeUnset(x);
    if (hasIntersection) {
        if ((s.end - c).length() > (s.start - c).length()) {
            std::swap(s.start, s.end);
            std::swap(s.tanStart, s.tanEnd);
            std::swap(s.isStart, s.isEnd);
        }
        if ((t.start - c).length() > (t.end - c).length()) {
            std::swap(t.start, t.end);
            std::swap(t.tanStart, t.tanEnd);
            std::swap(t.isStart, t.isEnd);
        }
        s.isEnd = project(x, s.start, unit(s.end - s.start));
        t.isStart = project(x, t.start, unit(t.end - t.start));
    }
    totalLength = kTubeUnset;
    s.set = true;
    s.tanEnd = project(c, s.start, unit(s.end - s.start));
    t.tanStart = project(c, t.start, unit(t.end - t.start));
    if (!hasIntersection) {
        s.isEnd = s.tanEnd;
        t.isStart = t.tanStart;
    }
    s.normal = (t.tanStart - c).cross(s.tanEnd - c);
    if (s.normal.dot(s.normal) < 0.01) {
        s.radius = 0.0;
        s.angle = std::numbers::pi - (t.end - t.start).angleTo(s.start - s.end);
        return false;
    }
    const Ulv::Trf3 f = frame(s.normal, t.tanStart - c);
    const Ulv::Vec3 v = applied(f, s.tanEnd - c);
    s.angle = std::atan2(v.y, v.x);
    s.radius = ((s.tanEnd - c).length() + (t.tanStart - c).length()) / 2.0;
    return true;
}

void MsrTubeModel::transform(const Ulv::Trf3& t)
{
    auto move = [&](Ulv::Vec3& p) {
        if (!isTubeUnset(p))
            t.apply(p);
    };
    move(beginPoint);
    for (MsrTubeSection& s : sections) {
        move(s.start);
        move(s.end);
        move(s.tanStart);
        move(s.tanEnd);
        move(s.isStart);
        move(s.isEnd);
        s.normal.isDerivative = true;
        move(s.normal);
    }
}

// ---------------------------------------------------------------- builders

void MsrTubeModel::startBuild(int32_t count)
{
    defaultBendRadius = kTubeUnset;
    startOffset = 0.0;
    endOffset = 0.0;
    totalLength = kTubeUnset;
    beginPoint = tubeUnsetPoint();
    sections.assign(static_cast<size_t>(count), MsrTubeSection());
    skipBends.assign(static_cast<size_t>(count), false);
    forcedRadii.assign(static_cast<size_t>(count), kTubeUnset);
}

namespace {

// The four points of two neighbouring sections projected onto their common plane.
struct BendPlane {
    Ulv::Vec3 centroid;
    Ulv::Vec3 n;
    Ulv::Vec3 sStart, sEnd, tStart, tEnd;
};

bool planeOf(const MsrTubeSection& s, const MsrTubeSection& t, BendPlane& p)
{
    if (!fitPlane(s.start, s.end, t.start, t.end, p.centroid, p.n))
        return false;
    p.sStart = onPlane(s.start, p.centroid, p.n);
    p.sEnd = onPlane(s.end, p.centroid, p.n);
    p.tStart = onPlane(t.start, p.centroid, p.n);
    p.tEnd = onPlane(t.end, p.centroid, p.n);
    return true;
}

} // namespace

bool MsrTubeModel::buildFromXyzTangent(const std::vector<Row>& rows)
{
    const size_t count = rows.size() / 2;
    if (count > static_cast<size_t>(INT32_MAX) || !rowsHold(rows, 2 * count, 3))
        return false;
    startBuild(static_cast<int32_t>(count));
    for (int32_t i = 0; i < sectionCount(); ++i) {
        MsrTubeSection& s = sections[static_cast<size_t>(i)];
        const Row& a = rows[2 * static_cast<size_t>(i)];
        const Row& b = rows[2 * static_cast<size_t>(i) + 1];
        s.start = point(a[0], a[1], a[2]);
        s.end = point(b[0], b[1], b[2]);
        resetSection(i);
        if (s.start.squaredDistance(s.end) < 0.01)
            return false;
    }
    for (MsrTubeSection& s : sections) {
        s.tanStart = s.start;
        s.isStart = s.start;
    }
    for (int32_t i = 0; i + 1 < sectionCount(); ++i) {
        BendPlane p;
        if (!planeOf(sections[static_cast<size_t>(i)], sections[static_cast<size_t>(i + 1)], p))
            return false;
        Ulv::Vec3 x = tubeUnsetPoint();
        if (!intersectLines(p.sStart, p.sEnd, p.tStart, p.tEnd, 10000.0, x))
            x = tubeUnsetPoint();
        const Ulv::Vec3 e1 = p.sEnd + unit(p.n.cross(p.sStart - p.sEnd));
        const Ulv::Vec3 e2 = p.tStart + unit(p.n.cross(p.tEnd - p.tStart));
        Ulv::Vec3 c;
        if (!intersectLines(p.sEnd, e1, p.tStart, e2, 10000.0, c))
            c = (p.sEnd + p.tStart) / 2.0;
        if (!computeBend(i, c, x))
            sections[static_cast<size_t>(i)].normal = p.n;
    }
    return true;
}

bool MsrTubeModel::buildFromXyzIntersect(const std::vector<Row>& rows)
{
    const size_t count = rows.size() / 2;
    if (count > static_cast<size_t>(INT32_MAX) || !rowsHold(rows, 2 * count, 3))
        return false;
    // The radius of the bend after a section is the fourth value of its end
    // row; the last section has no bend after it.
    for (size_t i = 0; i + 1 < count; ++i) {
        if (rows[2 * i + 1].size() < 4)
            return false;
    }
    startBuild(static_cast<int32_t>(count));
    for (int32_t i = 0; i < sectionCount(); ++i) {
        MsrTubeSection& s = sections[static_cast<size_t>(i)];
        const Row& a = rows[2 * static_cast<size_t>(i)];
        const Row& b = rows[2 * static_cast<size_t>(i) + 1];
        s.start = point(a[0], a[1], a[2]);
        s.end = point(b[0], b[1], b[2]);
        resetSection(i);
        if (s.start.squaredDistance(s.end) < 0.01)
            return false;
    }
    for (MsrTubeSection& s : sections) {
        s.tanStart = s.start;
        s.isStart = s.start;
    }
    for (int32_t i = 0; i + 1 < sectionCount(); ++i) {
        BendPlane p;
        if (!planeOf(sections[static_cast<size_t>(i)], sections[static_cast<size_t>(i + 1)], p))
            return false;
        Ulv::Vec3 x;
        if (!intersectLines(p.sStart, p.sEnd, p.tStart, p.tEnd, 10000.0, x))
            continue;
        const Ulv::Vec3 v = p.sStart - p.sEnd;
        const Ulv::Vec3 w = p.tEnd - p.tStart;
        const Ulv::Trf3 f = frame(w.cross(v), w);
        const Ulv::Vec3 q = applied(f, v);
        const double phi = std::atan2(q.y, q.x);
        const double half = std::sin(phi / 2.0);
        const double qLength = q.length();
        // Straights folding back onto each other have no bend centre.
        if (!(std::fabs(half) > 1e-12) || !(qLength > 0.0))
            return false;
        const double k = w.length() / qLength;
        const Ulv::Vec3 bisector = (v * k + w) / 2.0;
        const double r = rows[2 * static_cast<size_t>(i) + 1][3];
        const Ulv::Vec3 c = x + unit(bisector) * (r / half);
        if (!computeBend(i, c, x))
            sections[static_cast<size_t>(i)].normal = p.n;
    }
    return true;
}

bool MsrTubeModel::buildFromLra(const std::vector<Row>& rows, bool tangentLengths)
{
    if (rows.size() > static_cast<size_t>(INT32_MAX) || !rowsHold(rows, rows.size(), 4))
        return false;
    const int32_t count = static_cast<int32_t>(rows.size());
    startBuild(count);
    auto bendSet = [&](int32_t k) {
        const Row& r = rows[static_cast<size_t>(k)];
        return !Ulv::exactlyEqual(r[1], kTubeUnset) && !Ulv::exactlyEqual(r[2], kTubeUnset)
            && !Ulv::exactlyEqual(r[3], kTubeUnset);
    };
    auto setBack = [&](int32_t k) {
        const Row& r = rows[static_cast<size_t>(k)];
        return bendSet(k) ? tangentSetBack(r[3], r[2]) : 0.0;
    };
    Ulv::Vec3 p = point(0, 0, 0);
    Ulv::Vec3 d = point(0, 1, 0);
    Ulv::Vec3 ref = point(0, 0, 1);
    double previousRotation = 0.0;
    for (int32_t i = 0; i < count; ++i) {
        const Row& row = rows[static_cast<size_t>(i)];
        MsrTubeSection& s = sections[static_cast<size_t>(i)];
        const double a = row[2];
        const double r = row[3];
        s.angle = a;
        s.radius = r;
        double len = row[0];
        if (!tangentLengths) {
            if (i > 0)
                len -= setBack(i - 1);
            if (i < count - 1)
                len -= setBack(i);
        }
        if (!(len >= 0.0))
            return false;
        s.start = s.tanStart = p;
        s.end = s.tanEnd = p + d * len;
        s.set = bendSet(i);
        if (s.set) {
            double rho = row[1];
            if (tubeRotationAbsolute()) {
                rho = row[1] - previousRotation;
                previousRotation = row[1];
            }
            if (tubeRotationClockwise())
                rho = -rho;
            const Ulv::Trf3 f = frame(d * -1.0, ref);
            ref = applied(inverse(f), point(std::cos(rho), std::sin(rho), 0.0));
            const Ulv::Trf3 g = inverse(frame(ref, d));
            p = s.tanEnd + applied(g, point(r * std::sin(a), r * (std::cos(a) - 1.0), 0.0));
            d = unit(applied(g, point(std::cos(a), -std::sin(a), 0.0)));
        }
        s.normal = ref;
    }
    for (MsrTubeSection& s : sections) {
        s.isStart = s.start;
        s.isEnd = s.end;
    }
    for (int32_t i = 0; i + 1 < count; ++i) {
        MsrTubeSection& s = sections[static_cast<size_t>(i)];
        MsrTubeSection& t = sections[static_cast<size_t>(i + 1)];
        BendPlane plane;
        if (!planeOf(s, t, plane))
            return false;
        Ulv::Vec3 x;
        if (intersectLines(plane.sStart, plane.sEnd, plane.tStart, plane.tEnd, 10000.0, x)) {
            s.isEnd = x;
            t.isStart = x;
        }
    }
    return true;
}

} // namespace TqnSD
