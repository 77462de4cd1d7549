/*
 * Lets the user lengthen or shorten an arc at the end of a contour by dragging its free end,
 * typing a length or an angle, or snapping to a line. These inputs change the working copy m_arc
 * through setMovingEnd or setSpan, which keep the centre, the other end and the turning direction.
 * The drawing itself stays untouched until commit puts the arc into a copy of the sketch and hands
 * that to the widget. Painting, hit testing and the labels read the same m_arc, so a change has to
 * be followed by a repaint to show.
 */
#include "workshop/draw/tools/ExtendArcState.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QCursor>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <cmath>
#include <limits>
#include <numbers>

#include "paint/PreviewPens.h"
#include "paint/QtSketchPaintTarget.h"
#include "sketch/Distance2D.h"
#include "sketch/Intersect2D.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/tools/DirectionCursors.h"
#include "workshop/draw/tools/ToolSupport.h"

namespace DrawingModule {

namespace {

constexpr double kFullTurn = 2.0 * std::numbers::pi;
// Label height in screen pixels. Dividing by the view scale gives world units: at a scale of 4 the
// unit is 5, and a label measures 10 by 5.
constexpr double kExtendLabelPixels = 20.0;

QString extendText(const char* text)
{
    return QCoreApplication::translate("DrawingModule::ExtendArcState", text);
}

// The crossing of the infinite line with the arc's full circle nearest to p.
std::optional<Tqn::Point2D> nearestCircleCrossing(
    const Tqn::VariantCurve2D& arc, Tqn::Point2D a, Tqn::Point2D b, Tqn::Point2D p)
{
    Tqn::StationPairs crossings;
    Tqn::intersectCircleInfinite(arc, a, b, crossings);
    std::optional<Tqn::Point2D> best;
    // Starting from infinity lets the first crossing win; on a tie the earlier one is kept.
    // Squared distances are enough since only their order matters. With no crossing the result
    // stays empty.
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const Tqn::StationPair& s : crossings) {
        // The crossing lies on the full circle, so its length along the arc may fall before the
        // start or past the end.
        const Tqn::Point2D q = arc.pointAtLength(s.first);
        const double d = Tqn::distanceSquared(q, p);
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

} // namespace

// A pointIndex of 0 selects the contour's first curve, other values its last. The contour index
// must be valid and its chain not empty, as neither is checked here.
ExtendArcState::ExtendArcState(
    DrawingModuleState& previous, QString toolName, int32_t contour, int32_t pointIndex, Confirm confirm)
    : DraggingState(previous, std::move(toolName), Phase::Dragging, std::move(confirm))
    , m_contour(contour)
    , m_pointIndex(pointIndex)
{
    const Tqn::CompositeCurve2D& chain = sketch()->contours[static_cast<size_t>(contour)]->curve();
    // In a chain of one arc both cases pick that same arc, and just the moving end differs.
    m_arc = pointIndex == 0 ? chain.curve(0) : chain.curve(chain.size() - 1);
    addDrawingGuidePoints();
    // Arc length, typed in the display unit; applied only when longer than the point tolerance.
    dimensionLabels().add(std::make_unique<FunctionDimension>(
        [this](const Tqn::SketchPainter& painter) -> std::optional<Tqn::SketchFeature> {
            const double unit = kExtendLabelPixels / viewScale(painter.transformation());
            Tqn::ArcLengthDimension d;
            d.arc = m_arc;
            // The sweep is negative for clockwise arcs, hence the absolute value: radius 10 with a
            // sweep of -0.5 gives a length of 5.
            const double length = m_arc.radius() * std::fabs(m_arc.sweep);
            const Tqn::Point2D mid = m_arc.pointAtLength(length / 2.0);
            const Tqn::Point2D out = Tqn::normalized(mid - m_arc.centre());
            d.textDirection = Tqn::perpendicular(out) * -1.0;
            (void)Tqn::canonicalDirection(d.textDirection);
            d.size = { 2.0 * unit, unit };
            // Puts the label's centre 1.5 units, or 30 pixels, outside the middle of the arc at
            // whatever zoom.
            const Tqn::Point2D centre = mid + out * (1.5 * unit);
            // Steps back from the centre to a corner: half the width is one unit along the text,
            // half the height is half a unit across it.
            d.position = centre - d.textDirection * unit - Tqn::perpendicular(d.textDirection) * (unit / 2.0);
            return Tqn::SketchFeature(Tqn::SketchFeature::Body(d));
        },
        [this](double value) {
            const double r = m_arc.radius();
            // The radius test guards the division, and a NaN value fails the comparison. A typed
            // length of 5 on a radius of 10 becomes a span of 0.5 radians.
            if (value > 0.001 && r > 0.0)
                setSpan(value / r);
        }));
    // Span angle at the centre.
    dimensionLabels().add(std::make_unique<FunctionDimension>(
        [this](const Tqn::SketchPainter& painter) -> std::optional<Tqn::SketchFeature> {
            const double unit = kExtendLabelPixels / viewScale(painter.transformation());
            const double r = m_arc.radius();
            const Tqn::Point2D c = m_arc.centre();
            const double length = r * std::fabs(m_arc.sweep);
            const Tqn::Point2D mid = m_arc.pointAtLength(length / 2.0);
            // Limits the inward shift so the label doesn't reach the centre on a small arc: with
            // radius 5 and a unit of 5 it moves 4.999 instead of 10.
            const double inward = std::min(2.0 * unit, r - 0.001);
            const Tqn::Point2D text = mid - Tqn::normalized(mid - c) * inward;
            const Tqn::Point2D size { 2.0 * unit, unit };
            // Ends closer than 0.001 (1e-6 squared) are laid out as a full turn, since the two end
            // points alone can't show one.
            const bool full = Tqn::distanceSquared(m_arc.start, m_arc.endPoint()) <= 1e-6;
            return Tqn::SketchFeature(Tqn::SketchFeature::Body(
                Tqn::layoutAngleDimension(text - size / 2.0, size, c, m_arc.start, c, m_arc.endPoint(), c, full)));
        },
        [this](double value) {
            // Turns the angle into an arc length so that the same 0.001 limit applies as for typed
            // lengths: 0.05 radians on a radius of 0.01 gives 0.0005 and is ignored.
            if (m_arc.radius() * value > 0.001)
                setSpan(value);
        }));
}

Tqn::Point2D ExtendArcState::movingEnd() const
{
    return movesStart() ? m_arc.start : m_arc.endPoint();
}

// Expects a point on the arc's circle; dragTo and snapToLine supply one. The direction is kept, so
// pulling the end of a counterclockwise arc back past its start yields a nearly full arc, not a
// short clockwise one. A point that isn't finite leaves the arc as it was.
void ExtendArcState::setMovingEnd(Tqn::Point2D p)
{
    if (!p.isFinite())
        return;
    const bool clockwise = m_arc.sweep < 0.0;
    m_arc = movesStart() ? Tqn::makeArc(m_arc.centre(), p, m_arc.endPoint(), clockwise)
                         : Tqn::makeArc(m_arc.centre(), m_arc.start, p, clockwise);
}

// Sets the angle in radians between the ends, measured from the end that stays. Values above a
// full turn are cut to one; the lower limit is up to the label callbacks.
void ExtendArcState::setSpan(double span)
{
    if (!std::isfinite(span))
        return;
    span = std::min(span, kFullTurn);
    const double r = m_arc.radius();
    const double sigma = std::fabs(m_arc.sweep);
    const bool clockwise = m_arc.sweep < 0.0;
    if (movesStart()) {
        // Lengths count from the present start, so growing at the start gives a negative one:
        // radius 10, sweep 1 and span 1.5 lead to -5, five units before the start. At the other
        // end the same span gives 15, five past the old end at 10.
        const Tqn::Point2D start = m_arc.pointAtLength(r * (sigma - span));
        m_arc = Tqn::makeArc(m_arc.centre(), start, m_arc.endPoint(), clockwise);
    }
    else {
        const Tqn::Point2D end = m_arc.pointAtLength(r * span);
        m_arc = Tqn::makeArc(m_arc.centre(), m_arc.start, end, clockwise);
    }
    repaint();
}

void ExtendArcState::enter()
{
    auto input = std::make_unique<QWidget>();
    // Layout and button are parented to the input widget, so they go with it when it is handed to
    // showInstruction.
    auto* layout = new QHBoxLayout(input.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    auto* button = new QPushButton(
        extendText(QT_TRANSLATE_NOOP("DrawingModule::ExtendArcState", "Snap point to...")), input.get());
    // Within a dialog an auto-default button can react to Enter, which the user presses to finish
    // a typed length or angle.
    button->setAutoDefault(false);
    layout->addWidget(button);
    connect(button, &QPushButton::clicked, this, &ExtendArcState::startSnapPoint);
    showInstruction(bulletLine(extendText(QT_TRANSLATE_NOOP(
                        "DrawingModule::ExtendArcState", "Enter length/angle or drag the end point.")))
            + QLatin1Char('\n')
            + bulletLine(extendText(QT_TRANSLATE_NOOP("DrawingModule::ExtendArcState", "Click anywhere to confirm."))),
        std::move(input));
}

void ExtendArcState::startSnapPoint()
{
    showSnapInstruction([this](const SnapLine& line) { return snapToLine(line); });
}

bool ExtendArcState::snapToLine(const SnapLine& line)
{
    const std::optional<Tqn::Point2D> crossing = nearestCircleCrossing(m_arc, line.first, line.second, movingEnd());
    if (!crossing)
        return false;
    setMovingEnd(*crossing);
    repaint();
    return true;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> ExtendArcState::rightClick(QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    const Tqn::Point2D p = view->toWorld(QPointF(position));
    if (Tqn::distanceSquared(p, movingEnd()) <= pickReach() * pickReach()) {
        QMenu menu(view);
        QAction* snap
            = menu.addAction(extendText(QT_TRANSLATE_NOOP("DrawingModule::ExtendArcState", "Snap point to...")));
        // exec waits until the menu closes and returns null when it is dismissed, which doesn't
        // match the entry.
        if (menu.exec(view->mapToGlobal(position)) == snap)
            startSnapPoint();
    }
    return nullptr;
}

// True just for the stored version of the arc being extended, the first or last element of its
// contour: in a contour of 4 with a nonzero point index, that is element 3. The contour's other
// elements aren't excluded.
bool ExtendArcState::isElementExcluded(int32_t contour, int32_t element) const
{
    if (contour != m_contour)
        return false;
    const Tqn::Sketch* s = sketch();
    const auto n = static_cast<int32_t>(s->contours[static_cast<size_t>(contour)]->size());
    return element == (m_pointIndex == 0 ? 0 : n - 1);
}

bool ExtendArcState::hitTest(Tqn::Point2D world, QCursor& cursor)
{
    // The negated comparison also treats a NaN distance as a miss.
    if (!(Tqn::distanceSquared(world, movingEnd()) <= pickReach() * pickReach()))
        return false;
    // The start direction points into the arc, so it is reversed to point the way the start would
    // be extended.
    const Tqn::Point2D leaving = movesStart() ? -m_arc.startDirection() : m_arc.endDirection();
    cursor = directionCursor(leaving, true);
    return true;
}

void ExtendArcState::dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers)
{
    // Guides from the previous mouse move are removed first, so that just those matching this
    // position are shown.
    guides().clearGuides();
    // The mouse position is moved onto the circle, so the radius stays fixed while dragging. Shift
    // keeps this point and skips the snapping.
    Tqn::Point2D candidate = Tqn::nearestPointOnCircle(world, m_arc);
    if ((modifiers & Qt::ShiftModifier) == 0) {
        DistanceSnap snap(guides(), pickReach());
        Tqn::Point2D best = candidate;
        for (const bool x : { true, false }) {
            const std::optional<Tqn::Point2D> g
                = x ? guides().snapX(candidate, pickReach()) : guides().snapY(candidate, pickReach());
            if (!g)
                continue;
            // A second point makes the guide a line: for x, a guide at (3, 5) gives (3, 6) and so
            // a vertical line, for y (4, 5) and a horizontal one.
            const Tqn::Point2D other = x ? Tqn::Point2D { g->x, g->y + 1.0 } : Tqn::Point2D { g->x + 1.0, g->y };
            // Snapping goes to where the guide line meets the circle, not to the guide point,
            // which may lie off it. Both axes are measured from the unsnapped candidate, so the
            // first doesn't shift the second.
            const std::optional<Tqn::Point2D> crossing = nearestCircleCrossing(m_arc, *g, other, candidate);
            if (crossing && snap.offer(candidate, *crossing, *g))
                best = *crossing;
        }
        candidate = best;
    }
    setMovingEnd(candidate);
    repaint();
}

bool ExtendArcState::commit()
{
    const Tqn::Sketch* current = sketch();
    const auto ci = static_cast<size_t>(m_contour);
    const Tqn::SketchContour& contour = *current->contours[ci];
    const Tqn::CompositeCurve2D& chain = contour.curve();
    const Tqn::Point2D stored = movesStart() ? chain.curve(0).start : chain.curve(chain.size() - 1).endPoint();
    // An end moved by no more than 0.001 counts as unchanged: the tool still reports success but
    // commits nothing.
    if (Tqn::distanceSquared(stored, movingEnd()) <= 1e-6)
        return true;
    Tqn::Sketch copy = *current;
    const size_t edited = movesStart() ? 0 : chain.size() - 1;
    std::vector<Tqn::VariantCurve2D> curves = chain.curves();
    curves[edited] = m_arc;
    std::vector<Tqn::SketchContour::DisplayInfoPtr> infos = contour.displayInfos();
    // Pads the list with null records, or trims it, to match the curves one to one.
    infos.resize(curves.size());
    // Replaces the contour in the copied sketch instead of changing it in place, so the current
    // sketch keeps its old contour.
    copy.contours[ci] = rebuiltContour(contour, Tqn::CompositeCurve2D::fromCurves(curves), infos);
    Tqn::Sketch::ElementList listed;
    listed[ci].insert(edited);
    drawingWidget()->commitSketch(SketchCommit::edit(std::move(copy), listed, true));
    return true;
}

void ExtendArcState::paint(QPainter& painter)
{
    DraggingState::paint(painter);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    Tqn::QtSketchPaintTarget target(painter);
    Tqn::SketchPainter sketchPainter(target, view->transform());
    Tqn::setPreviewPen(sketchPainter);
    sketchPainter.drawArcSegment(m_arc);
    // The handle is placed in view coordinates, so it stays 5 pixels wide at any zoom, while the
    // arc above is drawn in world coordinates through the sketch painter.
    const Tqn::Point2D end = view->transform().apply(movingEnd());
    Tqn::setHandlePen(painter);
    painter.drawEllipse(QRectF(end.x - 2.5, end.y - 2.5, 5.0, 5.0));
    // Undoes the pens and render hints set above, so the guides and labels start from the painter
    // settings in force before save.
    painter.restore();
    guides().paint(painter, view->transform());
    dimensionLabels().paint(painter, view->transform());
}

} // namespace DrawingModule
