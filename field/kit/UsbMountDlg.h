#pragma once
// Makes sure a USB disk is mounted before the program reads from or writes to one: returns at
// once when the host has one mounted, else asks for a disk and follows the host's mount events.

#include "kit/Dialog.h"

#include "base/Result.h"

#include <QtCore/QString>

class QGroupBox;
class QLabel;
class QPushButton;

namespace Tqn::Ipc {
class ServiceProxies;
} // namespace Tqn::Ipc

namespace Kit {

// The folder of the USB disk the host has mounted, without waiting for one: empty when none is in
// (or there is no host to ask); the service client's error, which is logged, when the host cannot
// be asked.
Tqn::Result<QString> mountedUsbDisk(Tqn::Ipc::ServiceProxies* proxies);

class UsbMountDlg : public Dialog {
    Q_OBJECT
public:
    UsbMountDlg(QWidget* parent, Tqn::Ipc::ServiceProxies* proxies);

    // 1 at once, without showing anything, when a disk is mounted; else the dialog's result.
    // A host that cannot be asked throws the service client's error.
    int exec() override;

    Tqn::Ipc::ServiceProxies* m_proxies;

    QGroupBox* m_mainGroup = nullptr;
    QLabel* m_iconLabel = nullptr;
    QLabel* m_progressLabel = nullptr;
    QPushButton* m_cancelButton = nullptr;

public slots:
    void mountingDisk();
    void mountFailed();
    void diskMounted(bool mounted);
    void on_cancelButton_clicked();
};

} // namespace Kit
