#pragma once
// The transfer screen: the device's projects and the measurement and opening files of the picked
// ones, the selection buttons that pick everything not yet sent with two taps, and the Transfer
// button that asks for the medium and starts the transfer run. A run processes events between its
// steps; while it runs, Cancel, a lost medium or an Abort answer stop it at the next step.

#include <QtCore/QString>
#include <QtWidgets/QFrame>

#include <functional>
#include <memory>
#include <optional>

#include "transfer/BluetoothSend.h"
#include "transfer/TransferRun.h"

class QGroupBox;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace Tqn::Ipc {
class ServiceProxies;
}
namespace Kit {
class BluetoothLink;
}

namespace FieldTransfer {

class TransferFileFrame : public QFrame, public TransferUi {
    Q_OBJECT
public:
    explicit TransferFileFrame(QWidget* parent = nullptr);
    ~TransferFileFrame() override;

    // The device host's services: the date style, the USB disk and its events. Not owned.
    void setServices(Tqn::Ipc::ServiceProxies* services) { m_services = services; }
    // Prepares the page each time it is shown; Ulv::IllegalStateException without the services.
    void init();
    // Rebuilds the project list, keeping the selection by name.
    void fillProjectList();

    bool isActive() const { return m_active; }
    bool isTransferring() const { return (m_run != nullptr && m_run->isTransferring()) || m_sendingBluetooth; }

    // The Bluetooth connection and its sending channel; with both held, the end of the next run
    // sends the device's Bluetooth folder over the channel. Both are dropped at the end of every
    // run and on a link error.
    void setBluetoothChannel(std::shared_ptr<Kit::BluetoothLink> link, std::unique_ptr<BluetoothChannel> channel);
    bool hasBluetoothChannel() const { return m_bluetoothChannel != nullptr; }
    // The link that the Bluetooth choice of the medium connected, if any.
    const std::shared_ptr<Kit::BluetoothLink>& bluetoothLink() const { return m_bluetoothLink; }

    // The medium of a run: the folder the transfer writes below, or none to start no run. The
    // default asks for a USB disk or a network share through the device host.
    std::function<std::optional<QString>()> chooseMedium;
    // Called by Close and Settings (the main window shows its main page or the settings).
    std::function<void()> closed;
    std::function<void()> openSettings;
    // Shows the end message of a run: a box titled "Transfer", a warning box when the run ended
    // with problems (lastRunHadProblems), an information box otherwise.
    std::function<void(const QString&)> showResult;
    // Whether the last run failed, was aborted or left a file or an output off the medium.
    bool lastRunHadProblems() const { return m_lastRunHadProblems; }

    // TransferUi.
    bool report(const QString& title, const QString& text) override;
    void error(const QString& title, const QString& text) override;
    bool askYesNo(Severity severity, const QString& title, const QString& text) override;
    void progress(int64_t value, int64_t maximum) override;
    void processEvents() override;

    QGroupBox* projectGroupBox = nullptr;
    QListWidget* projectList = nullptr;
    QPushButton* projectSelectAllButton = nullptr;
    QPushButton* projectInvertSelectionButton = nullptr;
    QGroupBox* fileGroupBox = nullptr;
    QListWidget* fileList = nullptr;
    QPushButton* fileSelectAllButton = nullptr;
    QPushButton* fileSelectNewButton = nullptr;
    QGroupBox* groupBox = nullptr;
    QProgressBar* progressBar = nullptr;
    QPushButton* settingsButton = nullptr;
    QPushButton* transferButton = nullptr;
    QPushButton* closeButton = nullptr;

public slots:
    void diskMounted(bool mounted);
    void netMntEvent(const QString& name, uchar state, uchar error, int code);
    void bluetoothReadWriteError();
    void on_projectSelectAllButton_clicked();
    void on_projectInvertSelectionButton_clicked();
    void on_fileSelectAllButton_clicked();
    void on_fileSelectNewButton_clicked();
    void on_transferButton_clicked();
    void on_closeButton_clicked();
    void on_settingsButton_clicked();
    void on_fileList_itemSelectionChanged();
    void on_projectList_itemSelectionChanged();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void retranslateUi();
    void mediumLost();
    void stopTransfer();
    void confirmBeep();
    // Sends the Bluetooth folder over the held channel; the file list is off meanwhile.
    void transferBluetooth();
    // The Bluetooth choice of the medium: makes the folder, connects a device, starts no run.
    void chooseBluetooth();
    // The export medium: a USB disk, or a share mounted through a network profile.
    std::optional<QString> askForMedium();
    QStringList selectedFiles() const;

    Tqn::Ipc::ServiceProxies* m_services = nullptr;
    bool m_active = false;
    // The chosen medium is a network share, unmounted after the run.
    bool m_targetIsShare = false;
    std::unique_ptr<TransferRun> m_run;
    bool m_lastRunHadProblems = false;
    std::shared_ptr<Kit::BluetoothLink> m_bluetoothLink;
    std::unique_ptr<BluetoothChannel> m_bluetoothChannel;
    bool m_sendingBluetooth = false;
    // The sending holds the channel: it is replaced or dropped only after it returned.
    bool m_inBluetoothSend = false;
};

} // namespace FieldTransfer
