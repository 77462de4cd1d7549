/*
 * Holds the work shared by the contour elements: ordering crossings, nearest points, intersections
 * and space tangents. Subclasses answer in plan through projectPlan, fallbackToStart and
 * intersectPair, and the code here turns their positions into stations and 3D points. The three
 * public intersection calls differ in the mode they pass to intersectImpl, which rejects by box,
 * asks one of the two elements for the pair and returns sorted records.
 */
#include "base/geometry/Elem.h"

#include "base/Exceptions.h"
#include "base/geometry/ElemGeometry.h"

#include <cmath>
#include <utility>

namespace Ulv {

void ElemIsect::swapSides()
{
    std::swap(dirThis, dirOther);
    std::swap(stationThis, stationOther);
    std::swap(curvatureThis, curvatureOther);
}

namespace {

// Closeness within 1e-4 does not carry over: of the stations 0, 0.00008 and 0.00016, each equals
// its neighbour, yet the first comes before the third.
bool comesBefore(const ElemIsect& a, const ElemIsect& b)
{
    if (a.stationThis < b.stationThis - 1e-4)
        return true;
    if (std::fabs(a.stationThis - b.stationThis) <= 1e-4)
        return a.stationOther < b.stationOther;
    return false;
}

} // namespace

void sortIsectList(ElemIsectList& list)
{
    // In place on the ring's payloads: lists hold a handful of records, and
    // this runs after every intersection query.
    if (list.count() < 2)
        return;
    ElemIsectList::Node* const head = list.head();
    for (ElemIsectList::Node* n = head->next; n != head; n = n->next) {
        if (!comesBefore(n->value, n->prev->value))
            continue;
        // The record is copied out because the shift below overwrites its slot. The stop at head
        // is needed too, since the ring's node before head is the last one.
        const ElemIsect r = n->value;
        ElemIsectList::Node* j = n;
        while (j != head && comesBefore(r, j->prev->value)) {
            j->value = j->prev->value;
            j = j->prev;
        }
        j->value = r;
    }
}

Elem::Elem() = default;

// A copy keeps station, id, colour and owner tags, so two elements may share an id. The attachment
// is not taken over and starts as null.
Elem::Elem(const Elem& other)
    : Persistable()
    , Rect_Ax(other)
    , m_length(other.m_length)
    , m_stationSpan(other.m_stationSpan)
    , m_planLength(other.m_planLength)
    , m_bPar(other.m_bPar)
    , m_id(other.m_id)
    , m_color(other.m_color)
    , m_attachment(nullptr)
{
    aux1 = other.aux1;
    aux2 = other.aux2;
    aux3 = other.aux3;
    auxFlag = other.auxFlag;
    valid = true;
}

Elem::~Elem() = default;

double Elem::checkedCoordinate(double v)
{
    if (!std::isfinite(v))
        throw StreamCorruptedException("Elem: coordinate is not finite");
    return v;
}

Vec3 Elem::spaceTangent(const Vec2& planTangent) const
{
    // The unit plan tangent is stretched to the plan length before the height is added. For plan
    // length 3 and a rise of 4, (1, 0) becomes (3, 0, 4) and then (0.6, 0, 0.8).
    Vec3 t(planTangent.x * m_planLength, planTangent.y * m_planLength, getEndPnt().z - getStartPnt().z);
    t.normalize();
    return t;
}

bool Elem::getDir3AtPar(double station, Vec3& out) const
{
    Vec2 d;
    const bool ok = getDirAtPar(station, d);
    out = spaceTangent(d);
    return ok;
}

bool Elem::combineWith(const Elem&, double, double) const
{
    return false;
}

bool Elem::closestPnt(
    const Vec3& q, double tolerance, bool bounded, Vec3& foot, double& station, double& signedDistance) const
{
    Vec2 f;
    double s = 0.0, d = 0.0;
    if (projectPlan(q, tolerance, bounded, f, s, d)) {
        if (isVertical())
            return false;
        // The plan position is scaled to 3D length: with plan length 3, span 5 and bPar 10,
        // position 1.5 gives station 12.5. The vertical test above guards the division.
        station = s * m_stationSpan / m_planLength + m_bPar;
        Vec3 p;
        const bool ok = getPntAtPar(station, p);
        foot = Vec3(f.x, f.y, p.z, f.isDerivative);
        signedDistance = d;
        return ok;
    }
    const bool atStart = fallbackToStart(q, s);
    const Vec3& end = atStart ? getStartPnt() : getEndPnt();
    foot = end;
    station = atStart ? m_bPar : m_bPar + m_length;
    signedDistance = std::hypot(q.x - end.x, q.y - end.y);
    const Vec3 tangent = atStart ? getStartDir3() : getEndDir3();
    // The cross product gives the side, positive to the left of travel. Going along +x, a point 2
    // above the end gets +2 and one 2 below gets -2.
    if (tangent.x * (q.y - end.y) - tangent.y * (q.x - end.x) < 0.0)
        signedDistance = -signedDistance;
    return true;
}

// Unlike closestPnt there is no fallback to an end point: if the projection is refused or the
// element is vertical, the outputs stay untouched.
bool Elem::projectPnt(const Vec3& q, double tolerance, Vec3& foot, double& station, double& signedDistance) const
{
    Vec2 f;
    double s = 0.0, d = 0.0;
    if (!projectPlan(q, tolerance, true, f, s, d))
        return false;
    if (isVertical())
        return false;
    station = s * m_stationSpan / m_planLength + m_bPar;
    Vec3 p;
    const bool ok = getPntAtPar(station, p);
    foot = Vec3(f.x, f.y, p.z, f.isDerivative);
    signedDistance = d;
    return ok;
}

bool Elem::intersectWithin(const Elem& other, bool countTouching, ElemIsectList& out) const
{
    return intersectImpl(other, IsectMode::Within, countTouching, out);
}

bool Elem::intersectNoTouch(const Elem& other, ElemIsectList& out) const
{
    return intersectImpl(other, IsectMode::NoTouch, false, out);
}

bool Elem::intersectExtended(const Elem& other, bool countTouching, ElemIsectList& out) const
{
    return intersectImpl(other, IsectMode::Extended, countTouching, out);
}

bool Elem::intersectImpl(const Elem& other, IsectMode mode, bool touching, ElemIsectList& out) const
{
    out.clear();
    // The box test is skipped for extended crossings, because the infinite line or full circle can
    // cross far outside the boxes.
    if (mode != IsectMode::Extended) {
        constexpr double m = 2e-4;
        if (other.minCorner.x - m > maxCorner.x || minCorner.x > other.maxCorner.x + m
            || other.minCorner.y - m > maxCorner.y || minCorner.y > other.maxCorner.y + m)
            return false;
    }
    PairPoints pair;
    if (!intersectPair(other, mode, touching, pair)) {
        // The pair belongs to the other element, as when an arc meets a circle. It computes the
        // records from its own side, so the sides are swapped back and the list is sorted again by
        // this element's stations.
        other.intersectImpl(*this, mode, touching, out);
        for (auto it = out.begin(); !it.atEnd(); it.next())
            it->swapSides();
        sortIsectList(out);
        return !out.isEmpty();
    }
    for (int32_t i = 0; i < pair.count; ++i) {
        if (isVertical())
            break;
        // A vertical partner has no finite station for the crossing: no record.
        if (other.isVertical())
            break;
        ElemIsect rec;
        rec.stationThis = m_bPar + pair.sThis[i] * m_stationSpan / m_planLength;
        Vec3 p;
        if (!getPntAtPar(rec.stationThis, p))
            break;
        rec.point = Vec3(pair.point[i].x, pair.point[i].y, p.z);
        getDir3AtPar(rec.stationThis, rec.dirThis);
        // Curvature is constant along a line, arc or circle, so the start value holds at the
        // crossing.
        rec.curvatureThis = getStartCurv();
        rec.stationOther = other.m_bPar + pair.sOther[i] * other.m_stationSpan / other.m_planLength;
        other.getDir3AtPar(rec.stationOther, rec.dirOther);
        rec.curvatureOther = other.getStartCurv();
        out.append(rec);
    }
    sortIsectList(out);
    return !out.isEmpty();
}

bool Elem::midPoint(Vec3& out) const
{
    // A range below 1e-16 of the length cannot be halved meaningfully.
    const double station = std::fabs(m_stationSpan) < 1e-16 * std::fabs(m_length) ? m_bPar : m_bPar + m_length / 2.0;
    return getPntAtPar(station, out);
}

} // namespace Ulv
