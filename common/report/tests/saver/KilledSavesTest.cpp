// Saves that survive a killed process. A saver program saves two versions of a document in
// turn; the test kills the saving process with SIGKILL at random moments spread over the
// whole save (fixed seed), as its temporary appears, at random moments of its write and
// right as it is renamed over the target. After every kill the file must load with the kind's own reader and equal one
// of the two versions exactly, and the folder must hold at most the one temporary of the save that was killed; the next
// save must clear it.
//
// Two savers run at once, each on a path of its own, and a kill costs about half a save on
// average. This program and the saver are built optimised and without sanitizers: they test
// that saves are atomic, not memory errors, and the sanitizer build runs the same saves in
// the ordinary tests.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include "base/files/AtomicFile.h"
#include "saver/CrashVersions.h"
#include "testsupport/TestSupport.h"

extern char** environ;

namespace {
namespace killed_saves_test {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kKillsPerKind = 100;
// Savers at once, each on its own path with its own share of the kills.
constexpr int kLanes = 2;
// Of every ten kills one lands as the temporary appears, one right as it is renamed over the
// target, one at a random moment between the two (while the file is written and synced); the
// other seven at a random moment of the whole save.
constexpr int kMomentCycle = 10;
constexpr int kAtTemporary = 1;
constexpr int kAtRename = 6;
constexpr int kInWrite = 8;
static_assert(kAtRename < kInWrite, "the kill at the rename measures how long the write takes");
// Building the documents of a kind takes a while on a busy machine.
constexpr auto kStartTimeout = 120s;
constexpr auto kLineTimeout = 60s;

// TQN_CRASH_KILLS sets the count for a longer run apart ("ctest -L crash").
int killsPerKind()
{
    if (const char* env = std::getenv("TQN_CRASH_KILLS"); env != nullptr && std::atoi(env) > 0)
        return std::atoi(env);
    return kKillsPerKind;
}

QString q(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

std::chrono::microseconds micros(Clock::duration d)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(d);
}

long long millis(Clock::duration d)
{
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

// The saver's environment: this one, with the saver's heap in huge pages. Each save runs in a
// fresh fork of a saver that holds a million points; in small pages its first writes to the
// heap fault page by page, and the save took about a third longer than in a process of its own.
std::vector<std::string> saverEnvironment()
{
    const std::string tunable = "glibc.malloc.hugetlb=1";
    std::vector<std::string> entries;
    bool tuned = false;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry = *e;
        if (entry.rfind("GLIBC_TUNABLES=", 0) == 0) {
            entry += (entry.size() > 15 ? ":" : "") + tunable;
            tuned = true;
        }
        entries.push_back(std::move(entry));
    }
    if (!tuned)
        entries.push_back("GLIBC_TUNABLES=" + tunable);
    return entries;
}

// The saver program, built beside this one. (Found at run time, not compiled in: a path in the
// command line would make this compile a cache miss in every other checkout.)
std::string saverProgram()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path() / "report_crash_saver").string();
}

// The saver program, talked to through its standard input and output.
class Saver {
public:
    Saver(CrashSave::Kind kind, const std::filesystem::path& path)
    {
        int in[2] = { -1, -1 };
        int out[2] = { -1, -1 };
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        const std::string program = saverProgram();
        const std::string kindName = CrashSave::kindName(kind);
        const std::string target = path.string();
        char* argv[] = { const_cast<char*>(program.c_str()), const_cast<char*>(kindName.c_str()),
            const_cast<char*>(target.c_str()), nullptr };
        std::vector<std::string> environment = saverEnvironment();
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        if (::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        m_input = in[1];
        m_output = out[0];
    }
    ~Saver()
    {
        // A test that stopped half-way leaves a save process running.
        if (m_child > 0)
            ::kill(m_child, SIGKILL);
        if (m_input >= 0)
            ::close(m_input); // end of input ends the saver
        if (m_pid > 0) {
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
        if (m_output >= 0)
            ::close(m_output);
    }
    Saver(const Saver&) = delete;
    Saver& operator=(const Saver&) = delete;

    bool running() const { return m_pid > 0; }
    // The save process now running, killed with the saver if the test stops early.
    void track(pid_t child) { m_child = child; }

    bool send(const std::string& line)
    {
        const std::string text = line + '\n';
        return ::write(m_input, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }

    // The next line, or nothing when none came before the deadline.
    std::optional<std::string> readLine(Clock::time_point deadline)
    {
        for (;;) {
            const size_t end = m_buffer.find('\n');
            if (end != std::string::npos) {
                std::string line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left < 0)
                return std::nullopt;
            pollfd p { m_output, POLLIN, 0 };
            const int n = ::poll(&p, 1, static_cast<int>(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return std::nullopt;
            char chunk[256];
            const ssize_t got = ::read(m_output, chunk, sizeof chunk);
            if (got <= 0)
                return std::nullopt;
            m_buffer.append(chunk, static_cast<size_t>(got));
        }
    }

    // Lines until one that starts with prefix; completed saves on the way are counted.
    std::optional<std::string> waitFor(const std::string& prefix, Clock::time_point deadline, int* saves = nullptr)
    {
        while (std::optional<std::string> line = readLine(deadline)) {
            if (line->rfind(prefix, 0) == 0)
                return line;
            if (saves != nullptr && line->rfind("saved", 0) == 0)
                ++*saves;
            if (line->rfind("failed", 0) == 0) {
                ADD_FAILURE() << "the saver failed: " << *line;
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

private:
    pid_t m_pid = -1;
    pid_t m_child = -1;
    int m_input = -1;
    int m_output = -1;
    std::string m_buffer;
};

// Entries created in a folder or renamed into it, as inotify reports them.
class FolderWatch {
public:
    explicit FolderWatch(const std::filesystem::path& folder)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0 && ::inotify_add_watch(m_fd, folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FolderWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool valid() const { return m_fd >= 0; }

    // Forgets what happened so far.
    void drain()
    {
        while (::read(m_fd, m_buffer, sizeof m_buffer) > 0) { }
        m_at = m_got = 0;
    }

    // Waits for an event of the mask on an entry whose name passes the test; false at the deadline.
    // The events read after the one found are kept for the next wait.
    bool waitFor(uint32_t mask, const std::function<bool(const QString&)>& test, Clock::time_point deadline)
    {
        for (;;) {
            while (m_at < m_got) {
                const auto* event = reinterpret_cast<const inotify_event*>(m_buffer + m_at);
                m_at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if ((event->mask & mask) != 0 && event->len > 0 && test(QString::fromLocal8Bit(event->name)))
                    return true;
            }
            m_at = 0;
            m_got = std::max<ssize_t>(::read(m_fd, m_buffer, sizeof m_buffer), 0);
            if (m_got > 0)
                continue;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left < 0)
                return false;
            pollfd p { m_fd, POLLIN, 0 };
            if (::poll(&p, 1, static_cast<int>(left)) < 0 && errno != EINTR)
                return false;
        }
    }

private:
    int m_fd = -1;
    alignas(inotify_event) char m_buffer[4096];
    ssize_t m_at = 0;
    ssize_t m_got = 0;
};

// The entries of the folder other than the target, by name.
std::vector<std::string> otherEntries(const std::filesystem::path& folder, const std::string& target)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename() != target)
            names.push_back(entry.path().filename().string());
    return names;
}

// A file's bytes; nothing when it cannot be read.
std::optional<QByteArray> fileBytes(const std::filesystem::path& path, std::string* why)
{
    QFile file(q(path));
    if (!file.open(QIODevice::ReadOnly)) {
        *why = "cannot open: " + file.errorString().toStdString();
        return std::nullopt;
    }
    return file.readAll();
}

// Which version a file loads as. Identical bytes load identically, so a file whose bytes
// equal those of a file already loaded and found to be a version is that version without a
// second load; only files with new bytes are loaded with the kind's reader and the digest of
// what it loads compared. (The bytes are compared in full: a kill loop reads a few hundred
// files of 12 MB, and hashing each took longer than comparing it.)
class VersionCheck {
public:
    explicit VersionCheck(CrashSave::Kind kind)
        : m_kind(kind)
    {
    }

    // Loads a file saved as the version in full and learns its bytes; false (with why set)
    // when it does not load. The two versions may be learnt at once.
    bool learn(int version, const std::filesystem::path& path, std::string* why)
    {
        QString error;
        const QByteArray loaded = CrashSave::loadedDigest(m_kind, q(path), &error);
        std::optional<QByteArray> raw = fileBytes(path, why);
        if (loaded.isEmpty() || !raw) {
            *why += error.toStdString();
            return false;
        }
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_loaded[version] = loaded;
        m_known.emplace_back(*std::move(raw), version);
        return true;
    }

    bool versionsDiffer() const { return m_loaded[0] != m_loaded[1]; }

    // 0 or 1, or -1 (with why set) when the file is neither version.
    int versionOf(const std::filesystem::path& path, std::string* why)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            ++m_checked;
        }
        std::optional<QByteArray> raw = fileBytes(path, why);
        if (!raw)
            return -1;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            for (const auto& [bytes, version] : m_known)
                if (bytes == *raw)
                    return version;
        }
        QString error;
        const QByteArray digest = CrashSave::loadedDigest(m_kind, q(path), &error);
        const int version = digest.isEmpty() ? -1 : digest == m_loaded[0] ? 0 : digest == m_loaded[1] ? 1 : -1;
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++m_fullLoads;
        if (version < 0) {
            *why = digest.isEmpty() ? "does not load: " + error.toStdString() : "loads as neither version";
            return -1;
        }
        m_known.emplace_back(*std::move(raw), version);
        return version;
    }

    int checked() const { return m_checked; }
    int fullLoads() const { return m_fullLoads; }

private:
    CrashSave::Kind m_kind;
    QByteArray m_loaded[2];
    std::mutex m_mutex;
    // Each distinct content seen, with its version: mostly the two saves' own bytes.
    std::vector<std::pair<QByteArray, int>> m_known;
    int m_checked = 0;
    int m_fullLoads = 0;
};

struct Counts {
    int kills = 0;
    int losses = 0;
    int saves = 0; // saves completed while the kills went on
    int killedMidWrite = 0; // kills that left a new temporary: between its creation and the rename
    int versionSeen[2] = { 0, 0 };
    Clock::duration waited {}; // from the start of the save process to its kill, all rounds

    void add(const Counts& o)
    {
        kills += o.kills;
        losses += o.losses;
        saves += o.saves;
        killedMidWrite += o.killedMidWrite;
        versionSeen[0] += o.versionSeen[0];
        versionSeen[1] += o.versionSeen[1];
        waited += o.waited;
    }
};

// One saver on one path in a folder of its own.
class Lane {
public:
    Lane(CrashSave::Kind kind, int index, const std::filesystem::path& folder)
        : m_index(index)
        , m_name(CrashSave::fileName(kind).toStdString())
        , m_path(folder / m_name)
        , m_saver(kind, m_path)
        , m_random(20251217u + 101u * static_cast<unsigned>(kind) + static_cast<unsigned>(index))
    {
    }

    const std::filesystem::path& path() const { return m_path; }
    const Counts& counts() const { return m_counts; }

    void waitUntilReady()
    {
        ASSERT_TRUE(m_saver.running()) << where(0) << "the saver did not start";
        ASSERT_TRUE(m_saver.waitFor("ready", Clock::now() + kStartTimeout)) << where(0) << "the saver is not ready";
    }

    // Starts one whole save of the version to path in a process that ends after it.
    void startSave(int version, const std::filesystem::path& path)
    {
        m_sent = Clock::now();
        ASSERT_TRUE(m_saver.send("once " + std::to_string(version) + ' ' + path.string()));
    }

    // Waits for that save to end; how long it took, or nothing when it failed.
    std::optional<Clock::duration> finishSave()
    {
        std::optional<Clock::duration> took;
        while (std::optional<std::string> line = m_saver.readLine(Clock::now() + kLineTimeout)) {
            if (line->rfind("saved", 0) == 0)
                took = Clock::now() - m_sent;
            if (line->rfind("reaped", 0) == 0)
                return *line == "reaped exit 0" ? took : std::nullopt;
        }
        return std::nullopt;
    }

    // Kills saves `kills` times. period: how long one save takes, a first estimate; the saves
    // that are let run to their rename keep it up to date.
    void killSaves(int kills, Clock::duration period, VersionCheck& check)
    {
        FolderWatch watch(m_path.parent_path());
        ASSERT_TRUE(watch.valid());
        const QString target = QString::fromStdString(m_name);
        const auto isTemporary = [&](const QString& entry) { return Tqn::isSaveTemporaryOf(entry, target); };
        // From the temporary's creation to the rename, measured at each kill at the rename.
        Clock::duration writing {};
        for (int round = 0; round < kills; ++round) {
            const int moment = round % kMomentCycle;
            // The first save of each process alternates between the versions every cycle, so
            // that the kills at the rename leave each version in place in turn.
            const int first = (round / kMomentCycle) % 2;
            const std::vector<std::string> before = otherEntries(m_path.parent_path(), m_name);
            watch.drain();
            ASSERT_TRUE(m_saver.send("go " + std::to_string(first)));
            const std::optional<std::string> child = m_saver.waitFor("child ", Clock::now() + kLineTimeout);
            ASSERT_TRUE(child) << where(round) << "no save process";
            const pid_t pid = static_cast<pid_t>(std::stol(child->substr(6)));
            m_saver.track(pid);
            const Clock::time_point started = Clock::now();
            if (moment == kAtTemporary || moment == kInWrite) {
                // Before the rename: the temporary has just been made and is being written, or
                // it is somewhere in its write or sync.
                ASSERT_TRUE(watch.waitFor(IN_CREATE, isTemporary, started + kLineTimeout))
                    << where(round) << "no temporary appeared";
                if (moment == kInWrite) {
                    const auto delay = std::chrono::duration_cast<Clock::duration>(
                        writing * std::uniform_real_distribution<double>(0.0, 1.0)(m_random));
                    m_saver.waitFor("never", Clock::now() + delay, &m_counts.saves);
                }
            }
            else if (moment == kAtRename) {
                // Right after the rename: the new file is in place, the folder not yet synced.
                ASSERT_TRUE(watch.waitFor(IN_CREATE, isTemporary, started + kLineTimeout))
                    << where(round) << "no temporary appeared";
                const Clock::time_point created = Clock::now();
                ASSERT_TRUE(watch.waitFor(
                    IN_MOVED_TO, [&](const QString& entry) { return entry == target; }, started + kLineTimeout))
                    << where(round) << "no rename";
                period = Clock::now() - started;
                writing = Clock::now() - created;
            }
            else {
                // Anywhere in the save, from its first instruction to the folder sync.
                const auto delay = std::chrono::duration_cast<Clock::duration>(
                    period * std::uniform_real_distribution<double>(0.0, 1.0)(m_random));
                m_saver.waitFor("never", started + delay, &m_counts.saves);
            }
            ASSERT_EQ(::kill(pid, SIGKILL), 0);
            m_counts.waited += Clock::now() - started;
            ++m_counts.kills;
            const std::optional<std::string> reaped
                = m_saver.waitFor("reaped", Clock::now() + kLineTimeout, &m_counts.saves);
            ASSERT_TRUE(reaped) << where(round) << "the save process was not reaped";
            m_saver.track(-1);
            EXPECT_EQ(*reaped, "reaped signal " + std::to_string(SIGKILL)) << where(round);

            std::string why;
            const int version = check.versionOf(m_path, &why);
            if (version >= 0) {
                ++m_counts.versionSeen[version];
            }
            else {
                ++m_counts.losses;
                ADD_FAILURE() << where(round) << "the file is neither version: " << why;
            }
            // At most one temporary, the last killed save's: every earlier one was cleared by
            // the save after it.
            const std::vector<std::string> others = otherEntries(m_path.parent_path(), m_name);
            EXPECT_LE(others.size(), 1u) << where(round) << "temporaries pile up";
            for (const std::string& other : others) {
                EXPECT_TRUE(Tqn::isSaveTemporaryOf(QString::fromStdString(other), target))
                    << where(round) << "unexpected entry " << other;
                if (std::find(before.begin(), before.end(), other) == before.end())
                    ++m_counts.killedMidWrite;
            }
        }
    }

private:
    std::string where(int round) const
    {
        return "saver " + std::to_string(m_index) + ", round " + std::to_string(round) + ": ";
    }

    int m_index;
    std::string m_name;
    std::filesystem::path m_path;
    Saver m_saver;
    std::mt19937 m_random;
    Clock::time_point m_sent;
    Counts m_counts;
};

class KilledSaves : public ::testing::TestWithParam<CrashSave::Kind> { };

TEST_P(KilledSaves, LeaveOneWholeVersionAndNoGrowingTemporary)
{
    static_assert(kLanes >= 2, "the two versions are saved at once by the first two savers");
    const CrashSave::Kind kind = GetParam();
    const Clock::time_point testStart = Clock::now();
    TqnTest::TempDir dir;
    const std::string name = CrashSave::fileName(kind).toStdString();
    std::vector<std::unique_ptr<Lane>> lanes;
    for (int i = 0; i < kLanes; ++i) {
        const std::filesystem::path folder = dir.file("data" + std::to_string(i));
        std::filesystem::create_directories(folder);
        lanes.push_back(std::make_unique<Lane>(kind, i, folder));
    }
    for (const auto& lane : lanes)
        ASSERT_NO_FATAL_FAILURE(lane->waitUntilReady());
    const Clock::duration ready = Clock::now() - testStart;

    // One save of each version, at once by two savers: the files every kill is checked
    // against, and how long one save takes while two run.
    const std::filesystem::path references[2] = { dir.file("v0") / name, dir.file("v1") / name };
    Clock::duration period {};
    for (int v = 0; v < 2; ++v) {
        std::filesystem::create_directories(references[v].parent_path());
        ASSERT_NO_FATAL_FAILURE(lanes[static_cast<size_t>(v)]->startSave(v, references[v]));
    }
    for (int v = 0; v < 2; ++v) {
        const std::optional<Clock::duration> took = lanes[static_cast<size_t>(v)]->finishSave();
        ASSERT_TRUE(took) << "version " << v << " was not saved";
        period = std::max(period, *took);
    }
    // Both loaded at once: a million points take a while to read and digest.
    VersionCheck check(kind);
    {
        std::string why[2];
        bool learnt[2] = { false, false };
        std::thread other([&] { learnt[1] = check.learn(1, references[1], &why[1]); });
        learnt[0] = check.learn(0, references[0], &why[0]);
        other.join();
        for (int v = 0; v < 2; ++v)
            ASSERT_TRUE(learnt[v]) << "version " << v << ": " << why[v];
    }
    ASSERT_TRUE(check.versionsDiffer()) << "the two versions must differ in what they load as";
    for (const auto& lane : lanes)
        std::filesystem::copy_file(references[0], lane->path());

    const int kills = killsPerKind();
    const Clock::time_point loopStart = Clock::now();
    {
        std::vector<std::thread> threads;
        for (int i = 0; i < kLanes; ++i) {
            const int share = kills / kLanes + (i < kills % kLanes ? 1 : 0);
            threads.emplace_back([&, i, share] { lanes[static_cast<size_t>(i)]->killSaves(share, period, check); });
        }
        for (std::thread& t : threads)
            t.join();
    }
    const Clock::time_point loopEnd = Clock::now();
    const Clock::duration loop = loopEnd - loopStart;
    Counts counts;
    for (const auto& lane : lanes)
        counts.add(lane->counts());

    // The next whole save clears what the killed ones left.
    for (const auto& lane : lanes)
        ASSERT_NO_FATAL_FAILURE(lane->startSave(1, lane->path()));
    for (const auto& lane : lanes) {
        ASSERT_TRUE(lane->finishSave());
        EXPECT_TRUE(otherEntries(lane->path().parent_path(), name).empty());
        std::string why;
        EXPECT_EQ(check.versionOf(lane->path(), &why), 1) << why;
    }

    std::cout << "crash save " << CrashSave::kindName(kind) << ": kills " << counts.kills << ", files checked "
              << check.checked() << " (" << check.fullLoads() << " with new bytes, loaded in full), losses "
              << counts.losses << ", kills mid-write " << counts.killedMidWrite << ", saves completed " << counts.saves
              << ", version 0 seen " << counts.versionSeen[0] << ", version 1 seen " << counts.versionSeen[1]
              << "; one save " << micros(period).count() << " us, mean wait to the kill "
              << (counts.kills > 0 ? micros(counts.waited).count() / counts.kills : 0) << " us, kill loop "
              << millis(loop) << " ms with " << kLanes << " savers; savers ready " << millis(ready)
              << " ms, reference saves and loads " << millis(loopStart - testStart - ready) << " ms, final saves "
              << millis(Clock::now() - loopEnd) << " ms, whole test " << millis(Clock::now() - testStart) << " ms\n";
    RecordProperty("kills", counts.kills);
    RecordProperty("losses", counts.losses);
    EXPECT_EQ(counts.kills, kills);
    EXPECT_EQ(check.checked(), kills + kLanes);
    EXPECT_EQ(counts.losses, 0);
    // Kills landed both after completed saves and in the middle of one.
    EXPECT_GT(counts.versionSeen[0], 0);
    EXPECT_GT(counts.versionSeen[1], 0);
    EXPECT_GT(counts.killedMidWrite, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KilledSaves, ::testing::ValuesIn(CrashSave::kKinds),
    [](const auto& row) { return std::string(CrashSave::kindName(row.param)); });

} // namespace killed_saves_test
} // namespace
