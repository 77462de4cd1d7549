#pragma once
// Picks the phone that runs the phone application and connects to one of its services. The
// scan and the connect block for seconds, so they run on the global pool; the dialog follows
// them through its watchers and stays responsive. A task never stops early: Cancel and adapter
// events only mark the state, and the task's result is dropped when it arrives. The tasks hold
// the link themselves, so a dialog closed meanwhile leaves them nothing to touch.

#include "kit/BluetoothLink.h"
#include "kit/Dialog.h"

#include <QtCore/QFutureWatcher>
#include <QtCore/QString>

#include <memory>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace FieldMeasuring {

inline constexpr char kBluetoothDevicesKey[] = "BluetoothDevices";

class BluetoothConnectDialog : public Kit::Dialog {
    Q_OBJECT
public:
    enum State : int {
        kIdle = 0,
        kAdapterInserted = 1,
        kAdapterRemoved = 2,
        kCancelling = 3,
        kScanning = 4,
        kConnecting = 5,
    };

    BluetoothConnectDialog(QWidget* parent, Tqn::Ipc::ServiceProxies* services, int serviceId,
        Kit::BluetoothLinkOpener opener = Kit::openBlueZLink);
    ~BluetoothConnectDialog() override;

    // Reads the adapter, centres over the main window and runs modally.
    int exec() override;
    void reject() override;

    // After Accepted: the connected link; the dialog keeps nothing.
    std::shared_ptr<Kit::BluetoothLink> takeConnection();

    int state() const { return m_state; }
    int serviceId() const { return m_serviceId; }
    const std::vector<std::string>& devices() const { return m_devices; }
    bool hasLink() const { return m_link != nullptr; }

    QGroupBox* m_groupBox = nullptr;
    QLabel* m_instructionLabel = nullptr;
    QListWidget* m_deviceListWidget = nullptr;
    QPushButton* m_refreshButton = nullptr;
    QPushButton* m_connectButton = nullptr;
    QPushButton* m_cancelButton = nullptr;

public slots:
    void on_refreshButton_clicked();
    void on_connectButton_clicked();
    void onBluetoothMounted(bool mounted, bool beep);
    void onBluetoothMounted(bool mounted);
    void onDeviceSelectionChanged();
    void onScanFinished();
    void onConnectFinished();

private:
    void update(const QString& text);
    // True when the finished task was interrupted; its result is then dropped.
    bool interrupted();
    bool adapterMounted() const;
    void confirmBeep();
    void errorBeep();

    Tqn::Ipc::ServiceProxies* m_services;
    int m_serviceId;
    Kit::BluetoothLinkOpener m_opener;
    std::shared_ptr<Kit::BluetoothLink> m_link;
    std::vector<std::string> m_devices;
    int m_state = kIdle;
    QFutureWatcher<std::vector<std::string>> m_scanWatcher;
    QFutureWatcher<QString> m_connectWatcher;
};

} // namespace FieldMeasuring
