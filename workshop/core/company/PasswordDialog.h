#pragma once

// The administrator lock: a small prompt that must be answered with the administrator password
// before a guarded change goes ahead. The caller only looks at the result. Beside it, the width
// a window's title bar needs, which the prompt and message boxes are widened to.

#include <QtCore/QString>
#include <QtWidgets/QDialog>

class QLineEdit;
class QMessageBox;

namespace Workshop {

class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode {
        Check, // one field; accepted when it matches the stored hash
        Set, // the new password twice; accepted once stored
    };

    // An empty title gives "Enter administrator password" (checking) or "Set administrator
    // password" (setting).
    PasswordDialog(QWidget* parent, const QString& title, Mode mode = Mode::Check);

    // The width a window needs for its title bar to show the whole title: the title in the
    // bold face title bars use, and room for the frame's icon, buttons and edges.
    static int titleBarWidth(const QWidget& window);

    Mode mode() const { return m_mode; }
    // Setting: false keeps the new password's hash for the caller (chosenHash) instead of storing
    // it at OK, for a page whose Cancel must leave the old password in place.
    void setStoresOnAccept(bool stores) { m_storesOnAccept = stores; }
    const QString& chosenHash() const { return m_chosenHash; }
    QLineEdit* passwordEdit() const { return m_edit; }
    QLineEdit* repeatEdit() const { return m_repeat; } // null when checking

public slots:
    void onOk();

private:
    Mode m_mode;
    QLineEdit* m_edit = nullptr;
    QLineEdit* m_repeat = nullptr;
    bool m_storesOnAccept = true;
    QString m_chosenHash;
};

// A message box is as wide as its text and buttons: one of a long title and a short text would
// cut its title. This widens it to PasswordDialog::titleBarWidth, so that the title shows whole.
void fitToTitle(QMessageBox& box);

// What a guarded action calls: with a password stored, asks for it; with none stored, first
// asks to set one. True when the action may go ahead.
bool askAdminPassword(QWidget* parent, const QString& title = QString());
// Asks the current password (when one is stored), then the new one twice: the new one's hash,
// not yet stored (the caller stores it with storeAdminPasswordHash when its change is kept);
// empty when either question was cancelled or refused.
QString askNewAdminPassword(QWidget* parent);

} // namespace Workshop
