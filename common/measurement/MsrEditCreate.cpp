#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEdit.h"
#include "measurement/MsrEditSupport.h"
#include "measurement/MsrFit.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrPen.h"

namespace TqnSD {

using namespace EditSupport;

namespace {
namespace msr_edit_create {

constexpr double kLonePoint = 1e-4;
constexpr double kMinHeight = 0.001;
// A circle or chord below this has no size to draw.
constexpr double kMinSize = 1e-4;

// The element into the picked poly at the picked element, or as a new poly.
void placeNewElement(MsrEditTransaction& tx, const MsrPickContResult& pick, const Ulv::Elem& element, bool newContour)
{
    if (newContour) {
        addElementPoly(tx, pick.layerIndex(), element);
        return;
    }
    Ulv::Contour& contour = *contourOf(pick);
    EditPosition pos = pick.position();
    dropDegenerateElement(contour, element, &pos);
    contour.insertElement(pos, element);
    contour.reorder();
    tx.touch(pick.layerIndex(), pick.polyIndex());
}

Ulv::Elem_Line centreMarkOf(const Ulv::Vec2& centre)
{
    const Ulv::Vec3 c(centre.x, centre.y, 0.0);
    return Ulv::Elem_Line(c, c);
}

bool refusesSelection(const MsrPickContResult& pick)
{
    return !pick.isValid() || pick.getLayer() == nullptr || pick.getPoly() == nullptr || pick.element() == nullptr
        || contourOf(pick) == nullptr;
}

} // namespace msr_edit_create
} // namespace

using namespace msr_edit_create;

Ulv::Contour* addElementPoly(MsrEditTransaction& tx, int32_t layerIndex, const Ulv::Elem& element)
{
    MsrDataModel& model = tx.model();
    MsrLayerList& layers = model.layers();
    if (layerIndex < 0 || layerIndex >= layers.count())
        return nullptr;
    MsrLayer& layer = layers[layerIndex];
    // Not newPoly: closing the last poly of the measurement on the way could
    // change a layer outside the caller's undo step.
    layer.addPoly(currentPen(model), model.offsetDirection(), model.interpolationTolerance(),
        model.interpolateTangent(), model.maxArcRadius(), model.offsetLimitAngle(), false, true);
    const int32_t last = layer.count() - 1;
    MsrPoly* poly = layer.polyAt(last);
    if (poly == nullptr)
        return nullptr;
    auto contour = std::make_unique<Ulv::Contour>();
    contour->appendElement(element);
    contour->reorder();
    Ulv::Contour* raw = contour.get();
    poly->setContour(contour.release(), true);
    tx.touch(layerIndex, last);
    return raw;
}

void dropDegenerateElement(Ulv::Contour& contour, const Ulv::Elem& element, EditPosition* keep)
{
    if (contour.elementCount() != 1)
        return;
    EditPosition lone = contour.begin();
    if (!*lone || (*lone)->planLength() > kLonePoint)
        return;
    const Ulv::Vec2 p = planPoint((*lone)->getStartPnt());
    if (p.distance(planPoint(element.getStartPnt())) > kLonePoint
        && p.distance(planPoint(element.getEndPnt())) > kLonePoint)
        return;
    const bool kept = keep != nullptr && *keep == lone;
    contour.removeElementAt(lone);
    // The position named the node just freed: it now names the end.
    if (kept)
        *keep = contour.end();
}

EditResult createCircle(
    MsrDataModel& model, const MsrPickContResult& centrePick, const MsrPickContResult& rimPick, bool newContour)
{
    Ulv::Vec3 c;
    Ulv::Vec3 p;
    if (!centrePick.isValid() || !rimPick.isValid() || !centrePick.snapPoint(false, c) || !rimPick.snapPoint(false, p)
        || (!newContour && contourOf(centrePick) == nullptr))
        return EditResult::Refused;
    if (!(planPoint(p).distance(planPoint(c)) >= kMinSize))
        return EditResult::Refused;
    // Flat: the end lies at the start's height.
    const Ulv::Elem_Circle circle(p, p, Ulv::Vec2(c.x, c.y, c.isDerivative), true);
    MsrEditTransaction edit(model);
    return edit.run(centrePick.layerIndex(), MsrEditTransaction::LayerChanged, [&](MsrEditTransaction& tx) {
        placeNewElement(tx, centrePick, circle, newContour);
        return EditResult::Done;
    });
}

EditResult createCircleFromRadius(MsrDataModel& model, const MsrPickContResult& pick, double radius, bool newContour)
{
    if (!pick.isValid() || pick.element() == nullptr || !(radius > 0.0) || (!newContour && contourOf(pick) == nullptr))
        return EditResult::Refused;
    // The centre is where the pick snaps: an arc's or circle's centre when one was hit (the
    // circle command's prompt asks for a centre), else the nearer end of the element.
    Ulv::Vec3 q;
    if (!pick.snapPoint(false, q))
        return EditResult::Refused;
    const Ulv::Vec3 start(q.x + radius, q.y, q.z, q.isDerivative);
    const Ulv::Elem_Circle circle(start, start, Ulv::Vec2(q.x, q.y, q.isDerivative), true);
    MsrEditTransaction edit(model);
    return edit.run(pick.layerIndex(), MsrEditTransaction::LayerChanged, [&](MsrEditTransaction& tx) {
        placeNewElement(tx, pick, circle, newContour);
        return EditResult::Done;
    });
}

EditResult createApproxCircle(MsrDataModel& model, const MsrPickContResult& pick)
{
    if (!pick.isValid() || pick.getLayer() == nullptr || pick.getPoly() == nullptr || contourOf(pick) == nullptr)
        return EditResult::Refused;
    const MsrLayer& layer = *pick.getLayer();
    const MsrPoly& poly = *pick.getPoly();
    const MsrPen* pen = poly.pen() != nullptr ? poly.pen() : currentPen(model);
    const double penRadius = pen != nullptr ? pen->rad() : 0.0;
    MsrFit fit;
    Ulv::Vec2 centre;
    double r = 0.0;
    bool ccw = true;
    if (!fit.fitCircle(layer.planeTransformation(), poly, 0, centre, r, ccw))
        return EditResult::NoResult;
    double radius = r;
    if (poly.offsetDir() == MsrPoly::OffsetFirst)
        radius = ccw ? r - penRadius : r + penRadius;
    else if (poly.offsetDir() == MsrPoly::OffsetSecond)
        radius = ccw ? r + penRadius : r - penRadius;
    if (!(radius >= kMinSize))
        return EditResult::NoResult;
    const Ulv::Elem_Circle circle(Ulv::Vec3(centre.x + radius, centre.y, 0.0, centre.isDerivative), centre, ccw);
    MsrEditTransaction edit(model);
    return edit.run(pick.layerIndex(), MsrEditTransaction::LayerChanged, [&](MsrEditTransaction& tx) {
        Ulv::Contour& contour = *contourOf(pick);
        contour.clearElements();
        contour.appendElement(circle);
        tx.touch(pick.layerIndex(), pick.polyIndex());
        return EditResult::Done;
    });
}

bool fitArcToPoints(std::vector<Ulv::Vec3> points, Ulv::Vec3& start, Ulv::Vec3& end, Ulv::Vec2& centre, bool& ccw)
{
    if (points.size() < 3)
        return false;
    const double z0 = points.front().z;
    const double z1 = points.back().z;
    Ulv::Vec2 s;
    Ulv::Vec2 e;
    double radius = 0.0;
    if (!fitArcFixedEnds(Ulv::Trf3(), std::move(points), s, e, centre, radius, ccw))
        return false;
    start = Ulv::Vec3(s.x, s.y, z0);
    end = Ulv::Vec3(e.x, e.y, z1);
    return true;
}

EditResult createArcFromSelection(
    MsrDataModel& model, const MsrPickContResult& pick, std::vector<Ulv::Vec3> points, bool centreMark, bool newContour)
{
    if (refusesSelection(pick))
        return EditResult::Refused;
    Ulv::Vec3 start;
    Ulv::Vec3 end;
    Ulv::Vec2 centre;
    bool ccw = true;
    if (!fitArcToPoints(std::move(points), start, end, centre, ccw))
        return EditResult::NoResult;
    const Ulv::Elem_Arc arc(start, end, centre, ccw);
    const Ulv::Elem_Line mark = centreMarkOf(centre);
    MsrEditTransaction edit(model);
    return edit.run(pick.layerIndex(), MsrEditTransaction::LayerChanged, [&](MsrEditTransaction& tx) {
        if (newContour) {
            Ulv::Contour* contour = addElementPoly(tx, pick.layerIndex(), arc);
            if (contour != nullptr && centreMark) {
                contour->appendElement(mark);
                contour->reorder();
                tx.touch(pick.layerIndex(), pick.getLayer()->count() - 1);
            }
            return EditResult::Done;
        }
        Ulv::Contour& contour = *contourOf(pick);
        EditPosition pos = pick.position();
        dropDegenerateElement(contour, arc, &pos);
        if (centreMark)
            contour.insertElement(pos, mark);
        contour.insertElement(pos, arc);
        contour.reorder();
        tx.touch(pick.layerIndex(), pick.polyIndex());
        return EditResult::Done;
    });
}

EditResult createCircleFromSelection(
    MsrDataModel& model, const MsrPickContResult& pick, std::vector<Ulv::Vec3> points, bool centreMark, bool newContour)
{
    if (refusesSelection(pick))
        return EditResult::Refused;
    Ulv::Vec3 start;
    Ulv::Vec3 end;
    Ulv::Vec2 centre;
    bool ccw = true;
    if (!fitArcToPoints(std::move(points), start, end, centre, ccw))
        return EditResult::NoResult;
    const Ulv::Elem_Circle circle(start, Ulv::Vec3(start.x, start.y, end.z), centre, ccw);
    const Ulv::Elem_Line mark = centreMarkOf(centre);
    MsrEditTransaction edit(model);
    return edit.run(pick.layerIndex(), MsrEditTransaction::LayerChanged, [&](MsrEditTransaction& tx) {
        if (newContour) {
            Ulv::Contour* contour = addElementPoly(tx, pick.layerIndex(), circle);
            if (contour != nullptr && centreMark) {
                contour->appendElement(mark);
                contour->reorder();
                tx.touch(pick.layerIndex(), pick.getLayer()->count() - 1);
            }
            return EditResult::Done;
        }
        Ulv::Contour& contour = *contourOf(pick);
        EditPosition pos = pick.position();
        if (centreMark)
            contour.insertElement(pos, mark);
        dropDegenerateElement(contour, circle, &pos);
        contour.insertElement(pos, circle);
        contour.reorder();
        tx.touch(pick.layerIndex(), pick.polyIndex());
        return EditResult::Done;
    });
}

EditResult createGeneralRadius(
    MsrDataModel& model, const MsrPickContResult& a, const MsrPickContResult& b, double height, bool side)
{
    Ulv::Vec3 p1;
    Ulv::Vec3 p2;
    if (!a.isValid() || !b.isValid() || !(height >= kMinHeight) || !a.snapPoint(true, p1) || !b.snapPoint(true, p2)
        || contourOf(a) == nullptr)
        return EditResult::Refused;
    // The plan chord: the arc must end on both points whatever their heights.
    const double chord = planPoint(p1).distance(planPoint(p2));
    if (!(chord >= kMinSize))
        return EditResult::Refused;
    const Ulv::Vec2 m = (planPoint(p1) + planPoint(p2)) * 0.5;
    const double t = side ? 1.0 : -1.0;
    const Ulv::Vec2 n = Ulv::Vec2(p2.y - p1.y, -(p2.x - p1.x)) * (t / chord);
    const double r = ((chord / 2.0) * (chord / 2.0) + height * height) / (2.0 * height);
    const Ulv::Vec2 centre = m - n * (r - height);
    const Ulv::Elem_Arc arc(p1, p2, centre, side);
    MsrEditTransaction edit(model);
    return edit.run(a.layerIndex(), MsrEditTransaction::LayerChanged, [&](MsrEditTransaction& tx) {
        Ulv::Contour& contour = *contourOf(a);
        EditPosition pos = a.position();
        contour.insertElement(pos, arc);
        contour.reorder();
        contour.renumber(0.0);
        tx.touch(a.layerIndex(), a.polyIndex());
        return EditResult::Done;
    });
}

} // namespace TqnSD
