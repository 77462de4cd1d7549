// The other process of the channel tests: plays a client or a host of the test service.
//
//   ipc_test_peer client-script  [replyMs]   exchanges requests and events, exit 0 when all matched
//   ipc_test_peer client-chatter [replyMs]   requests and posts until killed
//   ipc_test_peer client-stuck               connects, then never reads again
//   ipc_test_peer host-serve     [replyMs]   serves one client until it sends Quit
//
// The names come from TRACELON_IPC_PREFIX, set by the test.

#include "TestProtocol.h"

#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>

using namespace IpcTestProtocol;
using namespace std::chrono_literals;

namespace {

ChannelOptions optionsFrom(int argc, char** argv)
{
    ChannelOptions options = ChannelOptions::fromEnvironment();
    if (argc > 2) {
        const long ms = std::strtol(argv[2], nullptr, 10);
        if (ms > 0) {
            options.replyWait = std::chrono::milliseconds(ms);
            options.sendWait = std::chrono::milliseconds(ms);
        }
    }
    options.pollInterval = 50ms;
    return options;
}

// The channel carries doubles bit for bit, so the peer checks the bits it was sent.
bool sameBits(double a, double b)
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

int fail(int code, const char* what)
{
    std::fprintf(stderr, "ipc_test_peer: %s\n", what);
    std::fflush(stderr);
    MessageQueue::setInstance(nullptr);
    return code;
}

QByteArray ack(uint16_t id, bool ok)
{
    PayloadWriter w;
    w.writeU16(id).writeBool(ok);
    return w.take();
}

// Counts the acknowledgements the client's reader thread has sent; the main thread waits for them.
class AckCount {
public:
    AckCount& operator++()
    {
        {
            std::lock_guard lock(m_mutex);
            ++m_sent;
        }
        m_changed.notify_all();
        return *this;
    }
    bool waitFor(int sent, std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] { return m_sent >= sent; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_sent = 0;
};

int clientScript(const ChannelOptions& options)
{
    AckCount acksSent;
    HandlerTable table;
    table[StreamPoint] = [&](const Message& m, std::size_t length) {
        const auto payload = ReceivedPayload::open(m, length);
        double x = 0, y = 0, z = 0;
        bool ok = false;
        if (payload) {
            PayloadReader r = payload->reader();
            ok = r.readDouble(x) && r.readDouble(y) && r.readDouble(z) && sameBits(x, kPointX) && sameBits(y, kPointY)
                && sameBits(z, kPointZ);
        }
        MessageQueue::instance()->post(Ack, ack(StreamPoint, ok));
        ++acksSent;
    };
    table[LoadData] = [&](const Message& m, std::size_t length) {
        QByteArray bytes;
        const bool ok = decodeIpcByteArray(m, length, bytes) && bytes == pattern(kLargeSize, 722);
        MessageQueue::instance()->post(Ack, ack(LoadData, ok));
        ++acksSent;
    };
    MessageQueue::Impl* endpoint = nullptr;
    try {
        endpoint = MessageQueue::connectClient(table, options);
    }
    catch (const std::exception& e) {
        return fail(2, e.what());
    }
    try {
        {
            const QByteArray answer = requestPayload(Version);
            PayloadReader r(answer);
            bool ok = false;
            QString version, release;
            if (!r.readBool(ok) || !r.readString(version) || !r.readString(release) || !ok
                || version != QStringLiteral("4.2.4-3") || release != QStringLiteral("(2021-04-14)"))
                return fail(3, "wrong version answer");
        }
        for (const int size : { 0, 48, 49, kLargeSize }) {
            const QByteArray sent = pattern(size, uint32_t(size) + 1);
            if (requestPayload(Echo, sent) != sent)
                return fail(3, "echo differs");
        }
        {
            const QString text = QStringLiteral("k\u00e4che-\u20ac-") + QString::fromUcs4(U"\U0001D11E")
                + QStringLiteral("abcdefghijklmn");
            PayloadWriter w;
            w.writeString(text);
            const QByteArray bytes = requestPayload(EchoString, w.bytes());
            PayloadReader r(bytes);
            QString answer;
            if (!r.readString(answer) || answer != text.toUpper())
                return fail(3, "string echo differs");
        }
        PayloadWriter move;
        move.writeI32(100).writeI32(200);
        if (!endpoint->post(Move, move.bytes()) || !endpoint->post(Ready))
            return fail(3, "post failed");
        // While the host's 1 MB event is on its way, requests with blocks of our own go out: the
        // two sides' blocks must never meet.
        for (int i = 0; i < 3; ++i) {
            const QByteArray sent = pattern(kLargeSize, 900 + uint32_t(i));
            if (requestPayload(Echo, sent) != sent)
                return fail(3, "echo beside the event differs");
        }
        if (!acksSent.waitFor(2, 5s))
            return fail(5, "events missing");
    }
    catch (const std::exception& e) {
        return fail(4, e.what());
    }
    MessageQueue::setInstance(nullptr);
    return 0;
}

int clientChatter(const ChannelOptions& options)
{
    HandlerTable table;
    try {
        MessageQueue::connectClient(table, options);
    }
    catch (const std::exception& e) {
        return fail(2, e.what());
    }
    const QByteArray large = pattern(kLargeSize, 7);
    PayloadWriter move;
    move.writeI32(1).writeI32(2);
    for (uint32_t round = 0;; ++round) {
        try {
            requestPayload(Version);
            requestPayload(Echo, round % 2 ? large : pattern(int(round % 200), round));
            MessageQueue::instance()->post(Move, move.bytes());
        }
        catch (const std::exception&) {
            // The host may be between sessions; the test kills this process anyway.
        }
    }
}

int clientStuck(const ChannelOptions& options)
{
    HandlerTable table;
    try {
        MessageQueue::connectClient(table, options);
    }
    catch (const std::exception& e) {
        return fail(2, e.what());
    }
    MessageQueue::stopReader();
    std::printf("stuck\n");
    std::fflush(stdout);
    std::this_thread::sleep_for(60s);
    return 0;
}

int hostServe(const ChannelOptions& options)
{
    HostRecord record;
    MessageQueue::Impl* endpoint = nullptr;
    try {
        endpoint = MessageQueue::startHost(hostHandlers(endpoint, record), options);
    }
    catch (const std::exception& e) {
        return fail(2, e.what());
    }
    endpoint->beginSession();
    std::printf("ready\n");
    std::fflush(stdout);
    if (!endpoint->acceptClient(10s))
        return fail(3, "no client greeted");
    // Until the client says so; a test that died leaves no event, so its parent is looked at
    // between waits.
    const pid_t parent = ::getppid();
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    {
        std::unique_lock lock(record.mutex);
        while (!record.quit && ::getppid() == parent && std::chrono::steady_clock::now() < deadline)
            record.changed.wait_for(lock, 100ms);
    }
    MessageQueue::shutdown();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 64;
    const std::string mode = argv[1];
    ChannelOptions options;
    try {
        options = optionsFrom(argc, argv);
    }
    catch (const std::exception& e) {
        return fail(2, e.what());
    }
    if (mode == "client-script")
        return clientScript(options);
    if (mode == "client-chatter")
        return clientChatter(options);
    if (mode == "client-stuck")
        return clientStuck(options);
    if (mode == "host-serve")
        return hostServe(options);
    return 64;
}
