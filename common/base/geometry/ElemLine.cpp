/*
 * Implements the straight element on two 3D end points, from which update() derives the lengths
 * and the plan box. Stations run along the 3D length, while projection, crossing and offsetting
 * work in the plan and leave the heights alone. Each method that changes an end point in place
 * finishes its change with update(); the station m_bPar is separate state that update() does not
 * touch. Offsetting and splitting leave this element as it is and hand new ones to the output
 * list.
 */
#include "base/geometry/ElemLine.h"

#include "base/geometry/ElemGeometry.h"

#include <cmath>
#include <utility>

namespace Ulv {

Elem_Line::Elem_Line(const Vec3& p1, const Vec3& p2)
    : m_p1(p1)
    , m_p2(p2)
{
    valid = false;
    update();
}

Elem_Line::Elem_Line(const Elem_Line& other)
    : Elem(other)
    , m_p1(other.m_p1)
    , m_p2(other.m_p2)
{
}

Elem* Elem_Line::clone(bool) const
{
    return new Elem_Line(*this);
}

void Elem_Line::update()
{
    const double dx = m_p2.x - m_p1.x;
    const double dy = m_p2.y - m_p1.y;
    const double dz = m_p2.z - m_p1.z;
    m_planLength = std::sqrt(dx * dx + dy * dy);
    // The station span includes the slope: from (0,0,0) to (3,4,12) the plan length is 5 but the
    // span is 13.
    m_length = m_stationSpan = std::sqrt(dx * dx + dy * dy + dz * dz);
    setCorners(m_p1, m_p2);
}

void Elem_Line::setStartZ(double z)
{
    m_p1.z = z;
    update();
}

void Elem_Line::setEndZ(double z)
{
    m_p2.z = z;
    update();
}

bool Elem_Line::getPntAtPar(double station, Vec3& out) const
{
    Vec3 u = m_p2 - m_p1;
    // A segment without length keeps a zero direction, so any station gives its start point. There
    // is no range check: stations outside the span extrapolate.
    if (m_length > 0.0)
        u = u / m_length;
    const double s = station - m_bPar;
    out = Vec3(m_p1.x + s * u.x, m_p1.y + s * u.y, m_p1.z + s * u.z);
    return true;
}

Vec2 Elem_Line::getStartDir() const
{
    Vec2 d(m_p2.x - m_p1.x, m_p2.y - m_p1.y);
    normalize2D(d);
    return d;
}

bool Elem_Line::getDirAtPar(double, Vec2& out) const
{
    out = getStartDir();
    return true;
}

double Elem_Line::getAreaPart() const
{
    // This is the integral of -(y - y1) dx, the triangle above the start height alone; from (0,0)
    // to (4,2) it is -4. For the area of a closed outline the rectangles -y1 * (x2 - x1) must be
    // added.
    return -(m_p2.x - m_p1.x) * (m_p2.y - m_p1.y) / 2.0;
}

double Elem_Line::getMomentXPart() const
{
    const double x1 = m_p1.x, y1 = m_p1.y, x2 = m_p2.x, y2 = m_p2.y;
    // Equals the integral of x * x / 2 dy, so the sum over a closed counter-clockwise outline is
    // the area integral of x. Unlike the area part it needs no further term.
    return (x2 - x1) * (y2 - y1) * (2.0 * x1 + x2) / 6.0 + x1 * x1 * (y2 - y1) / 2.0;
}

double Elem_Line::getMomentYPart() const
{
    const double x1 = m_p1.x, y1 = m_p1.y, x2 = m_p2.x, y2 = m_p2.y;
    return (y2 - y1) * (x1 - x2) * (2.0 * y1 + y2) / 6.0 + y1 * y1 * (x1 - x2) / 2.0;
}

void Elem_Line::reverse()
{
    std::swap(m_p1, m_p2);
    update();
}

bool Elem_Line::projectPlan(
    const Vec2& q, double tolerance, bool bounded, Vec2& foot, double& position, double& signedDistance) const
{
    return projectOnSegment(q, m_p1, m_p2, bounded, tolerance, foot, position, signedDistance);
}

bool Elem_Line::intersectPair(const Elem& other, IsectMode mode, bool, PairPoints& out) const
{
    // False means that this pair is not handled here; two lines that do not cross answer true with
    // a count of 0.
    if (!other.isLine())
        return false;
    const Elem_Line& line = static_cast<const Elem_Line&>(other);
    out.count = 0;
    Vec2 p;
    double sa = 0.0, sb = 0.0;
    if (intersectLineLine(m_p1, m_p2, line.m_p1, line.m_p2, mode != IsectMode::Extended, 1e-4, p, sa, sb)) {
        out.point[0] = p;
        out.sThis[0] = sa;
        out.sOther[0] = sb;
        out.count = 1;
    }
    return true;
}

Elem_Line* Elem_Line::offsetCopy(double d) const
{
    auto* copy = new Elem_Line(*this);
    copy->aux2 = aux1;
    const Vec2 u = getStartDir();
    // The left normal: a positive d moves the line to the left, so (0,0)-(10,0) with d = 2 ends up
    // at y = 2.
    const Vec2 n(-u.y, u.x);
    copy->m_p1.x += d * n.x;
    copy->m_p1.y += d * n.y;
    copy->m_p2.x += d * n.x;
    copy->m_p2.y += d * n.y;
    copy->update();
    return copy;
}

bool Elem_Line::offsetElem(double d, double, ElemList& out, Vec3& newStart, Vec3& newEnd, double& newPlanLength) const
{
    out.clear();
    std::unique_ptr<Elem_Line> copy(offsetCopy(d));
    // The end points must be read before the copy is moved into the list.
    newStart = copy->m_p1;
    newEnd = copy->m_p2;
    newPlanLength = 0.0;
    out.append(std::move(copy));
    return true;
}

bool Elem_Line::offset(double d, ElemList& out) const
{
    out.clear();
    out.append(std::unique_ptr<Elem>(offsetCopy(d)));
    return true;
}

bool Elem_Line::split(double station, ElemList& out) const
{
    // Clearing destroys what the list owns, so out must not be the list that holds this element.
    out.clear();
    Vec3 p;
    if (station - m_bPar < 1e-4 || station - m_bPar > m_stationSpan - 1e-4 || !getPntAtPar(station, p)) {
        out.append(cloneUnique());
        return false;
    }
    auto first = std::make_unique<Elem_Line>(*this);
    auto second = std::make_unique<Elem_Line>(*this);
    first->m_p2 = p;
    second->m_p1 = p;
    // With m_bPar 10 and a span of 5, a split at 12 leaves 10-12 in the first part and 12-15 in
    // the second, so the stations stay continuous.
    second->m_bPar = station;
    first->update();
    second->update();
    out.append(std::move(first));
    out.append(std::move(second));
    return true;
}

void Elem_Line::setStartPnt(const Vec2& p, bool check)
{
    if (check && std::hypot(m_p1.x - p.x, m_p1.y - p.y) > 0.001)
        contPanic(901);
    const double oldLength = m_length;
    const double oldBPar = m_bPar;
    m_p1.x = p.x;
    m_p1.y = p.y;
    update();
    // Keeps the station of the end fixed: with m_bPar 10 and length 5, a start moved in to leave
    // length 4 begins at 11 and still ends at 15. setEndPnt keeps the start station instead.
    m_bPar = oldBPar + oldLength - m_length;
}

void Elem_Line::setEndPnt(const Vec2& p, bool check)
{
    if (check && std::hypot(m_p2.x - p.x, m_p2.y - p.y) > 0.001)
        contPanic(901);
    m_p2.x = p.x;
    m_p2.y = p.y;
    update();
}

void Elem_Line::transform(const Trf2& t)
{
    Vec2 a(m_p1.x, m_p1.y), b(m_p2.x, m_p2.y);
    t.apply(a);
    t.apply(b);
    m_p1.x = a.x;
    m_p1.y = a.y;
    m_p2.x = b.x;
    m_p2.y = b.y;
    update();
}

bool Elem_Line::combineWith(const Elem& other, double value, double extra) const
{
    if (other.isLine())
        return false;
    // The other type must handle a line itself; handing the call back would recurse without end.
    return other.combineWith(*this, -value, extra);
}

} // namespace Ulv
