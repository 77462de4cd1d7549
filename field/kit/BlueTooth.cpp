#include "kit/BlueTooth.h"

#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtCore/QSocketNotifier>

#include <bluetooth/bluetooth.h>
#include <bluetooth/l2cap.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Kit {

BlueToothSocketFactory::~BlueToothSocketFactory() = default;

namespace {

bool wouldBlock(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK;
}

} // namespace

int BlueZSockets::open()
{
    const int socket = ::socket(AF_BLUETOOTH, SOCK_SEQPACKET | SOCK_CLOEXEC, BTPROTO_L2CAP);
    if (socket < 0)
        return -1;
    const int flags = ::fcntl(socket, F_GETFL);
    if (flags < 0 || ::fcntl(socket, F_SETFL, flags | O_NONBLOCK) < 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

int BlueZSockets::connect(int socket, uint64_t address)
{
    sockaddr_l2 target {};
    target.l2_family = AF_BLUETOOTH;
    target.l2_psm = htobs(m_psm);
    // The 48-bit device address, least significant byte first as BlueZ stores it.
    for (int i = 0; i < 6; ++i)
        target.l2_bdaddr.b[i] = uint8_t(address >> (8 * i));
    return ::connect(socket, reinterpret_cast<const sockaddr*>(&target), sizeof target);
}

int BlueZSockets::pendingError(int socket)
{
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) < 0)
        return errno;
    return error;
}

ssize_t BlueZSockets::send(int socket, const void* data, size_t length)
{
    return ::send(socket, data, length, MSG_NOSIGNAL);
}

ssize_t BlueZSockets::receive(int socket, void* buffer, size_t length)
{
    return ::recv(socket, buffer, length, 0);
}

void BlueZSockets::shutdownSending(int socket)
{
    ::shutdown(socket, SHUT_WR);
}

void BlueZSockets::close(int socket)
{
    ::close(socket);
}

std::shared_ptr<BlueZSockets> blueZSockets(uint16_t psm)
{
    return std::make_shared<BlueZSockets>(psm);
}

BlueTooth::BlueTooth(QObject* parent, std::shared_ptr<BlueToothSocketFactory> sockets)
    : QObject(parent)
    , m_sockets(std::move(sockets))
{
}

BlueTooth::~BlueTooth()
{
    if (m_writeLoop != nullptr)
        m_writeLoop->quit();
    if (m_socketHandle >= 0)
        m_sockets->close(m_socketHandle);
}

void BlueTooth::dropNotifier(QSocketNotifier*& notifier)
{
    if (notifier == nullptr)
        return;
    notifier->setEnabled(false);
    notifier->disconnect(this);
    notifier->deleteLater();
    notifier = nullptr;
}

void BlueTooth::setupNotifiers()
{
    m_readNotifier = new QSocketNotifier(m_socketHandle, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &BlueTooth::dataPresent, Qt::DirectConnection);
    m_writeNotifier = new QSocketNotifier(m_socketHandle, QSocketNotifier::Write, this);
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &BlueTooth::canWrite, Qt::DirectConnection);
}

void BlueTooth::connected()
{
    m_state = Connected;
    setupNotifiers();
    emit deviceConnected(true);
}

bool BlueTooth::connectDevice(uint64_t address)
{
    if (m_state == NoAdapter)
        return false;
    if (m_state != NotConnected)
        return true;
    const int socket = m_sockets->open();
    if (socket < 0)
        return false;
    if (m_sockets->connect(socket, address) == 0) {
        m_socketHandle = socket;
        connected();
        return true;
    }
    if (errno != EINPROGRESS && !wouldBlock(errno)) {
        m_sockets->close(socket);
        m_state = NotConnected;
        return false;
    }
    m_socketHandle = socket;
    m_writeNotifier = new QSocketNotifier(socket, QSocketNotifier::Write, this);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &BlueTooth::completeConnection);
    m_state = Connecting;
    return true;
}

void BlueTooth::completeConnection()
{
    dropNotifier(m_writeNotifier);
    if (m_state == NoAdapter) {
        disconnect(this, nullptr, nullptr, nullptr);
        return;
    }
    const int error = m_sockets->pendingError(m_socketHandle);
    if (error == 0 || error == EISCONN)
        connected();
    else
        disconnectSocket();
}

void BlueTooth::completeListen()
{
    // The field application never listens; a link that did would accept here. Nothing is
    // waiting for a peer, so a call only ends what is left.
    dropNotifier(m_readNotifier);
    disconnectSocket();
}

void BlueTooth::dataPresent()
{
    if (m_readNotifier == nullptr)
        return;
    m_readNotifier->setEnabled(false);
    const QPointer<BlueTooth> self(this);
    unsigned char buffer[kMaxPacket];
    ssize_t received = 0;
    int error = 0;
    for (;;) {
        received = m_sockets->receive(m_socketHandle, buffer, sizeof buffer);
        if (received <= 0) {
            error = errno;
            break;
        }
        emit dataReady(buffer, int(received));
        // A receiver may have closed or deleted the link.
        if (self.isNull() || m_state != Connected)
            return;
    }
    if (m_readNotifier != nullptr)
        m_readNotifier->setEnabled(true);
    // A stream socket or a sequenced-packet socket reads 0 once the peer has gone; the
    // notifier would report that end again and again, so the link closes.
    if (received == 0 || !wouldBlock(error))
        disconnectSocket();
}

void BlueTooth::canWrite()
{
    if (m_state == Connected && m_writing && m_writeLoop != nullptr)
        m_writeLoop->quit();
}

bool BlueTooth::write(const unsigned char* data, int length)
{
    if (m_writeNotifier == nullptr || m_writing || m_state != Connected)
        return false;
    if (data == nullptr || length <= 0)
        return true;
    const bool readEnabled = m_readNotifier != nullptr && m_readNotifier->isEnabled();
    if (m_readNotifier != nullptr)
        m_readNotifier->setEnabled(false);
    const QPointer<BlueTooth> self(this);
    int sent = 0;
    while (sent < length) {
        const ssize_t n = m_sockets->send(m_socketHandle, data + sent, size_t(length - sent));
        if (n > 0) {
            sent += int(n);
            continue;
        }
        if (n < 0 && !wouldBlock(errno)) {
            disconnectSocket();
            return false;
        }
        QEventLoop loop;
        m_writeLoop = &loop;
        m_writeNotifier->setEnabled(true);
        m_writing = true;
        loop.exec();
        if (self.isNull())
            return false;
        m_writeLoop = nullptr;
        m_writing = false;
        if (m_state != Connected || m_writeNotifier == nullptr)
            return false;
        m_writeNotifier->setEnabled(false);
    }
    if (m_readNotifier != nullptr)
        m_readNotifier->setEnabled(readEnabled);
    return true;
}

void BlueTooth::disconnectSocket()
{
    dropNotifier(m_writeNotifier);
    dropNotifier(m_readNotifier);
    const bool wasOpen = m_socketHandle >= 0;
    if (wasOpen && m_state >= Connecting) {
        m_sockets->shutdownSending(m_socketHandle);
        unsigned char drain[255];
        while (m_sockets->receive(m_socketHandle, drain, sizeof drain) > 0) { }
    }
    if (wasOpen)
        m_sockets->close(m_socketHandle);
    m_socketHandle = -1;
    m_writing = false;
    if (m_writeLoop != nullptr)
        m_writeLoop->quit();
    m_state = NotConnected;
    if (wasOpen)
        emit deviceConnected(false);
}

void BlueTooth::devMounted(bool mounted)
{
    disconnectSocket();
    m_state = mounted ? NotConnected : NoAdapter;
    emit deviceMounted(mounted);
}

} // namespace Kit
