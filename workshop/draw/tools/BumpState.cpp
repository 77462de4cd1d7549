/*
 * Replaces part of a straight contour line with an arc that bulges to one side. The whole state of
 * the edit is one arc, m_bump, running in the line's direction between two points on it; the sign
 * of its sweep tells the side, negative being left. Typed distances, dragged ends and snaps go
 * through moveEnd, which keeps the height, and on to buildBump, which checks and replaces the arc.
 * Dragging the arc itself sets m_bump directly. Commit splits the line around the arc and swaps
 * the rebuilt contour into a copy of the sketch.
 */
#include "workshop/draw/tools/BumpState.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "paint/QtSketchPaintTarget.h"
#include "sketch/Dimension.h"
#include "sketch/Distance2D.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/tools/ChangeArcRadiusState.h"
#include "workshop/draw/tools/DirectionCursors.h"
#include "workshop/draw/tools/DrawToolKeys.h"
#include "workshop/draw/tools/ToolLaunch.h"
#include "workshop/draw/tools/ToolSupport.h"

namespace DrawingModule {

namespace {

constexpr double kDefaultBumpHeight = 50.0;
// A remembered height at or beyond the maximum (stored by hand, or by a version that kept
// refused heights) starts as the largest whole height that is accepted.
constexpr double kLargestStartHeight = kMaximumBumpHeight - 1.0;
// Heights below this start as 1 to the left, as a height that small cannot be seen.
constexpr double kSmallestRetryHeight = 1.0;
// The set-up's doubling and halving gives up after this many refusals.
constexpr int kBumpStartTries = 64;
// The inside test looks this far to the left of the line's middle, beyond its tolerance.
constexpr double kBumpInsideProbe = 0.004;
constexpr double kBumpInsideTolerance = 0.001;
// Ends may stand this little beyond the line's ends or the other end of the bump.
constexpr double kBumpStationSlack = 0.001;
// The height of the end labels in pixels; their width and their distance from the line are
// multiples of it.
constexpr double kBumpLabelPixels = 20.0;
// The height label's text stands this little along the line from the measured points.
constexpr double kBumpLabelShift = 0.004;
// Snapping looks this far (in tolerance) for a better candidate before clearing guides.
constexpr double kBumpSnapTie = 0.001;

QString bumpText(const char* text)
{
    return QCoreApplication::translate("BumpState", text);
}

// A quarter turn to the left: (1, 0) becomes (0, 1). Positive bump heights point to this side.
Tqn::Point2D leftOf(Tqn::Point2D d)
{
    return { -d.y, d.x };
}

DrawingModuleSettings bumpSettings()
{
    return DrawingModuleSettings { QLatin1String(Workshop::Keys::Draw::kBumpState) };
}

double storedBumpHeight()
{
    auto settings = bumpSettings();
    bool ok = false;
    const double b = settings.value(QLatin1String(Workshop::Keys::Draw::kLastOffset), kDefaultBumpHeight).toDouble(&ok);
    // A stored value is outside input: only a finite height is used.
    return ok && std::isfinite(b) ? b : kDefaultBumpHeight;
}

} // namespace

// Tries heights until the build callback accepts one and returns that height with its sign. The
// callback does the building, so on success the caller already holds the bump and needs the result
// just to know that there is one.
std::optional<double> bumpStartHeight(
    double remembered, bool outwardIsRight, const std::function<bool(double height)>& build, double lineLength)
{
    double b = std::isfinite(remembered) ? std::fabs(remembered) : kDefaultBumpHeight;
    // Doubling and halving cannot leave a height beyond the maximum on a line longer than it:
    // such a height is brought into the range first.
    b = std::min(b, kLargestStartHeight);
    // The remembered height has no side of its own; the sign comes from the outward side of the
    // line at hand.
    double t = outwardIsRight ? -b : b;
    for (int i = 0; i < kBumpStartTries; ++i) {
        if (build(t))
            return t;
        // Doubling stops once the height reaches the line's length, and halving takes over. On a
        // line of 100 a refused 50 becomes 100, then 50 again, so the number of tries has to be
        // limited.
        if (std::fabs(t) < kSmallestRetryHeight)
            t = kSmallestRetryHeight;
        else if (lineLength > std::fabs(t))
            t *= 2.0;
        else
            t /= 2.0;
    }
    return std::nullopt;
}

BumpState::BumpState(DrawingModuleState& previous, QString toolName, int32_t contour, int32_t element, Confirm confirm)
    : DraggingState(previous, std::move(toolName), Phase::Idle, std::move(confirm))
    , m_contour(contour)
    , m_element(element)
{
    // The vertices of all contours serve as snap candidates when an end is dragged.
    for (const auto& c : sketch()->contours)
        guides().addChainVertices(c->curve().curves());
    const Tqn::CompositeCurve2D& chain = sketch()->contours[static_cast<size_t>(contour)]->curve();
    const Tqn::VariantCurve2D& line = chain.curve(static_cast<size_t>(element));
    // The ends are copied, so the tool's geometry does not depend on the sketch's curve staying in
    // place.
    m_s = line.start;
    m_e = line.second;
    const double length = lineLength();
    const Tqn::Point2D u = lineDirection();
    const Tqn::Point2D n = lineNormal();
    const Tqn::Point2D middle = (m_s + m_e) / 2.0;
    // If a point just left of the middle lies inside the contour, outward is right, and the first
    // bump gets a negative height.
    const bool inside = chain.contains(middle + n * kBumpInsideProbe, kBumpInsideTolerance);
    // The bump first covers the middle half of the line: on a line of 200 its ends stand at 50 and
    // 150.
    const Tqn::Point2D a = m_s + u * (0.25 * length);
    const Tqn::Point2D b = m_s + u * (0.75 * length);
    // Each accepted try stores its arc in m_bump. When every try fails, m_bump was never built, so
    // ready() must be checked before the tool is used.
    m_ready = bumpStartHeight(
        storedBumpHeight(), inside, [this, a, b](double h) { return buildBump(a, b, h); }, length)
                  .has_value();

    dimensionLabels().add(std::make_unique<FunctionDimension>(
        [this, u](const Tqn::SketchPainter& painter) -> std::optional<Tqn::SketchFeature> {
            (void)painter;
            const Tqn::Point2D chordMiddle = (m_bump.start + m_bump.endPoint()) / 2.0;
            // Half the arc's length from its start is the apex, for a full circle as well.
            const Tqn::Point2D top = m_bump.pointAtLength(m_bump.radius() * std::fabs(m_bump.sweep) / 2.0);
            const Tqn::Point2D at = (chordMiddle + top) / 2.0 + u * kBumpLabelShift;
            // No box size: the layout sizes the text box to the measured height.
            return Tqn::SketchFeature(
                Tqn::SketchFeature::Body(Tqn::layoutLinearDimension(at, { 0.0, 0.0 }, chordMiddle, top, lineNormal())));
        },
        [this](double typed) {
            // The typed magnitude keeps the bump's side; a negative value flips it.
            const double x = m_bump.sweep < 0.0 ? typed : -typed;
            // Written as a negated comparison so that a value that is not a number is refused too.
            // With the bump on the right, a typed 20 arrives here as -20, and a typed -20 as 20,
            // which moves the bump to the left.
            if (!(std::fabs(x) >= kMinimumBumpHeight))
                return;
            // Only a height that made a bump is remembered: a refused one would be refused
            // again, or worse, at every later start.
            if (buildBump(m_bump.start, m_bump.endPoint(), x)) {
                auto settings = bumpSettings();
                // Stored without its sign, as the next line's inside test decides the side anew.
                settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastOffset), std::fabs(x));
            }
        }));
    // One label for each remaining piece of the line: from the line's start to the bump, and from
    // the bump to the line's end.
    for (const bool start : { true, false }) {
        dimensionLabels().add(std::make_unique<FunctionDimension>(
            [this, start](const Tqn::SketchPainter& painter) -> std::optional<Tqn::SketchFeature> {
                const double beta = kBumpLabelPixels / viewScale(painter.transformation());
                const Tqn::Point2D p = start ? m_s : m_bump.endPoint();
                const Tqn::Point2D q = start ? m_bump.start : m_e;
                // The text stands on the side away from the bump.
                const double side = m_bump.sweep < 0.0 ? -1.5 : 1.5;
                // The text centre stands one and a half label heights, 30 pixels, off the line.
                const Tqn::Point2D centre = (p + q) / 2.0 + lineNormal() * (side * beta);
                return linearLabel(p, q, lineDirection(), centre, { 2.0 * beta, beta });
            },
            [this, start](double typed) {
                if (typed < 0.0)
                    return;
                // The end label measures from the line's far end, while stations count from its
                // start: on a line of 200 a typed 30 means station 170.
                const double station = start ? typed : lineLength() - typed;
                // At station 0 the line's own start point is reused, so the bump begins on that
                // vertex without rounding.
                const Tqn::Point2D p = Tqn::exactlyEqual(station, 0.0) ? m_s : m_s + lineDirection() * station;
                (void)moveEnd(start, p);
            }));
    }
}

double BumpState::lineLength() const
{
    return Tqn::distance(m_s, m_e);
}

Tqn::Point2D BumpState::lineDirection() const
{
    // The line must have a length, as this divides by it; lineNormal and the stations build on the
    // same unit vector.
    return (m_e - m_s) / lineLength();
}

Tqn::Point2D BumpState::lineNormal() const
{
    return leftOf(lineDirection());
}

// Builds the arc from a to b with its apex at the signed height h, positive to the left. On
// refusal it returns false and keeps the previous bump, so callers may try a value without saving
// the old state.
bool BumpState::buildBump(Tqn::Point2D a, Tqn::Point2D b, double h)
{
    // The negated range test also refuses a height that is not a number.
    if (!(std::fabs(h) > kMinimumBumpHeight && std::fabs(h) < kMaximumBumpHeight) || !a.isFinite() || !b.isFinite())
        return false;
    const Tqn::Point2D n = lineNormal();
    // Two ends at one point have no chord to bulge from, so the bump becomes a full circle
    // touching the line there. With h = 10 its centre lies 5 to the left and its radius is 5.
    if (Tqn::distanceSquared(a, b) <= kToolPointToleranceSquared) {
        const double fullTurn = 2.0 * std::numbers::pi;
        m_bump = Tqn::VariantCurve2D::arc(a, a + n * (h / 2.0), h > 0.0 ? -fullTurn : fullTurn);
    }
    else {
        // The centre lies on the chord's perpendicular bisector, as far from the apex
        // (a + b) / 2 + n·h as from a: with half chord c, r = (c² + h²) / 2|h|.
        const double c = Tqn::distance(a, b) / 2.0;
        // With ends 100 apart, c is 50: a height of 50 gives r = 50, a half circle, and a height
        // of 10 gives r = 130, a flat arc.
        const double r = (c * c + h * h) / (2.0 * std::fabs(h));
        const Tqn::Point2D apex = (a + b) / 2.0 + n * h;
        // The centre lies one radius back from the apex towards the line. When the height exceeds
        // half the chord it lands on the bump's side of the line, and the arc is more than a half
        // circle.
        const Tqn::Point2D centre = apex - n * (h > 0.0 ? r : -r);
        if (!centre.isFinite())
            return false;
        // Going from a to b over a left-hand bump is clockwise, which gives the negative sweep the
        // labels test for.
        m_bump = Tqn::makeArc(centre, a, b, h > 0.0);
    }
    repaint();
    return true;
}

double BumpState::height() const
{
    const Tqn::Point2D top = m_bump.pointAtLength(m_bump.radius() * std::fabs(m_bump.sweep) / 2.0);
    // The result is signed, positive to the left, so that moveEnd can hand it back to buildBump
    // and keep the side.
    return Tqn::dot(top - m_s, lineNormal());
}

bool BumpState::moveEnd(bool start, Tqn::Point2D p)
{
    Tqn::Point2D a = start ? p : m_bump.start;
    Tqn::Point2D b = start ? m_bump.endPoint() : p;
    // An end moved past the other stops at it. With the bump's end at 100, moving the start to 120
    // puts both at 100, and buildBump makes a full circle of the same height.
    if (Tqn::dot(b - a, lineDirection()) < 0.0) {
        if (start)
            a = b;
        else
            b = a;
    }
    return buildBump(a, b, height());
}

bool BumpState::isValidStation(bool start, double station) const
{
    // Stations run from the line's start: the bump's start may stand between 0 and the bump's end,
    // and its end between the bump's start and the line's length.
    if (start)
        return station >= -kBumpStationSlack && station <= Tqn::distance(m_s, m_bump.endPoint()) + kBumpStationSlack;
    return station >= Tqn::distance(m_s, m_bump.start) - kBumpStationSlack
        && station <= lineLength() + kBumpStationSlack;
}

std::optional<Tqn::Point2D> BumpState::stationOnLine(bool start, const SnapLine& line) const
{
    const Tqn::Point2D u = lineDirection();
    const Tqn::Point2D e = line.second - line.first;
    const double denominator = Tqn::cross(u, e);
    // A line parallel to the edited one has no single crossing. The limit grows with the length of
    // e, as the cross product does, while u is a unit vector.
    if (std::fabs(denominator) <= 1e-12 * std::max(1.0, e.length()))
        return std::nullopt;
    // Solves for the distance along the edited line. For a line from (0, 0) along x and a snap
    // line through (30, 5) in direction (0, 1), both cross products give 30 / 1, so d is 30.
    const double d = Tqn::cross(line.first - m_s, e) / denominator;
    if (!std::isfinite(d) || d < -kBumpStationSlack || d > lineLength() + kBumpStationSlack
        || !isValidStation(start, d))
        return std::nullopt;
    return Tqn::exactlyEqual(d, 0.0) ? m_s : m_s + u * d;
}

bool BumpState::snapEndToLine(const SnapLine& line)
{
    // Moves the end that was nearer to the right click, or the start when both were equally near.
    // The two values are squared distances, which compare the same way.
    const bool start = m_clickToEnd >= m_clickToStart;
    const std::optional<Tqn::Point2D> p = stationOnLine(start, line);
    if (!p)
        return false;
    return moveEnd(start, *p);
}

void BumpState::enter()
{
    showInstruction(bulletLine(bumpText(QT_TRANSLATE_NOOP("BumpState", "Enter offset or drag the arc.")))
        + QLatin1Char('\n') + bulletLine(bumpText(QT_TRANSLATE_NOOP("BumpState", "Click anywhere to confirm."))));
}

bool BumpState::isElementExcluded(int32_t contour, int32_t element) const
{
    return contour == m_contour && element == m_element;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> BumpState::rightClick(QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    const Tqn::Point2D p = view->toWorld(QPointF(position));
    const double dA = Tqn::distanceSquared(p, m_bump.start);
    const double dB = Tqn::distanceSquared(p, m_bump.endPoint());
    if (std::min(dA, dB) < pickReach() * pickReach()) {
        QMenu menu(view);
        QAction* snap = menu.addAction(bumpText(QT_TRANSLATE_NOOP("BumpState", "Snap point to...")));
        // A dismissed menu answers null, which is not the snap action, so nothing is recorded.
        if (menu.exec(view->mapToGlobal(position)) == snap) {
            // Kept because snapEndToLine runs later, when a line is picked, and must still know
            // which end was meant.
            m_clickToStart = dA;
            m_clickToEnd = dB;
            showSnapInstruction([this](const SnapLine& line) { return snapEndToLine(line); });
        }
    }
    return nullptr;
}

bool BumpState::hitTest(Tqn::Point2D world, QCursor& cursor)
{
    const double reach = pickReach();
    const Tqn::Point2D a = m_bump.start;
    const Tqn::Point2D b = m_bump.endPoint();
    const double dA = Tqn::distanceSquared(world, a);
    const double dB = Tqn::distanceSquared(world, b);
    // The ends are tested before the arc: the arc passes through them, so testing it first would
    // leave them out of reach.
    if (dA < reach * reach || dB < reach * reach) {
        // When both ends stand at one point the distances cannot tell them apart. The pointer's
        // side along the line decides, so that either end can be pulled away from the other.
        if (std::fabs(dA - dB) < 1e-12 && Tqn::distanceSquared(a, b) <= kToolPointToleranceSquared)
            m_handle = Tqn::dot(world - a, lineDirection()) >= 0.0 ? EndHandle : StartHandle;
        else
            m_handle = dB <= dA ? EndHandle : StartHandle;
        cursor = oppositeArrowCursor(lineDirection());
        return true;
    }
    if (Tqn::pointArcDistance(world, m_bump) < reach) {
        m_handle = ArcHandle;
        cursor = oppositeArrowCursor(lineNormal());
        return true;
    }
    return false;
}

void BumpState::dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers)
{
    // Guides belong to one pointer position, so those of the previous move go first, also when the
    // arc is dragged.
    guides().clearGuides();
    if (m_handle == ArcHandle) {
        view->setCursor(oppositeArrowCursor(world - m_bump.centre()));
        // Without a resulting arc the bump stays as it was.
        if (const std::optional<Tqn::VariantCurve2D> arc = arcThroughPoint(m_bump, world, lineNormal())) {
            m_bump = *arc;
            repaint();
        }
        return;
    }
    const bool start = m_handle == StartHandle;
    const Tqn::Point2D u = lineDirection();
    const double d = Tqn::projectOnSegment(world, Tqn::VariantCurve2D::line(m_s, m_e));
    const Tqn::Point2D projected = Tqn::exactlyEqual(d, 0.0) ? m_s : m_s + u * d;
    Tqn::Point2D target = projected;
    // Shift switches snapping off, leaving the end at the pointer's projection on the line.
    if ((modifiers & Qt::ShiftModifier) == 0) {
        const double reach = pickReach();
        double best = reach;
        for (const bool vertical : { true, false }) {
            // Converts the reach along the line into a reach across the guide. With |u.x| = 0.5
            // and a reach of 10, a vertical guide 5 away in x is met 10 further along the line.
            const double across = vertical ? std::fabs(u.x) : std::fabs(u.y);
            // A line parallel to the guide would never cross it.
            if (!(across > 0.0))
                continue;
            const std::optional<Tqn::Point2D> g
                = vertical ? guides().snapX(projected, across * reach) : guides().snapY(projected, across * reach);
            if (!g)
                continue;
            // A second point one unit along the guide turns it into a line for stationOnLine,
            // which also drops crossings where this end may not stand.
            const Tqn::Point2D other = vertical ? *g + Tqn::Point2D { 0.0, 1.0 } : *g + Tqn::Point2D { 1.0, 0.0 };
            const std::optional<Tqn::Point2D> q = stationOnLine(start, { *g, other });
            if (!q)
                continue;
            const double c = Tqn::distance(projected, *q);
            // With the first candidate 3 away, one at 1 removes its guide and takes over the
            // target, while one at 3.0005 counts as a tie: both guides show and the first target
            // stays.
            if (c < best - kBumpSnapTie)
                guides().clearGuides();
            if (c <= best + kBumpSnapTie) {
                if (vertical)
                    guides().addGuide(kVerticalGuide, g->x, g->y, q->y);
                else
                    guides().addGuide(kHorizontalGuide, g->y, g->x, q->x);
            }
            if (c < best) {
                best = c;
                target = *q;
            }
        }
    }
    (void)moveEnd(start, target);
    // Needed even if the move was refused, as the guides may have changed.
    repaint();
}

bool BumpState::commit()
{
    DrawingWidget& widget = *drawingWidget();
    const Tqn::Sketch* current = sketch();
    // Without a built bump there is nothing to add, so the sketch stays as it is.
    if (current == nullptr || !m_ready)
        return true;
    const Tqn::SketchContour& original = *current->contours[static_cast<size_t>(m_contour)];
    const auto element = static_cast<size_t>(m_element);
    const Tqn::SketchContour::DisplayInfoPtr& info = original.displayInfo(element);
    // Curves and display infos are filled in step, one info for each curve, so every untouched
    // element keeps its own look and the new pieces take over that of the replaced line.
    Tqn::CompositeCurve2D curves;
    std::vector<Tqn::SketchContour::DisplayInfoPtr> infos;
    for (size_t i = 0; i < element; ++i) {
        curves.append(original.curve().curve(i));
        infos.push_back(original.displayInfo(i));
    }
    const Tqn::Point2D a = m_bump.start;
    const Tqn::Point2D b = m_bump.endPoint();
    // A piece is left out where the bump reaches the line's end, as it would have no length. One
    // line thus becomes one, two or three elements.
    if (Tqn::distanceSquared(m_s, a) > kToolPointToleranceSquared) {
        curves.append(Tqn::VariantCurve2D::line(m_s, a));
        infos.push_back(info);
    }
    // Read before the arc is added, so it is the arc's own index: for element 2 it is 3 with a
    // leading piece and 2 without.
    const size_t arcIndex = curves.size();
    curves.append(m_bump);
    infos.push_back(info);
    if (Tqn::distanceSquared(b, m_e) > kToolPointToleranceSquared) {
        curves.append(Tqn::VariantCurve2D::line(b, m_e));
        infos.push_back(info);
    }
    for (size_t i = element + 1; i < original.size(); ++i) {
        curves.append(original.curve().curve(i));
        infos.push_back(original.displayInfo(i));
    }
    Tqn::Sketch copy = *current;
    // Only the copy's entry is replaced; the current sketch keeps its contour.
    copy.contours[static_cast<size_t>(m_contour)] = rebuiltContour(original, curves, infos);
    widget.commitSketch(
        SketchCommit::edit(std::move(copy), { { static_cast<size_t>(m_contour), { arcIndex } } }, false));
    return true;
}

void BumpState::paint(QPainter& painter)
{
    DraggingState::paint(painter);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setFont(view->font());
    Tqn::QtSketchPaintTarget target(painter);
    Tqn::SketchPainter sketchPainter(target, view->transform());
    // The preview shows just the edited line as its three pieces, not the rest of the contour.
    Tqn::CompositeCurve2D pieces;
    pieces.append(Tqn::VariantCurve2D::line(m_s, m_bump.start));
    pieces.append(m_bump);
    pieces.append(Tqn::VariantCurve2D::line(m_bump.endPoint(), m_e));
    const Tqn::SketchContour preview(std::string(), pieces, nullptr);
    const PaintStateFunction selected = [](int32_t) { return PaintState::Selected; };
    paintContourCurves(sketchPainter, preview, selected);
    paintContourVertices(sketchPainter, preview, selected, 0);
    painter.restore();
    guides().paint(painter, view->transform());
    dimensionLabels().paint(painter, view->transform());
}

void installBumpTool(ToolSet& tools)
{
    // The launching rule finds or picks the line; a line no bump fits on refuses the tool here.
    tools.makeBump = [](DrawingModuleState& current, const QString& toolName, int32_t contour, int32_t element,
                         ToolContinuation restart) -> ToolStatePtr {
        DrawingWidget* widget = current.drawingWidget();
        // The tool has to be built before it can be refused, since its constructor is what tries
        // the heights.
        auto tool = std::make_unique<BumpState>(current, toolName, contour, element, std::move(restart));
        if (tool->ready())
            return tool;
        // Returns the editor to the select tool before the message is shown; the null answer then
        // tells the caller that no tool was made.
        if (QAction* select = widget->actionSelect())
            select->trigger();
        widget->showToolError(
            toolName, bumpText(QT_TRANSLATE_NOOP("BumpState", "No bump fits on the selected line.")), nullptr);
        return nullptr;
    };
}

} // namespace DrawingModule
