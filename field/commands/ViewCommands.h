#pragma once
// The view commands: pan, zoom and rotate are drags over the drawing view (a press starts one in
// the view's display state, moves step it, a release ends it) and run at level 2 over any other
// command; zoom all shows everything and finishes at once, from level 3. They change only the view,
// never the measurement, and leave no undo step. A view command that finds no measurement finishes
// itself.

#include <cstdint>
#include <optional>

#include "base/geometry/Geometry.h"
#include "commands/Command.h"

namespace FieldDrawing {
class DrawingFrame;
}

namespace FieldCommands {

// What pan, zoom and rotate share: release, move, suspend, deactivate, level, and the activate of
// pan and zoom.
class ViewDragCommand : public Command {
    Q_OBJECT
public:
    using Command::Command;

    void activate() override;
    void suspend() override;
    void deactivate() override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    int32_t level() const override { return 2; }
    bool clearsSelectionOnStart() const override { return false; }

protected:
    // The view when it shows a measurement; otherwise the command finishes itself and answers null.
    FieldDrawing::DrawingFrame* viewWithModel();
    void endOpenDrag();

    FieldDrawing::DrawingFrame* m_view = nullptr;
};

class CommandPan : public ViewDragCommand {
    Q_OBJECT
public:
    using ViewDragCommand::ViewDragCommand;
    void mousePressEvent(QMouseEvent* event) override;
};

class CommandZoom : public ViewDragCommand {
    Q_OBJECT
public:
    using ViewDragCommand::ViewDragCommand;
    void mousePressEvent(QMouseEvent* event) override;
};

// Turns the view about the nearest thing under the press, which stays in place; a press in the
// right tenth of the view rolls it about the viewing axis instead. The stack's default command.
class CommandRotate : public ViewDragCommand {
    Q_OBJECT
public:
    // usePickFilter: the centre search passes over what the stack's pick filter excludes.
    CommandRotate(CmdStack* stack, bool usePickFilter);

    void activate() override;
    void mousePressEvent(QMouseEvent* event) override;
    // The point (measurement coordinates) to turn about for a press at (x, y): the nearest shown
    // contour point, measured point or dimension within the whole view width.
    std::optional<Ulv::Vec3> findRotationCentre(int32_t x, int32_t y) const;

private:
    bool m_usePickFilter;
};

class CommandZoomAll : public Command {
    Q_OBJECT
public:
    using Command::Command;
    void activate() override;
    int32_t level() const override { return 3; }
    bool clearsSelectionOnStart() const override { return false; }
};

} // namespace FieldCommands
