/*
 * Builds an arc from three snapped presses, then lets it be refined through labels and handles
 * until it is confirmed. While fewer than three points are picked, mouseMove recomputes the
 * preview arc from the picks plus the hover point, and mousePress stores a pick only if that arc
 * is valid. The third pick adds the labels, and from then on presses and moves go to
 * DraggingState, which works through hitTest, dragTo and commit. The labels, handles and line
 * snapping all edit the one arc in m_arc, which paint draws and commit copies into a new sketch.
 */
#include "workshop/draw/tools/DrawArcState.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "paint/PreviewPens.h"
#include "paint/QtSketchPaintTarget.h"
#include "sketch/Dimension.h"
#include "sketch/Distance2D.h"
#include "sketch/Intersect2D.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/tools/ChangeArcRadiusState.h"
#include "workshop/draw/tools/DirectionCursors.h"
#include "workshop/draw/tools/DrawCircleState.h"
#include "workshop/draw/tools/ToolSupport.h"

namespace DrawingModule {

namespace {

constexpr double kArcSnapPixels = 7.5;
constexpr double kArcLabelPixels = 20.0;
// Compared with an arc length, radius times absolute sweep. An arc no longer than this is neither
// painted nor committed, which lets a zero-sweep arc stand for "no arc yet".
constexpr double kEmptyArc = 0.001;
constexpr double kTurn = 2.0 * std::numbers::pi;

QString arcText(const char* text)
{
    return QCoreApplication::translate("DrawArcState", text);
}

// Both sides are squared, so the tolerance is a plain distance and no square root is needed.
bool coincident(Tqn::Point2D a, Tqn::Point2D b)
{
    return Tqn::distanceSquared(a, b) <= kToolPointToleranceSquared;
}

// The gate for arcs that are picked, given a new radius, dragged by the body or committed. A NaN
// radius fails too, because its comparisons are false. The centre's distance is measured from the
// origin of the drawing.
bool acceptable(const Tqn::VariantCurve2D& arc)
{
    const double r = arc.radius();
    return arc.start.isFinite() && arc.centre().isFinite() && std::isfinite(arc.sweep) && r >= kMinimumArcRadius
        && r <= kMaximumArcRadius && arc.centre().lengthSquared() <= kMaximumDrawnCentre * kMaximumDrawnCentre;
}

// The crossing of the infinite line a-b with the arc's circle nearest to p.
std::optional<Tqn::Point2D> circleCrossingNear(
    const Tqn::VariantCurve2D& arc, Tqn::Point2D a, Tqn::Point2D b, Tqn::Point2D p)
{
    Tqn::StationPairs crossings;
    Tqn::intersectCircleInfinite(arc, a, b, crossings);
    std::optional<Tqn::Point2D> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    // Stations are lengths along the circle, so pointAtLength turns them back into points. With no
    // crossing the result stays empty; on equal distances the first crossing found is kept.
    for (const Tqn::StationPair& s : crossings) {
        const Tqn::Point2D q = arc.pointAtLength(s.first);
        const double d = Tqn::distanceSquared(q, p);
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

Tqn::VariantCurve2D arcBetween(Tqn::Point2D centre, Tqn::Point2D start, Tqn::Point2D end, bool clockwise)
{
    // Equal ends could mean no arc or a whole circle. The whole circle is chosen, so bringing one
    // end onto the other closes the arc instead of collapsing it, and the sign of the sweep keeps
    // the direction.
    if (coincident(start, end))
        return Tqn::VariantCurve2D::arc(start, centre, clockwise ? -kTurn : kTurn);
    return Tqn::makeArc(centre, start, end, clockwise);
}

} // namespace

std::optional<Tqn::VariantCurve2D> threePointArc(const std::vector<Tqn::Point2D>& points)
{
    if (points.size() < 2 || coincident(points[0], points[1]))
        return std::nullopt;
    const Tqn::Point2D p0 = points[0];
    const Tqn::Point2D p1 = points[1];
    std::optional<Tqn::VariantCurve2D> arc;
    if (points.size() == 2) {
        // The two points are the ends of a diameter: (0,0) and (10,0) give centre (5,0) and radius
        // 5.
        arc = Tqn::makeArc((p0 + p1) / 2.0, p0, p1, true);
    }
    else {
        const Tqn::Point2D p2 = points[2];
        if (coincident(p1, p2))
            return std::nullopt;
        // This has to be handled before the bisectors: with the third point on the first, both
        // chords are the same segment and their bisectors coincide. The first two points then span
        // a diameter of the circle.
        if (coincident(p2, p0)) {
            arc = Tqn::VariantCurve2D::arc(p0, (p0 + p1) / 2.0, kTurn);
        }
        else {
            const Tqn::Point2D m1 = (p0 + p1) / 2.0;
            const Tqn::Point2D m2 = (p1 + p2) / 2.0;
            // The centre lies where the perpendicular bisectors of the two chords meet. For (0,0),
            // (5,5), (10,0) they start at (2.5,2.5) and (7.5,2.5) and meet at (5,0). Collinear
            // points give parallel bisectors and so no centre.
            const std::optional<Tqn::StationPair> crossing
                = Tqn::intersectLines(m1, m1 + Tqn::perpendicular(p1 - p0), m2, m2 + Tqn::perpendicular(p2 - p1));
            if (!crossing)
                return std::nullopt;
            // The first station is a distance along the first bisector, so the direction is
            // normalized before it is scaled.
            const Tqn::Point2D c = m1 + Tqn::normalized(Tqn::perpendicular(p1 - p0)) * crossing->first;
            if (!c.isFinite() || Tqn::distanceSquared(c, p0) > kMaximumDrawnCentre * kMaximumDrawnCentre)
                return std::nullopt;
            // The cross product tells on which side of the chord the second point lies, and so
            // which way round passes through it. In the example above it is 5*0 - 5*10 = -50,
            // hence clockwise.
            arc = Tqn::makeArc(c, p0, p2, Tqn::cross(p1 - p0, p2 - p0) < 0.0);
        }
    }
    if (!arc || !acceptable(*arc))
        return std::nullopt;
    return arc;
}

// The confirm callback builds a fresh tool of the same name, so the next arc can be started at
// once. It needs "this->" because the constructor's parameter hides the method toolName. The hover
// point starts at the largest double, far from the drawing, until a move or press replaces it.
DrawArcState::DrawArcState(DrawingModuleState& previous, QString toolName)
    : DraggingState(previous, toolName, Phase::Idle,
        [this]() -> std::unique_ptr<State> { return std::make_unique<DrawArcState>(*this, this->toolName()); })
    , m_arc(Tqn::VariantCurve2D::arc({}, {}, 0.0))
    , m_hover(std::numeric_limits<double>::max(), std::numeric_limits<double>::max())
{
    // The drawing's references must be in place before the copies are taken, since mousePress
    // later restores the guides from them.
    addDrawingGuidePoints();
    m_savedByX = guides().byX();
    m_savedByY = guides().byY();
}

DrawArcState::~DrawArcState() = default;

void DrawArcState::enter()
{
    view->setCursor(Qt::CrossCursor);
    showStepInstruction();
}

void DrawArcState::showStepInstruction()
{
    // The number of picked points is the step of the tool; the default case is the complete arc.
    switch (m_picked.size()) {
    case 0:
        showInstruction(bulletLine(arcText(QT_TRANSLATE_NOOP("DrawArcState", "Select the start of the arc."))));
        break;
    case 1:
        showInstruction(bulletLine(arcText(QT_TRANSLATE_NOOP("DrawArcState", "Select a point on the arc."))));
        break;
    case 2:
        showInstruction(bulletLine(arcText(QT_TRANSLATE_NOOP("DrawArcState", "Select the end of the arc."))));
        break;
    default:
        showInstruction(bulletLine(arcText(QT_TRANSLATE_NOOP(
                            "DrawArcState", "Enter length/angle/radius or drag the arc or end points.")))
            + QLatin1Char('\n') + bulletLine(arcText(QT_TRANSLATE_NOOP("DrawArcState", "Click anywhere to confirm."))));
        break;
    }
}

Tqn::Point2D DrawArcState::snapPoint(QPoint position, Qt::KeyboardModifiers modifiers)
{
    return snapPosition(*view, guides(), position, modifiers).point;
}

// Called once, when the third point is picked. The labels read m_arc at each layout and write back
// through applyRadius or setSweep, so they follow drags without being updated separately.
void DrawArcState::addLabels()
{
    dimensionLabels().add(
        std::make_unique<ChangeArcRadiusState::InputRadius>(&m_arc, [this](double r) { applyRadius(r); }));
    dimensionLabels().add(std::make_unique<FunctionDimension>(
        [this](const Tqn::SketchPainter& painter) -> std::optional<Tqn::SketchFeature> {
            // Twenty screen pixels expressed in world units, so the label keeps its size at any
            // zoom: at a scale of 2 this is 10.
            const double unit = kArcLabelPixels / viewScale(painter.transformation());
            Tqn::ArcLengthDimension d;
            d.arc = m_arc;
            const double length = m_arc.radius() * std::fabs(m_arc.sweep);
            const Tqn::Point2D mid = m_arc.pointAtLength(length / 2.0);
            const Tqn::Point2D out = Tqn::normalized(mid - m_arc.centre());
            d.textDirection = Tqn::perpendicular(out) * -1.0;
            (void)Tqn::canonicalDirection(d.textDirection);
            d.size = { 2.0 * unit, unit };
            const Tqn::Point2D centre = mid + out * (1.5 * unit);
            // The box is two units wide and one high. Going back half the width along the text and
            // half the height across it turns the wanted centre into the corner.
            d.position = centre - d.textDirection * unit - Tqn::perpendicular(d.textDirection) * (unit / 2.0);
            if (!d.position.isFinite())
                return std::nullopt;
            return Tqn::SketchFeature(Tqn::SketchFeature::Body(d));
        },
        [this](double value) {
            // Length divided by radius is the span in radians: 10 on a radius of 5 gives 2. The
            // guard also keeps a zero radius out of the division.
            const double r = m_arc.radius();
            if (value > kEmptyArc && r > 0.0)
                setSweep(value / r);
        }));
    dimensionLabels().add(std::make_unique<FunctionDimension>(
        [this](const Tqn::SketchPainter& painter) -> std::optional<Tqn::SketchFeature> {
            const double unit = kArcLabelPixels / viewScale(painter.transformation());
            const double r = m_arc.radius();
            const Tqn::Point2D c = m_arc.centre();
            const Tqn::Point2D mid = m_arc.pointAtLength(r * std::fabs(m_arc.sweep) / 2.0);
            // The text sits inside the arc, but stops just short of the centre when the arc is
            // small on screen. With a radius of 3 and a unit of 10 it moves 2.999 inward, not 20.
            const double inward = std::min(2.0 * unit, r - 0.001);
            const Tqn::Point2D text = mid - Tqn::normalized(mid - c) * inward;
            const Tqn::Point2D size { 2.0 * unit, unit };
            if (!text.isFinite())
                return std::nullopt;
            // A full circle has equal start and end directions, which by themselves cannot be told
            // from an empty angle, so the layout is told explicitly.
            const bool full = coincident(m_arc.start, m_arc.endPoint());
            return Tqn::SketchFeature(Tqn::SketchFeature::Body(
                Tqn::layoutAngleDimension(text - size / 2.0, size, c, m_arc.start, c, m_arc.endPoint(), c, full)));
        },
        [this](double value) {
            if (m_arc.radius() * value > kEmptyArc)
                setSweep(value);
        }));
}

void DrawArcState::applyRadius(double radius)
{
    // A radius that yields no acceptable arc leaves the current one untouched.
    if (const std::optional<Tqn::VariantCurve2D> changed = arcWithRadius(m_arc, radius, false)) {
        if (acceptable(*changed)) {
            m_arc = *changed;
            repaint();
        }
    }
}

// Expects a positive span, which the labels check before calling. The arc keeps its centre, radius
// and direction; more than a full turn is cut to one.
void DrawArcState::setSweep(double sweep)
{
    if (!std::isfinite(sweep) || !complete())
        return;
    sweep = std::min(sweep, kTurn);
    const double r = m_arc.radius();
    const bool clockwise = m_arc.sweep < 0.0;
    if (m_startMoves) {
        // The end stays fixed, so the start shifts by the difference in length. With radius 5,
        // going from 3 to 2 radians moves it 5 * (3 - 2) = 5 forward along the arc; going to 4
        // gives -5, back beyond the old start.
        const Tqn::Point2D start = m_arc.pointAtLength(r * (std::fabs(m_arc.sweep) - sweep));
        m_arc = Tqn::VariantCurve2D::arc(start, m_arc.centre(), clockwise ? -sweep : sweep);
    }
    else {
        m_arc = Tqn::VariantCurve2D::arc(m_arc.start, m_arc.centre(), clockwise ? -sweep : sweep);
    }
    repaint();
}

// Until the arc is complete, the press first runs the move handling, so the picked point is the
// snapped one at this very position even if no move came before.
std::unique_ptr<Tqn::Shapes2DWidget::State> DrawArcState::mousePress(QPoint position, Qt::KeyboardModifiers modifiers)
{
    if (complete())
        return DraggingState::mousePress(position, modifiers);
    (void)mouseMove(position, modifiers);
    if (!m_hover.isFinite())
        return nullptr;
    if (m_picked.empty()) {
        m_picked.push_back(m_hover);
    }
    else {
        std::vector<Tqn::Point2D> points = m_picked;
        points.push_back(m_hover);
        // The arc is tried before the point is stored. A press on the previous point, or one in
        // line with the other two, is ignored and the same step goes on.
        const std::optional<Tqn::VariantCurve2D> arc = threePointArc(points);
        if (!arc)
            return nullptr;
        m_arc = *arc;
        m_picked.push_back(m_hover);
        if (m_picked.size() == 2) {
            // From the second pick on, the start is a snap reference as well, which makes it easy
            // to return to it and close a circle.
            guides().addPoint(m_picked.front());
        }
        else {
            // Puts back the references saved in the constructor, without the picked start; dragTo
            // handles snapping to the opposite end itself.
            guides().clearPoints();
            guides().addPoints(m_savedByX);
            guides().clearGuides();
            addLabels();
        }
    }
    repaint();
    showStepInstruction();
    return nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> DrawArcState::mouseMove(QPoint position, Qt::KeyboardModifiers modifiers)
{
    if (complete())
        return DraggingState::mouseMove(position, modifiers);
    m_hover = snapPoint(position, modifiers);
    if (!m_picked.empty()) {
        std::vector<Tqn::Point2D> points = m_picked;
        points.push_back(m_hover);
        // When the points give no arc, the preview becomes a zero-sweep arc, which paint skips, so
        // no outdated arc remains on screen.
        m_arc = threePointArc(points).value_or(Tqn::VariantCurve2D::arc({}, {}, 0.0));
    }
    repaint();
    return nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> DrawArcState::onEnter()
{
    // Return has no effect while points are still being picked.
    if (!complete())
        return nullptr;
    return DraggingState::onEnter();
}

// The base class gets the first chance. Otherwise, picked points are dropped by starting a fresh
// tool; with none picked, false leaves the key to the caller.
bool DrawArcState::onEscape(std::unique_ptr<State>& next)
{
    if (DraggingState::onEscape(next))
        return true;
    if (m_picked.empty())
        return false;
    next = std::make_unique<DrawArcState>(*this, toolName());
    return true;
}

// Besides answering, this records the handle in m_handle, which dragTo relies on, so a drag must
// be preceded by a hit here.
bool DrawArcState::hitTest(Tqn::Point2D world, QCursor& cursor)
{
    if (!complete())
        return false;
    const double t = pixels(kArcSnapPixels);
    const double dS = Tqn::distanceSquared(world, m_arc.start);
    const double dE = Tqn::distanceSquared(world, m_arc.endPoint());
    const double length = m_arc.length();
    // The ends are tested before the body because they lie on the arc too and would otherwise be
    // taken for it. On a tie, as on a full circle, the end wins over the start.
    if (std::min(dS, dE) < t * t) {
        m_handle = dE <= dS ? Handle::End : Handle::Start;
        // The direction at the start is reversed so that the cursor points out of the arc at both
        // ends.
        const Tqn::Point2D out = m_handle == Handle::End ? m_arc.directionAt(length) : m_arc.directionAt(0.0) * -1.0;
        cursor = directionCursor(out, true);
        return true;
    }
    if (Tqn::pointArcDistance(world, m_arc) < t) {
        m_handle = Handle::Body;
        cursor = oppositeArrowCursor(world - m_arc.centre());
        return true;
    }
    return false;
}

void DrawArcState::dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers)
{
    if (!world.isFinite())
        return;
    // Dragging the body reshapes the arc to pass through the cursor; dragging an end, below, keeps
    // the centre and radius.
    if (m_handle == Handle::Body) {
        if (const std::optional<Tqn::VariantCurve2D> changed = arcThroughPoint(m_arc, world)) {
            if (acceptable(*changed)) {
                m_arc = *changed;
                repaint();
            }
        }
        return;
    }
    // Remembered after the drag, so that a length or span typed later moves the same end.
    m_startMoves = m_handle == Handle::Start;
    GuideLines& g = guides();
    g.clearGuides();
    const Tqn::Point2D c = m_arc.centre();
    const Tqn::Point2D radial = world - c;
    // The cursor is projected onto the circle. At the exact centre there is no direction to
    // project along, so the start is used.
    const Tqn::Point2D q = radial.lengthSquared() > 0.0 ? c + Tqn::normalized(radial) * m_arc.radius() : m_arc.start;
    Tqn::Point2D end = q;
    // Shift turns off all snapping for this move, including that to the other end.
    if (!modifiers.testFlag(Qt::ShiftModifier)) {
        const double t = pixels(kArcSnapPixels);
        double best = t;
        const auto offer = [&](std::optional<Tqn::Point2D> hit, Tqn::Point2D direction) {
            if (!hit)
                return;
            // The end may not leave the circle, so the candidate is not the reference point itself
            // but the place where the guide line through it crosses the circle.
            const std::optional<Tqn::Point2D> x = circleCrossingNear(m_arc, *hit, *hit + direction, q);
            if (!x)
                return;
            const double d = Tqn::distance(*x, q);
            // A clearly closer candidate replaces the earlier guides, while one within 0.001 adds
            // its own. With crossings 3 and then 2 away only the second guide stays; with both 2
            // away, both are shown.
            if (d < best - 0.001)
                g.clearGuides();
            if (d <= best + 0.001)
                g.addGuideBetween(*hit, *x);
            if (d < best) {
                best = d;
                end = *x;
            }
        };
        offer(g.snapX(q, t), { 0.0, 1.0 });
        offer(g.snapY(q, t), { 1.0, 0.0 });
        const Tqn::Point2D other = m_startMoves ? m_arc.endPoint() : m_arc.start;
        // The opposite end takes precedence when it is at least about as close as the best guide,
        // and the arc then closes to a full turn in arcBetween.
        if (Tqn::distance(other, q) <= best + 0.001) {
            g.clearGuides();
            end = other;
        }
    }
    const bool clockwise = m_arc.sweep < 0.0;
    m_arc = m_startMoves ? arcBetween(c, end, m_arc.endPoint(), clockwise) : arcBetween(c, m_arc.start, end, clockwise);
    repaint();
}

bool DrawArcState::snapEndToLine(const SnapLine& line, bool endNearer)
{
    const Tqn::Point2D end = endNearer ? m_arc.endPoint() : m_arc.start;
    // The picked line counts as infinite, so the crossing may lie beyond its two end points.
    const std::optional<Tqn::Point2D> crossing = circleCrossingNear(m_arc, line.first, line.second, end);
    if (!crossing)
        return false;
    const bool clockwise = m_arc.sweep < 0.0;
    const Tqn::Point2D c = m_arc.centre();
    m_arc = endNearer ? arcBetween(c, m_arc.start, *crossing, clockwise)
                      : arcBetween(c, *crossing, m_arc.endPoint(), clockwise);
    repaint();
    return true;
}

void DrawArcState::startSnapEnd(bool endNearer)
{
    // The end is captured by value when the mode starts, so later pointer movement does not change
    // which end is snapped.
    showSnapInstruction([this, endNearer](const SnapLine& line) { return snapEndToLine(line, endNearer); });
}

std::unique_ptr<Tqn::Shapes2DWidget::State> DrawArcState::rightClick(QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    if (!complete())
        return nullptr;
    const Tqn::Point2D p = view->toWorld(QPointF(position));
    const double dS = Tqn::distanceSquared(p, m_arc.start);
    const double dE = Tqn::distanceSquared(p, m_arc.endPoint());
    const double t = pixels(kArcSnapPixels);
    // Written as a negated comparison so that a NaN distance is rejected as well.
    if (!(std::min(dS, dE) < t * t))
        return nullptr;
    QMenu menu(view);
    QAction* snap = menu.addAction(arcText(QT_TRANSLATE_NOOP("DrawArcState", "Snap point to...")));
    // The menu blocks until it is closed and returns null when dismissed, which does not match the
    // action. On equal distances the start is snapped.
    if (menu.exec(view->mapToGlobal(position)) == snap)
        startSnapEnd(dE < dS);
    return nullptr;
}

bool DrawArcState::commit()
{
    const Tqn::Sketch* current = sketch();
    // An empty or unacceptable arc adds no history step, yet the result is true, so the tool is
    // not kept running because of it.
    if (current == nullptr || !complete() || !(m_arc.radius() * std::fabs(m_arc.sweep) > kEmptyArc)
        || !acceptable(m_arc))
        return true;
    Tqn::Sketch copy = *current;
    copy.contours.push_back(
        std::make_shared<Tqn::SketchContour>(std::string(), Tqn::CompositeCurve2D::fromCurve(m_arc), nullptr));
    Tqn::Sketch::ElementList listed;
    // The new contour was just appended, so its index is the size less one; with a single curve,
    // its element is 0.
    listed[copy.contours.size() - 1].insert(0);
    drawingWidget()->commitSketch(SketchCommit::edit(std::move(copy), listed, true));
    return true;
}

void DrawArcState::paint(QPainter& painter)
{
    DraggingState::paint(painter);
    const Tqn::Transformation2D& t = view->transform();
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    {
        Tqn::QtSketchPaintTarget target(painter);
        Tqn::SketchPainter sketchPainter(target, t);
        Tqn::setPreviewPen(sketchPainter);
        if (m_arc.radius() * std::fabs(m_arc.sweep) > kEmptyArc) {
            sketchPainter.drawArcSegment(m_arc);
            if (complete()) {
                // A throwaway contour that exists only to have its first and last points marked;
                // the document is not touched.
                const Tqn::SketchContour temporary(std::string(), Tqn::CompositeCurve2D::fromCurve(m_arc), nullptr);
                const PaintStateFunction selected = [](int32_t) { return PaintState::Selected; };
                paintContourVertices(sketchPainter, temporary, selected, kMarkFirstPoint | kMarkLastPoint);
            }
        }
    }
    if (!complete()) {
        // Rounding to whole pixels keeps the crosses at the picked points from blurring under
        // antialiasing.
        const auto screen = [&t](Tqn::Point2D p) {
            const Tqn::Point2D s = t.apply(p);
            return QPointF(std::round(s.x), std::round(s.y));
        };
        painter.setPen(Tqn::previewPen(Tqn::PreviewPen::PickedPoint));
        for (const Tqn::Point2D p : m_picked) {
            const QPointF s = screen(p);
            painter.drawLine(s + QPointF(-5, 0), s + QPointF(5, 0));
            painter.drawLine(s + QPointF(0, -5), s + QPointF(0, 5));
        }
        if (m_hover.isFinite()) {
            Tqn::setPreviewPen(painter);
            const Tqn::Point2D s = t.apply(m_hover);
            painter.drawEllipse(QRectF(s.x - 6.0, s.y - 6.0, 12.0, 12.0));
        }
    }
    guides().paint(painter, t);
    // The painter's earlier state is restored before the labels are drawn, so the preview pens and
    // render hints do not carry over to them.
    painter.restore();
    dimensionLabels().paint(painter, t);
}

} // namespace DrawingModule
