#pragma once
// The element picker: a tool that needs a certain selection and finds the current one unfit
// hands the canvas to this state; the user clicks or bands elements until the count still to
// pick reaches exactly zero on a release, and the continuation gives the next state.

#include <QtCore/QPoint>

#include <cstdint>
#include <functional>
#include <memory>

#include "workshop/draw/editor/DrawingModuleState.h"

namespace DrawingModule {

class SelectState : public DrawingModuleState {
public:
    using Filter = std::function<bool(int32_t contour, int32_t element)>;
    using Continuation = std::function<std::unique_ptr<State>()>;

    SelectState(DrawingModuleState& previous, int32_t remaining, Filter filter, Continuation continuation);
    ~SelectState() override;

    void paint(QPainter& painter) override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseRelease(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;

    bool hitTest(Tqn::Point2D world, int32_t& contour, int32_t& element) const;
    int32_t remaining() const { return m_remaining; }
    int32_t mode() const { return m_mode; }

private:
    void pick(int32_t contour, int32_t element);

    int32_t m_remaining;
    Filter m_filter;
    Continuation m_continuation;
    int32_t m_mode = 0;
    QPoint m_pressPoint;
    QPoint m_currentPoint;
    int32_t m_hoverContour = -1;
    int32_t m_hoverElement = -1;
};

} // namespace DrawingModule
