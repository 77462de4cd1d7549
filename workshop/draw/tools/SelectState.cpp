/*
 * Lets the user toggle sketch elements accepted by a filter, by click or by dragging a band, until
 * a required number is reached. m_mode carries the gesture: 0 is idle, 1 is pressed and 2 is
 * dragging a band. A press remembers the element under it, moving may turn the press into a band,
 * and the release does the picking through pick, which keeps m_remaining in step with the
 * selection. When the count stands at zero after a release, the continuation supplies the next
 * state.
 */
#include "workshop/draw/tools/SelectState.h"

#include <QtGui/QPainter>

#include "paint/PreviewPens.h"
#include "sketch/Distance2D.h"
#include "sketch/Sketch.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace DrawingModule {

namespace {
// Compared with world coordinates, so it is a sketch length and not a number of pixels.
constexpr double kBandTolerance = 0.001;
} // namespace

// Keeps the tool name of the state it follows. Filter and continuation are later called without a
// test for empty, so both must be callable.
SelectState::SelectState(DrawingModuleState& previous, int32_t remaining, Filter filter, Continuation continuation)
    : DrawingModuleState(previous, previous.toolName())
    , m_remaining(remaining)
    , m_filter(std::move(filter))
    , m_continuation(std::move(continuation))
{
}

SelectState::~SelectState() = default;

// Finds the nearest accepted element within the pick tolerance; on failure the output arguments
// are left untouched.
bool SelectState::hitTest(Tqn::Point2D world, int32_t& contour, int32_t& element) const
{
    const Tqn::Sketch* s = sketch();
    if (s == nullptr)
        return false;
    double best = pickToleranceSquared();
    bool found = false;
    for (size_t c = 0; c < s->contours.size(); ++c) {
        const auto& curves = s->contours[c]->curve().curves();
        for (size_t e = 0; e < curves.size(); ++e) {
            const double d = Tqn::pointCurveDistanceSquared(world, curves[e]);
            // The filter is asked only for elements nearer than the best so far, and a refused one
            // does not lower best. With a refused curve at squared distance 1 and an accepted one
            // at 4, the second is found if it is within tolerance.
            if (d < best && m_filter(static_cast<int32_t>(c), static_cast<int32_t>(e))) {
                best = d;
                contour = static_cast<int32_t>(c);
                element = static_cast<int32_t>(e);
                found = true;
            }
        }
    }
    return found;
}

void SelectState::paint(QPainter& painter)
{
    DrawingModuleState::paint(painter);
    if (m_mode != 2)
        return;
    painter.save();
    painter.setPen(Tqn::previewPen(Tqn::PreviewPen::Frame));
    painter.setBrush(Qt::NoBrush);
    // The drag may run up or to the left, which would give a rectangle of negative size without
    // normalized().
    painter.drawRect(QRect(m_pressPoint, m_currentPoint).normalized());
    painter.restore();
}

std::unique_ptr<Tqn::Shapes2DWidget::State> SelectState::mousePress(QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    m_pressPoint = position;
    m_mode = 1;
    // Cleared before the hit test, because an element left from an earlier press would otherwise
    // be picked on release.
    m_hoverContour = -1;
    m_hoverElement = -1;
    int32_t c = -1;
    int32_t e = -1;
    if (hitTest(view->toWorld(QPointF(position)), c, e)) {
        m_hoverContour = c;
        m_hoverElement = e;
    }
    return nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> SelectState::mouseMove(QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    // Once the band has started it stays, even if the pointer returns to the press point.
    if (m_mode == 1 && Tqn::beyondDragDistance(m_pressPoint, position))
        m_mode = 2;
    if (m_mode == 2) {
        m_currentPoint = position;
        view->setCursor(Qt::CrossCursor);
        view->update();
        return nullptr;
    }
    // Local results serve the cursor only; the element remembered at the press is not changed by
    // moving.
    int32_t c = -1;
    int32_t e = -1;
    view->setCursor(hitTest(view->toWorld(QPointF(position)), c, e) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    return nullptr;
}

void SelectState::pick(int32_t contour, int32_t element)
{
    // The state must be read before the toggle: deselecting an element raises the count by one,
    // selecting one lowers it.
    m_remaining += elementSelection(contour, element) == 1 ? 1 : -1;
    toggleElementSelection(contour, element);
}

std::unique_ptr<Tqn::Shapes2DWidget::State> SelectState::mouseRelease(QPoint position, Qt::KeyboardModifiers modifiers)
{
    if (m_mode == 0)
        return nullptr;
    if (m_mode == 2) {
        const QRect band = QRect(m_pressPoint, position).normalized();
        // Extending from one corner to the other orders the limits whichever way the view's axes
        // run.
        Tqn::BoundingBox2D box = Tqn::BoundingBox2D::fromPoint(view->toWorld(QPointF(band.topLeft())));
        box.extend(view->toWorld(QPointF(band.bottomRight())));
        const Tqn::Sketch* s = sketch();
        if (s != nullptr && !box.isEmpty()) {
            for (size_t c = 0; c < s->contours.size(); ++c) {
                const auto& curves = s->contours[c]->curve().curves();
                for (size_t e = 0; e < curves.size(); ++e) {
                    const Tqn::BoundingBox2D b = curves[e].boundingBox();
                    // An element counts only if its whole bounding box lies in the band. With the
                    // band's xmin at 10, an element starting at 9.9995 still passes and one at
                    // 9.998 does not.
                    const bool inside = !b.isEmpty() && b.xmin >= box.xmin - kBandTolerance
                        && b.xmax <= box.xmax + kBandTolerance && b.ymin >= box.ymin - kBandTolerance
                        && b.ymax <= box.ymax + kBandTolerance;
                    // Asked right before each pick, so the filter can see what earlier picks of
                    // the same band changed.
                    if (inside && m_filter(static_cast<int32_t>(c), static_cast<int32_t>(e)))
                        pick(static_cast<int32_t>(c), static_cast<int32_t>(e));
                }
            }
        }
    }
    else if (m_hoverContour >= 0 && m_filter(m_hoverContour, m_hoverElement)) {
        pick(m_hoverContour, m_hoverElement);
    }
    if (m_remaining == 0) {
        // The view replaces this state with the result: nothing of it is touched afterwards.
        return m_continuation();
    }
    // Must be reset before the mouseMove call below, which would otherwise carry on with the drag
    // instead of setting the cursor for hovering.
    m_mode = 0;
    view->update();
    return mouseMove(position, modifiers);
}

} // namespace DrawingModule
