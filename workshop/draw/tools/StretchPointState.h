#pragma once
// The tool that moves one corner of a contour between lines: by default the corner slides
// along one of its two lines (the guide line, the one nearer the pointer) and the other line
// turns; with Ctrl it moves freely. Lengths, an offset and angles can be typed.

#include <QtCore/QObject>

#include <optional>

#include "workshop/draw/tools/DraggingState.h"

namespace DrawingModule {

class StretchPointState : public QObject, public DraggingState {
    Q_OBJECT
public:
    // pointIndex: i is the start of element i; the element count is the end of the last one.
    StretchPointState(
        DrawingModuleState& previous, QString toolName, int32_t contour, int32_t pointIndex, Confirm confirm);

    void paint(QPainter& painter) override;
    void enter() override;
    std::unique_ptr<State> rightClick(QPoint position, Qt::KeyboardModifiers modifiers) override;
    bool isElementExcluded(int32_t contour, int32_t element) const override;
    bool commit() override;
    bool hitTest(Tqn::Point2D world, QCursor& cursor) override;
    void dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers) override;

    bool snapCornerToLine(const SnapLine& line);
    // The typed values, as the labels apply them.
    void applyLineLength(bool guideSide, double x);
    void applyOffset(double x);
    void applyInnerAngle(double x);
    void applyOuterAngle(bool guideSide, double x);

    Tqn::Point2D corner() const { return m_corner; }
    Tqn::Point2D guidePoint() const { return m_guidePoint; }
    Tqn::Point2D otherPoint() const { return m_otherPoint; }
    bool isOpenEnd() const { return m_openEnd; }
    bool isConstrained() const { return m_constrained; }

public slots:
    void startSnapPoint();

private:
    void chooseGuideSide(Tqn::Point2D p);
    // The point beyond the guide point (Q) or beyond the other point (R), when there is one.
    std::optional<Tqn::Point2D> beyond(bool guideSide) const;

    int32_t m_contour;
    int32_t m_pointIndex;
    bool m_constrained = true;
    bool m_openEnd = false;
    Tqn::Point2D m_guidePoint;
    Tqn::Point2D m_initialCorner;
    Tqn::Point2D m_otherPoint;
    Tqn::Point2D m_corner;
    // Q and R as read at the start, each with the far point it belongs to.
    std::optional<Tqn::Point2D> m_q;
    std::optional<Tqn::Point2D> m_r;
    Tqn::Point2D m_qVertex;
    Tqn::Point2D m_rVertex;
};

} // namespace DrawingModule
