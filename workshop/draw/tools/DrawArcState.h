#pragma once
// The draw arc tool: the user picks the start, a point on the arc and the end (snapped to the
// drawing's vertices and their alignment); the arc can then be refined by typing its radius,
// length or span, by dragging its ends along its circle or its body, before a click away
// from the handles adds it as one history step and the tool starts again.

#include <QtCore/QObject>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "sketch/VariantCurve2D.h"
#include "workshop/draw/tools/DraggingState.h"

namespace DrawingModule {

// The arc through two or three points: two give the clockwise half circle from the first to
// the second; three the arc from the first to the third through the second (the full circle
// when the third is the first). None for coinciding or collinear points, a centre beyond the
// drawing's reach, or a radius outside what the arc tools take.
std::optional<Tqn::VariantCurve2D> threePointArc(const std::vector<Tqn::Point2D>& points);

class DrawArcState : public QObject, public DraggingState {
    Q_OBJECT
public:
    enum class Handle : int32_t { Start = 0, End = 1, Body = 2 };

    DrawArcState(DrawingModuleState& previous, QString toolName);
    ~DrawArcState() override;

    void enter() override;
    void paint(QPainter& painter) override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> onEnter() override;
    bool onEscape(std::unique_ptr<State>& next) override;
    bool commit() override;
    bool hitTest(Tqn::Point2D world, QCursor& cursor) override;
    void dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers) override;
    // Near an end of the complete arc: the menu that starts snapping that end to a picked line.
    std::unique_ptr<State> rightClick(QPoint position, Qt::KeyboardModifiers modifiers) override;

    Tqn::Point2D snapPoint(QPoint position, Qt::KeyboardModifiers modifiers);
    // The span (radians, at most a full turn): the start moves when it was the last end dragged.
    void setSweep(double sweep);
    void applyRadius(double radius);
    // Moves the end (endNearer) or the start along the circle to the line's crossing nearest
    // it; false when the line misses the circle.
    bool snapEndToLine(const SnapLine& line, bool endNearer);
    void startSnapEnd(bool endNearer);

    bool complete() const { return m_picked.size() == 3; }
    size_t pickedCount() const { return m_picked.size(); }
    const Tqn::VariantCurve2D& arc() const { return m_arc; }

private:
    void showStepInstruction();
    void addLabels();

    Tqn::VariantCurve2D m_arc;
    std::vector<Tqn::Point2D> m_savedByX;
    std::vector<Tqn::Point2D> m_savedByY;
    std::vector<Tqn::Point2D> m_picked;
    Tqn::Point2D m_hover;
    Handle m_handle = Handle::End;
    bool m_startMoves = false;
};

} // namespace DrawingModule
