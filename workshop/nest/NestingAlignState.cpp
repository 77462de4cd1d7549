/*
 * Runs the two steps of aligning pieces with the mouse. NestingAlignState turns a press into a
 * line by its distance to the offered candidates; the second pick takes one history snapshot,
 * moves the selection and hands the anchor and direction on to NestingOffsetState. That state
 * keeps its offsets as absolute numbers and moves the pieces by the difference from the last ones,
 * while its two InputOffset labels read and set them. The snapshot is taken once, before the first
 * move, and the offsets count from there, so the selection must stay the same until the tool ends.
 */
#include "workshop/nest/NestingAlignState.h"

#include <algorithm>
#include <cmath>

#include <QtGui/QPainter>

#include "paint/PreviewPens.h"
#include "paint/QtSketchPaintTarget.h"
#include "paint/SketchColours.h"
#include "sketch/Dimension.h"
#include "sketch/Distance2D.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/widgets/InputDimension.h"

namespace NestingModule {

namespace {

// How near the pointer must come to a line to pick it.
constexpr double kPickPixels = 7.5;
// The offset labels' text box: its least length and its height.
constexpr double kLabelMinPixels = 40.0;
constexpr double kLabelHeightPixels = 20.0;
// Directions closer than this to parallel make a label the along-label.
constexpr double kParallel = 0.999999999999;

// Pixels per world unit, read as the length of the matrix's first row, so a rotated or mirrored
// view gives the same number as an upright one.
double viewScale(const Tqn::Transformation2D& t)
{
    return std::hypot(t.m00, t.m01);
}

// One of the two offset labels: it shows the offset in its own direction, measured from the
// anchor's level to the selection's, and a typed distance moves the pieces that far along it.
class InputOffset : public Tqn::InputDimension {
public:
    InputOffset(NestingOffsetState& state, Tqn::Point2D own)
        : m_state(state)
        , m_own(own)
    {
    }

    std::optional<Tqn::SketchFeature> annotation(const Tqn::SketchPainter& painter) const override
    {
        const Tqn::Point2D offset = m_state.offsetVector();
        const Tqn::Point2D reference = m_state.centre() + offset;
        const Tqn::Point2D p = Tqn::perpendicular(m_own);
        // The label starts at the anchor's level in its own direction, but sideways it sits at the
        // centre of the moved pieces and so follows them. With the anchor at (0, 0), m_own (1, 0),
        // the centre (4, 3) and an offset of (10, 0), it runs from (0, 3) to (10, 3).
        const Tqn::Point2D from = m_state.anchor() + p * Tqn::dot(reference - m_state.anchor(), p);
        const double length = Tqn::dot(offset, m_own);
        const Tqn::Point2D to = from + m_own * length;
        const double scale = viewScale(painter.transformation());
        // Negated so that a scale that is not a number is refused along with zero; the division
        // below needs a positive one.
        if (!(scale > 0.0) || !to.isFinite())
            return std::nullopt;
        // Dividing by the scale turns pixels into world units: at 2 pixels a unit the box is at
        // least 20 units long and 10 high, however short the offset.
        const Tqn::Point2D size { std::max(std::fabs(length), kLabelMinPixels / scale), kLabelHeightPixels / scale };
        return Tqn::SketchFeature(Tqn::SketchFeature::Body(Tqn::layoutLinearDimension(to, size, to, from, -m_own)));
    }

    void apply(double typed) override
    {
        if (!std::isfinite(typed))
            return;
        // A negative entry turns the label round for good: its number is always a distance
        // in the label's current direction.
        if (typed < 0.0) {
            m_own = -m_own;
            typed = -typed;
        }
        // The typed distance is turned back into the state's signed numbers, and the other offset
        // is passed on unchanged. Typing -5 into a label that points along the line flips it and
        // gives an along of -5; typing 5 there afterwards gives -5 again, since the label now
        // points the other way.
        const Tqn::Point2D d = m_state.direction();
        const double along = Tqn::dot(m_own, d);
        if (std::fabs(along) >= kParallel)
            m_state.setOffsets(along > 0.0 ? typed : -typed, m_state.across());
        else
            m_state.setOffsets(m_state.along(), Tqn::cross(d, m_own) > 0.0 ? typed : -typed);
    }

private:
    NestingOffsetState& m_state;
    Tqn::Point2D m_own;
};

} // namespace

// ---- align

NestingAlignState::NestingAlignState(const NestingState& previous, QString name, FinishTool finish)
    : NestingState(previous, std::move(name))
    , m_finish(std::move(finish))
{
}

void NestingAlignState::enter()
{
    if (DrawingModule::InstructionBarWidget* bar = instructionBar())
        bar->setInputWidget(nullptr);
    showInstruction({ tr("Pick a line to use for alignment.") });
}

std::vector<AlignLine> NestingAlignState::candidates() const
{
    return alignCandidates(*controller(), m_firstLine.has_value());
}

std::optional<AlignLine> NestingAlignState::candidateAt(QPoint position) const
{
    const Tqn::Point2D p = view->toWorld(QPointF(position));
    // The pick radius is converted to world units so that it stays the same on screen at every
    // zoom; the comparisons below are between squared distances.
    const double t = view->pixelsToWorld(kPickPixels);
    std::optional<AlignLine> nearest;
    double best = t * t;
    for (const AlignLine& line : candidates()) {
        const double d = Tqn::pointSegmentDistanceSquared(p, Tqn::VariantCurve2D::line(line.p0, line.p1));
        if (d < best) {
            best = d;
            nearest = line;
        }
    }
    return nearest;
}

void NestingAlignState::paint(QPainter& p)
{
    NestingState::paint(p);
    // The fade goes over the finished nesting and under the lines, so that only what can be picked
    // stands out.
    p.fillRect(view->drawingArea(), QColor::fromRgba(Tqn::kFadeColor));
    const std::vector<AlignLine> lines = candidates();
    Tqn::QtSketchPaintTarget target(p);
    Tqn::SketchPainter painter(target, view->transform(), 3.0);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    Tqn::setPreviewPen(painter, 1.0);
    for (const AlignLine& line : lines)
        painter.drawLineSegment(Tqn::VariantCurve2D::line(line.p0, line.p1));
    for (const AlignLine& line : lines) {
        for (const Tqn::Point2D end : { line.p0, line.p1 }) {
            const QPointF at = view->toWidget(end);
            // Filled in widget coordinates, so the end marks stay 5 pixels wide at any zoom.
            p.fillRect(QRectF(at.x() - 2.5, at.y() - 2.5, 5.0, 5.0), QColor::fromRgba(Tqn::kMarkColor));
        }
    }
    // After the first pick the candidates leave out the selected pieces, so the picked line has to
    // be drawn on its own.
    if (m_firstLine) {
        painter.setupPen(Tqn::kGuideColor, 1.0, {});
        painter.drawLineSegment(Tqn::VariantCurve2D::line(m_firstLine->p0, m_firstLine->p1));
    }
}

std::unique_ptr<Tqn::Shapes2DWidget::State> NestingAlignState::mouseMove(QPoint position, Qt::KeyboardModifiers)
{
    view->setCursor(candidateAt(position) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    return nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> NestingAlignState::mousePress(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    const std::optional<AlignLine> picked = candidateAt(position);
    if (!picked)
        return nullptr;
    if (!m_firstLine) {
        m_firstLine = picked;
        showInstruction({ tr("Pick a line to align to.") });
        view->update();
        // The offered lines are now others: the cursor follows them.
        return mouseMove(position, modifiers);
    }
    const Alignment alignment = computeAlignment(*m_firstLine, *picked);
    NestingController& c = *controller();
    // The snapshot must come before the move: it is the state that Escape in the offset tool goes
    // back to.
    c.pushSnapshot();
    c.transformSelectedItems(alignment.transformation);
    // Built only after the move, because its constructor reads the centre of the selection where
    // the alignment left it.
    return std::make_unique<NestingOffsetState>(*this, name(), alignment.anchor, alignment.direction, m_finish);
}

void NestingAlignState::onEscape()
{
    if (m_finish)
        (void)m_finish();
}

// ---- offset

NestingOffsetState::NestingOffsetState(
    const NestingState& previous, QString name, Tqn::Point2D anchor, Tqn::Point2D direction, FinishTool finish)
    : NestingState(previous, std::move(name))
    , m_anchor(anchor)
    , m_direction(direction)
    , m_centre(selectionCentre(*previous.controller()))
    , m_finish(std::move(finish))
    , m_dimensions(std::make_unique<Tqn::InputDimensionSet>(view, [this] {
        if (view != nullptr)
            view->update();
    }))
{
    // The labels keep a reference to this state and read its offsets at each paint; the state owns
    // the set, so they do not outlive it.
    m_dimensions->add(std::make_unique<InputOffset>(*this, m_direction));
    m_dimensions->add(std::make_unique<InputOffset>(*this, Tqn::perpendicular(m_direction)));
}

// The set closes an open edit as it goes.
NestingOffsetState::~NestingOffsetState()
{
    // m_barHome is set only once a paint has found the box over the view, and m_bar turns null if
    // the box is deleted first.
    if (m_bar && m_barHome)
        m_bar->move(*m_barHome);
}

void NestingOffsetState::enter()
{
    if (DrawingModule::InstructionBarWidget* bar = instructionBar())
        bar->setInputWidget(nullptr);
    showInstruction({ tr("Enter offsets."), tr("Click anywhere to finish.") });
}

Tqn::Point2D NestingOffsetState::offsetVector() const
{
    return m_direction * m_along + Tqn::perpendicular(m_direction) * m_across;
}

void NestingOffsetState::setOffsets(double along, double across)
{
    // The offsets are absolute, but the pieces already carry the old ones, so only the difference
    // is applied: going from 10 to 25 along moves them by 15, and the same numbers again by
    // nothing. m_centre stays as it was, and adding offsetVector to it gives the present centre.
    const Tqn::Point2D before = offsetVector();
    m_along = along;
    m_across = across;
    controller()->transformSelectedItems(Tqn::Transformation2D::translation(offsetVector() - before));
    if (view != nullptr)
        view->update();
}

void NestingOffsetState::paint(QPainter& p)
{
    NestingState::paint(p);
    m_dimensions->paint(p, view->transform());
    keepInstructionClear();
}

void NestingOffsetState::keepInstructionClear()
{
    DrawingModule::InstructionBarWidget* bar = instructionBar();
    // Only a box that stands over the view: it is moved in the view's coordinates.
    if (bar == nullptr || view == nullptr || bar->parentWidget() != view || !bar->isVisible())
        return;
    // Home is noted once, before the first move; noted later, it would be a corner the box had
    // been moved to.
    if (!m_barHome) {
        m_bar = bar;
        m_barHome = bar->pos();
    }
    const QRect area = view->drawingArea();
    const QSize size = bar->size();
    // The same distance from the area's edges as from its top-left corner at home.
    const QPoint gap = *m_barHome - area.topLeft();
    // QRect::right is the last pixel inside, hence the 1. In an area 800 wide starting at 0, a box
    // 200 wide at home x 10 goes to 799 + 1 - 10 - 200 = 590 and so ends 10 short of the edge.
    const int right = area.right() + 1 - gap.x() - size.width();
    const int bottom = area.bottom() + 1 - gap.y() - size.height();
    const QPoint corners[] = { *m_barHome, { right, m_barHome->y() }, { m_barHome->x(), bottom }, { right, bottom } };
    QPoint target = *m_barHome;
    for (const QPoint& corner : corners) {
        const QRect box(corner, size);
        const bool clear = std::none_of(m_dimensions->dimensions().begin(), m_dimensions->dimensions().end(),
            [&](const std::unique_ptr<Tqn::InputDimension>& d) { return d->labelRect.intersects(box); });
        if (clear) {
            target = corner;
            break;
        }
    }
    // Moved once the painting is done: moving a child widget while its parent paints would
    // paint over the frame being drawn.
    if (target != bar->pos())
        QMetaObject::invokeMethod(
            bar,
            [moved = QPointer<QWidget>(bar), target] {
                if (moved)
                    moved->move(target);
            },
            Qt::QueuedConnection);
}

std::unique_ptr<Tqn::Shapes2DWidget::State> NestingOffsetState::mousePress(QPoint position, Qt::KeyboardModifiers)
{
    if (m_dimensions->mousePress(position)) {
        view->update();
        return nullptr;
    }
    // A null result keeps the current state, as it does after a press on a label.
    return m_finish ? m_finish() : nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> NestingOffsetState::mouseMove(QPoint position, Qt::KeyboardModifiers)
{
    // The cursor is reset only when no label has taken the move, so a cursor set for a label is
    // kept.
    if (!m_dimensions->mouseMove(position))
        view->setCursor(Qt::ArrowCursor);
    return nullptr;
}

void NestingOffsetState::onEscape()
{
    // One undo is enough: setOffsets takes no snapshot, so the latest one is from before the
    // alignment.
    controller()->undo();
}

} // namespace NestingModule
