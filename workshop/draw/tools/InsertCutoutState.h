#pragma once
// The tool that places a library cutout inside a piece against a straight base edge: the
// cutout starts a remembered distance inside the piece opposite the middle of the edge, its
// x axis along the edge; it is dragged freely (turned by a half turn whenever its origin
// crosses the edge's line) or positioned by three typed distances (from the edge, and along
// it from each end). A click away from it, or Return, adds it as one history step; Escape
// leaves the history as it was.

#include <QtCore/QString>

#include "sketch/Cutout.h"
#include "sketch/Point.h"
#include "sketch/Transformation.h"
#include "workshop/draw/editor/ToolContext.h"
#include "workshop/draw/tools/DraggingState.h"

namespace DrawingModule {

// The distance from the edge a first placement uses when none is remembered.
inline constexpr double kDefaultCutoutOffset = 50.0;

class InsertCutoutState : public DraggingState {
public:
    // The base edge is the first selected element of the drawing widget, which must be a line
    // of some length; without one the tool has nothing to place against and ends as it
    // enters (back to Select), adding nothing.
    InsertCutoutState(DrawingModuleState& previous, QString toolName, const Tqn::Cutout& cutout, Confirm confirm);

    void paint(QPainter& painter) override;
    void enter() override;
    bool commit() override;
    bool hitTest(Tqn::Point2D world, QCursor& cursor) override;
    void dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers) override;

    // Moves the cutout by the vector; when its origin then lies right of the edge, turns it by
    // a half turn about its own origin and swaps the edge's ends.
    void moveBy(Tqn::Point2D vector);

    bool hasBaseEdge() const { return m_hasBaseEdge; }
    const Tqn::Cutout& cutout() const { return m_cutout; }
    const Tqn::Transformation2D& placement() const { return m_cutout.transformation; }
    Tqn::Point2D origin() const { return { m_cutout.transformation.m02, m_cutout.transformation.m12 }; }
    Tqn::Point2D edgeStart() const { return m_edgeStart; }
    Tqn::Point2D edgeEnd() const { return m_edgeEnd; }

private:
    // The unit vector along the edge and its left normal (towards the cutout).
    Tqn::Point2D along() const;
    Tqn::Point2D normal() const;
    void addLabels();

    Tqn::Cutout m_cutout;
    Tqn::Point2D m_edgeStart;
    Tqn::Point2D m_edgeEnd;
    Tqn::Point2D m_lastDragPoint;
    bool m_hasBaseEdge = false;
};

// Fills the widget's cutout entry: the line picker asks for the base line ("Select the base
// line.") and then starts the tool with the cutout. Also hands the widget the insert-graphics
// tool's SVG start, so the widget's insert slots reach both tools.
void installInsertCutoutTool(ToolSet& tools);

} // namespace DrawingModule
