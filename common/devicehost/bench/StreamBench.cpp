// Points per second from the arm's terminal to the client, beside the bare peer in one run:
//   BarePtyMq_Points     a thread reads 15-byte frames from a pseudo-terminal and puts 28 bytes
//                        per frame on a bare kernel queue; a forked process takes them off
//   Host_Points          the same frames through the encoder link (reader, model, channel) to
//                        the probe client, which counts its 633 events
// Each writes the same number of position frames as fast as the terminal takes them and stops
// the clock when the receiving process has them all.

#include "devicehost/encoder/EncFrames.h"
#include "devicehost/encoder/EncoderLink.h"
#include "devicehost/encoder/SimScript.h"
#include "ipc/MessageQueue.h"

#include <benchmark/benchmark.h>

#include <QtCore/QByteArray>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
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
    attr.mq_maxmsg = 10;
    attr.mq_msgsize = long(kEventBytes);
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
        char buffer[64];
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

void Host_Points(benchmark::State& state)
{
    const std::string prefix = "tqnbench" + std::to_string(::getpid()) + "host_";
    ::setenv("TRACELON_IPC_PREFIX", prefix.c_str(), 1);
    const std::string out = "/tmp/" + prefix + "probe.txt";
    std::remove(out.c_str());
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
    std::string probe = std::string(TQN_BIN_DIR) + "/hostprobe";
    std::vector<std::string> args
        = { probe, out, "quiet", "mark:ready", "stream:" + std::to_string(kPoints) + ":120000" };
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    if (::posix_spawn(&child, probe.c_str(), nullptr, nullptr, argv.data(), environ) != 0 || !host->acceptClient()
        || !link.open()) {
        state.SkipWithError("the probe client did not connect");
        if (child > 0)
            ::kill(child, SIGKILL);
        Tqn::Ipc::MessageQueue::shutdown();
        return;
    }
    link.setStreaming(true);
    const std::vector<uint8_t> bytes = frames(kPoints);
    int status = 0;
    for (auto _ : state) {
        writeAll(pty.master, bytes);
        ::waitpid(child, &status, 0); // the probe ends once it has every point
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kPoints);
    const Tqn::Enc::EncoderLink::Stats stats = link.stats();
    state.counters["dropped"] = double(stats.pointsDropped);
    std::ifstream result(out);
    std::string line, last;
    while (std::getline(result, line))
        last = line.rfind("stream ", 0) == 0 ? line : last;
    if (last != "stream " + std::to_string(kPoints))
        state.SkipWithError(("the probe got " + last).c_str());
    link.close();
    Tqn::Ipc::MessageQueue::shutdown();
    std::remove(out.c_str());
}

} // namespace

BENCHMARK(BarePtyMq_Points)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Host_Points)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
