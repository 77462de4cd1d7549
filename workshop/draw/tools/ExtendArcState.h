#pragma once
// The tool that lengthens or shortens the arc at a free end of an open contour: the moving
// end runs along the arc's circle (dragged, typed as arc length or span, or snapped to a
// picked line); centre, radius, turning sense and the other end stay.

#include <QtCore/QObject>

#include <optional>

#include "sketch/VariantCurve2D.h"
#include "workshop/draw/tools/DraggingState.h"

namespace DrawingModule {

class ExtendArcState : public QObject, public DraggingState {
    Q_OBJECT
public:
    // pointIndex: 0 for the contour's first point, its element count for the last.
    ExtendArcState(
        DrawingModuleState& previous, QString toolName, int32_t contour, int32_t pointIndex, Confirm confirm);

    void paint(QPainter& painter) override;
    void enter() override;
    std::unique_ptr<State> rightClick(QPoint position, Qt::KeyboardModifiers modifiers) override;
    bool isElementExcluded(int32_t contour, int32_t element) const override;
    bool commit() override;
    bool hitTest(Tqn::Point2D world, QCursor& cursor) override;
    void dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers) override;

    // The span (radians, at most a full turn) from the fixed end to the moving end.
    void setSpan(double span);
    bool snapToLine(const SnapLine& line);
    const Tqn::VariantCurve2D& arc() const { return m_arc; }
    Tqn::Point2D movingEnd() const;

public slots:
    void startSnapPoint();

private:
    bool movesStart() const { return m_pointIndex == 0; }
    void setMovingEnd(Tqn::Point2D p);

    int32_t m_contour;
    int32_t m_pointIndex;
    Tqn::VariantCurve2D m_arc;
};

} // namespace DrawingModule
