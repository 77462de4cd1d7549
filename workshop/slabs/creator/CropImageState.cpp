/*
 * Keeps a crop rectangle in world units and lets the mouse move its edges. A press records which
 * edges lie under the pointer, each move shifts them by the distance since the previous event and
 * reports the rectangle, and a release ends the drag. Without a drag, moves just choose the
 * cursor.
 */
#include "workshop/slabs/creator/CropImageState.h"

#include "workshop/slabs/creator/CorrectPerspectiveState.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>
#include <utility>

#include "paint/PreviewPens.h"
#include "workshop/nesting/model/Slab.h"
#include "workshop/slabs/SlabPainter.h"

namespace SlabInventoryModule {

namespace {

constexpr double kDragging = 1e-6;
constexpr double kDirection = 0.001;

// Returns -1 near lo, 1 near hi and 0 elsewhere. If both are within t, the half decides: with lo
// 0, hi 10 and t 8, v = 4 gives -1 and v = 6 gives 1. The exact middle counts as lo.
int edgeAt(double v, double lo, double hi, double t)
{
    int e = 0;
    if (std::fabs(v - lo) < t)
        e = -1;
    if (std::fabs(v - hi) < t && (e == 0 || v > (lo + hi) / 2.0))
        e = 1;
    return e;
}

} // namespace

Qt::CursorShape cropCursor(QPoint edges)
{
    const int x = edges.x();
    const int y = edges.y();
    if (x == 0 && y == 0)
        return Qt::ArrowCursor;
    if (y == 0)
        return Qt::SizeHorCursor;
    if (x == 0)
        return Qt::SizeVerCursor;
    // y grows upwards here: equal signs are the lower-left and upper-right corners.
    return x == y ? Qt::SizeBDiagCursor : Qt::SizeFDiagCursor;
}

CropImageState::CropImageState(Tqn::Shapes2DWidget* v, const Tqn::PatternContour* image, CropSetter setCrop)
    : State(v)
    , m_image(image)
    , m_setCrop(std::move(setCrop))
    , m_crop(image ? image->contour.boundingBox() : Tqn::BoundingBox2D())
{
}

// Follows the crop rectangle as it is dragged, not the full picture.
Tqn::BoundingBox2D CropImageState::contentBounds() const
{
    return m_crop;
}

void CropImageState::enter() { }

void CropImageState::setGridSize(double /*step*/) { }

void CropImageState::paint(QPainter& painter)
{
    painter.save();
    if (m_image && m_image->picture && !m_image->picture->isNull()) {
        drawProjectedImage(painter, *m_image->picture, m_image->transformation * toQTransform(view->transform()));
        // The rest is drawn in widget pixels, so the picture's transformation must be gone.
        painter.resetTransform();
    }
    QPainterPath outside;
    outside.addRect(QRectF(view->drawingArea()));
    if (!m_crop.isEmpty()) {
        const QPointF a = view->toWidget({ m_crop.xmin, m_crop.ymin });
        const QPointF b = view->toWidget({ m_crop.xmax, m_crop.ymax });
        // World y grows upwards and widget y downwards, so the corners span a negative height
        // until normalized.
        outside.addRect(QRectF(a, b).normalized());
    }
    // Odd-even filling leaves out what both rectangles cover, so the crop area stays clear and its
    // surroundings are darkened. With an empty crop the whole view is darkened.
    outside.setFillRule(Qt::OddEvenFill);
    painter.fillPath(outside, QColor::fromRgba(Tqn::kCroppedColor));
    painter.restore();
}

QPoint CropImageState::edgesAt(QPoint position) const
{
    const Tqn::Point2D p = view->toWorld(QPointF(position));
    const double t = view->pixelsToWorld(kEdgePixels);
    return { edgeAt(p.x, m_crop.xmin, m_crop.xmax, t), edgeAt(p.y, m_crop.ymin, m_crop.ymax, t) };
}

std::unique_ptr<Tqn::Shapes2DWidget::State> CropImageState::mousePress(
    QPoint position, Qt::KeyboardModifiers /*modifiers*/)
{
    m_last = position;
    const QPoint edges = edgesAt(position);
    m_dx = edges.x();
    m_dy = edges.y();
    return nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> CropImageState::mouseRelease(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    // With the direction cleared first, mouseMove takes its hover branch: the release updates the
    // cursor but does not move the crop.
    m_dx = 0.0;
    m_dy = 0.0;
    return mouseMove(position, modifiers);
}

std::unique_ptr<Tqn::Shapes2DWidget::State> CropImageState::mouseMove(
    QPoint position, Qt::KeyboardModifiers /*modifiers*/)
{
    // The components are -1, 0 or 1, so the sum is 0 when no edge is held and at least 1
    // otherwise.
    if (m_dx * m_dx + m_dy * m_dy <= kDragging) {
        view->setCursor(cropCursor(edgesAt(position)));
        return nullptr;
    }
    // Transformed as a vector, since a difference of positions must not pick up the view's
    // translation.
    const Tqn::Point2D delta = view->transform().inverse().applyVector(
        { double(position.x() - m_last.x()), double(position.y() - m_last.y()) });
    if (m_dx < -kDirection)
        m_crop.xmin += delta.x;
    else if (m_dx > kDirection)
        m_crop.xmax += delta.x;
    if (m_dy < -kDirection)
        m_crop.ymin += delta.y;
    else if (m_dy > kDirection)
        m_crop.ymax += delta.y;
    // Dragged through the opposite edge: that edge is now the one being dragged.
    if (m_crop.xmin > m_crop.xmax) {
        // With xmin 0 and xmax 10, moving the left edge by 12 gives 12 and 10; the swap makes it
        // 10 to 12, and the reversed direction lets later moves change xmax.
        std::swap(m_crop.xmin, m_crop.xmax);
        m_dx = -m_dx;
    }
    if (m_crop.ymin > m_crop.ymax) {
        std::swap(m_crop.ymin, m_crop.ymax);
        m_dy = -m_dy;
    }
    if (m_setCrop)
        m_setCrop(m_crop);
    // Each move applies just the step since the last one, so the position must advance with it.
    m_last = position;
    view->update();
    return nullptr;
}

} // namespace SlabInventoryModule
