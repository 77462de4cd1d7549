#pragma once
// The small service that the channel tests run between their processes: a host that answers a
// few requests and sends events, and clients that use it. Shared by the test executable and the
// peer executable, so both sides agree byte for byte.

#include "ipc/MessageIds.h"
#include "ipc/MessageQueue.h"
#include "ipc/PayloadCodec.h"
#include "ipc/PosixQueue.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace IpcTestProtocol {

using namespace Tqn::Ipc;

// The messages that mean here what they mean between the real programs take the real ids; the
// others borrow real numbers of the same kind (a byte-array request, a string request, requests
// without payload) for services of the tests' own, or numbers no service uses.
enum Id : uint16_t {
    Version = wireId(VersionMsg::ProgramVersion), // -> bool true, "4.2.4-3", "(2021-04-14)"
    Echo = 719, // payload -> the same payload (1 MB goes both ways through blocks)
    EchoString = 1103, // QString -> the same string, upper case
    Silent = 601, // never answered
    Late = 602, // answered once the client's next request waits behind it
    Ready = wireId(HandOverMsg::Ready), // client is ready: the host sends events 633 and 722
    Move = wireId(HandOverMsg::WindowMoved), // int32 x, int32 y, recorded
    Ack = 960, // client -> host: uint16 event id, bool content matched
    Quit = 999, // ends a host peer
    StreamPoint = wireId(EncoderMsg::PointEvent), // host event: three doubles
    LoadData = wireId(HandOverMsg::LoadMeasurement), // host event: 1 MB byte array
};

inline constexpr double kPointX = 1.5, kPointY = -2.25, kPointZ = 1e300;
inline constexpr int kLargeSize = 1 << 20;

inline QByteArray pattern(int size, uint32_t seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    uint32_t x = seed * 2654435761u + 1;
    for (int i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = char(x & 0xFF);
    }
    return bytes;
}

inline QByteArray versionAnswer()
{
    PayloadWriter w;
    w.writeBool(true).writeString(QStringLiteral("4.2.4-3")).writeString(QStringLiteral("(2021-04-14)"));
    return w.take();
}

// What the host saw; filled on its reader thread.
struct HostRecord {
    std::mutex mutex;
    std::condition_variable changed; // told when quit is set
    std::vector<std::pair<uint16_t, bool>> acks;
    std::vector<std::pair<int32_t, int32_t>> moves;
    int echoes = 0;
    int versions = 0;
    bool quit = false;

    template <typename F> auto locked(F f)
    {
        std::lock_guard lock(mutex);
        return f();
    }
};

// The host's handlers. `endpoint` is read when a message arrives, so it may be set after the table
// is built.
inline HandlerTable hostHandlers(MessageQueue::Impl* const& endpoint, HostRecord& record)
{
    HandlerTable table;
    table[Version] = [&endpoint, &record](const Message&, std::size_t) {
        endpoint->answer(Version, versionAnswer());
        record.locked([&] { return ++record.versions; });
    };
    table[Echo] = [&endpoint, &record](const Message& m, std::size_t length) {
        const auto payload = ReceivedPayload::open(m, length, endpoint->options().prefix);
        endpoint->answer(Echo, payload ? payload->toByteArray() : QByteArray());
        record.locked([&] { return ++record.echoes; });
    };
    table[EchoString] = [&endpoint](const Message& m, std::size_t length) {
        QString text;
        if (decodeIpcString(m, length, text)) {
            PayloadWriter w;
            w.writeString(text.toUpper());
            endpoint->answer(EchoString, w.take());
        }
    };
    table[Silent] = [](const Message&, std::size_t) {};
    table[Late] = [&endpoint](const Message&, std::size_t) {
        // The client gives up on this request and sends the next one; only then comes the answer,
        // so that it reaches a client waiting for another id. Bounded: a client that sends
        // nothing more gets the answer after five seconds.
        std::string error;
        const auto incoming = PosixQueue::open(
            clientToHostQueueName(endpoint->options().prefix), long(kMaxMessageSize), kWantedQueueDepth, &error);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (incoming && incoming->pending() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        PayloadWriter w;
        w.writeBool(true);
        endpoint->answer(Late, w.take());
    };
    table[Ready] = [&endpoint](const Message&, std::size_t) {
        PayloadWriter point;
        point.writeDouble(kPointX).writeDouble(kPointY).writeDouble(kPointZ);
        endpoint->postEvent(StreamPoint, point.take());
        PayloadWriter load;
        load.writeByteArray(pattern(kLargeSize, 722));
        endpoint->postEvent(LoadData, load.take());
    };
    table[Move] = [&record](const Message& m, std::size_t length) {
        int32_t x = 0, y = 0;
        if (decodeIpcIntPair(m, length, x, y))
            record.locked([&] { record.moves.emplace_back(x, y); });
    };
    table[Ack] = [&record](const Message& m, std::size_t length) {
        const auto payload = ReceivedPayload::open(m, length);
        if (!payload)
            return;
        PayloadReader r = payload->reader();
        uint16_t id = 0;
        bool ok = false;
        if (r.readU16(id) && r.readBool(ok))
            record.locked([&] { record.acks.emplace_back(id, ok); });
    };
    table[Quit] = [&record](const Message&, std::size_t) {
        record.locked([&] { return record.quit = true; });
        record.changed.notify_all();
    };
    return table;
}

} // namespace IpcTestProtocol
