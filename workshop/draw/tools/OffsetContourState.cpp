/*
 * Builds a parallel copy of a chain of curves at a signed distance, lets the user set that
 * distance by dragging or typing, and adds the result to the sketch as a new contour. Positive
 * distances lie to the left of the chain's direction, negative ones to the right. Typed values and
 * drags both go through applyOffset, which stores the distance and rebuilds the preview that
 * painting, hit testing and the commit then read. An empty preview means that the current distance
 * gives no contour. The sketch stays unchanged until commit hands over an edited copy.
 */
#include "workshop/draw/tools/OffsetContourState.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "paint/QtSketchPaintTarget.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/tools/DirectionCursors.h"
#include "workshop/draw/tools/DrawToolKeys.h"
#include "workshop/draw/tools/ToolLaunch.h"
#include "workshop/draw/tools/ToolSupport.h"

namespace DrawingModule {

namespace {

constexpr double kDefaultContourOffset = 100.0;
// Offsets closer to the chain than this add nothing: typed ones are ignored, dragged ones
// keep the previous preview.
constexpr double kContourOffsetMinimum = 0.001;
// The inside test looks this far to the left of the grip, beyond its tolerance.
constexpr double kContourInsideProbe = 0.004;
constexpr double kContourInsideTolerance = 0.001;
constexpr double kContourLabelPixels = 20.0;
// The label's text box sits this little off the measured line, in world units.
constexpr double kContourLabelGap = 0.004;

// The context given here must match the one in the QT_TRANSLATE_NOOP marks in enter(), or the
// lookup finds no translation and the source text is shown.
QString contourText(const char* text)
{
    return QCoreApplication::translate("OffsetContourState", text);
}

// A quarter turn that keeps the length, so a unit direction gives a unit normal: (1, 0) becomes
// (0, 1). The sign of every offset in this tool rests on this choice of side.
Tqn::Point2D leftOf(Tqn::Point2D d)
{
    return { -d.y, d.x };
}

double storedContourOffset()
{
    DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kOffsetContourState) };
    bool ok = false;
    const double d
        = settings.value(QLatin1String(Workshop::Keys::Draw::kLastOffsetContour), kDefaultContourOffset).toDouble(&ok);
    // A stored value is outside input: only a finite distance is used.
    return ok && std::isfinite(d) ? d : kDefaultContourOffset;
}

} // namespace

// Stations outside the chain are clamped to its ends, and an empty chain yields the origin with
// the x direction. With curves of length 10 and 5, station 12 falls on the second curve at local
// station 2, while station 10 is still the end of the first and takes its direction.
std::pair<Tqn::Point2D, Tqn::Point2D> chainPointAndDirection(const Tqn::CompositeCurve2D& chain, double station)
{
    if (chain.isEmpty())
        return { {}, { 1.0, 0.0 } };
    const std::vector<double>& stations = chain.stations();
    const double s = std::clamp(station, 0.0, chain.totalLength());
    // The first curve that reaches the station: a vertex belongs to the curve it ends.
    const auto it = std::lower_bound(stations.begin(), stations.end(), s);
    // Keeps the index valid if the search runs past the last station.
    const size_t i = std::min(static_cast<size_t>(it - stations.begin()), chain.size() - 1);
    const Tqn::VariantCurve2D& c = chain.curve(i);
    const double local = std::clamp(s - chain.startStation(i), 0.0, c.length());
    return { c.pointAtStation(local), c.directionAtStation(local) };
}

OffsetContourState::OffsetContourState(DrawingModuleState& previous, QString toolName, Tqn::CompositeCurve2D chain,
    std::string contourName, Tqn::SketchContour::DisplayInfoPtr displayInfo, Confirm confirm, bool introduceArcs)
    : DraggingState(previous, std::move(toolName), Phase::Idle, std::move(confirm))
    , m_baseChain(std::move(chain))
    , m_contourName(std::move(contourName))
    , m_displayInfo(std::move(displayInfo))
    , m_introduceArcs(introduceArcs)
{
    if (!m_baseChain.isEmpty())
        m_gripStation = m_baseChain.curve(0).length() / 2.0;
    const auto [p, t] = chainPointAndDirection(m_baseChain, m_gripStation);
    // The side is probed once, at the middle of the first curve. It fixes what the sign of the
    // remembered distance means.
    m_leftIsInside = m_baseChain.contains(p + leftOf(t) * kContourInsideProbe, kContourInsideTolerance);
    double d = storedContourOffset();
    // The remembered distance counts positive away from the inside. If the left is inside, a
    // stored 100 becomes -100 and the preview starts on the right.
    if (m_leftIsInside)
        d = -d;
    // One side may have no room for the offset, so the other is tried. If both fail, the preview
    // stays empty.
    if (!applyOffset(d))
        (void)applyOffset(-d);
    const bool leftIsInside = m_leftIsInside;
    dimensionLabels().add(std::make_unique<FunctionDimension>(
        [this](const Tqn::SketchPainter& painter) -> std::optional<Tqn::SketchFeature> {
            // Dividing by the view scale keeps the label's size on screen constant: at scale 2, 20
            // pixels are 10 world units, and the box is at least 20 wide.
            const double s = kContourLabelPixels / viewScale(painter.transformation());
            const auto [at, along] = chainPointAndDirection(m_baseChain, m_gripStation);
            const Tqn::Point2D n = leftOf(along);
            const Tqn::Point2D q = at + n * m_distance;
            const double w = std::max(2.0 * s, Tqn::distance(at, q));
            // The box's corner lies at ((at + q) - n·w + along·(s - gap)) / 2, so that the box
            // straddles the measured line, a hair behind it along the chain.
            const Tqn::Point2D centre = (at + q) / 2.0 - along * (kContourLabelGap / 2.0);
            return linearLabel(at, q, n, centre, { w, s });
        },
        [this, leftIsInside](double typed) {
            // Written as a negated comparison so that NaN is rejected too.
            if (!(std::fabs(typed) > kContourOffsetMinimum))
                return;
            // The typed magnitude keeps the current side; a negative value crosses over.
            const double x = m_distance < 0.0 ? -typed : typed;
            // Only a typed distance that yields a contour is remembered; drags are not. With the
            // left inside and the current distance -100, typing 50 applies -50 and stores 50,
            // while typing -50 applies 50 and stores -50, so the next run starts inside.
            if (applyOffset(x)) {
                DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kOffsetContourState) };
                settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastOffsetContour), leftIsInside ? -x : x);
            }
        }));
}

// The distance is kept even when it yields nothing, so the label and the side of the next typed
// value follow the last attempt. Returns whether there is a contour to show.
bool OffsetContourState::applyOffset(double distance)
{
    m_distance = distance;
    if (!std::isfinite(distance)) {
        m_offsetContour.clear();
        return false;
    }
    m_offsetContour = m_baseChain.offset(distance, m_introduceArcs);
    return !m_offsetContour.isEmpty();
}

void OffsetContourState::enter()
{
    showInstruction(
        bulletLine(contourText(QT_TRANSLATE_NOOP("OffsetContourState", "Enter offset or drag the contour.")))
        + QLatin1Char('\n')
        + bulletLine(contourText(QT_TRANSLATE_NOOP("OffsetContourState", "Click anywhere to confirm."))));
}

bool OffsetContourState::hitTest(Tqn::Point2D world, QCursor& cursor)
{
    // Without a preview a press anywhere starts a drag, which may find a usable distance.
    if (m_offsetContour.isEmpty())
        return true;
    const double s = m_offsetContour.stationOf(world);
    const auto [q, t] = chainPointAndDirection(m_offsetContour, s);
    // Compares squares, which spares a square root. The cursor is changed only on a hit.
    if (Tqn::distanceSquared(world, q) > pickReach() * pickReach())
        return false;
    cursor = oppositeArrowCursor(leftOf(t));
    return true;
}

void OffsetContourState::dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    const double s = m_baseChain.stationOf(world);
    const auto [p, t] = chainPointAndDirection(m_baseChain, s);
    const Tqn::Point2D w = world - p;
    // The dot product only picks the side; the size is the full distance to the chain, which also
    // holds beyond a corner or an end, where the pointer is not square to the curve.
    const double v = Tqn::dot(w, leftOf(t)) > 0.0 ? w.length() : -w.length();
    if (std::fabs(v) > kContourOffsetMinimum) {
        // The grip follows the pointer, so the label is drawn where the user drags.
        m_gripStation = s;
        (void)applyOffset(v);
    }
    guides().clearGuides();
    repaint();
}

// With no preview or no sketch it returns true and changes nothing.
bool OffsetContourState::commit()
{
    if (m_offsetContour.isEmpty())
        return true;
    DrawingWidget& widget = *drawingWidget();
    const Tqn::Sketch* current = sketch();
    if (current == nullptr)
        return true;
    Tqn::Sketch copy = *current;
    Tqn::SketchContour made(m_contourName, m_offsetContour, m_displayInfo);
    // Lines that continue each other and arcs on one circle become one element each.
    std::optional<Tqn::SketchContour> simpler = made.simplify([](int32_t) { return true; });
    copy.contours.push_back(std::make_shared<Tqn::SketchContour>(simpler ? std::move(*simpler) : std::move(made)));
    // Taken after the push, so it is the new contour's index: with three contours before, it is 3.
    const size_t added = copy.contours.size() - 1;
    Tqn::NestedSelection<2> selected;
    selected.setItem(true, static_cast<int32_t>(added));
    Tqn::Sketch::ElementList listed;
    // Counts the elements of the stored contour, since simplifying may have left fewer than the
    // preview has. This must come before the copy is moved into the edit.
    for (size_t e = 0; e < copy.contours[added]->size(); ++e)
        listed[added].insert(e);
    SketchCommit edit = SketchCommit::edit(std::move(copy), listed, true);
    edit.contours = selected;
    widget.commitSketch(std::move(edit));
    return true;
}

void OffsetContourState::paint(QPainter& painter)
{
    DrawingModuleState::paint(painter);
    if (!m_offsetContour.isEmpty()) {
        // The saved state keeps the preview's font and render hints from reaching the guides and
        // labels drawn afterwards.
        painter.save();
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setFont(view->font());
        Tqn::QtSketchPaintTarget target(painter);
        Tqn::SketchPainter sketchPainter(target, view->transform());
        const Tqn::SketchContour preview(std::string(), m_offsetContour, nullptr);
        const PaintStateFunction selected = [](int32_t) { return PaintState::Selected; };
        paintContourCurves(sketchPainter, preview, selected);
        paintContourVertices(sketchPainter, preview, selected, kMarkFirstPoint | kMarkLastPoint);
        painter.restore();
    }
    guides().paint(painter, view->transform());
    dimensionLabels().paint(painter, view->transform());
}

// The state takes the chain, names and display info by value, so it keeps its own copies after the
// launching call returns.
void installOffsetContourTool(ToolSet& tools)
{
    // The launching rule joins the selection into the chain and refuses what cannot be joined.
    tools.makeOffsetContour
        = [](DrawingModuleState& current, const QString& toolName, const Tqn::CompositeCurve2D& chain,
              const std::string& contourName, const Tqn::SketchContour::DisplayInfoPtr& info, bool introduceArcs,
              ToolContinuation finish) {
              return ToolStatePtr(std::make_unique<OffsetContourState>(
                  current, toolName, chain, contourName, info, std::move(finish), introduceArcs));
          };
}

} // namespace DrawingModule
