/*
 * Collects an origin and a point on the new x axis by vertex picks, then re-expresses the drawing
 * in that frame. In OriginState an empty m_origin means the first pick is due, a set one the
 * second; the finished pair goes to m_confirm, whose answer becomes the next state. The free
 * functions do the change: documentWithOrigin builds a changed copy of the document, and setOrigin
 * commits it and returns the default tool.
 */
#include "workshop/draw/tools/OriginState.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>

#include <cmath>
#include <utility>

#include "paint/PreviewPens.h"
#include "sketch/Sketch.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/editor/ToolContext.h"

namespace DrawingModule {

namespace {

// Closer than this (squared), the picked point is the origin itself, and an origin this
// close to (0, 0) is no move.
constexpr double kOriginPointToleranceSquared = 1e-6;
// How close (squared) the direction must be to (1, 0) to count as no turn.
constexpr double kOriginDirectionToleranceSquared = 1e-30;

QString originText(const char* text)
{
    return QCoreApplication::translate("OriginState", text);
}

} // namespace

OriginState::OriginState(DrawingModuleState& previous, QString toolName, Confirm confirm)
    : DrawingModuleState(previous, std::move(toolName))
    , m_confirm(std::move(confirm))
{
}

void OriginState::enter()
{
    showPhaseInstruction();
}

void OriginState::showPhaseInstruction()
{
    if (!m_origin) {
        showInstruction(
            instructionBullet() + originText(QT_TRANSLATE_NOOP("OriginState", "Select the origin of the drawing.")));
        return;
    }
    showInstruction(instructionBullet()
        + originText(QT_TRANSLATE_NOOP("OriginState", "Select a point horizontal to the origin.")) + QLatin1Char('\n')
        + instructionBullet() + originText(QT_TRANSLATE_NOOP("OriginState", "Press Enter to confirm.")));
}

// Tests contour vertices as they are and cutout vertices under their placement. The search radius
// shrinks to the best distance so far, and the <= lets the later of two coinciding vertices win,
// so a cutout's vertex goes before a contour's.
std::optional<Tqn::Point2D> OriginState::pickVertex(QPoint position) const
{
    const Tqn::Sketch* s = sketch();
    if (s == nullptr)
        return std::nullopt;
    const Tqn::Point2D p = view->toWorld(QPointF(position));
    double best = pickToleranceSquared();
    std::optional<Tqn::Point2D> found;
    const auto consider = [&](Tqn::Point2D v) {
        const double d = Tqn::distanceSquared(v, p);
        if (d <= best) {
            best = d;
            found = v;
        }
    };
    const auto considerContour = [&](const Tqn::SketchContour& contour, const Tqn::Transformation2D& placement) {
        const auto& curves = contour.curve().curves();
        if (curves.empty())
            return;
        consider(placement.apply(curves.front().start));
        for (const Tqn::VariantCurve2D& c : curves)
            consider(placement.apply(c.endPoint()));
    };
    for (const Tqn::SketchContourPtr& contour : s->contours)
        considerContour(*contour, Tqn::Transformation2D::identity());
    for (const Tqn::CutoutPtr& cutout : s->cutouts) {
        for (const Tqn::SketchContour& contour : *cutout->contours)
            considerContour(contour, cutout->transformation);
    }
    return found;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> OriginState::mousePress(QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    const std::optional<Tqn::Point2D> q = pickVertex(position);
    if (!q)
        return nullptr;
    // The limit is squared, so it stands for 0.001 units. It also keeps normalized from being
    // given a zero vector.
    if (m_origin && Tqn::distanceSquared(*q, *m_origin) > kOriginPointToleranceSquared) {
        const Tqn::Point2D d = Tqn::normalized(*q - *m_origin);
        return m_confirm ? m_confirm(*m_origin, d) : nullptr;
    }
    // The first pick sets the origin; a press on the origin itself starts over.
    m_origin = m_origin ? std::nullopt : q;
    showPhaseInstruction();
    view->update();
    return nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> OriginState::mouseMove(QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    view->setCursor(pickVertex(position) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    return nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> OriginState::onEnter()
{
    if (!m_confirm)
        return nullptr;
    // Without a picked origin this passes (0, 0) and (1, 0), the pair that isNeutralOrigin
    // recognises as no change.
    return m_confirm(m_origin.value_or(Tqn::Point2D { 0.0, 0.0 }), Tqn::Point2D { 1.0, 0.0 });
}

// pickVertex offers the vertices of all cutouts, so they have to be visible for picking.
bool OriginState::showsCutoutVertices(int32_t cutout) const
{
    (void)cutout;
    return true;
}

void OriginState::paint(QPainter& painter)
{
    DrawingModuleState::paint(painter);
    if (!m_origin)
        return;
    const QRect area = view->drawingArea();
    const Tqn::Point2D o = view->transform().apply(*m_origin);
    // Whole pixels with antialiasing off keep the two hairlines sharp.
    const int x = static_cast<int>(std::lround(o.x));
    const int y = static_cast<int>(std::lround(o.y));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Tqn::previewPen(Tqn::PreviewPen::Hairline));
    painter.drawLine(QPoint(x, area.top()), QPoint(x, area.bottom()));
    painter.drawLine(QPoint(area.left(), y), QPoint(area.right(), y));
    painter.restore();
}

// An origin of (0.0005, 0) has a squared length of 2.5e-7 and counts as unmoved. The direction is
// held far tighter: a turn of 1e-9 radians gives about 1e-18, well above 1e-30, and is a change.
bool isNeutralOrigin(Tqn::Point2D origin, Tqn::Point2D direction)
{
    return !(origin.lengthSquared() > kOriginPointToleranceSquared)
        && !(Tqn::distanceSquared(direction, Tqn::Point2D { 1.0, 0.0 }) > kOriginDirectionToleranceSquared);
}

Tqn::Transformation2D originTransformation(Tqn::Point2D o, Tqn::Point2D d)
{
    // The new x is the dot product of d with p - o, the new y their cross product, so d must have
    // unit length or the drawing would be scaled. With o = (10, 5) and d = (0, 1), the point (10,
    // 8) becomes (3, 0).
    return { d.x, d.y, -(d.x * o.x + d.y * o.y), -d.y, d.x, -(d.x * o.y - d.y * o.x) };
}

std::optional<DrawingData> documentWithOrigin(
    const DrawingData& document, int drawing, Tqn::Point2D origin, Tqn::Point2D direction)
{
    // The negative test has to come before the cast, which would turn -1 into a huge index.
    if (isNeutralOrigin(origin, direction) || drawing < 0 || static_cast<size_t>(drawing) >= document.drawings.size())
        return std::nullopt;
    const Tqn::Transformation2D t = originTransformation(origin, direction);
    const Tqn::Transformation2D back = t.inverse();
    DrawingData copy = document;
    DrawingData::Drawing& target = copy.drawings[static_cast<size_t>(drawing)].write();
    target.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(target.sketch->transformed(t));
    const Tqn::Transformation3D frame
        = Tqn::frameFromNormal({ origin.x, origin.y, 0.0 }, { direction.x, direction.y, 0.0 }, { 0.0, 0.0, 1.0 });
    target.worldToPlane = frame * target.worldToPlane;
    const double turn = std::atan2(direction.y, direction.x);
    const std::vector<int32_t>& owners = *copy.productionPieceToDrawingIndex;
    for (size_t i = 0; i < owners.size() && i < copy.productionPieces->elements.size(); ++i) {
        if (owners[i] != drawing)
            continue;
        Tqn::SketchList::Element& piece = copy.productionPieces.write().elements[i];
        piece.sketch = std::make_shared<Tqn::Sketch>(piece.sketch->transformed(t));
        // The piece's sketch points have gone through t, so the placement undoes t first and each
        // point lands where it did before.
        piece.transformation = piece.transformation * back;
        // The map turns the sketch by -turn, and the angle follows: with direction (0, 1), an
        // angle of pi / 2 becomes 0.
        piece.boundingBoxAngle = Tqn::normalizeAngle(piece.boundingBoxAngle - turn);
    }
    return copy;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> setOrigin(
    DrawingWidget& widget, Tqn::Point2D origin, Tqn::Point2D direction)
{
    std::optional<DrawingData> changed
        = documentWithOrigin(widget.document(), widget.currentDrawingIndex(), origin, direction);
    // With no change there is no commit and the view keeps its zoom, but the tool still ends.
    if (changed) {
        widget.commit(std::move(*changed));
        widget.canvas()->zoomToFit();
    }
    ToolContext& context = widget.toolContext();
    return context.makeDefaultTool ? context.makeDefaultTool() : nullptr;
}

} // namespace DrawingModule
