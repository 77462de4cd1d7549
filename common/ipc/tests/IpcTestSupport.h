#pragma once
// Test fixtures of the channel: a name prefix per test, so that parallel test processes never
// share queues or blocks, and peer processes that are started and killed with bounded waits.
// Waits on state without an event of its own go through TqnTest::waitUntil.

#include "ipc/MessageQueue.h"
#include "ipc/PosixQueue.h"
#include "ipc/PrivateChannelNames.h"
#include "ipc/SharedBlock.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace IpcTest {

using namespace std::chrono_literals;

// Short waits for tests: the real ones are seconds long.
inline Tqn::Ipc::ChannelOptions fastOptions()
{
    Tqn::Ipc::ChannelOptions options = Tqn::Ipc::ChannelOptions::fromEnvironment();
    options.replyWait = 1500ms;
    options.clientGreetingWait = 1500ms;
    // A client process built with sanitizers can take seconds to start on a loaded machine;
    // the wait only runs out when something is wrong, so it may be long.
    options.hostGreetingWait = 20000ms;
    options.sendWait = 300ms;
    options.pollInterval = 50ms;
    return options;
}

// Blocks of the prefix that exist now.
inline std::vector<std::string> blocksOf(const std::string& prefix)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/dev/shm", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix + "DravikShMem", 0) == 0)
            names.push_back(name);
    }
    return names;
}

// Gives every test its own names and leaves nothing behind.
class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override { m_names.emplace("tqnt"); }
    void TearDown() override
    {
        Tqn::Ipc::MessageQueue::shutdown();
        m_names.reset();
        Tqn::Ipc::setLogSink(nullptr);
    }
    // The prefix the channel's names carry (the environment's, scoped).
    std::string prefix() const { return m_names->namePrefix(); }

private:
    std::optional<Tqn::Ipc::PrivateChannelNames> m_names;
};

// A peer process (the test's helper executable) with an optional pipe on its standard output.
class Peer {
public:
    explicit Peer(std::vector<std::string> args)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<std::string> all { TQN_IPC_PEER };
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, TQN_IPC_PEER, &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        m_out = fds[0];
    }
    ~Peer()
    {
        kill();
        if (m_out >= 0)
            ::close(m_out);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }

    // Waits for a line on the peer's standard output.
    bool waitForLine(const std::string& line, std::chrono::milliseconds wait = 10s)
    {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        std::string buffer;
        while (std::chrono::steady_clock::now() < deadline) {
            fd_set set;
            FD_ZERO(&set);
            FD_SET(m_out, &set);
            timeval tv { 0, 20000 };
            if (::select(m_out + 1, &set, nullptr, nullptr, &tv) > 0) {
                char c = 0;
                if (::read(m_out, &c, 1) != 1)
                    return false;
                if (c == '\n') {
                    if (buffer == line)
                        return true;
                    buffer.clear();
                }
                else {
                    buffer += c;
                }
            }
        }
        return false;
    }

    // The exit code, or nullopt when it did not end in time (it is then killed).
    std::optional<int> waitExit(std::chrono::milliseconds wait = 15s)
    {
        if (m_pid <= 0)
            return std::nullopt;
        int status = 0;
        if (!TqnTest::waitUntil([&] { return ::waitpid(m_pid, &status, WNOHANG) == m_pid; }, wait)) {
            kill();
            return std::nullopt;
        }
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    void kill()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            int status = 0;
            ::waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
};

// The message of the runtime error that f throws, or "(no exception)".
inline std::string runtimeErrorOf(const std::function<void()>& f)
{
    try {
        f();
    }
    catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no exception)";
}

} // namespace IpcTest
