#pragma once
// A smart pen on the far end of a local sequenced-packet socket pair: it answers the commands
// 0 to 10 on a code memory of its own, in the GUI thread through a socket notifier, so that it
// answers while the page waits in its nested loop. A test may replace any answer.

#include "kit/BlueTooth.h"
#include "smartpen/PenProtocol.h"

#include <QtCore/QByteArray>
#include <QtCore/QSocketNotifier>

#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace SmartPenTest {

class FakePen {
public:
    explicit FakePen(uint32_t codeWords = 4096)
        : code(codeWords)
    {
        for (uint32_t i = 0; i < codeWords; ++i)
            code[i] = uint16_t(0xA000 + i);
    }
    ~FakePen() { drop(); }
    FakePen(const FakePen&) = delete;
    FakePen& operator=(const FakePen&) = delete;

    void attach(int socket)
    {
        drop();
        m_socket = socket;
        m_notifier = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { serve(); });
    }
    // The requests of one command, in order.
    std::vector<QByteArray> received(uint8_t command) const
    {
        std::vector<QByteArray> frames;
        for (const QByteArray& r : requests)
            if (!r.isEmpty() && uint8_t(r[0]) == command)
                frames.push_back(r);
        return frames;
    }
    bool connected() const { return m_socket >= 0; }

    std::vector<uint16_t> code;
    QByteArray name = "Pen 7";
    uint8_t version[3] = { 1, 2, 3 };
    std::vector<QByteArray> requests;
    // Replaces the answer to a request: bytes to send, or an empty array for no answer at all.
    // No value keeps the pen's own answer.
    std::function<std::optional<QByteArray>(const QByteArray& request)> answer;
    // Runs after the pen took a request (and before it answers).
    std::function<void(const QByteArray& request)> onRequest;

private:
    void drop()
    {
        m_notifier.reset();
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
    }
    static QByteArray frame(uint8_t command, const QByteArray& data = {})
    {
        return QByteArray(1, char(command)) + char(data.size()) + data;
    }
    static QByteArray le(uint32_t value, int bytes)
    {
        QByteArray out;
        for (int i = 0; i < bytes; ++i)
            out.append(char(value >> (8 * i)));
        return out;
    }
    QByteArray ownAnswer(const QByteArray& r)
    {
        const auto byte = [&](int i) { return i < r.size() ? uint8_t(r[i]) : uint8_t(0); };
        const uint32_t arg32
            = uint32_t(byte(2)) | uint32_t(byte(3)) << 8 | uint32_t(byte(4)) << 16 | uint32_t(byte(5)) << 24;
        switch (byte(0)) {
        case Manager::Pen::Identify:
            return frame(0);
        case Manager::Pen::Version:
            return frame(1, QByteArray(reinterpret_cast<const char*>(version), 3));
        case Manager::Pen::GetName:
            return frame(2, name);
        case Manager::Pen::SetName:
            name = r.mid(2, byte(1));
            return frame(3);
        case Manager::Pen::CodeSpace:
            return frame(4, le(uint32_t(code.size()), 4));
        case Manager::Pen::ReadCode: {
            if (uint64_t(arg32) + 64 > code.size())
                return frame(6, QByteArray(1, '\0'));
            QByteArray words(2, '\0');
            for (uint32_t w = arg32; w < arg32 + 64; ++w)
                words += le(code[w], 2);
            return frame(6, words);
        }
        case Manager::Pen::BeginWrite:
            m_block.assign(2048, 0);
            return frame(7);
        case Manager::Pen::StorePiece:
            if (byte(1) != 129 || byte(2) > 15)
                return frame(9, QByteArray(1, '\1'));
            std::copy(r.begin() + 3, r.begin() + 3 + 128, m_block.begin() + 128 * byte(2));
            return frame(9, QByteArray(1, '\0'));
        case Manager::Pen::FlashBlock: {
            const uint32_t block = uint32_t(byte(2)) | uint32_t(byte(3)) << 8;
            if (uint64_t(block + 1) * 1024 > code.size())
                return frame(10, QByteArray(1, '\1'));
            for (uint32_t i = 0; i < 1024; ++i)
                code[block * 1024 + i] = uint16_t(m_block[2 * i] | m_block[2 * i + 1] << 8);
            ++flashed;
            return frame(10, QByteArray(1, '\0'));
        }
        case Manager::Pen::Finish:
            return frame(8);
        default:
            break;
        }
        return frame(0xFF);
    }
    void serve()
    {
        char buffer[2000];
        for (;;) {
            if (m_socket < 0)
                return;
            const ssize_t n = ::recv(m_socket, buffer, sizeof buffer, 0);
            if (n == 0) {
                // The page closed the link.
                drop();
                return;
            }
            if (n < 0)
                return;
            const QByteArray request(buffer, int(n));
            requests.push_back(request);
            if (onRequest)
                onRequest(request);
            if (m_socket < 0)
                return;
            std::optional<QByteArray> reply = answer ? answer(request) : std::nullopt;
            const QByteArray bytes = reply ? *reply : ownAnswer(request);
            if (!bytes.isEmpty())
                (void)::send(m_socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
        }
    }

public:
    int flashed = 0;

private:
    int m_socket = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::vector<uint8_t> m_block;
};

// The page's link: each connection is a new socket pair whose far end goes to the pen.
class PenSockets : public Kit::BlueToothSocketFactory {
public:
    explicit PenSockets(FakePen& pen)
        : m_pen(pen)
    {
    }
    int open() override
    {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) < 0)
            return -1;
        m_pen.attach(ends[1]);
        return ends[0];
    }
    int connect(int, uint64_t address) override
    {
        connectedTo = address;
        if (refuse) {
            errno = EHOSTUNREACH;
            return -1;
        }
        return 0;
    }
    int pendingError(int) override { return 0; }
    ssize_t send(int socket, const void* data, size_t length) override
    {
        return ::send(socket, data, length, MSG_NOSIGNAL);
    }
    ssize_t receive(int socket, void* buffer, size_t length) override { return ::recv(socket, buffer, length, 0); }
    void shutdownSending(int socket) override { ::shutdown(socket, SHUT_WR); }
    void close(int socket) override { ::close(socket); }

    uint64_t connectedTo = 0;
    bool refuse = false;

private:
    FakePen& m_pen;
};

} // namespace SmartPenTest
