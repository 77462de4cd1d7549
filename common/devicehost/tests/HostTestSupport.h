#pragma once
// Fixtures of the device host's process tests: a folder, a channel prefix and settings of their
// own per test; the host, the simulated arm and the probe client as real processes; a real
// pseudo-terminal written by the test.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <locale>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "ipc/IpcCommon.h"
#include "ipc/MessageQueue.h"
#include "ipc/PrivateChannelNames.h"
#include "ipc/SharedBlock.h"
#include "testsupport/TestSupport.h"

extern char** environ;

namespace HostTest {

using namespace std::chrono_literals;

// The names in a folder (files and folders alike), sorted.
inline std::vector<std::string> folderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What a save of target killed half-way leaves beside it: a temporary of the shared atomic save
// that no live save holds.
inline std::filesystem::path plantKilledSave(const std::filesystem::path& target)
{
    const std::filesystem::path torn
        = target.parent_path() / ("." + target.filename().string() + ".0123456789abcdef.saving");
    std::ofstream(torn, std::ios::binary) << "torn";
    return torn;
}

inline std::string binary(const char* name)
{
    return std::string(TQN_BIN_DIR) + "/" + name;
}

// A child process; stopped (terminate, then kill) when the object dies. `settings` ("NAME=value")
// replace or add to this process's environment for the child alone.
class Process {
public:
    explicit Process(std::vector<std::string> args, const std::vector<std::string>& settings = {})
    {
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment = settings;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            const std::string name = entry.substr(0, entry.find('='));
            bool replaced = false;
            for (const std::string& setting : settings)
                replaced = replaced || setting.compare(0, name.size() + 1, name + "=") == 0;
            if (!replaced)
                environment.push_back(entry);
        }
        std::vector<char*> envp;
        for (auto& e : environment)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&m_pid, args[0].c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
            m_pid = -1;
    }
    ~Process() { stop(); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return m_pid; }
    // The exit code (128 + signal), or empty when it did not end in time (it is then stopped).
    std::optional<int> waitExit(std::chrono::milliseconds wait = 60s)
    {
        if (m_pid <= 0)
            return m_status;
        int status = 0;
        if (!TqnTest::waitUntil([&] { return ::waitpid(m_pid, &status, WNOHANG) == m_pid; }, wait)) {
            stop();
            return std::nullopt;
        }
        m_pid = -1;
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return m_status;
    }
    void stop()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGTERM);
        int status = 0;
        if (!TqnTest::waitUntil([&] { return ::waitpid(m_pid, &status, WNOHANG) == m_pid; }, 5s)) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
        }
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

// A pseudo-terminal: the test holds the arm's side, the host opens the terminal side.
class Pty {
public:
    Pty()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
            return;
        m_path = ::ptsname(m_master);
    }
    ~Pty() { close(); }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    const std::string& path() const { return m_path; }
    bool write(const std::vector<uint8_t>& bytes)
    {
        return ::write(m_master, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    }
    // What the host wrote to the terminal side, waiting at most `wait`; 0 when nothing came.
    ssize_t read(uint8_t* bytes, std::size_t size, std::chrono::milliseconds wait)
    {
        pollfd p { m_master, POLLIN, 0 };
        if (::poll(&p, 1, int(wait.count())) <= 0)
            return 0;
        if (!(p.revents & POLLIN)) {
            // No terminal side open yet: the master hangs up at once, so wait instead of spinning.
            std::this_thread::sleep_for(std::min(wait, std::chrono::milliseconds(10)));
            return 0;
        }
        return ::read(m_master, bytes, size);
    }
    void close()
    {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }

private:
    int m_master = -1;
    std::string m_path;
};

// Its own folder, settings and channel names; the queues and blocks are removed afterwards.
class HostFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_names.emplace("tqnh");
        ::setenv("XDG_DATA_HOME", (m_dir.path() / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_dir.path() / "config").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", m_dir.path().c_str(), 1);
    }
    void TearDown() override { m_names.reset(); }

    std::filesystem::path file(const std::string& name) const { return m_dir.file(name); }
    // The host's device data folder under this test's data home.
    std::filesystem::path dataFile(const std::string& name) const
    {
        return m_dir.path() / "data" / "Dravik" / "Dravik Corvane" / "TracelonSD" / name;
    }
    void touch(const std::string& name) const { std::ofstream(file(name)) << "go\n"; }

    // The probe's output lines.
    std::vector<std::string> lines(const std::string& name) const
    {
        std::ifstream in(file(name));
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }
    std::string dump(const std::string& name) const
    {
        std::string all;
        for (const std::string& l : lines(name))
            all += l + "\n";
        return all;
    }
    bool hasLine(const std::string& name, const std::string& line) const
    {
        for (const std::string& l : lines(name)) {
            if (l == line)
                return true;
        }
        return false;
    }
    bool waitLine(const std::string& name, const std::string& line, std::chrono::milliseconds wait = 30s) const
    {
        return TqnTest::waitUntil([&] { return hasLine(name, line); }, wait);
    }
    // The answer payload (hex) of the n-th answer to id.
    std::string answer(const std::string& name, int id, int n = 0) const
    {
        const std::string head = "ans " + std::to_string(id) + " ";
        for (const std::string& l : lines(name)) {
            if (l.rfind(head, 0) == 0 && n-- == 0)
                return l.substr(head.size());
        }
        return "(none)";
    }
    // The points of the 633 lines, in order.
    std::vector<std::array<double, 3>> points(const std::string& name) const
    {
        std::vector<std::array<double, 3>> out;
        for (const std::string& l : lines(name)) {
            if (l.rfind("633 ", 0) != 0)
                continue;
            std::istringstream in(l.substr(4));
            in.imbue(std::locale::classic());
            std::array<double, 3> p {};
            in >> p[0] >> p[1] >> p[2];
            out.push_back(p);
        }
        return out;
    }
    std::vector<std::string> probe(const std::string& out, std::vector<std::string> commands) const
    {
        std::vector<std::string> args { "--client", binary("hostprobe"), file(out).string() };
        args.insert(args.end(), commands.begin(), commands.end());
        return args;
    }
    std::vector<std::string> hostArgs(std::vector<std::string> args) const
    {
        args.insert(args.begin(), binary("devicehost"));
        return args;
    }

    TqnTest::TempDir m_dir;
    std::optional<Tqn::Ipc::PrivateChannelNames> m_names;
};

} // namespace HostTest
