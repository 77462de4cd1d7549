#pragma once
// The tool that adds an offset copy of one line or arc as a contour of its own: the distance
// is dragged (the copy's ends snapping to the x or y of other vertices), typed, or set by
// snapping one end of the copy onto a picked line. The element itself stays as it is; the
// copy joins the drawing only through the usual cutting and joining on commit.

#include <QtCore/QObject>

#include <cstdint>

#include "sketch/VariantCurve2D.h"
#include "workshop/draw/tools/DraggingState.h"

namespace DrawingModule {

class DrawingWidget;

class OffsetElementState : public QObject, public DraggingState {
    Q_OBJECT
public:
    // The contour and element must exist in the current sketch.
    OffsetElementState(
        DrawingModuleState& previous, QString toolName, int32_t contour, int32_t element, Confirm confirm);

    void paint(QPainter& painter) override;
    void enter() override;
    std::unique_ptr<State> rightClick(QPoint position, Qt::KeyboardModifiers modifiers) override;
    bool commit() override;
    bool hitTest(Tqn::Point2D world, QCursor& cursor) override;
    void dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers) override;

    // Offsets the element by the signed distance (positive to its left); a distance whose
    // offset fails (an arc shrunk to nothing) keeps the previous copy and answers false.
    bool applyOffset(double distance);
    const Tqn::VariantCurve2D& offsetElement() const { return m_offsetElement; }
    bool leftIsInside() const { return m_leftIsInside; }
    // Moves the copy so that the element's end nearer the last right-click (the start when
    // none was made) lands on the picked line; false for a line parallel to the offset.
    bool snapToLine(const SnapLine& line);

public slots:
    void startSnapPoint();

private:
    const Tqn::VariantCurve2D& element() const;

    int32_t m_contour;
    int32_t m_elementIndex;
    bool m_leftIsInside = false;
    Tqn::VariantCurve2D m_offsetElement;
    // Squared distances of the last right-click from the copy's start and end.
    double m_clickToStart = 0.0;
    double m_clickToEnd = 0.0;
};

// Connects the "Offset line/arc" action: one selected line or arc starts the tool on it;
// otherwise the user picks one first. A confirmation hands back the Select tool.
void installOffsetElementTool(DrawingWidget& widget);

} // namespace DrawingModule
