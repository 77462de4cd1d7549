#pragma once
// The dialog that serves one remote connection: it covers the screen with "The Tracelon is being
// operated remotely." and a "Disconnect" button, and carries out every request that arrives
// through the device host's services. Requests that arrive together are served in order; a
// request that has not fully arrived waits for the rest.
//
// A calibration written by a peer (command 5) goes to the device only when it passes the
// calibration check, and every such write is logged with the peer and the serial; it becomes the
// factory calibration too only where the settings allow it (off by default, and the skipped
// write is logged). Battery levels from a peer (command 9) must keep the rules that the
// calibration dialog checks, else nothing is set, the peer gets code 2 and the refusal is logged.

#include "remote/RemoteNet.h"

#include "kit/Dialog.h"

#include <QtCore/QPointer>

class QGroupBox;
class QLabel;
class QPushButton;
class QTcpSocket;

namespace Kit {
class IndexDlg;
class SystemClock;
} // namespace Kit

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace Manager {

class RemoteOp : public Kit::Dialog, public RemoteNet {
    Q_OBJECT
public:
    // The socket stays the caller's; the clock answers command 11.
    RemoteOp(
        QWidget* parent, Tqn::Ipc::ServiceProxies* services, QTcpSocket* socket, Kit::SystemClock* clock = nullptr);
    ~RemoteOp() override;

    // Serves what already arrived, then runs modally until the connection ends.
    int exec() override;

    virtual void disconnectFromHost();
    virtual bool isConnected() const;
    // Whether a calibration written by the peer becomes the factory calibration too.
    void setFactoryCalibrationWrites(bool allowed) { m_factoryWrites = allowed; }

    QGroupBox* groupBox = nullptr;
    QLabel* logoLabel = nullptr;
    QLabel* remoteLabel = nullptr;
    QPushButton* disconnectButton = nullptr;

public slots:
    void batValUpdate(ushort mode, ushort percent, ushort value);
    void tempUpdate(double celsius);
    void dataAvail();
    void on_disconnectButton_clicked();

protected:
    qint64 readBytes(char* into, qint64 count) override;
    qint64 writeBytes(const char* from, qint64 count) override;
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    // Carries out one whole request and sends its reply; non-zero ends the connection.
    int execute(int8_t code);
    int writeCalibration();
    int setBatteryLevels();
    QString peer() const;

    Tqn::Ipc::ServiceProxies* m_services;
    QPointer<QTcpSocket> m_socket;
    Kit::SystemClock* m_clock;
    QPointer<Kit::IndexDlg> m_indexDlg;
    uint16_t m_lastBattery = 0;
    double m_lastTemperature = 0.0;
    bool m_ended = false;
    bool m_factoryWrites = false;
};

} // namespace Manager
