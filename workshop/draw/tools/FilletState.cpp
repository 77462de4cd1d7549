/*
 * Runs the interactive fillet between two sketch elements. The action handler builds a fillet
 * object from the picked pair and hands it to the state, whose typed labels, drags and line snaps
 * change that object and ask for a repaint. Painting reads the same object back, so preview,
 * labels and tangent points agree without further bookkeeping. The sketch itself stays untouched
 * until commit, which works on a copy: it takes the two elements out, adds the fillet's pieces as
 * contours of their own and passes the copy on as one edit. The contour and element indices kept
 * since the start must still fit the current sketch then.
 */
#include "workshop/draw/tools/FilletState.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include "paint/QtSketchPaintTarget.h"
#include "sketch/Dimension.h"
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

// Divided by the view's scale this becomes a length in sketch units, so labels keep their size on
// screen when the zoom changes: at scale 2 the unit is 10.
constexpr double kFilletLabelPixels = 20.0;
// A piece no longer than this counts as absent: it is neither previewed nor committed, and an arc
// this short is labelled like a sharp corner.
constexpr double kFilletPieceTolerance = 0.001;
constexpr double kDefaultFilletRadius = 100.0;

QString filletText(const char* text)
{
    // The context must be the one named in the QT_TRANSLATE_NOOP marks below, or the lookup finds
    // no translation and returns the source text.
    return QCoreApplication::translate("FilletState", text);
}

bool filletNear(Tqn::Point2D a, Tqn::Point2D b)
{
    return Tqn::distanceSquared(a, b) <= kToolPointToleranceSquared;
}

// The station of the point's projection on the curve, clamped to it.
double stationOn(const Tqn::VariantCurve2D& curve, Tqn::Point2D p)
{
    return Tqn::closestPointOnCurve(p, curve).station;
}

// Radial distance for an arc, distance from the infinite line for a line.
double distanceFromNeighbour(const Tqn::VariantCurve2D& curve, Tqn::Point2D p)
{
    if (curve.isArc())
        return std::fabs(Tqn::distance(p, curve.centre()) - curve.radius());
    const Tqn::Point2D u = curve.direction();
    // A unit direction has squared length 1 and a zero one 0, so 0.5 tells them apart. Without a
    // direction there is no line to measure from, and the distance to the start point stands in.
    if (u.lengthSquared() < 0.5)
        return Tqn::distance(p, curve.start);
    // Crossing with a unit vector gives the perpendicular distance: u = (1, 0) and an offset of
    // (3, 4) give 4.
    return std::fabs(Tqn::cross(u, p - curve.start));
}

// A label direction read from the right half-plane.
Tqn::Point2D rightward(Tqn::Point2D d)
{
    return orientedDirection(d);
}

} // namespace

double FilletState::lastRadius()
{
    DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kFilletState) };
    bool ok = false;
    const double r
        = settings.value(QLatin1String(Workshop::Keys::Draw::kLastRadius), kDefaultFilletRadius).toDouble(&ok);
    // A stored value is outside input: only a radius the fillet can take is used.
    return ok && std::isfinite(r) && r >= 0.0 && r <= Tqn::kLargestFilletRadius ? r : kDefaultFilletRadius;
}

FilletState::FilletState(DrawingModuleState& previous, QString toolName, std::unique_ptr<Tqn::Fillet2D> fillet,
    int32_t contour0, int32_t element0, int32_t contour1, int32_t element1, Confirm confirm)
    : DraggingState(previous, std::move(toolName), Phase::Idle, std::move(confirm))
    , m_fillet(std::move(fillet))
    , m_contour { contour0, contour1 }
    , m_element { element0, element1 }
{
    // The corner counts as present when both fillet curves end at the joint and both picked
    // elements, as they stand in the sketch, have an end there too. An element that reaches the
    // joint only by being lengthened leaves the flag false, and paint then draws no corner
    // dimension.
    const Tqn::Point2D joint = m_fillet->curve(0).endPoint();
    m_corner = filletNear(m_fillet->curve(1).endPoint(), joint);
    const Tqn::Sketch* s = sketch();
    for (int i = 0; i < 2 && m_corner; ++i) {
        const Tqn::VariantCurve2D& k
            = s->contours[static_cast<size_t>(m_contour[i])]->curve().curve(static_cast<size_t>(m_element[i]));
        m_corner = filletNear(k.start, joint) || filletNear(k.endPoint(), joint);
    }
    m_fillet->setRadius(lastRadius());
    // The radius.
    dimensionLabels().add(std::make_unique<FunctionDimension>(
        [this](const Tqn::SketchPainter& painter) -> std::optional<Tqn::SketchFeature> {
            const double unit = kFilletLabelPixels / viewScale(painter.transformation());
            const Tqn::VariantCurve2D& a = m_fillet->arc();
            const Tqn::Point2D size { 2.0 * unit, unit };
            // With a real arc the label stands two units outside it. The place at 0.7 of the
            // length keeps it off the middle, where the corner dimension touches the arc between
            // two straight lines.
            if (a.isArc() && a.length() > kFilletPieceTolerance) {
                const Tqn::Point2D at = a.pointAtLength(0.7 * a.length());
                const Tqn::Point2D out = Tqn::normalized(at - a.centre());
                const Tqn::Point2D centre = at + out * (2.0 * unit);
                return Tqn::SketchFeature(
                    Tqn::SketchFeature::Body(Tqn::layoutRadiusDimension(centre - size / 2.0, size, a)));
            }
            // Without an arc the label hangs at the meeting point. Both curves run towards the
            // joint, so the sum of their end directions points out over the corner, away from the
            // neighbours.
            const Tqn::Point2D meet = a.start;
            Tqn::Point2D out;
            for (int i = 0; i < 2; ++i) {
                const Tqn::VariantCurve2D& k = m_fillet->curve(i);
                out = out + k.directionAtStation(std::max(0.0, k.length() - kFilletPieceTolerance));
            }
            out = Tqn::normalized(out);
            const Tqn::Point2D centre = meet + out * (2.0 * unit);
            // The radius layout needs an arc, so one that starts and ends at the meeting point
            // takes its place.
            return Tqn::SketchFeature(Tqn::SketchFeature::Body(Tqn::layoutRadiusDimension(
                centre - size / 2.0, size, Tqn::VariantCurve2D::arc(meet, meet, std::numbers::pi))));
        },
        [this](double value) {
            if (value < 0.0)
                return;
            // A radius of 0 or one above the limit is still handed to the fillet below, but it is
            // not remembered as the next start value.
            if (value > kFilletPieceTolerance && value <= Tqn::kLargestFilletRadius) {
                DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kFilletState) };
                settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastRadius), value);
            }
            m_fillet->setRadius(value);
            repaint();
        }));
    // The length that stays of each neighbour.
    for (const int i : { 0, 1 }) {
        // The index is captured by value because the label's functions run long after this loop
        // has ended.
        dimensionLabels().add(std::make_unique<FunctionDimension>(
            [this, i](const Tqn::SketchPainter& painter) -> std::optional<Tqn::SketchFeature> {
                const double unit = kFilletLabelPixels / viewScale(painter.transformation());
                const Tqn::VariantCurve2D piece = m_fillet->keptPiece(i);
                const Tqn::VariantCurve2D& other = m_fillet->curve(1 - i);
                // A point just short of the joint shows on which side the other neighbour lies;
                // the joint itself is common to both curves and would not tell. The maximum keeps
                // the station from going negative on a very short curve.
                const Tqn::Point2D away = other.pointAtStation(std::max(0.0, other.length() - 0.004));
                if (piece.isLine()) {
                    // A piece shrunk to a point has no direction of its own, so the whole curve's
                    // direction is used. The label thus stays available for typing a new length.
                    const bool real = piece.length() > kFilletPieceTolerance;
                    const Tqn::Point2D u = real ? piece.direction() : m_fillet->curve(i).direction();
                    const Tqn::Point2D mid = (piece.start + piece.second) / 2.0;
                    Tqn::Point2D n = Tqn::perpendicular(u);
                    // Puts the label on the side turned away from the other neighbour, clear of
                    // the corner's inside.
                    if (Tqn::dot(n, away - mid) > 0.0)
                        n = -n;
                    const Tqn::Point2D centre = mid + n * (1.5 * unit);
                    return linearLabel(piece.start, piece.second, rightward(u), centre, { 2.0 * unit, unit });
                }
                // Unlike a straight piece, an arc this short gets no label, as there is no usable
                // middle from which to derive the text direction.
                if (!(piece.length() > kFilletPieceTolerance))
                    return std::nullopt;
                Tqn::ArcLengthDimension d;
                d.arc = piece;
                const Tqn::Point2D mid = piece.pointAtLength(piece.length() / 2.0);
                const Tqn::Point2D out = Tqn::normalized(mid - piece.centre());
                d.textDirection = Tqn::perpendicular(out) * -1.0;
                (void)Tqn::canonicalDirection(d.textDirection);
                d.size = { 2.0 * unit, unit };
                const Tqn::Point2D centre = mid + out * (1.5 * unit);
                // The position is a corner of the text box: from the centre, back by half the
                // width (one unit of two) and by half the height. The text direction has to be
                // final before this line.
                d.position = centre - d.textDirection * unit - Tqn::perpendicular(d.textDirection) * (unit / 2.0);
                return Tqn::SketchFeature(Tqn::SketchFeature::Body(d));
            },
            [this, i](double value) {
                // The curve runs from its far end to the joint, so the typed length to keep is
                // also the station of the tangent point. A length the fillet refuses changes
                // nothing.
                if (m_fillet->canMoveTangentPoint(i, value)) {
                    m_fillet->moveTangentPoint(i, value);
                    repaint();
                }
            }));
    }
    addDrawingGuidePoints();
}

FilletState::~FilletState() = default;

void FilletState::enter()
{
    showInstruction(
        bulletLine(filletText(QT_TRANSLATE_NOOP("FilletState", "Enter radius/offset or drag the tangent points.")))
        + QLatin1Char('\n') + bulletLine(filletText(QT_TRANSLATE_NOOP("FilletState", "Click anywhere to confirm."))));
}

Tqn::SketchContour FilletState::preview() const
{
    Tqn::SketchContour contour;
    const Tqn::VariantCurve2D pieces[3] = { m_fillet->keptPiece(0), m_fillet->arc(), m_fillet->keptPiece(1) };
    for (const Tqn::VariantCurve2D& piece : pieces) {
        if (piece.length() > kFilletPieceTolerance)
            contour.appendCurve(piece, nullptr);
    }
    return contour;
}

std::pair<int, double> FilletState::nearerTangentPoint(Tqn::Point2D p) const
{
    // Relies on the arc running from curve 0 to curve 1: its start is tangent point 0 and its end
    // is tangent point 1.
    const Tqn::VariantCurve2D& a = m_fillet->arc();
    const double d0 = Tqn::distanceSquared(p, a.start);
    const double d1 = Tqn::distanceSquared(p, a.endPoint());
    return d1 < d0 ? std::pair { 1, d1 } : std::pair { 0, d0 };
}

bool FilletState::hitTest(Tqn::Point2D world, QCursor& cursor)
{
    const auto [neighbour, d] = nearerTangentPoint(world);
    // The negated comparison also turns away a NaN distance. The reach is squared because the
    // distance is.
    if (!(d < pickReach() * pickReach()))
        return false;
    const Tqn::VariantCurve2D& a = m_fillet->arc();
    Tqn::Point2D direction = neighbour == 0 ? a.tangentAtStart() : a.tangentAtEnd();
    // An arc without length has no tangent to show, so the cursor follows the end of curve 0
    // instead.
    if (direction.lengthSquared() < 0.5)
        direction = m_fillet->curve(0).tangentAtEnd();
    cursor = oppositeArrowCursor(direction);
    return true;
}

void FilletState::dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers)
{
    // The neighbour is chosen anew on each move by the pointer's distance to the unbounded line or
    // full circle, not by the tangent point first grabbed. Distances of 3 and 1 pick curve 1, so a
    // drag across the corner changes over to the other neighbour. A tie stays with curve 0.
    const double d0 = distanceFromNeighbour(m_fillet->curve(0), world);
    const double d1 = distanceFromNeighbour(m_fillet->curve(1), world);
    const int neighbour = d1 < d0 ? 1 : 0;
    const Tqn::VariantCurve2D& curve = m_fillet->curve(neighbour);
    double station = stationOn(curve, world);
    guides().clearGuides();
    // Shift turns snapping off. Snapping is tried only from a station the fillet can take.
    if ((modifiers & Qt::ShiftModifier) == 0 && m_fillet->canMoveTangentPoint(neighbour, station)) {
        double snapped = station;
        // The pick reach is the starting best, so a snap must move the point along the curve by
        // less than that to be accepted.
        double best = pickReach();
        bool found = false;
        snapLengthOnElement(guides(), pickReach(), curve, snapped, best, found);
        if (found && m_fillet->canMoveTangentPoint(neighbour, snapped))
            station = snapped;
        else
            guides().clearGuides();
    }
    m_fillet->moveTangentPoint(neighbour, station);
    repaint();
}

bool FilletState::snapTangentPoint(int neighbour, double station, const SnapLine& line)
{
    const Tqn::VariantCurve2D& curve = m_fillet->curve(neighbour);
    // Crossings are clamped to the curve, so a line that meets its extension can yield the station
    // of an end. The fillet therefore still has to be asked before the move.
    const std::optional<double> crossing
        = nearestIntersectionLength(curve, curve.pointAtStation(station), line.first, line.second);
    if (!crossing || !m_fillet->canMoveTangentPoint(neighbour, *crossing))
        return false;
    m_fillet->moveTangentPoint(neighbour, *crossing);
    repaint();
    return true;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> FilletState::rightClick(QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    const Tqn::Point2D p = view->toWorld(QPointF(position));
    const auto [neighbour, d] = nearerTangentPoint(p);
    // Away from both tangent points there is no menu. Every path returns null, since the snap
    // request below works through a callback and not through a new state.
    if (!(d < pickReach() * pickReach()))
        return nullptr;
    QMenu menu(view);
    QAction* snap = menu.addAction(filletText(QT_TRANSLATE_NOOP("FilletState", "Snap point to...")));
    // A dismissed menu yields null, which differs from the action, so nothing happens.
    if (menu.exec(view->mapToGlobal(position)) == snap) {
        const Tqn::VariantCurve2D& a = m_fillet->arc();
        // The station is taken now and copied into the callback. When a line is picked later, its
        // crossings are still judged from where the tangent point stood at the right click.
        const double station = stationOn(m_fillet->curve(neighbour), neighbour == 0 ? a.start : a.endPoint());
        showSnapInstruction(
            [this, n = neighbour, station](const SnapLine& line) { return snapTangentPoint(n, station, line); });
    }
    return nullptr;
}

bool FilletState::isElementExcluded(int32_t contour, int32_t element) const
{
    // Contour and element must match as a pair, because the same element number occurs in other
    // contours. In place of these two elements paint shows the fillet's pieces.
    return (contour == m_contour[0] && element == m_element[0]) || (contour == m_contour[1] && element == m_element[1]);
}

bool FilletState::commit()
{
    DrawingWidget& widget = *drawingWidget();
    const Tqn::Sketch* current = sketch();
    Tqn::Sketch copy = *current;
    Tqn::NestedSelection<2> marks;
    for (int i = 0; i < 2; ++i)
        marks.setPart(true, m_contour[i], m_element[i]);
    // The count is fixed before the loop, as leftover chains are appended to the same list and
    // must not be visited themselves.
    const size_t original = copy.contours.size();
    for (size_t c = 0; c < original; ++c) {
        const auto ci = static_cast<int32_t>(c);
        if (!marks.isPartlySelected(ci) && !marks.isSelected(ci))
            continue;
        const Tqn::SketchContour& contour = *copy.contours[c];
        // The unmarked elements survive as chains: in an open contour of elements 0 to 4 with 2
        // marked, 0 to 1 and 3 to 4 stay. If both picked elements lie in one contour, a single
        // pass removes both.
        std::vector<Tqn::SketchContour> chains
            = contour.filterChains([&marks, ci](int32_t e) { return !marks.getPart(ci, e); });
        for (Tqn::SketchContour& chain : chains)
            copy.contours.push_back(std::make_shared<Tqn::SketchContour>(std::move(chain)));
        // Contours are held by shared pointers and may belong to the current sketch as well, so a
        // fresh contour is emptied and put in the slot instead of changing the old one. Keeping
        // the slot leaves the numbers of the other contours as they were, on which the marks
        // depend.
        auto emptied = std::make_shared<Tqn::SketchContour>(*copy.contours[c]);
        emptied->clear();
        copy.contours[c] = std::move(emptied);
        marks.setSelected(ci, false);
    }
    // Names and display data are read from the current sketch, because in the copy these contours
    // have been emptied by now.
    const Tqn::SketchContour& first = *current->contours[static_cast<size_t>(m_contour[0])];
    const Tqn::SketchContour& second = *current->contours[static_cast<size_t>(m_contour[1])];
    const Tqn::SketchContour::DisplayInfoPtr& info0 = first.displayInfo(static_cast<size_t>(m_element[0]));
    const Tqn::SketchContour::DisplayInfoPtr& info1 = second.displayInfo(static_cast<size_t>(m_element[1]));
    Tqn::Sketch::ElementList listed;
    Tqn::NestedSelection<2> made;
    // Appends a piece as a contour with a single element, selects that contour and lists its
    // element 0 for the edit. The index is read after the append, so it names the new contour.
    const auto addPiece = [&](const Tqn::VariantCurve2D& piece, const std::string& name,
                              const Tqn::SketchContour::DisplayInfoPtr& info) {
        if (!(piece.length() > kFilletPieceTolerance))
            return;
        Tqn::CompositeCurve2D chain;
        chain.append(piece);
        copy.contours.push_back(std::make_shared<Tqn::SketchContour>(name, chain, info));
        const size_t index = copy.contours.size() - 1;
        made.setItem(true, static_cast<int32_t>(index));
        listed[index].insert(0);
    };
    // The arc belongs to both neighbours, so it takes over a name only if they share it, and
    // display data only if both point to the same object. Otherwise it stays unnamed or without
    // display data.
    const bool sameName = first.name() == second.name();
    addPiece(m_fillet->keptPiece(0), first.name(), info0);
    addPiece(m_fillet->arc(), sameName ? first.name() : std::string(), info0 == info1 ? info0 : nullptr);
    addPiece(m_fillet->keptPiece(1), second.name(), info1);
    SketchCommit edit = SketchCommit::edit(std::move(copy), listed, true);
    edit.selectOnly(made);
    widget.commitSketch(std::move(edit));
    return true;
}

void FilletState::paint(QPainter& painter)
{
    // The base state paints first, so that the preview, then the guides and finally the labels
    // come to lie on top of it.
    DraggingState::paint(painter);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setFont(view->font());
    Tqn::QtSketchPaintTarget target(painter);
    Tqn::SketchPainter sketchPainter(target, view->transform());
    const Tqn::SketchContour contour = preview();
    const PaintStateFunction selected = [](int32_t) { return PaintState::Selected; };
    paintContourCurves(sketchPainter, contour, selected);
    paintContourVertices(sketchPainter, contour, selected, 0);
    if (m_corner) {
        const double unit = kFilletLabelPixels / viewScale(view->transform());
        const Tqn::Point2D joint = m_fillet->curve(0).endPoint();
        const Tqn::VariantCurve2D& a = m_fillet->arc();
        // The dimension runs from the joint to the closest point of the arc. For two lines at a
        // right angle and radius 100 that is 100 times (√2 - 1), about 41.4. Without an arc both
        // ends fall on the joint.
        const Tqn::Point2D p = a.length() > kFilletPieceTolerance ? Tqn::nearestPointOnArc(joint, a) : joint;
        Tqn::Point2D direction = joint - p;
        // Coinciding ends give no direction, so the sum of the curves' end tangents, pointing out
        // over the corner, replaces it.
        if (direction.lengthSquared() <= kToolPointToleranceSquared)
            direction = m_fillet->curve(0).tangentAtEnd() + m_fillet->curve(1).tangentAtEnd();
        direction = Tqn::normalized(direction);
        const Tqn::Point2D turned = rightward(direction);
        const bool flipped = !(Tqn::distanceSquared(turned, direction) < 1e-12);
        const Tqn::Point2D size { 3.0 * unit, unit };
        // Keeps the text on the side of p away from the joint in either case. With p at x = 0 and
        // the joint at x = -5, the direction is flipped to point right and the text runs from 0 to
        // 3 units; with the joint at x = 5 it runs from -3 units to 0.
        const Tqn::Point2D at = flipped ? p : p - turned * (3.0 * unit);
        const Tqn::Point2D corner = at - Tqn::perpendicular(turned) * (unit / 2.0);
        const QColor colour = drawingWidget()->dimensionColor();
        sketchPainter.setupPen(colour.rgba(), 1.0, {});
        sketchPainter.paintFeature(
            Tqn::SketchFeature(Tqn::SketchFeature::Body(Tqn::layoutLinearDimension(corner, size, p, joint, turned))),
            {});
    }
    painter.restore();
    // Drawn after the restore, so the preview's font and render hints do not carry over to guides
    // and labels.
    guides().paint(painter, view->transform());
    dimensionLabels().paint(painter, view->transform());
}

void installFilletTool(DrawingWidget& widget)
{
    QAction* action = widget.action("actionFilletLines");
    if (action == nullptr)
        return;
    QObject::connect(action, &QAction::triggered, &widget, [&widget, action] {
        const Tqn::Sketch* s = widget.currentSketch();
        if (s == nullptr)
            return;
        const QString name = widget.toolContext().toolNames[FilletName];
        const ToolCompletion restart = restartCompletion(widget, action);
        const std::vector<ElementAddress> picked = selectedElements(widget, 2);
        // Without exactly two editable elements this run ends by asking for them. The picker gets
        // the restart as its completion, so the pair is dealt with by a further run of the action.
        if (picked.size() != 2 || !isEditableElement(widget, picked[0]) || !isEditableElement(widget, picked[1])) {
            pickElements(
                widget, name, 2,
                [&widget](int32_t c, int32_t e) {
                    return isEditableElement(widget, { c, e });
                },
                filletText(QT_TRANSLATE_NOOP("FilletState", "Select the two lines/arcs to fillet.")), restart);
            return;
        }
        const auto curveAt = [s](ElementAddress a) {
            return s->contours[static_cast<size_t>(a.first)]->curve().curve(static_cast<size_t>(a.second));
        };
        std::unique_ptr<Tqn::Fillet2D> fillet = Tqn::makeFillet2D(curveAt(picked[0]), curveAt(picked[1]));
        // A pair that admits no fillet leads back to the select tool and an error text. The
        // restart is not called here, which would begin the tool again at once.
        if (!fillet) {
            widget.actionSelect()->trigger();
            widget.showToolError(
                name, filletText(QT_TRANSLATE_NOOP("FilletState", "Cannot fillet selected lines/arcs.")), nullptr);
            return;
        }
        // The picked addresses are held in a local list, so clearing the selection does not lose
        // them.
        widget.clearSelection();
        // This object ends with the handler, while the new state lives on in the canvas. The state
        // must take over what it needs during construction and keep no reference to it.
        DrawingModuleState temporary(widget.canvas()->state(), &widget);
        widget.canvas()->setState(std::make_unique<FilletState>(temporary, name, std::move(fillet), picked[0].first,
            picked[0].second, picked[1].first, picked[1].second, restart));
    });
}

} // namespace DrawingModule
