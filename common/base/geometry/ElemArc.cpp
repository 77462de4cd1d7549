/*
 * Implements arcs and full circles, possibly rising in z, as contour elements. End points, centre
 * and direction are the stored state, and update derives plan length, 3D length, station span and
 * box from them, so an edit that affects these must end in update. Positions inside an element go
 * through circlePoint, which turns a station into a rotation of the start point about the centre.
 * A circle keeps both ends at one plan position, and splitting it yields two arcs. Pair crossings
 * are returned as plan positions, which Elem converts to stations.
 */
#include "base/geometry/ElemArc.h"

#include "base/geometry/ElemGeometry.h"
#include "base/geometry/ElemLine.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace Ulv {

namespace {

constexpr double kHalfTurn = std::numbers::pi;

// The tangent direction of travel at a radial vector.
Vec2 turnTangent(const Vec2& radial, bool ccw)
{
    // A quarter turn of the radial in the direction of travel: (1, 0) gives (0, 1)
    // counterclockwise and (0, -1) clockwise.
    return ccw ? Vec2(-radial.y, radial.x) : Vec2(radial.y, -radial.x);
}

Vec2 unitRadial(const Vec2& p, const Vec2& c)
{
    Vec2 v(p.x - c.x, p.y - c.y);
    normalize2D(v);
    return v;
}

// Point at a station on a circle (or arc) through p1 about c, z linear in the station.
bool circlePoint(const Vec3& p1, const Vec3& p2, const Vec2& c, bool ccw, double bPar, double planLength,
    double stationSpan, double station, Vec3& out)
{
    if (stationSpan <= 1e-16)
        return false;
    // Scales the station back to a distance in plan. It may be negative or beyond the plan length,
    // which extrapolates along the circle.
    const double t = (station - bPar) * planLength / stationSpan;
    const double r = planDist(p1, c);
    // Refuses a radius that is zero or vanishingly small beside the distance, since the angle is
    // their quotient.
    if (r <= std::fabs(t) * 1e-16)
        return false;
    const double phi = std::fmod(ccw ? t / r : -t / r, kTwoPi);
    // The unit radial of the start is rotated by phi. With centre (0, 0), start (2, 0),
    // counterclockwise travel and a plan distance of pi, phi is pi/2 and the result is (0, 2).
    const Vec2 u((p1.x - c.x) / r, (p1.y - c.y) / r);
    const double cs = std::cos(phi), sn = std::sin(phi);
    out = Vec3(c.x + r * (u.x * cs - u.y * sn), c.y + r * (u.y * cs + u.x * sn),
        p1.z + (station - bPar) / stationSpan * (p2.z - p1.z));
    return true;
}

// Integral of x*x/2 dy along the straight line from a to b, the edge's share of the first moment
// in x. From (1, 0) to (1, 2) it gives 1.
double mx(const Vec2& a, const Vec2& b)
{
    return (b.x - a.x) * (b.y - a.y) * (2.0 * a.x + b.x) / 6.0 + a.x * a.x * (b.y - a.y) / 2.0;
}

// The counterpart for y, the integral of -y*y/2 dx: from (2, 1) to (0, 1) it gives 1.
double my(const Vec2& a, const Vec2& b)
{
    return (b.y - a.y) * (a.x - b.x) * (2.0 * a.y + b.y) / 6.0 + a.y * a.y * (a.x - b.x) / 2.0;
}

bool isMirroring(const Trf2& t)
{
    // A negative determinant means that the transform turns left into right, as a reflection at an
    // axis does with -1.
    return t.m[1][1] * t.m[0][0] - t.m[1][0] * t.m[0][1] < 0.0;
}

Vec2 mapped(const Trf2& t, const Vec2& p)
{
    Vec2 v(p.x, p.y);
    t.apply(v);
    return v;
}

// Drops crossings outside [-t, L + t] on either element, as the bounded primitives do.
int32_t keepInRange(
    int32_t count, double t, double lengthThis, double lengthOther, Vec2* point, double* sThis, double* sOther);

} // namespace

// ---------------------------------------------------------------- Elem_Arc

Elem_Arc::Elem_Arc(const Vec3& p1, const Vec3& p2, const Vec2& centre, bool ccw)
    : m_p1(p1)
    , m_p2(p2)
    , m_c(centre)
    , m_ccw(ccw)
{
    valid = false;
    update();
}

Elem_Arc::Elem_Arc(const Elem_Arc& other)
    : Elem(other)
    , m_p1(other.m_p1)
    , m_p2(other.m_p2)
    , m_c(other.m_c)
    , m_ccw(other.m_ccw)
{
}

// The copy takes over bPar, id, colour and tags through Elem's copy constructor, but not the
// attachment.
Elem* Elem_Arc::clone(bool) const
{
    return new Elem_Arc(*this);
}

double Elem_Arc::radius() const
{
    // The radius is not stored but measured at the start point, so moving the start or the centre
    // changes it at once.
    return planDist(m_p1, m_c);
}

void Elem_Arc::update()
{
    m_planLength = arcLength2D(m_p1, m_p2, m_c, m_ccw);
    const double dz = m_p2.z - m_p1.z;
    // Treats the arc as unrolled: plan length 3 with a rise of 4 gives length and span 5. Equal
    // shares of the station are therefore equal shares of plan length and height.
    m_length = m_stationSpan = std::sqrt(dz * dz + m_planLength * m_planLength);
    setArcBox(m_p1, m_p2, m_c, m_ccw);
}

void Elem_Arc::setStartZ(double z)
{
    // bPar stays, so the new length shows up in the end station, unlike setStartPnt, which holds
    // the end station.
    m_p1.z = z;
    update();
}

void Elem_Arc::setEndZ(double z)
{
    m_p2.z = z;
    update();
}

bool Elem_Arc::getPntAtPar(double station, Vec3& out) const
{
    return circlePoint(m_p1, m_p2, m_c, m_ccw, m_bPar, m_planLength, m_stationSpan, station, out);
}

Vec2 Elem_Arc::getStartDir() const
{
    return turnTangent(unitRadial(m_p1, m_c), m_ccw);
}
Vec2 Elem_Arc::getEndDir() const
{
    return turnTangent(unitRadial(m_p2, m_c), m_ccw);
}

bool Elem_Arc::getDirAtPar(double station, Vec2& out) const
{
    Vec3 p;
    const bool ok = getPntAtPar(station, p);
    // If the station yields no point, the start's tangent is returned together with false.
    out = turnTangent(unitRadial(ok ? p : m_p1, m_c), m_ccw);
    return ok;
}

double Elem_Arc::getStartCurv() const
{
    const double r = radius();
    // The sign tells the direction: radius 4 gives 0.25 counterclockwise and -0.25 clockwise.
    return m_ccw ? 1.0 / r : -1.0 / r;
}

double Elem_Arc::getSweep() const
{
    const Vec3 t1 = getStartDir3b();
    const Vec3 t2 = getEndDir3b();
    // The slope scales x and y of both tangents by the same factor, so it does not affect the
    // angle. A counterclockwise three-quarter turn gives -pi/2 from atan2, which is why the
    // direction goes into normalizeSweep as well.
    const double c = t1.x * t2.y - t1.y * t2.x;
    const double d = t1.x * t2.x + t1.y * t2.y;
    double angle = 0.0;
    if (!(std::fabs(c) <= kSmallestNormal && std::fabs(d) <= kSmallestNormal))
        angle = std::atan2(c, d);
    return normalizeSweep(m_ccw, angle);
}

double Elem_Arc::getAreaPart() const
{
    const double r = radius();
    const double x1 = m_p1.x, y1 = m_p1.y, x2 = m_p2.x, y2 = m_p2.y;
    // Half the sweep times r squared is the sector; the next two terms take off the triangle to
    // the centre and the last adds the chord's share. Heights count from the start point: the unit
    // quarter arc from (1, 0) to (0, 1) about (0, 0) gives pi/4.
    return (getSweep() * r * r + (m_c.x - x1) * (y2 - y1) - (m_c.y - y1) * (x2 - x1) - (y2 - y1) * (x2 - x1)) / 2.0;
}

double Elem_Arc::getMomentXPart() const
{
    const double r = radius();
    // The path goes straight from the start to the centre and on to the end, and the last term
    // adds the moment of the sector between these legs and the arc.
    return mx(m_p1, m_c) + mx(m_c, m_p2) + (3.0 * m_c.x * getSweep() + 2.0 * (m_p2.y - m_p1.y)) * r * r / 6.0;
}

double Elem_Arc::getMomentYPart() const
{
    const double r = radius();
    return my(m_p1, m_c) + my(m_c, m_p2) + (3.0 * m_c.y * getSweep() + 2.0 * (m_p1.x - m_p2.x)) * r * r / 6.0;
}

void Elem_Arc::reverse()
{
    // The ends swap with their heights, and the direction must flip with them, or the arc would
    // become the other part of the circle.
    std::swap(m_p1, m_p2);
    m_ccw = !m_ccw;
    update();
}

bool Elem_Arc::projectPlan(
    const Vec2& q, double tolerance, bool bounded, Vec2& foot, double& position, double& signedDistance) const
{
    return projectOnArc(q, m_p1, m_p2, m_c, m_ccw, bounded, tolerance, foot, position, signedDistance);
}

bool Elem_Arc::fallbackToStart(const Vec2& q, double) const
{
    // At equal distances the end point wins.
    return planDist(q, m_p1) < planDist(q, m_p2);
}

bool Elem_Arc::intersectPair(const Elem& other, IsectMode mode, bool touching, PairPoints& out) const
{
    // Declining hands the pair to the circle, which handles arcs itself; Elem::intersectImpl then
    // swaps the sides back.
    if (other.isCircle())
        return false;
    const bool bounded = mode != IsectMode::Extended;
    const bool touch = mode == IsectMode::NoTouch ? false : touching;
    constexpr double t = 1e-4;
    if (other.isLine()) {
        // The primitive takes the line first, so the line's positions go to sOther and the arc's
        // to sThis.
        out.count = intersectLineArc(other.getStartPnt(), other.getEndPnt(), m_p1, m_p2, m_c, m_ccw, bounded, touch, t,
            out.point[0], out.point[1], out.sOther[0], out.sOther[1], out.sThis[0], out.sThis[1]);
    }
    else {
        const Elem_Arc& arc = static_cast<const Elem_Arc&>(other);
        out.count = intersectArcArc(m_p1, m_p2, m_c, m_ccw, arc.m_p1, arc.m_p2, arc.m_c, arc.m_ccw, bounded, touch, t,
            out.point[0], out.point[1], out.sThis[0], out.sThis[1], out.sOther[0], out.sOther[1]);
        if (!bounded) {
            for (int i = 0; i < out.count; ++i)
                wrapArcPosition(out.sOther[i], kTwoPi * arc.radius(), arc.stationSpan());
        }
    }
    // Extended crossings may lie anywhere on the full circle, so their positions are adjusted
    // using the circumference as period.
    if (!bounded) {
        for (int i = 0; i < out.count; ++i)
            wrapArcPosition(out.sThis[i], kTwoPi * radius(), m_stationSpan);
    }
    return true;
}

bool Elem_Arc::offsetElem(
    double d, double minimumLength, ElemList& out, Vec3& newStart, Vec3& newEnd, double& newPlanLength) const
{
    out.clear();
    // dd is the change of radius. The left of counterclockwise travel is towards the centre, so d
    // = 2 turns radius 5 into 3, while clockwise it becomes 7.
    const double dd = m_ccw ? -d : d;
    const double r = radius();
    const double l = m_planLength;
    const bool degenerate = r <= l * 1e-16 || r <= 0.0;
    // The length scales with the radius: length 10 at radius 5 becomes 6 at radius 3. An offset
    // past the centre makes it negative, so it is refused for any minimum.
    const bool accepted = !degenerate && std::fabs(minimumLength) < (r + dd) * l / r;
    auto copy = std::make_unique<Elem_Arc>(*this);
    copy->aux2 = aux1;
    const Vec2 u1 = unitRadial(m_p1, m_c), u2 = unitRadial(m_p2, m_c);
    copy->m_p1.x += dd * u1.x;
    copy->m_p1.y += dd * u1.y;
    copy->m_p2.x += dd * u2.x;
    copy->m_p2.y += dd * u2.y;
    copy->update();
    // The end points and length are reported even when the copy is refused, so the return value
    // tells whether out holds an element.
    newStart = copy->m_p1;
    newEnd = copy->m_p2;
    newPlanLength = degenerate ? 0.0 : (r + dd) * l / r;
    if (accepted)
        out.append(std::move(copy));
    return accepted;
}

bool Elem_Arc::offset(double d, ElemList& out) const
{
    out.clear();
    const double dd = m_ccw ? -d : d;
    const double r = radius();
    const double l = m_planLength;
    // Same radius rule as offsetElem with a fixed limit: the new plan length must be at least
    // 5e-5.
    if (r < l * 1e-16 || r <= 0.0 || (-dd - r) * l / r > -5e-5)
        return false;
    auto copy = std::make_unique<Elem_Arc>(*this);
    copy->aux2 = aux1;
    const Vec2 u1 = unitRadial(m_p1, m_c), u2 = unitRadial(m_p2, m_c);
    copy->m_p1.x += dd * u1.x;
    copy->m_p1.y += dd * u1.y;
    copy->m_p2.x += dd * u2.x;
    copy->m_p2.y += dd * u2.y;
    copy->update();
    out.append(std::move(copy));
    return true;
}

bool Elem_Arc::split(double station, ElemList& out) const
{
    out.clear();
    Vec3 p;
    // A cut within 1e-4 of either end would leave a sliver, so the caller gets one whole copy and
    // false.
    if (station - m_bPar < 1e-4 || station - m_bPar > m_stationSpan - 1e-4 || !getPntAtPar(station, p)) {
        out.append(cloneUnique());
        return false;
    }
    auto first = std::make_unique<Elem_Arc>(*this);
    auto second = std::make_unique<Elem_Arc>(*this);
    // Both pieces start as copies and keep centre, direction, id and tags. With bPar 10 and span
    // 8, a cut at station 13 gives spans 3 and 5, the second starting at 13. Update must follow,
    // since the copied lengths are still those of the whole arc.
    first->m_p2 = p;
    second->m_p1 = p;
    second->m_bPar = station;
    first->update();
    second->update();
    out.append(std::move(first));
    out.append(std::move(second));
    return true;
}

bool Elem_Arc::splitInHalves(ElemList::Iterator& before) const
{
    if (!before.list() || isVertical())
        return false;
    // An arc of less than half a turn stays whole, so that halving the
    // halves again comes to an end; a half circle whose computed length
    // falls a rounding short of pi still counts as one.
    const double r = radius();
    // Plan length over radius is the sweep in radians. A three-quarter arc of about 4.71 is halved
    // into two of about 2.36, which a further call leaves whole. The negated comparison also
    // rejects a radius that is not a number.
    if (!(r > 0.0) || m_planLength / r < std::numbers::pi - 1e-12)
        return false;
    ElemList pieces;
    if (!split(m_bPar + m_stationSpan / 2.0, pieces) || pieces.count() != 2)
        return false;
    ElemList::Node* chain = pieces.head();
    // The nodes leave pieces before it goes out of scope, so the list no longer owns them and the
    // same elements go into the target.
    pieces.unlinkRange(chain, nullptr);
    return before.insert(chain, 2);
}

void Elem_Arc::setStartPnt(const Vec2& p, bool check)
{
    if (check && planDist(m_p1, p) > 0.001)
        contPanic(901);
    // Length and station are saved because update overwrites the length.
    const double oldLength = m_length;
    const double oldBPar = m_bPar;
    m_p1.x = p.x;
    m_p1.y = p.y;
    recentreArc(m_p1, m_p2, m_c);
    update();
    // Holds the end station so that the following element still fits: from bPar 10 and length 8,
    // growing to 9 moves bPar to 9 and the end stays at 18.
    m_bPar = oldBPar + oldLength - m_length;
}

void Elem_Arc::setEndPnt(const Vec2& p, bool check)
{
    if (check && planDist(m_p2, p) > 0.001)
        contPanic(901);
    m_p2.x = p.x;
    m_p2.y = p.y;
    // The old centre no longer suits the moved end, so it is recomputed before the lengths are.
    // bPar stays, and the end station follows the new length.
    recentreArc(m_p1, m_p2, m_c);
    update();
}

void Elem_Arc::transform(const Trf2& t)
{
    const Vec2 a = mapped(t, m_p1), b = mapped(t, m_p2), c = mapped(t, m_c);
    m_p1.x = a.x;
    m_p1.y = a.y;
    m_p2.x = b.x;
    m_p2.y = b.y;
    m_c = Vec2(c.x, c.y);
    // Mapping the three points does not carry the direction, so a reflection has to flip it;
    // otherwise the arc would run round the other side.
    if (isMirroring(t))
        m_ccw = !m_ccw;
    update();
}

// ---------------------------------------------------------------- Elem_Circle

Elem_Circle::Elem_Circle(const Vec3& p1, const Vec2& centre, bool ccw)
    : m_p1(p1)
    , m_p2(p1)
    , m_c(centre)
    , m_ccw(ccw)
{
    valid = false;
    update();
}

// One full turn that may climb: the end takes its height from p2 but its plan position from p1.
Elem_Circle::Elem_Circle(const Vec3& p1, const Vec3& p2, const Vec2& centre, bool ccw)
    : m_p1(p1)
    , m_p2(p1.x, p1.y, p2.z)
    , m_c(centre)
    , m_ccw(ccw)
{
    valid = false;
    update();
}

Elem_Circle::Elem_Circle(const Elem_Circle& other)
    : Elem(other)
    , m_p1(other.m_p1)
    , m_p2(other.m_p2)
    , m_c(other.m_c)
    , m_ccw(other.m_ccw)
{
    m_p2.x = m_p1.x;
    m_p2.y = m_p1.y;
    m_p2.isDerivative = false;
}

Elem* Elem_Circle::clone(bool) const
{
    return new Elem_Circle(*this);
}

double Elem_Circle::radius() const
{
    return planDist(m_p1, m_c);
}

void Elem_Circle::update()
{
    // Restores the rule that both ends share one plan position, so edits need to move just m_p1.
    m_p2.x = m_p1.x;
    m_p2.y = m_p1.y;
    const double r = radius();
    m_planLength = kTwoPi * r;
    const double dz = m_p2.z - m_p1.z;
    m_length = m_stationSpan = std::sqrt(dz * dz + m_planLength * m_planLength);
    setCorners(Vec3(m_c.x - r, m_c.y - r, m_p1.z), Vec3(m_c.x + r, m_c.y + r, m_p2.z));
}

bool Elem_Circle::getPntAtPar(double station, Vec3& out) const
{
    return circlePoint(m_p1, m_p2, m_c, m_ccw, m_bPar, m_planLength, m_stationSpan, station, out);
}

Vec2 Elem_Circle::getStartDir() const
{
    return turnTangent(unitRadial(m_p1, m_c), m_ccw);
}

bool Elem_Circle::getDirAtPar(double station, Vec2& out) const
{
    Vec3 p;
    const bool ok = getPntAtPar(station, p);
    out = turnTangent(unitRadial(ok ? p : m_p1, m_c), m_ccw);
    return ok;
}

double Elem_Circle::getStartCurv() const
{
    const double r = radius();
    return m_ccw ? 1.0 / r : -1.0 / r;
}

double Elem_Circle::getAreaPart() const
{
    const double r = radius();
    return (m_ccw ? 1.0 : -1.0) * kHalfTurn * r * r;
}

double Elem_Circle::getMomentXPart() const
{
    const double r = radius();
    // The centre is the centroid of the disc, so the moment is the signed area times its
    // coordinate.
    return (m_ccw ? 1.0 : -1.0) * kHalfTurn * r * r * m_c.x;
}

double Elem_Circle::getMomentYPart() const
{
    const double r = radius();
    return (m_ccw ? 1.0 : -1.0) * kHalfTurn * r * r * m_c.y;
}

double Elem_Circle::getSweep() const
{
    return m_ccw ? kTwoPi : -kTwoPi;
}

void Elem_Circle::reverse()
{
    // Lengths and box do not depend on the direction, so no update is needed.
    m_ccw = !m_ccw;
}

bool Elem_Circle::projectPlan(
    const Vec2& q, double tolerance, bool, Vec2& foot, double& position, double& signedDistance) const
{
    // A full circle has no outside along its length, so the projection is unbounded and the end
    // point fallback of closestPnt is not reached.
    projectOnArc(q, m_p1, m_p1, m_c, m_ccw, false, tolerance, foot, position, signedDistance);
    return true;
}

bool Elem_Circle::intersectPair(const Elem& other, IsectMode mode, bool touching, PairPoints& out) const
{
    const bool extended = mode == IsectMode::Extended;
    const bool touch = mode == IsectMode::NoTouch ? false : touching;
    const double t = mode == IsectMode::NoTouch ? 2e-4 : 1e-4;
    const double r = radius();
    // The arc primitives take two end points, so the circle is passed as the half from its start
    // to the point opposite, with bounds off. For centre (0, 0) and start (2, 0) that is (-2, 0).
    const Vec2 opposite(2.0 * m_c.x - m_p1.x, 2.0 * m_c.y - m_p1.y);
    double otherLength = 0.0;
    if (other.isLine()) {
        out.count = intersectLineArc(other.getStartPnt(), other.getEndPnt(), m_p1, opposite, m_c, m_ccw, false, touch,
            t, out.point[0], out.point[1], out.sOther[0], out.sOther[1], out.sThis[0], out.sThis[1]);
        otherLength = other.planLength();
    }
    else if (other.isArc()) {
        const Elem_Arc& arc = static_cast<const Elem_Arc&>(other);
        out.count = intersectArcArc(arc.m_p1, arc.m_p2, arc.m_c, arc.m_ccw, m_p1, opposite, m_c, m_ccw, false, touch, t,
            out.point[0], out.point[1], out.sOther[0], out.sOther[1], out.sThis[0], out.sThis[1]);
        otherLength = arcLength2D(arc.m_p1, arc.m_p2, arc.m_c, arc.m_ccw);
        // A crossing just before the arc's start comes back from the
        // primitive as nearly a full turn; it belongs at the start.
        if (!extended) {
            // With a circumference of 20, position 19.99995 becomes -0.00005, which the range
            // check below accepts.
            const double full = kTwoPi * arc.radius();
            for (int i = 0; i < out.count; ++i)
                if (out.sOther[i] - full >= -t)
                    out.sOther[i] -= full;
        }
    }
    else {
        const Elem_Circle& circle = static_cast<const Elem_Circle&>(other);
        const Vec2 otherOpposite(2.0 * circle.m_c.x - circle.m_p1.x, 2.0 * circle.m_c.y - circle.m_p1.y);
        out.count = intersectArcArc(m_p1, opposite, m_c, m_ccw, circle.m_p1, otherOpposite, circle.m_c, circle.m_ccw,
            false, touch, t, out.point[0], out.point[1], out.sThis[0], out.sThis[1], out.sOther[0], out.sOther[1]);
        // Two full circles need no range check, since each position lies on both.
        return true;
    }
    // The primitives ran unbounded, so crossings beyond the line's or arc's ends are dropped here;
    // an extended query keeps them.
    if (!extended)
        out.count = keepInRange(out.count, t, kTwoPi * r, otherLength, out.point, out.sThis, out.sOther);
    return true;
}

namespace {

int32_t keepInRange(
    int32_t count, double t, double lengthThis, double lengthOther, Vec2* point, double* sThis, double* sOther)
{
    auto inRange = [&](int i) {
        return -t <= sThis[i] && sThis[i] <= lengthThis + t && -t <= sOther[i] && sOther[i] <= lengthOther + t;
    };
    // The second crossing is tested first, so that it is already known to be good if it has to
    // move into the first slot. If both fail, the count goes from 2 to 1 to 0.
    if (count == 2 && !inRange(1))
        count = 1;
    if (count >= 1 && !inRange(0)) {
        point[0] = point[1];
        sThis[0] = sThis[1];
        sOther[0] = sOther[1];
        --count;
    }
    return count;
}

} // namespace

bool Elem_Circle::offsetElem(
    double d, double minimumLength, ElemList& out, Vec3& newStart, Vec3& newEnd, double& newPlanLength) const
{
    out.clear();
    const double dd = m_ccw ? -d : d;
    const double r = radius();
    // The new circumference, negative when the offset passes the centre and then refused below. A
    // clockwise circle of radius 5 with d = 2 grows to radius 7, about 43.98.
    const double c = kTwoPi * (r + dd);
    auto copy = std::make_unique<Elem_Circle>(*this);
    copy->aux2 = aux1;
    const Vec2 u = unitRadial(m_p1, m_c);
    copy->m_p1.x += dd * u.x;
    copy->m_p1.y += dd * u.y;
    copy->update();
    newStart = copy->m_p1;
    newEnd = copy->m_p2;
    newPlanLength = c;
    const bool accepted = std::fabs(minimumLength) < c;
    if (accepted)
        out.append(std::move(copy));
    return accepted;
}

bool Elem_Circle::offset(double d, ElemList& out) const
{
    out.clear();
    const double dd = m_ccw ? -d : d;
    const double r = radius();
    // Refuses a new circumference below 5e-5, which includes a radius shrunk past zero.
    if ((-dd - r) * kTwoPi > -5e-5)
        return false;
    auto copy = std::make_unique<Elem_Circle>(*this);
    copy->aux2 = aux1;
    const Vec2 u = unitRadial(m_p1, m_c);
    copy->m_p1.x += dd * u.x;
    copy->m_p1.y += dd * u.y;
    copy->update();
    out.append(std::move(copy));
    return true;
}

bool Elem_Circle::split(double station, ElemList& out) const
{
    Vec3 p;
    if (station - m_bPar < 1e-4 || station - m_bPar > m_stationSpan - 1e-4 || !getPntAtPar(station, p)) {
        out.append(cloneUnique());
        return false;
    }
    // The second arc ends at m_p2, so a climbing circle keeps its end height.
    auto first = std::make_unique<Elem_Arc>(m_p1, p, m_c, m_ccw);
    auto second = std::make_unique<Elem_Arc>(p, m_p2, m_c, m_ccw);
    // The arcs are built new instead of copied, so the stations, id and aux1 to aux3 have to be
    // handed over explicitly.
    first->setBPar(m_bPar);
    second->setBPar(station);
    for (Elem* e : { static_cast<Elem*>(first.get()), static_cast<Elem*>(second.get()) }) {
        e->setId(m_id);
        e->aux1 = aux1;
        e->aux2 = aux2;
        e->aux3 = aux3;
    }
    out.append(std::move(first));
    out.append(std::move(second));
    return true;
}

void Elem_Circle::setStartPnt(const Vec2& p, bool check)
{
    if (check && planDist(m_p1, p) > 0.001)
        contPanic(901);
    const double oldLength = m_length;
    const double oldBPar = m_bPar;
    m_p1.x = p.x;
    m_p1.y = p.y;
    // The centre stays, so moving the start changes the radius, unlike the arc, which gets a new
    // centre. The end station is held as for the arc.
    update();
    m_bPar = oldBPar + oldLength - m_length;
}

void Elem_Circle::setEndPnt(const Vec2& p, bool check)
{
    if (check && planDist(m_p1, p) > 0.001)
        contPanic(901);
    // Both ends share one plan position, so moving the end moves m_p1, and update carries m_p2
    // along. Here bPar stays and the end station changes.
    m_p1.x = p.x;
    m_p1.y = p.y;
    update();
}

void Elem_Circle::transform(const Trf2& t)
{
    // Mapping start and centre is enough, because update sets the end's plan position and takes
    // the radius from these two.
    const Vec2 a = mapped(t, m_p1), c = mapped(t, m_c);
    m_p1.x = a.x;
    m_p1.y = a.y;
    m_c = Vec2(c.x, c.y);
    if (isMirroring(t))
        m_ccw = !m_ccw;
    update();
}

} // namespace Ulv
