/*
 * Moves one corner of a contour by dragging, typed lengths and angles, or a picked line, and on
 * commit rewrites the one or two elements that meet there as straight lines. The constructor sorts
 * the surroundings into a guide point, the other neighbour and the far points beyond them. A
 * constrained drag keeps the corner on the line from the guide point through the initial corner;
 * with Ctrl it moves freely. The last drag sets this mode, which labels, typed values and snapping
 * then read. Input ends up in m_corner, which paint previews and commit writes to a copy of the
 * sketch.
 */
#include "workshop/draw/tools/StretchPointState.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cmath>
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

constexpr double kArcStep = 0.004;
// These limits are 0.1 and 179.9 degrees in radians. At 0 or 180 degrees the corner would have to
// lie infinitely far away; at 0.1 degrees the slide is already about 573 times the other point's
// distance from the guide line.
constexpr double kMinimumInnerAngle = 0.0017453292519943296;
constexpr double kMaximumInnerAngle = 3.139847324337799;

QString pointText(const char* text)
{
    return QCoreApplication::translate("DrawingModule::StretchPointState", text);
}

// Falls back when v is too short to give a usable direction, as when the corner sits on its
// neighbour. The fallback itself is not checked, so callers pass differences of initial points.
Tqn::Point2D unitOr(Tqn::Point2D v, Tqn::Point2D fallback)
{
    return v.lengthSquared() > kToolPointToleranceSquared ? Tqn::normalized(v) : Tqn::normalized(fallback);
}

// Projects onto the endless line through a and b, without clamping to the segment: p = (12, 4)
// with a = (0, 0) and b = (10, 0) gives (12, 0). The points a and b must differ.
Tqn::Point2D foot(Tqn::Point2D p, Tqn::Point2D a, Tqn::Point2D b)
{
    const Tqn::Point2D u = Tqn::normalized(b - a);
    return a + u * Tqn::dot(p - a, u);
}

double lineDistance(Tqn::Point2D p, Tqn::Point2D a, Tqn::Point2D b)
{
    return Tqn::distance(p, foot(p, a, b));
}

std::optional<Tqn::Point2D> crossing(Tqn::Point2D a0, Tqn::Point2D a1, Tqn::Point2D b0, Tqn::Point2D b1)
{
    const std::optional<Tqn::StationPair> s = Tqn::intersectLines(a0, a1, b0, b1);
    if (!s)
        return std::nullopt;
    const Tqn::Point2D p = a0 + Tqn::normalized(a1 - a0) * s->first;
    return p.isFinite() ? std::optional<Tqn::Point2D>(p) : std::nullopt;
}

// The far point of a neighbouring element seen from a vertex: a line's other end, or a point
// just off an arc along its tangent at that vertex.
Tqn::Point2D farPointBefore(const Tqn::VariantCurve2D& c)
{
    // The step goes against the end direction: an arc that arrives at (0, 0) heading along (1, 0)
    // gives (-0.004, 0). The tiny length does no harm in applyOuterAngle, which takes just the
    // direction from the vertex to this point.
    return c.isLine() ? c.start : c.endPoint() - c.endDirection() * kArcStep;
}

Tqn::Point2D farPointAfter(const Tqn::VariantCurve2D& c)
{
    return c.isLine() ? c.second : c.start + c.startDirection() * kArcStep;
}

} // namespace

// Point i lies between elements i - 1 and i. An open chain of n elements has points 0 to n, and
// its first and last point touch one element each; in a closed chain the index wraps. The far
// points m_q and m_r stay empty where no further element exists, and the outer angle labels are
// added only where they are set.
StretchPointState::StretchPointState(
    DrawingModuleState& previous, QString toolName, int32_t contour, int32_t pointIndex, Confirm confirm)
    : DraggingState(previous, std::move(toolName), Phase::Dragging, std::move(confirm))
    , m_contour(contour)
    , m_pointIndex(pointIndex)
{
    const Tqn::CompositeCurve2D& chain = sketch()->contours[static_cast<size_t>(contour)]->curve();
    const auto n = static_cast<int32_t>(chain.size());
    const bool closed = chain.isClosed();
    const int32_t i = pointIndex;
    const auto curve = [&chain, n](int32_t k) -> const Tqn::VariantCurve2D& {
        // Handles indices below zero, since % keeps the sign in C++: k = -2 with n = 5 gives -2,
        // then 3.
        return chain.curve(static_cast<size_t>(((k % n) + n) % n));
    };
    if (!closed && i == n) {
        m_guidePoint = curve(n - 1).start;
        m_initialCorner = curve(n - 1).endPoint();
        m_openEnd = true;
        if (n > 1)
            m_q = farPointBefore(curve(n - 2));
    }
    else if (!closed && i == 0) {
        // At the first point the roles are mirrored: the guide point is the end of element 0 and
        // the far point belongs to the element after it, so dragging and labels can treat both
        // open ends alike.
        m_guidePoint = curve(0).endPoint();
        m_initialCorner = curve(0).start;
        m_openEnd = true;
        if (n > 1)
            m_q = farPointAfter(curve(1));
    }
    else {
        m_guidePoint = curve(i - 1).start;
        m_initialCorner = curve(i - 1).endPoint();
        m_otherPoint = curve(i).endPoint();
        if (i > 1 || closed)
            m_q = farPointBefore(curve(i - 2));
        if (i < n - 1 || closed)
            m_r = farPointAfter(curve(i + 1));
    }
    m_corner = m_initialCorner;
    // Kept apart because chooseGuideSide swaps the guide and the other point during a drag, while
    // m_q and m_r stay tied to these two vertices.
    m_qVertex = m_guidePoint;
    m_rVertex = m_otherPoint;
    addDrawingGuidePoints();

    const auto lengthLabel = [this](bool guideSide) {
        return std::make_unique<FunctionDimension>(
            [this, guideSide](const Tqn::SketchPainter& painter) -> std::optional<Tqn::SketchFeature> {
                const double unit = 1.0 / viewScale(painter.transformation());
                const Tqn::Point2D f = guideSide ? m_guidePoint : m_otherPoint;
                const std::optional<Tqn::Point2D> opposite = guideSide
                    ? (m_openEnd ? std::nullopt : std::optional<Tqn::Point2D>(m_otherPoint))
                    : std::optional<Tqn::Point2D>(m_guidePoint);
                const Tqn::Point2D d = orientedDirection(unitOr(m_corner - f, m_initialCorner - f));
                const Tqn::Point2D nrm = Tqn::perpendicular(d);
                // The label goes 40 pixels out, on the side away from the other neighbour; the
                // offset label below uses 80, which keeps the two apart.
                double side = 40.0;
                if (opposite && Tqn::dot(*opposite - f, nrm) > 0.001)
                    side = -40.0;
                return linearLabel(f, m_corner, d, (f + m_corner) / 2.0 + nrm * (side * unit),
                    { std::max(40.0 * unit, Tqn::distance(f, m_corner)), 20.0 * unit });
            },
            [this, guideSide](double x) { applyLineLength(guideSide, x); });
    };
    dimensionLabels().add(lengthLabel(true));
    dimensionLabels().add(std::make_unique<FunctionDimension>(
        [this](const Tqn::SketchPainter& painter) -> std::optional<Tqn::SketchFeature> {
            if (!m_constrained)
                return std::nullopt;
            const double unit = 1.0 / viewScale(painter.transformation());
            const Tqn::Point2D d = orientedDirection(Tqn::normalized(m_initialCorner - m_guidePoint));
            const Tqn::Point2D nrm = Tqn::perpendicular(d);
            double side = 80.0;
            if (!m_openEnd && Tqn::dot(m_otherPoint - m_initialCorner, nrm) > 0.001)
                side = -80.0;
            return linearLabel(m_initialCorner, m_corner, d, (m_initialCorner + m_corner) / 2.0 + nrm * (side * unit),
                { std::max(40.0 * unit, Tqn::distance(m_initialCorner, m_corner)), 20.0 * unit });
        },
        [this](double x) { applyOffset(x); }));
    const auto outerLabel = [this](bool guideSide) {
        return std::make_unique<FunctionDimension>(
            [this, guideSide](const Tqn::SketchPainter& painter) -> std::optional<Tqn::SketchFeature> {
                const double unit = 1.0 / viewScale(painter.transformation());
                const Tqn::Point2D v = guideSide ? m_qVertex : m_rVertex;
                const Tqn::Point2D q = guideSide ? *m_q : *m_r;
                if (Tqn::distanceSquared(m_corner, v) <= kToolPointToleranceSquared)
                    return std::nullopt;
                const Tqn::Point2D a = Tqn::normalized(q - v);
                const Tqn::Point2D b = Tqn::normalized(m_corner - v);
                Tqn::Point2D bisector = a + b;
                if (bisector.lengthSquared() < 1e-24)
                    bisector = Tqn::perpendicular(b);
                const Tqn::Point2D text = v + Tqn::normalized(bisector) * (60.0 * unit);
                const Tqn::Point2D size { 40.0 * unit, 20.0 * unit };
                return Tqn::SketchFeature(Tqn::SketchFeature::Body(
                    Tqn::layoutAngleDimension(text - size / 2.0, size, v, m_corner, v, q, v, false)));
            },
            [this, guideSide](double x) { applyOuterAngle(guideSide, x); });
    };
    // The outer angle at the neighbouring point of an open end is not shown: that end has no
    // other line for it to keep parallel.
    if (m_q && !m_openEnd)
        dimensionLabels().add(outerLabel(true));
    if (!m_openEnd) {
        dimensionLabels().add(lengthLabel(false));
        dimensionLabels().add(std::make_unique<FunctionDimension>(
            [this](const Tqn::SketchPainter& painter) -> std::optional<Tqn::SketchFeature> {
                if (!m_constrained)
                    return std::nullopt;
                const double unit = 1.0 / viewScale(painter.transformation());
                const Tqn::Point2D g = m_guidePoint - m_corner;
                const Tqn::Point2D o = m_otherPoint - m_corner;
                const double lg = g.length();
                const double lo = o.length();
                if (lg < 0.001 || lo < 0.001 || std::fabs(Tqn::cross(g, o)) < 1e-12 * lg * lo)
                    return std::nullopt;
                Tqn::Point2D bisector = g / lg + o / lo;
                if (bisector.lengthSquared() < 1e-24)
                    bisector = Tqn::perpendicular(lg > lo ? g : o);
                // Rounding can push the quotient just past 1, where acos returns NaN.
                const double theta = std::acos(std::clamp(Tqn::dot(g, o) / (lg * lo), -1.0, 1.0));
                double r = 60.0 * unit;
                // In a narrow corner the text moves outwards to where the sides are further apart,
                // but not beyond the shorter side. At 60 degrees the 60 pixels become 60 / tan(30
                // degrees) = 104 if the sides are that long.
                if (theta < std::numbers::pi / 2.0)
                    r = std::max(r, std::min(r / std::tan(theta / 2.0), std::min(lg, lo)));
                const Tqn::Point2D text = m_corner + Tqn::normalized(bisector) * r;
                const Tqn::Point2D size { 40.0 * unit, 20.0 * unit };
                return Tqn::SketchFeature(Tqn::SketchFeature::Body(Tqn::layoutAngleDimension(
                    text - size / 2.0, size, m_corner, m_guidePoint, m_corner, m_otherPoint, m_corner, false)));
            },
            [this](double x) { applyInnerAngle(x); }));
        if (m_r)
            dimensionLabels().add(outerLabel(false));
    }
}

// Makes the side whose initial line is nearer to p the guide, so moving towards a line selects it
// as the one to slide along. On a tie the current guide stays, which avoids needless swaps. An
// open end has a single side and nothing to swap.
void StretchPointState::chooseGuideSide(Tqn::Point2D p)
{
    if (m_openEnd)
        return;
    if (lineDistance(p, m_otherPoint, m_initialCorner) < lineDistance(p, m_guidePoint, m_initialCorner))
        std::swap(m_guidePoint, m_otherPoint);
}

void StretchPointState::enter()
{
    auto input = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(input.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new QPushButton(
        pointText(QT_TRANSLATE_NOOP("DrawingModule::StretchPointState", "Snap point to...")), input.get());
    button->setAutoDefault(false);
    layout->addWidget(button);
    connect(button, &QPushButton::clicked, this, &StretchPointState::startSnapPoint);
    showInstruction(bulletLine(pointText(QT_TRANSLATE_NOOP(
                        "DrawingModule::StretchPointState", "Enter length/angle or drag the corner point.")))
            + QLatin1Char('\n')
            + bulletLine(pointText(QT_TRANSLATE_NOOP("DrawingModule::StretchPointState", "Hold Ctrl to move freely.")))
            + QLatin1Char('\n')
            + bulletLine(
                pointText(QT_TRANSLATE_NOOP("DrawingModule::StretchPointState", "Click anywhere to confirm."))),
        std::move(input));
}

void StretchPointState::startSnapPoint()
{
    showSnapInstruction([this](const SnapLine& line) { return snapCornerToLine(line); });
}

std::unique_ptr<Tqn::Shapes2DWidget::State> StretchPointState::rightClick(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    const Tqn::Point2D p = view->toWorld(QPointF(position));
    if (Tqn::distanceSquared(p, m_corner) <= pickReach() * pickReach()) {
        QMenu menu(view);
        QAction* snap
            = menu.addAction(pointText(QT_TRANSLATE_NOOP("DrawingModule::StretchPointState", "Snap point to...")));
        if (menu.exec(view->mapToGlobal(position)) == snap)
            startSnapPoint();
    }
    return nullptr;
}

bool StretchPointState::isElementExcluded(int32_t contour, int32_t element) const
{
    if (contour != m_contour)
        return false;
    const auto n = static_cast<int32_t>(sketch()->contours[static_cast<size_t>(contour)]->size());
    if (m_openEnd)
        return element == (m_pointIndex == 0 ? 0 : n - 1);
    // The index wraps in a closed contour: with n = 5, point 0 and point 5 both give elements 0
    // and 4.
    return element == m_pointIndex % n || element == (m_pointIndex - 1 + n) % n;
}

bool StretchPointState::hitTest(Tqn::Point2D world, QCursor& cursor)
{
    if (!(Tqn::distanceSquared(world, m_corner) <= pickReach() * pickReach()))
        return false;
    Tqn::Point2D d = unitOr(m_corner - m_guidePoint, m_initialCorner - m_guidePoint);
    if (!m_openEnd)
        d = d + unitOr(m_corner - m_otherPoint, m_guidePoint - m_otherPoint);
    cursor = directionCursor(d, m_openEnd);
    return true;
}

void StretchPointState::dragTo(Tqn::Point2D m, Qt::KeyboardModifiers modifiers)
{
    guides().clearGuides();
    m_constrained = (modifiers & Qt::ControlModifier) == 0;
    const bool snapping = (modifiers & Qt::ShiftModifier) == 0;
    const double reach = pickReach();
    if (m_constrained) {
        // The guide must be settled before the projection, which uses it. The line runs through
        // the initial corner and not the current one, so repeated moves do not add up to a drift.
        chooseGuideSide(m);
        m_corner = foot(m, m_guidePoint, m_initialCorner);
        if (snapping) {
            DistanceSnap snap(guides(), reach);
            const Tqn::Point2D start = m_corner;
            Tqn::Point2D best = m_corner;
            for (const bool x : { true, false }) {
                const std::optional<Tqn::Point2D> g = x ? guides().snapX(start, reach) : guides().snapY(start, reach);
                if (!g)
                    continue;
                const Tqn::Point2D other = x ? Tqn::Point2D { g->x, g->y + 1.0 } : Tqn::Point2D { g->x + 1.0, g->y };
                const std::optional<Tqn::Point2D> hit = crossing(m_guidePoint, m_initialCorner, *g, other);
                if (hit && snap.offer(start, *hit, *g))
                    best = *hit;
            }
            m_corner = best;
        }
    }
    else {
        m_corner = m;
        // Here x and y snap separately, both looked up from the raw mouse point: (10.2, 5.1) near
        // one point with x = 10 and another with y = 5 becomes (10, 5).
        if (snapping) {
            if (const std::optional<Tqn::Point2D> gx = guides().snapX(m, reach)) {
                m_corner.x = gx->x;
                guides().addGuide(kVerticalGuide, gx->x, m.y, gx->y);
            }
            if (const std::optional<Tqn::Point2D> gy = guides().snapY(m, reach)) {
                m_corner.y = gy->y;
                guides().addGuide(kHorizontalGuide, gy->y, m.x, gy->x);
            }
        }
    }
    repaint();
}

// The mode decides the path: along the guide line when constrained, along the line from the
// initial to the current corner for an open end that was moved freely, and otherwise straight to
// the nearest point of the picked line. Without a crossing it returns false and leaves the corner
// where it is.
bool StretchPointState::snapCornerToLine(const SnapLine& line)
{
    if (m_constrained) {
        const std::optional<Tqn::Point2D> hit = crossing(m_guidePoint, m_initialCorner, line.first, line.second);
        if (!hit)
            return false;
        m_corner = *hit;
    }
    else if (m_openEnd && Tqn::distanceSquared(m_corner, m_initialCorner) > kToolPointToleranceSquared) {
        const std::optional<Tqn::Point2D> hit = crossing(m_initialCorner, m_corner, line.first, line.second);
        if (!hit)
            return false;
        m_corner = *hit;
    }
    else {
        m_corner = foot(m_corner, line.first, line.second);
    }
    repaint();
    return true;
}

void StretchPointState::applyLineLength(bool guideSide, double x)
{
    if (!std::isfinite(x))
        return;
    const Tqn::Point2D f = guideSide ? m_guidePoint : m_otherPoint;
    if (m_constrained && Tqn::distanceSquared(m_corner, m_initialCorner) > kToolPointToleranceSquared) {
        // The corner must stay on the guide line, so the typed length x is a hypotenuse and h, the
        // distance of f from that line, one leg: h = 3 and x = 5 put the corner 4 from the foot.
        // If x is shorter than h no such point exists, and the corner stops at the foot.
        const Tqn::Point2D f2 = foot(f, m_guidePoint, m_initialCorner);
        Tqn::Point2D e = Tqn::normalized(m_initialCorner - m_guidePoint);
        if (Tqn::dot(m_corner - f2, e) < 0.0)
            e = -e;
        const double h = Tqn::distance(f, f2);
        m_corner = h * h > kToolPointToleranceSquared ? f2 + e * std::sqrt(std::max(0.0, x * x - h * h)) : f2 + e * x;
    }
    else if (Tqn::distanceSquared(m_corner, f) > kToolPointToleranceSquared) {
        // A corner that has not moved yet also comes here when constrained: it is shifted along
        // the line from f, so the length of either side can be typed first.
        m_corner = f + Tqn::normalized(m_corner - f) * x;
    }
    else {
        m_corner = m_guidePoint + Tqn::normalized(m_initialCorner - m_guidePoint) * x;
    }
    repaint();
}

// The typed value is a distance from the initial corner, on the side where the corner is now. With
// the guide point at (0, 0) and the initial corner at (10, 0), a corner at (11, 0) and x = 2 give
// (12, 0); for an unmoved corner x = 2 goes towards the guide point, to (8, 0).
void StretchPointState::applyOffset(double x)
{
    if (!std::isfinite(x))
        return;
    const Tqn::Point2D e = Tqn::normalized(m_initialCorner - m_guidePoint);
    if (Tqn::dot(m_corner - m_initialCorner, -e) < 0.0)
        x = -x;
    m_corner = m_initialCorner - e * x;
    repaint();
}

// Slides the corner along the guide line until its two sides enclose the angle x. With the guide
// point at (0, 0), the line along (1, 0), the other point at (6, 4) and the corner ahead of the
// guide point, t0 is 6 and d is 4: 45 degrees gives t = 6 + 4 / 1 = 10, and 135 degrees gives t =
// 6 - 4 = 2.
void StretchPointState::applyInnerAngle(double x)
{
    if (!std::isfinite(x) || x < kMinimumInnerAngle || x > kMaximumInnerAngle || m_openEnd)
        return;
    const Tqn::Point2D e = Tqn::normalized(m_initialCorner - m_guidePoint);
    const double t0 = Tqn::dot(m_otherPoint - m_guidePoint, e);
    const double d = lineDistance(m_otherPoint, m_guidePoint, m_initialCorner);
    const double s = Tqn::dot(m_corner - m_guidePoint, e) < 0.0 ? -1.0 : 1.0;
    const double t = Tqn::exactlyEqual(x, std::numbers::pi / 2.0) ? t0 : t0 + s * d / std::tan(x);
    m_corner = m_guidePoint + e * t;
    repaint();
}

void StretchPointState::applyOuterAngle(bool guideSide, double x)
{
    const std::optional<Tqn::Point2D> q = guideSide ? m_q : m_r;
    if (!q || !std::isfinite(x) || x < 0.0 || x > std::numbers::pi)
        return;
    const Tqn::Point2D v = guideSide ? m_qVertex : m_rVertex;
    const Tqn::Point2D a = *q - v;
    const Tqn::Point2D b = m_corner - v;
    const double base = std::atan2(a.y, a.x);
    // Turns from the far element towards the side on which the corner already lies, so a typed
    // angle does not flip it across.
    const double angle = Tqn::cross(a, b) >= 0.0 ? base + x : base - x;
    const Tqn::Point2D c { std::cos(angle), std::sin(angle) };
    if (m_openEnd) {
        m_corner = v + c * b.length();
        repaint();
        return;
    }
    // The opposite line keeps its direction: the corner moves along it.
    const Tqn::Point2D opposite = guideSide ? m_rVertex : m_qVertex;
    // Constrained input keeps the initial direction of the opposite line; a free corner keeps the
    // current one, unless it sits on the opposite point and has no direction.
    const Tqn::Point2D w = m_constrained || Tqn::distanceSquared(m_corner, opposite) <= kToolPointToleranceSquared
        ? Tqn::normalized(m_initialCorner - opposite)
        : Tqn::normalized(m_corner - opposite);
    if (std::fabs(Tqn::cross(c, w)) < 1e-24)
        return;
    if (const std::optional<Tqn::Point2D> hit = crossing(v, v + c, m_corner, m_corner + w)) {
        m_corner = *hit;
        if (m_constrained)
            chooseGuideSide(m_corner);
    }
    repaint();
}

bool StretchPointState::commit()
{
    if (Tqn::distanceSquared(m_corner, m_initialCorner) <= kToolPointToleranceSquared)
        return true;
    const Tqn::Sketch* current = sketch();
    const auto ci = static_cast<size_t>(m_contour);
    const Tqn::SketchContour& contour = *current->contours[ci];
    const auto n = static_cast<int32_t>(contour.size());
    const bool closed = contour.curve().isClosed();
    const int32_t i = m_pointIndex;
    // In an open chain the missing neighbour gets an index that matches no element, -1 before the
    // first point and n after the last, so the filter removes just one element.
    const int32_t incoming = closed ? (i - 1 + n) % n : i - 1;
    const int32_t outgoing = closed ? i % n : i;
    std::vector<Tqn::SketchContour> chains
        = contour.filterChains([&](int32_t k) { return k != incoming && k != outgoing; });
    const auto infoOf = [&contour](int32_t k) {
        const auto u = static_cast<size_t>(k);
        return u < contour.displayInfos().size() ? contour.displayInfo(u) : Tqn::SketchContour::DisplayInfoPtr();
    };
    const auto& curves = contour.curve().curves();
    Tqn::SketchContour rebuilt(contour.name(), Tqn::CompositeCurve2D(), nullptr);
    size_t next = 0;
    // In an open chain, elements precede the gap only from point 2 on: for i = 1 the incoming
    // element is 0, so chains[0] belongs behind the new lines.
    if ((closed || i > 1) && !chains.empty()) {
        rebuilt.append(chains[0]);
        next = 1;
    }
    std::set<size_t> added;
    const auto addLine = [&](Tqn::Point2D a, Tqn::Point2D b, int32_t source) {
        added.insert(rebuilt.size());
        rebuilt.appendCurve(Tqn::VariantCurve2D::line(a, b), infoOf(source));
    };
    if (!closed && i == 0) {
        const Tqn::Point2D end = curves[0].endPoint();
        // A contour of one element keeps its line even when it shrinks to nothing, so the contour
        // does not become empty.
        if (n == 1 || Tqn::distanceSquared(m_corner, end) > kToolPointToleranceSquared)
            addLine(m_corner, end, 0);
    }
    else if (!closed && i == n) {
        const Tqn::Point2D start = curves[static_cast<size_t>(n - 1)].start;
        if (n == 1 || Tqn::distanceSquared(m_corner, start) > kToolPointToleranceSquared)
            addLine(start, m_corner, n - 1);
    }
    else {
        // Read from the stored curves and not from m_guidePoint and m_otherPoint, which may have
        // been swapped during the drag.
        const Tqn::Point2D start = curves[static_cast<size_t>(incoming)].start;
        const Tqn::Point2D end = curves[static_cast<size_t>(outgoing)].endPoint();
        if (Tqn::distanceSquared(start, m_corner) > kToolPointToleranceSquared)
            addLine(start, m_corner, incoming);
        if (Tqn::distanceSquared(m_corner, end) > kToolPointToleranceSquared)
            addLine(m_corner, end, outgoing);
    }
    for (; next < chains.size(); ++next)
        rebuilt.append(chains[next]);
    Tqn::Sketch copy = *current;
    copy.contours[ci] = std::make_shared<Tqn::SketchContour>(std::move(rebuilt));
    Tqn::Sketch::ElementList listed;
    if (!added.empty())
        listed[ci] = added;
    SketchCommit edit = SketchCommit::edit(std::move(copy), listed, true);
    edit.movedCorners = { { m_initialCorner, m_corner } };
    drawingWidget()->commitSketch(std::move(edit));
    return true;
}

void StretchPointState::paint(QPainter& painter)
{
    DraggingState::paint(painter);
    const Tqn::Transformation2D& t = view->transform();
    const auto screen = [&t](Tqn::Point2D p) {
        const Tqn::Point2D s = t.apply(p);
        return QPointF(s.x, s.y);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    Tqn::setPreviewPen(painter);
    painter.drawLine(screen(m_guidePoint), screen(m_corner));
    if (!m_openEnd)
        painter.drawLine(screen(m_otherPoint), screen(m_corner));
    const QPointF c = screen(m_corner);
    painter.fillRect(QRectF(c.x() - 2.5, c.y() - 2.5, 5.0, 5.0), QColor::fromRgba(kSelectedColor));
    painter.restore();
    guides().paint(painter, t);
    dimensionLabels().paint(painter, t);
}

} // namespace DrawingModule
