/*
 * Lets the user place a cutout relative to one selected line of the drawing and adds it to the
 * sketch on confirmation. The constructor takes the edge from the selection, orients it so that
 * its normal points into the piece, and sets the cutout's transformation from it. Dragging and
 * typed label values then both pass through moveBy, which keeps the cutout's origin on the
 * normal's side of the edge. Labels, painting, hit testing and commit read that same edge and
 * transformation, and do nothing with them while no base edge was found. The installer at the end
 * starts the tool by asking for the line first.
 */
#include "workshop/draw/tools/InsertCutoutState.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtGui/QAction>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "paint/QtSketchPaintTarget.h"
#include "sketch/Distance2D.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/tools/DrawToolKeys.h"
#include "workshop/draw/tools/InsertGraphicsState.h"
#include "workshop/draw/tools/ToolLaunch.h"
#include "workshop/draw/tools/ToolSupport.h"

namespace DrawingModule {

namespace {

// The inside test of the piece and of the cutout's outline.
constexpr double kCutoutInsideTolerance = 0.001;
// Along the edge, an origin this close to an end still counts as within the edge.
constexpr double kCutoutEndSlack = 0.001;
// The perpendicular label's text sits this little along the edge from the measured line.
constexpr double kCutoutLabelGap = 0.004;
// Widget pixels, divided by the view scale where used, so the lift looks the same at any zoom.
constexpr double kCutoutLabelPixels = 20.0;

// The context must equal the one in the QT_TRANSLATE_NOOP marks below, or the lookup misses the
// translation and returns the source text.
QString cutoutText(const char* text)
{
    return QCoreApplication::translate("InsertCutoutState", text);
}

// Gives the default when the stored value does not convert to a number, and also when it converts
// to an infinity or nan, which would otherwise spread into the cutout's transformation.
double storedCutoutOffset()
{
    DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kInsertCutoutState) };
    bool ok = false;
    const double d
        = settings.value(QLatin1String(Workshop::Keys::Draw::kLastOffset), kDefaultCutoutOffset).toDouble(&ok);
    // A stored value is outside input: only a finite distance is used.
    return ok && std::isfinite(d) ? d : kDefaultCutoutOffset;
}

} // namespace

InsertCutoutState::InsertCutoutState(
    DrawingModuleState& previous, QString toolName, const Tqn::Cutout& cutout, Confirm confirm)
    : DraggingState(previous, std::move(toolName), Phase::Idle, std::move(confirm))
    , m_cutout(cutout)
{
    // Added before the early returns below; the label functions capture this and test
    // m_hasBaseEdge themselves on each call.
    addLabels();
    const Tqn::Sketch* s = sketch();
    DrawingWidget* widget = drawingWidget();
    if (s == nullptr || widget == nullptr)
        return;
    const std::vector<ElementAddress> selected = selectedElements(*widget, 1);
    if (selected.empty() || !isEditableLine(*widget, selected.front()))
        return;
    const auto [c, e] = selected.front();
    const Tqn::CompositeCurve2D& chain = s->contours[static_cast<size_t>(c)]->curve();
    const Tqn::VariantCurve2D& line = chain.curve(static_cast<size_t>(e));
    m_edgeStart = line.start;
    m_edgeEnd = line.endPoint();
    m_hasBaseEdge = true;
    const Tqn::Point2D middle = (m_edgeStart + m_edgeEnd) / 2.0;
    // The cutout goes to the side of the piece: the point a millimetre left of the edge must
    // be inside it, else the edge is walked the other way.
    if (!chain.contains(middle + normal(), kCutoutInsideTolerance))
        std::swap(m_edgeStart, m_edgeEnd);
    // Read after the possible swap, so rotation and offset both follow the final edge direction.
    // The rotation acts first, about the cutout's own origin, then the translation. For an edge
    // from (0, 0) to (100, 0) with the piece on the side of (0, 1) and an offset of 30, the origin
    // lands at (50, 30) unrotated.
    const Tqn::Point2D u = along();
    const double d = storedCutoutOffset();
    m_cutout.transformation = Tqn::Transformation2D::translation(middle + normal() * d)
        * Tqn::rotationAbout(std::atan2(u.y, u.x), Tqn::Point2D { 0.0, 0.0 });
}

Tqn::Point2D InsertCutoutState::along() const
{
    return Tqn::normalized(m_edgeEnd - m_edgeStart);
}

Tqn::Point2D InsertCutoutState::normal() const
{
    return Tqn::perpendicular(along());
}

void InsertCutoutState::addLabels()
{
    // The distance of the origin from the edge's line, on the cutout's side.
    dimensionLabels().add(std::make_unique<FunctionDimension>(
        [this](const Tqn::SketchPainter&) -> std::optional<Tqn::SketchFeature> {
            if (!m_hasBaseEdge)
                return std::nullopt;
            const Tqn::Point2D o = origin();
            const Tqn::Point2D u = along();
            // Position of the origin along the edge, measured from its start. On a 100 long edge
            // an origin at station 120 has its foot at 120, on the extended line, while onEdge is
            // clamped to 100 so that the label attaches to the real edge.
            const double station = Tqn::dot(o - m_edgeStart, u);
            const Tqn::Point2D foot = m_edgeStart + u * station;
            const Tqn::Point2D onEdge
                = m_edgeStart + u * std::clamp(station, 0.0, Tqn::distance(m_edgeStart, m_edgeEnd));
            return linearLabel(o, onEdge, normal(), (o + foot) / 2.0 + u * kCutoutLabelGap, { 0.0, 0.0 });
        },
        [this](double typed) {
            if (!m_hasBaseEdge || !std::isfinite(typed))
                return;
            {
                DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kInsertCutoutState) };
                // The absolute value is stored, because the next cutout is placed along the inward
                // normal and the sign here only chooses a side for this one.
                settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastOffset), std::fabs(typed));
            }
            const Tqn::Point2D n = normal();
            // With 30 current, typing 50 moves the origin 20 further in. Typing -10 moves it by
            // -40 to the other side, where moveBy turns the edge around and the label then reads
            // 10.
            const double current = std::fabs(Tqn::dot(m_edgeStart - origin(), n));
            moveBy(n * (typed - current));
        }));
    // The distances along the edge from its start and from its end; each shows while the
    // origin is not beyond the other end.
    for (const bool fromEnd : { false, true }) {
        dimensionLabels().add(std::make_unique<FunctionDimension>(
            [this, fromEnd](const Tqn::SketchPainter& painter) -> std::optional<Tqn::SketchFeature> {
                if (!m_hasBaseEdge)
                    return std::nullopt;
                const Tqn::Point2D o = origin();
                const Tqn::Point2D u = along();
                // On a 100 long edge with the origin at 120, the label from the start is hidden
                // and the one from the end shows 20. At -20 it is the other way round. Between the
                // ends both show.
                const bool shown = fromEnd ? Tqn::dot(m_edgeStart - o, u) <= kCutoutEndSlack
                                           : Tqn::dot(o - m_edgeEnd, u) <= kCutoutEndSlack;
                if (!shown)
                    return std::nullopt;
                const Tqn::Point2D r = fromEnd ? m_edgeEnd : m_edgeStart;
                // Signed: negative when the origin lies before the reference end in edge
                // direction. Stepping back by half of it centres the text between the two measured
                // points.
                const double d = Tqn::dot(o - r, u);
                const double lift = kCutoutLabelPixels / viewScale(painter.transformation());
                return linearLabel(o, r, u, o - u * (d / 2.0) + normal() * lift, { 0.0, 0.0 });
            },
            [this, fromEnd](double typed) {
                if (!m_hasBaseEdge || !std::isfinite(typed))
                    return;
                const Tqn::Point2D u = along();
                const double d = Tqn::dot(origin() - (fromEnd ? m_edgeEnd : m_edgeStart), u);
                // A value measures into the edge from its end, and keeps the side of the end
                // beyond which the origin lies.
                double x = typed;
                // On a 100 long edge with the origin at 60, d from the end is -40; typing 25 gives
                // x = -25 and a move of 15, to 75. With the origin at 120, d is 20 and typing 5
                // leads to 105, still beyond the end. At d = 0 the end's value is negated and the
                // start's is not, so both lead into the edge.
                if (d < -kCutoutEndSlack || (fromEnd && d < kCutoutEndSlack))
                    x = -x;
                moveBy(u * (x - d));
            }));
    }
}

// Shifts the cutout and restores the rule that its origin lies on the normal's side. An origin 5
// from the edge that is moved 8 towards it ends 3 beyond; the cutout is then turned by pi and the
// edge reversed, so it keeps its orientation relative to the edge direction. An origin exactly on
// the line does not flip.
void InsertCutoutState::moveBy(Tqn::Point2D vector)
{
    m_cutout.transformation.m02 += vector.x;
    m_cutout.transformation.m12 += vector.y;
    if (m_hasBaseEdge && Tqn::dot(origin() - m_edgeStart, normal()) < 0.0) {
        // The half turn is applied first, about the cutout's own origin, so the origin stays.
        m_cutout.transformation
            = m_cutout.transformation * Tqn::rotationAbout(std::numbers::pi, Tqn::Point2D { 0.0, 0.0 });
        // Reverses along() and normal() together, which also exchanges the ends that the two edge
        // labels measure from.
        std::swap(m_edgeStart, m_edgeEnd);
    }
    repaint();
}

void InsertCutoutState::enter()
{
    if (!m_hasBaseEdge) {
        // Nothing to place against: back to Select once the canvas has taken this state.
        if (DrawingWidget* widget = drawingWidget(); widget != nullptr && widget->actionSelect() != nullptr)
            QMetaObject::invokeMethod(widget->actionSelect(), &QAction::trigger, Qt::QueuedConnection);
        return;
    }
    showInstruction(bulletLine(cutoutText(QT_TRANSLATE_NOOP("InsertCutoutState", "Position the cutout.")))
        + QLatin1Char('\n')
        + bulletLine(cutoutText(QT_TRANSLATE_NOOP("InsertCutoutState", "Click anywhere to confirm."))));
}

void InsertCutoutState::paint(QPainter& painter)
{
    DraggingState::paint(painter);
    if (m_hasBaseEdge) {
        painter.save();
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setFont(view->font());
        Tqn::QtSketchPaintTarget target(painter);
        // The contours are in the cutout's own coordinates: its transformation places them in the
        // drawing, then the view's maps them to the widget. The labels below are computed in
        // drawing coordinates and take the view's transformation alone.
        Tqn::SketchPainter sketchPainter(target, view->transform() * m_cutout.transformation);
        const PaintStateFunction ownStyle = [](int32_t) { return PaintState::OwnStyle; };
        for (const Tqn::SketchContour& contour : *m_cutout.contours)
            paintContourCurves(sketchPainter, contour, ownStyle);
        painter.restore();
    }
    dimensionLabels().paint(painter, view->transform());
}

bool InsertCutoutState::hitTest(Tqn::Point2D world, QCursor& cursor)
{
    if (!m_hasBaseEdge)
        return false;
    // The point is brought into the cutout's coordinates instead of moving the contours. The
    // placement consists of rotations and translations, so lengths such as the pick reach stay
    // valid there.
    const std::optional<Tqn::Transformation2D> back = m_cutout.transformation.tryInverse();
    if (!back)
        return false;
    const Tqn::Point2D p = back->apply(world);
    const double reach = pickReach();
    for (const Tqn::SketchContour& contour : *m_cutout.contours) {
        if (contour.curve().contains(p, kCutoutInsideTolerance)
            || Tqn::pointChainDistanceSquared(p, contour.curve()) < reach * reach) {
            // dragTo measures its first step from this point, so it has to be set on a hit.
            m_lastDragPoint = world;
            cursor = QCursor(Qt::OpenHandCursor);
            return true;
        }
    }
    return false;
}

void InsertCutoutState::dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    view->setCursor(Qt::ClosedHandCursor);
    // Steps are relative to the previous pointer position, so a flip in moveBy during the drag
    // does not disturb the next one. The last point must be updated after the move, else the step
    // would be zero.
    moveBy(world - m_lastDragPoint);
    m_lastDragPoint = world;
}

// Adds the placed cutout to a copy of the sketch and hands that copy to the widget; the current
// sketch is not altered here. Without a base edge or sketch it returns true as well, having added
// nothing.
bool InsertCutoutState::commit()
{
    const Tqn::Sketch* current = sketch();
    if (!m_hasBaseEdge || current == nullptr)
        return true;
    DrawingWidget& widget = *drawingWidget();
    Tqn::Sketch copy = *current;
    copy.cutouts.push_back(std::make_shared<Tqn::Cutout>(m_cutout));
    SketchCommit edit(std::move(copy));
    edit.contours = Tqn::NestedSelection<2>();
    widget.commitSketch(std::move(edit));
    return true;
}

void installInsertCutoutTool(ToolSet& tools)
{
    // Wraps the installer already present and runs it first, so that installers chain instead of
    // replacing one another.
    tools.install = [previous = std::move(tools.install)](DrawingWidget& widget) {
        if (previous)
            previous(widget);
        widget.setInsertionStarters(
            [](DrawingWidget& w, const QString& toolName, const Tqn::Cutout& cutout) {
                // The factory passed here holds its own copies of the name and the cutout, as the
                // references may no longer be valid when it is called.
                pickLine(w, toolName,
                    QCoreApplication::translate("DrawingModule::DrawingWidget", "Select the base line."),
                    [&w, toolName, cutout]() -> ToolStatePtr {
                        ToolContext& context = w.toolContext();
                        // Ends with this factory call, so the new state may use it only during
                        // construction.
                        DrawingModuleState temporary(w.canvas()->state(), &w);
                        return std::make_unique<InsertCutoutState>(temporary, toolName, cutout,
                            [&context]() -> ToolStatePtr { return context.makeDefaultTool(); });
                    });
            },
            [](DrawingWidget& w, const QString& path) { return startInsertSvg(w, path); });
    };
}

} // namespace DrawingModule
