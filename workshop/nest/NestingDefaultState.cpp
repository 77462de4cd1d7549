/*
 * Turns mouse events into selection changes and drags of the selected pieces. A press runs hitTest
 * and, on a piece, arms a drag by setting m_phase to Pressed; mouseMove makes that Dragging once
 * the pointer has gone far enough and feeds dragStep, and release returns to Idle. The undo
 * snapshot is taken on the way from Pressed to Dragging, before the first transformation, so later
 * steps add none.
 */
#include "workshop/nest/NestingDefaultState.h"

#include <cmath>
#include <cstdlib>

#include <QtWidgets/QApplication>

#include "sketch/Distance2D.h"
#include "workshop/draw/panels/InstructionBarWidget.h"

namespace NestingModule {

std::optional<Tqn::Transformation2D> turnAbout(Tqn::Point2D c, Tqn::Point2D from, Tqn::Point2D to)
{
    const Tqn::Point2D u { from.x - c.x, from.y - c.y };
    const Tqn::Point2D v { to.x - c.x, to.y - c.y };
    if (std::fpclassify(u.x) == FP_ZERO && std::fpclassify(u.y) == FP_ZERO)
        return std::nullopt;
    // The cross and dot products give the signed angle whatever the two lengths are. With c (0,
    // 0), from (1, 0) and to (0, 2) they are 2 and 0, which atan2 makes a quarter turn.
    return Tqn::rotationAbout(std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y), c);
}

NestingDefaultState::NestingDefaultState(const NestingState& previous, QString name)
    : NestingState(previous, std::move(name))
{
}

void NestingDefaultState::enter()
{
    if (DrawingModule::InstructionBarWidget* bar = instructionBar()) {
        bar->setInputWidget(nullptr);
        bar->hide();
    }
}

NestingDefaultState::Hit NestingDefaultState::hitTest(QPoint position) const
{
    const Tqn::Nesting& nesting = controller()->currentNesting();
    const Tqn::Point2D world = view->toWorld(QPointF(position));
    // Walked from the last item down, so that the later of two overlapping pieces wins. Testing
    // before the decrement lets the unsigned index reach 0 without wrapping.
    for (size_t i = nesting.items.size(); i-- > 0;) {
        const Tqn::NestingItem& item = *nesting.items[i];
        if (!item.shape)
            continue;
        const Tqn::BoundingBox2D& box = item.shape->boundingBox();
        const std::optional<Tqn::Transformation2D> back = item.transformation.tryInverse();
        if (box.isEmpty() || !back)
            continue;
        // The point is taken into the piece's own coordinates, so the quick box test and the exact
        // outline test both use the untransformed shape.
        const Tqn::Point2D p = back->apply(world);
        const double e = Tqn::Nesting::kBoxTolerance;
        if (p.x < box.xmin - e || p.x > box.xmax + e || p.y < box.ymin - e || p.y > box.ymax + e)
            continue;
        if (item.shape->outline().contains(QPointF(p.x, p.y)))
            return { Hit::Piece, static_cast<int32_t>(i) };
    }
    const double t = view->pixelsToWorld(10.0);
    for (size_t i = 0; i < nesting.slabs.size(); ++i) {
        const Tqn::NestingSlab& placed = *nesting.slabs[i];
        if (!placed.slab)
            continue;
        const Tqn::SlabContour& area = placed.slab->workingArea;
        const Tqn::BoundingBox2D& box = area.boundingBox();
        if (box.isEmpty())
            continue;
        const Tqn::Point2D p { world.x - placed.translation.x, world.y - placed.translation.y };
        if (p.x < box.xmin - t || p.x > box.xmax + t || p.y < box.ymin - t || p.y > box.ymax + t)
            continue;
        if (Tqn::pointChainDistanceSquared(p, area.curve()) < t * t)
            return { Hit::Slab, static_cast<int32_t>(i) };
    }
    return {};
}

std::unique_ptr<Tqn::Shapes2DWidget::State> NestingDefaultState::mousePress(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    NestingController& c = *controller();
    const Hit hit = hitTest(position);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    if (hit.kind == Hit::Piece) {
        // A plain press on a piece already selected keeps the selection, so that several pieces
        // can be dragged together.
        if (shift)
            c.toggleItemSelection(hit.index);
        else if (!c.isItemSelected(hit.index))
            c.selectItem(hit.index);
        m_phase = Pressed { position };
        view->setCursor(Qt::ClosedHandCursor);
    }
    else if (!shift) {
        if (hit.kind == Hit::Slab)
            c.selectSlab(hit.index);
        else
            c.clearSelection();
    }
    return nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> NestingDefaultState::mouseMove(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    if (const Pressed* pressed = std::get_if<Pressed>(&m_phase)) {
        const int distance = QApplication::startDragDistance();
        const QPoint moved = position - pressed->position;
        if (std::abs(moved.x()) > distance || std::abs(moved.y()) > distance) {
            NestingController& c = *controller();
            c.pushSnapshot();
            const Tqn::Point2D centre = selectionCentre(c);
            // The drag starts at the press point, so its first step also covers the distance that
            // passed the threshold. pressed points into m_phase and is therefore read before the
            // assignment replaces it.
            m_phase = Dragging { centre, view->toWorld(QPointF(pressed->position)) };
        }
    }
    if (std::holds_alternative<Idle>(m_phase)) {
        const Hit hit = hitTest(position);
        if (hit.kind == Hit::Piece)
            view->setCursor(Qt::OpenHandCursor);
        else if (hit.kind == Hit::Slab && !modifiers.testFlag(Qt::ShiftModifier))
            view->setCursor(Qt::PointingHandCursor);
        else
            view->setCursor(Qt::ArrowCursor);
    }
    else if (std::holds_alternative<Dragging>(m_phase)) {
        dragStep(view->toWorld(QPointF(position)), modifiers);
    }
    return nullptr;
}

// Needs m_phase to be Dragging, else std::get throws. Ctrl is looked at in each step, so one drag
// can mix moves and turns: a move carries the centre along, and a later turn goes about where the
// selection then lies.
void NestingDefaultState::dragStep(Tqn::Point2D p, Qt::KeyboardModifiers modifiers)
{
    Dragging& drag = std::get<Dragging>(m_phase);
    Tqn::Transformation2D step;
    if (modifiers.testFlag(Qt::ControlModifier)) {
        const std::optional<Tqn::Transformation2D> turn = turnAbout(drag.centre, drag.last, p);
        // From the centre itself the step is left out and the next one starts from here.
        drag.last = p;
        if (!turn)
            return;
        step = *turn;
    }
    else {
        const Tqn::Point2D d { p.x - drag.last.x, p.y - drag.last.y };
        step = Tqn::Transformation2D::translation(d);
        drag.centre = { drag.centre.x + d.x, drag.centre.y + d.y };
    }
    drag.last = p;
    controller()->transformSelectedItems(step);
}

std::unique_ptr<Tqn::Shapes2DWidget::State> NestingDefaultState::mouseRelease(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    // Idle has to be set first: mouseMove then only picks the cursor for what is under the pointer
    // instead of dragging on.
    m_phase = Idle {};
    return mouseMove(position, modifiers);
}

} // namespace NestingModule
