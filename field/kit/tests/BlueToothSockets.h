#pragma once
// A pen link's sockets as a local sequenced-packet pair: the link gets one end, the test holds
// the pen's. How connecting and sending behave is up to the test.

#include "kit/BlueTooth.h"

#include <QtCore/QByteArray>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace KitTest {

using Kit::BlueToothSocketFactory;

// The link's end of a socket pair; the test holds the pen's end.
class PairSockets : public BlueToothSocketFactory {
public:
    enum class Connect { Immediate, InProgress, FailsAtOnce };

    ~PairSockets() override
    {
        if (pen >= 0)
            ::close(pen);
    }
    int open() override
    {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) < 0)
            return -1;
        if (pen >= 0)
            ::close(pen);
        pen = ends[1];
        // A socket whose buffer is full is not writable: a connection in progress stays so.
        const QByteArray junk(4000, 'j');
        while (full && ::send(ends[0], junk.constData(), size_t(junk.size()), MSG_NOSIGNAL) > 0) { }
        return ends[0];
    }
    int connect(int, uint64_t address) override
    {
        connectedTo = address;
        switch (mode) {
        case Connect::Immediate:
            return 0;
        case Connect::InProgress:
            errno = EINPROGRESS;
            return -1;
        case Connect::FailsAtOnce:
            break;
        }
        errno = EHOSTUNREACH;
        return -1;
    }
    int pendingError(int) override { return outcome; }
    ssize_t send(int socket, const void* data, size_t length) override
    {
        ++sends;
        if (blocked) {
            errno = EAGAIN;
            return -1;
        }
        if (!accepts.empty()) {
            length = std::min(length, accepts.front());
            accepts.pop_front();
            blocked = true; // the socket is full after this
        }
        return ::send(socket, data, length, MSG_NOSIGNAL);
    }
    ssize_t receive(int socket, void* buffer, size_t length) override { return ::recv(socket, buffer, length, 0); }
    void shutdownSending(int socket) override { ::shutdown(socket, SHUT_WR); }
    void close(int socket) override
    {
        ++closes;
        ::close(socket);
    }

    // What the pen received, packet by packet.
    std::vector<QByteArray> penPackets()
    {
        std::vector<QByteArray> packets;
        char buffer[2000];
        for (ssize_t n; (n = ::recv(pen, buffer, sizeof buffer, 0)) > 0;)
            packets.emplace_back(buffer, int(n));
        return packets;
    }

    Connect mode = Connect::Immediate;
    int outcome = 0;
    std::deque<size_t> accepts;
    bool blocked = false;
    bool full = false;
    int pen = -1;
    int sends = 0;
    int closes = 0;
    uint64_t connectedTo = 0;
};

} // namespace KitTest
