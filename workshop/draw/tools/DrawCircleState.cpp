/*
 * Runs a tool in two phases that turn on m_centreFixed: until it is set, mouse moves only shift a
 * snapped hover point, and the first accepted press places a full circle there. From then on
 * presses, moves and Enter go to DraggingState, whose hooks hitTest, dragTo and commit are filled
 * in here. m_circle is the shared result: typing changes it through setRadius and dragging through
 * dragTo, while paint, the radius label and commit read it. The first paint of a visible circle
 * schedules the opening of the label's edit.
 */
#include "workshop/draw/tools/DrawCircleState.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "paint/PreviewPens.h"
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
#include "workshop/draw/tools/ToolSupport.h"

namespace DrawingModule {

namespace {

constexpr double kCircleLabelPixels = 20.0;
constexpr double kDefaultCircleRadius = 100.0;
// Serves both as the radius at or below which a circle is neither drawn nor committed and as the
// distance within which a centre counts as lying on a curve.
constexpr double kEmptyRadius = 0.001;

// Looks up the strings that QT_TRANSLATE_NOOP marks at the call sites; both must name the same
// context, or the translation is not found.
QString circleText(const char* text)
{
    return QCoreApplication::translate("DrawCircleState", text);
}

bool radiusInRange(double r)
{
    return std::isfinite(r) && r >= kMinimumArcRadius && r <= kMaximumArcRadius;
}

// The arc starts at angle 0 and sweeps a full turn: centre (10, 5) with r = 3 starts and ends at
// (13, 5). The radius label relies on that start point, as it measures from the centre to it.
Tqn::VariantCurve2D circleAbout(Tqn::Point2D centre, double r)
{
    return Tqn::VariantCurve2D::arc(centre + Tqn::Point2D(r, 0.0), centre, 2.0 * std::numbers::pi);
}

} // namespace

double lastCircleRadius()
{
    DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kDrawCircleState) };
    bool ok = false;
    const double r
        = settings.value(QLatin1String(Workshop::Keys::Draw::kLastRadius), kDefaultCircleRadius).toDouble(&ok);
    // Text that is no number leaves ok false, and a number such as 20000 fails the range check;
    // both give the default.
    return ok && radiusInRange(r) ? r : kDefaultCircleRadius;
}

// The factory handed to DraggingState makes another tool of the same name from this one. Its
// members start afresh, so the new tool waits for a centre again.
DrawCircleState::DrawCircleState(DrawingModuleState& previous, QString toolName)
    : DraggingState(previous, toolName, Phase::Idle,
        [this]() -> std::unique_ptr<State> { return std::make_unique<DrawCircleState>(*this, this->toolName()); })
    , m_hover(std::numeric_limits<double>::max(), std::numeric_limits<double>::max())
    , m_circle(Tqn::VariantCurve2D::arc({}, {}, 0.0))
{
    addDrawingGuidePoints();
}

DrawCircleState::~DrawCircleState() = default;

// mousePress calls this again once the centre is fixed, because the instruction depends on
// m_centreFixed.
void DrawCircleState::enter()
{
    view->setCursor(Qt::CrossCursor);
    if (!m_centreFixed)
        showInstruction(
            bulletLine(circleText(QT_TRANSLATE_NOOP("DrawCircleState", "Select the center of the circle."))));
    else
        showInstruction(bulletLine(circleText(QT_TRANSLATE_NOOP("DrawCircleState", "Enter radius or drag the circle.")))
            + QLatin1Char('\n')
            + bulletLine(circleText(QT_TRANSLATE_NOOP("DrawCircleState", "Click anywhere to confirm."))));
}

Tqn::Point2D DrawCircleState::snapPoint(QPoint position, Qt::KeyboardModifiers modifiers)
{
    return snapPosition(*view, guides(), position, modifiers).point;
}

// The radius label's setter. It refuses a value out of range where dragTo clamps it, and it alone
// writes the setting, so a dragged radius is not remembered.
void DrawCircleState::setRadius(double radius)
{
    if (!m_centreFixed || !radiusInRange(radius))
        return;
    m_circle = circleAbout(m_circle.centre(), radius);
    DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kDrawCircleState) };
    settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastRadius), radius);
}

// Tells commit whether a centre mark is needed. Distances stay squared, so the limit is squared
// too: 0.001 becomes 0.000001.
bool DrawCircleState::centreOnCurve() const
{
    const Tqn::Sketch* s = sketch();
    if (s == nullptr)
        return false;
    const Tqn::Point2D c = m_circle.centre();
    for (const auto& contour : s->contours) {
        for (const Tqn::VariantCurve2D& k : contour->curve().curves()) {
            const double d = k.isLine() ? Tqn::pointSegmentDistanceSquared(c, k) : Tqn::pointCurveDistanceSquared(c, k);
            if (d < kEmptyRadius * kEmptyRadius)
                return true;
        }
    }
    return false;
}

void DrawCircleState::activateInputDimension()
{
    const auto& labels = dimensionLabels().dimensions();
    // An edit already open is left alone, and a label with an empty rectangle offers no point to
    // press.
    if (labels.empty() || dimensionLabels().currentEdit() != nullptr || labels.front()->labelRect.isEmpty())
        return;
    // Through the press path, so that the edit closes with the label set's own handling.
    (void)dimensionLabels().mousePress(labels.front()->labelRect.center());
    repaint();
}

std::unique_ptr<Tqn::Shapes2DWidget::State> DrawCircleState::mousePress(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    if (m_centreFixed)
        return DraggingState::mousePress(position, modifiers);
    const Tqn::Point2D c = snapPoint(position, modifiers);
    // A centre beyond the drawing's reach (or not a number) is refused like a press on nothing.
    if (!c.isFinite() || c.lengthSquared() > kMaximumDrawnCentre * kMaximumDrawnCentre)
        return nullptr;
    m_hover = c;
    // The circle is complete from the first press, so it can be confirmed without typing or
    // dragging.
    m_circle = circleAbout(c, lastCircleRadius());
    m_centreFixed = true;
    guides().clearGuides();
    auto label = std::make_unique<FunctionDimension>(
        [this](const Tqn::SketchPainter& painter) -> std::optional<Tqn::SketchFeature> {
            const double r = m_circle.radius();
            if (r <= kEmptyRadius)
                return std::nullopt;
            // Twenty pixels expressed in drawing units, so the label keeps its height on screen
            // when the zoom changes. The box is as wide as the radius but at least 40 pixels, and
            // is centred on the middle of the radius line: at scale 1 with centre (0, 0) and r =
            // 100 it starts at (0, 20) and measures 100 by 20.
            const double a = kCircleLabelPixels / viewScale(painter.transformation());
            const double w = std::max(2.0 * a, r);
            const Tqn::Point2D m = (m_circle.centre() + m_circle.start) / 2.0;
            return Tqn::SketchFeature(Tqn::SketchFeature::Body(Tqn::layoutLinearDimension(
                { m.x - w / 2.0, m.y + a }, { w, a }, m_circle.centre(), m_circle.start, {})));
        },
        [this](double v) { setRadius(v); });
    dimensionLabels().add(std::move(label));
    enter();
    repaint();
    return nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> DrawCircleState::mouseMove(QPoint position, Qt::KeyboardModifiers modifiers)
{
    if (m_centreFixed)
        return DraggingState::mouseMove(position, modifiers);
    m_hover = snapPoint(position, modifiers);
    repaint();
    return nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> DrawCircleState::onEnter()
{
    if (!m_centreFixed)
        return nullptr;
    return DraggingState::onEnter();
}

// Before a centre is fixed there is nothing to drop and next stays untouched; afterwards a new
// tool takes over and this circle is not committed.
bool DrawCircleState::onEscape(std::unique_ptr<State>& next)
{
    if (!m_centreFixed)
        return false;
    next = std::make_unique<DrawCircleState>(*this, toolName());
    return true;
}

bool DrawCircleState::hitTest(Tqn::Point2D world, QCursor& cursor)
{
    if (!m_centreFixed)
        return false;
    const Tqn::Point2D d = world - m_circle.centre();
    // The line is hit from inside and outside alike: with radius 100, distances 97 and 103 are
    // both 3 off. The negated comparison makes a NaN distance a miss.
    if (!(std::fabs(std::sqrt(d.lengthSquared()) - m_circle.radius()) < pickReach()))
        return false;
    cursor = oppositeArrowCursor(d);
    return true;
}

void DrawCircleState::dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    guides().clearGuides();
    if (!world.isFinite())
        return;
    // Pulls the radius into the accepted range instead of refusing it, so the circle keeps
    // following the pointer up to the limits: 12,000 from the centre gives 10,000, and on the
    // centre itself gives 0.1.
    double r = std::min(std::sqrt(Tqn::distanceSquared(world, m_circle.centre())), kMaximumArcRadius);
    if (r <= kMinimumArcRadius)
        r = kMinimumArcRadius;
    m_circle = circleAbout(m_circle.centre(), r);
    repaint();
}

// Returns true even when there is no sketch or no usable circle; in that case nothing is
// committed.
bool DrawCircleState::commit()
{
    const Tqn::Sketch* current = sketch();
    if (current == nullptr || !m_centreFixed || !(m_circle.radius() > kEmptyRadius))
        return true;
    Tqn::Sketch copy = *current;
    Tqn::Sketch::ElementList listed;
    const Tqn::Point2D c = m_circle.centre();
    // The mark is a line of zero length at the centre. The list names element 0 of each added
    // contour by its index: with three contours before, the mark is 3 and the circle 4, or the
    // circle is 3 when no mark is needed.
    if (!centreOnCurve()) {
        copy.contours.push_back(std::make_shared<Tqn::SketchContour>(
            std::string(), Tqn::CompositeCurve2D::fromCurve(Tqn::VariantCurve2D::line(c, c)), nullptr));
        listed[copy.contours.size() - 1].insert(0);
    }
    copy.contours.push_back(
        std::make_shared<Tqn::SketchContour>(std::string(), Tqn::CompositeCurve2D::fromCurve(m_circle), nullptr));
    listed[copy.contours.size() - 1].insert(0);
    drawingWidget()->commitSketch(SketchCommit::edit(std::move(copy), listed, true));
    return true;
}

void DrawCircleState::paint(QPainter& painter)
{
    DraggingState::paint(painter);
    const Tqn::Transformation2D& t = view->transform();
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    if (m_centreFixed) {
        if (m_circle.radius() > kEmptyRadius) {
            Tqn::QtSketchPaintTarget target(painter);
            Tqn::SketchPainter sketchPainter(target, t);
            Tqn::setPreviewPen(sketchPainter);
            sketchPainter.drawArcSegment(m_circle);
            if (!m_editOpened) {
                m_editOpened = true;
                // The edit needs the label's rectangle, so it opens from the event loop after this
                // paint has returned. The flag is set first so that later repaints do not open it
                // again, and passing this as context drops the call if the tool is destroyed
                // before it runs.
                QTimer::singleShot(0, this, &DrawCircleState::activateInputDimension);
            }
        }
    }
    else if (m_hover.isFinite()) {
        Tqn::setPreviewPen(painter);
        const Tqn::Point2D s = t.apply(m_hover);
        painter.drawEllipse(QRectF(s.x - 6.0, s.y - 6.0, 12.0, 12.0));
    }
    guides().paint(painter, t);
    painter.restore();
    dimensionLabels().paint(painter, t);
}

} // namespace DrawingModule
