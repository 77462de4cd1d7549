// armsim: a simulated measuring arm on a pseudo-terminal.
//
//   armsim [--script FILE] [--rate HZ] [--calib FILE] [--wait-host] [--exit] [--link PATH]
//
// Opens a pseudo-terminal, prints the path of its terminal side on the first line of standard
// output (with --link also makes PATH a symbolic link to it, as a serial adapter's fixed name
// points at the arm plugged in, and removes it at the end), and plays the script (see devicehost/encoder/SimScript.h)
// into it, position frames at the given rate (default 500 per second). Without a script it plays a rectangle in mm for
// ever.
// --wait-host waits for the host's reset command first; --exit ends after the script, else the
// terminal stays open until the process is stopped.
//
// Meanwhile it reads the host's commands as the arm's board would: the remote-control receiver's
// programming button (0x43) held or released turns its LED on or off, reported at once; the
// encoder resets are counted, so that a script can pass the index marks again after one; every
// reset is answered with the last status the script reported, as the board reports its status
// once it is reset, and after "indexing" also with the marks and the arm's position.

#include <QtCore/QByteArray>
#include <QtCore/QFile>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "devicehost/encoder/EncFrames.h"
#include "devicehost/encoder/SimScript.h"
#include "measurement/calibration/MsrCalib.h"

namespace {

const char* const kDefaultScript = "status 5 0\n"
                                   "index 3\n"
                                   "battery 7900\n"
                                   "temp 21.5\n"
                                   "gravity 100 200 300 400 500 600\n"
                                   "line 600 -200 100 600 200 100 200\n"
                                   "line 600 200 100 900 200 100 150\n"
                                   "line 900 200 100 900 -200 100 200\n"
                                   "line 900 -200 100 600 -200 100 150\n";

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int)
{
    g_stop = 1;
}

// The player and the command reader both write frames: one frame at a time.
std::mutex g_writeMutex;

// The host's encoder resets seen by the command reader.
std::atomic<unsigned> g_resets { 0 };
// The index marks passed after every reset ("indexing"), 0 while the script has not asked.
std::atomic<uint8_t> g_indexAfterReset { 0 };
// The last position frame's payload: after a reset that the arm answers it reports where it
// stands again, as the host has cleared its counts.
std::mutex g_positionMutex;
std::vector<uint8_t> g_lastPosition;
// The last status frame's payload, under the same mutex: a host that opened the link again knows
// nothing of the arm until it reports.
std::vector<uint8_t> g_lastStatus;

// Long enough for any test step, short enough that a forgotten file does not hang a run.
constexpr auto kLongestPause = std::chrono::minutes(10);

// Polls until done() or a stop; false on a stop or after the longest pause.
template <class Done> bool pauseUntil(Done done)
{
    const auto deadline = std::chrono::steady_clock::now() + kLongestPause;
    while (!g_stop && std::chrono::steady_clock::now() < deadline) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool writeAll(int fd, const std::vector<uint8_t>& bytes)
{
    const std::lock_guard lock(g_writeMutex);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A stop interrupts a blocked write with the part written so far: ask before writing on.
        if (g_stop)
            return false;
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR && !g_stop)
                continue;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

// Waits for the host's reset frame; false after a minute or a signal.
bool waitForHost(int master)
{
    Tqn::Enc::FrameParser parser;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    uint8_t buffer[256];
    while (!g_stop && std::chrono::steady_clock::now() < deadline) {
        pollfd p { master, POLLIN, 0 };
        if (::poll(&p, 1, 100) <= 0)
            continue;
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        for (ssize_t i = 0; i < n; ++i) {
            Tqn::Enc::Frame frame;
            if (parser.push(buffer[i], frame) && frame.type == uint8_t(Tqn::Enc::FrameType::Reset))
                return true;
        }
    }
    return false;
}

// Answers the host's commands until stop is set or a signal came: the programming button of the
// remote-control receiver lights its LED while it is held.
void answerCommands(int master, const std::atomic<bool>& stop)
{
    Tqn::Enc::FrameParser parser;
    uint8_t buffer[256];
    while (!g_stop && !stop.load()) {
        pollfd p { master, POLLIN, 0 };
        if (::poll(&p, 1, 100) <= 0)
            continue;
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        bool failed = false;
        parser.feed(buffer, std::size_t(n), [&](const Tqn::Enc::Frame& frame) {
            if (frame.type == uint8_t(Tqn::Enc::FrameType::Reset)) {
                ++g_resets;
                std::vector<uint8_t> status;
                {
                    const std::lock_guard lock(g_positionMutex);
                    status = g_lastStatus;
                }
                if (!failed && !status.empty())
                    failed = !writeAll(
                        master, Tqn::Enc::encodeFrame(Tqn::Enc::FrameType::Status, status.data(), status.size()));
                // The dealer moves the arm over its marks again, and it reports where it stands.
                if (const uint8_t marks = g_indexAfterReset.load(); marks != 0 && !failed) {
                    failed = !writeAll(master, Tqn::Enc::encodeFrame(Tqn::Enc::FrameType::Index, &marks, 1));
                    std::vector<uint8_t> position;
                    {
                        const std::lock_guard lock(g_positionMutex);
                        position = g_lastPosition;
                    }
                    if (!failed && !position.empty())
                        failed = !writeAll(master,
                            Tqn::Enc::encodeFrame(Tqn::Enc::FrameType::Position, position.data(), position.size()));
                }
            }
            if (failed || frame.type != uint8_t(Tqn::Enc::FrameType::RemoteProgram))
                return;
            const uint8_t led = frame.payload[0] != 0 ? 1 : 0;
            failed = !writeAll(master, Tqn::Enc::encodeFrame(Tqn::Enc::FrameType::RemoteLed, &led, 1));
        });
        if (failed)
            return;
    }
}

int usage()
{
    std::fprintf(
        stderr, "usage: armsim [--script FILE] [--rate HZ] [--calib FILE] [--wait-host] [--exit] [--link PATH]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Launched by the host: it does not outlive it.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    std::string scriptPath, calibPath, linkPath;
    double rate = 500.0;
    bool waitHost = false, exitAfter = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--script" && i + 1 < argc)
            scriptPath = argv[++i];
        else if (arg == "--calib" && i + 1 < argc)
            calibPath = argv[++i];
        else if (arg == "--rate" && i + 1 < argc)
            rate = std::strtod(argv[++i], nullptr);
        else if (arg == "--wait-host")
            waitHost = true;
        else if (arg == "--exit")
            exitAfter = true;
        else if (arg == "--link" && i + 1 < argc)
            linkPath = argv[++i];
        else
            return usage();
    }
    if (!(rate > 0.0 && rate <= 1e6))
        return usage();

    std::unique_ptr<TqnSD::MsrCalib> calib = std::make_unique<TqnSD::MsrCalib>();
    if (!calibPath.empty()) {
        QFile file(QString::fromLocal8Bit(calibPath.c_str()));
        std::string error;
        if (!file.open(QIODevice::ReadOnly)
            || !(calib = std::unique_ptr<TqnSD::MsrCalib>(TqnSD::MsrCalib::fromBytes(file.readAll(), &error)))) {
            std::fprintf(stderr, "armsim: cannot read the calibration %s %s\n", calibPath.c_str(), error.c_str());
            return 1;
        }
    }
    std::string text = kDefaultScript;
    const bool loop = scriptPath.empty() && !exitAfter;
    if (!scriptPath.empty()) {
        QFile file(QString::fromLocal8Bit(scriptPath.c_str()));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "armsim: cannot read %s\n", scriptPath.c_str());
            return 1;
        }
        text = file.readAll().toStdString();
    }
    std::optional<Tqn::Enc::SimScriptError> error;
    const std::vector<Tqn::Enc::SimStep> steps = Tqn::Enc::parseSimScript(text, *calib, error);
    if (error) {
        std::fprintf(stderr, "armsim: line %d: %s\n", error->line, error->what.c_str());
        return 1;
    }

    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        std::perror("armsim: pseudo-terminal");
        return 1;
    }
    const char* name = ::ptsname(master);
    // The terminal side stays open here and raw from the start: bytes written before the host
    // opens it must not pass through a line discipline in cooked mode.
    const int slave = name ? ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
    termios tio {};
    if (slave < 0 || ::tcgetattr(slave, &tio) != 0) {
        std::perror("armsim: terminal side");
        return 1;
    }
    ::cfmakeraw(&tio);
    ::tcsetattr(slave, TCSANOW, &tio);
    if (!linkPath.empty()) {
        // Made beside and renamed over, so that a host opening the name never finds none.
        const std::string fresh = linkPath + ".new";
        (void)::unlink(fresh.c_str());
        if (::symlink(name, fresh.c_str()) != 0 || ::rename(fresh.c_str(), linkPath.c_str()) != 0) {
            std::perror("armsim: link");
            return 1;
        }
    }
    std::printf("%s\n", name);
    std::fflush(stdout);
    // The arm unplugged takes its name with it, unless a later arm took the name over.
    const auto unlinkOwn = [&linkPath, name = std::string(name)] {
        char target[256] = {};
        const ssize_t n = linkPath.empty() ? -1 : ::readlink(linkPath.c_str(), target, sizeof target - 1);
        if (n > 0 && std::string(target, std::size_t(n)) == name)
            (void)::unlink(linkPath.c_str());
    };

    // Without SA_RESTART: with no host reading, a frame write blocks on the full terminal
    // buffer, and a restarted write would never see the stop.
    struct sigaction stop { };
    stop.sa_handler = onSignal;
    sigemptyset(&stop.sa_mask);
    ::sigaction(SIGTERM, &stop, nullptr);
    ::sigaction(SIGINT, &stop, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    if (waitHost && !waitForHost(master)) {
        unlinkOwn();
        return g_stop ? 0 : 1;
    }
    std::atomic<bool> stopCommands { false };
    // The stop signals go to this thread, whose write they must interrupt: the command thread
    // starts with them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    ::pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::thread commands(answerCommands, master, std::cref(stopCommands));
    ::pthread_sigmask(SIG_UNBLOCK, &stopSignals, nullptr);
    const auto finish = [&](int status) {
        stopCommands = true;
        commands.join();
        unlinkOwn();
        return status;
    };

    const auto period = std::chrono::duration<double>(1.0 / rate);
    auto next = std::chrono::steady_clock::now();
    // The resets counted before the last frame went out: a reindex waits for a later one.
    unsigned resetsBeforeFrame = g_resets.load();
    do {
        for (const Tqn::Enc::SimStep& step : steps) {
            if (g_stop)
                break;
            if (step.kind == Tqn::Enc::SimStep::Kind::Wait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(step.waitMs));
                next = std::chrono::steady_clock::now();
                continue;
            }
            if (step.kind == Tqn::Enc::SimStep::Kind::IndexAfterReset) {
                g_indexAfterReset = step.payload.empty() ? 0 : step.payload[0];
                continue;
            }
            if (step.kind == Tqn::Enc::SimStep::Kind::AwaitFile) {
                if (!pauseUntil([&] { return ::access(step.path.c_str(), F_OK) == 0; }))
                    return finish(g_stop ? 0 : 1);
                next = std::chrono::steady_clock::now();
                continue;
            }
            if (step.kind == Tqn::Enc::SimStep::Kind::FrameAfterReset) {
                if (!pauseUntil([&] { return g_resets.load() > resetsBeforeFrame; }))
                    return finish(g_stop ? 0 : 1);
                next = std::chrono::steady_clock::now();
            }
            // Read before the frame goes out, so that a reset answering it counts as later.
            resetsBeforeFrame = g_resets.load();
            if (step.paced()) {
                next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
                std::this_thread::sleep_until(next);
            }
            if (step.type == Tqn::Enc::FrameType::Position || step.type == Tqn::Enc::FrameType::Status) {
                const std::lock_guard lock(g_positionMutex);
                (step.type == Tqn::Enc::FrameType::Position ? g_lastPosition : g_lastStatus) = step.payload;
            }
            if (!writeAll(master, Tqn::Enc::encodeFrame(step.type, step.payload.data(), step.payload.size())))
                return finish(g_stop ? 0 : 1);
        }
    } while (loop && !g_stop);
    if (!exitAfter) {
        while (!g_stop)
            ::poll(nullptr, 0, 200);
    }
    finish(0);
    ::close(slave);
    ::close(master);
    return 0;
}
