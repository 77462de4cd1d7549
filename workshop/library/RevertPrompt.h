#pragma once
// Throwing an edit away from the frame: while the editable copy cannot be deleted, the user is
// asked to close whatever holds it and try again, or to give up.

class QWidget;

namespace LibraryModule {

class EditableDatabase;

// Reverts the edit; while "current.db" cannot be deleted a critical box "Cannot remove file"
// offers Retry and Abort.
void revertWithPrompt(EditableDatabase& editable, QWidget* parent);

} // namespace LibraryModule
