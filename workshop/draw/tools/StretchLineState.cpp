/*
 * Reduces a drag, a typed length or a picked snap line to one signed offset perpendicular to the
 * initial line, and rebuilds the contour from it on commit. The constructor reads the neighbours
 * once and fixes, for each end, the direction it slides in and the far point it stays tied to.
 * From then on setOffset alone writes the current ends, so dragging, labels and snapping all go
 * through it. Painting previews those ends without touching the sketch; commit builds a new
 * contour and hands a changed copy of the sketch to the widget.
 */
#include "workshop/draw/tools/StretchLineState.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cmath>

#include "paint/QtSketchPaintTarget.h"
#include "sketch/Distance2D.h"
#include "sketch/Intersect2D.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/tools/ToolSupport.h"

namespace DrawingModule {

namespace {

// Limit for the sine of the angle between two unit directions: below about 0.06 degrees a
// neighbour counts as parallel. It also bounds the division in setOffset, where an end slides at
// most 1000 times the offset.
constexpr double kParallel = 0.001;
constexpr double kStretchLabelPixels = 20.0;

QString stretchText(const char* text)
{
    return QCoreApplication::translate("DrawingModule::StretchLineState", text);
}

// The direction turned so that x is positive (or y not negative when x is about zero).

} // namespace

// The indices must exist in the current sketch and the element must be a line, since its ends and
// direction are used without a check. The far points double as flags: an empty one means an open
// end, and the labels, isElementExcluded, commit and paint rely on that.
StretchLineState::StretchLineState(
    DrawingModuleState& previous, QString toolName, int32_t contour, int32_t element, Confirm confirm)
    : DraggingState(previous, std::move(toolName), Phase::Dragging, std::move(confirm))
    , m_contour(contour)
    , m_element(element)
    , m_startCursor(view->cursor())
{
    const Tqn::CompositeCurve2D& chain = sketch()->contours[static_cast<size_t>(contour)]->curve();
    const size_t n = chain.size();
    const auto e = static_cast<size_t>(element);
    const bool closed = chain.isClosed();
    const Tqn::VariantCurve2D& line = chain.curve(e);
    m_start = m_initialStart = line.start;
    m_end = m_initialEnd = line.second;
    const Tqn::Point2D u = Tqn::normalized(m_end - m_start);
    const Tqn::Point2D w = Tqn::perpendicular(u);
    m_startDirection = w;
    m_endDirection = w;
    const auto notParallel = [u](Tqn::Point2D p) { return std::fabs(p.y * u.x - p.x * u.y) > kParallel; };
    if (e > 0 || closed) {
        // An arc or a parallel neighbour cannot follow the line, so the far point stays at the
        // initial corner and a connecting line will start there; a line that can slide puts its
        // own other end here instead.
        m_previousPoint = m_start;
        const Tqn::VariantCurve2D& before = chain.curve((e + n - 1) % n);
        const Tqn::Point2D p = before.direction();
        if (before.isLine() && notParallel(p)) {
            m_previousPoint = before.start;
            m_startDirection = p;
            m_previousIsLine = true;
        }
    }
    if (e + 1 < n || closed) {
        m_nextPoint = m_end;
        const Tqn::VariantCurve2D& after = chain.curve((e + 1) % n);
        const Tqn::Point2D q = after.direction();
        if (after.isLine() && notParallel(q)) {
            m_nextPoint = after.second;
            // Reversed so that, as at the start, the direction points from the fixed far point
            // towards the moving corner.
            m_endDirection = -q;
            m_nextIsLine = true;
        }
    }
    // Every start and end point of the drawing is a snap reference.
    addDrawingGuidePoints();
    // The offset between the initial and the current line.
    dimensionLabels().add(std::make_unique<FunctionDimension>(
        [this, w](const Tqn::SketchPainter& painter) -> std::optional<Tqn::SketchFeature> {
            const double unit = kStretchLabelPixels / viewScale(painter.transformation());
            const Tqn::Point2D m0 = (m_initialStart + m_initialEnd) / 2.0;
            const Tqn::VariantCurve2D current = Tqn::VariantCurve2D::line(m_start, m_end);
            const Tqn::Point2D u2 = Tqn::normalized(m_end - m_start);
            // The foot on the endless current line gives the label its distance and position, even
            // when the line has slid sideways past the initial middle; the drawn foot is clamped
            // to the part that exists.
            const Tqn::Point2D unclamped = m_start + u2 * Tqn::dot(m0 - m_start, u2);
            const double along = std::clamp(Tqn::dot(m0 - m_start, u2), 0.0, current.length());
            const Tqn::Point2D foot = m_start + u2 * along;
            const Tqn::Point2D d = orientedDirection(w);
            const double width = std::max(2.0 * unit, Tqn::distance(m0, unclamped));
            return linearLabel(m0, foot, d, (m0 + unclamped) / 2.0, { width, unit });
        },
        [this](double x) {
            // A typed value is a plain distance, so the side comes from where the line is now: at
            // offset -3, typing 5 gives -5. An unmoved line goes to the positive side.
            const Tqn::Point2D w0 = normal();
            setOffset(Tqn::dot(m_start - m_initialStart, w0) < 0.0 ? -x : x);
        }));
    // The lengths of the side lines, while a side has a fixed far point.
    for (const bool startSide : { true, false }) {
        const std::optional<Tqn::Point2D> far = startSide ? m_previousPoint : m_nextPoint;
        if (!far)
            continue;
        const Tqn::Point2D direction = startSide ? m_startDirection : m_endDirection;
        const Tqn::Point2D opposite = startSide ? (m_nextPoint ? *m_nextPoint : m_initialEnd - w)
                                                : (m_previousPoint ? *m_previousPoint : m_initialStart - w);
        const Tqn::Point2D f = *far;
        dimensionLabels().add(std::make_unique<FunctionDimension>(
            [this, startSide, f, direction, opposite](
                const Tqn::SketchPainter& painter) -> std::optional<Tqn::SketchFeature> {
                const double unit = kStretchLabelPixels / viewScale(painter.transformation());
                const Tqn::Point2D m = startSide ? m_start : m_end;
                const Tqn::Point2D d = orientedDirection(Tqn::normalized(direction));
                const Tqn::Point2D nrm = Tqn::perpendicular(d);
                const double away = Tqn::dot(opposite - f, nrm) >= 0.0 ? -1.5 : 1.5;
                const Tqn::Point2D centre = (f + m) / 2.0 + nrm * (away * unit);
                const double width = std::max(2.0 * unit, Tqn::distance(f, m));
                return linearLabel(f, m, d, centre, { width, unit });
            },
            [this, startSide, f, direction](double x) {
                const Tqn::Point2D m = startSide ? m_start : m_end;
                const Tqn::Point2D d = orientedDirection(Tqn::normalized(direction));
                // Keeps the corner on its present side of the far point. With f = (0, 0), d = (1,
                // 0) and the corner at (-4, 0), typing 6 aims at (-6, 0).
                if (Tqn::dot(m - f, d) < 0.0)
                    x = -x;
                const Tqn::Point2D target = f + d * x;
                const Tqn::Point2D initial = startSide ? m_initialStart : m_initialEnd;
                setOffset(Tqn::dot(target - initial, normal()));
            }));
    }
}

// Taken from the initial ends, so an offset keeps its meaning and sign even if the current line
// shrinks to a point or turns round.
Tqn::Point2D StretchLineState::normal() const
{
    return Tqn::perpendicular(Tqn::normalized(m_initialEnd - m_initialStart));
}

// Dividing by the component along the normal brings both ends to the same perpendicular distance,
// whatever their slide direction. With d = 10, an end moving straight across travels 10, and one
// whose path leans 45 degrees travels 10 / 0.7071 = 14.14. A non-finite value leaves the line as
// it is.
void StretchLineState::setOffset(double d)
{
    if (!std::isfinite(d))
        return;
    const Tqn::Point2D w = normal();
    m_start = m_initialStart + m_startDirection * (d / Tqn::dot(m_startDirection, w));
    m_end = m_initialEnd + m_endDirection * (d / Tqn::dot(m_endDirection, w));
    repaint();
}

// Must stay repeatable: mousePress calls it again to bring back the normal instruction and button
// after a cancelled pick.
void StretchLineState::enter()
{
    auto input = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(input.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    auto* button = new QPushButton(
        stretchText(QT_TRANSLATE_NOOP("DrawingModule::StretchLineState", "Snap point...")), input.get());
    button->setAutoDefault(false);
    layout->addWidget(button);
    connect(button, &QPushButton::clicked, this, &StretchLineState::onSnapPoint);
    showInstruction(
        bulletLine(stretchText(QT_TRANSLATE_NOOP("DrawingModule::StretchLineState", "Enter offset or drag the line.")))
            + QLatin1Char('\n')
            + bulletLine(
                stretchText(QT_TRANSLATE_NOOP("DrawingModule::StretchLineState", "Click anywhere to confirm."))),
        std::move(input));
}

void StretchLineState::onSnapPoint()
{
    showInstruction(
        bulletLine(stretchText(QT_TRANSLATE_NOOP("DrawingModule::StretchLineState", "Pick a point on the line.")))
        + QLatin1Char('\n')
        + bulletLine(stretchText(QT_TRANSLATE_NOOP("DrawingModule::StretchLineState", "Click anywhere to cancel."))));
    m_pickingEndPoint = true;
}

std::optional<int> StretchLineState::endPointAt(QPoint position) const
{
    const Tqn::Point2D p = view->toWorld(QPointF(position));
    const double toStart = Tqn::distanceSquared(p, m_start);
    const double toEnd = Tqn::distanceSquared(p, m_end);
    const double reach = pickReach() * pickReach();
    if (toStart <= toEnd)
        return toStart <= reach ? std::optional<int>(0) : std::nullopt;
    return toEnd <= reach ? std::optional<int>(1) : std::nullopt;
}

// Slides the chosen end to where its path meets the picked line; the other end follows through the
// shared offset. Without a crossing the line stays put.
bool StretchLineState::snapEndPointToLine(int which, const SnapLine& line)
{
    const Tqn::Point2D p0 = which == 0 ? m_initialStart : m_initialEnd;
    const Tqn::Point2D direction = which == 0 ? m_startDirection : m_endDirection;
    const std::optional<Tqn::StationPair> crossing = Tqn::intersectLines(p0, p0 + direction, line.first, line.second);
    if (!crossing)
        return false;
    // The crossing comes as a length along the path, while setOffset works in multiples of the
    // direction vector. Direction (0, 2) and length 6 give t = 3, and with normal (0, 1) an offset
    // of 3 * 2 = 6.
    const double t = crossing->first / direction.length();
    setOffset(t * Tqn::dot(direction, normal()));
    return true;
}

void StretchLineState::startSnap(int which)
{
    showSnapInstruction([this, which](const SnapLine& line) { return snapEndPointToLine(which, line); });
}

std::unique_ptr<Tqn::Shapes2DWidget::State> StretchLineState::mousePress(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    if (!m_pickingEndPoint)
        return DraggingState::mousePress(position, modifiers);
    // Cleared first, because the mouseMove call below must take the dragging branch and not the
    // picking one.
    m_pickingEndPoint = false;
    if (const std::optional<int> which = endPointAt(position)) {
        startSnap(*which);
        return nullptr;
    }
    enter();
    repaint();
    (void)mouseMove(position, modifiers);
    return nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> StretchLineState::mouseMove(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    if (!m_pickingEndPoint)
        return DraggingState::mouseMove(position, modifiers);
    view->setCursor(endPointAt(position) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    return nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> StretchLineState::rightClick(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    if (const std::optional<int> which = endPointAt(position)) {
        QMenu menu(view);
        QAction* snap
            = menu.addAction(stretchText(QT_TRANSLATE_NOOP("DrawingModule::StretchLineState", "Snap point to...")));
        if (menu.exec(view->mapToGlobal(position)) == snap)
            startSnap(*which);
    }
    return nullptr;
}

// Covers the line and each neighbour tied to it, arcs and parallel lines included. The wrapped
// indices count only if the far point is set, so the first line of an open chain does not exclude
// the last element.
bool StretchLineState::isElementExcluded(int32_t contour, int32_t element) const
{
    if (contour != m_contour)
        return false;
    const auto n = static_cast<int32_t>(sketch()->contours[static_cast<size_t>(contour)]->size());
    return element == m_element || (m_previousPoint && element == (m_element + n - 1) % n)
        || (m_nextPoint && element == (m_element + 1) % n);
}

bool StretchLineState::hitTest(Tqn::Point2D world, QCursor& cursor)
{
    const Tqn::VariantCurve2D line = Tqn::VariantCurve2D::line(m_start, m_end);
    // Written as a negated comparison so that a NaN distance counts as a miss.
    if (!(Tqn::pointSegmentDistanceSquared(world, line) <= pickReach() * pickReach()))
        return false;
    cursor = m_startCursor;
    return true;
}

void StretchLineState::dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers)
{
    guides().clearGuides();
    const Tqn::Point2D w = normal();
    double d = Tqn::dot(world - m_initialStart, w);
    if ((modifiers & Qt::ShiftModifier) == 0) {
        double best = pickReach();
        for (const bool startSide : { true, false }) {
            const Tqn::Point2D initial = startSide ? m_initialStart : m_initialEnd;
            const Tqn::Point2D direction = startSide ? m_startDirection : m_endDirection;
            const Tqn::Point2D c = initial + direction * (d / Tqn::dot(direction, w));
            for (const bool x : { true, false }) {
                // Moving s along the path changes x by s * direction.x, so the reach per axis
                // depends on the slope. For direction (0.6, 0.8) and a reach of 5, x may be off by
                // 3 and y by 4; a vertical path leaves no reach in x.
                const double reach = std::fabs(x ? direction.x : direction.y) * pickReach();
                const std::optional<Tqn::Point2D> g = x ? guides().snapX(c, reach) : guides().snapY(c, reach);
                if (!g)
                    continue;
                const Tqn::Point2D other = x ? Tqn::Point2D { g->x, g->y + 1.0 } : Tqn::Point2D { g->x + 1.0, g->y };
                const std::optional<Tqn::StationPair> crossing
                    = Tqn::intersectLines(initial, initial + direction, *g, other);
                if (!crossing)
                    continue;
                const Tqn::Point2D hit = initial + Tqn::normalized(direction) * crossing->first;
                const double distance = Tqn::distance(c, hit);
                // A clearly better hit drops the guides collected so far, while a hit within 0.001
                // of the best adds its own, so a position that lines up with several points shows
                // several guides.
                if (distance < best - 0.001)
                    guides().clearGuides();
                if (distance <= best + 0.001)
                    guides().addGuideBetween(hit, *g);
                if (distance < best) {
                    best = distance;
                    // Measured from the initial start for the other end too: both initial ends lie
                    // on one line, so the distance across it is the same.
                    d = Tqn::dot(hit - m_initialStart, w);
                }
            }
        }
    }
    setOffset(d);
}

bool StretchLineState::commit()
{
    // The offset is never larger than the distance the start travelled, so the start alone tells
    // whether the line has moved; if not, nothing is committed.
    if (Tqn::distanceSquared(m_start, m_initialStart) <= kToolPointToleranceSquared)
        return true;
    const Tqn::Sketch* current = sketch();
    const auto ci = static_cast<size_t>(m_contour);
    const Tqn::SketchContour& contour = *current->contours[ci];
    const size_t n = contour.size();
    const auto e = static_cast<size_t>(m_element);
    const bool closed = contour.curve().isClosed();
    const size_t previous = (e + n - 1) % n;
    const size_t next = (e + 1) % n;
    const auto changed = [&](int32_t i) {
        const auto k = static_cast<size_t>(i);
        return k == e || (m_previousIsLine && k == previous) || (m_nextIsLine && k == next);
    };
    std::vector<Tqn::SketchContour> chains = contour.filterChains([&](int32_t i) { return !changed(i); });
    const auto infoOf = [&contour](size_t i) {
        return i < contour.displayInfos().size() ? contour.displayInfo(i) : Tqn::SketchContour::DisplayInfoPtr();
    };
    Tqn::SketchContour rebuilt(contour.name(), Tqn::CompositeCurve2D(), nullptr);
    size_t nextChain = 0;
    // Tells whether kept elements come before the new lines. In an open chain with e = 1, a
    // sliding previous line is element 0 and gets replaced, so chains[0] is what follows the gap;
    // if element 0 is an arc, it is kept and goes first. In a closed contour the kept part leads.
    const bool firstChainFirst = closed || (m_previousIsLine ? e > 1 : e > 0);
    if (firstChainFirst && !chains.empty()) {
        rebuilt.append(chains[0]);
        nextChain = 1;
    }
    std::set<size_t> added;
    const auto addLine = [&](Tqn::Point2D a, Tqn::Point2D b, const Tqn::SketchContour::DisplayInfoPtr& info) {
        added.insert(rebuilt.size());
        rebuilt.appendCurve(Tqn::VariantCurve2D::line(a, b), info);
    };
    // A sliding neighbour runs from its far point to the new corner; otherwise a connecting line
    // bridges the initial and the new corner with the moved line's display info. Lines shrunk to
    // within the tolerance are left out.
    if (m_previousPoint && Tqn::distanceSquared(m_start, *m_previousPoint) > kToolPointToleranceSquared) {
        if (m_previousIsLine)
            addLine(*m_previousPoint, m_start, infoOf(previous));
        else
            addLine(m_initialStart, m_start, infoOf(e));
    }
    if (Tqn::distanceSquared(m_start, m_end) > kToolPointToleranceSquared)
        addLine(m_start, m_end, infoOf(e));
    if (m_nextPoint && Tqn::distanceSquared(m_end, *m_nextPoint) > kToolPointToleranceSquared) {
        if (m_nextIsLine)
            addLine(m_end, *m_nextPoint, infoOf(next));
        else
            addLine(m_end, m_initialEnd, infoOf(e));
    }
    for (; nextChain < chains.size(); ++nextChain)
        rebuilt.append(chains[nextChain]);
    Tqn::Sketch copy = *current;
    copy.contours[ci] = std::make_shared<Tqn::SketchContour>(std::move(rebuilt));
    Tqn::Sketch::ElementList listed;
    if (!added.empty())
        listed[ci] = added;
    SketchCommit edit = SketchCommit::edit(std::move(copy), listed, true);
    edit.movedCorners = { { m_initialStart, m_start }, { m_initialEnd, m_end } };
    drawingWidget()->commitSketch(std::move(edit));
    return true;
}

void StretchLineState::paint(QPainter& painter)
{
    DraggingState::paint(painter);
    Tqn::CompositeCurve2D chain;
    // For a neighbour that cannot slide, the far point is the initial corner, so this previews the
    // connecting line commit would insert.
    if (m_previousPoint)
        chain.append(Tqn::VariantCurve2D::line(*m_previousPoint, m_start));
    chain.append(Tqn::VariantCurve2D::line(m_start, m_end));
    if (m_nextPoint)
        chain.append(Tqn::VariantCurve2D::line(m_end, *m_nextPoint));
    const Tqn::SketchContour preview(std::string(), chain, nullptr);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    Tqn::QtSketchPaintTarget target(painter);
    Tqn::SketchPainter sketchPainter(target, view->transform());
    const PaintStateFunction selected = [](int32_t) { return PaintState::Selected; };
    paintContourCurves(sketchPainter, preview, selected);
    const uint32_t ends = (m_previousPoint ? 0u : kMarkFirstPoint) | (m_nextPoint ? 0u : kMarkLastPoint);
    paintContourVertices(sketchPainter, preview, selected, ends);
    painter.restore();
    guides().paint(painter, view->transform());
    dimensionLabels().paint(painter, view->transform());
}

} // namespace DrawingModule
