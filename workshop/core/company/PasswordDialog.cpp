#include "workshop/core/company/PasswordDialog.h"

#include "workshop/core/company/AdminPassword.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace Workshop {

PasswordDialog::PasswordDialog(QWidget* parent, const QString& title, Mode mode)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_mode(mode)
{
    setObjectName(QStringLiteral("PasswordDialog"));
    if (!title.isEmpty())
        setWindowTitle(title);
    else if (mode == Mode::Check)
        setWindowTitle(tr("Enter administrator password"));
    else
        setWindowTitle(tr("Set administrator password"));

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_edit = new QLineEdit(this);
    m_edit->setEchoMode(QLineEdit::Password);
    m_edit->setObjectName(QStringLiteral("passwordEdit"));
    form->addRow(mode == Mode::Check ? tr("Password:") : tr("New password:"), m_edit);
    if (mode == Mode::Set) {
        m_repeat = new QLineEdit(this);
        m_repeat->setEchoMode(QLineEdit::Password);
        m_repeat->setObjectName(QStringLiteral("repeatEdit"));
        form->addRow(tr("Repeat password:"), m_repeat);
    }
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 6, 0, 0);
    buttons->addStretch();
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &PasswordDialog::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PasswordDialog::onOk()
{
    if (m_mode == Mode::Check) {
        if (verifyAdminPassword(m_edit->text(), storedAdminPasswordHash())) {
            accept();
            return;
        }
        QMessageBox::critical(this, tr("Invalid password"), tr("Invalid password"), QMessageBox::Ok);
        reject();
        return;
    }
    if (m_edit->text().isEmpty()) {
        QMessageBox::critical(this, windowTitle(), tr("Please enter a password."), QMessageBox::Ok);
        return;
    }
    if (m_edit->text() != m_repeat->text()) {
        QMessageBox::critical(this, windowTitle(), tr("The two passwords differ."), QMessageBox::Ok);
        m_repeat->clear();
        return;
    }
    storeAdminPasswordHash(hashAdminPassword(m_edit->text()));
    accept();
}

bool askAdminPassword(QWidget* parent, const QString& title)
{
    const bool isSet = !storedAdminPasswordHash().isEmpty();
    PasswordDialog dialog(
        parent, isSet ? title : QString(), isSet ? PasswordDialog::Mode::Check : PasswordDialog::Mode::Set);
    return dialog.exec() == QDialog::Accepted;
}

bool changeAdminPassword(QWidget* parent)
{
    if (!storedAdminPasswordHash().isEmpty()) {
        PasswordDialog check(parent, QString(), PasswordDialog::Mode::Check);
        if (check.exec() != QDialog::Accepted)
            return false;
    }
    PasswordDialog set(parent, QString(), PasswordDialog::Mode::Set);
    return set.exec() == QDialog::Accepted;
}

} // namespace Workshop
