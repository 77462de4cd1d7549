#pragma once
// The tool that joins two lines or arcs by a tangent arc: the radius is typed, the length
// that stays of either neighbour is typed, or a tangent point is dragged along its neighbour
// or snapped onto a picked line. The fillet's geometry is the kernel's fillet object; the
// tool only moves it and, on confirmation, replaces the two elements by what stays of them
// and the arc, as one undo step.

#include <QtCore/QObject>

#include <cstdint>
#include <memory>

#include "sketch/Fillet2D.h"
#include "sketch/SketchContour.h"
#include "workshop/draw/tools/DraggingState.h"

namespace DrawingModule {

class DrawingWidget;

class FilletState : public QObject, public DraggingState {
    Q_OBJECT
public:
    // The fillet's curve 0 comes from the first element, its curve 1 from the second.
    FilletState(DrawingModuleState& previous, QString toolName, std::unique_ptr<Tqn::Fillet2D> fillet, int32_t contour0,
        int32_t element0, int32_t contour1, int32_t element1, Confirm confirm);
    ~FilletState() override;

    void paint(QPainter& painter) override;
    void enter() override;
    std::unique_ptr<State> rightClick(QPoint position, Qt::KeyboardModifiers modifiers) override;
    bool isElementExcluded(int32_t contour, int32_t element) const override;
    bool commit() override;
    bool hitTest(Tqn::Point2D world, QCursor& cursor) override;
    void dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers) override;

    const Tqn::Fillet2D& fillet() const { return *m_fillet; }
    bool hasCorner() const { return m_corner; }
    // The preview: what stays of curve 0, the arc, what stays of curve 1 (each only when
    // longer than the point tolerance).
    Tqn::SketchContour preview() const;
    // Moves the tangent point on the neighbour to the picked line's crossing nearest to the
    // station; false when there is none the fillet can take.
    bool snapTangentPoint(int neighbour, double station, const SnapLine& line);

    // The remembered radius: "lastRadius" of the tool's settings, 100 without one.
    static double lastRadius();

private:
    // The neighbour whose tangent point is nearer to p (0 on a tie) and the squared distance.
    std::pair<int, double> nearerTangentPoint(Tqn::Point2D p) const;

    std::unique_ptr<Tqn::Fillet2D> m_fillet;
    int32_t m_contour[2];
    int32_t m_element[2];
    bool m_corner = false;
};

// Connects the Fillet action: two selected elements that admit a fillet start the tool;
// otherwise the user picks two first. After each fillet the action runs again.
void installFilletTool(DrawingWidget& widget);

} // namespace DrawingModule
