#pragma once
// The foot of the command dialogs: the accept and cancel buttons, right-aligned at the touch size,
// under the object names their forms give them. Which of them answers Enter is each dialog's own.

class QBoxLayout;
class QPushButton;
class QWidget;

namespace FieldCommands {

// Appends the row to column; accept is named acceptName, cancel "cancelButton".
void addDialogButtons(
    QWidget* dialog, QBoxLayout* column, const char* acceptName, QPushButton*& accept, QPushButton*& cancel);

} // namespace FieldCommands
