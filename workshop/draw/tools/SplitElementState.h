#pragma once
// The tool that cuts one line or arc of a contour into two connected elements at a distance
// along it: the split point is dragged along the element (snapping to the x or y of other
// points), typed as the distance from either end, or snapped onto a picked line.

#include <QtCore/QObject>

#include <cstdint>

#include "sketch/VariantCurve2D.h"
#include "workshop/draw/tools/DraggingState.h"

namespace DrawingModule {

class DrawingWidget;

class SplitElementState : public QObject, public DraggingState {
    Q_OBJECT
public:
    // The contour and element must exist in the current sketch.
    SplitElementState(
        DrawingModuleState& previous, QString toolName, int32_t contour, int32_t element, Confirm confirm);

    void paint(QPainter& painter) override;
    void enter() override;
    std::unique_ptr<State> rightClick(QPoint position, Qt::KeyboardModifiers modifiers) override;
    bool isElementExcluded(int32_t contour, int32_t element) const override;
    bool commit() override;
    bool hitTest(Tqn::Point2D world, QCursor& cursor) override;
    void dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers) override;

    // The distance of the split point from the element's start, clamped to the element.
    void setSplitLength(double length);
    double splitLength() const { return m_splitLength; }
    double length() const { return m_length; }
    const Tqn::VariantCurve2D& element() const { return m_element; }
    Tqn::Point2D splitPoint() const { return m_element.pointAtStation(m_splitLength); }
    bool snapToLine(const SnapLine& line);

public slots:
    void startSnapPoint();

private:
    bool splits() const;

    int32_t m_contour;
    int32_t m_elementIndex;
    Tqn::VariantCurve2D m_element;
    double m_length = 0.0;
    double m_splitLength = 0.0;
};

// Connects the Split action: one selected element (an arc, or a line longer than the point
// tolerance) starts the tool on it; otherwise the user picks one first. After each split the
// action runs again for the next element.
void installSplitTool(DrawingWidget& widget);

} // namespace DrawingModule
