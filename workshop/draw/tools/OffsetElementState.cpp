/*
 * Makes a parallel copy of one line or arc and adds it to the sketch as a new contour. Dragging,
 * typing and snapping to a line all end in applyOffset, which builds the copy from the element and
 * a signed distance, positive to the left of its travel. The copy is what paint draws, hitTest
 * probes and commit adds. The constructor settles which side of the element lies inside the
 * contour; that fixes the sign of the remembered distance and the direction along which dragTo
 * measures its snaps. The sketch stays as it is until commit.
 */
#include "workshop/draw/tools/OffsetElementState.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "paint/PreviewPens.h"
#include "paint/QtSketchPaintTarget.h"
#include "sketch/Distance2D.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/editor/ToolContext.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/tools/DirectionCursors.h"
#include "workshop/draw/tools/DrawToolKeys.h"
#include "workshop/draw/tools/ToolLaunch.h"
#include "workshop/draw/tools/ToolSupport.h"

namespace DrawingModule {

namespace {

constexpr double kDefaultElementOffset = 100.0;
// Closer than this, the copy lies on the element and adds nothing.
constexpr double kOffsetSameTolerance = 0.001;
// The inside test looks this far to the left of the element's middle, twice its tolerance: a
// probe at the tolerance itself lies on the border of "on the contour", where rounding alone
// decides the side.
constexpr double kInsideTolerance = 0.001;
constexpr double kInsideProbe = 2.0 * kInsideTolerance;
constexpr double kOffsetLabelPixels = 20.0;
constexpr double kOffsetEndMarkPixels = 5.0;
// Snapping looks this far (in tolerance) for a better candidate before clearing guides.
constexpr double kOffsetSnapTie = 0.001;

// Callers wrap their literals in QT_TRANSLATE_NOOP, because translate gets a variable here and
// Qt's text extraction needs to see the literal. The context named there must match this one.
QString offsetText(const char* text)
{
    return QCoreApplication::translate("OffsetElementState", text);
}

// A quarter turn counterclockwise: (1, 0) gives (0, 1). A unit direction gives a unit normal,
// which the signed distances rely on.
Tqn::Point2D leftNormal(Tqn::Point2D d)
{
    return { -d.y, d.x };
}

// Where the line through p along d crosses the line through a and b, as the distance along d
// (d a unit vector); none when they are parallel.
std::optional<double> crossingAlong(Tqn::Point2D p, Tqn::Point2D d, Tqn::Point2D a, Tqn::Point2D b)
{
    const Tqn::Point2D e = b - a;
    const double denominator = Tqn::cross(d, e);
    // With d a unit vector the cross product is the length of e times the sine of the angle
    // between them, so the bound grows with long lines. Equal points a and b give zero and are
    // refused here too.
    if (std::fabs(denominator) <= 1e-12 * std::max(1.0, e.length()))
        return std::nullopt;
    // Solves cross(p + t * d - a, e) = 0 for t. With p = (0, 0), d = (0, 1) and a line from (0, 5)
    // to (10, 5) this is -50 / -10 = 5.
    return Tqn::cross(a - p, e) / denominator;
}

// The stored distance counts away from the contour's inside, not to the element's left: with the
// left inside, the constructor turns a stored 100 into -100.
double storedOffset()
{
    DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kOffsetElementState) };
    bool ok = false;
    const double d
        = settings.value(QLatin1String(Workshop::Keys::Draw::kLastOffset), kDefaultElementOffset).toDouble(&ok);
    // A stored value is outside input: only a finite distance is used.
    return ok && std::isfinite(d) ? d : kDefaultElementOffset;
}

} // namespace

OffsetElementState::OffsetElementState(
    DrawingModuleState& previous, QString toolName, int32_t contour, int32_t element, Confirm confirm)
    : DraggingState(previous, std::move(toolName), Phase::Idle, std::move(confirm))
    , m_contour(contour)
    , m_elementIndex(element)
{
    const Tqn::VariantCurve2D& e = this->element();
    // The copy starts as the element itself, so it is a valid curve even if both offsets below
    // fail; commit then finds the two the same and adds nothing.
    m_offsetElement = e;
    const double half = e.length() / 2.0;
    const Tqn::Point2D middle = e.pointAtStation(half);
    const Tqn::Point2D normal = leftNormal(e.directionAtStation(half));
    m_leftIsInside = sketch()->contours[static_cast<size_t>(contour)]->curve().contains(
        middle + normal * kInsideProbe, kInsideTolerance);
    double d = storedOffset();
    if (m_leftIsInside)
        d = -d;
    // An arc can be too small for the distance on one side: at radius 50, an offset of 100 towards
    // the centre fails, while the other side gives radius 150.
    if (!applyOffset(d))
        (void)applyOffset(-d);
    const bool leftIsInside = m_leftIsInside;
    dimensionLabels().add(std::make_unique<FunctionDimension>(
        [this, normal, middle](const Tqn::SketchPainter& painter) -> std::optional<Tqn::SketchFeature> {
            const double s = kOffsetLabelPixels / viewScale(painter.transformation());
            const Tqn::Point2D q = m_offsetElement.pointAtStation(m_offsetElement.length() / 2.0);
            const double w = std::max(2.0 * s, Tqn::distance(middle, q));
            const Tqn::Point2D t { normal.y, -normal.x };
            const Tqn::Point2D centre = (middle + q) / 2.0 + t * (s / 2.0);
            return linearLabel(middle, q, normal, centre, { w, s });
        },
        [this, normal, middle, leftIsInside](double typed) {
            // The typed value keeps the copy's side. The side is read at the middles: at the
            // starts it is undefined for a half circle, whose start moves across the normal.
            double x = typed;
            const Tqn::Point2D q = m_offsetElement.pointAtStation(m_offsetElement.length() / 2.0);
            if (Tqn::dot(q - middle, normal) < 0.0)
                x = -x;
            // Stored after a success, with the sign turned back to the outward sense: with the
            // left inside, x = -30 is kept as 30. Dragged distances are not stored.
            if (applyOffset(x)) {
                DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kOffsetElementState) };
                settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastOffset), leftIsInside ? -x : x);
            }
        }));
    // Every vertex of the drawing is a guide point.
    for (const auto& c : sketch()->contours)
        guides().addChainVertices(c->curve().curves());
}

// Looks the element up in the current sketch at each call. Both indices are used unchecked, so
// they must stay valid for as long as the tool runs.
const Tqn::VariantCurve2D& OffsetElementState::element() const
{
    return sketch()->contours[static_cast<size_t>(m_contour)]->curve().curve(static_cast<size_t>(m_elementIndex));
}

// Starts from the element each time, not from the previous copy, so the steps of a long drag do
// not add up. m_offsetElement is replaced after both tests have passed.
bool OffsetElementState::applyOffset(double distance)
{
    if (!std::isfinite(distance))
        return false;
    std::optional<Tqn::VariantCurve2D> copy = element().offset(distance);
    if (!copy || !copy->isFinite())
        return false;
    m_offsetElement = *copy;
    return true;
}

void OffsetElementState::enter()
{
    const QString kind = m_offsetElement.isLine() ? offsetText(QT_TRANSLATE_NOOP("OffsetElementState", "line"))
                                                  : offsetText(QT_TRANSLATE_NOOP("OffsetElementState", "arc"));
    showInstruction(
        bulletLine(offsetText(QT_TRANSLATE_NOOP("OffsetElementState", "Enter offset or drag the %1.")).arg(kind))
        + QLatin1Char('\n')
        + bulletLine(offsetText(QT_TRANSLATE_NOOP("OffsetElementState", "Click anywhere to confirm."))));
}

void OffsetElementState::startSnapPoint()
{
    showSnapInstruction([this](const SnapLine& line) { return snapToLine(line); });
}

bool OffsetElementState::snapToLine(const SnapLine& line)
{
    const Tqn::VariantCurve2D& e = element();
    // The strict comparison gives a tie, and the initial 0 and 0, to the start.
    const bool atEnd = m_clickToEnd < m_clickToStart;
    const Tqn::Point2D p = atEnd ? e.endPoint() : e.start;
    const Tqn::Point2D n = leftNormal(atEnd ? e.tangentAtEnd() : e.tangentAtStart());
    // A parallel offset carries each end along its own normal, on an arc along the radius, so the
    // place where that normal meets the picked line is the distance to apply.
    const std::optional<double> t = crossingAlong(p, n, line.first, line.second);
    if (!t)
        return false;
    return applyOffset(*t);
}

std::unique_ptr<Tqn::Shapes2DWidget::State> OffsetElementState::rightClick(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    const Tqn::Point2D p = view->toWorld(QPointF(position));
    const double d0 = Tqn::distanceSquared(p, m_offsetElement.start);
    const double d1 = Tqn::distanceSquared(p, m_offsetElement.endPoint());
    if (std::min(d0, d1) < pickReach() * pickReach()) {
        QMenu menu(view);
        QAction* snap = menu.addAction(offsetText(QT_TRANSLATE_NOOP("OffsetElementState", "Snap point to...")));
        // exec returns once the menu closes, with null if it was dismissed. The distances were
        // measured before the snap moves the copy.
        if (menu.exec(view->mapToGlobal(position)) == snap) {
            m_clickToStart = d0;
            m_clickToEnd = d1;
            startSnapPoint();
        }
    }
    return nullptr;
}

bool OffsetElementState::hitTest(Tqn::Point2D world, QCursor& cursor)
{
    const double distance = m_offsetElement.isLine()
        ? std::sqrt(Tqn::pointSegmentDistanceSquared(world, m_offsetElement))
        : Tqn::pointArcDistance(world, m_offsetElement);
    if (!(distance < pickReach()))
        return false;
    Tqn::Point2D t = m_offsetElement.tangentAtStart();
    if (!m_offsetElement.isLine()) {
        const double r = m_offsetElement.radius();
        // Beyond the ends of the arc the angle is held within the sweep. directionAt takes a
        // length along the arc: radius 100 and angle 0.5 give 50.
        const double phi = std::clamp(m_offsetElement.angleOf(world), 0.0, std::fabs(m_offsetElement.sweep));
        t = m_offsetElement.directionAt(r * phi);
    }
    cursor = oppositeArrowCursor(leftNormal(t));
    return true;
}

// Takes the raw distance r from the cursor, then tries each end of the copy against a vertical and
// a horizontal guide and lets the nearest snap within reach replace r. Holding Shift skips the
// snapping.
void OffsetElementState::dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers)
{
    guides().clearGuides();
    const Tqn::VariantCurve2D& e = element();
    double r = 0.0;
    double lowest = -std::numeric_limits<double>::infinity();
    if (e.isLine())
        r = Tqn::dot(world - e.start, leftNormal(e.direction()));
    else {
        const double radius = e.radius();
        // On a counterclockwise arc the left points to the centre, so outward is negative: radius
        // 100 and a cursor 130 from the centre give r = -30. A clockwise arc gives 30.
        const double sense = e.sweep < 0.0 ? 1.0 : -1.0;
        r = (Tqn::distance(world, e.centre()) - radius) * sense;
        // Where out points away from the centre, a snap must leave a radius above 0.001: at radius
        // 100, t has to stay above -99.999.
        lowest = kOffsetSameTolerance - radius;
    }
    if ((modifiers & Qt::ShiftModifier) == 0) {
        const double reach = pickReach();
        double best = reach;
        std::optional<double> winner;
        for (const bool atEnd : { false, true }) {
            const Tqn::Point2D end = atEnd ? e.endPoint() : e.start;
            const Tqn::Point2D left = leftNormal(atEnd ? e.tangentAtEnd() : e.tangentAtStart());
            const Tqn::Point2D out = m_leftIsInside ? left * -1.0 : left;
            const Tqn::Point2D unsnapped = end + left * r;
            for (const bool vertical : { true, false }) {
                // Moving by t along out shifts x by t * out.x, so scaling the reach makes it count
                // along out: with out = (0.6, 0.8) and a reach of 10, an x gap of 6 is allowed. A
                // zero means that out runs parallel to the guide and cannot meet it.
                const double across = vertical ? std::fabs(out.x) : std::fabs(out.y);
                if (!(across > 0.0))
                    continue;
                const std::optional<Tqn::Point2D> s
                    = vertical ? guides().snapX(unsnapped, across * reach) : guides().snapY(unsnapped, across * reach);
                if (!s)
                    continue;
                const Tqn::Point2D other = vertical ? *s + Tqn::Point2D { 0.0, 1.0 } : *s + Tqn::Point2D { 1.0, 0.0 };
                const std::optional<double> t = crossingAlong(end, out, *s, other);
                if (!t || !(*t > lowest))
                    continue;
                const double value = m_leftIsInside ? -*t : *t;
                // Tried before the candidate can win, so a distance without a copy does not push
                // out a usable one.
                if (!e.offset(value))
                    continue;
                const Tqn::Point2D x = end + out * *t;
                const double c = Tqn::distance(x, unsnapped);
                // A clearly better candidate drops the guides found so far, while one within 0.001
                // of the best adds its own, so equally near snaps show together.
                if (c < best - kOffsetSnapTie)
                    guides().clearGuides();
                if (c <= best + kOffsetSnapTie) {
                    if (vertical)
                        guides().addGuide(kVerticalGuide, s->x, s->y, x.y);
                    else
                        guides().addGuide(kHorizontalGuide, s->y, s->x, x.x);
                }
                if (c < best) {
                    best = c;
                    winner = value;
                }
            }
        }
        if (winner)
            r = *winner;
    }
    // The copy has stayed where it was, so guides drawn for the refused distance would not match
    // it.
    if (!applyOffset(r))
        guides().clearGuides();
    repaint();
}

bool OffsetElementState::commit()
{
    const Tqn::VariantCurve2D& e = element();
    // A line and an arc cannot be the same curve, so equal kinds alone are compared. A copy still
    // on the element counts as confirmed without adding a contour.
    if (e.isLine() == m_offsetElement.isLine()) {
        const bool same = e.isLine() ? m_offsetElement.sameEndpoints(e, kOffsetSameTolerance)
                                     : m_offsetElement.sameCurve(e, kOffsetSameTolerance);
        if (same)
            return true;
    }
    DrawingWidget& widget = *drawingWidget();
    const Tqn::Sketch* current = sketch();
    const Tqn::SketchContour& contour = *current->contours[static_cast<size_t>(m_contour)];
    Tqn::Sketch copy = *current;
    // Appending leaves the indices of the other contours as they are, so the earlier selection can
    // be carried over.
    const size_t added = copy.contours.size();
    copy.contours.push_back(std::make_shared<Tqn::SketchContour>(contour.name(),
        Tqn::CompositeCurve2D::fromCurve(m_offsetElement), contour.displayInfo(static_cast<size_t>(m_elementIndex))));
    // The copy joins what was selected before; the edit's tail reports the change.
    Tqn::NestedSelection<2> selection = widget.contourSelection();
    selection.setSelected(static_cast<int32_t>(added), true);
    SketchCommit edit = SketchCommit::edit(std::move(copy), { { added, { 0 } } }, true);
    edit.contours = std::move(selection);
    // Comes last because e and contour refer into the sketch that this edit replaces.
    widget.commitSketch(std::move(edit));
    return true;
}

void OffsetElementState::paint(QPainter& painter)
{
    DraggingState::paint(painter);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    Tqn::QtSketchPaintTarget target(painter);
    Tqn::SketchPainter sketchPainter(target, view->transform());
    Tqn::setPreviewPen(sketchPainter);
    if (m_offsetElement.isLine())
        sketchPainter.drawLineSegment(m_offsetElement);
    else
        sketchPainter.drawArcSegment(m_offsetElement);
    Tqn::setHandlePen(painter);
    for (const Tqn::Point2D p : { m_offsetElement.start, m_offsetElement.endPoint() }) {
        // The marks are placed in widget pixels, so they keep their size at each zoom.
        const Tqn::Point2D w = view->transform().apply(p);
        painter.drawEllipse(QPointF(w.x, w.y), kOffsetEndMarkPixels / 2.0, kOffsetEndMarkPixels / 2.0);
    }
    painter.restore();
    guides().paint(painter, view->transform());
    dimensionLabels().paint(painter, view->transform());
}

void installOffsetElementTool(DrawingWidget& widget)
{
    QAction* action = widget.action("actionOffsetElement");
    if (action == nullptr)
        return;
    QObject::connect(action, &QAction::triggered, &widget, [&widget, action] {
        if (widget.currentSketch() == nullptr)
            return;
        ToolContext& context = widget.toolContext();
        const QString name = context.toolNames[OffsetName];
        const std::vector<ElementAddress> picked = selectedElements(widget, 1);
        if (picked.size() != 1 || !isEditableElement(widget, picked.front())) {
            pickEditableElements(widget, name, 1,
                offsetText(QT_TRANSLATE_NOOP("OffsetElementState", "Select the line or arc to offset.")),
                restartCompletion(widget, action));
            return;
        }
        // This wrapper around the canvas's current state ends with the handler, so the new tool
        // must not keep a reference to it.
        DrawingModuleState temporary(widget.canvas()->state(), &widget);
        widget.canvas()->setState(
            std::make_unique<OffsetElementState>(temporary, name, picked.front().first, picked.front().second,
                [&context]() -> std::unique_ptr<Tqn::Shapes2DWidget::State> { return context.makeDefaultTool(); }));
    });
}

} // namespace DrawingModule
