#pragma once
// What the commands need of the window that owns the command stack, and nothing more: after a
// command changed the measurement the window brings its undo, redo and edit buttons up to date.

namespace FieldCommands {

class CommandWindow {
public:
    virtual ~CommandWindow() = default;
    virtual void updateEditButtons() = 0;
    // After a command changed what the coordinates of the whole measurement mean (its user
    // coordinate system): the window refreshes the drawing, the totals and the layer list.
    virtual void onModelChanged() { }
};

} // namespace FieldCommands
