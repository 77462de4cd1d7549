#pragma once
// The tool that adds an offset copy of one connected chain of lines and arcs as a new
// contour: the distance is dragged or typed, corners are either extended until they meet or
// rounded about the chain's corner, and the chain itself stays as it is. The preview is the
// kernel's chain offset, so what is shown is exactly what a commit adds.

#include <QtCore/QString>

#include <string>
#include <utility>

#include "sketch/CompositeCurve2D.h"
#include "sketch/SketchContour.h"
#include "workshop/draw/editor/ToolContext.h"
#include "workshop/draw/tools/DraggingState.h"

namespace DrawingModule {

class OffsetContourState : public DraggingState {
public:
    // The chain must be connected and must not cross itself; introduceArcs picks the round
    // corners.
    OffsetContourState(DrawingModuleState& previous, QString toolName, Tqn::CompositeCurve2D chain,
        std::string contourName, Tqn::SketchContour::DisplayInfoPtr displayInfo, Confirm confirm, bool introduceArcs);

    void paint(QPainter& painter) override;
    void enter() override;
    bool commit() override;
    bool hitTest(Tqn::Point2D world, QCursor& cursor) override;
    void dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers) override;

    // Offsets the chain by the signed distance (positive to the left of its travel); false,
    // with no preview left, when the distance gives no usable offset.
    bool applyOffset(double distance);

    const Tqn::CompositeCurve2D& baseChain() const { return m_baseChain; }
    const Tqn::CompositeCurve2D& offsetContour() const { return m_offsetContour; }
    double distance() const { return m_distance; }
    double gripStation() const { return m_gripStation; }
    bool introduceArcs() const { return m_introduceArcs; }
    bool leftIsInside() const { return m_leftIsInside; }

private:
    Tqn::CompositeCurve2D m_baseChain;
    Tqn::CompositeCurve2D m_offsetContour;
    std::string m_contourName;
    Tqn::SketchContour::DisplayInfoPtr m_displayInfo;
    double m_distance = 0.0;
    double m_gripStation = 0.0;
    bool m_introduceArcs = false;
    bool m_leftIsInside = false;
};

// The point and unit direction of travel of a chain at a station (clamped to the chain).
std::pair<Tqn::Point2D, Tqn::Point2D> chainPointAndDirection(const Tqn::CompositeCurve2D& chain, double station);

// Fills the tool set's creation entry of both offset-contour actions; their launching rule
// joins the selection into the chain.
void installOffsetContourTool(ToolSet& tools);

} // namespace DrawingModule
