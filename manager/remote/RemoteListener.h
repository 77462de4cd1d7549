#pragma once
// The main window's side of remote operation: the answer to discovery probes and the server that
// accepts one connection at a time and serves it with RemoteOp. Off unless the settings turn it
// on and name the address to bind: the server listens on that address alone, and with the
// defaults nothing listens at all.
//
// The workshop finds the device with a probe to the broadcast address, which Linux delivers
// only to sockets bound to the wildcard or the broadcast address: the discovery socket is bound
// to every address on the port, and a probe is answered only when it arrived on the interface
// that carries the named address.

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtNetwork/QHostAddress>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QTcpServer;
class QUdpSocket;
class QWidget;

namespace Kit {
class SystemClock;
}

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace Manager {

class RemoteOp;

struct RemoteSettings {
    bool enabled = false;
    QString address; // empty: off
    uint16_t port = 47532;
    // A calibration written by the PC becomes the factory calibration too.
    bool factoryCalibration = false;

    // The address to bind, when remote operation is on and the address is one.
    std::optional<QHostAddress> bindAddress() const;
};

class RemoteListener : public QObject {
    Q_OBJECT
public:
    // window: the main window the dialogs cover; mainPageShown: whether it shows its main page.
    RemoteListener(Tqn::Ipc::ServiceProxies* services, QWidget* window, RemoteSettings settings,
        std::function<bool()> mainPageShown, QObject* parent = nullptr);
    ~RemoteListener() override;

    bool isListening() const;
    bool isAnsweringDiscovery() const;
    // The probes answered and those that arrived on another interface, since construction.
    struct DiscoveryCounts {
        int answered = 0;
        int elsewhere = 0;
    };
    DiscoveryCounts discoveryCounts() const { return m_counts; }
    const RemoteSettings& settings() const { return m_settings; }
    // Tests: the clock the dialogs read, and what runs each dialog (default: modally).
    void setClock(Kit::SystemClock* clock) { m_clock = clock; }

public slots:
    void respondToBroadCast();
    void newRemoteOpConnection();

private:
    bool listen();
    // Whether the interface of that index carries the named address; the interfaces are read
    // again when it is not the one seen before (an address that moved, a cable plugged in).
    bool carriesAddress(int interfaceIndex);

    Tqn::Ipc::ServiceProxies* m_services;
    QWidget* m_window;
    RemoteSettings m_settings;
    std::function<bool()> m_mainPageShown;
    std::optional<QHostAddress> m_address;
    std::unique_ptr<QUdpSocket> m_discovery;
    std::unique_ptr<QTcpServer> m_server;
    Kit::SystemClock* m_clock = nullptr;
    int m_addressInterface = 0;
    DiscoveryCounts m_counts;
};

} // namespace Manager
