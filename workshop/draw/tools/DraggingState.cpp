/*
 * Runs the press, drag and release cycle of a drag tool, a second mode in which the user picks a
 * line to snap to, and a dialog field for typed dimensions. A press on something hitTest finds
 * leads from Idle to Pressed, a long enough move leads on to Dragging, where dragTo receives the
 * world position, and release returns to Idle; a press elsewhere commits. While m_snapCallback is
 * set, presses, moves and Escape serve the snap mode instead. DimensionEdit takes no part in these
 * phases and keeps its verdict on the input in its own style sheet.
 */
#include "workshop/draw/tools/DraggingState.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QMessageBox>

#include <cmath>
#include <numbers>

#include "base/text/Units.h"
#include "paint/PreviewPens.h"
#include "sketch/Distance2D.h"
#include "sketch/Sketch.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/tools/ToolSupport.h"
#include "workshop/widgets/DimensionExpression.h"
#include "workshop/widgets/RefusedInputStyle.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace DrawingModule {

namespace {

// Pick distance in screen pixels; pickReach turns it into a world length, so it feels the same at
// any zoom.
constexpr double kPickPixels = 7.5;

QString draggingText(const char* text)
{
    return QCoreApplication::translate("DraggingState", text);
}

QString snapLines()
{
    return bulletLine(draggingText(QT_TRANSLATE_NOOP("DraggingState", "Select the line to snap to.")))
        + QLatin1Char('\n') + bulletLine(draggingText(QT_TRANSLATE_NOOP("DraggingState", "Click anywhere to cancel.")));
}

// The limit is a squared length, so a segment must be longer than 0.001. This also keeps the
// normalization in paint away from a zero vector.
bool isRealLine(const SnapLine& line)
{
    return Tqn::distanceSquared(line.first, line.second) > 1e-6;
}

} // namespace

QString bulletLine(const QString& text)
{
    return instructionBullet() + text;
}

DraggingState::DraggingState(DrawingModuleState& previous, QString toolName, Phase phase, Confirm confirm)
    : DrawingModuleState(previous, std::move(toolName))
    , m_phase(phase)
    , m_hoverCursor(view->cursor())
    , m_confirm(std::move(confirm))
{
    // The guides hold their own copy of the grid step, which setGridSize must keep equal to the
    // one in the base class.
    m_guides.gridSize = previous.gridSize();
}

DraggingState::~DraggingState() = default;

void DraggingState::repaint()
{
    view->update();
}

double DraggingState::pixels(double count) const
{
    return worldPixels(*view, count);
}

double DraggingState::pickReach() const
{
    return pixels(kPickPixels);
}

void DraggingState::addDrawingGuidePoints()
{
    const Tqn::Sketch* s = sketch();
    if (s == nullptr)
        return;
    // Taking the first start and then each end lists a joint between two curves once. A closed
    // contour of four lines gives five points, its start being repeated as the last end.
    std::vector<Tqn::Point2D> points;
    for (const auto& contour : s->contours) {
        const auto& curves = contour->curve().curves();
        if (curves.empty())
            continue;
        points.push_back(curves.front().start);
        for (const Tqn::VariantCurve2D& c : curves)
            points.push_back(c.endPoint());
    }
    m_guides.addPoints(std::move(points));
}

void DraggingState::setGridSize(double step)
{
    DrawingModuleState::setGridSize(step);
    m_guides.gridSize = step;
}

void DraggingState::paint(QPainter& painter)
{
    DrawingModuleState::paint(painter);
    if (!m_snapCallback || !m_snapCandidate || !isRealLine(*m_snapCandidate))
        return;
    const QRect area = view->drawingArea();
    // Width plus height is never less than the diagonal: for 800 by 600 it is 1400 pixels against
    // 1000. An extension from a visible end therefore reaches the border in any direction.
    const double reach = pixels(area.width() + area.height());
    const Tqn::Point2D a = m_snapCandidate->first;
    const Tqn::Point2D b = m_snapCandidate->second;
    const Tqn::Point2D u = Tqn::normalized(b - a);
    const Tqn::Transformation2D& t = view->transform();
    const auto screen = [&t](Tqn::Point2D p) {
        const Tqn::Point2D s = t.apply(p);
        return QPointF(s.x, s.y);
    };
    painter.save();
    painter.setPen(Tqn::previewPen(Tqn::PreviewPen::Guide));
    painter.drawLine(screen(a), screen(a - u * reach));
    painter.drawLine(screen(b), screen(b + u * reach));
    painter.restore();
}

// Storing the callback is what switches the snap mode on. The old candidate is dropped first so
// that paint does not extend a line from an earlier pick.
void DraggingState::showSnapInstruction(SnapCallback callback)
{
    showInstruction(snapLines());
    m_snapCandidate.reset();
    m_snapCallback = std::move(callback);
    m_guides.clearGuides();
}

std::optional<SnapLine> DraggingState::findSnapLine(QPoint position) const
{
    const Tqn::Sketch* s = sketch();
    if (s == nullptr)
        return std::nullopt;
    const Tqn::Point2D p = view->toWorld(QPointF(position));
    // Squared distances are compared, starting from the squared reach, so a line farther away is
    // not found. The strict comparison lets the earlier line win a tie, and contours come before
    // cutouts.
    double best = pickReach() * pickReach();
    std::optional<SnapLine> found;
    for (size_t c = 0; c < s->contours.size(); ++c) {
        const auto& curves = s->contours[c]->curve().curves();
        for (size_t e = 0; e < curves.size(); ++e) {
            if (!curves[e].isLine() || isElementExcluded(static_cast<int32_t>(c), static_cast<int32_t>(e)))
                continue;
            const double d = Tqn::pointSegmentDistanceSquared(p, curves[e]);
            if (d < best) {
                best = d;
                found = SnapLine { curves[e].start, curves[e].second };
            }
        }
    }
    for (size_t j = 0; j < s->cutouts.size(); ++j) {
        if (isCutoutExcluded(static_cast<int32_t>(j)))
            continue;
        const Tqn::Cutout& cutout = *s->cutouts[j];
        for (const Tqn::SketchContour& contour : *cutout.contours) {
            for (const Tqn::VariantCurve2D& curve : contour.curve().curves()) {
                if (!curve.isLine())
                    continue;
                // A cutout's contours are kept in its own coordinates, so each line is placed in
                // the drawing before it is measured and returned.
                const Tqn::VariantCurve2D placed = curve.transformed(cutout.transformation);
                const double d = Tqn::pointSegmentDistanceSquared(p, placed);
                if (d < best) {
                    best = d;
                    found = SnapLine { placed.start, placed.second };
                }
            }
        }
    }
    return found;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> DraggingState::mousePress(QPoint position, Qt::KeyboardModifiers modifiers)
{
    if (m_snapCallback) {
        m_snapCandidate = findSnapLine(position);
        if (m_snapCandidate && isRealLine(*m_snapCandidate)) {
            // The callback may replace itself (a tool re-entering the mode): call a copy.
            const SnapCallback callback = m_snapCallback;
            // A refused line leaves the callback set, so the user can pick another one; a click on
            // no usable line falls through and ends the mode.
            if (!callback(*m_snapCandidate)) {
                showWarning(draggingText(QT_TRANSLATE_NOOP("DraggingState", "Cannot snap to the selected line."))
                    + QLatin1Char('\n') + snapLines());
                m_snapCandidate.reset();
                repaint();
                return nullptr;
            }
        }
        // The callback must be cleared before mouseMove is called below, or that call would look
        // for a snap line again instead of updating the hover cursor.
        m_snapCallback = nullptr;
        m_snapCandidate.reset();
        enter();
        repaint();
        (void)mouseMove(position, modifiers);
        return nullptr;
    }
    // Dimension labels get the press first, so a label lying over a draggable element wins.
    if (dimensionLabels().mousePress(position))
        return nullptr;
    // Only the hit matters here; the cursor hitTest supplies is discarded and m_hoverCursor stays
    // as it was.
    QCursor scratch;
    if (hitTest(view->toWorld(QPointF(position)), scratch)) {
        m_phase = Phase::Pressed;
        m_pressPosition = position;
        return nullptr;
    }
    // A press on empty space acts like the Enter key: it commits and may hand over to the next
    // tool.
    return onEnter();
}

std::unique_ptr<Tqn::Shapes2DWidget::State> DraggingState::mouseMove(QPoint position, Qt::KeyboardModifiers modifiers)
{
    if (m_snapCallback) {
        m_snapCandidate = findSnapLine(position);
        view->setCursor(m_snapCandidate && isRealLine(*m_snapCandidate) ? Qt::PointingHandCursor : Qt::ArrowCursor);
        repaint();
        return nullptr;
    }
    // Small jitter during a click does not start a drag. Once the distance is passed, the same
    // event goes on to dragTo, and the drag continues even if the pointer comes back to the press
    // point.
    if (m_phase == Phase::Pressed && Tqn::beyondDragDistance(m_pressPosition, position))
        m_phase = Phase::Dragging;
    if (m_phase == Phase::Dragging) {
        dragTo(view->toWorld(QPointF(position)), modifiers);
        return nullptr;
    }
    if (m_phase == Phase::Idle) {
        if (dimensionLabels().mouseMove(position))
            return nullptr;
        if (hitTest(view->toWorld(QPointF(position)), m_hoverCursor))
            view->setCursor(m_hoverCursor);
        else
            view->setCursor(Qt::ArrowCursor);
    }
    return nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> DraggingState::mouseRelease(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    // The phase is reset first, so the move that follows refreshes the hover cursor and does not
    // drag any further.
    m_phase = Phase::Idle;
    return mouseMove(position, modifiers);
}

std::unique_ptr<Tqn::Shapes2DWidget::State> DraggingState::onEnter()
{
    // A failed commit keeps the tool active. After a successful one, null is also returned when no
    // confirm function was given.
    if (!commit())
        return nullptr;
    return m_confirm ? m_confirm() : nullptr;
}

// Returns true when Escape was used up by leaving the snap mode; next is then emptied so that the
// tool stays. Otherwise next is left untouched.
bool DraggingState::onEscape(std::unique_ptr<State>& next)
{
    if (!m_snapCallback)
        return false;
    m_snapCallback = nullptr;
    m_snapCandidate.reset();
    enter();
    next.reset();
    return true;
}

void DraggingState::labelEdited()
{
    m_guides.clearGuides();
}

// ---- typed dimension of a dialog ----

DimensionEdit::DimensionEdit(QWidget* parent)
    : QLineEdit(parent)
{
    // Qt emits textEdited for user input only, so the setText calls in setValue do not come back
    // through onTextEdited.
    connect(this, &QLineEdit::textEdited, this, &DimensionEdit::onTextEdited);
}

// An empty style sheet means accepted, and isValid relies on this. Setting any other style on the
// field would make it count as refused.
void DimensionEdit::setAccepted(bool accepted)
{
    if (accepted == styleSheet().isEmpty())
        return;
    setStyleSheet(accepted ? QString() : QLatin1String(Tqn::kRefusedInputStyle));
}

// Takes radians for an angle and shows degrees: pi / 2 appears as 90.00, while the stored value
// keeps full precision. The value is stored even if the field is then marked as refused, and
// changed is not called.
void DimensionEdit::setValue(double v)
{
    if (value != nullptr)
        *value = v;
    if (kind == Angle) {
        const double degrees = v * 180.0 / std::numbers::pi;
        setText(QString::number(degrees, 'f', 2));
        setAccepted(std::isfinite(degrees) && degrees > 0.0 && degrees < maximumAngle);
    }
    else {
        setText(Tqn::formatLength(v));
        setAccepted(std::isfinite(v) && v > 0.0);
    }
}

bool DimensionEdit::isValid()
{
    if (styleSheet().isEmpty())
        return true;
    const QString text = kind == Angle
        ? tr("Please enter an angle between 0 and %1 degrees.").arg(QString::number(maximumAngle, 'g', 15))
        : tr("Please enter a length larger than 0.");
    QMessageBox::critical(parentWidget(), tr("Invalid input"), text, QMessageBox::Ok);
    setFocus();
    return false;
}

void DimensionEdit::onTextEdited(const QString& text)
{
    // The bytes need a named variable, because the string_view points into them without owning
    // them.
    const QByteArray utf8 = text.toUtf8();
    const Tqn::DimensionExpressionResult r
        = Tqn::evaluateDimensionExpression(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    // The evaluator refuses infinite and undefined results; a huge length that overflows in
    // the unit conversion is refused here as well.
    double converted = 0.0;
    bool accepted = r.valid && std::isfinite(r.value) && r.value > 0.0;
    if (accepted && kind == Angle) {
        // The limit is in degrees, so it is checked before the conversion to radians.
        accepted = r.value < maximumAngle;
        converted = r.value * std::numbers::pi / 180.0;
    }
    else if (accepted) {
        converted = r.value * Tqn::unitFactor(Tqn::currentUnitIndex());
        accepted = std::isfinite(converted);
    }
    setAccepted(accepted);
    // Refused text leaves the last accepted value in place and does not call changed.
    if (!accepted)
        return;
    const double old = value != nullptr ? *value : 0.0;
    if (value != nullptr)
        *value = converted;
    // The callback receives the difference, not the new value: going from 100 to 120 passes 20.
    // Without a value pointer the old value counts as 0, so the whole new value is passed.
    if (changed)
        changed(converted - old);
}

} // namespace DrawingModule
