/*
 * Owns a sketch, the transform from sketch to widget coordinates and one current tool state, and
 * leaves drawing and mouse handling to that state. A press or release may return a successor,
 * which handOver installs; the start methods build a state from the current one and install it
 * through startTool. The event handlers use m_state without a check, so it must not stay null.
 * Loading a sketch measures its box and fits the view, which then follows a resize while m_fitted
 * is set.
 */
#include "drawing/SketchWidget.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QtCore/QTimer>
#include <QtGui/QFontMetricsF>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include "base/text/DisplayState.h"
#include "drawing/SketchStates.h"
#include "drawing/TextAlignmentDialog.h"
#include "kit/KeyboardExtDlg.h"
#include "sketch/CopyOnWrite.h"
#include "sketch/OutlineMeasures.h"

namespace FieldDrawing {

using namespace SketchEditor;

// An empty bounding rectangle yields a default SketchBox, the same value that clearSketch stores.
// The four text flags tell fitSketchView which sides need extra room.
SketchBox computeSketchBox(const Tqn::Sketch& sketch)
{
    const Tqn::SketchBoundingRect r = Tqn::sketchBoundingRect(sketch, Tqn::Transformation2D::identity());
    SketchBox out;
    if (r.isEmpty())
        return out;
    out.box = Tqn::BoundingBox2D(r.x1, r.y1, r.x2, r.y2);
    out.left = r.textLeft;
    out.top = r.textTop;
    out.right = r.textRight;
    out.bottom = r.textBottom;
    return out;
}

Tqn::Transformation2D fitSketchView(const SketchBox& sketchBox, const QRectF& rect, double fontHeight)
{
    const double width = rect.width();
    const double height = rect.height();
    if (!(width > 0.0) || !(height > 0.0) || sketchBox.box.isEmpty())
        return Tqn::Transformation2D::identity();
    double minX = sketchBox.box.xmin;
    double minY = sketchBox.box.ymin;
    double maxX = sketchBox.box.xmax;
    double maxY = sketchBox.box.ymax;
    // Half the font height, turned from pixels into sketch units: a 100 wide box in a 200 pixel
    // rectangle with a 20 pixel font gives 100 * 10 / 200 = 5. It is added only on sides with
    // text.
    const double fx = (maxX - minX) * (0.5 * fontHeight / width);
    const double fy = (maxY - minY) * (0.5 * fontHeight / height);
    if (sketchBox.left)
        minX -= fx;
    if (sketchBox.right)
        maxX += fx;
    if (sketchBox.top)
        maxY += fy;
    if (sketchBox.bottom)
        minY -= fy;
    // A box without extent in one direction is fitted by the other; a point has no scale to
    // fit, so it keeps the identity rather than dividing by zero.
    const double sy = maxY > minY ? 0.9 * height / (maxY - minY) : HUGE_VAL;
    const double sx = maxX > minX ? 0.9 * width / (maxX - minX) : HUGE_VAL;
    // The smaller scale lets both directions fit in 90 percent of the rectangle: a 100 by 50 box
    // in 200 by 200 gives 1.8 and 3.6, so 1.8 is used.
    const double s = std::min(sx, sy);
    if (!std::isfinite(s) || !(s > 0.0))
        return Tqn::Transformation2D::identity();
    const double cx = (minX + maxX) / 2.0;
    const double cy = (minY + maxY) / 2.0;
    // The offsets bring the box centre to the rectangle's centre. The scale for y is negative
    // because sketch y runs up and widget y runs down, which is why text at the top raises maxY.
    return { s, 0.0, width / 2.0 + rect.x() - cx * s, 0.0, -s, height / 2.0 + rect.y() + cy * s };
}

// --- State --------------------------------------------------------------------------------------

SketchWidget::State::State(SketchWidget* owner)
    : m_widget(owner)
{
}

SketchWidget::State::~State() = default;

void SketchWidget::State::draw(QPainter& painter) const
{
    paintSketch(painter, *m_widget);
}

// Null means that the current state stays, since handOver ignores it; the base state does not
// react to the mouse.
std::unique_ptr<SketchWidget::State> SketchWidget::State::mousePressEvent(QPointF)
{
    return nullptr;
}

std::unique_ptr<SketchWidget::State> SketchWidget::State::mouseReleaseEvent(QPointF)
{
    return nullptr;
}

void SketchWidget::State::mouseMoveEvent(QPointF) { }

// The empty prompt clears what the tool before it had shown.
void SketchWidget::State::activate()
{
    emitPrompt(QString());
}

std::unique_ptr<SketchWidget::State> SketchWidget::State::cancel()
{
    // The state without a tool has no button: the one switched off stays off, so that its next
    // press starts the tool again.
    return std::make_unique<State>(m_widget);
}

void SketchWidget::State::emitSketchChanged()
{
    emit m_widget->sketchChanged(m_widget->m_sketch);
}

void SketchWidget::State::emitPrompt(const QString& text)
{
    emit m_widget->setPrompt(text);
}

// --- SketchWidget -------------------------------------------------------------------------------

SketchWidget::SketchWidget(QWidget* parent)
    : QWidget(parent)
{
    m_state = std::make_unique<State>(this);
    emit setPrompt(QStringLiteral(""));
}

SketchWidget::~SketchWidget() = default;

// The length of the transform's first column, in pixels per sketch unit, so a mirrored y or a
// rotation does not affect it.
double SketchWidget::scale() const
{
    return std::sqrt(m_view.m00 * m_view.m00 + m_view.m10 * m_view.m10);
}

// A view that cannot be inverted maps each point to the sketch origin.
Tqn::Point2D SketchWidget::toSketch(QPointF widgetPoint) const
{
    const auto inverse = m_view.tryInverse();
    return inverse ? inverse->apply({ widgetPoint.x(), widgetPoint.y() }) : Tqn::Point2D { 0.0, 0.0 };
}

QPointF SketchWidget::toWidget(Tqn::Point2D sketchPoint) const
{
    const Tqn::Point2D p = m_view.apply(sketchPoint);
    return { p.x, p.y };
}

double SketchWidget::dimensionFontHeight() const
{
    const Tqn::FontSpec spec = Tqn::dimensionFont();
    QFont font(spec.family, spec.pointSize, spec.weight, spec.italic);
    return QFontMetricsF(font).height();
}

void SketchWidget::zoomToFit()
{
    // Edits change the sketch without measuring it again, so the box is renewed before the fit
    // that reads it.
    m_box = computeSketchBox(m_sketch);
    m_view = fitSketchView(m_box, QRectF(rect()), dimensionFontHeight());
    m_fitted = true;
    update();
}

void SketchWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_fitted)
        m_view = fitSketchView(m_box, QRectF(rect()), dimensionFontHeight());
}

// Destroys the active state at once, along with any tool that a pan or zoom state was holding. The
// base state belongs to no button, hence the null.
void SketchWidget::installBaseState()
{
    m_state.reset();
    m_state = std::make_unique<State>(this);
    emit setPrompt(QStringLiteral(""));
    m_state->activate();
    m_state->m_toolButton = nullptr;
}

void SketchWidget::setSketch(const Tqn::Sketch& sketch)
{
    m_sketch = sketch;
    m_box = computeSketchBox(m_sketch);
    m_view = fitSketchView(m_box, QRectF(rect()), dimensionFontHeight());
    m_fitted = true;
    installBaseState();
    update();
}

// Keeps the view, so the user's pan and zoom survive the exchange; only without a measured box is
// the sketch loaded and fitted afresh. The tool is reset because a selected index refers to the
// old feature list.
void SketchWidget::replaceSketch(const Tqn::Sketch& sketch)
{
    if (m_box.box.isEmpty())
        return setSketch(sketch);
    m_sketch = sketch;
    installBaseState();
    update();
}

void SketchWidget::clearSketch()
{
    m_sketch = Tqn::Sketch();
    m_box = SketchBox();
    m_view = Tqn::Transformation2D::identity();
    m_fitted = false;
    installBaseState();
    update();
}

// Returns the button of the state that takes over: that of the interrupted tool after a pan or
// zoom, or null for the base state. Activating it again restores its prompt.
QAbstractButton* SketchWidget::cancelTool()
{
    std::unique_ptr<State> next = m_state->cancel();
    m_state = std::move(next);
    m_state->activate();
    update();
    return m_state->m_toolButton;
}

// The caller has already built next from the old state, which the assignment destroys. The button
// set here replaces the one that a constructor may have copied.
void SketchWidget::startTool(std::unique_ptr<State> next, QAbstractButton* button)
{
    m_state = std::move(next);
    m_state->activate();
    m_state->m_toolButton = button;
    update();
}

// Pan and zoom take ownership of the current state, so m_state is null from the move until
// startTool assigns the new one.
void SketchWidget::startPan(QAbstractButton* button)
{
    startTool(std::make_unique<PanState>(std::move(m_state)), button);
}

void SketchWidget::startZoom(QAbstractButton* button)
{
    startTool(std::make_unique<ZoomState>(std::move(m_state)), button);
}

// Unlike pan and zoom, this tool and those below only read the current state while they are built;
// it is then destroyed, and cancelling does not bring it back.
void SketchWidget::startSelect(QAbstractButton* button)
{
    startTool(std::make_unique<SelectState>(*m_state), button);
}

void SketchWidget::startDelete(QAbstractButton* button)
{
    startTool(std::make_unique<DeleteState>(*m_state), button);
}

void SketchWidget::startDraw(QAbstractButton* button)
{
    startTool(std::make_unique<DrawState>(*m_state), button);
}

void SketchWidget::startText(QAbstractButton* button)
{
    startTool(std::make_unique<AddTextState>(*m_state), button);
}

void SketchWidget::startDimension(QAbstractButton* button, Tqn::Point2D direction)
{
    startTool(std::make_unique<AddDimensionState>(*m_state, direction), button);
}

void SketchWidget::startRadius(QAbstractButton* button)
{
    startTool(std::make_unique<AddRadiusState>(*m_state), button);
}

void SketchWidget::startAngle(QAbstractButton* button)
{
    startTool(std::make_unique<AddAngleState>(*m_state), button);
}

void SketchWidget::startAbbreviation(QAbstractButton* button)
{
    startTool(std::make_unique<AddAbbreviationState>(*m_state), button);
}

// Uses m_textEntry in place of the dialog when it is set. A cancelled dialog gives nullopt, which
// differs from an accepted empty text. The timer fires only once exec runs its event loop, so the
// keyboard is requested after the dialog has started.
std::optional<QString> SketchWidget::askText(const QString& title, const QString& initial)
{
    if (m_textEntry)
        return m_textEntry(title, initial);
    Kit::ModalKeyboardDialog dialog(this, Qt::Dialog | Qt::FramelessWindowHint);
    dialog.m_title = title;
    dialog.m_text = initial;
    QTimer::singleShot(0, &dialog, &Kit::ModalKeyboardDialog::showKeyboard);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.m_text;
}

void SketchWidget::handOver(std::unique_ptr<State> next)
{
    if (!next)
        return;
    std::unique_ptr<State> old = std::exchange(m_state, std::move(next));
    m_state->activate();
    update();
    old.reset();
}

void SketchWidget::moveFeature(QPointF pixels)
{
    auto* selected = dynamic_cast<FeatureSelectedState*>(m_state.get());
    if (!selected)
        return;
    const auto inverse = m_view.tryInverse();
    if (!inverse)
        return;
    // A movement has no position, so only the linear part of the inverse applies. In a fitted view
    // at scale 2, (0, -10) pixels becomes (0, 5) in the sketch.
    selected->moveFeature(inverse->applyVector({ pixels.x(), pixels.y() }));
}

// Dividing by the scale makes the step the same on screen at any zoom: 20 pixels at scale 4 are 5
// sketch units at each end of the label's diagonal.
void SketchWidget::sizeFeature(double pixels)
{
    auto* selected = dynamic_cast<FeatureSelectedState*>(m_state.get());
    const double s = scale();
    if (selected && s > 0.0)
        selected->sizeFeature(pixels / s);
}

void SketchWidget::moveFeatureLeft()
{
    moveFeature({ -10.0, 0.0 });
}

void SketchWidget::moveFeatureUp()
{
    moveFeature({ 0.0, -10.0 });
}

void SketchWidget::moveFeatureDown()
{
    moveFeature({ 0.0, 10.0 });
}

void SketchWidget::moveFeatureRight()
{
    moveFeature({ 10.0, 0.0 });
}

void SketchWidget::sizeFeatureDown()
{
    sizeFeature(-20.0);
}

void SketchWidget::sizeFeatureUp()
{
    sizeFeature(20.0);
}

namespace {

// The selected text feature, or null in any other state or for another kind.
Tqn::SketchFeaturePtr* selectedText(SketchWidget::State& state, Tqn::Sketch& sketch)
{
    auto* selected = dynamic_cast<FeatureSelectedState*>(&state);
    if (!selected || selected->m_index < 0 || static_cast<size_t>(selected->m_index) >= sketch.features.size())
        return nullptr;
    // The address of the list slot is returned, not the feature, so that detach can put a new
    // object into the sketch. It holds only while the list is unchanged.
    Tqn::SketchFeaturePtr& feature = sketch.features[static_cast<size_t>(selected->m_index)];
    return feature && feature->textData() ? &feature : nullptr;
}

} // namespace

void SketchWidget::editText()
{
    Tqn::SketchFeaturePtr* feature = selectedText(*m_state, m_sketch);
    if (!feature)
        return;
    const QString old = QString::fromStdString((*feature)->textData()->text);
    const std::optional<QString> entered = askText(tr("Edit text"), old);
    if (!entered || entered->isEmpty() || *entered == old)
        return;
    // The dialog ran an event loop: the selection may have gone meanwhile.
    feature = selectedText(*m_state, m_sketch);
    if (!feature)
        return;
    auto& text = std::get<Tqn::SketchText>(Tqn::detach(*feature).body());
    text.text = entered->toStdString();
    emit sketchChanged(m_sketch);
    update();
}

void SketchWidget::changeTextAlignment()
{
    Tqn::SketchFeaturePtr* feature = selectedText(*m_state, m_sketch);
    if (!feature)
        return;
    const int old = (*feature)->textData()->alignment;
    TextAlignmentDialog dialog(this, old);
    if (dialog.exec() != QDialog::Accepted || dialog.m_alignment == old)
        return;
    // Looked up again for the same reason as in editText: exec ran an event loop.
    feature = selectedText(*m_state, m_sketch);
    if (!feature)
        return;
    std::get<Tqn::SketchText>(Tqn::detach(*feature).body()).alignment = dialog.m_alignment;
    emit sketchChanged(m_sketch);
    // Selecting a text announces its alignment only once, so the controls need the new value here.
    emit showTextControls(dialog.m_alignment);
    update();
}

void SketchWidget::setAbbreviation(const SketchAbbreviation& abbreviation)
{
    // Only the abbreviation state takes an abbreviation; no other state does anything with it.
    if (auto* state = dynamic_cast<AddAbbreviationState*>(m_state.get()))
        state->setAbbreviation(abbreviation);
}

void SketchWidget::mousePressEvent(QMouseEvent* event)
{
    // Positions are rounded to whole pixels before a state sees them.
    handOver(m_state->mousePressEvent(QPointF(event->position().toPoint())));
}

void SketchWidget::mouseReleaseEvent(QMouseEvent* event)
{
    handOver(m_state->mouseReleaseEvent(QPointF(event->position().toPoint())));
}

void SketchWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_state->mouseMoveEvent(QPointF(event->position().toPoint()));
}

void SketchWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Decided by the stored box and not by the sketch, so edits do not change it until the box is
    // measured again. Without a box the state is not asked to draw.
    if (m_box.box.isEmpty()) {
        painter.fillRect(rect(), Qt::lightGray);
        return;
    }
    painter.fillRect(rect(), Qt::white);
    painter.setClipRect(rect());
    m_state->draw(painter);
}

} // namespace FieldDrawing
