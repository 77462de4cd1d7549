#pragma once

// The direct link to a Bluetooth smart pen: one non-blocking L2CAP sequenced-packet socket
// watched by socket notifiers in the GUI thread. Not the device host's Bluetooth service
// proxy (Tqn::Ipc::BlueTooth).
//
// The sockets come from a small factory so that tests can put a local socket pair where the
// pen would be.

#include <QtCore/QObject>

#include <cstdint>
#include <memory>
#include <sys/types.h>

class QEventLoop;
class QSocketNotifier;

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace Kit {

// The socket calls of the link. Failures return -1 and leave the reason in errno.
class BlueToothSocketFactory {
public:
    virtual ~BlueToothSocketFactory();
    // A new non-blocking socket.
    virtual int open() = 0;
    // 0 when connected at once; -1 with EINPROGRESS while the connection is being made.
    virtual int connect(int socket, uint64_t address) = 0;
    // The outcome of a connection that was in progress: 0 or an errno value.
    virtual int pendingError(int socket) = 0;
    virtual ssize_t send(int socket, const void* data, size_t length) = 0;
    virtual ssize_t receive(int socket, void* buffer, size_t length) = 0;
    virtual void shutdownSending(int socket) = 0;
    virtual void close(int socket) = 0;
};

// BlueZ: AF_BLUETOOTH, SOCK_SEQPACKET, BTPROTO_L2CAP to the given PSM of the device.
class BlueZSockets : public BlueToothSocketFactory {
public:
    explicit BlueZSockets(uint16_t psm)
        : m_psm(psm)
    {
    }
    uint16_t psm() const { return m_psm; }
    int open() override;
    int connect(int socket, uint64_t address) override;
    int pendingError(int socket) override;
    ssize_t send(int socket, const void* data, size_t length) override;
    ssize_t receive(int socket, void* buffer, size_t length) override;
    void shutdownSending(int socket) override;
    void close(int socket) override;

private:
    uint16_t m_psm;
};

std::shared_ptr<BlueZSockets> blueZSockets(uint16_t psm);

class BlueTooth : public QObject {
    Q_OBJECT
public:
    enum State : int { NoAdapter = 0, NotConnected = 1, Connecting = 2, Connected = 4 };
    static constexpr uint16_t kPenPsm = 0x1001;
    static constexpr int kMaxPacket = 1500;

    explicit BlueTooth(
        QObject* parent = nullptr, std::shared_ptr<BlueToothSocketFactory> sockets = blueZSockets(kPenPsm));
    ~BlueTooth() override;

    // False without an adapter or when the connection cannot be started; true while
    // connecting or connected already (nothing changes then).
    bool connectDevice(uint64_t address);
    // False unless connected with no other write waiting; waits in a nested event loop while
    // the socket would block, and answers false when the link went down meanwhile.
    bool write(const unsigned char* data, int length);
    void disconnectSocket();

    int m_state = NotConnected;
    int m_socketHandle = -1;
    QSocketNotifier* m_readNotifier = nullptr;
    QSocketNotifier* m_writeNotifier = nullptr;
    Tqn::Ipc::ServiceProxies* m_services = nullptr;
    bool m_writing = false;

signals:
    void deviceMounted(bool mounted);
    void deviceConnected(bool connected);
    // One received packet. The buffer is valid only while the signal is delivered: connect
    // directly and copy what is kept.
    void dataReady(const unsigned char* data, int length);

public slots:
    void devMounted(bool mounted);
    void completeConnection();
    void completeListen();
    void dataPresent();
    void canWrite();

private:
    void setupNotifiers();
    void dropNotifier(QSocketNotifier*& notifier);
    void connected();

    std::shared_ptr<BlueToothSocketFactory> m_sockets;
    // The loop of the write that waits; it lives on that write's stack, so that the link may
    // be deleted while it runs.
    QEventLoop* m_writeLoop = nullptr;
};

// The pens of the field application listen on kPenPsm; others name their own.
std::shared_ptr<BlueZSockets> blueZSockets(uint16_t psm = BlueTooth::kPenPsm);

} // namespace Kit
