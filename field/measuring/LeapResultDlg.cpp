/*
 * Builds the verdict dialog and reports which button ended it. Each button's slot stores its
 * choice in m_result before it closes the dialog, and exec returns that choice in place of Qt's
 * own dialog code. The message, the action button's caption and the input row's label are for the
 * caller to fill in.
 */
#include "measuring/LeapResultDlg.h"

#include "measuring/DialogParts.h"

#include "kit/LineEdit.h"

#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace FieldMeasuring {

LeapResultDlg::LeapResultDlg(const QString& message, QWidget* parent)
    : Kit::Dialog(parent)
{
    QBoxLayout* column = framedDialog(*this, "LeapResultDlgClass", 493, 259, groupBox);
    msgLabel = new QLabel(message, groupBox);
    msgLabel->setObjectName(QStringLiteral("msgLabel"));
    msgLabel->setWordWrap(true);
    column->addWidget(msgLabel);
    column->addSpacing(10);
    auto* inputRow = new QHBoxLayout();
    inputLabel = new QLabel(groupBox);
    inputLabel->setObjectName(QStringLiteral("inputLabel"));
    lineEdit = new Kit::LineEdit(groupBox);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->m_inputKind = 6;
    lineEdit->setMinimumHeight(40);
    inputRow->addWidget(inputLabel);
    inputRow->addWidget(lineEdit, 1);
    inputRow->addStretch();
    column->addLayout(inputRow);
    column->addStretch(1);
    auto* buttons = new QHBoxLayout();
    restartButton = new QPushButton(groupBox);
    restartButton->setObjectName(QStringLiteral("restartButton"));
    actionButton = new QPushButton(groupBox);
    actionButton->setObjectName(QStringLiteral("actionButton"));
    closeButton = new QPushButton(groupBox);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    buttons->addWidget(restartButton);
    buttons->addStretch(1);
    buttons->addWidget(actionButton);
    buttons->addWidget(closeButton);
    for (QPushButton* b : { restartButton, actionButton, closeButton }) {
        b->setMinimumSize(120, 48);
        b->setAutoDefault(false);
    }
    column->addLayout(buttons);
    // The input row starts hidden; a caller that wants a text typed has to show both parts.
    inputLabel->hide();
    lineEdit->hide();
    retranslateUi();
    // Slots are matched by object name, so this must come after the buttons are named.
    QMetaObject::connectSlotsByName(this);
}

void LeapResultDlg::retranslateUi()
{
    // Only the fixed texts are set again here, so those given by the caller survive a language
    // change untouched.
    groupBox->setTitle(tr("Leap Result"));
    restartButton->setText(tr("Restart"));
    closeButton->setText(tr("Cancel"));
}

void LeapResultDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    Kit::Dialog::changeEvent(event);
}

int LeapResultDlg::exec()
{
    m_result = NoChoice;
    (void)Kit::Dialog::exec();
    // Qt's code could not tell the choices apart: Restart and Action both end in accept(), which
    // yields 1, while Restart stands for 0 here.
    return m_result;
}

QString LeapResultDlg::inputText() const
{
    return lineEdit->text();
}

void LeapResultDlg::on_restartButton_clicked()
{
    m_result = Restart;
    accept();
}

void LeapResultDlg::on_actionButton_clicked()
{
    m_result = Action;
    accept();
}

void LeapResultDlg::on_closeButton_clicked()
{
    m_result = Cancel;
    reject();
}

} // namespace FieldMeasuring
