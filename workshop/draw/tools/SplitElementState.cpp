/*
 * Splits one line or arc of a contour in two at a point the user chooses. The point is held as a
 * length along the element; typed label values, dragging and snapping to a line all set it through
 * setSplitLength, which keeps it within the element. On commit, splitContour builds a new contour
 * with the two parts in place of the element, and the element selection is carried over to the new
 * indexes. The installed action starts this state on a single selected editable element and
 * otherwise asks for one to be picked.
 */
#include "workshop/draw/tools/SplitElementState.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "paint/PreviewPens.h"
#include "paint/QtSketchPaintTarget.h"
#include "sketch/Distance2D.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/editor/ToolContext.h"
#include "workshop/draw/tools/DirectionCursors.h"
#include "workshop/draw/tools/ToolLaunch.h"
#include "workshop/draw/tools/ToolSupport.h"

namespace DrawingModule {

namespace {

// Closer to an end than this, a split would leave an element of no length.
constexpr double kSplitEndTolerance = 0.001;
// Label height on screen; dividing it by the view scale gives a world size that looks the same at
// every zoom.
constexpr double kSplitLabelPixels = 20.0;
// Reach of the cut mark to each side of the element, so the whole mark is 7 pixels long.
constexpr double kSplitTickPixels = 3.5;

// Looks the text up in the fixed SplitElementState context. Callers mark their literals with
// QT_TRANSLATE_NOOP under the same context, since Qt's extraction tool cannot see them through
// this function.
QString splitText(const char* text)
{
    return QCoreApplication::translate("SplitElementState", text);
}

bool splitPointsCoincide(Tqn::Point2D a, Tqn::Point2D b)
{
    return Tqn::distanceSquared(a, b) <= kToolPointToleranceSquared;
}

// The contour rebuilt around the split element and, for each new element, the index of the
// element it came from. The chain that ends where the element starts comes first (unless the
// element is the first), then the two parts, then the chain that starts where it ends; chains
// cut off by gaps elsewhere in the contour follow in contour order, so nothing is lost.
std::pair<Tqn::SketchContour, std::vector<int32_t>> splitContour(
    const Tqn::SketchContour& contour, int32_t element, double splitLength)
{
    const auto& curves = contour.curve().curves();
    const Tqn::VariantCurve2D& split = curves[static_cast<size_t>(element)];
    // The chains as runs of element indexes, as filterChains forms them.
    std::vector<std::vector<int32_t>> chains;
    // A new chain begins wherever an element does not start at the previous one's end. The split
    // element belongs to no chain.
    for (int32_t i = 0; i < static_cast<int32_t>(curves.size()); ++i) {
        if (i == element)
            continue;
        const bool joins = !chains.empty()
            && splitPointsCoincide(
                curves[static_cast<size_t>(i)].start, curves[static_cast<size_t>(chains.back().back())].endPoint());
        if (!joins)
            chains.emplace_back();
        chains.back().push_back(i);
    }
    // In a closed contour the last chain runs on into the first, so the two become one. With four
    // elements and element 2 split, the chains 0, 1 and 3 become 3, 0, 1.
    if (chains.size() > 1
        && splitPointsCoincide(curves[static_cast<size_t>(chains.back().back())].endPoint(),
            curves[static_cast<size_t>(chains.front().front())].start)) {
        chains.back().insert(chains.back().end(), chains.front().begin(), chains.front().end());
        chains.front() = std::move(chains.back());
        chains.pop_back();
    }
    std::vector<bool> used(chains.size(), false);
    std::vector<int32_t> order;
    const auto take = [&](size_t k) {
        used[k] = true;
        order.insert(order.end(), chains[k].begin(), chains[k].end());
    };
    // Puts the chain leading to the split element before it; in the closed example the final order
    // is 3, 0, 1, 2, 2. Element 0 skips this step and so stays at the front, giving 0, 0, 1, 2, 3.
    if (element > 0) {
        for (size_t k = 0; k < chains.size(); ++k) {
            if (splitPointsCoincide(curves[static_cast<size_t>(chains[k].back())].endPoint(), split.start)) {
                take(k);
                break;
            }
        }
    }
    // Entered twice, once for each part, so that the returned list has one entry for every new
    // element.
    order.push_back(element);
    order.push_back(element);
    for (size_t k = 0; k < chains.size(); ++k) {
        if (!used[k] && splitPointsCoincide(curves[static_cast<size_t>(chains[k].front())].start, split.endPoint())) {
            take(k);
            break;
        }
    }
    // Chains that touch neither end of the split element are added last; without this they would
    // vanish from the contour.
    for (size_t k = 0; k < chains.size(); ++k) {
        if (!used[k])
            take(k);
    }
    const auto [first, second] = split.split(splitLength);
    Tqn::SketchContour rebuilt(contour);
    rebuilt.clear();
    bool firstPart = true;
    for (const int32_t i : order) {
        // Every element keeps its own display info, and both parts receive that of the split
        // element.
        const Tqn::SketchContour::DisplayInfoPtr& info = contour.displayInfo(static_cast<size_t>(i));
        if (i != element)
            rebuilt.appendCurve(curves[static_cast<size_t>(i)], info);
        else {
            // The first visit takes the part from the element's start to the split point and the
            // second takes the rest, which keeps the direction of the contour.
            rebuilt.appendCurve(firstPart ? first : second, info);
            firstPart = false;
        }
    }
    return { std::move(rebuilt), std::move(order) };
}

} // namespace

// Both indexes must be valid in the current sketch, as they are not checked here. The split point
// starts in the middle: an element 2000 long begins with 1000 on each side.
SplitElementState::SplitElementState(
    DrawingModuleState& previous, QString toolName, int32_t contour, int32_t element, Confirm confirm)
    : DraggingState(previous, std::move(toolName), Phase::Idle, std::move(confirm))
    , m_contour(contour)
    , m_elementIndex(element)
{
    m_element = sketch()->contours[static_cast<size_t>(contour)]->curve().curve(static_cast<size_t>(element));
    m_length = m_element.length();
    m_splitLength = m_length / 2.0;
    addDrawingGuidePoints();
    // One label measures from the start to the split point, the other from there to the end.
    // Typing 300 into the second on an element 1000 long puts the split at 700.
    for (const bool fromStart : { true, false }) {
        // The label is computed anew from the current split length at each call, so it follows the
        // point without being updated.
        dimensionLabels().add(std::make_unique<FunctionDimension>(
            [this, fromStart](const Tqn::SketchPainter& painter) -> std::optional<Tqn::SketchFeature> {
                const double unit = kSplitLabelPixels / viewScale(painter.transformation());
                const double from = fromStart ? 0.0 : m_splitLength;
                const double to = fromStart ? m_splitLength : m_length;
                const Tqn::Point2D a = m_element.pointAtStation(from);
                const Tqn::Point2D b = m_element.pointAtStation(to);
                if (m_element.isLine()) {
                    // A part too short to have a usable direction gets no label.
                    if (Tqn::distanceSquared(a, b) <= kSplitEndTolerance * kSplitEndTolerance)
                        return std::nullopt;
                    const Tqn::Point2D u = m_element.direction();
                    const Tqn::Point2D centre = (a + b) / 2.0 + Tqn::perpendicular(u) * unit;
                    // The label is at least twice as wide as high, even where the measured part is
                    // shorter than that.
                    const double width = std::max(2.0 * unit, Tqn::distance(a, b));
                    return linearLabel(a, b, u, centre, { width, unit });
                }
                const double r = m_element.radius();
                // Without a positive radius, or with a sweep close to zero, there is no arc to
                // measure.
                if (!(r > 0.0) || (to - from) / r < 1e-12)
                    return std::nullopt;
                Tqn::ArcLengthDimension d;
                // Cuts the measured piece out in two steps: first the part before from is dropped,
                // then the remainder is cut to to - from. For 300 to 1000 that is a split at 300
                // and then one at 700.
                d.arc = m_element.split(from).second;
                d.arc = d.arc.split(to - from).first;
                const Tqn::Point2D mid = m_element.pointAtStation((from + to) / 2.0);
                // Points from the centre through the middle of the piece, so the label sits on the
                // arc's outer side with its text along the tangent.
                const Tqn::Point2D out = Tqn::normalized(mid - m_element.centre());
                d.textDirection = Tqn::perpendicular(out) * -1.0;
                (void)Tqn::canonicalDirection(d.textDirection);
                d.size = { 2.0 * unit, unit };
                const Tqn::Point2D centre = mid + out * unit;
                // Steps back from the label's centre by half its size, one unit along the text and
                // half a unit across it, to reach a corner.
                d.position = centre - d.textDirection * unit - Tqn::perpendicular(d.textDirection) * (unit / 2.0);
                return Tqn::SketchFeature(Tqn::SketchFeature::Body(d));
            },
            [this, fromStart](double value) { setSplitLength(fromStart ? value : m_length - value); }));
    }
}

// Non-finite values are refused first, because clamping would let NaN through. The ends themselves
// are allowed as positions; splits decides whether a cut there is made.
void SplitElementState::setSplitLength(double length)
{
    if (!std::isfinite(length))
        return;
    m_splitLength = std::clamp(length, 0.0, m_length);
    repaint();
}

// Both parts must be longer than the tolerance, so an element no longer than 0.002 cannot be split
// anywhere.
bool SplitElementState::splits() const
{
    return m_splitLength > kSplitEndTolerance && m_splitLength < m_length - kSplitEndTolerance;
}

void SplitElementState::enter()
{
    showInstruction(
        bulletLine(splitText(QT_TRANSLATE_NOOP("SplitElementState", "Enter offset or drag the split point.")))
        + QLatin1Char('\n')
        + bulletLine(splitText(QT_TRANSLATE_NOOP("SplitElementState", "Click anywhere to confirm."))));
}

void SplitElementState::startSnapPoint()
{
    showSnapInstruction([this](const SnapLine& line) { return snapToLine(line); });
}

// Moves the split point to where the line crosses the element, taking the crossing nearest to the
// present point. Without a crossing the point stays and the answer is false.
bool SplitElementState::snapToLine(const SnapLine& line)
{
    const std::optional<double> crossing = nearestIntersectionLength(m_element, splitPoint(), line.first, line.second);
    if (!crossing)
        return false;
    setSplitLength(*crossing);
    return true;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> SplitElementState::rightClick(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    const Tqn::Point2D p = view->toWorld(QPointF(position));
    // The menu opens only for a click within pick reach of the split point; squared distances
    // spare the root.
    if (Tqn::distanceSquared(p, splitPoint()) <= pickReach() * pickReach()) {
        QMenu menu(view);
        QAction* snap = menu.addAction(splitText(QT_TRANSLATE_NOOP("SplitElementState", "Snap point to...")));
        // Closing the menu without a choice yields a null action, which does not equal snap, so
        // nothing starts.
        if (menu.exec(view->mapToGlobal(position)) == snap)
            startSnapPoint();
    }
    return nullptr;
}

bool SplitElementState::isElementExcluded(int32_t contour, int32_t element) const
{
    return contour == m_contour && element == m_elementIndex;
}

bool SplitElementState::hitTest(Tqn::Point2D world, QCursor& cursor)
{
    // Written as a negated comparison so that a NaN distance counts as a miss. The cursor is
    // changed only on a hit.
    if (!(Tqn::distanceSquared(world, splitPoint()) <= pickReach() * pickReach()))
        return false;
    cursor = oppositeArrowCursor(m_element.directionAtStation(m_splitLength));
    return true;
}

void SplitElementState::dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers)
{
    // Guides left from the previous mouse position are removed before new ones can be added.
    guides().clearGuides();
    // The mouse need not be on the element: the station of the closest point on it becomes the
    // length.
    double length = Tqn::closestPointOnCurve(world, m_element).station;
    // Holding Shift skips snapping, so the split point then follows the mouse's projection alone.
    if ((modifiers & Qt::ShiftModifier) == 0) {
        double best = pickReach();
        bool found = false;
        snapLengthOnElement(guides(), pickReach(), m_element, length, best, found);
    }
    setSplitLength(length);
}

bool SplitElementState::commit()
{
    // With the point at an end the tool still finishes, but the sketch is left as it was and
    // nothing is committed.
    if (!splits())
        return true;
    DrawingWidget& widget = *drawingWidget();
    const Tqn::Sketch* current = sketch();
    // The edit is made on a copy, and the contour is replaced by a new object and not altered in
    // place, so the current sketch stays intact until the commit.
    Tqn::Sketch copy = *current;
    const auto ci = static_cast<size_t>(m_contour);
    auto [rebuilt, from] = splitContour(*current->contours[ci], m_elementIndex, m_splitLength);
    copy.contours[ci] = std::make_shared<Tqn::SketchContour>(std::move(rebuilt));
    // The contour's element selection follows its elements to their new places; both parts
    // take the split element's.
    Tqn::NestedSelection<2> selection = widget.contourSelection();
    // A contour without a partial selection has no element flags to move.
    if (selection.isPartlySelected(m_contour)) {
        std::vector<bool> flags;
        flags.reserve(from.size());
        // Position k in the list is the new index and the value the old one. With 3, 0, 1, 2, 2
        // and old element 2 selected, the new elements 3 and 4 are selected.
        for (const int32_t old : from)
            flags.push_back(selection.getPart(m_contour, old));
        // The old flags must be read before this call, which clears the contour's selection so
        // that none stays on an outdated index.
        selection.setSelected(m_contour, false);
        for (size_t k = 0; k < flags.size(); ++k) {
            if (flags[k])
                selection.setSubSelected(m_contour, static_cast<int32_t>(k), true);
        }
    }
    SketchCommit edit = SketchCommit::edit(std::move(copy), {}, false);
    // The selection goes into the commit together with the sketch, because its indexes fit only
    // the rebuilt contour.
    edit.contours = std::move(selection);
    widget.commitSketch(std::move(edit));
    return true;
}

void SplitElementState::paint(QPainter& painter)
{
    DraggingState::paint(painter);
    // Saved and restored around the element and cut mark, so that their pens and render hints do
    // not carry over to the guides and labels drawn afterwards.
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    Tqn::QtSketchPaintTarget target(painter);
    Tqn::SketchPainter sketchPainter(target, view->transform());
    Tqn::setPreviewPen(sketchPainter);
    if (m_element.isLine())
        sketchPainter.drawLineSegment(m_element);
    else
        sketchPainter.drawArcSegment(m_element);
    // The mark appears only where confirming would really cut, so it vanishes as the point reaches
    // an end.
    if (splits()) {
        const Tqn::Point2D s = view->transform().apply(splitPoint());
        // Normalised after the transform, so the mark keeps its pixel length whatever the zoom.
        const Tqn::Point2D d
            = Tqn::normalized(view->transform().applyVector(m_element.directionAtStation(m_splitLength)));
        const Tqn::Point2D n = Tqn::perpendicular(d) * kSplitTickPixels;
        painter.setPen(Tqn::previewPen(Tqn::PreviewPen::Cut));
        painter.drawLine(QPointF(s.x - n.x, s.y - n.y), QPointF(s.x + n.x, s.y + n.y));
    }
    painter.restore();
    guides().paint(painter, view->transform());
    dimensionLabels().paint(painter, view->transform());
}

void installSplitTool(DrawingWidget& widget)
{
    QAction* action = widget.action("actionSplitLine");
    if (action == nullptr)
        return;
    // The widget is the connection's context object, so the connection ends with it and the
    // captured reference is not used after its destruction.
    QObject::connect(action, &QAction::triggered, &widget, [&widget, action] {
        if (widget.currentSketch() == nullptr)
            return;
        const QString name = widget.toolContext().toolNames[SplitName];
        const ToolCompletion restart = restartCompletion(widget, action);
        const std::vector<ElementAddress> picked = selectedElements(widget, 1);
        // Anything but exactly one editable element leads to the picking step, and this run of the
        // handler then ends without entering the split state.
        if (picked.size() != 1 || !isEditableElement(widget, picked.front())) {
            pickEditableElements(widget, name, 1,
                splitText(QT_TRANSLATE_NOOP("SplitElementState", "Select the line or arc to split.")), restart);
            return;
        }
        // The picked address is already held in a local list, so clearing the selection does not
        // lose it.
        widget.clearSelection();
        // Built from the canvas's present state before setState replaces that. It is a local
        // object, so no reference to it may outlive this handler.
        DrawingModuleState temporary(widget.canvas()->state(), &widget);
        widget.canvas()->setState(
            std::make_unique<SplitElementState>(temporary, name, picked.front().first, picked.front().second, restart));
    });
}

} // namespace DrawingModule
