#pragma once
// The Nest module's select tool and resting state: a click picks a piece (Shift toggles it)
// or a slab near its working area's edge, a drag moves the selected pieces and a Ctrl drag
// turns them about their common centre; one whole drag is one undo step, a click none.

#include <optional>
#include <variant>

#include <QtCore/QPoint>

#include "workshop/nest/NestingState.h"

namespace NestingModule {

// The turn about centre that takes the direction of from onto that of to; none when from is
// the centre itself, which names no direction.
std::optional<Tqn::Transformation2D> turnAbout(Tqn::Point2D centre, Tqn::Point2D from, Tqn::Point2D to);

class NestingDefaultState : public NestingState {
public:
    struct Hit {
        enum Kind { Nothing = 0, Piece = 1, Slab = 2 };
        Kind kind = Nothing;
        int32_t index = -1;
    };

    NestingDefaultState(const NestingState& previous, QString name);

    void enter() override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseRelease(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;

    // The piece on top at the point, else a slab whose working-area edge lies within 10
    // pixels, else nothing.
    Hit hitTest(QPoint position) const;

    // Whether a drag is under way (for the tests and the frame's cursor).
    bool isDragging() const { return std::holds_alternative<Dragging>(m_phase); }

private:
    struct Idle { };
    struct Pressed {
        QPoint position;
    };
    struct Dragging {
        Tqn::Point2D centre;
        Tqn::Point2D last;
    };

    void dragStep(Tqn::Point2D pointer, Qt::KeyboardModifiers modifiers);

    std::variant<Idle, Pressed, Dragging> m_phase;
};

} // namespace NestingModule
