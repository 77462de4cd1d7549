#pragma once
// The tool that moves one line of a contour parallel to itself. A neighbouring line that is
// not parallel slides its corner along its own direction; any other neighbour stays and a
// connecting line is inserted; an open end simply moves across.

#include <QtCore/QObject>

#include <optional>

#include "workshop/draw/tools/DraggingState.h"

namespace DrawingModule {

class StretchLineState : public QObject, public DraggingState {
    Q_OBJECT
public:
    StretchLineState(DrawingModuleState& previous, QString toolName, int32_t contour, int32_t element, Confirm confirm);

    void paint(QPainter& painter) override;
    void enter() override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> rightClick(QPoint position, Qt::KeyboardModifiers modifiers) override;
    bool isElementExcluded(int32_t contour, int32_t element) const override;
    bool commit() override;
    bool hitTest(Tqn::Point2D world, QCursor& cursor) override;
    void dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers) override;

    // Both ends at perpendicular distance d from the initial line, each along its direction.
    void setOffset(double d);
    // Which end (0 start, 1 end) lies within reach of the widget point; the start on a tie.
    std::optional<int> endPointAt(QPoint position) const;
    bool snapEndPointToLine(int end, const SnapLine& line);
    Tqn::Point2D start() const { return m_start; }
    Tqn::Point2D end() const { return m_end; }

public slots:
    void onSnapPoint();

private:
    Tqn::Point2D normal() const;
    void startSnap(int end);

    int32_t m_contour;
    int32_t m_element;
    Tqn::Point2D m_start;
    Tqn::Point2D m_end;
    Tqn::Point2D m_initialStart;
    Tqn::Point2D m_initialEnd;
    std::optional<Tqn::Point2D> m_previousPoint;
    std::optional<Tqn::Point2D> m_nextPoint;
    Tqn::Point2D m_startDirection;
    Tqn::Point2D m_endDirection;
    bool m_previousIsLine = false;
    bool m_nextIsLine = false;
    bool m_pickingEndPoint = false;
    QCursor m_startCursor;
};

} // namespace DrawingModule
