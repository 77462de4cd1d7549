// Perpendicular lines and the origin.

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemGeometry.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrEdit.h"
#include "measurement/MsrEditSupport.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace TqnSD {

using namespace EditSupport;

namespace {
namespace msr_edit_lines {

constexpr double kCentreCoincidence = 1e-4;
constexpr double kOnElement = 0.001;
// Below this plan distance the two axis points give no direction.
constexpr double kMinAxis = 1e-4;

// Keeps the x and y rows with their translation and drops everything concerning z, for references
// that live in plane coordinates.
Ulv::Trf2 planPart(const Ulv::Trf3& t)
{
    return Ulv::Trf2(t.m[0][0], t.m[0][1], t.m[0][3], t.m[1][0], t.m[1][1], t.m[1][3]);
}

// Lets dimensions and profiles follow a layer that has been moved. The two lists have separate try
// blocks so that a model without dimensions still gets its profiles moved.
void transformReferences(MsrDataModel& model, int32_t layer, const Ulv::Trf2& t)
{
    try {
        model.getDimList().transformLayer(layer, t);
    }
    catch (const Ulv::NullPointerException&) {
        // No dimension list, nothing to move.
    }
    try {
        model.getCtProfileList().transformLayer(layer, t);
    }
    catch (const Ulv::NullPointerException&) {
        // Nor profiles.
    }
}

// The point of from's layer into to's plane coordinates.
bool intoLayer(const MsrPickContResult& from, const MsrPickContResult& to, Ulv::Vec3& p)
{
    Ulv::Trf2 t;
    if (!layerTransform(from, to, t))
        return false;
    // Height is carried past the plane transformation unchanged. When there is no transformation
    // between the layers, p keeps its old value.
    Ulv::Vec2 q(p.x, p.y, p.isDerivative);
    q.transform(t);
    p = Ulv::Vec3(q.x, q.y, p.z, q.isDerivative);
    return true;
}

} // namespace msr_edit_lines
} // namespace

using namespace msr_edit_lines;

// Drops a perpendicular from a point on to an arc by trying the two places where the line through
// point and centre crosses the full circle. Only a foot within the arc's sweep counts; station
// then includes the arc's own start station.
bool perpendicularFootOnArc(
    const Ulv::Vec3& point, const Ulv::Elem_Arc& arc, Ulv::Vec3& foot, double& station, double& distance)
{
    const Ulv::Vec2 c = arc.centre();
    const Ulv::Vec3& s = arc.getStartPnt();
    const bool ccw = arc.isCcw();
    const double r = planPoint(s).distance(c);
    const Ulv::Vec2 pc = planPoint(point) - c;
    const double u = pc.length();
    // Signed, positive to the left of the arc's direction. With radius 5 and a point 8 from the
    // centre, it is -3 on a counter-clockwise arc and 3 on a clockwise one. It refers to the full
    // circle and is set even when no foot is found.
    distance = ccw ? -(u - r) : u - r;
    // At the centre every radius is perpendicular and the division by u below would break down, so
    // no foot is reported.
    if (u < kCentreCoincidence) {
        foot = s;
        station = 0.0;
        return false;
    }
    const double a = Ulv::arcLength2D(planPoint(s), planPoint(arc.getEndPnt()), c, ccw);
    const double full = Ulv::kTwoPi * r;
    // The crossing on the point's own side comes first, then the opposite one. On a quarter arc
    // from (5, 0) to (0, 5), the point (-3, -3) has its near crossing at 225 degrees, outside the
    // sweep; the opposite one at 45 degrees is accepted with b about 3.93.
    for (const double sign : { 1.0, -1.0 }) {
        const Ulv::Vec2 f = c + pc * (sign * r / u);
        double b = Ulv::arcLength2D(planPoint(s), f, c, ccw);
        if (b > full)
            b -= full;
        if (b >= 0.0 && b <= a) {
            foot = Ulv::Vec3(f.x, f.y, s.z);
            station = arc.bPar() + b;
            return true;
        }
    }
    return false;
}

// Draws a line from the point picked on pa perpendicular to pb's element and stores it in pa's
// contour.
EditResult createPerpendicularLine(MsrDataModel& model, const MsrPickContResult& pa, const MsrPickContResult& pb)
{
    Ulv::Vec3 p;
    Ulv::Trf2 toA;
    if (!pb.isValid() || !pa.isValid() || pb.element() == nullptr || !pa.snapPoint(true, p) || contourOf(pa) == nullptr
        || !layerTransform(pb, pa, toA))
        return EditResult::Refused;
    // The target is copied into pa's plane because the new line is stored there; pb's own element
    // is not altered.
    const std::unique_ptr<Ulv::Elem> e = transformedCopy(*pb.element(), toA);
    Ulv::Vec3 foot;
    double station = 0.0;
    double distance = 0.0;
    const bool found = e->isArc()
        ? perpendicularFootOnArc(p, static_cast<const Ulv::Elem_Arc&>(*e), foot, station, distance)
        : e->projectPnt(p, 0.0, foot, station, distance);
    if (!found)
        return EditResult::NoResult;
    // The distance is signed, hence fabs. A point this close to the element would give a line of
    // practically no length.
    if (std::fabs(distance) < kOnElement)
        return EditResult::OnElement;
    const Ulv::Elem_Line line(p, foot);
    const int32_t la = pa.layerIndex();
    const int32_t lb = pb.layerIndex();
    MsrEditTransaction edit(model);
    // The range is given lowest layer first, whichever pick was made first.
    return edit.runRange(std::min(la, lb), std::max(la, lb), [&](MsrEditTransaction& tx) {
        Ulv::Contour& ca = *contourOf(pa);
        EditPosition pos = pa.position();
        // The position is passed by pointer and may come back changed, so the insertion below has
        // to use pos and not a fresh pa.position().
        dropDegenerateElement(ca, line, &pos);
        // Both picks can lie in one contour, which has been dealt with already.
        if (Ulv::Contour* cb = contourOf(pb); cb != nullptr && cb != &ca)
            dropDegenerateElement(*cb, line);
        ca.insertElement(pos, line);
        ca.reorder();
        tx.touch(la, pa.polyIndex());
        tx.touch(lb, pb.polyIndex());
        return EditResult::Done;
    });
}

// Draws a line from pa's point at right angles to pb's element, ending on pc's element. All work
// is done in the plane of pb's layer, and the line is stored in pb's contour.
EditResult createPerpendicularLineTo(
    MsrDataModel& model, const MsrPickContResult& pa, const MsrPickContResult& pb, const MsrPickContResult& pc)
{
    Ulv::Vec3 p;
    Ulv::Trf2 toB;
    // The order matters: snapPoint fills p in pa's plane, and intoLayer then rewrites it in pb's.
    if (!pa.isValid() || !pb.isValid() || !pc.isValid() || pb.element() == nullptr || pc.element() == nullptr
        || !pa.snapPoint(true, p) || !intoLayer(pa, pb, p) || contourOf(pb) == nullptr || !layerTransform(pc, pb, toB))
        return EditResult::Refused;
    const Ulv::Elem& m = *pb.element();
    Ulv::Vec3 foot;
    double station = 0.0;
    double distance = 0.0;
    const bool found = m.isArc()
        ? perpendicularFootOnArc(p, static_cast<const Ulv::Elem_Arc&>(m), foot, station, distance)
        : m.closestPnt(p, 0.0, false, foot, station, distance);
    if (!found)
        return EditResult::NoResult;
    Ulv::Vec2 t;
    if (!m.getDirAtPar(station, t))
        return EditResult::NoResult;
    // The direction comes from the tangent rather than from p towards the foot, so it stays
    // defined when p lies on the element. For tangent (1, 0) and p = (3, 0) the second point is
    // (3, 1); a target along y = 4 then gives the end (3, 4).
    const Ulv::Elem_Line ray(p, Ulv::Vec3(p.x - t.y, p.y + t.x, p.z));
    const std::unique_ptr<Ulv::Elem> c = transformedCopy(*pc.element(), toB);
    Ulv::ElemIsectList isects;
    ray.intersectExtended(*c, false, isects);
    if (isects.isEmpty())
        return EditResult::NoIntersection;
    // The first intersection listed is taken, at the height of the starting point, so the line is
    // level.
    const Ulv::Vec3 end(isects.begin()->point.x, isects.begin()->point.y, p.z);
    if (!(planPoint(end).distance(planPoint(p)) >= MsrEditTransaction::kMinPlanLength))
        return EditResult::NoResult;
    const Ulv::Elem_Line line(p, end);
    const int32_t lb = pb.layerIndex();
    const int32_t lc = pc.layerIndex();
    MsrEditTransaction edit(model);
    return edit.runRange(std::min(lb, lc), std::max(lb, lc), [&](MsrEditTransaction& tx) {
        Ulv::Contour& cb = *contourOf(pb);
        EditPosition pos = pb.position();
        dropDegenerateElement(cb, line, &pos);
        if (Ulv::Contour* cc = contourOf(pc); cc != nullptr && cc != &cb)
            dropDegenerateElement(*cc, line);
        cb.insertElement(pos, line);
        cb.reorder();
        tx.touch(lb, pb.polyIndex());
        tx.touch(lc, pc.polyIndex());
        return EditResult::Done;
    });
}

bool originSnapPoint(Ulv::Vec3& point, const MsrPickContResult& pick)
{
    return pick.snapPoint(true, point);
}

// Makes pa's point the origin, with the x axis running from pb's point towards pc's; swapping
// those two turns the result by half a turn. A single-plane model moves as a whole, otherwise only
// pa's layer does.
EditResult setOrigin(
    MsrDataModel& model, const MsrPickContResult& pa, const MsrPickContResult& pb, const MsrPickContResult& pc)
{
    MsrLayerList& layers = model.layers();
    if (!pa.isValid() || !pb.isValid() || !pc.isValid() || layers.count() == 0 || pa.getLayer() == nullptr)
        return EditResult::Refused;
    Ulv::Vec3 o;
    Ulv::Vec3 q1;
    Ulv::Vec3 q2;
    if (!originSnapPoint(o, pa) || !originSnapPoint(q1, pb) || !originSnapPoint(q2, pc))
        return EditResult::Refused;
    const bool single = model.singlePlane();
    if (single) {
        Ulv::Trf2 t;
        // One transformation will be applied to all layers, so the three points must first share
        // the coordinates of layer 0.
        auto toFirst = [&](const MsrPickContResult& pick, Ulv::Vec3& p) {
            if (!pick.getLayer()->composeTransform(layers[0], t))
                return false;
            Ulv::Vec2 q(p.x, p.y, p.isDerivative);
            q.transform(t);
            p = Ulv::Vec3(q.x, q.y, p.z, q.isDerivative);
            return true;
        };
        if (!toFirst(pa, o) || !toFirst(pb, q1) || !toFirst(pc, q2))
            return EditResult::Refused;
    }
    Ulv::Vec3 d = q2 - q1;
    d.isDerivative = false;
    // Two axis points at one plan place give no x axis: refused before any layer turns.
    if (!(planPoint(q1).distance(planPoint(q2)) >= kMinAxis))
        return EditResult::Refused;
    const Ulv::Trf3 t = Ulv::Trf3::fromOriginAxes(o, Ulv::Vec3(0.0, 0.0, 1.0), d);
    const Ulv::Trf2 inPlan = planPart(t);
    MsrEditTransaction edit(model);
    auto moveLayer = [&](int32_t i) {
        MsrLayer& layer = layers[i];
        // References follow only after the layer itself has moved; a failed layer leaves its
        // dimensions and profiles where they were.
        if (!layer.transformInPlane(t))
            return false;
        transformReferences(model, i, inPlan);
        // The contours moved in place: picks of them are out of date.
        for (int32_t j = 0; j < layer.count(); ++j)
            if (MsrPoly* poly = layer.polyAt(j))
                poly->markContourEdited();
        return true;
    };
    if (single)
        return edit.runRange(0, layers.count() - 1, [&](MsrEditTransaction&) {
            for (int32_t i = 0; i < layers.count(); ++i) {
                if (!moveLayer(i))
                    return EditResult::NoResult;
                // Clears the flag throughout before layer 0 gets it, so exactly one layer ends up
                // fixed. The branch for separate planes leaves the other layers' flags untouched.
                layers[i].setOriginFixed(false);
            }
            layers[0].setOriginFixed(true);
            return EditResult::Done;
        });
    const int32_t la = pa.layerIndex();
    return edit.run(la, MsrEditTransaction::LayerChanged, [&](MsrEditTransaction&) {
        if (!moveLayer(la))
            return EditResult::NoResult;
        layers[la].setOriginFixed(true);
        return EditResult::Done;
    });
}

} // namespace TqnSD
