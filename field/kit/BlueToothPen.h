#pragma once

// The smart pen during a measuring run: its display shows the live coordinates and whether the
// pen is held upside down. The pen is paired by the manager program; connecting looks up its
// host entry and runs the connection dialog.

#include "kit/BlueTooth.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QWidget;

namespace Ulv {
class Vec3;
}

namespace Kit {

inline constexpr char kBtPenUpsideDownKey[] = "BtPenUpsideDown";

// The host's entry of a paired device.
struct PairedDevice {
    QString deviceName;
    int type = 0; // 0 is a smart pen
    uint64_t address = 0;
};

// Where the pen learns about the adapter and its pairing; by default the device host.
struct PenPairing {
    std::function<bool()> adapterPresent;
    // None when the pen is not paired or the host has no entry for it.
    std::function<std::optional<PairedDevice>(const QString& penName)> find;
};
PenPairing hostPenPairing(Tqn::Ipc::ServiceProxies* services);

class BlueToothPen : public QObject {
    Q_OBJECT
public:
    class ConnectionException : public std::runtime_error {
    public:
        enum Reason : int { NotPaired = 0, NotASmartPen = 1, NotConnected = 2 };
        explicit ConnectionException(int reason)
            : std::runtime_error("ConnectionException")
            , m_reason(reason)
        {
        }
        int reason() const { return m_reason; }

    private:
        int m_reason;
    };

    // Connects or throws ConnectionException; after a throw nothing remains connected.
    BlueToothPen(Tqn::Ipc::ServiceProxies* services, const QString& penName, QWidget* parent,
        std::shared_ptr<BlueToothSocketFactory> sockets = blueZSockets(), PenPairing pairing = {});
    ~BlueToothPen() override;

    // Stored only when the pen got the message.
    void setUpsideDown(bool on);
    void toggleUpsideDown();
    BlueTooth* socket() const { return m_socket; }

public slots:
    void on_showCoordinate(const Ulv::Vec3& point);

private:
    BlueTooth* m_socket;
    Tqn::Ipc::ServiceProxies* m_services;
};

} // namespace Kit
