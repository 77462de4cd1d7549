#pragma once
// The Select tool of the 2D editor and the state it returns to after every other tool: it
// selects curves, whole contours, cutouts and features by click, Shift-click, Ctrl-click and
// rubber band, shows hover cursors, and offers the context menus.

#include <QtCore/QPoint>
#include <QtGui/QCursor>

#include <cstdint>
#include <memory>
#include <vector>

#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/editor/ToolContext.h"

namespace DrawingModule {

class LastUsedActions;

// What lies under the pointer.
enum class HitKind : int32_t {
    None = 0,
    SelectedElement = 1,
    ElementEnd = 2,
    Line = 3,
    Arc = 4,
    Cutout = 5,
    Feature = 6,
    SelectedTextInside = 7,
    SelectedTextNear = 8,
    Nothing = 9,
    RubberBand = 10,
};

struct Hit {
    HitKind kind = HitKind::Nothing;
    int32_t item = -1;
    int32_t part = -1;
    bool nearEnd = false;
};

class DefaultState : public DrawingModuleState {
public:
    DefaultState(DrawingModuleState& previous, const std::vector<Command>* contextActions,
        LastUsedActions* lastUsedActions, bool cutoutConversionAllowed);
    ~DefaultState() override;

    void enter() override;
    void paint(QPainter& painter) override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseRelease(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> rightClick(QPoint position, Qt::KeyboardModifiers modifiers) override;

    void selectAll();
    // Replaces the cutout by its contours (named after it) in a new undo step; the new curves
    // end up selected, cut where they cross the drawing and joined end to end.
    void convertCutoutToContours(int32_t cutout);
    Hit hitTest(Tqn::Point2D world) const;
    // Adds to copies of the selections what the world rectangle holds (crossing: also what
    // its sides cut), then assigns them.
    void bandSelect(const Tqn::BoundingBox2D& rectangle, bool crossing);

    HitKind pendingKind() const { return m_pending.kind; }

private:
    // The cursor over an unselected vertex, line or arc: the direction arrow of the drag it
    // can start, else the pointing hand.
    QCursor hoverCursor(const Hit& hover, Tqn::Point2D world) const;
    // The drag tool a drag that began on the hit starts: move on the selection, stretch on a
    // corner or a line, extend on a free arc end, change radius on an arc; none else.
    std::unique_ptr<State> dragTool(const Hit& hit);

    const std::vector<Command>* m_contextActions;
    LastUsedActions* m_lastUsed;
    bool m_cutoutConversion;
    Hit m_pending { HitKind::None };
    QPoint m_press;
    QPoint m_band;
};

// The tool set with the tools of this library filled in.
ToolSet makeToolSet();

} // namespace DrawingModule
