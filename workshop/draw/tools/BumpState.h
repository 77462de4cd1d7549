#pragma once
// The tool that puts a bump into one straight element: an arc that leaves the line at A,
// bulges to one side and returns to it at B, the pieces of the line before A and after B
// staying. The height and both ends are dragged (the ends snapping to the x or y of other
// vertices or to a picked line) or typed; a confirmation replaces the element by the pieces
// and the arc in one step and asks for the next line.

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "sketch/VariantCurve2D.h"
#include "workshop/draw/editor/ToolContext.h"
#include "workshop/draw/tools/DraggingState.h"

namespace DrawingModule {

// Heights outside (kMinimumBumpHeight, kMaximumBumpHeight) give no bump.
inline constexpr double kMinimumBumpHeight = 0.1;
inline constexpr double kMaximumBumpHeight = 10000.0;

class BumpState : public DraggingState {
public:
    enum Handle : int32_t { StartHandle = 0, EndHandle = 1, ArcHandle = 2 };

    // The element must be a line of the current sketch longer than the point tolerance.
    // When no height can be found for it, the tool is not ready (see ready()).
    BumpState(DrawingModuleState& previous, QString toolName, int32_t contour, int32_t element, Confirm confirm);

    void paint(QPainter& painter) override;
    void enter() override;
    bool isElementExcluded(int32_t contour, int32_t element) const override;
    std::unique_ptr<State> rightClick(QPoint position, Qt::KeyboardModifiers modifiers) override;
    bool commit() override;
    bool hitTest(Tqn::Point2D world, QCursor& cursor) override;
    void dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers) override;

    // The arc from a to b whose middle lies h to the left of the line (right when negative);
    // a full circle of diameter |h| touching the line when a and b coincide. False, with the
    // bump unchanged, for a height out of range.
    bool buildBump(Tqn::Point2D a, Tqn::Point2D b, double h);
    // The signed height of the bump's middle over the line (positive on its left).
    double height() const;
    // Moves one end of the bump to p, keeping the height; an end moved past the other stops
    // on it.
    bool moveEnd(bool start, Tqn::Point2D p);
    // Whether a station along the line (from its start) is a place the end may take.
    bool isValidStation(bool start, double station) const;
    // Where the given line, taken as infinite, crosses the element where the end may go.
    std::optional<Tqn::Point2D> stationOnLine(bool start, const SnapLine& line) const;
    // Moves the end nearer the last right-click onto the picked line.
    bool snapEndToLine(const SnapLine& line);

    // Whether the set-up found a height; a tool that is not ready must not be installed.
    bool ready() const { return m_ready; }
    const Tqn::VariantCurve2D& bump() const { return m_bump; }
    Tqn::Point2D lineStart() const { return m_s; }
    Tqn::Point2D lineEnd() const { return m_e; }
    int32_t handle() const { return m_handle; }

private:
    double lineLength() const;
    Tqn::Point2D lineDirection() const;
    Tqn::Point2D lineNormal() const;

    int32_t m_contour;
    int32_t m_element;
    Tqn::Point2D m_s;
    Tqn::Point2D m_e;
    Tqn::VariantCurve2D m_bump;
    int32_t m_handle = ArcHandle;
    bool m_ready = false;
    // Squared distances of the last right-click from the bump's start and end.
    double m_clickToStart = 0.0;
    double m_clickToEnd = 0.0;
};

// The height the tool starts with for a line of the given length: the remembered magnitude
// on the outward side, brought into the accepted range and adjusted until a bump is made,
// with a bounded number of tries; none when no try succeeds.
std::optional<double> bumpStartHeight(
    double remembered, bool outwardIsRight, const std::function<bool(double height)>& build, double lineLength);

// Fills the tool set's creation entry of "Bump"; its launching rule finds or picks the line
// and asks for the next one after each confirmation.
void installBumpTool(ToolSet& tools);

} // namespace DrawingModule
