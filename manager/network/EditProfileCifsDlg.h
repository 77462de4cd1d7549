#pragma once
// The dialog in which one share profile of the Network page's working list is made or changed:
// name, server, share, login, password and directory, each checked before "Ok" closes it, and
// "Test", which mounts the share once with the fields as they are.
//
// A password the device host answered arrives sealed; it is shown masked and goes back as it
// came unless the user types a new one, which travels clear over the private channel and is
// sealed by the host.

#include "kit/Dialog.h"

#include <optional>

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;

namespace Kit {
class LineEdit;
}

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace TqnSD {
class AppNetProfileCifs;
class AppNetProfileList;
} // namespace TqnSD

namespace Manager {

class TestProfileCifsDlg;

enum class ProfileField { Name, Server, Share, Login, Password, Directory };

class EditProfileCifsDlg : public Kit::Dialog {
    Q_OBJECT
public:
    // index -1: a new profile. Otherwise the profile there fills the fields; one that is not a
    // share profile throws Ulv::IllegalStateException "EditProfileCifsDlg".
    EditProfileCifsDlg(
        QWidget* parent, Tqn::Ipc::ServiceProxies* services, const TqnSD::AppNetProfileList* profiles, int index);
    ~EditProfileCifsDlg() override;

    // The profile the fields make, when every check passes (no messages); otherwise false and
    // the profile as it was.
    bool profile(TqnSD::AppNetProfileCifs& out) const;
    // Runs one field's check; with messages a failure shows its box and takes the focus.
    bool checkField(ProfileField field, bool withMessages);

    QGridLayout* gridLayout = nullptr;
    QGroupBox* cifsGroup = nullptr;
    QLabel* nameLabel = nullptr;
    Kit::LineEdit* nameEdit = nullptr;
    QLabel* serverLabel = nullptr;
    Kit::LineEdit* serverEdit = nullptr;
    QLabel* serverExplainLabel = nullptr;
    QLabel* shareLabel = nullptr;
    Kit::LineEdit* shareEdit = nullptr;
    QLabel* loginLabel = nullptr;
    Kit::LineEdit* loginEdit = nullptr;
    QLabel* directoryLabel = nullptr;
    Kit::LineEdit* directoryEdit = nullptr;
    QLabel* passwordLabel = nullptr;
    Kit::LineEdit* passwordEdit = nullptr;
    QPushButton* testButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void on_testButton_clicked();
    void on_cancelButton_clicked();
    void on_okButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Refusal {
        const char* title;
        const char* text;
        bool empty; // the field was empty, not malformed
    };
    std::optional<Refusal> refusalOf(ProfileField field) const;
    void setupUi();
    void retranslateUi();
    void fitRows();
    bool checkAll(bool withMessages);
    // The device host's own checks of a profile, which also refuse what the patterns let
    // through (control characters, "." or ".." folders).
    bool checkAsHost(bool withMessages);
    Kit::LineEdit* edit(ProfileField field) const;
    void refuse(ProfileField field, bool empty, const char* title, const char* text, bool withMessages);

    Tqn::Ipc::ServiceProxies* m_services;
    const TqnSD::AppNetProfileList* m_profiles;
    int m_index;
};

} // namespace Manager
