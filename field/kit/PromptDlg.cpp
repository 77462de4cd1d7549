#include "kit/PromptDlg.h"

#include "kit/LineEdit.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace Kit {

PromptDlg::PromptDlg(
    QWidget* parent, const QString& title, const QString& prompt, int inputKind, const QString& initialText)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("PromptDlgClass"));
    resize(401, 143);
    setLayoutDirection(Qt::LeftToRight);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(2);
    outer->setContentsMargins(2, 2, 2, 2);
    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* inner = new QVBoxLayout(groupBox);
    inner->setSpacing(6);
    inner->setContentsMargins(9, 9, 9, 9);
    questionMarkLabel = new QLabel(groupBox);
    questionMarkLabel->setObjectName(QStringLiteral("questionMarkLabel"));
    questionMarkLabel->setPixmap(QPixmap(QStringLiteral(":/images/Question.png")));
    inner->addWidget(questionMarkLabel);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(groupBox);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lineEdit = new LineEdit(groupBox);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    row->addWidget(label);
    row->addWidget(lineEdit, 1);
    inner->addLayout(row);
    outer->addWidget(groupBox);
    groupBox->setTitle(QCoreApplication::translate("PromptDlgClass", "Title"));
    label->setText(QCoreApplication::translate("PromptDlgClass", "Question"));

    m_raiseOffset = 100;
    m_keysEnabled = true;
    groupBox->setTitle(title);
    label->setText(prompt);
    lineEdit->inputKind = inputKind;
    lineEdit->setText(initialText);
    connect(lineEdit, &LineEdit::escapeEntered, this, &QDialog::reject);
    connect(lineEdit, &QLineEdit::returnPressed, this, &QDialog::accept);
}

int PromptDlg::exec()
{
    const QPointF origin(0, 0);
    QCoreApplication::postEvent(lineEdit,
        new QMouseEvent(QEvent::MouseButtonPress, origin, lineEdit->mapToGlobal(origin), Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier));
    return Dialog::exec();
}

QString PromptDlg::text() const
{
    return lineEdit->text().trimmed();
}

} // namespace Kit
