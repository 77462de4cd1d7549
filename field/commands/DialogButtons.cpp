/*
 * Builds the accept and cancel row and hands both buttons back through the reference parameters,
 * leaving captions and click connections to the caller.
 */
#include "commands/DialogButtons.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>

namespace FieldCommands {

void addDialogButtons(
    QWidget* dialog, QBoxLayout* column, const char* acceptName, QPushButton*& accept, QPushButton*& cancel)
{
    auto* buttons = new QHBoxLayout();
    // Takes up the spare width, which pushes the buttons to the right.
    buttons->addStretch(1);
    accept = new QPushButton(dialog);
    accept->setObjectName(QString::fromLatin1(acceptName));
    cancel = new QPushButton(dialog);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    for (QPushButton* b : { accept, cancel }) {
        b->setMinimumSize(90, 48);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
}

} // namespace FieldCommands
