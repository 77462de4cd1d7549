#pragma once
// Mounts a network share through the device host so that exports can be written to it. Lists
// the manager's profiles, follows the network interface and the mount through the host's
// events, keeps a running log and closes accepted once the share is mounted. A share mounted
// before is unmounted at the start and again on Cancel, so a cancelled dialog leaves nothing.

#include "kit/Dialog.h"

#include <QtCore/QString>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace Tqn::Ipc {
class ServiceProxies;
}
namespace TqnSD {
class AppNetProfileList;
}
namespace Kit {
class NetworkTableModel;
}

namespace FieldMeasuring {

inline constexpr char kExportProfileKey[] = "ExportProfile";

// The log text of a finished mount (state 0) by its error.
QString mountResultText(int error, const QString& server, const QString& share, const QString& folder, int systemError);

class NetworkConnectDialog : public Kit::Dialog {
    Q_OBJECT
public:
    NetworkConnectDialog(QWidget* parent, Tqn::Ipc::ServiceProxies* services, const TqnSD::AppNetProfileList* profiles);
    ~NetworkConnectDialog() override;

    // Accepted once a share is mounted; 0 without showing anything when there are no profiles.
    int exec() override;
    void reject() override;
    // Before the modal loop: the box for no profiles (false), else the preselection, the
    // unmount and the network state.
    bool prepare();
    // The folder of the mounted share; empty when nothing is mounted.
    static QString mountedFolder(Tqn::Ipc::ServiceProxies* services);

    int networkState() const { return m_networkState; }
    QString log() const;

    QGroupBox* m_exportGroup = nullptr;
    QStackedWidget* m_networkStack = nullptr;
    QWidget* m_networkLogPage = nullptr;
    QWidget* m_networkTablePage = nullptr;
    QPlainTextEdit* m_networkLogEdit = nullptr;
    QTableView* m_networkTableView = nullptr;
    QPushButton* m_networkConnectButton = nullptr;
    QPushButton* m_cancelButton = nullptr;

public slots:
    void updateGui();
    void on_networkConnectButton_clicked();
    void netItfEvent(int interfaceIndex, uchar type, uchar state, uchar error, int count);
    void netMntEvent(const QString& profile, uchar mountState, uchar error, int systemError);

private:
    int selectedRow() const;
    bool selectedIsShare() const;
    void startMount();
    void reset();
    void addLog(const QString& line);
    int interfacesUp() const;
    void confirmBeep();
    void errorBeep();

    Tqn::Ipc::ServiceProxies* m_services;
    const TqnSD::AppNetProfileList* m_profiles;
    Kit::NetworkTableModel* m_model = nullptr;
    int m_networkState = 0;
    uchar m_mountState = 0;
    uchar m_mountError = 0;
    QString m_server;
    QString m_share;
    QString m_folder;
};

} // namespace FieldMeasuring
