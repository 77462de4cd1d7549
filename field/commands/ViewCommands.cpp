/*
 * Turns mouse events over the drawing view into drags of the view's display. Activation takes the
 * view from the stack into m_view; a press then chooses the kind of drag, moves are dispatched on
 * the mode the display reports, and release, suspend or deactivate closes it. The drag state lives
 * in the display alone, so the commands must leave none open behind them. Rotation first searches
 * the shown contours, points and dimensions for a depth to turn about.
 */
#include "commands/ViewCommands.h"

#include <QtGui/QMouseEvent>

#include <cmath>

#include "commands/CmdStack.h"
#include "commands/ViewGeometry.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrPick.h"

namespace FieldCommands {

using TqnSD::MsrDisplay2;

// ---------------------------------------------------------------- shared drag

FieldDrawing::DrawingFrame* ViewDragCommand::viewWithModel()
{
    // On null the stack has already been told that the command is finished, so a caller must
    // return at once and not touch m_view.
    if (!m_view || !m_view->model()) {
        stack()->commandFinished(this);
        return nullptr;
    }
    return m_view;
}

void ViewDragCommand::endOpenDrag()
{
    // With no drag open this does nothing, so release, suspend and deactivate may follow one
    // another in any order.
    if (m_view && m_view->display().dragMode() != MsrDisplay2::DragNone)
        m_view->display().endDrag();
}

void ViewDragCommand::activate()
{
    m_view = stack()->drawingView();
    if (!viewWithModel())
        return;
    // Hidden while the view command runs; the stack gives the command below its prompt back.
    setPromptMessage(QString());
    // A drag still open from before would otherwise follow the next mouse move without a press.
    endOpenDrag();
}

void ViewDragCommand::suspend()
{
    if (!viewWithModel())
        return;
    endOpenDrag();
}

void ViewDragCommand::deactivate()
{
    // Goes past viewWithModel on purpose: that would report the command as finished while it is
    // already being ended.
    endOpenDrag();
}

void ViewDragCommand::mouseReleaseEvent(QMouseEvent* event)
{
    if (!event || !viewWithModel())
        return;
    endOpenDrag();
}

void ViewDragCommand::mouseMoveEvent(QMouseEvent* event)
{
    if (!event || !viewWithModel())
        return;
    MsrDisplay2& display = m_view->display();
    const QPoint at = event->position().toPoint();
    switch (display.dragMode()) {
    case MsrDisplay2::DragZoom:
        display.zoomDrag(at.x(), at.y());
        break;
    case MsrDisplay2::DragPan:
        display.panDrag(at.x(), at.y());
        break;
    case MsrDisplay2::DragRotate:
        display.rotateDrag(at.x(), at.y());
        break;
    case MsrDisplay2::DragSpin:
        display.spinDrag(at.x(), at.y());
        break;
    // Without an open drag a move changes nothing, so it also skips the repaint below.
    default:
        return;
    }
    m_view->update();
}

// ---------------------------------------------------------------- pan and zoom

void CommandPan::mousePressEvent(QMouseEvent* event)
{
    if (!event || !viewWithModel())
        return;
    const QPoint at = event->position().toPoint();
    m_view->display().beginPan(at.x(), at.y());
}

void CommandZoom::mousePressEvent(QMouseEvent* event)
{
    if (!event || !viewWithModel())
        return;
    const QPoint at = event->position().toPoint();
    m_view->display().beginZoom(at.x(), at.y());
}

// ---------------------------------------------------------------- rotate

CommandRotate::CommandRotate(CmdStack* stack, bool usePickFilter)
    : ViewDragCommand(stack)
    , m_usePickFilter(usePickFilter)
{
}

void CommandRotate::activate()
{
    m_view = stack()->drawingView();
    if (!viewWithModel())
        return;
    // The one step added to the shared activate; it comes before any press can search the model
    // for a centre.
    m_view->model()->updateProjection();
    setPromptMessage(QString());
    endOpenDrag();
}

void CommandRotate::mousePressEvent(QMouseEvent* event)
{
    if (!event || !viewWithModel())
        return;
    MsrDisplay2& display = m_view->display();
    const QPoint at = event->position().toPoint();
    const int32_t width = display.right() - display.left() + 1;
    // Integer arithmetic, measured from the view's left edge. With left 0 and right 999 the width
    // is 1000 and the limit 900: a press at x = 900 still rotates, one at 901 spins.
    if ((9 * width) / 10 < at.x() - display.left()) {
        display.beginSpin(at.x(), at.y());
        return;
    }
    double depth = 0.0;
    if (const std::optional<Ulv::Vec3> centre = findRotationCentre(at.x(), at.y())) {
        // Only the centre's depth in view coordinates is handed on, beside the press position. No
        // centre, or a depth that is not finite, means depth 0.
        const double z = (display.composite() * *centre).z;
        depth = std::isfinite(z) ? z : 0.0;
    }
    display.beginRotate(at.x(), at.y(), depth);
}

std::optional<Ulv::Vec3> CommandRotate::findRotationCentre(int32_t x, int32_t y) const
{
    if (!m_view || !m_view->model())
        return std::nullopt;
    TqnSD::MsrDataModel* model = m_view->model();
    const MsrDisplay2& display = m_view->display();
    const Ulv::Trf3& view = display.composite();
    if (!isFiniteTransform(view))
        return std::nullopt;
    const double reach = display.right() - display.left() + 1;
    const TqnSD::MsrAbstractPickResult::Filter* filter = m_usePickFilter ? stack()->pickFilter() : nullptr;
    const MsrDisplay2::Options& shown = m_view->options();

    std::optional<Ulv::Vec3> centre;
    // Distance of the best candidate so far, without its sign. The comparisons below are strict,
    // so a tie keeps the earlier kind: with a contour at 12, a point at 12 changes nothing, a
    // point at 5 replaces it, and a dimension must then come below 5.
    double taken = 0.0;
    if (shown.displayCompensatedContour) {
        TqnSD::MsrPickContResult contour;
        contour.setModel(model);
        if (contour.pick(x, y, view, false, reach, filter)) {
            // The search leaves the kind unset, and such a pick names no point; as an element pick
            // it gives the picked place in measurement coordinates.
            contour.setKind(TqnSD::MsrAbstractPickResult::ElementKind);
            if (contour.isValid()) {
                centre = contour.pickedPoint();
                taken = std::fabs(contour.distance());
            }
        }
    }
    if (shown.displayRawData) {
        TqnSD::MsrPickResult point(model);
        if (point.pick(x, y, view, true, shown.displayZLines, reach, filter)
            && (!centre || taken > std::fabs(point.distance()))) {
            centre = point.modelPoint();
            taken = std::fabs(point.distance());
        }
    }
    if (shown.displayDimensions) {
        TqnSD::MsrPickDimResult dimension(model);
        if (dimension.pick(x, y, view, reach) && (!centre || taken > std::fabs(dimension.distance()))) {
            // A dimension lies in its plane: its text position there stands for its depth.
            if (const TqnSD::MsrDim* dim = dimension.getDim()) {
                // If the pick holds no dimension, the centre found before stays. As the last
                // candidate, this one need not update the distance.
                const Ulv::Vec2 text = dim->textPos();
                centre = dim->getTransform() * Ulv::Vec3(text.x, text.y, 0.0);
            }
        }
    }
    return centre;
}

// ---------------------------------------------------------------- zoom all

void CommandZoomAll::activate()
{
    // The command is reported as finished with or without a view, so it never stays active on the
    // stack.
    FieldDrawing::DrawingFrame* view = stack()->drawingView();
    if (view && view->model()) {
        view->display().resetView();
        view->update();
    }
    stack()->commandFinished(this);
}

} // namespace FieldCommands
