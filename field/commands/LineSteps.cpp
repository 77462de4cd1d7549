/*
 * Turns two taps into a line inside one edit of the model. The first tap is kept as a pick (step
 * 1) or as a screen point with the view it was made in (step 2), and the kind of the second tap
 * then chooses one of four ways to finish. Each of them brings both ends into the plane
 * coordinates of the receiving layer before the derived command's buildLine runs within the edit.
 * A refusal is only noted in m_refusal there and told to the user after the edit has run.
 */
#include "commands/LineSteps.h"

#include <QtCore/QString>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "commands/CmdStack.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrPen.h"
#include "measuring/LayerNames.h"

namespace FieldCommands {

namespace {
namespace line_steps {

// Two picks that snap closer than this (in millimetres, in space) are the same point.
constexpr double kSamePoint = 1e-4;

} // namespace line_steps
} // namespace

using TqnSD::EditResult;
using TqnSD::MsrEditTransaction;

bool isLayerMovable(const TqnSD::MsrDataModel& model, const TqnSD::MsrLayer& layer)
{
    // An empty measurement can be moved even in single-plane mode; once it holds anything, that
    // mode rules a move out.
    if (!model.hasPoints() && !model.hasContourElements())
        return true;
    if (model.singlePlane())
        return false;
    // Content in other layers does not count here. Polys that hold nothing do not block the move
    // either, such as the one pressFreeThenFree has just added.
    for (int32_t i = 0; i < layer.count(); ++i) {
        const TqnSD::MsrPoly& poly = layer[i];
        if (poly.count() > 0 || (poly.contour() && poly.contour()->elementCount() > 0))
            return false;
    }
    return true;
}

TqnSD::MsrPoly* addDrawnPoly(TqnSD::MsrDataModel& model, TqnSD::MsrLayer& layer)
{
    const int32_t pen = model.penIndex();
    // A pen index outside the list, -1 for example, gives a null pen instead of a read past the
    // list.
    const TqnSD::MsrPen* current = pen >= 0 && pen < model.pens().count() ? &model.pens()[pen] : nullptr;
    return layer.addPoly(current, model.offsetDirection(), model.interpolationTolerance(), model.interpolateTangent(),
        model.maxArcRadius(), model.offsetLimitAngle(), false, true);
}

void LineStepCommand::pressFirst(const QPoint& at)
{
    // Kept because the view may be turned before the second tap; a free first tap must still be
    // projected through the view it was made in.
    m_firstView = m_view->display().composite();
    clearHighlight();
    if (pickAt(m_firstPick, at)) {
        m_step = 1;
        if (const auto p = pickModelPoint(m_firstPick))
            showMarker(1, *p);
    }
    else {
        // No layer is chosen yet. A free tap is just a screen point until the second tap decides
        // which layer receives the line.
        m_step = 2;
        m_firstScreen = at;
        if (const auto p = screenToModel(m_firstView, at))
            showMarker(1, *p);
    }
    repaint();
}

bool LineStepCommand::pressSecondOnElement(const TqnSD::MsrPickContResult& second)
{
    TqnSD::MsrLayer* first = m_firstPick.getLayer();
    TqnSD::MsrLayer* other = second.getLayer();
    if (!first || !other)
        return false;
    if (!first->isSamePlane(other->planeTransformation())) {
        errorBox(tr("Single Plane Only"), tr("The elements must lie in the same plane."));
        return false;
    }
    // Two layers in one plane can still have different axes or origins. The second point therefore
    // goes through model coordinates into the first layer, and only then can the two be compared
    // and joined.
    const auto start = pickLayerPoint(m_firstPick);
    const auto endModel = pickModelPoint(second);
    const auto end = endModel ? modelToLayer(*first, *endModel) : std::nullopt;
    // Both picks may lie on one element: its two ends are two points to join; only the point
    // picked again is refused.
    if (start && end && (*end - *start).length() < line_steps::kSamePoint) {
        errorBox(tr("Same Point"), tr("You have selected the same point again."));
        return false;
    }
    // Reports true even when nothing was drawn, since drawInto has told its refusal by then; false
    // is kept for the cases where the user may tap the second point again. end has a value only if
    // endModel has one.
    if (start && end && drawInto(m_firstPick.layerIndex(), m_firstPick.polyIndex(), *start, *end))
        showMarker(2, *endModel);
    return true;
}

void LineStepCommand::pressSecondFree(const QPoint& at)
{
    TqnSD::MsrLayer* first = m_firstPick.getLayer();
    const auto start = pickLayerPoint(m_firstPick);
    // The tap is projected through the present view, unlike a free first tap, which uses
    // m_firstView.
    const auto end = first ? projectScreenPoint(*first, m_view->display().composite(), at) : std::nullopt;
    if (!first || !start || !end) {
        errorBox(tr("No Suitable Layer"), tr("No layer is properly aligned with the screen.\nRotate the view first."));
        return;
    }
    if (drawInto(m_firstPick.layerIndex(), m_firstPick.polyIndex(), *start, *end))
        if (const auto p = layerToModel(*first, *end))
            showMarker(2, *p);
}

void LineStepCommand::pressFreeThenElement(const TqnSD::MsrPickContResult& second)
{
    if (const auto p = pickModelPoint(second))
        showMarker(2, *p);
    TqnSD::MsrLayer* layer = second.getLayer();
    // The second tap's layer is known only now, so the first tap is projected into it here,
    // through its own view. The line still runs from the first tap to the second.
    const auto start = layer ? projectScreenPoint(*layer, m_firstView, m_firstScreen) : std::nullopt;
    const auto end = pickLayerPoint(second);
    if (!start || !end) {
        errorBox(tr("No Suitable Layer"), tr("No layer is properly aligned with the screen.\nRotate the view first."));
        return;
    }
    drawInto(second.layerIndex(), second.polyIndex(), *start, *end);
}

void LineStepCommand::pressFreeThenFree(const QPoint& at)
{
    TqnSD::MsrDataModel& m = *model();
    const Ulv::Trf3 view = m_view->display().composite();
    const bool adding = m.layers().count() == 0;
    // Index 0 is also the place the new layer takes when the model has none; otherwise
    // findParallelLayer sets it.
    int32_t layerIndex = 0;
    if (!adding && !m.findParallelLayer(m_firstView, layerIndex)) {
        errorBox(tr("No Suitable Layer"), tr("No layer is properly aligned with the screen.\nRotate the view first."));
        return;
    }
    // Named before the step: the name is the program's stem, not part of the measurement.
    const QString newName = adding ? FieldMeasuring::nextLayerName(m) : QString();
    m_refusal = Refusal::None;
    MsrEditTransaction edit(m);
    // The kind of edit must match what the body does: with LayerAdded the new layer belongs to the
    // same step as the line, and a refusal takes both back.
    const EditResult result = edit.run(layerIndex,
        adding ? MsrEditTransaction::LayerAdded : MsrEditTransaction::LayerChanged, [&](MsrEditTransaction& tx) {
            if (adding) {
                // newName is declared outside the lambda, so its UTF-16 buffer outlives this call.
                TqnSD::MsrLayer* added = m.layers().addLayer(reinterpret_cast<const char16_t*>(newName.utf16()));
                if (!added)
                    throw Ulv::IllegalStateException(name());
                added->setPlaneMode(0);
                added->setProjection(0, Ulv::Trf3(), false);
                added->setProjectionDirty(false);
            }
            if (layerIndex < 0 || layerIndex >= m.layers().count())
                throw Ulv::IllegalStateException(name());
            TqnSD::MsrLayer& layer = m.layers()[layerIndex];
            // buildLine needs a poly index, so a layer without polys gets one first; the last poly
            // receives the line.
            if (layer.count() == 0)
                addDrawnPoly(m, layer);
            const int32_t poly = layer.count() - 1;
            if (isLayerMovable(m, layer))
                if (const auto origin = projectScreenPoint(layer, m_firstView, m_firstScreen)) {
                    // Shifts the plane so that the first tap becomes its origin. If the tap
                    // projects to (120, -40), the x translation drops by 120 and the y translation
                    // grows by 40, and the same tap then projects to (0, 0).
                    Ulv::Trf3 moved = layer.planeTransformation();
                    moved.m[0][3] -= origin->x;
                    moved.m[1][3] -= origin->y;
                    layer.setProjection(layer.planeMode(), moved, layer.isZFlipped());
                    layer.setProjectionDirty(false);
                }
            // Projected after the possible move, because the move changes the layer's coordinates;
            // the origin found above no longer fits. Each tap uses its own view.
            const auto start = projectScreenPoint(layer, m_firstView, m_firstScreen);
            const auto end = projectScreenPoint(layer, view, at);
            if (!start || !end) {
                m_refusal = Refusal::NoSuitableLayer;
                return EditResult::Refused;
            }
            return buildLine(tx, layerIndex, poly, *start, *end);
        });
    // Looked up only when Done: after a refusal a layer added in this step is gone again and
    // layerIndex may point at nothing.
    if (result == EditResult::Done) {
        // The marker shows where the line ends, which a typed distance may have moved.
        if (const auto p = layerToModel(m.layers()[layerIndex], m_lastEnd))
            showMarker(2, *p);
    }
    tellRefusal();
}

bool LineStepCommand::drawInto(int32_t layer, int32_t poly, const Ulv::Vec3& start, const Ulv::Vec3& end)
{
    // Reset first, so that a reason left from an earlier line is not told for this one.
    m_refusal = Refusal::None;
    MsrEditTransaction edit(*model());
    const EditResult result = edit.run(layer, MsrEditTransaction::LayerChanged,
        [&](MsrEditTransaction& tx) { return buildLine(tx, layer, poly, start, end); });
    tellRefusal();
    return result == EditResult::Done;
}

void LineStepCommand::tellRefusal()
{
    // Taken and cleared before a box opens, so one refusal is told once. A result without a reason
    // shows nothing.
    const Refusal refusal = m_refusal;
    m_refusal = Refusal::None;
    switch (refusal) {
    case Refusal::ShortLine:
        showShortLine();
        break;
    case Refusal::NoSuitableLayer:
        errorBox(tr("No Suitable Layer"), tr("No layer is properly aligned with the screen.\nRotate the view first."));
        break;
    case Refusal::None:
        break;
    }
}

void LineStepCommand::closeAttempt()
{
    updateEditButtons();
    m_step = 0;
    repaint();
}

void LineStepCommand::showStepMarkers()
{
    // The markers are worked out anew from the stored pick, or from the stored screen point and
    // its view, so they land on the same model point after the view has changed.
    if (m_step == 1) {
        if (const auto p = pickModelPoint(m_firstPick))
            showMarker(1, *p);
    }
    else if (m_step == 2) {
        if (const auto p = screenToModel(m_firstView, m_firstScreen))
            showMarker(1, *p);
    }
    else {
        clearHighlight();
    }
}

int32_t LineStepCommand::receivingPoly(MsrEditTransaction& edit, int32_t layer, int32_t poly, bool ownContour)
{
    TqnSD::MsrDataModel& m = edit.model();
    TqnSD::MsrLayer& target = m.layers()[layer];
    const TqnSD::MsrPoly* picked = target.polyAt(poly);
    // A poly that has no contour yet is returned as it is; appendLine makes the contour.
    if (!ownContour && !(picked && picked->contour() && picked->contour()->isClosed()))
        return poly;
    // The new poly belongs to the layer the line's points are in, and to the line's own step:
    // one undo removes both.
    if (!addDrawnPoly(m, target))
        return -1;
    // The new poly is the last one of the layer, so callers must go on with this index and not
    // with the one they passed in.
    return target.count() - 1;
}

void LineStepCommand::appendLine(
    MsrEditTransaction& edit, int32_t layer, int32_t poly, const Ulv::Vec3& start, const Ulv::Vec3& end, bool reorder)
{
    // pressFreeThenFree reads this for its end marker, as the end drawn can differ from the end
    // tapped.
    m_lastEnd = end;
    TqnSD::MsrPoly* target = edit.model().layers()[layer].polyAt(poly);
    if (!target)
        throw Ulv::IllegalStateException("LineStepCommand: no target poly");
    if (!target->contour())
        target->setContour(new Ulv::Contour());
    // The element is updated before it is appended, so the contour receives it complete.
    Ulv::Elem_Line line(start, end);
    line.update();
    target->contour()->appendElement(line);
    if (reorder)
        target->contour()->reorder();
    // Names the poly that really got the line, which may be the one from receivingPoly and not the
    // picked one.
    edit.touch(layer, poly);
}

} // namespace FieldCommands
