// hostprobe: a small client of the device host, for tests and for a look at the arm's stream.
//
//   hostprobe OUTPUT COMMAND...
//
// Connects to the host (names from TRACELON_IPC_PREFIX), runs the commands in order and writes
// one line per result to OUTPUT ("-" for standard output):
//   req:ID[:ARG]     a request; "ans ID HEX" with the answer's payload, or "err ID TEXT".
//                    ARG: u8=V, u16=V, i32=V, i32x2=A,B, bytes=FILE (a byte array from a file),
//                    raw=FILE (the file's bytes as the whole payload), calpen=FILE,PEN (the 626
//                    payload)
//   stream:N:MS      waits until N points arrived (N 0: until stopped) or MS passed (0: no limit)
//   wait:FILE        waits until FILE exists (at most 30 s)
//   mark:TEXT        writes "mark TEXT"
//   quiet            from now on points are counted, not written
//   poll:ID:HEX:MS   repeats request ID until its answer starts with HEX or MS passed;
//                    "poll ID ok" or "poll ID timeout"
//
//   hostprobe --log FILE N [TEXT]   writes N entries to the device log FILE and ends
// Events: "633 X Y Z" for points, "ev ID HEX" for the others. The first line is "pid PID".

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

#include "base/files/LogFile.h"
#include "ipc/MessageIds.h"
#include "ipc/MessageQueue.h"
#include "ipc/PayloadCodec.h"

namespace {

std::mutex g_outMutex;
FILE* g_out = nullptr;
std::mutex g_pointMutex;
std::condition_variable g_pointArrived;
uint64_t g_points = 0;
std::atomic<bool> g_quiet { false };
// The count a stream command waits for: the waiter is woken once, not for every point.
std::atomic<uint64_t> g_want { 1 };

void emitLine(const std::string& line)
{
    std::lock_guard lock(g_outMutex);
    std::fputs(line.c_str(), g_out);
    std::fputc('\n', g_out);
    std::fflush(g_out);
}

std::string hex(const QByteArray& bytes)
{
    return bytes.toHex().toStdString();
}

bool payloadFor(const std::string& arg, QByteArray& out)
{
    if (arg.empty())
        return true;
    const std::size_t eq = arg.find('=');
    if (eq == std::string::npos)
        return false;
    const std::string kind = arg.substr(0, eq), value = arg.substr(eq + 1);
    Tqn::Ipc::PayloadWriter w;
    if (kind == "u8") {
        w.writeU8(uint8_t(std::stoi(value)));
    }
    else if (kind == "u16") {
        w.writeU16(uint16_t(std::stoi(value)));
    }
    else if (kind == "i32") {
        w.writeI32(int32_t(std::stol(value)));
    }
    else if (kind == "i32x2") {
        const std::size_t comma = value.find(',');
        if (comma == std::string::npos)
            return false;
        w.writeI32(int32_t(std::stol(value.substr(0, comma)))).writeI32(int32_t(std::stol(value.substr(comma + 1))));
    }
    else if (kind == "raw") {
        QFile file(QString::fromStdString(value));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        out = file.readAll();
        return true;
    }
    else if (kind == "bytes" || kind == "calpen") {
        std::string path = value;
        int32_t pen = 0;
        if (kind == "calpen") {
            const std::size_t comma = value.rfind(',');
            if (comma == std::string::npos)
                return false;
            path = value.substr(0, comma);
            pen = int32_t(std::stol(value.substr(comma + 1)));
        }
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        w.writeByteArray(file.readAll());
        if (kind == "calpen")
            w.writeI32(pen);
    }
    else {
        return false;
    }
    out = w.take();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Launched by the host: it does not outlive it.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (argc < 2) {
        std::fprintf(stderr, "usage: hostprobe OUTPUT COMMAND...\n");
        return 2;
    }
    if (std::string(argv[1]) == "--log") {
        if (argc < 4)
            return 2;
        Tqn::LogFile& log = Tqn::LogFile::instance();
        log.open(QString::fromLocal8Bit(argv[2]));
        const long n = std::strtol(argv[3], nullptr, 10);
        const QString text = QString::fromLocal8Bit(argc > 4 ? argv[4] : "probe");
        for (long i = 0; i < n; ++i) {
            if (!log.write(text, QString::number(i)))
                return 1;
        }
        return 0;
    }
    const std::string output = argv[1];
    g_out = output == "-" ? stdout : std::fopen(output.c_str(), "a");
    if (!g_out)
        return 2;
    emitLine("pid " + std::to_string(::getpid()));

    using Tqn::Ipc::EncoderMsg;
    using Tqn::Ipc::wireId;
    constexpr uint16_t kPoint = wireId(EncoderMsg::PointEvent);
    Tqn::Ipc::HandlerTable table;
    for (uint16_t id :
        { wireId(EncoderMsg::LaserStateEvent), wireId(EncoderMsg::IndexedEvent), wireId(EncoderMsg::LimitAlarmEvent),
            kPoint, wireId(EncoderMsg::BatteryEvent), wireId(EncoderMsg::TemperatureEvent),
            wireId(EncoderMsg::AccelStateEvent), wireId(EncoderMsg::MotionEvent), wireId(EncoderMsg::LinkLostEvent),
            wireId(Tqn::Ipc::PowerMsg::BatteryEvent), wireId(Tqn::Ipc::TemperatureMsg::TemperatureEvent) }) {
        table[id] = [id](const Tqn::Ipc::Message& message, std::size_t length) {
            if (id == kPoint && g_quiet.load()) {
                // Counting only: a point is always inline.
                std::lock_guard lock(g_pointMutex);
                g_points += length == Tqn::Ipc::kHeaderSize + 24 ? 1 : 0;
                if (g_points >= g_want.load())
                    g_pointArrived.notify_all();
                return;
            }
            std::optional<Tqn::Ipc::ReceivedPayload> payload = Tqn::Ipc::ReceivedPayload::open(message, length);
            const QByteArray bytes = payload ? payload->toByteArray() : QByteArray();
            if (id == kPoint) {
                Tqn::Ipc::PayloadReader in(bytes);
                double x = 0, y = 0, z = 0;
                if (!in.readDouble(x) || !in.readDouble(y) || !in.readDouble(z))
                    return;
                if (!g_quiet.load()) {
                    char line[128];
                    std::snprintf(line, sizeof line, "%u %.17g %.17g %.17g", unsigned(kPoint), x, y, z);
                    emitLine(line);
                }
                std::lock_guard lock(g_pointMutex);
                ++g_points;
                if (g_points >= g_want.load())
                    g_pointArrived.notify_all();
            }
            else {
                emitLine("ev " + std::to_string(id) + " " + hex(bytes));
            }
        };
    }
    Tqn::Ipc::MessageQueue::Impl* endpoint = nullptr;
    try {
        endpoint = Tqn::Ipc::MessageQueue::connectClient(table);
    }
    catch (const std::exception& e) {
        emitLine(std::string("connect failed ") + e.what());
        return 3;
    }
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string cmd = argv[i];
        if (cmd.rfind("req:", 0) == 0) {
            const std::string rest = cmd.substr(4);
            const std::size_t colon = rest.find(':');
            const uint16_t id = uint16_t(std::stoi(rest.substr(0, colon)));
            QByteArray payload;
            if (!payloadFor(colon == std::string::npos ? std::string() : rest.substr(colon + 1), payload)) {
                emitLine("bad " + cmd);
                status = 2;
                continue;
            }
            try {
                emitLine("ans " + std::to_string(id) + " " + hex(endpoint->requestPayload(id, payload)));
            }
            catch (const std::exception& e) {
                emitLine("err " + std::to_string(id) + " " + e.what());
            }
        }
        else if (cmd.rfind("stream:", 0) == 0) {
            const std::size_t colon = cmd.find(':', 7);
            const uint64_t want = std::stoull(cmd.substr(7, colon - 7));
            const long ms = colon == std::string::npos ? 0 : std::stol(cmd.substr(colon + 1));
            g_want.store(want > 0 ? want : UINT64_MAX);
            std::unique_lock lock(g_pointMutex);
            auto done = [&] { return want > 0 && g_points >= want; };
            if (ms > 0)
                g_pointArrived.wait_for(lock, std::chrono::milliseconds(ms), done);
            else
                g_pointArrived.wait(lock, done);
            emitLine("stream " + std::to_string(g_points));
        }
        else if (cmd.rfind("wait:", 0) == 0) {
            const QString path = QString::fromStdString(cmd.substr(5));
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!QFileInfo::exists(path) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        else if (cmd.rfind("poll:", 0) == 0) {
            const std::size_t c1 = cmd.find(':', 5), c2 = cmd.find(':', c1 + 1);
            if (c1 == std::string::npos || c2 == std::string::npos) {
                emitLine("bad " + cmd);
                status = 2;
                continue;
            }
            const std::string idText = cmd.substr(5, c1 - 5), want = cmd.substr(c1 + 1, c2 - c1 - 1);
            const auto deadline
                = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::stol(cmd.substr(c2 + 1)));
            bool ok = false;
            while (!ok && std::chrono::steady_clock::now() < deadline) {
                try {
                    ok = hex(endpoint->requestPayload(uint16_t(std::stoi(idText)))).rfind(want, 0) == 0;
                }
                catch (const std::exception&) {
                }
                if (!ok)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            emitLine("poll " + idText + (ok ? " ok" : " timeout"));
        }
        else if (cmd == "quiet") {
            g_quiet.store(true);
        }
        else if (cmd.rfind("mark:", 0) == 0) {
            emitLine("mark " + cmd.substr(5));
        }
        else {
            emitLine("bad " + cmd);
            status = 2;
        }
    }
    Tqn::Ipc::MessageQueue::setInstance(nullptr);
    emitLine("done");
    return status;
}
