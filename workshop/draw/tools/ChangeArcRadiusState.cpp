#include "workshop/draw/tools/ChangeArcRadiusState.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>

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

constexpr double kClosedChord = 0.001;

double limitedRadius(double r)
{
    r = std::min(r, kMaximumArcRadius);
    return r <= kMinimumArcRadius ? kMinimumArcRadius : r;
}

} // namespace

std::optional<Tqn::VariantCurve2D> arcWithRadius(const Tqn::VariantCurve2D& arc, double r, bool keepStart)
{
    if (!std::isfinite(r) || r < kMinimumArcRadius || r > kMaximumArcRadius)
        return std::nullopt;
    const Tqn::Point2D s = arc.start;
    const Tqn::Point2D e = arc.endPoint();
    const Tqn::Point2D c = arc.centre();
    const double f = Tqn::distance(s, e);
    const double pi = std::numbers::pi;
    if (f <= kClosedChord) {
        const Tqn::Point2D u = Tqn::normalized(s - c);
        const double sweep = arc.sweep < 0.0 ? -2.0 * pi : 2.0 * pi;
        if (keepStart)
            return Tqn::VariantCurve2D::arc(s, s - u * r, sweep);
        return Tqn::VariantCurve2D::arc(c + u * r, c, sweep);
    }
    if (f > 2.0 * r)
        return std::nullopt;
    const double h = std::sqrt(std::max(0.0, r * r - f * f / 4.0));
    const Tqn::Point2D chord = e - s;
    const Tqn::Point2D normal { -chord.y, chord.x };
    const bool counterClockwise = arc.sweep > 0.0;
    const bool small = std::fabs(arc.sweep) <= pi;
    const double side = (counterClockwise == small) ? 1.0 : -1.0;
    const Tqn::Point2D centre = (s + e) / 2.0 + normal * (side * h / f);
    return Tqn::makeArc(centre, s, e, arc.sweep < 0.0);
}

std::optional<Tqn::VariantCurve2D> arcThroughPoint(
    const Tqn::VariantCurve2D& arc, Tqn::Point2D p, std::optional<Tqn::Point2D> direction)
{
    if (!p.isFinite())
        return std::nullopt;
    const Tqn::Point2D s = arc.start;
    const Tqn::Point2D e = arc.endPoint();
    if (Tqn::distanceSquared(s, e) <= kToolPointToleranceSquared && !direction)
        return arcWithRadius(arc, limitedRadius(Tqn::distance(p, arc.centre())), false);
    if (Tqn::distanceSquared(p, s) <= kToolPointToleranceSquared)
        return std::nullopt;
    const Tqn::Point2D m1 = (s + p) / 2.0;
    const Tqn::Point2D d1 = Tqn::perpendicular(p - s);
    const Tqn::Point2D m2 = (s + e) / 2.0;
    const Tqn::Point2D d2 = direction ? *direction : Tqn::perpendicular(Tqn::normalized(e - s));
    const std::optional<Tqn::StationPair> crossing = Tqn::intersectLines(m1, m1 + d1, m2, m2 + d2);
    if (!crossing)
        return std::nullopt;
    const Tqn::Point2D n = m1 + Tqn::normalized(d1) * crossing->first;
    if (!n.isFinite())
        return std::nullopt;
    const double r = Tqn::distance(n, s);
    if (r >= kMinimumArcRadius && r <= kMaximumArcRadius)
        return Tqn::makeArc(n, s, e, Tqn::dot(p - s, d2) >= 0.0);
    return arcWithRadius(arc, limitedRadius(r), direction.has_value());
}

// ---- the radius label ----

std::optional<Tqn::SketchFeature> ChangeArcRadiusState::InputRadius::annotation(const Tqn::SketchPainter& painter) const
{
    const Tqn::VariantCurve2D& a = *m_arc;
    const double unit = 1.0 / viewScale(painter.transformation());
    const Tqn::Point2D c = a.centre();
    const Tqn::Point2D q = a.pointAtLength(0.75 * a.radius() * std::fabs(a.sweep));
    const Tqn::Point2D anchor = q + Tqn::normalized(q - c) * (60.0 * unit);
    if (!anchor.isFinite())
        return std::nullopt;
    return Tqn::SketchFeature(Tqn::SketchFeature::Body(Tqn::layoutRadiusDimension(anchor, {}, a)));
}

void ChangeArcRadiusState::InputRadius::apply(double typed)
{
    if (std::isfinite(typed) && m_callback)
        m_callback(std::fabs(typed));
}

// ---- the tool ----

ChangeArcRadiusState::ChangeArcRadiusState(
    DrawingModuleState& previous, QString toolName, int32_t contour, int32_t element, Confirm confirm)
    : DraggingState(previous, std::move(toolName), Phase::Dragging, std::move(confirm))
    , m_contour(contour)
    , m_element(element)
{
    const Tqn::Sketch* s = sketch();
    m_arc = s->contours[static_cast<size_t>(contour)]->curve().curve(static_cast<size_t>(element));
    dimensionLabels().add(std::make_unique<InputRadius>(&m_arc, [this](double r) { applyRadius(r); }));
}

void ChangeArcRadiusState::enter()
{
    const auto text = [](const char* t) { return QCoreApplication::translate("ChangeArcRadiusState", t); };
    showInstruction(bulletLine(text(QT_TRANSLATE_NOOP("ChangeArcRadiusState", "Enter radius or drag the arc.")))
        + QLatin1Char('\n')
        + bulletLine(text(QT_TRANSLATE_NOOP("ChangeArcRadiusState", "Click anywhere to confirm."))));
}

bool ChangeArcRadiusState::isElementExcluded(int32_t contour, int32_t element) const
{
    return contour == m_contour && element == m_element;
}

void ChangeArcRadiusState::applyRadius(double r)
{
    if (const std::optional<Tqn::VariantCurve2D> changed = arcWithRadius(m_arc, r, false)) {
        m_arc = *changed;
        repaint();
    }
}

bool ChangeArcRadiusState::hitTest(Tqn::Point2D world, QCursor& cursor)
{
    if (!(Tqn::pointArcDistance(world, m_arc) < pickReach()))
        return false;
    cursor = oppositeArrowCursor(world - m_arc.centre());
    return true;
}

void ChangeArcRadiusState::dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    view->setCursor(oppositeArrowCursor(world - m_arc.centre()));
    if (const std::optional<Tqn::VariantCurve2D> changed = arcThroughPoint(m_arc, world)) {
        m_arc = *changed;
        repaint();
    }
}

bool ChangeArcRadiusState::commit()
{
    const Tqn::Sketch* current = sketch();
    if (current == nullptr)
        return true;
    const auto ci = static_cast<size_t>(m_contour);
    const auto ei = static_cast<size_t>(m_element);
    const Tqn::SketchContour& contour = *current->contours[ci];
    const Tqn::VariantCurve2D& stored = contour.curve().curve(ei);
    if (Tqn::distanceSquared(stored.centre(), m_arc.centre()) <= kToolPointToleranceSquared
        && std::fabs(stored.radius() - m_arc.radius()) < 0.001 && (stored.sweep < 0.0) == (m_arc.sweep < 0.0))
        return true;
    Tqn::Sketch copy = *current;
    Tqn::Sketch::ElementList listed;
    Tqn::CompositeCurve2D chain;
    std::vector<Tqn::SketchContour::DisplayInfoPtr> infos;
    const auto& curves = contour.curve().curves();
    const auto infoOf = [&contour](size_t i) {
        return i < contour.displayInfos().size() ? contour.displayInfo(i) : Tqn::SketchContour::DisplayInfoPtr();
    };
    for (size_t i = 0; i < ei; ++i) {
        chain.append(curves[i]);
        infos.push_back(infoOf(i));
    }
    const bool closed = Tqn::distanceSquared(m_arc.start, m_arc.endPoint()) <= kToolPointToleranceSquared;
    if (closed && ei != 0 && ei + 1 != curves.size()) {
        // A full circle cannot stay inside a chain: it becomes a contour of its own.
        auto own
            = std::make_shared<Tqn::SketchContour>(contour.name(), Tqn::CompositeCurve2D::fromCurve(m_arc), infoOf(ei));
        copy.contours.push_back(own);
        listed[copy.contours.size() - 1].insert(0);
    }
    else {
        listed[ci].insert(chain.size());
        chain.append(m_arc);
        infos.push_back(infoOf(ei));
    }
    for (size_t i = ei + 1; i < curves.size(); ++i) {
        chain.append(curves[i]);
        infos.push_back(infoOf(i));
    }
    copy.contours[ci] = rebuiltContour(contour, chain, infos);
    drawingWidget()->commitSketch(SketchCommit::edit(std::move(copy), listed, false));
    return true;
}

void ChangeArcRadiusState::paint(QPainter& painter)
{
    DraggingState::paint(painter);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    Tqn::QtSketchPaintTarget target(painter);
    Tqn::SketchPainter sketchPainter(target, view->transform());
    Tqn::setPreviewPen(sketchPainter);
    sketchPainter.drawArcSegment(m_arc);
    painter.restore();
    dimensionLabels().paint(painter, view->transform());
}

} // namespace DrawingModule
