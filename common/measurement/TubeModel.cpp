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

// A zero vector comes back unchanged instead of being divided by zero, so a degenerate direction
// adds nothing where it is used as an offset.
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

// Takes away the signed distance from the plane along n, so n has to be of unit length.
Ulv::Vec3 onPlane(const Ulv::Vec3& q, const Ulv::Vec3& centroid, const Ulv::Vec3& n)
{
    return q - n * (q - centroid).dot(n);
}

Ulv::Vec3 applied(const Ulv::Trf3& t, Ulv::Vec3 v)
{
    t.apply(v);
    return v;
}

// As the callers use it, the frame sits at the origin with its z axis along axis and its x axis
// towards direction. For a vector taken into it, atan2(y, x) is then the turn about axis, counted
// from direction.
Ulv::Trf3 frame(const Ulv::Vec3& axis, const Ulv::Vec3& direction)
{
    Ulv::Trf3 f;
    f.setFrame(point(0, 0, 0), axis, direction);
    return f;
}

// A transform that cannot be inverted gives a default-constructed one, without telling the caller.
Ulv::Trf3 inverse(const Ulv::Trf3& t)
{
    Ulv::Trf3 inv;
    if (!t.invert(inv))
        return Ulv::Trf3();
    return inv;
}

// A bend between i and i + 1 is checked by passing the section count less one, which also rejects
// the last section.
void checkIndex(int32_t i, int32_t count, const char* what)
{
    if (i < 0 || i >= count)
        throw Ulv::IndexOutOfBoundsException(what);
}

// Reads rows[0] to rows[count - 1], so count must not exceed the number of rows. The point-pair
// builders pass an even count, which leaves an odd last row unchecked.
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
    // An unset value must not reach the tangent, where -9999 would count as a real radius or
    // angle. A radius of 10 with an angle of pi/2 gives 10 * tan(pi/4) = 10.
    if (Ulv::exactlyEqual(radius, kTubeUnset) || Ulv::exactlyEqual(angle, kTubeUnset))
        return 0.0;
    return radius * std::tan(angle / 2.0);
}

// Below this squared sine of the angle between two straights they count as in line: their
// corner has no plane of its own.
constexpr double kMinCornerTurn = 1e-12;

// The normal of the corner between straight s and the next straight t, not normalised: the
// direction out of the corner crossed with the direction into it, as (T2 - C) x (T1 - C) points
// for a bend of centre C and tangent points T1, T2. Each straight's direction is taken as it lies
// against the corner c, whichever way its axis was given.
Ulv::Vec3 cornerNormal(const MsrTubeSection& s, const MsrTubeSection& t, const Ulv::Vec3& c)
{
    // For a tube running along +x into the corner and leaving along +y, the result is y x x = -z.
    // With radius 2 and the corner at the origin, the centre is (-2, 2, 0), T2 - C is (2, 0, 0)
    // and T1 - C is (0, -2, 0), whose cross product also points along -z.
    Ulv::Vec3 into = unit(s.axisEnd - s.axisStart);
    if (s.axisEnd.squaredDistance(c) > s.axisStart.squaredDistance(c))
        into = into * -1.0;
    Ulv::Vec3 out = unit(t.axisEnd - t.axisStart);
    if (t.axisStart.squaredDistance(c) > t.axisEnd.squaredDistance(c))
        out = out * -1.0;
    return out.cross(into);
}

// A bend whose normal setBend could not find: its straights lie in line.
bool hasNoPlane(const MsrTubeSection& s)
{
    // The same limit as in setBend. A sharp corner already has a unit normal by then, with a
    // squared length of 1, so only straights in line fall below it.
    return s.bendNormal.dot(s.bendNormal) < 0.01;
}

} // namespace

// ---------------------------------------------------------------- free functions

bool fitPlane(const Ulv::Vec3& p1, const Ulv::Vec3& p2, const Ulv::Vec3& p3, const Ulv::Vec3& p4, Ulv::Vec3& centroid,
    Ulv::Vec3& normal)
{
    // The plane of best fit passes through the centroid, so the decomposition works on the offsets
    // from it.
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
    // After the decomposition the diagonal of a is read as the singular values and the rows of v
    // as their vectors. For four points in line two values are near zero, and the normal is then
    // just one of many directions square to the line.
    int32_t best = 0;
    for (int32_t j = 1; j < 3; ++j) {
        if (std::fabs(a(j, j)) <= std::fabs(a(best, best)))
            best = j;
    }
    centroid = c;
    normal = point(v(best, 0), v(best, 1), v(best, 2));
    return true;
}

// The corner search and the centre search of the builders both use this. The result is written
// before the tolerance is tested, so after a false return it may hold a point that is too far
// away, and a caller must not take it for unset.
bool intersectLines(
    const Ulv::Vec3& a, const Ulv::Vec3& b, const Ulv::Vec3& c, const Ulv::Vec3& d, double tol, Ulv::Vec3& result)
{
    const Ulv::Vec3 u = b - a;
    const Ulv::Vec3 w = d - c;
    const Ulv::Vec3 n = u.cross(w);
    const double nn = n.dot(n);
    // The negated test also turns away a NaN, which a plain "less than" would let through.
    if (!(nn >= 1e-18))
        return false;
    // Starting from d instead of c makes no difference, because the two differ by w and w x w is
    // zero. For a = (0,0,0), b = (1,0,0), c = (5,-1,0), d = (5,1,0): n = (0,0,2), nn = 4, s = 20 /
    // 4 = 5 and the point is (5,0,0). It lies 4 from b and 1 from c and d, so tol must be at least
    // 4.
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
        t.tangentStart = t.axisStart;
        t.intersectionStart = t.axisStart;
    }
    MsrTubeSection& s = sections[static_cast<size_t>(i)];
    s.tangentEnd = s.axisEnd;
    s.intersectionEnd = s.axisEnd;
    s.bendNormal = tubeUnsetPoint();
    s.bendSet = false;
    s.bendRadius = kTubeUnset;
    s.bendAngle = kTubeUnset;
    lengthCache = kTubeUnset;
}

Ulv::Vec3 MsrTubeModel::sectionCircle(int32_t i) const
{
    checkIndex(i, sectionCount(), "MsrTubeModel::sectionCircle");
    const MsrTubeSection& s = sections[static_cast<size_t>(i)];
    const double r = effectiveBendRadius(i);
    // The centre lies square to the straight, in the plane of the bend, at the effective radius
    // from the tangent point. A missing bend (-9999) and a sharp corner (0) both fail this test
    // and give the tangent point itself.
    if (r > 0.0)
        return s.tangentEnd + unit(s.bendNormal.cross(s.tangentStart - s.tangentEnd)) * r;
    return s.tangentEnd;
}

double MsrTubeModel::effectiveBendRadius(int32_t i) const
{
    checkIndex(i, sectionCount(), "MsrTubeModel::effectiveBendRadius");
    const MsrTubeSection& s = sections[static_cast<size_t>(i)];
    if (!s.bendSet)
        return kTubeUnset;
    const double forced = forcedRadius(i);
    // Zero counts as a forced radius and makes a sharp corner; only a negative entry lets the
    // bend's own radius through.
    return forced >= 0.0 ? forced : s.bendRadius;
}

// The signed turn of bend k's plane against bend k - 1's plane about the
// straight between them.
double MsrTubeModel::rotationOf(int32_t k) const
{
    // Needs k of at least 1. The axis points against the direction of travel, as in buildFromLra,
    // so that a rotation entered there is read back with the same sign. Equal normals give 0, and
    // the opposite normals of a flat S-shaped tube give half a turn.
    const MsrTubeSection& s = sections[static_cast<size_t>(k)];
    const MsrTubeSection& prev = sections[static_cast<size_t>(k - 1)];
    const Ulv::Trf3 f = frame(s.axisStart - s.axisEnd, prev.bendNormal);
    const Ulv::Vec3 v = applied(f, point(s.bendNormal.x, s.bendNormal.y, s.bendNormal.z));
    return std::atan2(v.y, v.x);
}

double MsrTubeModel::angleToPrevious(int32_t i) const
{
    checkIndex(i, sectionCount(), "MsrTubeModel::angleToPrevious");
    if (!sections[static_cast<size_t>(i)].bendSet)
        return kTubeUnset;
    // The first bend, and one whose predecessor is not set, has no plane to be measured against.
    if (i == 0 || !sections[static_cast<size_t>(i - 1)].bendSet)
        return 0.0;
    double result = rotationOf(i);
    // Absolute rotations add up all the turns from section 1 on, the reverse of the differences
    // buildFromLra takes. Relative turns of 0.5 at section 1 and 0.3 at section 2 give 0.8 for
    // section 2. The sum is not folded back into one turn.
    if (tubeRotationAbsolute()) {
        for (int32_t k = i - 1; k >= 1; --k)
            result += rotationOf(k);
    }
    return tubeRotationClockwise() ? -result : result;
}

bool MsrTubeModel::setBend(int32_t i, bool fitted, const Ulv::Vec3& c, const Ulv::Vec3& x)
{
    // The limit is one less than the section count because the bend also writes to section i + 1.
    checkIndex(i, sectionCount() - 1, "MsrTubeModel::setBend");
    MsrTubeSection& s = sections[static_cast<size_t>(i)];
    MsrTubeSection& t = sections[static_cast<size_t>(i + 1)];
    const bool hasIntersection = !isTubeUnset(x);
    if (hasIntersection) {
        // The ends are put in order before anything is projected, since a corner point written
        // earlier would be carried to the wrong end by the swap. Without a corner the axes are
        // taken as already running along the tube.
        if ((s.axisEnd - c).length() > (s.axisStart - c).length()) {
            std::swap(s.axisStart, s.axisEnd);
            std::swap(s.tangentStart, s.tangentEnd);
            std::swap(s.intersectionStart, s.intersectionEnd);
        }
        if ((t.axisStart - c).length() > (t.axisEnd - c).length()) {
            std::swap(t.axisStart, t.axisEnd);
            std::swap(t.tangentStart, t.tangentEnd);
            std::swap(t.intersectionStart, t.intersectionEnd);
        }
        s.intersectionEnd = project(x, s.axisStart, unit(s.axisEnd - s.axisStart));
        t.intersectionStart = project(x, t.axisStart, unit(t.axisEnd - t.axisStart));
    }
    lengthCache = kTubeUnset;
    s.bendSet = true;
    // The tangent points are the feet of the perpendiculars from the centre on the two axes. The
    // axes themselves do not move.
    s.tangentEnd = project(c, s.axisStart, unit(s.axisEnd - s.axisStart));
    t.tangentStart = project(c, t.axisStart, unit(t.axisEnd - t.axisStart));
    if (!hasIntersection) {
        s.intersectionEnd = s.tangentEnd;
        t.intersectionStart = t.tangentStart;
    }
    // The length of this product is the two radii times the sine of the bend angle. At 90 degrees
    // a radius of 0.3 gives 0.09, squared 0.0081, and takes the branch below; a radius of 0.4
    // gives 0.16, squared 0.0256, and does not.
    s.bendNormal = (t.tangentStart - c).cross(s.tangentEnd - c);
    if (s.bendNormal.dot(s.bendNormal) < 0.01) {
        if (fitted)
            s.bendRadius = 0.0;
        // The angle comes from the directions of the straights, as the centre gives none here:
        // straights in line are pi apart after the reversal and yield 0. The false return does not
        // mean that nothing was changed; the bend stays set, with this angle.
        s.bendAngle = std::numbers::pi - (t.axisEnd - t.axisStart).angleTo(s.axisStart - s.axisEnd);
        // A sharp corner (a centre line of radius 0) still turns the tube in a plane: its normal
        // comes from the straights' directions, into the bend and out of it, so that it points
        // the way the normal of a bend with a radius would and the rotation to the next bend has
        // the same sign whatever the radius. Straights in line leave it to the caller.
        const Ulv::Vec3 turn = cornerNormal(s, t, c);
        if (turn.dot(turn) >= kMinCornerTurn)
            s.bendNormal = unit(turn);
        return false;
    }
    // The normal is T2 x T1 as seen from the centre, so the turn from T2 to T1 about it is
    // positive and less than pi. The x axis of the frame points to T2, and the angle of T1 in it
    // is the bend angle.
    const Ulv::Trf3 f = frame(s.bendNormal, t.tangentStart - c);
    const Ulv::Vec3 v = applied(f, s.tangentEnd - c);
    s.bendAngle = std::atan2(v.y, v.x);
    // A forced radius lives in the forced radii, not here.
    if (fitted)
        s.bendRadius = ((s.tangentEnd - c).length() + (t.tangentStart - c).length()) / 2.0;
    return true;
}

double MsrTubeModel::length()
{
    // Nothing here notices a direct write to the public sections or forcedRadii; code that does so
    // has to set lengthCache to kTubeUnset itself.
    if (!Ulv::exactlyEqual(lengthCache, kTubeUnset))
        return lengthCache;
    lengthCache = computeTotalLength();
    return lengthCache;
}

void MsrTubeModel::truncate(int32_t index)
{
    if (index < 0)
        throw Ulv::IndexOutOfBoundsException("MsrTubeModel::truncate");
    // The lists are brought to exactly index + 1 entries even when there are fewer sections, so
    // they can be longer than the sections afterwards. addSection allows for that.
    const size_t n = static_cast<size_t>(index) + 1;
    skipBends.resize(n, false);
    forcedRadii.resize(n, defaultBendRadius);
    if (sections.size() > n)
        sections.resize(n);
    lengthCache = kTubeUnset;
}

void MsrTubeModel::addSection(const Ulv::Vec3& start, const Ulv::Vec3& end)
{
    // Lists longer than the sections already hold the entry for the new one, which is then kept.
    // New entries are added only when both have the same length.
    if (sections.size() == skipBends.size()) {
        skipBends.push_back(false);
        forcedRadii.push_back(defaultBendRadius);
    }
    // The lists may be shorter than the sections in a model read from a file.
    if (forcedRadii.size() < skipBends.size())
        forcedRadii.resize(skipBends.size(), defaultBendRadius);
    MsrTubeSection s;
    s.axisStart = start;
    s.tangentStart = start;
    s.intersectionStart = start;
    s.axisEnd = end;
    sections.push_back(s);
    // The section must be in the list before this call, which sets its end points from the axis.
    // The start points were set above because resetSection only touches the start of a following
    // section.
    resetSection(sectionCount() - 1);
    // beginPoint is kept after use, so it applies again when all sections are removed and a new
    // first one is added.
    if (sections.size() == 1 && !isTubeUnset(beginPoint))
        setBeginPoint(beginPoint);
    lengthCache = kTubeUnset;
}

void MsrTubeModel::removeSection(int32_t index)
{
    checkIndex(index, sectionCount(), "MsrTubeModel::removeSection");
    // Both bends of the section go, the one before it and the one after it, and this has to happen
    // before the erase, while the neighbours can still be reached by index. Removing section 1 of
    // three leaves the old sections 0 and 2 side by side with no bend between them.
    if (index > 0)
        resetSection(index - 1);
    resetSection(index);
    sections.erase(sections.begin() + index);
    // The lists may be shorter than the sections, so each is checked on its own.
    if (static_cast<size_t>(index) < skipBends.size())
        skipBends.erase(skipBends.begin() + index);
    if (static_cast<size_t>(index) < forcedRadii.size())
        forcedRadii.erase(forcedRadii.begin() + index);
    lengthCache = kTubeUnset;
}

namespace {

void swapEnds(MsrTubeSection& s)
{
    std::swap(s.axisStart, s.axisEnd);
    std::swap(s.tangentStart, s.tangentEnd);
    std::swap(s.intersectionStart, s.intersectionEnd);
}

} // namespace

void MsrTubeModel::setBeginPoint(const Ulv::Vec3& p)
{
    // beginPoint is written only here. With sections present the point goes straight into the
    // first of them and is not stored.
    if (sections.empty()) {
        beginPoint = p;
        return;
    }
    lengthCache = kTubeUnset;
    MsrTubeSection& s = sections.front();
    Ulv::Vec3 begin = s.axisStart;
    if (!isTubeUnset(p)) {
        if (s.axisStart.squaredDistance(p) > s.axisEnd.squaredDistance(p))
            swapEnds(s);
        const Ulv::Vec3 d = unit(s.axisEnd - s.axisStart);
        // A negative offset moves the start into the tube. With the axis from (0,0,0) to
        // (100,0,0), the point (1,3,0) and the default offset of -2.5, the start lies at 1 + 2.5 =
        // 3.5 on the axis.
        begin = s.axisStart + d * ((p - s.axisStart).dot(d) - offsetStart);
    }
    s.tangentStart = begin;
    s.intersectionStart = begin;
}

void MsrTubeModel::setEndPoint(const Ulv::Vec3& p)
{
    if (sections.empty())
        return;
    lengthCache = kTubeUnset;
    MsrTubeSection& s = sections.back();
    Ulv::Vec3 end = s.axisEnd;
    if (!isTubeUnset(p)) {
        if (s.axisEnd.squaredDistance(p) > s.axisStart.squaredDistance(p))
            swapEnds(s);
        const Ulv::Vec3 d = unit(s.axisEnd - s.axisStart);
        // The offset is added here because outwards is now along the axis: a point at 99 with an
        // offset of -2.5 ends the tube at 96.5.
        end = s.axisStart + d * ((p - s.axisStart).dot(d) + offsetEnd);
    }
    s.tangentEnd = end;
    s.intersectionEnd = end;
}

bool setFromSectionEnds(MsrTubeModel& model, const std::vector<Ulv::Vec3>& points)
{
    std::vector<MsrTubeModel::Row> rows;
    rows.reserve(points.size());
    for (const Ulv::Vec3& p : points)
        rows.push_back({ p.x, p.y, p.z });
    return model.buildFromXyzTangent(rows);
}

void MsrTubeModel::transform(const Ulv::Trf3& t)
{
    // The unset marker is an ordinary coordinate triple; moved with the rest it would no longer be
    // recognised.
    auto move = [&](Ulv::Vec3& p) {
        if (!isTubeUnset(p))
            t.apply(p);
    };
    move(beginPoint);
    for (MsrTubeSection& s : sections) {
        move(s.axisStart);
        move(s.axisEnd);
        move(s.tangentStart);
        move(s.tangentEnd);
        move(s.intersectionStart);
        move(s.intersectionEnd);
        // Has to come before the move: a normal is a direction and must not pick up the
        // translation.
        s.bendNormal.isDerivative = true;
        move(s.bendNormal);
    }
}

// ---------------------------------------------------------------- builders

void MsrTubeModel::startBuild(int32_t count)
{
    // The offsets become 0, not the -2.5 of a new model, so a tube built from rows begins and ends
    // exactly at its given points.
    defaultBendRadius = kTubeUnset;
    offsetStart = 0.0;
    offsetEnd = 0.0;
    lengthCache = kTubeUnset;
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
    // Two measured axes are as a rule slightly skew. Their ends projected on the common plane give
    // lines that meet there, or are parallel.
    Ulv::Vec3 sStart, sEnd, tStart, tEnd;
};

bool planeOf(const MsrTubeSection& s, const MsrTubeSection& t, BendPlane& p)
{
    if (!fitPlane(s.axisStart, s.axisEnd, t.axisStart, t.axisEnd, p.centroid, p.n))
        return false;
    p.sStart = onPlane(s.axisStart, p.centroid, p.n);
    p.sEnd = onPlane(s.axisEnd, p.centroid, p.n);
    p.tStart = onPlane(t.axisStart, p.centroid, p.n);
    p.tEnd = onPlane(t.axisEnd, p.centroid, p.n);
    return true;
}

} // namespace

bool MsrTubeModel::buildFromXyzTangent(const std::vector<Row>& rows)
{
    // Rows that are too short are refused before startBuild and leave the model as it was. A
    // failure further on leaves it partly built, so the content is not to be used after false.
    const size_t count = rows.size() / 2;
    if (count > static_cast<size_t>(INT32_MAX) || !rowsHold(rows, 2 * count, 3))
        return false;
    startBuild(static_cast<int32_t>(count));
    for (int32_t i = 0; i < sectionCount(); ++i) {
        MsrTubeSection& s = sections[static_cast<size_t>(i)];
        const Row& a = rows[2 * static_cast<size_t>(i)];
        const Row& b = rows[2 * static_cast<size_t>(i) + 1];
        s.axisStart = point(a[0], a[1], a[2]);
        s.axisEnd = point(b[0], b[1], b[2]);
        resetSection(i);
        if (s.axisStart.squaredDistance(s.axisEnd) < 0.01)
            return false;
    }
    // Needs its own pass: resetSection(i) above copies the start of section i + 1 before that
    // section has its axis. It must also come before the bends, which overwrite these starts.
    for (MsrTubeSection& s : sections) {
        s.tangentStart = s.axisStart;
        s.intersectionStart = s.axisStart;
    }
    for (int32_t i = 0; i + 1 < sectionCount(); ++i) {
        BendPlane p;
        if (!planeOf(sections[static_cast<size_t>(i)], sections[static_cast<size_t>(i + 1)], p))
            return false;
        Ulv::Vec3 x = tubeUnsetPoint();
        // A corner that was found but lies out of reach has been written to x, so x is put back to
        // unset and setBend falls back on the tangent points.
        if (!intersectLines(p.sStart, p.sEnd, p.tStart, p.tEnd, 10000.0, x))
            x = tubeUnsetPoint();
        // The centre is where the perpendiculars raised in the plane at the two inner ends meet.
        // For parallel straights they do not meet, and the midpoint between the inner ends is
        // taken.
        const Ulv::Vec3 e1 = p.sEnd + unit(p.n.cross(p.sStart - p.sEnd));
        const Ulv::Vec3 e2 = p.tStart + unit(p.n.cross(p.tEnd - p.tStart));
        Ulv::Vec3 c;
        if (!intersectLines(p.sEnd, e1, p.tStart, e2, 10000.0, c))
            c = (p.sEnd + p.tStart) / 2.0;
        // Only straights in line are left without a normal by setBend; they get that of the fitted
        // plane, so that the section still has a direction to measure rotations from.
        if (!computeBend(i, c, x) && hasNoPlane(sections[static_cast<size_t>(i)]))
            sections[static_cast<size_t>(i)].bendNormal = p.n;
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
        s.axisStart = point(a[0], a[1], a[2]);
        s.axisEnd = point(b[0], b[1], b[2]);
        resetSection(i);
        if (s.axisStart.squaredDistance(s.axisEnd) < 0.01)
            return false;
    }
    for (MsrTubeSection& s : sections) {
        s.tangentStart = s.axisStart;
        s.intersectionStart = s.axisStart;
    }
    for (int32_t i = 0; i + 1 < sectionCount(); ++i) {
        BendPlane p;
        if (!planeOf(sections[static_cast<size_t>(i)], sections[static_cast<size_t>(i + 1)], p))
            return false;
        Ulv::Vec3 x;
        // Straights that are parallel, or whose corner is out of reach, are left without a bend,
        // and the build goes on.
        if (!intersectLines(p.sStart, p.sEnd, p.tStart, p.tEnd, 10000.0, x))
            continue;
        // Both vectors point away from the corner, so phi is the angle between the straights and
        // not the angle the tube turns through.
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
        // Scales v to the length of w, since only the sum of two equally long vectors bisects
        // their angle. For lengths of 50 and 100, k is 2.
        const double k = w.length() / qLength;
        const Ulv::Vec3 bisector = (v * k + w) / 2.0;
        const double r = rows[2 * static_cast<size_t>(i) + 1][3];
        // The centre lies on the bisector at r / sin(phi / 2) from the corner. For straights at 90
        // degrees and a radius of 10 that is 14.14, which puts the tangent points 10 from the
        // corner.
        const Ulv::Vec3 c = x + unit(bisector) * (r / half);
        if (!computeBend(i, c, x) && hasNoPlane(sections[static_cast<size_t>(i)]))
            sections[static_cast<size_t>(i)].bendNormal = p.n;
    }
    return true;
}

bool MsrTubeModel::buildFromLra(const std::vector<Row>& rows, bool tangentLengths)
{
    if (rows.size() > static_cast<size_t>(INT32_MAX) || !rowsHold(rows, rows.size(), 4))
        return false;
    const int32_t count = static_cast<int32_t>(rows.size());
    startBuild(count);
    // A row holds length, rotation, angle and radius; one unset value among the last three means
    // no bend after the section.
    auto bendSet = [&](int32_t k) {
        const Row& r = rows[static_cast<size_t>(k)];
        return !Ulv::exactlyEqual(r[1], kTubeUnset) && !Ulv::exactlyEqual(r[2], kTubeUnset)
            && !Ulv::exactlyEqual(r[3], kTubeUnset);
    };
    auto setBack = [&](int32_t k) {
        const Row& r = rows[static_cast<size_t>(k)];
        return bendSet(k) ? tangentSetBack(r[3], r[2]) : 0.0;
    };
    // The tube starts at the origin along +y. p and d are the running position and direction, and
    // ref is the normal of the latest bend, from which the next rotation is counted.
    Ulv::Vec3 p = point(0, 0, 0);
    Ulv::Vec3 d = point(0, 1, 0);
    Ulv::Vec3 ref = point(0, 0, 1);
    double previousRotation = 0.0;
    for (int32_t i = 0; i < count; ++i) {
        const Row& row = rows[static_cast<size_t>(i)];
        MsrTubeSection& s = sections[static_cast<size_t>(i)];
        const double a = row[2];
        const double r = row[3];
        s.bendAngle = a;
        s.bendRadius = r;
        double len = row[0];
        // Lengths between corners include the set-back of the bend at each end. A length of 100
        // between two 90-degree bends of radius 10 leaves a straight of 80. The last row has no
        // section after it, so its own bend takes nothing off.
        if (!tangentLengths) {
            if (i > 0)
                len -= setBack(i - 1);
            if (i < count - 1)
                len -= setBack(i);
        }
        // Zero is allowed, for two bends that follow each other directly; a NaN is refused along
        // with negative lengths.
        if (!(len >= 0.0))
            return false;
        s.axisStart = s.tangentStart = p;
        s.axisEnd = s.tangentEnd = p + d * len;
        s.bendSet = bendSet(i);
        if (s.bendSet) {
            double rho = row[1];
            // Absolute rotations are turned into steps from the previous set bend: 0.5 followed by
            // 0.8 turns by 0.3. The sign is changed only afterwards, matching angleToPrevious.
            if (tubeRotationAbsolute()) {
                rho = row[1] - previousRotation;
                previousRotation = row[1];
            }
            if (tubeRotationClockwise())
                rho = -rho;
            // Turns the normal by rho about the reversed direction of travel, the axis that
            // rotationOf measures about.
            const Ulv::Trf3 f = frame(d * -1.0, ref);
            ref = applied(inverse(f), point(std::cos(rho), std::sin(rho), 0.0));
            // In this frame x is the direction of travel and z the new normal, so the arc bends
            // towards -y. A radius of 10 and an angle of pi/2 move the position by (10, -10) and
            // leave the tube running along (0, -1).
            const Ulv::Trf3 g = inverse(frame(ref, d));
            p = s.tangentEnd + applied(g, point(r * std::sin(a), r * (std::cos(a) - 1.0), 0.0));
            d = unit(applied(g, point(std::cos(a), -std::sin(a), 0.0)));
        }
        // A section without a bend carries the latest normal on.
        s.bendNormal = ref;
    }
    for (MsrTubeSection& s : sections) {
        s.intersectionStart = s.axisStart;
        s.intersectionEnd = s.axisEnd;
    }
    // The corners wait until the whole chain is laid out, because each needs the axis of the
    // following section. Where none is found, the axis ends set above remain.
    for (int32_t i = 0; i + 1 < count; ++i) {
        MsrTubeSection& s = sections[static_cast<size_t>(i)];
        MsrTubeSection& t = sections[static_cast<size_t>(i + 1)];
        BendPlane plane;
        if (!planeOf(s, t, plane))
            return false;
        Ulv::Vec3 x;
        if (intersectLines(plane.sStart, plane.sEnd, plane.tStart, plane.tEnd, 10000.0, x)) {
            s.intersectionEnd = x;
            t.intersectionStart = x;
        }
    }
    return true;
}

} // namespace TqnSD
