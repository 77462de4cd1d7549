#pragma once
// The bounding rectangle tool: a rectangle around the selected elements, at the angle that
// gives the smallest area, optionally grown by a typed offset on every side, added as a new
// contour in one history step.

#include <QtCore/QObject>

#include <memory>
#include <optional>
#include <vector>

#include "sketch/BoundingBox2D.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/SketchContour.h"
#include "workshop/draw/tools/DraggingState.h"

namespace DrawingModule {

// A box of curves in the frame turned by an angle (radians) about the origin.
struct RotatedBox {
    Tqn::BoundingBox2D box;
    double angle = 0.0;
};

// The smallest-area box around the curves, its angle in [0, pi/2) (the smaller angle of equal
// areas); none without curves.
std::optional<RotatedBox> minimumAreaBox(const std::vector<Tqn::VariantCurve2D>& curves);

// The closed chain of four lines around the box, turned by the angle about the origin.
Tqn::CompositeCurve2D rotatedRectangle(const Tqn::BoundingBox2D& box, double angle);

// The remembered offset: a stored value that is negative or not a number (the settings file
// is outside input) gives 0.
double lastBoundingRectangleOffset();

class BoundingRectangleState : public QObject, public DraggingState {
    Q_OBJECT
public:
    BoundingRectangleState(DrawingModuleState& previous, QString toolName, const RotatedBox& box, Confirm confirm);
    ~BoundingRectangleState() override;

    void enter() override;
    void paint(QPainter& painter) override;
    bool commit() override;
    bool hitTest(Tqn::Point2D world, QCursor& cursor) override;
    void dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers) override;

    // Takes an offset of 0 or more (remembered); other values change nothing.
    void setOffset(double offset);
    double offset() const { return m_offset; }
    const Tqn::SketchContour& preview() const { return m_preview; }
    const Tqn::CompositeCurve2D& outline() const { return m_outline; }

private:
    RotatedBox m_box;
    Tqn::CompositeCurve2D m_outline;
    double m_offset = 0.0;
    Tqn::SketchContour m_preview;
    // The outline edge the offset label measures from: its midpoint and outward normal.
    Tqn::Point2D m_anchor;
    Tqn::Point2D m_normal;
};

} // namespace DrawingModule
