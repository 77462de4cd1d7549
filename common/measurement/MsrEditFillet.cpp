/*
 * Rounds the corner between two picked elements with a tangent arc, and resizes a picked arc or
 * circle about its fixed centre. For a rounding, both elements are offset by the radius towards
 * the inside of the corner, an acceptable intersection of the offsets becomes the arc's centre,
 * and the tangent points are projected back from it. Geometry is worked out on copies before a
 * transaction opens, so refusals leave the model alone. The transaction body then swaps elements
 * in the contours and marks the affected polys as touched.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEdit.h"
#include "measurement/MsrEditSupport.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace TqnSD {

using namespace EditSupport;

namespace {
namespace msr_edit_fillet {

// Applied to both the requested and the measured radius, so the ratio in changeRadius stays finite
// and positive: a request of 0 or -3 yields 0.01.
constexpr double kRadiusFloor = 0.01;
constexpr double kUnchangedLow = 0.999999;
constexpr double kUnchangedHigh = 1.000001;

// Falls back to the start direction when the element gives no direction at that station, so
// callers get a direction in either case.
Ulv::Vec2 filletTangentAt(const Ulv::Elem& e, double station)
{
    Ulv::Vec2 t;
    if (!e.getDirAtPar(station, t))
        t = e.getStartDir();
    return t;
}

// A quarter turn counter-clockwise: (1, 0) becomes (0, 1). The length is kept, so multiplying by a
// signed offset distance gives the offset vector itself.
Ulv::Vec2 filletLeftNormal(const Ulv::Vec2& v)
{
    return Ulv::Vec2(-v.y, v.x);
}

// The element with every point moved radially to ratio times its distance
// from the centre; heights stay.
std::unique_ptr<Ulv::Elem> scaledAboutCentre(const Ulv::Elem& e, double ratio)
{
    // Plan coordinates only are scaled: about centre (0, 0) with ratio 2, (3, 4, 7) becomes (6, 8,
    // 7). Both ends keep their angle, so an arc keeps its sweep.
    auto scale = [ratio](const Ulv::Vec2& c, const Ulv::Vec3& p) {
        return Ulv::Vec3(c.x + (p.x - c.x) * ratio, c.y + (p.y - c.y) * ratio, p.z, p.isDerivative);
    };
    std::unique_ptr<Ulv::Elem> out;
    if (e.isArc()) {
        const auto& a = static_cast<const Ulv::Elem_Arc&>(e);
        out = std::make_unique<Ulv::Elem_Arc>(
            scale(a.centre(), a.getStartPnt()), scale(a.centre(), a.getEndPnt()), a.centre(), a.isCcw());
    }
    else {
        // Anything that is not an arc is cast to a circle unchecked, so callers must have verified
        // the type first, as changeRadius does.
        const auto& c = static_cast<const Ulv::Elem_Circle&>(e);
        out = std::make_unique<Ulv::Elem_Circle>(
            scale(c.centre(), c.getStartPnt()), scale(c.centre(), c.getEndPnt()), c.centre(), c.isCcw());
    }
    // The constructors take geometry only; colour, id and start station have to be carried over by
    // hand or the replacement would lose them.
    out->setColor(e.color());
    out->setId(e.id());
    out->setBPar(e.bPar());
    out->update();
    return out;
}

// Shared body of setCircleRadius and adjustRadius. The type argument keeps the two apart: a pick
// of the other kind is refused, and the same test guards the static casts below.
EditResult changeRadius(MsrDataModel& model, const MsrPickContResult& pick, double radius, int32_t type)
{
    if (!pick.isValid() || pick.element() == nullptr || contourOf(pick) == nullptr)
        return EditResult::Refused;
    const Ulv::Elem& e = *pick.element();
    if (e.getType() != type)
        return EditResult::Refused;
    const Ulv::Vec2 c
        = e.isArc() ? static_cast<const Ulv::Elem_Arc&>(e).centre() : static_cast<const Ulv::Elem_Circle&>(e).centre();
    const double r = planPoint(e.getStartPnt()).distance(c);
    const double ratio = std::max(radius, kRadiusFloor) / std::max(r, kRadiusFloor);
    // Asking for 5.000001 on a radius of 5 gives a ratio of 1.0000002 and returns here, before a
    // transaction exists.
    if (ratio > kUnchangedLow && ratio < kUnchangedHigh)
        return EditResult::Unchanged;
    const std::unique_ptr<Ulv::Elem> changed = scaledAboutCentre(e, ratio);
    MsrEditTransaction edit(model);
    return edit.run(pick.layerIndex(), MsrEditTransaction::LayerChanged, [&](MsrEditTransaction& tx) {
        Ulv::Contour& contour = *contourOf(pick);
        // Working copy of the picked position: the removal moves it on to the following element,
        // and the insertion then puts the replacement in front of that, in the old slot.
        EditPosition pos = pick.position();
        if (!contour.removeElementAt(pos))
            return EditResult::NoResult;
        contour.insertElement(pos, *changed);
        contour.reorder();
        contour.renumber(0.0);
        tx.touch(pick.layerIndex(), pick.polyIndex());
        return EditResult::Done;
    });
}

} // namespace msr_edit_fillet
} // namespace

using namespace msr_edit_fillet;

// Decides whether an intersection of the two offsets can be the arc's centre. The flags a and b
// say that the corner lies at the end, rather than the start, of the respective element.
bool acceptFilletCentre(const Ulv::ElemIsect& x, const Ulv::Elem& offsetA, bool a, const Ulv::Elem& offsetB, bool b)
{
    const double sA = x.stationThis;
    const double sB = x.stationOther;
    // The centre must leave something of the element on the side away from the corner: beyond its
    // start station when the end is trimmed, before its end station when the start is. Written as
    // a negated comparison, so a NaN station is rejected too.
    if (a ? !(sA > offsetA.bPar()) : !(sA < offsetA.endStation()))
        return false;
    if (b ? !(sB > offsetB.bPar()) : !(sB < offsetB.endStation()))
        return false;
    const Ulv::Vec2 cA = a ? offsetA.getEndDir() : offsetA.getStartDir();
    const Ulv::Vec2 cB = b ? offsetB.getEndDir() : offsetB.getStartDir();
    const Ulv::Vec2 mA = filletTangentAt(offsetA, sA);
    const Ulv::Vec2 mB = filletTangentAt(offsetB, sB);
    Ulv::Vec2 cB2 = cB;
    Ulv::Vec2 mB2 = mB;
    // With a equal to b the negated copies make the two tests below cover both signs, so a zero
    // cross product at the corner must also be zero at the centre. Otherwise the copies equal the
    // originals and both tests agree.
    if (a == b) {
        cB2.negate();
        mB2.negate();
    }
    // The turn from A to B must have the same sense at the candidate as at the corner. Straight
    // offsets pass, as their direction does not vary; curved ones can fail at the far
    // intersection.
    if (a)
        return (planCross(cA, cB2) < 0.0) == (planCross(mA, mB2) < 0.0)
            && (planCross(cA, cB) < 0.0) == (planCross(mA, mB) < 0.0);
    return (planCross(cA, cB2) > 0.0) == (planCross(mA, mB2) > 0.0)
        && (planCross(cA, cB) > 0.0) == (planCross(mA, mB) > 0.0);
}

EditResult fillet(MsrDataModel& model, const MsrPickContResult& pa, const MsrPickContResult& pb, double radius)
{
    if (MsrEditTransaction::refusesElementPick(pb) || MsrEditTransaction::refusesElementPick(pa))
        return EditResult::Refused;
    if (!pa.getLayer()->hasTransform(pb.getLayer()->planeTransformation()) || sameElement(pa, pb))
        return EditResult::Refused;
    const double r = std::fabs(radius);
    const Ulv::Elem& ea = *pa.element();
    const Ulv::Elem& eb = *pb.element();
    const bool aEnd = pa.isNearEnd();
    const Ulv::Vec3 endA = aEnd ? ea.getEndPnt() : ea.getStartPnt();
    const Ulv::Vec2 tauA = aEnd ? ea.getEndDir() : ea.getStartDir();
    // B's end is not taken from where it was picked: whichever end lies closer to A's corner end
    // is the one trimmed.
    const bool bNearStart = eb.getStartPnt().distance(endA) < eb.getEndPnt().distance(endA);
    const Ulv::Vec2 tauB = bNearStart ? eb.getStartDir() : eb.getEndDir();
    // Flips B's direction when both elements run into the corner or both run out of it, so k
    // measures the turn as if the path ran straight through.
    const double sigma = (aEnd == bNearStart) ? 1.0 : -1.0;
    const double k = planCross(tauA, tauB * sigma);
    const double c = planCross(tauA, tauB);
    double dA = 0.0;
    double dB = 0.0;
    // Signed distances, positive to the left of each element's own direction. A from (0, 0) to
    // (10, 0) and B from (10, 0) to (10, 10) with r = 2 give k = c = 1, so both are +2 and the
    // offsets meet at (8, 2).
    if (aEnd) {
        dA = k < 0.0 ? -r : r;
        dB = c >= 0.0 ? r : -r;
    }
    else {
        dA = k > 0.0 ? -r : r;
        dB = c <= 0.0 ? r : -r;
    }
    Ulv::ElemList offA;
    Ulv::ElemList offB;
    ea.offset(dA, offA);
    eb.offset(dB, offB);
    if (offA.isEmpty() || offB.isEmpty() || !*offA.begin() || !*offB.begin())
        return EditResult::NoFillet;
    const Ulv::Elem& oa = **offA.begin();
    const Ulv::Elem& ob = **offB.begin();
    Ulv::ElemIsectList isects;
    oa.intersectExtended(ob, false, isects);
    const bool sameRun
        = aEnd ? isConnectedRun(pa.position(), pb.position()) : isConnectedRun(pb.position(), pa.position());
    if (isects.isEmpty())
        return EditResult::NoFillet;
    auto first = isects.begin();
    auto last = isects.begin();
    last.last();
    // The candidate order depends on which end of A is trimmed. With a single intersection both
    // references name the same entry.
    const Ulv::ElemIsect& tryFirst = aEnd ? *first : *last;
    const Ulv::ElemIsect& trySecond = aEnd ? *last : *first;
    const Ulv::ElemIsect* x = nullptr;
    if (acceptFilletCentre(tryFirst, oa, aEnd, ob, !bNearStart))
        x = &tryFirst;
    else if (acceptFilletCentre(trySecond, oa, aEnd, ob, !bNearStart))
        x = &trySecond;
    if (x == nullptr)
        return EditResult::NoFillet;
    const Ulv::Vec3 centre = x->point;
    const Ulv::Vec2 mA = filletTangentAt(oa, x->stationThis);
    const Ulv::Vec2 mB = filletTangentAt(ob, x->stationOther);
    // Steps back from the centre by the signed offset. For centre (8, 2) and distances of +2, the
    // tangent points are (8, 0) on A and (10, 2) on B.
    const Ulv::Vec2 tA = planPoint(centre) - filletLeftNormal(mA) * dA;
    const Ulv::Vec2 tB = planPoint(centre) - filletLeftNormal(mB) * dB;
    std::unique_ptr<Ulv::Elem> p = ea.cloneUnique();
    if (aEnd)
        p->setEndPnt(tA, false);
    else
        p->setStartPnt(tA, false);
    std::unique_ptr<Ulv::Elem> q = eb.cloneUnique();
    if (bNearStart)
        q->setStartPnt(tB, false);
    else
        q->setEndPnt(tB, false);
    // The tangent points take the height of the centre found.
    const Ulv::Vec3 pointA(tA.x, tA.y, centre.z);
    const Ulv::Vec3 pointB(tB.x, tB.y, centre.z);
    const bool ccw = dA >= 0.0;
    // The arc runs in A's direction: away from A when its end is trimmed, towards A when its start
    // is. A centre on A's left then means counter-clockwise in both cases.
    Ulv::Elem_Arc arc = aEnd ? Ulv::Elem_Arc(pointA, pointB, planPoint(centre), ccw)
                             : Ulv::Elem_Arc(pointB, pointA, planPoint(centre), ccw);
    arc.update();

    MsrEditTransaction edit(model);
    return edit.runRange(pa.layerIndex(), pb.layerIndex(), [&](MsrEditTransaction& tx) {
        Ulv::Contour& ca = *contourOf(pa);
        EditPosition posA = pa.position();
        EditPosition posB = pb.position();
        if (sameRun) {
            Ulv::Contour scratch;
            EditPosition from = aEnd ? posA : posB;
            EditPosition to = aEnd ? posB : posA;
            // Takes out both picked elements and whatever lies between them; scratch is discarded.
            // The three insertions go back to front, each landing before the previous one, giving
            // trimmed element, arc, trimmed element.
            ca.moveRange(from, to, scratch, false);
            ca.insertElement(from, aEnd ? *q : *p);
            ca.insertElement(from, arc);
            ca.insertElement(from, aEnd ? *p : *q);
            ca.reorder();
            tx.touch(pa.layerIndex(), pa.polyIndex());
            return EditResult::Done;
        }
        Ulv::Contour& cb = *contourOf(pb);
        ca.removeElementAt(posA);
        // Again back to front: the arc must end up after A when A's end was trimmed and before it
        // when its start was.
        if (aEnd) {
            ca.insertElement(posA, arc);
            ca.insertElement(posA, *p);
        }
        else {
            ca.insertElement(posA, *p);
            ca.insertElement(posA, arc);
        }
        cb.removeElementAt(posB);
        cb.insertElement(posB, *q);
        ca.reorder();
        cb.reorder();
        tx.touch(pa.layerIndex(), pa.polyIndex());
        tx.touch(pb.layerIndex(), pb.polyIndex());
        return EditResult::Done;
    });
}

EditResult setCircleRadius(MsrDataModel& model, const MsrPickContResult& pick, double radius)
{
    return changeRadius(model, pick, radius, Ulv::Elem::CircleType);
}

EditResult adjustRadius(MsrDataModel& model, const MsrPickContResult& pick, double radius)
{
    return changeRadius(model, pick, radius, Ulv::Elem::ArcType);
}

} // namespace TqnSD
