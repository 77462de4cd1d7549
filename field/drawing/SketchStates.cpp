/*
 * Turns mouse input into changes of a sketch or of its view. A press or release handler returns
 * null to stay in its state, or a new state that the widget then installs. Positions arrive in
 * widget pixels and go through the widget's toSketch before they meet sketch geometry. Pan and
 * zoom change only the view and own the tool they interrupted, while the other states pick, edit
 * or add sketch elements. Edits go to the widget's editable sketch and are announced with
 * emitSketchChanged, and update schedules the repaint.
 */
#include "drawing/SketchStates.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>

#include "base/text/DisplayState.h"
#include "base/text/HostSettings.h"
#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "sketch/CopyOnWrite.h"

namespace FieldDrawing {

namespace SketchEditor {

using Tqn::Point2D;

namespace {

constexpr uint32_t kHighlightColor = 0xFF00C000u;
// Slack for a label centre that was put on an extension line: rounding can leave it 1e-12 beyond,
// and it must still count as on the line, or a sideways move would push it outside.
constexpr double kPlacementEpsilon = 0.000001;

QFont dimensionQFont()
{
    const Tqn::FontSpec spec = Tqn::dimensionFont();
    return QFont(spec.family, spec.pointSize, spec.weight, spec.italic);
}

// Projects p onto the line through a and b and clamps the foot to the segment. From (0,0) to
// (10,0), the point (13,4) gives t = 1.3, clamped to 1, and so the distance 5. A segment of zero
// length measures to a.
double distanceToSegment(Point2D p, Point2D a, Point2D b)
{
    const Point2D ab = b - a;
    const double l2 = ab.lengthSquared();
    const double t = l2 > 0.0 ? std::clamp(Tqn::dot(p - a, ab) / l2, 0.0, 1.0) : 0.0;
    return (p - (a + ab * t)).length();
}

} // namespace

LabelBox labelBox(const Tqn::SketchFeature& feature)
{
    LabelBox b;
    std::visit(
        [&](const auto& body) {
            b.origin = body.position;
            b.size = body.size;
        },
        feature.body());
    b.direction = Tqn::featureTextDirection(feature);
    return b;
}

void setLabelPosition(Tqn::SketchFeature& feature, Point2D position)
{
    std::visit([&](auto& body) { body.position = position; }, feature.body());
}

void setLabelSize(Tqn::SketchFeature& feature, Point2D size)
{
    std::visit([&](auto& body) { body.size = size; }, feature.body());
}

// Adjusts only the part of delta along the dimension direction; the part across it passes through.
// A centre that ends between the two points, or on one of them, keeps delta as it is, and so does
// a zero or non-finite direction.
Point2D placeLinearLabel(const Tqn::LinearDimension& dimension, Point2D delta, double z)
{
    const Point2D d = Tqn::normalized(dimension.direction);
    if (!d.isFinite() || !(d.lengthSquared() > 0.0))
        return delta;
    const Point2D n { -d.y, d.x };
    const double w = dimension.size.x;
    const Point2D c = dimension.position + d * (w / 2.0) + n * (dimension.size.y / 2.0);
    const Point2D moved = c + delta;
    const double u = Tqn::dot(moved - dimension.p1, d);
    const double v = Tqn::dot(moved - dimension.p2, d);
    // u and v are signed distances along d. A negative hi puts the centre before both points, a
    // positive lo puts it past both, and that value is then the distance to the nearer line.
    const double lo = std::min(u, v);
    const double hi = std::max(u, v);
    const double t = Tqn::dot(delta, d);
    if (hi < -kPlacementEpsilon) {
        // Moving back in cancels hi, so the centre lands on the line. Otherwise it ends w / 2 + z
        // before the line: with w = 10 and z = 0, a centre at -3 or at -15 goes to -5.
        if (t > kPlacementEpsilon)
            return delta - d * hi;
        return delta - d * (w / 2.0 + z + hi);
    }
    if (lo > kPlacementEpsilon) {
        // A delta with no part along d counts as outward, here and above, so sizing, which passes
        // a zero delta, keeps an outside label outside.
        if (t >= -kPlacementEpsilon)
            return delta + d * (w / 2.0 + z - lo);
        return delta - d * lo;
    }
    return delta;
}

FeatureHit hitFeature(const Tqn::Sketch& sketch, Point2D p, double j)
{
    FeatureHit best { -1, std::numeric_limits<double>::max() };
    for (size_t i = 0; i < sketch.features.size(); ++i) {
        if (!sketch.features[i])
            continue;
        const LabelBox box = labelBox(*sketch.features[i]);
        const double a = Tqn::dot(p - box.origin, box.direction);
        const double b = Tqn::dot(p - box.origin, box.normal());
        const double w = box.size.x;
        const double h = box.size.y;
        if (!(a >= -j && a <= w + j && b >= -j && b <= h + j))
            continue;
        // The nearest edge ranks overlapping labels: in a 40 by 10 box the point (20, 4) scores
        // min(20, 20, 4, 6) = 4. The comparison below is strict, so a tie keeps the lower index.
        const double distance = std::min({ std::fabs(a), std::fabs(w - a), std::fabs(b), std::fabs(h - b) });
        if (distance < best.distance)
            best = { static_cast<int>(i), distance };
    }
    return best;
}

// --- painting -----------------------------------------------------------------------------------

Painter::Painter(QPainter& painter, const Tqn::Transformation2D& view, double lineWidthFactor, bool labelFrames,
    const Tqn::SketchFeature* highlighted)
    : QtTargetHolder(painter)
    , Tqn::SketchPainter(qtTarget, view, lineWidthFactor)
    , m_painter(painter)
    , m_labelFrames(labelFrames)
    , m_highlighted(highlighted)
{
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    m_painter.setFont(dimensionQFont());
}

Painter::~Painter()
{
    m_painter.restore();
}

void Painter::paintFeature(const Tqn::SketchFeature& feature, const Tqn::Transformation2D& placement)
{
    // Compares addresses, so the highlighted pointer must come from the very sketch that is
    // painted; an equal copy would not match.
    const bool highlighted = &feature == m_highlighted;
    const uint32_t colour = highlighted ? kHighlightColor : Tqn::hostDimensionColor();
    const double width = highlighted ? 2.0 : 1.0;
    setupPen(colour, width, {});
    Tqn::SketchPainter::paintFeature(feature, placement);
    if (!m_labelFrames)
        return;
    const LabelBox b = labelBox(feature);
    const Tqn::Transformation2D t = toDevice(placement);
    const Point2D along = b.direction * b.size.x;
    const Point2D across = b.normal() * b.size.y;
    const Point2D corners[] = { t.apply(b.origin), t.apply(b.origin + along), t.apply(b.origin + along + across),
        t.apply(b.origin + across), t.apply(b.origin) };
    setupPen(colour, width, { 1.0, 2.0 });
    target().drawPolyline(corners);
}

void paintSketch(QPainter& painter, const SketchWidget& widget, bool labelFrames, const Tqn::SketchFeature* highlighted,
    double lineWidthFactor)
{
    Painter p(painter, widget.viewTransform(), lineWidthFactor, labelFrames, highlighted);
    p.paintSketch(widget.sketch());
}

// --- transient states ---------------------------------------------------------------------------

TransientState::TransientState(StatePtr current)
    : State(current->m_widget)
{
    // The initialiser needs a non-null current and reads its widget before anything is moved.
    // Taking the state held by another transient keeps the chain one deep: select, then pan, then
    // zoom still cancels to select.
    m_toolButton = current->m_toolButton;
    if (auto* transient = dynamic_cast<TransientState*>(current.get()))
        m_previous = std::move(transient->m_previous);
    else
        m_previous = std::move(current);
}

StatePtr TransientState::cancel()
{
    if (!m_previous) {
        // Nothing to give back (it was given back already): the state without a tool.
        return State::cancel();
    }
    return std::move(m_previous);
}

StatePtr PanState::mousePressEvent(QPointF position)
{
    m_lastX = static_cast<int>(position.x());
    m_lastY = static_cast<int>(position.y());
    m_dragging = true;
    return nullptr;
}

void PanState::mouseMoveEvent(QPointF position)
{
    if (!m_dragging)
        return;
    const int x = static_cast<int>(position.x());
    const int y = static_cast<int>(position.y());
    Tqn::Transformation2D view = m_widget->viewTransform();
    // The view's translation is in widget pixels, so the travel is added unscaled: from x = 100 to
    // 108, m02 grows by 8 at any zoom.
    view.m02 += x - m_lastX;
    view.m12 += y - m_lastY;
    m_widget->setViewTransform(view);
    m_widget->update();
    m_lastX = x;
    m_lastY = y;
}

StatePtr PanState::mouseReleaseEvent(QPointF position)
{
    // Takes in the travel since the last move event; once m_dragging is cleared it would be
    // ignored.
    mouseMoveEvent(position);
    m_dragging = false;
    return nullptr;
}

void PanState::activate()
{
    emitPrompt(QCoreApplication::translate("SketchWidget::PanState", "Drag to pan the view."));
}

StatePtr ZoomState::mousePressEvent(QPointF position)
{
    m_anchor = m_widget->toSketch(position);
    m_lastY = static_cast<int>(position.y());
    m_dragging = true;
    return nullptr;
}

void ZoomState::mouseMoveEvent(QPointF position)
{
    if (!m_dragging)
        return;
    const int y = static_cast<int>(position.y());
    // Each pixel multiplies the scale by 1.005, so about 139 pixels of downward drag double it. A
    // scale already outside the limits is pulled to the nearer one by the first move.
    const double f = std::pow(1.005, y - m_lastY);
    const double c = m_widget->scale();
    const double e = std::clamp(f * c, kMinScale, kMaxScale);
    if (c > 0.0 && std::fabs(e - c) > 0.0) {
        const double k = e / c;
        const Tqn::Transformation2D old = m_widget->viewTransform();
        const Point2D a = old.apply(m_anchor);
        // Scales about the anchor's current pixel, so the pressed spot stays under the same point:
        // with k = 2 and a.x = 100 the offset is -100, 100 stays and 110 goes to 120. It
        // multiplies from the left because it works on the pixels that the old view yields.
        const Tqn::Transformation2D about { k, 0.0, a.x * (1.0 - k), 0.0, k, a.y * (1.0 - k) };
        m_widget->setViewTransform(about * old);
        m_widget->update();
    }
    m_lastY = y;
}

StatePtr ZoomState::mouseReleaseEvent(QPointF position)
{
    mouseMoveEvent(position);
    m_dragging = false;
    return nullptr;
}

void ZoomState::activate()
{
    emitPrompt(QCoreApplication::translate("SketchWidget::ZoomState", "Drag down to zoom in; drag up to zoom out."));
}

// --- select family ------------------------------------------------------------------------------

SelectState::SelectState(const State& previous)
    : State(previous.m_widget)
{
    // A press swaps select states without going through startTool, so the button is carried over
    // here.
    m_toolButton = previous.m_toolButton;
}

void SelectState::draw(QPainter& painter) const
{
    paintSketch(painter, *m_widget, true);
}

StatePtr SelectState::mousePressEvent(QPointF position)
{
    const double s = m_widget->scale();
    const double j = s > 0.0 ? 5.0 / s : 0.0;
    const FeatureHit hit = hitFeature(m_widget->sketch(), m_widget->toSketch(position), j);
    return onFeatureHit(hit.index, hit.distance);
}

// A miss returns a fresh SelectState, which drops any selection. The cast picks the constructor
// that takes a State; otherwise the copy constructor would match better.
StatePtr SelectState::onFeatureHit(int featureIndex, double)
{
    if (featureIndex < 0)
        return std::make_unique<SelectState>(static_cast<const State&>(*this));
    return std::make_unique<FeatureSelectedState>(*this, featureIndex);
}

// The selection is an index and not a pointer, because detach can replace the feature object and
// the list can shrink. Each use therefore checks range and null again.
FeatureSelectedState::FeatureSelectedState(const State& previous, int featureIndex)
    : SelectState(previous)
    , m_index(featureIndex)
{
}

void FeatureSelectedState::draw(QPainter& painter) const
{
    const auto& features = m_widget->sketch().features;
    const Tqn::SketchFeature* selected = m_index >= 0 && static_cast<size_t>(m_index) < features.size()
        ? features[static_cast<size_t>(m_index)].get()
        : nullptr;
    paintSketch(painter, *m_widget, true, selected);
}

void FeatureSelectedState::activate()
{
    const auto& features = m_widget->sketch().features;
    if (m_index < 0 || static_cast<size_t>(m_index) >= features.size() || !features[static_cast<size_t>(m_index)])
        return;
    if (const Tqn::SketchText* text = features[static_cast<size_t>(m_index)]->textData())
        emit m_widget->showTextControls(text->alignment);
    else
        emit m_widget->showFeatureControls();
}

void FeatureSelectedState::moveFeature(Point2D delta)
{
    auto& features = m_widget->editableSketch().features;
    if (m_index < 0 || static_cast<size_t>(m_index) >= features.size() || !features[static_cast<size_t>(m_index)])
        return;
    // Copies of the sketch can share feature objects, so this sketch needs its own before the
    // label is written.
    Tqn::SketchFeature& feature = Tqn::detach(features[static_cast<size_t>(m_index)]);
    if (const auto* linear = feature.as<Tqn::LinearDimension>())
        delta = placeLinearLabel(*linear, delta, 0.0);
    setLabelPosition(feature, labelBox(feature).origin + delta);
    emitSketchChanged();
    m_widget->update();
}

// Resizes the box about its centre in proportion; step is the change at each end of the diagonal.
// A 30 by 40 box with step 5 has l = 50, gw = 3 and gh = 4, and becomes 36 by 48.
void FeatureSelectedState::sizeFeature(double step)
{
    auto& features = m_widget->editableSketch().features;
    if (m_index < 0 || static_cast<size_t>(m_index) >= features.size() || !features[static_cast<size_t>(m_index)])
        return;
    const LabelBox box = labelBox(*features[static_cast<size_t>(m_index)]);
    const double w = box.size.x;
    const double h = box.size.y;
    const double l = std::hypot(w, h);
    if (!(l > 0.0))
        return;
    const double gw = step * w / l;
    const double gh = step * h / l;
    // A box is never shrunk below half its size in one step.
    if (step < 0.0 && (4.0 * std::fabs(gw) > w || 4.0 * std::fabs(gh) > h))
        return;
    Tqn::SketchFeature& feature = Tqn::detach(features[static_cast<size_t>(m_index)]);
    Point2D correction { 0.0, 0.0 };
    // The stored width is still the old one, so gw goes in as z: an outside centre is put w / 2 +
    // gw from the line, half the new width, and the edge meets the line again.
    if (const auto* linear = feature.as<Tqn::LinearDimension>())
        correction = placeLinearLabel(*linear, correction, gw);
    const Point2D d = box.direction;
    setLabelPosition(feature, box.origin + correction - Point2D { d.x * gw - d.y * gh, d.y * gw + d.x * gh });
    setLabelSize(feature, { w + 2.0 * gw, h + 2.0 * gh });
    emitSketchChanged();
    m_widget->update();
}

DeleteState::DeleteState(const State& previous)
    : SelectState(previous)
    , m_services(previous.m_widget->m_services)
{
}

StatePtr DeleteState::mousePressEvent(QPointF position)
{
    // Stored first, because the base handler calls onFeatureHit, which measures the strokes from
    // this point.
    m_pressed = m_widget->toSketch(position);
    return SelectState::mousePressEvent(position);
}

void DeleteState::activate()
{
    emitPrompt(QCoreApplication::translate("DeleteState", "Select the element to remove."));
}

// Removes the stroke or label nearest to the press. x starts at the label's edge distance, or at
// the largest double without a hit, so a stroke wins only if strictly nearer. The reach is
// constant on screen: 20 pixels are 5 sketch units at scale 4. Returning null keeps the tool
// active for the next element.
StatePtr DeleteState::onFeatureHit(int featureIndex, double distance)
{
    Tqn::Sketch& sketch = m_widget->editableSketch();
    double x = distance;
    int candidate = -1;
    for (size_t i = 0; i < sketch.drawings.size(); ++i) {
        const auto& drawing = sketch.drawings[i];
        if (!drawing)
            continue;
        for (size_t k = 0; k + 1 < drawing->size(); ++k) {
            const double d = distanceToSegment(m_pressed, (*drawing)[k], (*drawing)[k + 1]);
            if (d < x) {
                x = d;
                candidate = static_cast<int>(i);
            }
        }
    }
    // Nothing within reach (also no label at all): a warning, and nothing is removed.
    if (!(x * m_widget->scale() <= kReachPixels) || (candidate < 0 && featureIndex < 0)) {
        if (m_services && m_services->sound)
            m_services->sound->warnBeep();
        return nullptr;
    }
    if (candidate >= 0)
        sketch.drawings.erase(sketch.drawings.begin() + candidate);
    else
        sketch.features.erase(sketch.features.begin() + featureIndex);
    m_widget->update();
    emitSketchChanged();
    return nullptr;
}

// --- freehand drawing ---------------------------------------------------------------------------

DrawState::DrawState(const State& previous)
    : State(previous.m_widget)
{
    m_toolButton = previous.m_toolButton;
}

void DrawState::activate()
{
    emitPrompt(QCoreApplication::translate("SketchWidget::DrawState", "Freehand drawing"));
}

StatePtr DrawState::mousePressEvent(QPointF position)
{
    m_points.clear();
    m_points.push_back(position);
    m_widget->update();
    return nullptr;
}

void DrawState::mouseMoveEvent(QPointF position)
{
    if (m_points.empty())
        return;
    const QPointF step = position - m_points.back();
    // Measured from the last kept point, so slow movement still adds up: a step of (1, 0) gives 1
    // and is dropped, (1, 1) gives 2 and is kept.
    if (step.x() * step.x() + step.y() * step.y() > 1.0) {
        m_points.push_back(position);
        m_widget->update();
    }
}

StatePtr DrawState::mouseReleaseEvent(QPointF position)
{
    mouseMoveEvent(position);
    // A single point is no stroke.
    if (m_points.size() < 2)
        return nullptr;
    auto drawing = std::make_shared<Tqn::Drawing>();
    for (const QPointF& p : m_points)
        drawing->push_back(m_widget->toSketch(p));
    m_widget->editableSketch().drawings.push_back(std::move(drawing));
    m_points.clear();
    emitSketchChanged();
    // The cached picture lacks the new stroke, and draw checks only its size and view, so it has
    // to be dropped here.
    m_cache = QPixmap();
    m_widget->update();
    return nullptr;
}

void DrawState::draw(QPainter& painter) const
{
    const QSize viewport = painter.viewport().size();
    if (m_cache.size() != viewport || !m_cacheView.fuzzyEquals(m_widget->viewTransform(), 0.0)) {
        m_cacheView = m_widget->viewTransform();
        m_cache = QPixmap(viewport);
        m_cache.fill(Qt::white);
        QPainter cachePainter(&m_cache);
        paintSketch(cachePainter, *m_widget);
    }
    painter.drawPixmap(0, 0, m_cache);
    if (m_points.size() < 2)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor::fromRgba(Tqn::hostDimensionColor()));
    pen.setWidthF(2.0);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    for (size_t i = 0; i + 1 < m_points.size(); ++i)
        painter.drawLine(m_points[i], m_points[i + 1]);
    painter.restore();
}

} // namespace SketchEditor

} // namespace FieldDrawing
