/*
 * Measures, draws, bounds, stores and intersects the lines, arcs and circles of a sketch, and
 * keeps them in groups that own them. Hit tests apply an element's own 3D transformation;
 * painting, boxes and intersection counts put the caller's 2D transformation after it. Curves are
 * replaced by chords, their number chosen from the radius and an allowed deviation. Elements are
 * stored through field tables, base class first. After a group is read, its hook removes repeated
 * elements and gives each remaining one its own points and transformation, because a stream can
 * name one object in several places.
 */
#include "measurement/MsrSketchElem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <utility>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/geometry/ElemGeometry.h"
#include "base/geometry/PGeometry.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"

namespace TqnSD {

namespace {

// Slack in length units, used both in the range tests here and in the calls to the intersection
// functions, so a crossing just beyond an end still counts.
constexpr double kTol = 1e-4;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

Ulv::Vec2 xy(const Ulv::Vec3& v)
{
    return Ulv::Vec2(v.x, v.y);
}

double cross(const Ulv::Vec2& a, const Ulv::Vec2& b)
{
    return a.x * b.y - a.y * b.x;
}

double dot(const Ulv::Vec2& a, const Ulv::Vec2& b)
{
    return a.x * b.x + a.y * b.y;
}

// Truncated towards zero; NaN becomes 0 and values beyond the range clamp.
int32_t toDevice(double v)
{
    // NaN has to be caught first: it fails both range comparisons below and would reach the cast,
    // which is undefined for NaN and for values outside the int32_t range. An ordinary value such
    // as -2.7 becomes -2.
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// (x, y) of p turned about c by angle a; z given.
Ulv::Vec3 turned(const Ulv::Vec3& p, const Ulv::Vec3& c, double a, double z)
{
    // The offset from c is rotated and then added back. With p = (2, 0), c = (1, 0) and a quarter
    // turn, the offset (1, 0) becomes (0, 1) and the result is (1, 1).
    const double ca = std::cos(a);
    const double sa = std::sin(a);
    const double dx = p.x - c.x;
    const double dy = p.y - c.y;
    return Ulv::Vec3(c.x + dx * ca - dy * sa, c.y + dx * sa + dy * ca, z);
}

// Perpendicular distance from q to the chord a-b when the foot falls on it
// (within 1e-10 of its ends); false for a chord of no length.
bool chordDistance(const Ulv::Vec2& q, const Ulv::Vec2& a, const Ulv::Vec2& b, double& d)
{
    const Ulv::Vec2 ab = b - a;
    const double len = std::sqrt(dot(ab, ab));
    // The negated comparison also turns away a NaN length. On each false return d is left
    // untouched, so callers may read it only after a true result.
    if (!(len >= 1e-10))
        return false;
    const Ulv::Vec2 u(ab.x / len, ab.y / len);
    const Ulv::Vec2 aq = q - a;
    const double t = dot(aq, u);
    if (t < -1e-10 || t > len + 1e-10)
        return false;
    // As u has length 1, the cross product is the distance itself and needs no further division.
    d = std::fabs(cross(u, aq));
    return true;
}

// The 2x2 linear part of a transform reverses orientation.
bool mirrors(const Ulv::Trf3& t)
{
    // The sign of the determinant decides: scaling y by -1 gives 1 * -1 - 0 = -1, a reversal,
    // while a plain rotation gives 1.
    return t.m[0][0] * t.m[1][1] - t.m[0][1] * t.m[1][0] < 0.0;
}

// The geometry of one element under its transforms, for the intersection count.
struct Placed {
    int32_t kind = -1;
    Ulv::Vec2 p1, p2, c;
    bool ccw = true;
};

bool inRange(double pos, double length)
{
    return pos >= -kTol && pos <= length + kTol;
}

// Along an unbounded arc a position just before the start reads as a full
// turn; bring it back so that the range test sees it as slightly negative.
double wrapped(double pos, double full)
{
    // With a full turn of 10, position 9.99995 becomes -0.00005, which inRange accepts as lying at
    // the start; 9.9 would become -0.1, beyond the slack, and is returned unchanged.
    return pos - full >= -kTol ? pos - full : pos;
}

// Finds the one point where two segments cross, then checks its position along both. Parallel
// segments count 0, even when they lie on top of each other.
int32_t countLineLine(const Placed& a, const Placed& b)
{
    const double la = a.p1.distance(a.p2);
    const double lb = b.p1.distance(b.p2);
    // The longer one is the reference; the second's when equally long.
    const Placed& ref = la > lb ? a : b;
    const Placed& oth = la > lb ? b : a;
    const double lr = std::max(la, lb);
    const double lo = std::min(la, lb);
    if (!(lr > 0.0))
        return 0;
    const Ulv::Vec2 u((ref.p2.x - ref.p1.x) / lr, (ref.p2.y - ref.p1.y) / lr);
    const Ulv::Vec2 d = oth.p2 - oth.p1;
    const double transverse = cross(u, d);
    // Here u is a unit vector and d is not, so the value is the shorter length times the sine of
    // the angle. It vanishes for parallel lines and also for an other line of no length, which
    // keeps the division below valid.
    if (!(std::fabs(transverse) >= 1e-12))
        return 0;
    // oth.p1 + s * d crosses the reference line where its transverse offset is 0.
    const Ulv::Vec2 w = oth.p1 - ref.p1;
    // For a reference from (0, 0) to (4, 0) and another line from (1, -1) to (1, 1), transverse is
    // 2 and cross(u, w) is -1, so s is 0.5 and the crossing is (1, 0).
    const double s = -cross(u, w) / transverse;
    const Ulv::Vec2 x(oth.p1.x + s * d.x, oth.p1.y + s * d.y);
    const double posRef = dot(x - ref.p1, u);
    // s is a fraction of the other line; multiplying by its length gives a distance, so that kTol
    // means the same on both lines.
    const double posOth = s * lo;
    return inRange(posRef, lr) && inRange(posOth, lo) ? 1 : 0;
}

int32_t countLineArc(const Placed& l, const Placed& a)
{
    Ulv::Vec2 q1, q2;
    double s1, s2, t1, t2;
    return Ulv::intersectLineArc(l.p1, l.p2, a.p1, a.p2, a.c, a.ccw, true, true, kTol, q1, q2, s1, s2, t1, t2);
}

int32_t countArcArc(const Placed& a, const Placed& b)
{
    Ulv::Vec2 q1, q2;
    double s1, s2, t1, t2;
    return Ulv::intersectArcArc(
        a.p1, a.p2, a.c, a.ccw, b.p1, b.p2, b.c, b.ccw, true, true, kTol, q1, q2, s1, s2, t1, t2);
}

// A circle as the arc from its start to the opposite point in its direction.
Placed halfArc(const Placed& c)
{
    Placed h = c;
    // A placed circle has p2 equal to p1, which as an arc would have no extent. The start mirrored
    // through the centre gives a proper half turn: centre (1, 0) and start (3, 0) give the end
    // (-1, 0).
    h.p2 = Ulv::Vec2(2.0 * c.c.x - c.p1.x, 2.0 * c.c.y - c.p1.y);
    return h;
}

// Lowers the count n by the points that lie outside either range. The order matters: if the first
// point were dropped first, n would fall from 2 to 1 and the second point would go untested.
// Positions beyond the first n are ignored.
int32_t keepInRange(int32_t n, double a1, double a2, double la, double b1, double b2, double lb)
{
    // The second point first, then the first.
    if (n >= 2 && !(inRange(a2, la) && inRange(b2, lb)))
        --n;
    if (n >= 1 && !(inRange(a1, la) && inRange(b1, lb)))
        --n;
    return n;
}

// The half arc only supplies centre, radius, start and direction. Unlike countLineArc, the call
// passes false for the first flag, and the ranges are tested afterwards against the line's length
// and the full circumference, so points on the other half of the circle count too.
int32_t countLineCircle(const Placed& l, const Placed& c)
{
    const Placed h = halfArc(c);
    Ulv::Vec2 q1, q2;
    double s1, s2, t1, t2;
    const int32_t n
        = Ulv::intersectLineArc(l.p1, l.p2, h.p1, h.p2, h.c, h.ccw, false, true, kTol, q1, q2, s1, s2, t1, t2);
    // Positions along a curve are arc lengths, so the end of the range is the circumference, about
    // 6.283 for a radius of 1.
    const double full = kTwoPi * c.p1.distance(c.c);
    return keepInRange(n, s1, s2, l.p1.distance(l.p2), wrapped(t1, full), wrapped(t2, full), full);
}

int32_t countArcCircle(const Placed& a, const Placed& c)
{
    const Placed h = halfArc(c);
    Ulv::Vec2 q1, q2;
    double s1, s2, t1, t2;
    const int32_t n = Ulv::intersectArcArc(
        a.p1, a.p2, a.c, a.ccw, h.p1, h.p2, h.c, h.ccw, false, true, kTol, q1, q2, s1, s2, t1, t2);
    const double ra = a.p1.distance(a.c);
    // The arc's range ends at radius times sweep, the sweep taken in the arc's own direction:
    // radius 2 with a quarter turn gives about 3.142, out of a circumference of about 12.566. The
    // magnitude is used because the sweep can be negative.
    const double arcLength = ra * std::fabs(Ulv::normalizeSweep(a.ccw, (a.p1 - a.c).angleTo(a.p2 - a.c)));
    const double fullA = kTwoPi * ra;
    const double fullC = kTwoPi * c.p1.distance(c.c);
    return keepInRange(
        n, wrapped(s1, fullA), wrapped(s2, fullA), arcLength, wrapped(t1, fullC), wrapped(t2, fullC), fullC);
}

// No keepInRange is needed: both curves are complete, so a point common to both circles lies
// within both.
int32_t countCircleCircle(const Placed& a, const Placed& b)
{
    const Placed ha = halfArc(a);
    const Placed hb = halfArc(b);
    Ulv::Vec2 q1, q2;
    double s1, s2, t1, t2;
    return Ulv::intersectArcArc(
        ha.p1, ha.p2, ha.c, ha.ccw, hb.p1, hb.p2, hb.c, hb.ccw, false, true, kTol, q1, q2, s1, s2, t1, t2);
}

} // namespace

// ---- element base

MsrSketchElem::MsrSketchElem(const MsrSketchElem& other)
    : MsrObject(other)
    , m_trf(other.m_trf ? new Ulv::PTrf3(*other.m_trf) : nullptr)
    , m_lineColor(other.m_lineColor)
    , m_lineWidth(other.m_lineWidth)
    , m_modelElemId(other.m_modelElemId)
{
}

// The base part is read first, then this class's fields. Derived elements follow the same pattern
// in their own reading constructors.
MsrSketchElem::MsrSketchElem(Ulv::PersistentReader& reader)
    : MsrObject(reader)
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<MsrSketchElem>& MsrSketchElem::fields()
{
    using E = MsrSketchElem;
    // The table is built on the first call and then shared by all elements; it serves declaring,
    // reading and writing alike, so the three agree on the field names.
    static const auto table
        = Ulv::FieldTable<E>()
              // Null stands for the identity, written as an unset transformation.
              .custom(
                  { "Transformation" }, [](Ulv::PersistentWriter& w) { w.addField<Ulv::PTrf3>("Transformation"); },
                  [](Ulv::PersistentReader& r, E& e) { e.m_trf = r.readOwned<Ulv::PTrf3>("Transformation", nullptr); },
                  [](Ulv::PersistentWriter& w, const E& e) {
                      w.writeObject("Transformation", e.m_trf ? e.m_trf.get() : &e.m_unsetTrf);
                  })
              // Stored as a signed 32-bit integer.
              .custom(
                  { "LineColor" }, [](Ulv::PersistentWriter& w) { w.addField<int32_t>("LineColor"); },
                  [](Ulv::PersistentReader& r, E& e) {
                      e.m_lineColor = static_cast<uint32_t>(r.readInt("LineColor", 0));
                  },
                  [](Ulv::PersistentWriter& w, const E& e) {
                      // The cast keeps the bit pattern, so a colour with the top bit set is stored
                      // as a negative number: 0xFF000000 is written as -16777216, and the cast in
                      // the read function restores it.
                      w.writeInt("LineColor", static_cast<int32_t>(e.m_lineColor));
                  })
              .value("LineWidth", &E::m_lineWidth, 1)
              .value("ModelElemId", &E::m_modelElemId, -1);
    return table;
}

MsrSketchElem::~MsrSketchElem() = default;

void MsrSketchElem::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrObject::definePersistentFields(writer);
    fields().define(writer);
}

void MsrSketchElem::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrObject::writePersistentObject(writer);
    fields().write(writer, *this);
}

// Returns a copy, so the result stays as it was when setTransformation is called later.
Ulv::Trf3 MsrSketchElem::transformation() const
{
    return m_trf ? static_cast<const Ulv::Trf3&>(*m_trf) : Ulv::Trf3();
}

void MsrSketchElem::setTransformation(const Ulv::Trf3& t)
{
    // An existing object is overwritten in place; one is allocated only on the first call. This is
    // why two elements must not share an object: moving one would move the other.
    if (!m_trf)
        m_trf = Ulv::makeOwned<Ulv::PTrf3>(t);
    else
        *m_trf = t;
}

// Makes this element the sole holder of its transformation. The caller passes the same seen list
// to one element after another; it holds the addresses of parts already claimed.
void MsrSketchElem::separateShared(std::vector<const void*>& seen)
{
    if (!m_trf)
        return;
    if (std::find(seen.begin(), seen.end(), m_trf.get()) != seen.end()) {
        // The first holder keeps the shared object; this one takes a copy.
        Ulv::PTrf3* shared = m_trf.release();
        // The pointer was released rather than deleted, because the first holder still owns that
        // object; assigning over it directly would free it under that holder.
        m_trf = Ulv::makeOwned<Ulv::PTrf3>(*shared);
    }
    seen.push_back(m_trf.get());
}

// Turns an optional stored vector into a plain value, keeping the isDerivative flag; a null slot
// gives a default-built vector, so callers need no null check.
Ulv::Vec3 MsrSketchElem::value(const Ulv::Owned<Ulv::PVec3>& v)
{
    return v ? Ulv::Vec3(v->x, v->y, v->z, v->isDerivative) : Ulv::Vec3();
}

void MsrSketchElem::setVector(Ulv::Owned<Ulv::PVec3>& slot, const Ulv::Vec3& v)
{
    if (!slot)
        slot = Ulv::makeOwned<Ulv::PVec3>(v);
    else
        *slot = v;
}

// Same procedure as separateShared, for a single vector. The address recorded at the end is that
// of the copy if one was made, so that later slots are compared with what this one really holds.
void MsrSketchElem::separate(Ulv::Owned<Ulv::PVec3>& slot, std::vector<const void*>& seen)
{
    if (!slot)
        return;
    if (std::find(seen.begin(), seen.end(), slot.get()) != seen.end()) {
        // The first holder keeps the shared object; this one takes a copy.
        Ulv::PVec3* shared = slot.release();
        slot = Ulv::makeOwned<Ulv::PVec3>(*shared);
    }
    seen.push_back(slot.get());
}

// Column 3 holds the translation, columns 0 to 2 the linear part. No perspective division takes
// place.
Ulv::Vec3 MsrSketchElem::apply(const Ulv::Trf3& t, const Ulv::Vec3& p)
{
    return Ulv::Vec3(t.m[0][0] * p.x + t.m[0][1] * p.y + t.m[0][2] * p.z + t.m[0][3],
        t.m[1][0] * p.x + t.m[1][1] * p.y + t.m[1][2] * p.z + t.m[1][3],
        t.m[2][0] * p.x + t.m[2][1] * p.y + t.m[2][2] * p.z + t.m[2][3]);
}

Ulv::Vec3 MsrSketchElem::local(const Ulv::Vec3& p) const
{
    return apply(transformation(), p);
}

// Builds one matrix that applies the element's transformation first and t second; swapping the two
// would turn and scale about the wrong origin.
Ulv::Trf3 MsrSketchElem::composed(const Ulv::Trf2& t) const
{
    // The 2D transform as a 3D one (z unchanged), after the element's own.
    const Ulv::Trf3 e = transformation();
    // The 2D translation sits in column 2 of t and moves to column 3, as column 2 now belongs to
    // z.
    const double a[3][4] = { { t.m[0][0], t.m[0][1], 0.0, t.m[0][2] }, { t.m[1][0], t.m[1][1], 0.0, t.m[1][2] },
        { 0.0, 0.0, 1.0, 0.0 } };
    Ulv::Trf3 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Both matrices have an implied last row of 0 0 0 1, so the outer translation enters
            // the last column only. If t shifts x by 5 and the element shifts it by 2, the entry
            // becomes 5 + 1 * 2 = 7.
            double v = j == 3 ? a[i][3] : 0.0;
            for (int k = 0; k < 3; ++k)
                v += a[i][k] * e.m[k][j];
            r.m[i][j] = v;
        }
    }
    return r;
}

// Used as the scale of a radius. For a rotation with uniform scale s the row is (s cos, -s sin,
// 0), whose length is s at whatever angle.
double MsrSketchElem::firstRowLength(const Ulv::Trf3& t)
{
    return std::sqrt(t.m[0][0] * t.m[0][0] + t.m[0][1] * t.m[0][1] + t.m[0][2] * t.m[0][2]);
}

double MsrSketchElem::hitDistance(double d)
{
    // Coordinates that are no numbers give an element that cannot be hit.
    return std::isnan(d) ? -1.0 : d;
}

int32_t MsrSketchElem::chordCount(double sweep, double R, double tol)
{
    // Checked before the cast: a NaN or infinite quotient is no count.
    const double n = std::floor(std::fabs(sweep) / (2.0 * std::acos((R - tol) / R)));
    // One chord is the least, so callers can divide a sweep by the result. A zero radius, or one
    // below half of tol, takes acos out of its domain and ends up here as NaN.
    if (!(n >= 1.0))
        return 1;
    // With a very large radius the quotient (R - tol) / R rounds to 1, the angle to 0 and n to
    // infinity; the limit also bounds the work for big curves.
    if (n >= kMaxChords)
        return kMaxChords;
    return static_cast<int32_t>(n);
}

// Drops z and converts to whole device units only at this point, so that callers compute their
// chords in full precision.
void MsrSketchElem::drawLine(MsrSketchPainter& painter, const Ulv::Vec3& a, const Ulv::Vec3& b) const
{
    painter.drawLine(
        toDevice(a.x), toDevice(a.y), toDevice(b.x), toDevice(b.y), static_cast<int32_t>(m_lineColor), m_lineWidth);
}

// Counts the common points of two elements, this one placed by t and the other by u. The answer is
// -1 when either is not a line, arc or circle, which keeps that case apart from 0, no common
// point.
double MsrSketchElem::intersectionCount(const Ulv::Trf2& t, const MsrSketchElem& other, const Ulv::Trf2& u) const
{
    auto place = [](const MsrSketchElem& e, const Ulv::Trf2& tr) {
        Placed p;
        p.kind = e.kind();
        const Ulv::Trf3 m = e.composed(tr);
        const bool flip = mirrors(m);
        if (const auto* l = dynamic_cast<const MsrSketchLine*>(&e)) {
            p.p1 = xy(apply(m, l->p1()));
            p.p2 = xy(apply(m, l->p2()));
        }
        else if (const auto* a = dynamic_cast<const MsrSketchArc*>(&e)) {
            p.p1 = xy(apply(m, a->p1()));
            p.p2 = xy(apply(m, a->p2()));
            p.c = xy(apply(m, a->centre()));
            // A mirroring transformation reverses the direction of travel. A counterclockwise arc
            // under a mirror gives true != true, hence clockwise; without this the complementary
            // part of the circle would be tested.
            p.ccw = a->isCcw() != flip;
        }
        else if (const auto* c = dynamic_cast<const MsrSketchCircle*>(&e)) {
            p.p1 = xy(apply(m, c->p1()));
            p.p2 = p.p1;
            p.c = xy(apply(m, c->centre()));
            p.ccw = c->isCcw() != flip;
        }
        else {
            p.kind = -1;
        }
        return p;
    };
    const Placed a = place(*this, t);
    const Placed b = place(other, u);
    // The switch relies on this check: kinds are 0 for a line, 1 for an arc and 2 for a circle,
    // and other values could produce a code that belongs to another pair.
    if (b.kind < 0 || b.kind > 2 || a.kind < 0 || a.kind > 2)
        return -1.0;
    // One computation per pair: mixed cases with the roles swapped.
    const Placed& lo = a.kind <= b.kind ? a : b;
    const Placed& hi = a.kind <= b.kind ? b : a;
    int32_t n = 0;
    // With the smaller kind first, each pair has one code: arc and circle give 1 * 3 + 2 = 5 in
    // either order. Codes 0, 4 and 8 are pairs of equal kind.
    switch (lo.kind * 3 + hi.kind) {
    case 0:
        n = countLineLine(a, b);
        break;
    case 1:
        n = countLineArc(lo, hi);
        break;
    case 2:
        n = countLineCircle(lo, hi);
        break;
    case 4:
        n = countArcArc(a, b);
        break;
    case 5:
        n = countArcCircle(lo, hi);
        break;
    case 8:
        n = countCircleCircle(a, b);
        break;
    default:
        break;
    }
    return static_cast<double>(n);
}

// ---- line

MsrSketchLine::MsrSketchLine(const Ulv::Vec3& p1, const Ulv::Vec3& p2)
    : m_p1(new Ulv::PVec3(p1))
    , m_p2(new Ulv::PVec3(p2))
{
}

// The copy allocates vectors of its own, so later changes to one line's ends leave the other's
// alone.
MsrSketchLine::MsrSketchLine(const MsrSketchLine& other)
    : MsrSketchElem(other)
    , m_p1(new Ulv::PVec3(other.p1()))
    , m_p2(new Ulv::PVec3(other.p2()))
{
}

MsrSketchLine::MsrSketchLine(Ulv::PersistentReader& reader)
    : MsrSketchElem(reader)
{
    fields().read(reader, *this);
}

// Null vectors are written as the unset objects.
const Ulv::FieldTable<MsrSketchLine>& MsrSketchLine::fields()
{
    using E = MsrSketchLine;
    static const auto table
        = Ulv::FieldTable<E>()
              .custom(
                  { "P1" }, [](Ulv::PersistentWriter& w) { w.addField<Ulv::PVec3>("P1"); },
                  [](Ulv::PersistentReader& r, E& e) { e.m_p1 = r.readOwned<Ulv::PVec3>("P1", nullptr); },
                  [](Ulv::PersistentWriter& w, const E& e) {
                      w.writeObject("P1", e.m_p1 ? e.m_p1.get() : &e.m_unsetP1);
                  })
              .custom(
                  { "P2" }, [](Ulv::PersistentWriter& w) { w.addField<Ulv::PVec3>("P2"); },
                  [](Ulv::PersistentReader& r, E& e) { e.m_p2 = r.readOwned<Ulv::PVec3>("P2", nullptr); },
                  [](Ulv::PersistentWriter& w, const E& e) {
                      w.writeObject("P2", e.m_p2 ? e.m_p2.get() : &e.m_unsetP2);
                  });
    return table;
}

void MsrSketchLine::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrSketchElem::definePersistentFields(writer);
    fields().define(writer);
}

void MsrSketchLine::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrSketchElem::writePersistentObject(writer);
    fields().write(writer, *this);
}

// Transformation and both ends go through the same list, so a stream that names one object as P1
// and P2 is handled as well: P1 keeps it and P2 gets a copy.
void MsrSketchLine::separateShared(std::vector<const void*>& seen)
{
    MsrSketchElem::separateShared(seen);
    separate(m_p1, seen);
    separate(m_p2, seen);
}

double MsrSketchLine::distanceTo(double x, double y) const
{
    return hitDistance(lineDistance(x, y));
}

// Distance from (x, y) to the segment after the element's own transformation, or -1 for a line
// without width, which cannot be hit. For a line from (0, 0) to (10, 0), the point (5, 3) gives 3;
// (13, 4) lies past the end and gives 5, its distance to (10, 0).
double MsrSketchLine::lineDistance(double x, double y) const
{
    if (lineWidth() <= 0)
        return -1.0;
    const Ulv::Vec2 a = xy(local(p1()));
    const Ulv::Vec2 b = xy(local(p2()));
    const Ulv::Vec2 q(x, y);
    const Ulv::Vec2 ab = b - a;
    const double len = std::sqrt(dot(ab, ab));
    // Without a usable direction the line is treated as a point. NaN coordinates also come here,
    // and the NaN distance becomes -1 in hitDistance.
    if (!(len >= 1e-10))
        return q.distance(Ulv::Vec2((a.x + b.x) / 2.0, (a.y + b.y) / 2.0));
    const Ulv::Vec2 u(ab.x / len, ab.y / len);
    const double t = dot(q - a, u);
    if (t < 0.0)
        return q.distance(a);
    if (t > len)
        return q.distance(b);
    return std::fabs(cross(u, q - a));
}

void MsrSketchLine::paint(MsrSketchPainter& painter, const Ulv::Trf2& t) const
{
    if (lineWidth() <= 0)
        return;
    const Ulv::Trf3 m = composed(t);
    drawLine(painter, apply(m, p1()), apply(m, p2()));
}

// The mapping is affine, so the two mapped ends are enough to bound the line.
Ulv::Rect_Ax MsrSketchLine::boundingBox(const Ulv::Trf2& t) const
{
    const Ulv::Trf3 m = composed(t);
    Ulv::Rect_Ax box;
    box.extend(apply(m, p1()));
    box.extend(apply(m, p2()));
    return box;
}

// ---- arc

MsrSketchArc::MsrSketchArc(const Ulv::Vec3& p1, const Ulv::Vec3& p2, const Ulv::Vec3& centre, bool ccw)
    : m_p1(new Ulv::PVec3(p1))
    , m_p2(new Ulv::PVec3(p2))
    , m_centre(new Ulv::PVec3(centre))
    , m_ccw(ccw)
{
}

MsrSketchArc::MsrSketchArc(const MsrSketchArc& other)
    : MsrSketchElem(other)
    , m_p1(new Ulv::PVec3(other.p1()))
    , m_p2(new Ulv::PVec3(other.p2()))
    , m_centre(new Ulv::PVec3(other.centre()))
    , m_ccw(other.m_ccw)
{
}

MsrSketchArc::MsrSketchArc(Ulv::PersistentReader& reader)
    : MsrSketchElem(reader)
{
    // A vector absent from the stream stays null here, while a missing direction is read as
    // counterclockwise.
    fields().read(reader, *this);
}

// Null vectors are written as the unset objects.
const Ulv::FieldTable<MsrSketchArc>& MsrSketchArc::fields()
{
    using E = MsrSketchArc;
    static const auto table
        = Ulv::FieldTable<E>()
              .custom(
                  { "P1" }, [](Ulv::PersistentWriter& w) { w.addField<Ulv::PVec3>("P1"); },
                  [](Ulv::PersistentReader& r, E& e) { e.m_p1 = r.readOwned<Ulv::PVec3>("P1", nullptr); },
                  [](Ulv::PersistentWriter& w, const E& e) {
                      w.writeObject("P1", e.m_p1 ? e.m_p1.get() : &e.m_unsetP1);
                  })
              .custom(
                  { "P2" }, [](Ulv::PersistentWriter& w) { w.addField<Ulv::PVec3>("P2"); },
                  [](Ulv::PersistentReader& r, E& e) { e.m_p2 = r.readOwned<Ulv::PVec3>("P2", nullptr); },
                  [](Ulv::PersistentWriter& w, const E& e) {
                      w.writeObject("P2", e.m_p2 ? e.m_p2.get() : &e.m_unsetP2);
                  })
              .custom(
                  { "CentrePt" }, [](Ulv::PersistentWriter& w) { w.addField<Ulv::PVec3>("CentrePt"); },
                  [](Ulv::PersistentReader& r, E& e) { e.m_centre = r.readOwned<Ulv::PVec3>("CentrePt", nullptr); },
                  [](Ulv::PersistentWriter& w, const E& e) {
                      w.writeObject("CentrePt", e.m_centre ? e.m_centre.get() : &e.m_unsetCentre);
                  })
              .value("CounterClockWise", &E::m_ccw, true);
    return table;
}

void MsrSketchArc::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrSketchElem::definePersistentFields(writer);
    fields().define(writer);
}

void MsrSketchArc::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrSketchElem::writePersistentObject(writer);
    fields().write(writer, *this);
}

void MsrSketchArc::separateShared(std::vector<const void*>& seen)
{
    MsrSketchElem::separateShared(seen);
    separate(m_p1, seen);
    separate(m_p2, seen);
    separate(m_centre, seen);
}

// The angle travelled from p1 to p2 in the arc's direction, seen in the xy plane before any
// transformation. chordCount uses its magnitude, turnedPoints its sign.
double MsrSketchArc::sweep() const
{
    const Ulv::Vec3 c = centre();
    const Ulv::Vec3 a = p1();
    const Ulv::Vec3 b = p2();
    // Ends that match exactly mean an arc of no extent, not a full turn; full turns are the
    // business of the circle class.
    if (Ulv::exactlyEqual(a.x, b.x) && Ulv::exactlyEqual(a.y, b.y))
        return 0.0;
    // The angle between the tangents equals the angle between the radius vectors.
    const Ulv::Vec2 ra(a.x - c.x, a.y - c.y);
    const Ulv::Vec2 rb(b.x - c.x, b.y - c.y);
    return Ulv::normalizeSweep(m_ccw, ra.angleTo(rb));
}

// Passes f the ends of n equal chords, transformed by t. The start is not passed, so callers that
// need it handle it first. A quarter turn with n = 3 yields the points at 30, 60 and 90 degrees
// from it; n must be at least 1, which chordCount ensures.
template <class F> void MsrSketchArc::turnedPoints(const Ulv::Trf3& t, int32_t n, double z, F&& f) const
{
    const double step = sweep() / n;
    const Ulv::Vec3 a = p1();
    const Ulv::Vec3 c = centre();
    // Each point is turned from the start by step * k instead of from the point before, so
    // rounding errors do not add up along the arc.
    for (int32_t k = 1; k <= n; ++k)
        f(apply(t, turned(a, c, step * k, z)));
}

double MsrSketchArc::distanceTo(double x, double y) const
{
    return hitDistance(arcDistance(x, y));
}

double MsrSketchArc::arcDistance(double x, double y) const
{
    if (lineWidth() <= 0)
        return -1.0;
    const Ulv::Vec2 q(x, y);
    const Ulv::Vec3 a = p1();
    const Ulv::Vec3 c = centre();
    const Ulv::Trf3 e = transformation();
    // Starting from the nearer end gives a result even when the foot of the perpendicular falls on
    // no chord.
    double best = std::min(q.distance(xy(apply(e, a))), q.distance(xy(apply(e, p2()))));
    const double r = a.distance(c);
    // The radius is taken before the transformation. At 0.1 or less the curve is within the
    // allowed deviation and the distances to the ends suffice.
    if (r > 0.1) {
        const int32_t n = chordCount(sweep(), r, 0.1);
        Ulv::Vec2 prev = xy(apply(e, a));
        turnedPoints(e, n, 0.0, [&](const Ulv::Vec3& p) {
            const Ulv::Vec2 next = xy(p);
            double d;
            if (chordDistance(q, prev, next, d) && d < best)
                best = d;
            // Must advance even when the chord gave no distance, otherwise the next chord would
            // start at the wrong point.
            prev = next;
        });
    }
    return best;
}

void MsrSketchArc::paint(MsrSketchPainter& painter, const Ulv::Trf2& t) const
{
    const Ulv::Trf3 m = composed(t);
    // The radius in device units, so the number of chords follows the zoom: a quarter arc with R =
    // 100 is drawn with 7 chords, and one with R of 1 or less as a single line between its ends.
    const double R = p1().distance(centre()) * firstRowLength(m);
    if (R > 1.0) {
        const int32_t n = chordCount(sweep(), R, 0.5);
        Ulv::Vec3 prev = apply(m, p1());
        turnedPoints(m, n, centre().z, [&](const Ulv::Vec3& p) {
            drawLine(painter, prev, p);
            prev = p;
        });
    }
    else {
        drawLine(painter, apply(m, p1()), apply(m, p2()));
    }
}

Ulv::Rect_Ax MsrSketchArc::boundingBox(const Ulv::Trf2& t) const
{
    Ulv::Rect_Ax box;
    const Ulv::Trf3 m = composed(t);
    const double s = firstRowLength(m);
    // A transformation that collapses x, or one with NaN entries, leaves the box without points.
    if (!(s >= 1e-10))
        return box;
    const double R = p1().distance(centre()) * s;
    box.extend(apply(m, p1()));
    // The last turned point stands at the angle of p2, so p2 need not be added here. The box
    // encloses the chord ends, so the true curve may reach past it by roughly the deviation of
    // 0.5.
    if (R > 1.0)
        turnedPoints(m, chordCount(sweep(), R, 0.5), 0.0, [&](const Ulv::Vec3& p) { box.extend(p); });
    else
        box.extend(apply(m, p2()));
    return box;
}

// ---- circle

MsrSketchCircle::MsrSketchCircle(const Ulv::Vec3& p1, const Ulv::Vec3& centre, bool ccw)
    : m_p1(new Ulv::PVec3(p1))
    , m_centre(new Ulv::PVec3(centre))
    , m_ccw(ccw)
{
}

MsrSketchCircle::MsrSketchCircle(const MsrSketchCircle& other)
    : MsrSketchElem(other)
    , m_p1(new Ulv::PVec3(other.p1()))
    , m_centre(new Ulv::PVec3(other.centre()))
    , m_z(other.m_z)
    , m_ccw(other.m_ccw)
{
}

MsrSketchCircle::MsrSketchCircle(Ulv::PersistentReader& reader)
    : MsrSketchElem(reader)
{
    fields().read(reader, *this);
}

// Null vectors are written as the unset objects.
const Ulv::FieldTable<MsrSketchCircle>& MsrSketchCircle::fields()
{
    using E = MsrSketchCircle;
    static const auto table
        = Ulv::FieldTable<E>()
              .custom(
                  { "P1" }, [](Ulv::PersistentWriter& w) { w.addField<Ulv::PVec3>("P1"); },
                  [](Ulv::PersistentReader& r, E& e) { e.m_p1 = r.readOwned<Ulv::PVec3>("P1", nullptr); },
                  [](Ulv::PersistentWriter& w, const E& e) {
                      w.writeObject("P1", e.m_p1 ? e.m_p1.get() : &e.m_unsetP1);
                  })
              .custom(
                  { "CentreP" }, [](Ulv::PersistentWriter& w) { w.addField<Ulv::PVec3>("CentreP"); },
                  [](Ulv::PersistentReader& r, E& e) { e.m_centre = r.readOwned<Ulv::PVec3>("CentreP", nullptr); },
                  [](Ulv::PersistentWriter& w, const E& e) {
                      w.writeObject("CentreP", e.m_centre ? e.m_centre.get() : &e.m_unsetCentre);
                  })
              .value("Z", &E::m_z, 0.0)
              .value("CounterClockWise", &E::m_ccw, true);
    return table;
}

void MsrSketchCircle::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrSketchElem::definePersistentFields(writer);
    fields().define(writer);
}

void MsrSketchCircle::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrSketchElem::writePersistentObject(writer);
    fields().write(writer, *this);
}

void MsrSketchCircle::separateShared(std::vector<const void*>& seen)
{
    MsrSketchElem::separateShared(seen);
    separate(m_p1, seen);
    separate(m_centre, seen);
}

double MsrSketchCircle::distanceTo(double x, double y) const
{
    return hitDistance(circleDistance(x, y));
}

// Distance to the nearest chord of the circle after the element's own transformation. A radius
// below 0.1 gives a single chord from the start back to itself, with practically no length, and
// the answer stays -1.
double MsrSketchCircle::circleDistance(double x, double y) const
{
    if (lineWidth() <= 0)
        return -1.0;
    const Ulv::Vec2 q(x, y);
    const Ulv::Vec3 a = p1();
    const Ulv::Vec3 c = centre();
    const Ulv::Trf3 e = transformation();
    const double r = a.distance(c);
    const int32_t n = chordCount(kTwoPi, r, 0.1);
    const double step = (m_ccw ? kTwoPi : -kTwoPi) / n;
    // Unlike an arc, a circle has no ends to start from, so -1 marks that nothing was found yet.
    // The best < 0.0 test lets the first valid distance replace it.
    double best = -1.0;
    Ulv::Vec2 prev = xy(apply(e, a));
    for (int32_t k = 1; k <= n; ++k) {
        const Ulv::Vec2 next = xy(apply(e, turned(a, c, step * k, 0.0)));
        double d;
        if (chordDistance(q, prev, next, d) && (best < 0.0 || d < best))
            best = d;
        prev = next;
    }
    return best;
}

void MsrSketchCircle::paint(MsrSketchPainter& painter, const Ulv::Trf2& t) const
{
    const Ulv::Trf3 m = composed(t);
    const Ulv::Vec3 a = p1();
    const Ulv::Vec3 c = centre();
    const double R = a.distance(c) * firstRowLength(m);
    if (R > 1.0) {
        const int32_t n = chordCount(kTwoPi, R, 0.5);
        const double step = (m_ccw ? kTwoPi : -kTwoPi) / n;
        Ulv::Vec3 prev = apply(m, a);
        for (int32_t k = 1; k <= n; ++k) {
            // The last chord ends at the start point itself rather than at a computed full turn,
            // so rounding cannot leave a gap in the drawn circle.
            const Ulv::Vec3 next = k == n ? apply(m, a) : apply(m, turned(a, c, step * k, c.z));
            drawLine(painter, prev, next);
            prev = next;
        }
    }
    else {
        const Ulv::Vec3 mc = apply(m, c);
        // A circle with a device radius of 1 or less is drawn as a line of no length at its
        // centre.
        drawLine(painter, mc, mc);
    }
}

Ulv::Rect_Ax MsrSketchCircle::boundingBox(const Ulv::Trf2& t) const
{
    Ulv::Rect_Ax box;
    const Ulv::Trf3 m = composed(t);
    const double s = firstRowLength(m);
    if (!(s >= 1e-10))
        return box;
    const Ulv::Vec3 a = p1();
    const Ulv::Vec3 c = centre();
    const double R = a.distance(c) * s;
    if (R > 1.0) {
        const int32_t n = chordCount(kTwoPi, R, 0.5);
        const double step = (m_ccw ? kTwoPi : -kTwoPi) / n;
        // The start point is covered without being added first, because the step for k = n comes
        // back to it.
        for (int32_t k = 1; k <= n; ++k)
            box.extend(apply(m, turned(a, c, step * k, 0.0)));
    }
    else {
        box.extend(apply(m, c));
    }
    return box;
}

// ---- group

MsrSketchGroup::MsrSketchGroup(const MsrSketchGroup& other)
    : MsrObject(other)
    , m_type(other.m_type)
{
    // Elements are cloned, so the two groups share none. A null slot is copied as a null slot,
    // which keeps the indexes equal. The parent is not taken over.
    m_elems.reserve(other.count());
    for (const MsrSketchElem* e : other.m_elems)
        m_elems.append(std::unique_ptr<MsrSketchElem>(e ? e->clone() : nullptr));
}

MsrSketchGroup::MsrSketchGroup(Ulv::PersistentReader& reader)
    : MsrObject(reader)
{
    fields().read(reader, *this);
    // Has to follow the reading of the fields, since the hook works on the element list that they
    // fill.
    reader.callPostProcess();
}

const Ulv::FieldTable<MsrSketchGroup>& MsrSketchGroup::fields()
{
    using G = MsrSketchGroup;
    static const auto table
        = Ulv::FieldTable<G>()
              .value("Type", &G::m_type, 4)
              // Declared with the sketch class the type set names.
              .custom(
                  { "Parent" },
                  [](Ulv::PersistentWriter& w) {
                      // The sketch class is looked up by name in the writer's type set, so it must
                      // be registered there before a group's fields are declared; otherwise the
                      // exception below is thrown.
                      const Ulv::PersistentBaseType* sketch = w.typeDef().findByName(kSketchTypeName);
                      if (sketch == nullptr)
                          throw Ulv::OperationNotSupportedException("MsrSketchGroup: no sketch class in the type set");
                      w.addField("Parent", sketch->type());
                  },
                  [](Ulv::PersistentReader& r, G& g) {
                      // Read as a plain object reference, not with an owning call like the
                      // elements: the sketch owns the group, not the other way round.
                      g.m_parent = r.readObject("Parent", static_cast<Ulv::Persistable*>(nullptr));
                  },
                  [](Ulv::PersistentWriter& w, const G& g) { w.writeObject("Parent", g.m_parent); })
              // The elements are claimed by the read hook; an empty group is written as null.
              .custom(
                  { "AbstractElemList" },
                  [](Ulv::PersistentWriter& w) { w.addPersistableArrayField<MsrSketchElem>("AbstractElemList"); },
                  [](Ulv::PersistentReader& r, G& g) {
                      g.m_elems = r.readOwnedObjects<MsrSketchElem>("AbstractElemList", nullptr);
                  },
                  [](Ulv::PersistentWriter& w, const G& g) {
                      w.writeArrayField<MsrSketchElem*>(
                          "AbstractElemList", g.count() > 0 ? g.m_elems.data() : nullptr, g.count());
                  });
    return table;
}

// Gives the group sole ownership of its elements and their parts. Repeats go first: an element
// visited twice would find its own parts in seen and swap them for copies.
void MsrSketchGroup::postProcessRead(Ulv::PersistentReader& reader)
{
    m_elems.dropRepeats();
    // An element another group or holder also lists would be deleted twice.
    m_elems.claimAll(reader, "MsrSketchGroup");
    // One list for the whole group, so parts shared between different elements are found as well
    // as those shared within one.
    std::vector<const void*> seen;
    for (MsrSketchElem* e : m_elems) {
        if (e)
            e->separateShared(seen);
    }
}

void MsrSketchGroup::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrObject::definePersistentFields(writer);
    fields().define(writer);
}

void MsrSketchGroup::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrObject::writePersistentObject(writer);
    fields().write(writer, *this);
}

// Returns null for an empty slot and throws only for a bad index; get throws in both cases, so its
// callers receive a usable reference.
const MsrSketchElem* MsrSketchGroup::element(int32_t index) const
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrSketchGroup::element");
    return m_elems[index];
}

const MsrSketchElem& MsrSketchGroup::get(int32_t index) const
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrSketchGroup::get const");
    const MsrSketchElem* elem = m_elems[index];
    if (elem == nullptr)
        throw Ulv::NullPointerException("MsrSketchGroup::get const");
    return *elem;
}

// Takes ownership at once, so the caller must neither delete the element nor append it to a second
// group.
void MsrSketchGroup::append(MsrSketchElem* element)
{
    m_elems.append(std::unique_ptr<MsrSketchElem>(element));
}

} // namespace TqnSD
