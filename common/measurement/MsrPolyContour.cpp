// The field application's edits of a polyline: its settings with recompute,
// colours, and the contour computed from the measured points (fit,
// compensation by the pen, auto-trim at marked corners).

#include <QtCore/QDebug>
#include <atomic>

#include <cmath>
#include <exception>
#include <memory>
#include <vector>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ContourFit.h"
#include "base/geometry/ContourMeasured.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrPen.h"

namespace TqnSD {

namespace {

// Auto-trim: how far inside their extents the neighbours of a trimmed
// element must meet, and the gap the join closes.
constexpr double kTrimInset = 0.0003;
constexpr double kTrimJoin = 0.0002;
// Two points of a polyline that are one and the same (a copy), as the measured rings take them.
constexpr double kCopiedPoint = 1e-12;

// Both colour edits go through here, so an explicitly chosen 0x80010101 is kept as 0x81010101 and
// stays distinct from having no colour of its own; every other value passes unchanged.
uint32_t givenColour(uint32_t colour)
{
    return colour == MsrPoly::kNoColour ? MsrPoly::kGivenNoColour : colour;
}

// The two ends may coincide: a polyline of a single point is drawn as a line from the point to
// itself.
void appendLine(Ulv::Contour& c, const Ulv::Vec3& a, const Ulv::Vec3& b)
{
    c.append(std::make_unique<Ulv::Elem_Line>(a, b));
}

} // namespace

MsrPoly::MsrPoly(MsrPolyParent* layer, const MsrPen* pen, int32_t offsetDir, double interpTol, bool interpTangent,
    double maxArcRad, double limitAngle, bool contourOnly)
    : MsrPointList(pen)
    , m_offsetDir(offsetDir == 1 ? OffsetFirst
              : offsetDir == 2   ? OffsetSecond
                                 : OffsetNone)
    , m_interpTol(interpTol)
    , m_interpTangent(interpTangent)
    , m_limitAngle(limitAngle)
    , m_contourOnly(contourOnly)
{
    // The value is already in its member here, but throwing from the constructor leaves no object
    // behind, so no polyline can start with a tolerance that setInterpTol() would refuse.
    if (!isUsableTolerance(interpTol))
        throw Ulv::IllegalArgumentException("MsrPoly::MsrPoly");
    // Goes through the setter rather than the initialiser list because the setter applies the
    // lower bound: 0.05 becomes 0.1.
    setMaxArcRad(maxArcRad);
    setParentLayer(layer);
}

bool MsrPoly::isUsableTolerance(double v)
{
    // The finite test comes first because plus infinity would pass v > 0. So 0.7 and -0.005 are
    // accepted, while -0.5, -0.01 and NaN are refused.
    return std::isfinite(v) && (std::fabs(v) < kStraightTolerance || v > 0.0);
}

void MsrPoly::markModelChanged()
{
    if (MsrPolyParent* layer = parentLayer())
        layer->markModelChanged();
}

bool MsrPoly::setOffsetDir(OffsetDir v)
{
    // Only a real change of side sets the mark, yet the recompute below runs in both cases: it
    // returns at once without a mark, and otherwise also finishes a rebuild that an earlier edit
    // left pending.
    if (v != m_offsetDir) {
        m_offsetDir = v;
        m_contourOutdated = true;
        markModelChanged();
    }
    recomputeContour();
    return true;
}

bool MsrPoly::setInterpTol(double v)
{
    // A tolerance the fit would throw on never reaches it.
    if (!isUsableTolerance(v))
        return false;
    // There is no comparison with the old value, so setting the same tolerance again rebuilds the
    // contour too and discards edits made to it, unless the polyline is contour-only.
    m_interpTol = v;
    markModelChanged();
    // The mark has to be set before the call below, which does nothing on an unmarked polyline.
    m_contourOutdated = true;
    recomputeContour();
    return true;
}

bool MsrPoly::changeColor(uint32_t colour)
{
    const uint32_t given = givenColour(colour);
    bool changed = given != m_color;
    m_color = given;
    // Runs even when the polyline's own colour stays the same, because single elements may still
    // carry colours given by setElemColor().
    if (m_contour && m_contour->resetColors())
        changed = true;
    if (changed)
        markModelChanged();
    return changed;
}

bool MsrPoly::setElemColor(const Ulv::Contour::ElemIterator& pos, uint32_t colour)
{
    // The position may come from a contour that has since been replaced, so it is checked against
    // the current one before it is used.
    if (!m_contour || !m_contour->holds(pos))
        return false;
    if (!m_contour->setElemColor(pos, static_cast<int32_t>(givenColour(colour))))
        return false;
    // Marked modified but not outdated: a recompute would replace the contour and lose the
    // element's colour.
    m_contModified = true;
    markModelChanged();
    return true;
}

void MsrPoly::setContour(Ulv::Contour* contour, bool markForRecompute)
{
    // Passing the contour already held changes nothing, not even the flags, so this call cannot be
    // used to mark that contour for recompute.
    if (contour == m_contour.get())
        return;
    m_contour.reset(contour);
    markContourEdited();
    m_contModified = contour != nullptr;
    // With the mark set, the contour given here lasts until the next recomputeContour(), which
    // drops it and builds one from the points.
    m_contourOutdated = markForRecompute && !m_contourOnly && contour != nullptr;
}

uint64_t MsrPoly::newContourEdition()
{
    // One counter serves all polylines, which is what makes editions comparable between them. It
    // starts at 1, and relaxed order is enough because only the uniqueness of the number matters,
    // not its order against other memory.
    static std::atomic<uint64_t> next { 1 };
    return next.fetch_add(1, std::memory_order_relaxed);
}

int32_t MsrPoly::indexInLayer() const
{
    auto* layer = dynamic_cast<MsrLayer*>(parentLayer());
    if (layer == nullptr)
        return -1;
    for (int32_t i = 0; i < layer->count(); ++i) {
        try {
            // Compares addresses, not contents, so two polylines with equal points are told apart.
            // Empty slots are passed over but still counted in the index.
            if (&(*layer)[i] == this)
                return i;
        }
        catch (const Ulv::IllegalStateException&) {
            // An empty slot of a damaged stream is no polyline.
        }
    }
    return -1;
}

double MsrPoly::compensationOffset() const
{
    if (pen() == nullptr || m_offsetDir == OffsetNone)
        return 0.0;
    // With a pen radius of 2.0 and an extra offset of 0.5 the first side gives 2.5 and the second
    // -2.5. applyAutoTrim() relies on this sign to tell the sides of the contour apart.
    const double r = pen()->rad() + m_extraOffset;
    return m_offsetDir == OffsetFirst ? r : -r;
}

bool MsrPoly::recomputeContour()
{
    if (!m_contourOutdated)
        return false;
    // The contour of a contour-only polyline is its data and is not derived from the points, so it
    // is kept and only the mark goes.
    if (m_contourOnly) {
        m_contourOutdated = false;
        return false;
    }
    // The old contour and the mark are dropped before anything can fail. Each failing exit below
    // therefore leaves no stale contour, and the same failure is not tried again until an edit
    // sets the mark anew.
    m_contour.reset();
    markContourEdited();
    m_contModified = false;
    m_contourOutdated = false;
    MsrPolyParent* parent = parentLayer();
    if (parent == nullptr || count() == 0)
        return false;
    // A parent that is not an MsrLayer still supplies its plane; its points are then fitted, and
    // the removal of dimensions at the end is skipped.
    const auto* layer = dynamic_cast<const MsrLayer*>(parent);
    const bool asMeasured = layer != nullptr && layer->planeMode() == PlaneNone;
    const Ulv::Trf3 plane = parent->planeTransformation();

    // A fault of the fit or the contour kernel must not reach the caller
    // (measuring appends a point and recomputes): the polyline keeps no
    // contour, as for any failed fit.
    try {
        bool fitted = false;
        std::unique_ptr<Ulv::Contour> built;
        // False leaves before the dimensions are touched. A failed offset in the straight case
        // returns true with an empty result instead, so the dimensions are removed although there
        // is no contour.
        if (!buildContour(plane, asMeasured, built, fitted))
            return false;
        m_contour.reset(built.release());
        if (m_contour && fitted)
            applyAutoTrim(plane, compensationOffset());
    }
    catch (const std::exception& e) {
        qWarning("MsrPoly::recomputeContour: no contour (%s)", e.what());
        // Needed because the fault may come from the auto-trim, when the new contour is already in
        // place and perhaps half edited.
        m_contour.reset();
        return false;
    }

    // Dimensions are looked up by the index of the layer in the measurement and of the polyline in
    // the layer, so both positions must be found first; a layer outside a measurement has nothing
    // to remove.
    if (layer != nullptr) {
        auto* model = dynamic_cast<MsrDataModel*>(layer->owner());
        const int32_t polyIndex = indexInLayer();
        if (model != nullptr && polyIndex >= 0) {
            MsrLayerList& layers = model->layers();
            for (int32_t l = 0; l < layers.count(); ++l) {
                if (&layers[l] == layer) {
                    try {
                        model->getDimList().removeForPoly(l, polyIndex);
                    }
                    catch (const Ulv::NullPointerException&) {
                        // A measurement without a dimension list has none to remove.
                    }
                    break;
                }
            }
        }
    }
    return true;
}

// Tries four cases in order: a single point, points joined as measured, straight lines through the
// points with an optional offset, and the fit with lines and arcs. The first two need no pen. Only
// the last sets fitted, which is what lets recomputeContour() run the auto-trim.
bool MsrPoly::buildContour(const Ulv::Trf3& plane, bool asMeasured, std::unique_ptr<Ulv::Contour>& result, bool& fitted)
{
    fitted = false;
    result.reset();
    std::vector<Ulv::Vec3> points;
    points.reserve(static_cast<size_t>(count()));
    for (int32_t i = 0; i < count(); ++i) {
        try {
            points.push_back(plane * getPnt(i));
        }
        catch (const Ulv::IllegalStateException&) {
            // Empty slots exist only in damaged data.
        }
    }
    if (points.empty())
        return false;
    auto contour = std::make_unique<Ulv::Contour>();
    // The closing edge, unless the last point came back onto the first (a closing press): an edge
    // of no length there would be a step of the outline.
    const bool closingEdge = isClosed() && points.back().distance(points.front()) > kCopiedPoint;

    if (count() == 1) {
        Ulv::Vec3 p = points[0];
        if (!asMeasured)
            p.z = 0.0;
        appendLine(*contour, p, p);
        contour->update();
        result = std::move(contour);
        return true;
    }

    // Here z is kept and neither tolerance nor compensation applies; the other cases flatten the
    // points to z = 0 in the layer's plane.
    if (asMeasured) {
        for (size_t i = 0; i + 1 < points.size(); ++i)
            appendLine(*contour, points[i], points[i + 1]);
        if (closingEdge)
            appendLine(*contour, points.back(), points.front());
        contour->update();
        result = std::move(contour);
        return true;
    }

    // The compensated fit.
    if (pen() == nullptr)
        return false;
    const double c = compensationOffset();
    Ulv::MsrContLst gathered(m_interpTol);
    gathered.offset = c;
    for (Ulv::Vec3 p : points) {
        p.z = 0.0;
        gathered.addPoint(p);
    }
    // The first point is added again at the end so that the closing edge takes part in the fit
    // like any other stretch.
    if (closingEdge) {
        Ulv::Vec3 p = points.front();
        p.z = 0.0;
        gathered.addPoint(p);
    }
    Ulv::MsrCont& measured = gathered[0];

    if (std::fabs(m_interpTol) < kStraightTolerance) {
        for (int32_t i = 0; i + 1 < measured.count(); ++i)
            appendLine(*contour, measured[i].point, measured[i + 1].point);
        contour->update();
        // An offset below 0.01, such as 0.005, is not applied to straight lines. Written as a
        // negation so that a NaN offset also takes this branch and keeps the unshifted contour.
        if (!(std::fabs(c) >= kStraightTolerance)) {
            result = std::move(contour);
            return true;
        }
        // A failed offset leaves no contour; the recompute still counts as done.
        auto shifted = std::make_unique<Ulv::Contour>();
        if (contour->offset(c, *shifted, m_limitAngle, false))
            result = std::move(shifted);
        return true;
    }

    Ulv::LsAprxCnt fit(measured, m_interpTol, m_maxArcRad);
    if (!fit.compute())
        return false;
    for (int32_t i = 0; i < fit.count(); ++i) {
        const Ulv::LsAprxEl& e = fit[i];
        const Ulv::Vec3 a(e.start.x, e.start.y, 0.0);
        const Ulv::Vec3 b(e.end.x, e.end.y, 0.0);
        // Type 0 is a line and type 1 an arc, which makes the cast below valid; an element of
        // another type adds nothing to the contour.
        if (e.type() == 0) {
            appendLine(*contour, a, b);
        }
        else if (e.type() == 1) {
            const auto& arc = static_cast<const Ulv::LsAprxArc&>(e);
            contour->append(std::make_unique<Ulv::Elem_Arc>(a, b, arc.centre, arc.ccw));
        }
    }
    contour->update();
    if (c > 0.0 || c < 0.0) {
        // The offset contour is taken whatever the offset reports.
        auto shifted = std::make_unique<Ulv::Contour>();
        (void)contour->offset(c, *shifted, m_limitAngle, false);
        contour = std::move(shifted);
    }
    contour->renumber(0.0);
    fitted = true;
    result = std::move(contour);
    return true;
}

// Walks the points with one flag that says whether the previous point kept its mark. Marks 1 1 1 0
// 1 become 1 0 1 0 1. The flags are cleared in the points themselves, and a second pass changes
// nothing more.
void MsrPoly::thinAutoTrimMarks()
{
    if (count() < 2)
        return;
    bool previousKept = false;
    for (int32_t i = 0; i < count(); ++i) {
        MsrPoint* p = nullptr;
        try {
            p = &(*this)[i];
        }
        catch (const Ulv::IllegalStateException&) {
            // An empty slot ends a run, so a marked point after it keeps its mark.
            previousKept = false;
            continue;
        }
        const bool marked = (p->flags() & MsrPoint::AutoTrimFlag) != 0;
        if (marked && previousKept) {
            p->setFlags(static_cast<uint8_t>(p->flags() & ~MsrPoint::AutoTrimFlag));
            previousKept = false;
        }
        else {
            previousKept = marked;
        }
    }
}

bool MsrPoly::canAutoTrimAt(const Ulv::Contour::ElemIterator& pos) const
{
    if (!pos.isValid())
        return false;
    // Works on copies, so the caller's position stays on the element to be removed.
    Ulv::Contour::ElemIterator before = pos;
    Ulv::Contour::ElemIterator after = pos;
    before.previous();
    after.next();
    if (before.atEnd() || after.atEnd())
        return false;
    const Ulv::Elem* a = before->get();
    const Ulv::Elem* b = after->get();
    if (a == nullptr || b == nullptr)
        return false;
    Ulv::ElemIsectList crossings;
    if (!a->intersectExtended(*b, true, crossings))
        return false;
    auto it = crossings.begin();
    if (it.atEnd())
        return false;
    const Ulv::ElemIsect* meet = it.operator->();
    it.next();
    // Two elements can meet twice when an arc is involved. If the first crossing lies before the
    // start of the predecessor, the second one is tested instead.
    if (!it.atEnd() && meet->stationThis < a->bPar())
        meet = it.operator->();
    // Only the far ends are bounded. With both elements starting at 0 and 10 long, the crossing
    // must be at 0.0003 or more on the predecessor and below 9.9997 on the successor. Station 12
    // on the predecessor is fine: it is extended across the gap.
    return meet->stationThis >= a->bPar() + kTrimInset && meet->stationOther < b->bPar() + b->length() - kTrimInset;
}

void MsrPoly::applyAutoTrim(const Ulv::Trf3& layerTrf, double c)
{
    // A trim needs an element with a neighbour on each side, hence at least three.
    if (m_contourOnly || !m_contour || m_contour->elementCount() <= 2)
        return;
    thinAutoTrimMarks();
    // Starts at the second point, so a mark on the first point trims nothing.
    for (int32_t i = 1; i < count(); ++i) {
        const MsrPoint* point = nullptr;
        try {
            point = &static_cast<const MsrPointList&>(*this)[i];
        }
        catch (const Ulv::IllegalStateException&) {
            continue;
        }
        if ((point->flags() & MsrPoint::AutoTrimFlag) == 0)
            continue;
        // The contour lies in the layer's plane, so the measured point has to be mapped there
        // before the two can be compared.
        const Ulv::Vec3 q = layerTrf * point->point();
        Ulv::ContourPoint near;
        double distance = 0.0;
        if (!m_contour->nearestPoint(Ulv::Vec2(q.x, q.y), near, distance))
            continue;
        // A mark on the outside of a compensated contour is not a corner of it.
        if ((c > 0.0 && distance > 0.0) || (c < 0.0 && distance < 0.0))
            continue;
        Ulv::Contour::ElemIterator at = near.element;
        if (!at.isValid() || at->get() == nullptr)
            continue;
        // Picks the element that ends at the corner nearer to the point. On an element 10 long, an
        // offset of 7 keeps the element itself and an offset of 2 steps back to the one before.
        if (near.offset < (*at)->length() / 2.0) {
            at.previous();
            if (at.atEnd())
                continue;
        }
        if (!canAutoTrimAt(at))
            continue;
        // Taken before the removal, because the position of the removed element can no longer be
        // used to find its neighbour.
        Ulv::Contour::ElemIterator before = at;
        before.previous();
        m_contour->removeElementAt(at);
        m_contour->joinWithNext(before, kTrimJoin);
    }
}

} // namespace TqnSD
