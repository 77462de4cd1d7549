/*
 * Connects the revert of a library edit to the user: the callback given to the revert shows a
 * message box with the path that could not be removed, and its return value tells whether to try
 * again.
 */
#include "workshop/library/RevertPrompt.h"

#include "workshop/library/SharedDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QMessageBox>

namespace LibraryModule {

void revertWithPrompt(EditableDatabase& editable, QWidget* parent)
{
    editable.revert([parent](const QString& nativePath) {
        const QString title = QCoreApplication::translate("EditableDatabase", "Cannot remove file");
        const QString text = QCoreApplication::translate(
            "EditableDatabase", "Cannot remove file '%1'.\nCheck if any program is using the file and try again.")
                                 .arg(nativePath);
        // Retry gives true; Abort, or dismissing the box, gives false.
        return QMessageBox::critical(parent, title, text, QMessageBox::Retry | QMessageBox::Abort)
            == QMessageBox::Retry;
    });
}

} // namespace LibraryModule
