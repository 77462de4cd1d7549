/*
 * Gives tests their temporary folders, private Qt settings and data locations, content
 * comparisons, child-process checkers and bounded waits. One process-wide path ties the two
 * settings classes together: ProcessSettingsFolder records its folder there, and
 * ScopedSettingsFolder returns to that folder when it ends. The comparisons hand back an
 * AssertionResult carrying its own diff text, so the calling test decides whether a mismatch is
 * fatal. pythonCheck builds on runChecker and turns its exit code into such a result.
 */
#include "testsupport/TestSupport.h"

#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <random>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace TqnTest {

fs::path sourceRoot()
{
    // A variable that is set but empty counts as unset, so the path compiled into the executable
    // is used.
    if (const char* env = std::getenv("TQN_SOURCE_DIR"); env && *env)
        return fs::path(env);
    return fs::path(TQN_SOURCE_ROOT_DIR);
}

TempDir::TempDir()
{
    std::random_device rd;
    const fs::path base = fs::temp_directory_path();
    // create_directory answers false without an error when the name is already taken, so a
    // collision just draws another name. Real errors land in ec and are retried as well: a
    // temporary folder that cannot be written to ends in the throw after 100 tries.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::ostringstream name;
        name << "tqn-test-" << std::hex << rd() << rd();
        fs::path candidate = base / name.str();
        std::error_code ec;
        if (fs::create_directory(candidate, ec)) {
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("TempDir: cannot create a temporary folder");
}

TempDir::~TempDir()
{
    // With an error_code a failed removal does not throw out of the destructor; whatever could not
    // be removed stays on disk.
    std::error_code ec;
    if (!m_path.empty())
        fs::remove_all(m_path, ec);
}

namespace {

// The folder of the process's ProcessSettingsFolder; empty without one. It is made in main and
// lives as long as the tests.
QString& processSettingsPath()
{
    // Being local to the function, the string is built on first use and does not depend on the
    // initialisation order of other statics.
    static QString path;
    return path;
}

void setUserSettingsPath(const QString& folder)
{
    // QSettings keeps one path per format, so both are set. Only QSettings objects made afterwards
    // follow the change.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

} // namespace

ProcessSettingsFolder::ProcessSettingsFolder()
{
    processSettingsPath() = QString::fromStdString(m_dir.path().string());
    setUserSettingsPath(processSettingsPath());
    // Qt reads these at every call; in its test mode it would read none of them.
    QStandardPaths::setTestModeEnabled(false);
    const std::pair<const char*, const char*> folders[]
        = { { "XDG_DATA_HOME", "data" }, { "XDG_CACHE_HOME", "cache" }, { "XDG_CONFIG_HOME", "config" } };
    for (const auto& [name, leaf] : folders) {
        const char* before = std::getenv(name);
        // The old value is copied before setenv runs, because the pointer from getenv may not
        // survive a change to the environment. nullopt keeps "was unset" apart from "was set to an
        // empty string", which the destructor restores differently.
        m_previous.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
        const fs::path folder = m_dir.path() / leaf;
        fs::create_directories(folder);
        ::setenv(name, folder.c_str(), 1);
    }
    // Qt warns of a missing runtime folder and falls back to one that every process shares; it
    // must be the user's alone.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime == nullptr || *runtime == 0) {
        m_previous.emplace_back("XDG_RUNTIME_DIR", std::nullopt);
        const fs::path folder = m_dir.path() / "runtime";
        fs::create_directories(folder);
        // create_directories leaves the mode to the umask; replace sets exactly 0700, dropping any
        // rights of group and others.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
}

ProcessSettingsFolder::~ProcessSettingsFolder()
{
    // This runs before the member m_dir is destroyed, so the variables stop naming the folder
    // before it is deleted.
    for (const auto& [name, before] : m_previous) {
        if (before)
            ::setenv(name.c_str(), before->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    // Cleared only while it still names this object's folder; a path that another object has
    // recorded since is kept.
    if (processSettingsPath() == QString::fromStdString(m_dir.path().string()))
        processSettingsPath().clear();
}

ScopedSettingsFolder::ScopedSettingsFolder(const std::filesystem::path& folder)
{
    setUserSettingsPath(QString::fromStdString(folder.string()));
}

// Scopes do not stack: when an inner one ends, the settings go to the process's folder, not to
// that of an enclosing scope.
ScopedSettingsFolder::~ScopedSettingsFolder()
{
    // What Qt takes for the user scope on this system when no path is set.
    setUserSettingsPath(processSettingsPath().isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            : processSettingsPath());
}

std::vector<unsigned char> readFileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("readFileBytes: cannot open " + path.string());
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

void writeFileBytes(const fs::path& path, const void* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out)
        throw std::runtime_error("writeFileBytes: cannot write " + path.string());
}

// getline drops the newline and yields no extra empty line at the end: "a\nb\n" and "a\nb" both
// give two lines.
static std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

::testing::AssertionResult matchesGolden(const std::string& actual, const fs::path& golden)
{
    if (const char* update = std::getenv("TQN_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        writeFileBytes(golden, actual.data(), actual.size());
        return ::testing::AssertionSuccess() << "golden file rewritten";
    }
    std::ifstream in(golden, std::ios::binary);
    if (!in)
        return ::testing::AssertionFailure()
            << "golden file missing: " << golden.string() << " (run with TQN_UPDATE_GOLDEN=1 to create it)";
    const std::string expected { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    if (expected == actual)
        return ::testing::AssertionSuccess();

    const auto a = splitLines(actual);
    const auto e = splitLines(expected);
    std::ostringstream msg;
    msg << "differs from " << golden.string() << "\n";
    int shown = 0;
    // Lines are paired by index and never realigned, so one inserted line can make all later ones
    // differ; the limit of 20 keeps the message readable. Where one text is shorter its pointer is
    // null: with three actual lines against two expected, the third prints only its "+" half.
    for (size_t i = 0; i < std::max(a.size(), e.size()) && shown < 20; ++i) {
        const std::string* al = i < a.size() ? &a[i] : nullptr;
        const std::string* el = i < e.size() ? &e[i] : nullptr;
        if (al && el && *al == *el)
            continue;
        msg << "line " << (i + 1) << ":\n";
        if (el)
            msg << "  - " << *el << "\n";
        if (al)
            msg << "  + " << *al << "\n";
        ++shown;
    }
    // Reached when the texts differ as a whole although their split lines agree.
    if (shown == 0)
        msg << "(only line endings or the final newline differ)\n";
    return ::testing::AssertionFailure() << msg.str();
}

::testing::AssertionResult bytesEqual(
    const std::vector<unsigned char>& actual, const std::vector<unsigned char>& expected)
{
    const size_t n = std::min(actual.size(), expected.size());
    size_t at = 0;
    while (at < n && actual[at] == expected[at])
        ++at;
    // Stopping at the common length is not enough for equality: {1,2,3} against {1,2} ends with at
    // = 2 = n, but the sizes differ, so offset 2 is reported.
    if (at == n && actual.size() == expected.size())
        return ::testing::AssertionSuccess();
    auto hex = [at](const std::vector<unsigned char>& v) {
        std::ostringstream out;
        // The window runs from 8 bytes before the difference to 7 after it: at = 20 shows 12 to
        // 27. The test keeps the unsigned subtraction from wrapping when at is below 8. A vector
        // that ends at the offset shows no bracketed byte.
        const size_t from = at > 8 ? at - 8 : 0;
        for (size_t i = from; i < std::min(v.size(), at + 8); ++i)
            out << (i == at ? "[" : "") << std::hex << std::setw(2) << std::setfill('0') << int(v[i])
                << (i == at ? "]" : "") << ' ';
        return out.str();
    };
    return ::testing::AssertionFailure() << "first difference at offset " << at << " (sizes " << actual.size()
                                         << " and " << expected.size() << ")\n  actual:   " << hex(actual)
                                         << "\n  expected: " << hex(expected);
}

::testing::AssertionResult near(double actual, double expected, double tolerance)
{
    const double diff = std::fabs(actual - expected);
    // A difference equal to the tolerance passes. NaN compares false here, so a NaN on either side
    // fails.
    if (diff <= tolerance)
        return ::testing::AssertionSuccess();
    std::ostringstream msg;
    msg << std::setprecision(17) << "actual " << actual << ", expected " << expected << ", difference " << diff
        << " exceeds tolerance " << tolerance;
    return ::testing::AssertionFailure() << msg.str();
}

CheckerResult runChecker(const std::vector<std::string>& argv, const std::string& stdinData)
{
    // exitCode starts at -1, so the early returns below already read as failures.
    CheckerResult result;
    if (argv.empty())
        return result;
    QProcess proc;
    proc.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args;
    for (size_t i = 1; i < argv.size(); ++i)
        args << QString::fromStdString(argv[i]);
    proc.start(QString::fromStdString(argv[0]), args);
    if (!proc.waitForStarted(10000)) {
        result.output = "cannot start " + argv[0];
        return result;
    }
    if (!stdinData.empty())
        proc.write(stdinData.data(), static_cast<qint64>(stdinData.size()));
    // Sends end of file once the pending input is written; a checker that reads its input to the
    // end would otherwise keep waiting.
    proc.closeWriteChannel();
    proc.waitForFinished(120000);
    result.output = proc.readAll().toStdString();
    // exitCode() means something only after a normal exit, so a crashed checker is reported as -1.
    result.exitCode = proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1;
    return result;
}

std::string systemPython()
{
    // Debian's packaged modules live beside /usr/bin/python3; a python from PATH may not see them.
    if (fs::exists("/usr/bin/python3"))
        return "/usr/bin/python3";
    return "python3";
}

::testing::AssertionResult pythonCheck(
    const fs::path& script, const std::vector<std::string>& args, const std::string& stdinData)
{
    // The arguments reach the interpreter as separate strings with no shell between, so spaces in
    // them need no quoting.
    std::vector<std::string> argv { systemPython(), script.string() };
    argv.insert(argv.end(), args.begin(), args.end());
    const CheckerResult r = runChecker(argv, stdinData);
    if (r.exitCode == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << script.filename().string() << " exited with " << r.exitCode << ":\n"
                                         << r.output;
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition runs on the calling thread, and the sleep processes no Qt events; a condition
    // that depends on events delivered to this thread must process them itself.
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Catches a condition that came true during the last sleep, and gives a zero time-out its one
    // look.
    return condition();
}

void Event::set()
{
    {
        // The flag changes under the mutex so that a waiter cannot check it, find it false and
        // then miss the notification before it sleeps.
        std::lock_guard lock(m_mutex);
        m_set = true;
    }
    m_condition.notify_all();
}

bool Event::wait(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    // The predicate is tested before sleeping, so an event set earlier returns at once, and
    // spurious wake-ups go back to waiting.
    return m_condition.wait_for(lock, timeout, [this] { return m_set; });
}

bool Event::isSet() const
{
    std::lock_guard lock(m_mutex);
    return m_set;
}

} // namespace TqnTest
