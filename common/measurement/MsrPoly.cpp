/*
 * Extends the point list by a fitted contour, fitting settings and a link to a parent layer, and
 * keeps track of whether the contour still matches the points. Inserting, removing, reversing,
 * transforming and changing the closed flag mark the contour as outdated, and isOutlineClosed then
 * goes by the flag instead of the contour. The parent layer may correct an inserted point and is
 * told when the closed flag changes. Extents are gathered from the points directly, and from the
 * contour by way of the inverse of the layer's plane transformation.
 */
#include "measurement/MsrPoly.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "measurement/MsrPoint.h"

namespace TqnSD {

namespace {

// a after b: (a o b)(x) = a(b(x)).
Ulv::Trf3 composeAfter(const Ulv::Trf3& a, const Ulv::Trf3& b)
{
    Ulv::Trf3 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Both matrices are treated as having a fourth row 0 0 0 1, so the shift of a enters
            // only in column 3. If a doubles and shifts by 5 and b shifts by 3, the combined shift
            // is 5 + 2 * 3 = 11, which matches 2(x + 3) + 5.
            double v = j == 3 ? a.m[i][3] : 0.0;
            for (int k = 0; k < 3; ++k)
                v += a.m[i][k] * b.m[k][j];
            r.m[i][j] = v;
        }
    }
    return r;
}

Ulv::Vec3 applyPoint(const Ulv::Trf3& t, const Ulv::Vec3& p)
{
    // Column 3 is added in every case, so p is treated as a position whatever its isDerivative
    // says.
    return Ulv::Vec3(t.m[0][0] * p.x + t.m[0][1] * p.y + t.m[0][2] * p.z + t.m[0][3],
        t.m[1][0] * p.x + t.m[1][1] * p.y + t.m[1][2] * p.z + t.m[1][3],
        t.m[2][0] * p.x + t.m[2][1] * p.y + t.m[2][2] * p.z + t.m[2][3]);
}

// floor(|sweep| / (2 acos((R - tol) / R))), at least 1; a value that is not a
// number (or infinite) counts as 1, and the count is capped.
int32_t chordCount(double sweep, double R, double tol, int32_t cap)
{
    // 2 acos((R - tol) / R) is the angle of a chord whose greatest distance from the arc is tol.
    // For R = 10 and tol = 0.1 it is about 0.283, so a full circle gives 22 chords and a quarter
    // circle 5.
    const double n = std::floor(std::fabs(sweep) / (2.0 * std::acos((R - tol) / R)));
    // Written as a negation because comparisons with NaN are false, which sends NaN here too.
    if (!(n >= 1.0))
        return 1;
    // Compared as a double before the conversion, since casting a value outside the 32-bit range
    // is undefined. The infinite quotient that tol = 0 gives for a nonzero sweep also ends here.
    if (n >= cap)
        return cap;
    return static_cast<int32_t>(n);
}

} // namespace

int8_t MsrPoly::offsetDirByte(OffsetDir d)
{
    return d == OffsetFirst ? int8_t { -1 } : d == OffsetSecond ? int8_t { 1 } : int8_t { 0 };
}

MsrPoly::OffsetDir MsrPoly::offsetDirFromByte(int8_t b)
{
    // Only the sign counts, so a stored 5 reads as OffsetSecond just like the 1 that offsetDirByte
    // writes.
    return b < 0 ? OffsetFirst : b > 0 ? OffsetSecond : OffsetNone;
}

// The contour is duplicated, so each polyline owns its own. The parent layer is not taken over
// from other.
MsrPoly::MsrPoly(const MsrPoly& other)
    : MsrPointList(other)
    , m_refData(other.m_refData)
    , m_msrData(other.m_msrData)
    , m_offsetDir(other.m_offsetDir)
    , m_color(other.m_color)
    , m_interpTol(other.m_interpTol)
    , m_interpTangent(other.m_interpTangent)
    , m_maxArcRad(other.m_maxArcRad)
    , m_limitAngle(other.m_limitAngle)
    , m_extraOffset(other.m_extraOffset)
    , m_contour(other.m_contour ? new Ulv::Contour(*other.m_contour) : nullptr)
    , m_contModified(other.m_contModified)
    , m_contourOutdated(other.m_contourOutdated)
    , m_contourOnly(other.m_contourOnly)
    , m_closedBySave(other.m_closedBySave)
    , m_ended(other.m_ended)
{
}

MsrPoly::MsrPoly(Ulv::PersistentReader& reader)
    : MsrPointList(reader)
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<MsrPoly>& MsrPoly::fields()
{
    using P = MsrPoly;
    // Built once, on the first call. The outdated, closed-by-save and ended flags have no entry
    // here and so are not stored.
    static const auto table
        = Ulv::FieldTable<P>()
              // Declared with the layer class the type set names; the read hook drops a parent
              // that is no layer.
              .custom(
                  { "Parent" },
                  [](Ulv::PersistentWriter& w) {
                      // The layer class is looked up by name, so the type set being written must
                      // contain it; otherwise defining the fields fails with the exception below.
                      const Ulv::PersistentBaseType* layer = w.typeDef().findByName(MsrPolyParent::kLayerTypeName);
                      if (layer == nullptr)
                          throw Ulv::OperationNotSupportedException("MsrPoly: no layer class in the type set");
                      w.addField("Parent", layer->type());
                  },
                  [](Ulv::PersistentReader& r, P& p) {
                      // Accepted as any persistable object here; postProcessRead does the check
                      // for a layer.
                      p.m_parent = r.readObject("Parent", static_cast<Ulv::Persistable*>(nullptr));
                  },
                  [](Ulv::PersistentWriter& w, const P& p) { w.writeObject("Parent", p.m_parent); })
              .value("RefData", &P::m_refData, false)
              .value("MsrData", &P::m_msrData, true)
              // Stored as a signed byte (see offsetDirByte); mandatory.
              .custom(
                  { "OffsetDir" }, [](Ulv::PersistentWriter& w) { w.addField<char>("OffsetDir"); },
                  [](Ulv::PersistentReader& r, P& p) {
                      p.m_offsetDir = offsetDirFromByte(static_cast<int8_t>(r.readByte("OffsetDir")));
                  },
                  [](Ulv::PersistentWriter& w, const P& p) {
                      w.writeByte("OffsetDir", static_cast<char>(offsetDirByte(p.m_offsetDir)));
                  })
              // Stored as a signed 32-bit integer.
              .custom(
                  { "Color" }, [](Ulv::PersistentWriter& w) { w.addField<int32_t>("Color"); },
                  [](Ulv::PersistentReader& r, P& p) {
                      // The casts keep all 32 bits: 0xFF000000 is written as -16777216 and comes
                      // back unchanged.
                      p.m_color = static_cast<uint32_t>(r.readInt("Color", static_cast<int32_t>(kNoColour)));
                  },
                  [](Ulv::PersistentWriter& w, const P& p) { w.writeInt("Color", static_cast<int32_t>(p.m_color)); })
              .value("InterpTol", &P::m_interpTol, 0.7)
              .value("InterpTangent", &P::m_interpTangent, false)
              // A NaN is no radius either; it becomes the smallest.
              .value(
                  "MaxArcRad", &P::m_maxArcRad, 9999.9, [](double v) { return v >= kMinArcRadius ? v : kMinArcRadius; })
              .value("LimitAng", &P::m_limitAngle, kDefaultLimitAngle)
              .value("ExtraOffset", &P::m_extraOffset, 0.0)
              .owned("Contour", &P::m_contour, nullptr)
              .value("ContModified", &P::m_contModified, false)
              .value("ContourOnly", &P::m_contourOnly, false);
    return table;
}

MsrPoly::MsrPoly() = default;

MsrPoly::~MsrPoly() = default;

void MsrPoly::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrPointList::definePersistentFields(writer);
    fields().define(writer);
}

void MsrPoly::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrPointList::writePersistentObject(writer);
    fields().write(writer, *this);
}

void MsrPoly::postProcessRead(Ulv::PersistentReader& reader)
{
    MsrPointList::postProcessRead(reader);
    // The cast tests whether the object also implements the layer interface. After this, a parent
    // that is set can be relied on to be a layer.
    if (m_parent != nullptr && dynamic_cast<MsrPolyParent*>(m_parent) == nullptr)
        m_parent = nullptr;
}

MsrPolyParent* MsrPoly::parentLayer() const
{
    return dynamic_cast<MsrPolyParent*>(m_parent);
}

void MsrPoly::setParentLayer(MsrPolyParent* layer)
{
    // Keeps the layer's persistable object rather than the interface pointer, because that is what
    // the Parent field writes; parentLayer casts back on each call.
    m_parent = layer ? layer->layerObject() : nullptr;
}

void MsrPoly::setMaxArcRad(double v)
{
    // The same lower limit as on reading; NaN fails the comparison and becomes kMinArcRadius.
    m_maxArcRad = v >= kMinArcRadius ? v : kMinArcRadius;
}

void MsrPoly::setContour(Ulv::Contour* contour)
{
    // Handing in the contour already held changes nothing and does not count as an edit. Any other
    // pointer becomes the property of this object, and null removes the contour.
    if (contour == m_contour.get())
        return;
    m_contour.reset(contour);
    markContourEdited();
}

void MsrPoly::setClosed(bool closed)
{
    // Done before the early return, so that asking for an open polyline clears this mark even if
    // it is already open.
    if (!closed)
        m_closedBySave = false;
    if (closed == isClosed())
        return;
    MsrPointList::setClosed(closed);
    m_contourOutdated = true;
    if (MsrPolyParent* layer = parentLayer())
        layer->markModelChanged();
}

bool MsrPoly::isOutlineClosed() const
{
    // The fitted contour carries the closing edge the flag asks for, so it answers for both.
    if (!m_contour || m_contourOutdated)
        return isClosed();
    // A single point fits to a line of no length, which ends where it starts: no outline.
    if (m_contour->elementCount() == 1) {
        const Ulv::Elem* only = m_contour->elements().head() ? m_contour->elements().head()->value.get() : nullptr;
        if (only == nullptr || only->isLine())
            return false;
    }
    // Reached by contours with several elements, or with a single one that is not a line, such as
    // a full circle.
    return m_contour->isClosed();
}

void MsrPoly::clear()
{
    // Has to be taken before the points and the contour go; clearing an already empty polyline
    // then reports no model change.
    const bool hadContent = count() > 0 || m_contour;
    MsrPointList::clear();
    m_contour.reset();
    markContourEdited();
    // Reset after markContourEdited so that nothing it sets in these two flags remains: without a
    // contour there is nothing edited or lagging.
    m_contModified = false;
    m_contourOutdated = false;
    if (hadContent)
        markModelChanged();
}

MsrPoint* MsrPoly::insert(int32_t index, const Ulv::Vec3& p, int32_t leapIndex)
{
    m_contourOutdated = true;
    MsrPoint* point = MsrPointList::insert(index, p, leapIndex);
    markModelChanged();
    if (MsrPolyParent* layer = parentLayer()) {
        // The layer works on a copy, which is stored only if it answers true. The base has set
        // both coordinates to p, so the raw point keeps the measured value either way.
        Ulv::Vec3 corrected = p;
        if (layer->compensatePoint(corrected, static_cast<int16_t>(leapIndex)))
            point->point() = corrected;
    }
    return point;
}

MsrPoint* MsrPoly::append(const Ulv::Vec3& p, int32_t leapIndex)
{
    return insert(count(), p, leapIndex);
}

void MsrPoly::remove(int32_t index)
{
    m_contourOutdated = true;
    MsrPointList::remove(index);
    markModelChanged();
}

void MsrPoly::reverse()
{
    // Unlike insert and remove, this and transform only mark the contour and do not call
    // markModelChanged themselves.
    m_contourOutdated = true;
    MsrPointList::reverse();
}

void MsrPoly::transform(const Ulv::Trf3& t)
{
    m_contourOutdated = true;
    MsrPointList::transform(t);
}

void MsrPoly::extendBoundingBox(const Ulv::Trf3& t, double tol, Ulv::Rect_Ax& box) const
{
    extendByPoints(t, box);
    extendByContour(t, tol, box);
}

void MsrPoly::addExtents(
    const Ulv::Trf3& orientation, bool points, bool contours, double precision, Ulv::Rect_Ax& box) const
{
    if (points)
        extendByPoints(orientation, box);
    if (contours)
        extendByContour(orientation, precision, box);
}

void MsrPoly::extendByPoints(const Ulv::Trf3& t, Ulv::Rect_Ax& box) const
{
    // The index stays inside the list, so an empty slot is the only thing getPnt can object to
    // here.
    for (int32_t i = 0; i < count(); ++i) {
        // Empty slots exist only in damaged data; they add nothing.
        try {
            box.extend(applyPoint(t, getPnt(i)));
        }
        catch (const Ulv::IllegalStateException&) {
        }
    }
}

void MsrPoly::extendByContour(const Ulv::Trf3& t, double tol, Ulv::Rect_Ax& box) const
{
    // Contour elements lie in the plane of the layer, so without a layer, or with a plane
    // transformation that has no inverse, they cannot be placed and add nothing. The contour is
    // used as it stands, even when it is outdated.
    const MsrPolyParent* layer = parentLayer();
    if (!m_contour || layer == nullptr)
        return;
    Ulv::Trf3 inverse;
    if (!layer->planeTransformation().invert(inverse))
        return;
    // Maps a contour point out of the layer's plane first and then applies t.
    const Ulv::Trf3 u = composeAfter(t, inverse);
    // The length of the first row is the scale of u, provided u scales equally in all directions;
    // it brings radii into the units of tol. The negated test below turns away NaN as well as a
    // vanishing scale.
    const double s = std::sqrt(u.m[0][0] * u.m[0][0] + u.m[0][1] * u.m[0][1] + u.m[0][2] * u.m[0][2]);
    if (!(s >= 1e-10))
        return;
    for (auto it = m_contour->elements().begin(); !it.atEnd(); it.next()) {
        const Ulv::Elem* e = it->get();
        if (e == nullptr)
            continue;
        const int32_t type = e->getType();
        box.extend(applyPoint(u, e->getStartPnt()));
        if (type == Ulv::Elem::LineType) {
            box.extend(applyPoint(u, e->getEndPnt()));
            continue;
        }
        double r = 0.0;
        double sweep = 0.0;
        Ulv::Vec2 c;
        if (type == Ulv::Elem::ArcType) {
            const auto* arc = static_cast<const Ulv::Elem_Arc*>(e);
            r = arc->radius();
            sweep = arc->getSweep();
            c = arc->centre();
        }
        else if (type == Ulv::Elem::CircleType) {
            const auto* circle = static_cast<const Ulv::Elem_Circle*>(e);
            r = circle->radius();
            // The sign gives the direction of travel, as in the sweep of an arc: positive is
            // counter-clockwise.
            sweep = circle->isCcw() ? 2.0 * std::numbers::pi : -2.0 * std::numbers::pi;
            c = circle->centre();
        }
        else {
            // An element of another type contributes only its start point, added above.
            continue;
        }
        const double R = r * s;
        // Keeps (R - tol) / R above 0 for chordCount. An arc no larger than the tolerance is
        // represented by its two end points alone.
        if (tol >= R || !std::isfinite(R)) {
            box.extend(applyPoint(u, e->getEndPnt()));
            continue;
        }
        const int32_t n = chordCount(sweep, R, tol, kMaxChords);
        const double step = sweep / n;
        const Ulv::Vec3 start = e->getStartPnt();
        const double dx = start.x - c.x;
        const double dy = start.y - c.y;
        // Starts at 1 because the start point is already in the box; k = n reaches the end of the
        // sweep.
        for (int32_t k = 1; k <= n; ++k) {
            const double a = step * k;
            const double ca = std::cos(a);
            const double sa = std::sin(a);
            // Turns the vector from centre to start by a: with centre (0, 0), start (2, 0) and a
            // quarter turn the corner is (0, 2). z is 0 because the contour is flat in its plane.
            box.extend(applyPoint(u, Ulv::Vec3(c.x + dx * ca - dy * sa, c.y + dx * sa + dy * ca, 0.0)));
        }
    }
}

} // namespace TqnSD
