/*
 * Asks for the administrator password, or for a new one typed twice, in one dialog whose mode
 * decides its fields and what OK does. The constructor builds the form and widens it to its title;
 * onOk then checks or hashes through the AdminPassword functions and closes the dialog. The two
 * ask functions choose the modes from whether a hash is stored and report the outcome to the
 * caller.
 */
#include "workshop/core/company/PasswordDialog.h"

#include "workshop/core/company/AdminPassword.h"

#include <algorithm>

#include <QtGui/QFontMetrics>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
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
    // The second field exists only in this mode; m_repeat stays null when checking, and onOk
    // reaches it only after its checking branch has returned.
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
    // A fixed-size dialog as narrow as its fields would cut its title in the title bar.
    const QMargins margins = layout->contentsMargins();
    // An invisible spacer of no height sets the minimum width. The layout adds its margins again,
    // so they come off first: a title of 200 pixels needs 340, and with margins of 11 on each side
    // the spacer gets 318.
    layout->addItem(new QSpacerItem(
        titleBarWidth(*this) - margins.left() - margins.right(), 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
    // Keeps the dialog at the layout's size hint, so the spacer above takes effect and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &PasswordDialog::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Call it once the box has its title, as the width is measured here and does not follow later
// changes. A box whose layout is not a grid is left as it is.
void fitToTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr)
        return;
    const QMargins margins = grid->contentsMargins();
    const int width = PasswordDialog::titleBarWidth(box) - margins.left() - margins.right();
    // Goes into a new row below the existing ones and spans all columns, so it widens the box as a
    // whole without moving its text or buttons.
    grid->addItem(new QSpacerItem(std::max(0, width), 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0,
        1, grid->columnCount());
}

int PasswordDialog::titleBarWidth(const QWidget& window)
{
    // Title bars set their text in the system font, mostly bold and a little larger; the rest
    // is the window icon, up to three buttons and the frame.
    constexpr int kTitleBarChrome = 140;
    QFont font = window.font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.1);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + kTitleBarChrome;
}

void PasswordDialog::onOk()
{
    // There is one attempt per dialog: a wrong password shows the message and then rejects, so the
    // caller sees the same result as for Cancel.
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
    // The dialog stays open after a mismatch, with the first entry kept and only the repetition
    // cleared.
    if (m_edit->text() != m_repeat->text()) {
        QMessageBox::critical(this, windowTitle(), tr("The two passwords differ."), QMessageBox::Ok);
        m_repeat->clear();
        return;
    }
    // The hash is kept in either case, so chosenHash works whether or not it is also stored here.
    m_chosenHash = hashAdminPassword(m_edit->text());
    if (m_storesOnAccept)
        storeAdminPasswordHash(m_chosenHash);
    accept();
}

bool askAdminPassword(QWidget* parent, const QString& title)
{
    // The caller's title is used only when checking; setting a first password shows the dialog's
    // default title instead.
    const bool isSet = !storedAdminPasswordHash().isEmpty();
    PasswordDialog dialog(
        parent, isSet ? title : QString(), isSet ? PasswordDialog::Mode::Check : PasswordDialog::Mode::Set);
    return dialog.exec() == QDialog::Accepted;
}

QString askNewAdminPassword(QWidget* parent)
{
    if (!storedAdminPasswordHash().isEmpty()) {
        PasswordDialog check(parent, QString(), PasswordDialog::Mode::Check);
        if (check.exec() != QDialog::Accepted)
            return {};
    }
    PasswordDialog set(parent, QString(), PasswordDialog::Mode::Set);
    // Must come before exec, because onOk would otherwise store the hash at once and leave the
    // caller nothing to cancel.
    set.setStoresOnAccept(false);
    return set.exec() == QDialog::Accepted ? set.chosenHash() : QString();
}

} // namespace Workshop
