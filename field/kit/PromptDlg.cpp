/*
 * Builds a framed question with one line edit and runs it as a modal dialog. Return in the edit
 * accepts and Escape rejects, so there are no buttons; the caller reads text() after exec().
 */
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
    m_groupBox = new QGroupBox(this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* inner = new QVBoxLayout(m_groupBox);
    inner->setSpacing(6);
    inner->setContentsMargins(9, 9, 9, 9);
    m_questionMarkLabel = new QLabel(m_groupBox);
    m_questionMarkLabel->setObjectName(QStringLiteral("questionMarkLabel"));
    m_questionMarkLabel->setPixmap(QPixmap(QStringLiteral(":/images/Question.png")));
    inner->addWidget(m_questionMarkLabel);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(m_groupBox);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lineEdit = new LineEdit(m_groupBox);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    row->addWidget(m_label);
    row->addWidget(m_lineEdit, 1);
    inner->addLayout(row);
    outer->addWidget(m_groupBox);
    // Placeholder texts, replaced a few lines further down by the caller's title and prompt.
    m_groupBox->setTitle(QCoreApplication::translate("PromptDlgClass", "Title"));
    m_label->setText(QCoreApplication::translate("PromptDlgClass", "Question"));

    m_raiseOffset = 100;
    m_keysEnabled = true;
    m_groupBox->setTitle(title);
    m_label->setText(prompt);
    // The input kind is in place before the user can reach the edit, and so before the press
    // posted by exec() arrives.
    m_lineEdit->m_inputKind = inputKind;
    m_lineEdit->setText(initialText);
    connect(m_lineEdit, &LineEdit::escapeEntered, this, &QDialog::reject);
    connect(m_lineEdit, &QLineEdit::returnPressed, this, &QDialog::accept);
}

int PromptDlg::exec()
{
    const QPointF origin(0, 0);
    // Imitates a tap on the edit, which is what opens its input panel. The event is posted, not
    // sent, because Dialog::exec() has not started yet: it waits in the queue until the loop runs.
    // Qt takes ownership of a posted event and deletes it, so it must come from the heap.
    QCoreApplication::postEvent(m_lineEdit,
        new QMouseEvent(QEvent::MouseButtonPress, origin, m_lineEdit->mapToGlobal(origin), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier));
    return Dialog::exec();
}

QString PromptDlg::text() const
{
    return m_lineEdit->text().trimmed();
}

} // namespace Kit
