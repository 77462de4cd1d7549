/*
 * Brings two picked contour elements to a common point or to their nearest points. trim moves one
 * end of each to their intersection, either closing up one run of a contour or changing the two
 * elements separately. imperfectTrim serves pairs with a curved element: imperfectTrimPoints finds
 * the near points, and each element is then split at its point, or has its picked end moved there
 * while the rest of its contour is cut off into a new poly. Both work out the geometry before they
 * open the undo step, so a refusal up to then has nothing to revert.
 */
#include <cmath>
#include <memory>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemGeometry.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEdit.h"
#include "measurement/MsrEditSupport.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace TqnSD {

using namespace EditSupport;

namespace {
namespace msr_edit_trim {

constexpr double kMeet = 1e-4;
// How near the second element's other end an intersection counts as lying on it.
constexpr double kSnap = 0.001;

struct Circular {
    Ulv::Vec2 centre;
    double radius = 0.0;
    bool ccw = true;
};

// A line falls through with radius 0, so imperfectTrimPoints sorts out lines before it calls this.
// A full circle counts as counter-clockwise.
Circular circularOf(const Ulv::Elem& e)
{
    Circular c;
    if (e.isArc()) {
        const auto& a = static_cast<const Ulv::Elem_Arc&>(e);
        c.centre = a.centre();
        c.radius = a.radius();
        c.ccw = a.isCcw();
    }
    else if (e.isCircle()) {
        const auto& a = static_cast<const Ulv::Elem_Circle&>(e);
        c.centre = a.centre();
        c.radius = a.radius();
        c.ccw = true;
    }
    return c;
}

Ulv::Vec2 unitPlan(const Ulv::Vec2& v)
{
    Ulv::Vec2 u = v;
    Ulv::normalize2D(u);
    return u;
}

} // namespace msr_edit_trim
} // namespace

using namespace msr_edit_trim;

// Walks forward from one position to the other and asks that each element start, in plan, where
// the one before it ended. The end of the list wraps to its first element, so a run may cross the
// start of the contour. The order of the arguments matters: A to B may be connected where B to A
// is not.
bool isConnectedRun(const EditPosition& from, const EditPosition& to)
{
    if (!from.isValid() || !to.isValid() || from.list() != to.list())
        return false;
    if (from == to)
        return true;
    EditPosition it = from;
    // Limits the walk to one round, so it ends with false when to is never met.
    const int32_t limit = from.list()->count();
    for (int32_t steps = 0; steps < limit; ++steps) {
        const Ulv::Vec3 end = (*it)->getEndPnt();
        it.next();
        if (it.atEnd())
            it.first();
        if (!*it || planPoint((*it)->getStartPnt()).distance(planPoint(end)) > kMeet)
            return false;
        if (it == to)
            return true;
    }
    return false;
}

EditResult trim(MsrDataModel& model, const MsrPickContResult& pa, const MsrPickContResult& pb)
{
    if (MsrEditTransaction::refusesElementPick(pb) || MsrEditTransaction::refusesElementPick(pa))
        return EditResult::Refused;
    const MsrLayer& layerA = *pa.getLayer();
    const MsrLayer& layerB = *pb.getLayer();
    Ulv::Trf2 toA;
    if (!layerA.isSamePlane(layerB.planeTransformation()) || sameElement(pa, pb) || !layerTransform(pb, pa, toA))
        return EditResult::Refused;
    std::unique_ptr<Ulv::Elem> a = pa.element()->cloneUnique();
    // B is brought into A's layer coordinates, so that the intersection and both moved ends are
    // computed in one system. The picked elements themselves stay untouched until the step is
    // open.
    std::unique_ptr<Ulv::Elem> b = transformedCopy(*pb.element(), toA);
    const bool aEnd = pa.isNearEnd();
    const Ulv::Vec3& ea = aEnd ? a->getEndPnt() : a->getStartPnt();
    const Ulv::Vec3& eb = aEnd ? b->getStartPnt() : b->getEndPnt();
    if (planPoint(ea).distance(planPoint(eb)) <= kMeet)
        return EditResult::Refused;
    Ulv::ElemIsectList isects;
    a->intersectExtended(*b, false, isects);
    const bool sameRun
        = aEnd ? isConnectedRun(pa.position(), pb.position()) : isConnectedRun(pb.position(), pa.position());
    if (isects.isEmpty())
        return EditResult::NoIntersection;
    auto first = isects.begin();
    auto last = isects.begin();
    last.last();
    const Ulv::ElemIsect* x = nullptr;
    // For A's end the hit must lie beyond A's start. With bPar 0 and hits at stations -2 and 5,
    // the first fails and 5 is taken. For A's start the test is mirrored: the hit must lie before
    // the end station, and the last hit is tried first.
    if (aEnd) {
        if (first->stationThis > a->bPar())
            x = &*first;
        else if (last->stationThis > a->bPar())
            x = &*last;
    }
    else {
        const double e = a->endStation();
        if (last->stationThis < e)
            x = &*last;
        else if (first->stationThis < e)
            x = &*first;
    }
    if (x == nullptr)
        return EditResult::NoIntersection;
    const Ulv::Vec2 xp = planPoint(x->point);
    if (aEnd)
        a->setEndPnt(xp, false);
    else
        a->setStartPnt(xp, false);
    // The picked end of B moves to the point, unless the point already lies at B's other end.
    // Moving the picked end there would leave B almost without length, so the other end takes the
    // exact point instead.
    if (pb.isNearEnd()) {
        if (xp.distance(planPoint(b->getStartPnt())) <= kSnap)
            b->setStartPnt(xp, false);
        else
            b->setEndPnt(xp, false);
    }
    else {
        if (xp.distance(planPoint(b->getEndPnt())) > kSnap)
            b->setStartPnt(xp, false);
        else
            b->setEndPnt(xp, false);
    }

    MsrEditTransaction edit(model);
    return edit.runRange(pa.layerIndex(), pb.layerIndex(), [&](MsrEditTransaction& tx) {
        Ulv::Contour& ca = *contourOf(pa);
        EditPosition posA = pa.position();
        EditPosition posB = pb.position();
        // In a connected run the two elements and everything between them move into scratch, which
        // is dropped at the end of the block; only the trimmed copies go back.
        if (sameRun) {
            Ulv::Contour scratch;
            EditPosition from = aEnd ? posA : posB;
            EditPosition to = aEnd ? posB : posA;
            ca.moveRange(from, to, scratch, false);
            // The later element of the run goes in first, then the earlier one, both at from: for
            // a run from A to B that is B, then A.
            ca.insertElement(from, aEnd ? *b : *a);
            ca.insertElement(from, aEnd ? *a : *b);
            ca.reorder();
            tx.touch(pa.layerIndex(), pa.polyIndex());
            return EditResult::Done;
        }
        Ulv::Contour& cb = *contourOf(pb);
        // B was trimmed in A's coordinates and must return to those of its own layer before it
        // enters its contour. Refused at this point makes the transaction revert the open step.
        Ulv::Trf2 back;
        if (!toA.invert(back))
            return EditResult::Refused;
        ca.removeElementAt(posA);
        ca.insertElement(posA, *a);
        b->transform(back);
        cb.removeElementAt(posB);
        cb.insertElement(posB, *b);
        ca.reorder();
        cb.reorder();
        tx.touch(pa.layerIndex(), pa.polyIndex());
        tx.touch(pb.layerIndex(), pb.polyIndex());
        return EditResult::Done;
    });
}

// Tells whether p lies on the arc from s to e about c, strictly between its ends. A p within kMeet
// of an end is set to exactly that end and counts as not inside, so imperfectTrim moves an end
// there instead of splitting the arc. p is therefore both input and output.
bool liesInsideArc(const Ulv::Vec2& c, const Ulv::Vec3& s, const Ulv::Vec3& e, bool ccw, Ulv::Vec3& p)
{
    if (planPoint(p).distance(planPoint(s)) <= kMeet) {
        p = s;
        return false;
    }
    if (planPoint(p).distance(planPoint(e)) <= kMeet) {
        p = e;
        return false;
    }
    const Ulv::Vec2 sc = planPoint(s) - c;
    const Ulv::Vec2 ec = planPoint(e) - c;
    const Ulv::Vec2 pc = planPoint(p) - c;
    const double k0 = planCross(sc, ec);
    const double k1 = planCross(sc, pc);
    const double k2 = planCross(pc, ec);
    // Tests the counter-clockwise sweep from s to e; a clockwise arc is its complement. With c (0,
    // 0), s (1, 0), e (0, 1) and p (-1, 0), k0 is 1 and k2 is -1, so p is off the
    // counter-clockwise arc and on the clockwise one. A negative k0 means a sweep of more than
    // half a turn, where p is outside only if both other products are negative.
    const bool outside = k0 >= 0.0 ? (k1 < 0.0 || k2 < 0.0) : (k1 < 0.0 && k2 < 0.0);
    return ccw ? !outside : outside;
}

void imperfectTrimPoints(const Ulv::Elem& x, bool startHalf, const Ulv::Elem& y, Ulv::Vec3& pointX, bool& insideX,
    Ulv::Vec3& pointY, bool& insideY)
{
    if (x.isLine())
        throw Ulv::IllegalStateException("Imperfect Trim");
    const Circular cx = circularOf(x);
    if (y.isLine()) {
        const Ulv::Vec3& p0 = y.getStartPnt();
        const Ulv::Vec3& p1 = y.getEndPnt();
        const double len = planPoint(p0).distance(planPoint(p1));
        const Ulv::Vec2 t = unitPlan(planPoint(p1) - planPoint(p0));
        const Ulv::Vec2 right(t.y, -t.x);
        const Ulv::Vec2 left(-t.y, t.x);
        // Signed distance of the centre from the line, positive on its left; the point on x is
        // taken on the side that faces the line. With p0 (0, 0), p1 (10, 0), centre (4, 5) and
        // radius 2, s is 5, n is (0, -1), pointX is (4, 3) and pointY is the foot (4, 0).
        const double s = planCross(t, cx.centre - planPoint(p0));
        Ulv::Vec2 n;
        if (std::fabs(s) >= kMeet) {
            n = s > 0.0 ? right : left;
        }
        else {
            // A centre on the line faces neither side, so the side on which x's picked end lies
            // decides.
            const Ulv::Vec3& q = startHalf ? x.getStartPnt() : x.getEndPnt();
            n = planCross(t, planPoint(q) - planPoint(p0)) < 0.0 ? right : left;
        }
        pointX = Ulv::Vec3(cx.centre.x + cx.radius * n.x, cx.centre.y + cx.radius * n.y, 0.0);
        insideX = liesInsideArc(cx.centre, x.getStartPnt(), x.getEndPnt(), cx.ccw, pointX);
        const Ulv::Vec2 w = cx.centre - planPoint(p0);
        const double u = t.x * w.x + t.y * w.y;
        // The foot takes its height from the line by interpolation; a line without plan length
        // would divide by zero and keeps the height of p0.
        const double z = len > 0.0 ? p0.z + (p1.z - p0.z) * u / len : p0.z;
        pointY = Ulv::Vec3(p0.x + u * t.x, p0.y + u * t.y, z);
        if (planPoint(pointY).distance(planPoint(p0)) <= kMeet) {
            pointY = p0;
            insideY = true;
        }
        else if (planPoint(pointY).distance(planPoint(p1)) <= kMeet) {
            pointY = p1;
            insideY = true;
        }
        else {
            insideY = u > 0.0 && u < len;
        }
        return;
    }
    const Circular cy = circularOf(y);
    Ulv::Vec2 d;
    // The candidates lie on the line through both centres. Coinciding centres give no such line,
    // so the direction to x's picked end replaces it.
    if (cx.centre.distance(cy.centre) > kMeet)
        d = unitPlan(cy.centre - cx.centre);
    else
        d = unitPlan(planPoint(startHalf ? x.getStartPnt() : x.getEndPnt()) - cx.centre);
    const Ulv::Vec2 x1 = cx.centre + d * cx.radius;
    const Ulv::Vec2 x2 = cx.centre - d * cx.radius;
    const Ulv::Vec2 y1 = cy.centre + d * cy.radius;
    const Ulv::Vec2 y2 = cy.centre - d * cy.radius;
    Ulv::Vec2 bx = x1;
    Ulv::Vec2 by = y1;
    auto tryPair = [&](const Ulv::Vec2& px, const Ulv::Vec2& py) {
        // Radii 2 and 3 with centres 10 apart give x1 and y1 a distance of 11, and x1 with y2 wins
        // at 5. Strictly less, so the earlier pair keeps a tie.
        if (px.distance(py) < bx.distance(by)) {
            bx = px;
            by = py;
        }
    };
    tryPair(x1, y2);
    tryPair(x2, y1);
    tryPair(x2, y2);
    pointX = Ulv::Vec3(bx.x, bx.y, 0.0);
    pointY = Ulv::Vec3(by.x, by.y, 0.0);
    insideX = liesInsideArc(cx.centre, x.getStartPnt(), x.getEndPnt(), cx.ccw, pointX);
    insideY = liesInsideArc(cy.centre, y.getStartPnt(), y.getEndPnt(), cy.ccw, pointY);
}

// Compares addresses, not geometry: imperfectTrim looks for the very element that may have gone to
// another contour when A was cut.
EditPosition findElementPosition(Ulv::Contour& contour, const Ulv::Elem* element)
{
    for (EditPosition it = contour.begin(); !it.atEnd(); it.next())
        if (it->get() == element)
            return it;
    return contour.end();
}

// Null does not mean that the contour is unchanged. Only a bad position leaves it alone; when
// nothing lies beyond the moved end, or the range cannot be moved, the element has already been
// replaced by its copy with the new end.
std::unique_ptr<Ulv::Contour> moveEndAndSplitOff(
    Ulv::Contour& contour, EditPosition position, const Ulv::Vec3& point, bool startHalf)
{
    if (!contour.holds(position) || !*position)
        return nullptr;
    std::unique_ptr<Ulv::Elem> copy = (*position)->cloneUnique();
    if (startHalf)
        copy->setStartPnt(planPoint(point), false);
    else
        copy->setEndPnt(planPoint(point), false);
    contour.removeElementAt(position);
    contour.insertElement(position, *copy);
    EditPosition first;
    EditPosition last;
    if (startHalf) {
        if (position == contour.begin())
            return nullptr;
        first = contour.begin();
        last = position;
        last.previous();
    }
    else {
        last = lastPosition(contour);
        if (position == last)
            return nullptr;
        first = position;
        first.next();
    }
    auto split = std::make_unique<Ulv::Contour>();
    if (!contour.moveRange(first, last, *split, false))
        return nullptr;
    return split;
}

EditResult imperfectTrim(MsrDataModel& model, const MsrPickContResult& pa, const MsrPickContResult& pb)
{
    if (!pa.isValid() || !pb.isValid() || pa.element() == nullptr || pb.element() == nullptr || sameElement(pa, pb))
        return EditResult::Refused;
    if (pa.element()->isLine() && pb.element()->isLine())
        return EditResult::Refused;
    // The curved element goes first, as imperfectTrimPoints throws on a line there. Two lines were
    // refused above, so the swapped call cannot swap again.
    if (pa.element()->isLine())
        return imperfectTrim(model, pb, pa);
    if (MsrEditTransaction::refusesElementPick(pa) || MsrEditTransaction::refusesElementPick(pb))
        return EditResult::Refused;
    // trim converts B into A's coordinates, but here the points come from both elements as they
    // stand, so the layers must share the transformation.
    if (!pa.getLayer()->hasTransform(pb.getLayer()->planeTransformation()))
        return EditResult::Refused;
    const bool startA = !pa.isNearEnd();
    const bool startB = !pb.isNearEnd();
    Ulv::Vec3 pointA;
    Ulv::Vec3 pointB;
    bool insideA = false;
    bool insideB = false;
    imperfectTrimPoints(*pa.element(), startA, *pb.element(), pointA, insideA, pointB, insideB);

    MsrEditTransaction edit(model);
    return edit.runRange(pa.layerIndex(), pb.layerIndex(), [&](MsrEditTransaction& tx) {
        const int32_t la = pa.layerIndex();
        const int32_t lb = pb.layerIndex();
        int32_t polyA = pa.polyIndex();
        int32_t polyB = pb.polyIndex();
        Ulv::Contour& ca = *contourOf(pa);
        Ulv::Contour& cb = *contourOf(pb);
        EditPosition posA = pa.position();
        EditPosition posB = pb.position();
        const Ulv::Elem* elemB = posB->get();
        // Replaces the element by two pieces that meet at p. If p does not project onto it within
        // kMeet, or the split gives no two pieces, the contour stays as it was.
        auto vertexAt = [](Ulv::Contour& c, EditPosition pos, const Ulv::Vec3& p) {
            Ulv::Vec3 foot;
            double station = 0.0;
            double sd = 0.0;
            if (!(*pos)->projectPnt(p, kMeet, foot, station, sd))
                return false;
            Ulv::ElemList pieces;
            if (!(*pos)->split(station, pieces) || pieces.count() != 2)
                return false;
            replaceElement(c, pos, takePieces(pieces));
            c.reorder();
            return true;
        };
        if (insideA && vertexAt(ca, posA, pointA))
            tx.touch(la, polyA);
        if (insideB && vertexAt(cb, posB, pointB))
            tx.touch(lb, polyB);
        std::unique_ptr<Ulv::Contour> splitA;
        std::unique_ptr<Ulv::Contour> splitB;
        if (!insideA)
            splitA = moveEndAndSplitOff(ca, posA, pointA, startA);
        if (!insideB) {
            // On a shared contour the cut of A may have carried B's element into splitA, so it is
            // looked up by address in both parts instead of through posB.
            if (&cb == &ca) {
                EditPosition found = findElementPosition(ca, elemB);
                if (!found.atEnd()) {
                    splitB = moveEndAndSplitOff(ca, found, pointB, startB);
                }
                else if (splitA) {
                    found = findElementPosition(*splitA, elemB);
                    if (!found.atEnd())
                        splitB = moveEndAndSplitOff(*splitA, found, pointB, startB);
                }
            }
            else {
                splitB = moveEndAndSplitOff(cb, posB, pointB, startB);
            }
        }
        tx.touch(la, polyA);
        tx.touch(lb, polyB);
        MsrLayerList& layers = model.layers();
        auto insertSplit = [&](std::unique_ptr<Ulv::Contour> contour, int32_t layerIndex, int32_t at) {
            MsrLayer& layer = layers[layerIndex];
            std::unique_ptr<MsrPoly> poly = drawnPoly(model, layer, nullptr);
            // The contour passes to the poly and the poly to the layer; each release hands over
            // ownership.
            poly->setContour(contour.release(), false);
            poly->setContourModified(true);
            layer.insert(at, poly.release());
            layer.setProjectionDirty(false);
            tx.touch(layerIndex, at);
        };
        if (splitA) {
            const int32_t at = polyA + (startA ? 0 : 1);
            // The new poly goes in at polyA or just behind it, which shifts the later polys of
            // that layer by one. With polyA 1 and polyB 3 on one layer, B is at 4 from then on.
            if (la == lb && polyA < polyB)
                ++polyB;
            insertSplit(std::move(splitA), la, at);
        }
        if (splitB)
            insertSplit(std::move(splitB), lb, polyB + (startB ? 0 : 1));
        return EditResult::Done;
    });
}

} // namespace TqnSD
