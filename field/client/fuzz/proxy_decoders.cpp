// Feeds arbitrary bytes to every proxy's event handler and to every answer layout of the
// proxies, as a host could send them.

#include "client/ServiceProxies.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace Tqn::Ipc;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ServiceProxies proxies;
    static HandlerTable table = proxies.makeHandlerTable();
    static const std::vector<uint16_t> ids = [] {
        std::vector<uint16_t> out;
        for (const auto& entry : table)
            out.push_back(entry.first);
        std::sort(out.begin(), out.end());
        return out;
    }();
    if (size < 1)
        return 0;

    // The first byte chooses the event; the rest is its inline payload. Block indices stay 0:
    // blocks are named objects of the system, not bytes a fuzzer reaches.
    const uint16_t id = ids[data[0] % ids.size()];
    const size_t payloadSize = std::min(size - 1, kMaxInlinePayload);
    Message m = Message::inlineMessage(id, data + 1, payloadSize);
    table[id](m, m.length);
    // Stream points wait in a batch for the proxy's thread: delivered here, or a long run would
    // hold every point it ever made.
    QCoreApplication::sendPostedEvents(proxies.encoders.get());

    // The same bytes as the answer of every request layout.
    const QByteArray answer(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    bool b = false;
    uint8_t u8 = 0;
    uint16_t u16 = 0;
    int32_t i1 = 0, i2 = 0;
    uint64_t u64 = 0;
    double d[6] {};
    QString s1, s2;
    QByteArray bytes;
    (void)decodeAnswer(answer, b);
    (void)decodeAnswer(answer, i1);
    (void)decodeAnswer(answer, u8);
    (void)decodeAnswer(answer, u16);
    (void)decodeAnswer(answer, s1);
    (void)decodeAnswer(answer, b, s1);
    (void)decodeAnswer(answer, b, bytes);
    (void)decodeAnswer(answer, b, s1, s2);
    (void)decodeAnswer(answer, u8, d[0], d[1], d[2]);
    (void)decodeAnswer(answer, i1, d[0], d[1], d[2], d[3], d[4], d[5]);
    (void)decodeAnswer(answer, i1, i2);
    (void)decodeAnswer(answer, i1, s1);
    (void)decodeAnswer(answer, b, s1, i1, u64, s2);
    if (b && !bytes.isEmpty())
        (void)TqnSD::AppConfigList::loadFromBytes(bytes);
    return 0;
}
