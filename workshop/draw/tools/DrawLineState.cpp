/*
 * Moves through three steps held in m_step: the start follows the pointer until a press fixes it,
 * then the end does, and then the length and angle labels edit m_end. Fixing the start scans the
 * sketch once and fills m_connections and m_feet, which serve the rest of the pass. The angle
 * labels and the placing of the length label rest on adjacentConnections, which is worked out anew
 * from m_start and m_end at each call, so a typed value shows in all three labels. Only in the
 * last step do presses, moves and Enter reach DraggingState.
 */
#include "workshop/draw/tools/DrawLineState.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>

#include "paint/PreviewPens.h"
#include "paint/QtSketchPaintTarget.h"
#include "sketch/Dimension.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/tools/ToolSupport.h"

namespace DrawingModule {

namespace {

// Label size and offset in screen pixels; the label functions divide it by the view scale.
constexpr double kLineLabelPixels = 20.0;
// An arc leaving the start is recorded by a point this far along its tangent.
constexpr double kArcConnectionStep = 0.004;
// Keeps perpendicular feet off the very ends of a line, measured along that line.
constexpr double kFootMargin = 0.001;

QString lineText(const char* text)
{
    return QCoreApplication::translate("DrawLineState", text);
}

// An angle difference brought into [0, 2 pi).
double normalisedAngle(double x)
{
    const double turn = 2.0 * std::numbers::pi;
    // The callers pass differences of two atan2 angles, which lie between -2 pi and 2 pi, so one
    // added turn is enough: -1.5 pi becomes 0.5 pi.
    if (x >= -turn && x < 0.0)
        return x + turn;
    if (x < 0.0 || x >= turn)
        return x - turn * std::trunc(x / turn);
    return x;
}

// About 0.001 radians or 0.057 degrees, the angle of a sideways step of 1 over a length of 1000.
// Directions closer than this count as the same.
double connectionTolerance()
{
    return std::atan(0.001);
}

Tqn::Point2D unitAt(double angle)
{
    return { std::cos(angle), std::sin(angle) };
}

} // namespace

// m_end copies m_start, which works because m_start is declared before it. The three labels are
// made once here, each pairing a layout function with a setter; a layout function that returns
// nothing means there is no such label at the moment.
DrawLineState::DrawLineState(DrawingModuleState& previous, QString toolName)
    : DraggingState(previous, toolName, Phase::Idle,
        [this]() -> std::unique_ptr<State> { return std::make_unique<DrawLineState>(*this, this->toolName()); })
    , m_start(std::numeric_limits<double>::max(), std::numeric_limits<double>::max())
    , m_end(m_start)
{
    dimensionLabels().add(std::make_unique<FunctionDimension>(
        [this](const Tqn::SketchPainter& p) { return lengthLabel(p); }, [this](double v) { applyLength(v); }));
    dimensionLabels().add(
        std::make_unique<FunctionDimension>([this](const Tqn::SketchPainter& p) { return angleLabel(p, true); },
            [this](double v) { applyAngle(v, true); }));
    dimensionLabels().add(
        std::make_unique<FunctionDimension>([this](const Tqn::SketchPainter& p) { return angleLabel(p, false); },
            [this](double v) { applyAngle(v, false); }));
    addDrawingGuidePoints();
}

DrawLineState::~DrawLineState() = default;

void DrawLineState::enter()
{
    view->setCursor(Qt::CrossCursor);
    showStepInstruction();
}

void DrawLineState::showStepInstruction()
{
    switch (m_step) {
    case Step::Start:
        if (m_afterDroppedLine)
            showInstruction(
                bulletLine(lineText(QT_TRANSLATE_NOOP("DrawLineState", "Escape dropped the line; nothing was added.")))
                + QLatin1Char('\n')
                + bulletLine(lineText(QT_TRANSLATE_NOOP("DrawLineState", "Select the start of the line."))));
        else
            showInstruction(bulletLine(lineText(QT_TRANSLATE_NOOP("DrawLineState", "Select the start of the line."))));
        break;
    case Step::End:
        showInstruction(bulletLine(lineText(QT_TRANSLATE_NOOP("DrawLineState", "Select the end of the line."))));
        break;
    case Step::Values:
        showInstruction(bulletLine(lineText(QT_TRANSLATE_NOOP("DrawLineState", "Enter length/angle.")))
            + QLatin1Char('\n')
            + bulletLine(lineText(QT_TRANSLATE_NOOP("DrawLineState", "Click anywhere to confirm."))));
        break;
    }
}

// Besides the point this updates m_endOnFoot, which paint uses for the right-angle mark. The feet
// are empty until the start is fixed, so only the end can snap to one.
Tqn::Point2D DrawLineState::snapPoint(QPoint position, Qt::KeyboardModifiers modifiers)
{
    SnapOptions options;
    options.extraPoints = &m_feet;
    if (m_step == Step::End)
        options.withoutGuideFrom = m_start;
    const SnappedPoint snapped = snapPosition(*view, guides(), position, modifiers, options);
    m_endOnFoot = snapped.target == SnapTarget::ExtraPoint;
    return snapped.point;
}

// Needs m_start to be final, since both angle and length are measured from it. Elements leaving at
// exactly the same angle share one entry with the longer length: lines of 30 and 50 along angle 0
// leave 0 -> 50.
void DrawLineState::recordConnection(Tqn::Point2D point)
{
    const Tqn::Point2D d = point - m_start;
    const double angle = std::atan2(d.y, d.x);
    double& length = m_connections[angle];
    length = std::max(length, std::sqrt(d.lengthSquared()));
}

// Expects a finite m_start. The end begins on the start, so the preview has no length until the
// pointer moves.
void DrawLineState::fixStart()
{
    m_afterDroppedLine = false;
    m_end = m_start;
    m_step = Step::End;
    guides().clearGuides();
    guides().addPoint(m_start);
    if (const Tqn::Sketch* s = sketch()) {
        for (const auto& contour : s->contours) {
            for (const Tqn::VariantCurve2D& c : contour->curve().curves()) {
                const Tqn::Point2D a = c.start;
                const Tqn::Point2D b = c.endPoint();
                const bool atStart = Tqn::distanceSquared(a, m_start) <= kToolPointToleranceSquared;
                const bool atEnd = Tqn::distanceSquared(b, m_start) <= kToolPointToleranceSquared;
                if (c.isLine()) {
                    // A line with both ends at the start, such as the centre mark of a drawn
                    // circle, has no direction to record.
                    if (atStart && !atEnd)
                        recordConnection(b);
                    else if (atEnd && !atStart)
                        recordConnection(a);
                    const double len = std::sqrt((b - a).lengthSquared());
                    if (len > 0.0) {
                        const Tqn::Point2D u = (b - a) / len;
                        // Distance from a to the start's projection along the line. For a line
                        // from (0, 0) to (10, 0) and the start (4, 3), f is 4 and the foot is (4,
                        // 0); for the start (12, 3), f is 12, past the end, and there is no foot.
                        const double f = Tqn::dot(m_start - a, u);
                        if (f > kFootMargin && f < len - kFootMargin) {
                            const Tqn::Point2D foot = a + u * f;
                            // A start lying on the line is its own foot, and a line to it would
                            // have no length.
                            if (Tqn::distanceSquared(foot, m_start) > kToolPointToleranceSquared)
                                m_feet.push_back(foot);
                        }
                    }
                    continue;
                }
                // The sign of the sweep turns the tangent into the arc's direction of travel. The
                // arc leaves its start along that direction but leaves its end against it, hence
                // the minus below. A full circle touched at its start point meets both tests and
                // records two opposite directions.
                const double turn = c.sweep < 0.0 ? -1.0 : 1.0;
                if (atStart) {
                    const Tqn::Point2D tangent = Tqn::normalized(Tqn::perpendicular(a - c.centre())) * turn;
                    recordConnection(m_start + tangent * kArcConnectionStep);
                }
                if (atEnd) {
                    const Tqn::Point2D tangent = Tqn::normalized(Tqn::perpendicular(b - c.centre())) * turn;
                    recordConnection(m_start - tangent * kArcConnectionStep);
                }
            }
        }
    }
    showStepInstruction();
    repaint();
}

// Finds the nearest recorded direction on each side of the line, leaving out those within the
// tolerance of the line itself. The iterators may be dereferenced only when lineAngle is set;
// otherwise both are end().
DrawLineState::AdjacentConnections DrawLineState::adjacentConnections() const
{
    AdjacentConnections result { std::nullopt, m_connections.end(), m_connections.end() };
    if (m_connections.empty() || Tqn::distanceSquared(m_start, m_end) <= kToolPointToleranceSquared)
        return result;
    const double e = connectionTolerance();
    const double turn = 2.0 * std::numbers::pi;
    const Tqn::Point2D d = m_end - m_start;
    const double a = std::atan2(d.y, d.x);
    // The entry with the greatest angle below the limit, or none.
    const auto below = [this](double limit) {
        auto it = m_connections.lower_bound(limit);
        return it == m_connections.begin() ? m_connections.end() : std::prev(it);
    };
    const auto above = [this](double limit) { return m_connections.upper_bound(limit); };
    Connection cw = below(a - e);
    // The keys run from -pi to pi, so a neighbour can lie across that seam. With entries 0 and 3
    // and the line at -3, nothing lies below -3.001; one turn further on the search finds 3, which
    // is about 0.283 clockwise of the line. The test against a + e keeps out an entry that lies on
    // the line.
    if (cw == m_connections.end() && m_connections.size() > 1) {
        const Connection wrap = below(a - e + turn);
        if (wrap != m_connections.end() && wrap->first > a + e)
            cw = wrap;
    }
    Connection ccw = above(a + e);
    if (ccw == m_connections.end() && m_connections.size() > 1) {
        const Connection wrap = above(a + e - turn);
        if (wrap != m_connections.end() && wrap->first < a - e)
            ccw = wrap;
    }
    if (cw == m_connections.end() && ccw == m_connections.end())
        return result;
    result.lineAngle = a;
    // A single connection serves both sides: with one at 0 and the line at 90 degrees, the
    // clockwise angle is 90 and the other 270.
    result.clockwise = cw != m_connections.end() ? cw : ccw;
    result.counterClockwise = ccw != m_connections.end() ? ccw : cw;
    return result;
}

std::optional<Tqn::SketchFeature> DrawLineState::lengthLabel(const Tqn::SketchPainter& painter) const
{
    const double a = kLineLabelPixels / viewScale(painter.transformation());
    Tqn::Point2D anchor;
    Tqn::Point2D u { 1.0, 0.0 };
    // A line without length has no direction to normalise, so the label sits beside the start and
    // u stays horizontal.
    if (Tqn::distanceSquared(m_start, m_end) <= kToolPointToleranceSquared) {
        anchor = { m_start.x - a, m_start.y + a };
    }
    else {
        const Tqn::Point2D d = Tqn::normalized(m_end - m_start);
        // The label runs along the oriented direction, which may be opposite to the line's own;
        // reversed records that, because left and right below are meant relative to u.
        u = orientedDirection(d);
        const bool reversed = Tqn::dot(u, d) < 0.0;
        const Tqn::Point2D nl { -u.y, u.x };
        const Tqn::Point2D nr { u.y, -u.x };
        const AdjacentConnections adjacent = adjacentConnections();
        if (adjacent.lineAngle) {
            const Tqn::Point2D base = m_start + d * (1.5 * a) - u * a;
            const double e = connectionTolerance();
            // The gaps to the clockwise and counterclockwise neighbours. The label goes to the
            // wider one, away from existing elements, and to the left of u when they are equal
            // within the tolerance. For a line along angle 0 with one connection at 90 degrees, b
            // is 270 and c is 90, so the label goes to the right unless u is reversed.
            const double b = normalisedAngle(*adjacent.lineAngle - adjacent.clockwise->first);
            const double c = normalisedAngle(adjacent.counterClockwise->first - *adjacent.lineAngle);
            bool right = false;
            if (b < c - e)
                right = reversed;
            else if (b > c + e)
                right = !reversed;
            anchor = base + (right ? nr * (2.0 * a) : nl * a);
        }
        else {
            // Without neighbours the label is centred on the line: its width is 2a, so it starts a
            // before the midpoint.
            anchor = (m_start + m_end) / 2.0 - u * a + nl * a;
        }
    }
    if (!anchor.isFinite())
        return std::nullopt;
    return Tqn::SketchFeature(
        Tqn::SketchFeature::Body(Tqn::layoutLinearDimension(anchor, { 2.0 * a, a }, m_start, m_end, u)));
}

std::optional<Tqn::SketchFeature> DrawLineState::angleLabel(const Tqn::SketchPainter& painter, bool clockwise) const
{
    const AdjacentConnections adjacent = adjacentConnections();
    if (!adjacent.lineAngle)
        return std::nullopt;
    const Connection n = clockwise ? adjacent.clockwise : adjacent.counterClockwise;
    const double line = *adjacent.lineAngle;
    const double b = normalisedAngle(clockwise ? line - n->first : n->first - line);
    const double degree = std::numbers::pi / 180.0;
    // Places the text inside the angle, at most 30 degrees from the line. An angle of 90 gives 30,
    // one of 20 gives 19, a degree short of the neighbour, and one of 1 gives its half, 0.5, where
    // subtracting a degree would leave nothing.
    const double textAngle = std::min(30.0 * degree, std::max(b / 2.0, b - degree));
    const double reach = 100.0 / viewScale(painter.transformation());
    const double turned = line + (clockwise ? -textAngle : textAngle);
    const Tqn::Point2D anchor = m_start + unitAt(turned) * reach;
    // The neighbour's far end as recorded, so the dimension refers to the longest element in that
    // direction.
    const Tqn::Point2D other = m_start + unitAt(n->first) * n->second;
    return Tqn::SketchFeature(Tqn::SketchFeature::Body(
        Tqn::layoutAngleDimension(anchor, {}, m_start, m_end, m_start, other, m_start, false)));
}

// Keeps the start and the direction. When both ends coincide there is no direction, so the line is
// laid along positive x: start (5, 5) and v = 20 give the end (25, 5).
void DrawLineState::applyLength(double v)
{
    if (Tqn::distanceSquared(m_start, m_end) <= kToolPointToleranceSquared)
        m_end = { m_start.x + v, m_start.y };
    else
        m_end = m_start + Tqn::normalized(m_end - m_start) * v;
}

// Turns the line about its start and keeps its length; v is in radians, like the keys. The
// clockwise neighbour lies at a smaller angle, so v is added to it: neighbour 0 and v = pi / 2
// give the direction pi / 2. From the counterclockwise neighbour v is subtracted, so pi and pi / 2
// give the same direction.
void DrawLineState::applyAngle(double v, bool clockwise)
{
    const AdjacentConnections adjacent = adjacentConnections();
    if (!adjacent.lineAngle)
        return;
    const Connection n = clockwise ? adjacent.clockwise : adjacent.counterClockwise;
    const double direction = clockwise ? n->first + v : n->first - v;
    m_end = m_start + unitAt(direction) * std::sqrt(Tqn::distanceSquared(m_start, m_end));
}

std::unique_ptr<Tqn::Shapes2DWidget::State> DrawLineState::mousePress(QPoint position, Qt::KeyboardModifiers modifiers)
{
    switch (m_step) {
    case Step::Start:
        m_start = snapPoint(position, modifiers);
        if (!m_start.isFinite())
            return nullptr;
        fixStart();
        return nullptr;
    case Step::End:
        m_end = snapPoint(position, modifiers);
        if (!m_end.isFinite())
            return nullptr;
        // The step must change before mouseMove is called below, which would otherwise snap the
        // end again instead of passing the position on to DraggingState.
        m_step = Step::Values;
        guides().clearGuides();
        showStepInstruction();
        repaint();
        return mouseMove(position, modifiers);
    case Step::Values:
        break;
    }
    return DraggingState::mousePress(position, modifiers);
}

// The first two steps overwrite the point being picked on each move, so the preview shows where a
// press would land.
std::unique_ptr<Tqn::Shapes2DWidget::State> DrawLineState::mouseMove(QPoint position, Qt::KeyboardModifiers modifiers)
{
    switch (m_step) {
    case Step::Start:
        m_start = snapPoint(position, modifiers);
        repaint();
        return nullptr;
    case Step::End:
        m_end = snapPoint(position, modifiers);
        repaint();
        return nullptr;
    case Step::Values:
        break;
    }
    return DraggingState::mouseMove(position, modifiers);
}

std::unique_ptr<Tqn::Shapes2DWidget::State> DrawLineState::onEnter()
{
    if (m_step != Step::Values)
        return nullptr;
    return DraggingState::onEnter();
}

bool DrawLineState::onEscape(std::unique_ptr<State>& next)
{
    if (m_step == Step::Start)
        return false;
    // The line is dropped, as Escape does in every tool; the next one starts, saying so.
    auto restarted = std::make_unique<DrawLineState>(*this, toolName());
    // Set before the new tool is entered, because enter() chooses the instruction from it;
    // fixStart clears it.
    restarted->m_afterDroppedLine = true;
    next = std::move(restarted);
    return true;
}

// Returns true also when there is no sketch or an end is not finite, and adds nothing then. The
// sketch is copied and changed as a whole, and the list names element 0 of the new last contour.
bool DrawLineState::commit()
{
    const Tqn::Sketch* current = sketch();
    if (current == nullptr || !m_start.isFinite() || !m_end.isFinite())
        return true;
    Tqn::Sketch copy = *current;
    const Tqn::VariantCurve2D line = Tqn::VariantCurve2D::line(m_start, m_end);
    copy.contours.push_back(
        std::make_shared<Tqn::SketchContour>(std::string(), Tqn::CompositeCurve2D::fromCurve(line), nullptr));
    Tqn::Sketch::ElementList listed;
    listed[copy.contours.size() - 1].insert(0);
    drawingWidget()->commitSketch(SketchCommit::edit(std::move(copy), listed, true));
    return true;
}

// The line itself cannot be grabbed, so its values change only through the labels; dragTo has
// nothing to do for the same reason.
bool DrawLineState::hitTest(Tqn::Point2D world, QCursor& cursor)
{
    (void)world;
    (void)cursor;
    return false;
}

void DrawLineState::dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers)
{
    (void)world;
    (void)modifiers;
}

void DrawLineState::paint(QPainter& painter)
{
    DraggingState::paint(painter);
    const Tqn::Transformation2D& t = view->transform();
    // Points are worked out in drawing units and transformed last, so they follow the view.
    const auto screen = [&t](Tqn::Point2D p) {
        const Tqn::Point2D s = t.apply(p);
        return QPointF(s.x, s.y);
    };
    painter.save();
    if (m_step == Step::Start) {
        if (m_start.isFinite()) {
            Tqn::setPreviewPen(painter);
            const QPointF c = screen(m_start);
            painter.drawEllipse(QRectF(c.x() - 6.0, c.y() - 6.0, 12.0, 12.0));
        }
    }
    else {
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        if (m_step == Step::End) {
            // A short tick from each foot towards the start shows where the line would meet an
            // element at a right angle.
            for (const Tqn::Point2D f : m_feet)
                painter.drawLine(screen(f), screen(f + Tqn::normalized(m_start - f) * pixels(5.0)));
        }
        Tqn::QtSketchPaintTarget target(painter);
        Tqn::SketchPainter sketchPainter(target, t);
        Tqn::setPreviewPen(sketchPainter);
        sketchPainter.drawLineSegment(Tqn::VariantCurve2D::line(m_start, m_end));
        if (m_step == Step::End && m_endOnFoot) {
            Tqn::Point2D d = m_end - m_start;
            // With the end still on the start, d stays zero rather than being normalised.
            if (d.lengthSquared() > 0.0)
                d = Tqn::normalized(d);
            const Tqn::Point2D n { d.y, -d.x };
            painter.setPen(Tqn::previewPen(Tqn::PreviewPen::Reference));
            // Draws a right-angle corner on either side of the line. Each has two strokes of 10
            // pixels meeting 12 pixels back and 12 to the side, and they stop 2 pixels short of
            // the line and of the element it meets.
            for (const double s : { 1.0, -1.0 }) {
                const Tqn::Point2D corner = m_end - d * pixels(12.0) + n * (s * pixels(12.0));
                painter.drawLine(screen(m_end - d * pixels(2.0) + n * (s * pixels(12.0))), screen(corner));
                painter.drawLine(screen(corner), screen(m_end - d * pixels(12.0) + n * (s * pixels(2.0))));
            }
        }
    }
    guides().paint(painter, t);
    painter.restore();
    // The labels appear only once both points are fixed, as until then the pointer, not typing,
    // sets the end.
    if (m_step == Step::Values)
        dimensionLabels().paint(painter, t);
}

} // namespace DrawingModule
