#pragma once
// The draw line tool: one pass picks a start and an end (both snapped to the drawing's
// vertices, to perpendicular feet and to alignment), lets the user type the length and the
// angle to the elements already leaving the start, and adds the line as one history step. The
// tool then starts again, so that the new line's ends are snap points of the next one.

#include <QtCore/QObject>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "sketch/Point.h"
#include "workshop/draw/tools/DraggingState.h"

namespace DrawingModule {

class DrawLineState : public QObject, public DraggingState {
    Q_OBJECT
public:
    // Direction angle (as atan2 gives it) of an element leaving the start -> its longest length.
    using ConnectionSet = std::map<double, double>;
    using Connection = ConnectionSet::const_iterator;

    // The elements beside the line's direction: none when there is no line angle.
    struct AdjacentConnections {
        std::optional<double> lineAngle;
        Connection clockwise;
        Connection counterClockwise;
    };

    enum class Step : int32_t { Start = 0, End = 1, Values = 2 };

    DrawLineState(DrawingModuleState& previous, QString toolName);
    ~DrawLineState() override;

    void enter() override;
    void paint(QPainter& painter) override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> onEnter() override;
    bool onEscape(std::unique_ptr<State>& next) override;
    bool commit() override;
    bool hitTest(Tqn::Point2D world, QCursor& cursor) override;
    void dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers) override;

    Tqn::Point2D snapPoint(QPoint position, Qt::KeyboardModifiers modifiers);
    AdjacentConnections adjacentConnections() const;
    void recordConnection(Tqn::Point2D point);

    Step step() const { return m_step; }
    Tqn::Point2D startPoint() const { return m_start; }
    Tqn::Point2D endPoint() const { return m_end; }
    const ConnectionSet& connections() const { return m_connections; }
    const std::vector<Tqn::Point2D>& feet() const { return m_feet; }

private:
    void showStepInstruction();
    void fixStart();
    std::optional<Tqn::SketchFeature> lengthLabel(const Tqn::SketchPainter& painter) const;
    std::optional<Tqn::SketchFeature> angleLabel(const Tqn::SketchPainter& painter, bool clockwise) const;
    void applyLength(double v);
    void applyAngle(double v, bool clockwise);

    Step m_step = Step::Start;
    Tqn::Point2D m_start;
    Tqn::Point2D m_end;
    ConnectionSet m_connections;
    std::vector<Tqn::Point2D> m_feet;
    bool m_endOnFoot = false;
    // Escape dropped the line before this one: the first instruction says so.
    bool m_afterDroppedLine = false;
};

} // namespace DrawingModule
