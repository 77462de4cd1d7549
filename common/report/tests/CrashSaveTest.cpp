// Saves that survive a killed process. A saver program saves two versions of a document in
// turn; the test kills the saving process with SIGKILL at random moments spread over the
// whole save (fixed seed), and after every kill the file must load with the kind's own
// reader and equal one of the two versions exactly, and the folder must hold at most the
// one temporary of the save that was killed. Then the next save must clear it. A save
// into a full file system must fail and leave the old file as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "base/files/AtomicFile.h"
#include "saver/CrashVersions.h"
#include "testsupport/TestSupport.h"

extern char** environ;

namespace {
namespace crash_save_test {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kKillsPerKind = 100;
// One save of the million-point measurement takes seconds (its 78 MB of records are deflated
// at the stream's compression level), so the ordinary run kills it fewer times;
// TQN_CRASH_KILLS sets the count of every kind, for the full run apart ("ctest -L crash").
constexpr int kMeasurementKills = 4;

int killsFor(CrashSave::Kind kind)
{
    if (const char* env = std::getenv("TQN_CRASH_KILLS"); env != nullptr && std::atoi(env) > 0)
        return std::atoi(env);
    return kind == CrashSave::Kind::Measurement ? kMeasurementKills : kKillsPerKind;
}
// Building a million points under the sanitizers takes a while.
constexpr auto kStartTimeout = 120s;
constexpr auto kLineTimeout = 60s;

QString q(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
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
        const std::string program = TQN_CRASH_SAVER;
        const std::string kindName = CrashSave::kindName(kind);
        const std::string target = path.string();
        char* argv[] = { const_cast<char*>(program.c_str()), const_cast<char*>(kindName.c_str()),
            const_cast<char*>(target.c_str()), nullptr };
        if (::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ) != 0)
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

    void send(const std::string& line)
    {
        const std::string text = line + '\n';
        ASSERT_EQ(::write(m_input, text.data(), text.size()), static_cast<ssize_t>(text.size()));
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

    // Lines until one that starts with prefix; other lines are counted by what they start with.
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

// Creations in a folder, as inotify reports them.
class FolderWatch {
public:
    explicit FolderWatch(const std::filesystem::path& folder)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0 && ::inotify_add_watch(m_fd, folder.c_str(), IN_CREATE) < 0) {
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

    // Forgets what was created so far.
    void drain()
    {
        alignas(inotify_event) char buffer[4096];
        while (::read(m_fd, buffer, sizeof buffer) > 0) { }
    }

    // Waits until an entry whose name passes the test is created; false at the deadline.
    bool waitForCreated(const std::function<bool(const QString&)>& test, Clock::time_point deadline)
    {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            for (ssize_t at = 0; got > 0 && at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && test(QString::fromLocal8Bit(event->name)))
                    return true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
            if (got > 0)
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

struct Counts {
    int kills = 0;
    int filesChecked = 0;
    int losses = 0;
    int saves = 0; // saves completed while the kills went on
    int killedMidSave = 0; // kills that left a temporary behind
    int versionSeen[2] = { 0, 0 };
};

class KilledSaves : public ::testing::TestWithParam<CrashSave::Kind> { };

TEST_P(KilledSaves, LeaveOneWholeVersionAndNoGrowingTemporary)
{
    const CrashSave::Kind kind = GetParam();
    TqnTest::TempDir dir;
    const std::string name = CrashSave::fileName(kind).toStdString();
    std::filesystem::create_directories(dir.file("data"));
    std::filesystem::create_directories(dir.file("v0"));
    std::filesystem::create_directories(dir.file("v1"));
    const std::filesystem::path path = dir.file("data") / name;

    // What each version loads as, from files saved by this process.
    QByteArray digests[2];
    {
        const CrashSave::Versions versions(kind);
        for (int v = 0; v < 2; ++v) {
            const std::filesystem::path reference = dir.file(v == 0 ? "v0" : "v1") / name;
            QString error;
            ASSERT_TRUE(versions.save(v, q(reference), &error)) << error.toStdString();
            digests[v] = CrashSave::loadedDigest(kind, q(reference), &error);
            ASSERT_FALSE(digests[v].isEmpty()) << error.toStdString();
        }
        ASSERT_NE(digests[0], digests[1]) << "the two versions must differ in what they load as";
        QString error;
        ASSERT_TRUE(versions.save(0, q(path), &error)) << error.toStdString();
    }

    FolderWatch watch(path.parent_path());
    ASSERT_TRUE(watch.valid());
    const QString target = QString::fromStdString(name);
    Saver saver(kind, path);
    ASSERT_TRUE(saver.running());
    ASSERT_TRUE(saver.waitFor("ready", Clock::now() + kStartTimeout)) << "the saver did not start";

    std::mt19937 random(20251217u + static_cast<unsigned>(kind));
    // The length of one save, from a first round that lets a few saves complete.
    Clock::duration period {};
    Counts counts;
    const int kills = killsFor(kind);
    for (int round = 0; round < kills; ++round) {
        // Every fourth kill right after a rename, every fourth as the temporary appears, the
        // rest at a random moment of the save.
        const int moment = round % 4;
        watch.drain();
        saver.send("go " + std::to_string((round / 4) % 2));
        const std::optional<std::string> child = saver.waitFor("child ", Clock::now() + kLineTimeout);
        ASSERT_TRUE(child) << "no save process in round " << round;
        const pid_t pid = static_cast<pid_t>(std::stol(child->substr(6)));
        saver.track(pid);
        const Clock::time_point started = Clock::now();
        if (round == 0) {
            constexpr int kTimedSaves = 2;
            for (int i = 0; i < kTimedSaves; ++i)
                ASSERT_TRUE(saver.waitFor("saved", started + kLineTimeout)) << "no save completed";
            counts.saves += kTimedSaves;
            period = (Clock::now() - started) / kTimedSaves;
        }
        else if (moment == 2) {
            // Right after a rename: the new file is in place, the folder entry just written.
            ASSERT_TRUE(saver.waitFor("saved", started + kLineTimeout, &counts.saves));
            ++counts.saves;
        }
        else if (moment == 1) {
            // Before the rename: the temporary has just been made and is being written.
            ASSERT_TRUE(watch.waitForCreated(
                [&](const QString& entry) { return Tqn::isSaveTemporaryOf(entry, target); }, started + kLineTimeout))
                << "round " << round << ": no temporary appeared";
        }
        else {
            // Anywhere in the first save or the next.
            const auto delay = std::chrono::duration_cast<Clock::duration>(
                period * std::uniform_real_distribution<double>(0.0, 1.5)(random));
            saver.waitFor("never", started + delay, &counts.saves);
        }
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        ++counts.kills;
        const std::optional<std::string> reaped = saver.waitFor("reaped", Clock::now() + kLineTimeout, &counts.saves);
        ASSERT_TRUE(reaped);
        saver.track(-1);
        EXPECT_EQ(*reaped, "reaped signal " + std::to_string(SIGKILL)) << "round " << round;

        QString error;
        const QByteArray digest = CrashSave::loadedDigest(kind, q(path), &error);
        ++counts.filesChecked;
        if (digest == digests[0] || digest == digests[1]) {
            ++counts.versionSeen[digest == digests[0] ? 0 : 1];
        }
        else {
            ++counts.losses;
            ADD_FAILURE() << "round " << round << ": the file is neither version: " << error.toStdString();
        }
        // At most the temporary of the save just killed: every earlier one was cleared.
        const std::vector<std::string> others = otherEntries(path.parent_path(), name);
        EXPECT_LE(others.size(), 1u) << "round " << round << ": temporaries pile up";
        for (const std::string& other : others)
            EXPECT_TRUE(Tqn::isSaveTemporaryOf(QString::fromStdString(other), QString::fromStdString(name)))
                << "round " << round << ": unexpected entry " << other;
        counts.killedMidSave += others.empty() ? 0 : 1;
    }

    // The next save clears what the killed ones left.
    {
        const CrashSave::Versions versions(kind);
        QString error;
        ASSERT_TRUE(versions.save(1, q(path), &error)) << error.toStdString();
        EXPECT_TRUE(otherEntries(path.parent_path(), name).empty());
        EXPECT_EQ(CrashSave::loadedDigest(kind, q(path), &error), digests[1]);
    }

    std::cout << "crash save " << CrashSave::kindName(kind) << ": kills " << counts.kills << ", files checked "
              << counts.filesChecked << ", losses " << counts.losses << ", saves completed " << counts.saves
              << ", kills mid-save " << counts.killedMidSave << ", version 0 seen " << counts.versionSeen[0]
              << ", version 1 seen " << counts.versionSeen[1] << ", save period "
              << std::chrono::duration_cast<std::chrono::microseconds>(period).count() << " us\n";
    RecordProperty("kills", counts.kills);
    RecordProperty("losses", counts.losses);
    EXPECT_EQ(counts.kills, kills);
    EXPECT_EQ(counts.losses, 0);
    // Kills landed both after completed saves and in the middle of one.
    EXPECT_GT(counts.versionSeen[0], 0);
    EXPECT_GT(counts.versionSeen[1], 0);
    EXPECT_GT(counts.killedMidSave, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KilledSaves, ::testing::ValuesIn(CrashSave::kKinds),
    [](const auto& row) { return std::string(CrashSave::kindName(row.param)); });

// A small file system of its own, mounted inside the test folder and gone with the object.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const std::filesystem::path& where)
        : m_where(where)
    {
        std::filesystem::create_directories(where);
        if (::geteuid() != 0) {
            m_why = "mounting a small file system needs root";
            return;
        }
        if (::mount("tmpfs", where.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64m,mode=0700") != 0) {
            m_why = std::string("tmpfs could not be mounted: ") + std::strerror(errno);
            return;
        }
        m_mounted = true;
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(m_where.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return m_mounted; }
    const std::string& why() const { return m_why; }

    // Fills what is left with one file until the file system refuses more.
    bool fill() const
    {
        const std::filesystem::path filler = m_where / "filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const std::vector<char> block(64 * 1024, 'x');
        bool full = false;
        for (size_t size = block.size(); size > 0;) {
            const ssize_t n = ::write(fd, block.data(), size);
            if (n < 0 && errno == ENOSPC) {
                if (size == 1) {
                    full = true;
                    break;
                }
                size /= 2; // the last free bytes in ever smaller pieces
            }
            else if (n < 0) {
                break;
            }
        }
        ::close(fd);
        return full;
    }

private:
    std::filesystem::path m_where;
    std::string m_why;
    bool m_mounted = false;
};

TEST(FullDisk, SaveReportsFailureAndKeepsTheOldFile)
{
    TqnTest::TempDir dir;
    SmallFileSystem disk(dir.file("small"));
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    std::vector<std::unique_ptr<CrashSave::Versions>> versions;
    std::vector<QByteArray> before;
    for (CrashSave::Kind kind : CrashSave::kKinds) {
        versions.push_back(std::make_unique<CrashSave::Versions>(kind));
        const QString path = q(dir.file("small") / CrashSave::fileName(kind).toStdString());
        QString error;
        ASSERT_TRUE(versions.back()->save(0, path, &error)) << CrashSave::kindName(kind) << ": " << error.toStdString();
        before.push_back(CrashSave::loadedDigest(kind, path, &error));
        ASSERT_FALSE(before.back().isEmpty()) << error.toStdString();
    }
    ASSERT_TRUE(disk.fill());
    for (size_t i = 0; i < std::size(CrashSave::kKinds); ++i) {
        const CrashSave::Kind kind = CrashSave::kKinds[i];
        const std::string name = CrashSave::fileName(kind).toStdString();
        const QString path = q(dir.file("small") / name);
        QString error;
        EXPECT_FALSE(versions[i]->save(1, path, &error)) << CrashSave::kindName(kind) << " saved into a full disk";
        EXPECT_EQ(CrashSave::loadedDigest(kind, path, &error), before[i])
            << CrashSave::kindName(kind) << ": the old file changed: " << error.toStdString();
    }
    // No failed save left its temporary behind.
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("small")))
        EXPECT_FALSE(Tqn::isSaveTemporary(QString::fromStdString(entry.path().filename().string())))
            << entry.path().filename();
}

// Temporaries of saves that died are removed; one a live save still holds is not, and a
// save never takes another file for one.
TEST(SaveTemporaries, StaleOnesAreRemovedLiveOnesKept)
{
    TqnTest::TempDir dir;
    const QString target = q(dir.file("a.tqn8"));
    // A live save, holding its temporary open and locked.
    Tqn::AtomicFile live(target);
    ASSERT_TRUE(live.open()) << live.errorString().toStdString();
    const std::string liveName = std::filesystem::path(live.temporaryPath().toStdString()).filename().string();
    // Names of dead saves of this target, and look-alikes that are not temporaries of it.
    const char* dead[] = { ".a.tqn8.0123456789abcdef.saving", ".a.tqn8.fedcba9876543210.saving" };
    const char* kept[] = { ".b.tqn8.0123456789abcdef.saving", ".a.tqn8.0123456789ABCDEF.saving", ".a.tqn8.0123.saving",
        "a.tqn8.0123456789abcdef.saving", ".a.tqn8.0123456789abcdef.saving.bak" };
    for (const char* n : dead)
        TqnTest::writeFileBytes(dir.file(n), "torn", 4);
    for (const char* n : kept)
        TqnTest::writeFileBytes(dir.file(n), "mine", 4);

    EXPECT_EQ(Tqn::removeStaleSaveTemporaries(target), 2);
    for (const char* n : dead)
        EXPECT_FALSE(std::filesystem::exists(dir.file(n))) << n;
    for (const char* n : kept)
        EXPECT_TRUE(std::filesystem::exists(dir.file(n))) << n;
    EXPECT_TRUE(std::filesystem::exists(dir.file(liveName))) << "a live save's temporary was removed";

    ASSERT_TRUE(live.write("new", 3));
    ASSERT_TRUE(live.commit()) << live.errorString().toStdString();
    EXPECT_FALSE(std::filesystem::exists(dir.file(liveName)));
    const std::vector<unsigned char> bytes = TqnTest::readFileBytes(dir.file("a.tqn8"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new");
}

TEST(SaveTemporaries, ReplacementKeepsTheAccessRightsAndADiscardKeepsTheOldFile)
{
    TqnTest::TempDir dir;
    const std::filesystem::path path = dir.file("r.cal");
    TqnTest::writeFileBytes(path, "old", 3);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    {
        Tqn::AtomicFile file(q(path));
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("half", 4));
        // Dropped without a commit, as when an export fails half-way.
    }
    std::vector<unsigned char> bytes = TqnTest::readFileBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old");
    Tqn::AtomicFile file(q(path), Tqn::SaveDurability::Plain);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("brand new", 9));
    ASSERT_TRUE(file.commit());
    bytes = TqnTest::readFileBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "brand new");
    struct stat st { };
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(otherEntries(dir.path(), "r.cal").size(), 0u);
}

} // namespace crash_save_test
} // namespace
