// Points per second from the arm's terminal to the client, beside the bare peer in one run:
//   BarePtyMq_Points     a thread reads 15-byte frames from a pseudo-terminal and puts 28 bytes
//                        per frame on a bare kernel queue; a forked process takes them off
//   Host_Points          the same frames through the encoder link (reader, model, channel) to
//                        the probe client, which counts its 633 events
// Each writes the same number of position frames as fast as the terminal takes them and stops
// the clock when the receiving process reports on a pipe that it has them all (not at its exit:
// a Qt program's exit would be timed too). Both kernel queues have the channel's shape: its
// message size and its depth as the system allows it.

#include "devicehost/encoder/EncFrames.h"
#include "devicehost/encoder/EncoderLink.h"
#include "devicehost/encoder/SimScript.h"
#include "ipc/IpcCommon.h"
#include "ipc/MessageQueue.h"
#include "ipc/PosixQueue.h"

#include <benchmark/benchmark.h>

#include <QtCore/QByteArray>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mqueue.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kPoints = 20000;
constexpr std::size_t kEventBytes = 28;

struct Pty {
    int master = -1;
    std::string path;
    Pty()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0)
            path = ::ptsname(master);
    }
    ~Pty()
    {
        if (master >= 0)
            ::close(master);
    }
};

std::vector<uint8_t> frames(int count)
{
    std::vector<uint8_t> all;
    for (int i = 0; i < count; ++i) {
        const std::vector<uint8_t> p = Tqn::Enc::positionPayload(40000 + i, 100000 - i, 300000 + i);
        const std::vector<uint8_t> f = Tqn::Enc::encodeFrame(Tqn::Enc::FrameType::Position, p.data(), p.size());
        all.insert(all.end(), f.begin(), f.end());
    }
    return all;
}

bool writeAll(int fd, const std::vector<uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, std::min<std::size_t>(4096, bytes.size() - done));
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

void BarePtyMq_Points(benchmark::State& state)
{
    const std::string name = "/tqnbench" + std::to_string(::getpid()) + "pts";
    mq_attr attr {};
    attr.mq_maxmsg = std::min(Tqn::Ipc::kWantedQueueDepth, Tqn::Ipc::systemQueueDepthLimit());
    attr.mq_msgsize = long(Tqn::Ipc::kMaxMessageSize);
    ::mq_unlink(name.c_str());
    const mqd_t queue = ::mq_open(name.c_str(), O_CREAT | O_RDWR, 0600, &attr);
    if (queue == mqd_t(-1)) {
        state.SkipWithError("mq_open");
        return;
    }
    int done[2];
    if (::pipe(done) != 0) {
        state.SkipWithError("pipe");
        return;
    }
    // The receiver is forked before any thread exists.
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        char buffer[Tqn::Ipc::kMaxMessageSize];
        for (int i = 0; i < kPoints; ++i) {
            if (::mq_receive(queue, buffer, sizeof buffer, nullptr) < 0)
                ::_exit(1);
        }
        const char c = 'd';
        [[maybe_unused]] const ssize_t n = ::write(done[1], &c, 1);
        ::_exit(0);
    }
    Pty pty;
    const int slave = ::open(pty.path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio {};
    ::tcgetattr(slave, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(slave, TCSANOW, &tio);
    const std::vector<uint8_t> bytes = frames(kPoints);
    for (auto _ : state) {
        std::thread reader([&] {
            Tqn::Enc::FrameParser parser;
            uint8_t buffer[4096];
            int sent = 0;
            while (sent < kPoints) {
                const ssize_t n = ::read(slave, buffer, sizeof buffer);
                if (n <= 0)
                    return;
                parser.feed(buffer, std::size_t(n), [&](const Tqn::Enc::Frame& f) {
                    char event[kEventBytes] = {};
                    std::memcpy(event + 4, f.payload.data(), 12);
                    ::mq_send(queue, event, kEventBytes, 0);
                    ++sent;
                });
            }
        });
        writeAll(pty.master, bytes);
        char c = 0;
        [[maybe_unused]] const ssize_t n = ::read(done[0], &c, 1);
        reader.join();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kPoints);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(slave);
    ::mq_close(queue);
    ::mq_unlink(name.c_str());
    ::close(done[0]);
    ::close(done[1]);
}

// The probe's lines, read from a pipe: waits for a line that starts with `want`.
class LineReader {
public:
    explicit LineReader(int fd)
        : m_fd(fd)
    {
    }
    bool waitFor(const std::string& want, std::string& line)
    {
        for (;;) {
            const std::size_t end = m_buffer.find('\n');
            if (end != std::string::npos) {
                line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                if (line.rfind(want, 0) == 0)
                    return true;
                continue;
            }
            pollfd p { m_fd, POLLIN, 0 };
            if (::poll(&p, 1, 120000) <= 0)
                return false;
            char chunk[256];
            const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
            if (n <= 0)
                return false;
            m_buffer.append(chunk, std::size_t(n));
        }
    }

private:
    int m_fd;
    std::string m_buffer;
};

void Host_Points(benchmark::State& state)
{
    const std::string prefix = "tqnbench" + std::to_string(::getpid()) + "host_";
    ::setenv("TRACELON_IPC_PREFIX", prefix.c_str(), 1);
    int lines[2];
    if (::pipe2(lines, O_CLOEXEC) != 0) {
        state.SkipWithError("pipe");
        return;
    }
    Tqn::Ipc::MessageQueue::Impl* host = nullptr;
    try {
        host = Tqn::Ipc::MessageQueue::startHost({});
    }
    catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    Tqn::Enc::EncoderLink link([host](uint16_t id, const QByteArray& payload) {
        return host->isConnected()
            && host->sendPayload(id, payload, Tqn::Ipc::kRequestPriority,
                std::chrono::milliseconds(Tqn::Enc::EncoderLink::kPointSendWaitMs));
    });
    Pty pty;
    link.setDevicePath(pty.path);
    host->beginSession();
    // The probe writes its lines to descriptor 3, the pipe's writing end.
    std::string probe = std::string(TQN_BIN_DIR) + "/hostprobe";
    std::vector<std::string> args
        = { probe, "/dev/fd/3", "quiet", "mark:ready", "stream:" + std::to_string(kPoints) + ":120000" };
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, lines[1], 3);
    pid_t child = -1;
    const bool spawned = ::posix_spawn(&child, probe.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(lines[1]);
    LineReader reader(lines[0]);
    std::string line;
    if (!spawned || !host->acceptClient() || !link.open() || !reader.waitFor("mark ready", line)) {
        state.SkipWithError("the probe client did not connect");
        if (child > 0)
            ::kill(child, SIGKILL);
        Tqn::Ipc::MessageQueue::shutdown();
        ::close(lines[0]);
        return;
    }
    link.setStreaming(true);
    const std::vector<uint8_t> bytes = frames(kPoints);
    bool reported = true;
    for (auto _ : state) {
        writeAll(pty.master, bytes);
        reported = reader.waitFor("stream ", line); // written once the probe has every point
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kPoints);
    const Tqn::Enc::EncoderLink::Stats stats = link.stats();
    state.counters["dropped"] = double(stats.pointsDropped);
    if (!reported || line != "stream " + std::to_string(kPoints))
        state.SkipWithError(("the probe got " + line).c_str());
    int status = 0;
    ::waitpid(child, &status, 0);
    link.close();
    Tqn::Ipc::MessageQueue::shutdown();
    ::close(lines[0]);
}

// The machine is shared and its load changes from second to second: each host run follows its
// bare peer at once, five pairs in a row, so that every pair is measured under the same load.
const bool registered = [] {
    for (int pair = 1; pair <= 5; ++pair) {
        const std::string suffix = "/pair:" + std::to_string(pair);
        benchmark::RegisterBenchmark(("BarePtyMq_Points" + suffix).c_str(), BarePtyMq_Points)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Host_Points" + suffix).c_str(), Host_Points)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();

} // namespace
