#pragma once
// What the commands need of the window that owns the command stack, and nothing more: after a
// command changed the measurement the window brings its undo, redo and edit buttons up to date.

namespace FieldCommands {

class CommandWindow {
public:
    virtual ~CommandWindow() = default;
    virtual void updateEditButtons() = 0;
};

} // namespace FieldCommands
