#pragma once
// Helpers shared by the test executables of every library.

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace TqnTest {

// The repository root, for fixtures and scripts kept in the source tree.
std::filesystem::path sourceRoot();

// The tests/data folder of the library under test: TQN_TEST_DATA from the environment,
// else the folder the test executable was built for.
inline std::filesystem::path testData()
{
    if (const char* env = std::getenv("TQN_TEST_DATA"); env && *env)
        return std::filesystem::path(env);
#ifdef TQN_TEST_DATA_DIR
    return std::filesystem::path(TQN_TEST_DATA_DIR);
#else
    return {};
#endif
}

// A fresh folder that is removed with everything in it when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path file(std::string_view name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Points the user scope of QSettings, and the data, cache and config folders that Qt's
// standard paths give, at a temporary folder of this process's own, for as long as it lives:
// CTest runs the shards of one executable side by side, and one shard clearing or writing its
// settings or data (a company record, a library, a machine configuration) must never change
// what another reads. Qt's own test mode would give every process of one executable the same
// folder below the home folder, so it is turned off here. Make it before the application object,
// in the test executable's main; the folders go with it.
class ProcessSettingsFolder {
public:
    ProcessSettingsFolder();
    ~ProcessSettingsFolder();
    ProcessSettingsFolder(const ProcessSettingsFolder&) = delete;
    ProcessSettingsFolder& operator=(const ProcessSettingsFolder&) = delete;

    const std::filesystem::path& path() const { return m_dir.path(); }

private:
    TempDir m_dir;
    // The variables set, with what they held before (none: unset).
    std::vector<std::pair<std::string, std::optional<std::string>>> m_previous;
};

// Points the user scope of QSettings at a folder of one test for as long as it lives, then back
// at the process's folder (or Qt's own, in a process without one): the test starts from empty
// settings, and no later test meets what it stored or writes into its folder once it is gone.
class ScopedSettingsFolder {
public:
    explicit ScopedSettingsFolder(const std::filesystem::path& folder);
    ~ScopedSettingsFolder();
    ScopedSettingsFolder(const ScopedSettingsFolder&) = delete;
    ScopedSettingsFolder& operator=(const ScopedSettingsFolder&) = delete;
};

std::vector<unsigned char> readFileBytes(const std::filesystem::path& path);
void writeFileBytes(const std::filesystem::path& path, const void* data, size_t size);

// Compares a text with a golden file and shows a line diff on mismatch.
// With TQN_UPDATE_GOLDEN=1 in the environment the golden file is rewritten instead.
::testing::AssertionResult matchesGolden(const std::string& actual, const std::filesystem::path& golden);

// Byte-exact compare that names the first differing offset and shows hex around it.
::testing::AssertionResult bytesEqual(
    const std::vector<unsigned char>& actual, const std::vector<unsigned char>& expected);

// Absolute tolerance compare that prints both values and the tolerance.
::testing::AssertionResult near(double actual, double expected, double tolerance);

// Runs an outside checker (a program and its arguments) and collects what it prints.
struct CheckerResult {
    int exitCode = -1;
    std::string output; // standard output and standard error together
};
CheckerResult runChecker(const std::vector<std::string>& argv, const std::string& stdinData = {});

// The Debian interpreter, which has the packaged checkers (ezdxf and others),
// whatever python3 comes first on PATH.
std::string systemPython();

// Runs `python3 <script> <args...>` with the system interpreter; the test fails
// with the script's output when it exits non-zero.
::testing::AssertionResult pythonCheck(
    const std::filesystem::path& script, const std::vector<std::string>& args, const std::string& stdinData = {});

// Waits until condition holds, for at most `timeout`, and answers whether it held. Tests never
// order events by sleeping: they wait on the event itself. This is for state that announces no
// event of its own (a counter of an endpoint, a queue that empties); it looks again every couple
// of milliseconds, and once more after the time-out.
[[nodiscard]] bool waitUntil(
    const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(5));

// A one-shot event: a handler or a callback on another thread sets it, the test waits for it
// with a bounded time-out. Setting it again changes nothing.
class Event {
public:
    void set();
    // True once it is set; false when the time-out passed first.
    [[nodiscard]] bool wait(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    [[nodiscard]] bool isSet() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_set = false;
};

} // namespace TqnTest

#define TQN_EXPECT_NEAR(actual, expected, tol) EXPECT_TRUE(::TqnTest::near((actual), (expected), (tol)))
#define TQN_ASSERT_NEAR(actual, expected, tol) ASSERT_TRUE(::TqnTest::near((actual), (expected), (tol)))
