/*
 * Runs an FTP server script as a child process for the lifetime of one FtpDevice and gives tests
 * its port, its store and its connection counts. The constructor fills the store, starts the
 * script and blocks until it has printed its port. Counts come back through a text file whose path
 * is passed to the script and which stats() reads anew on each call. Tests wait with
 * processUntil(), which keeps Qt events flowing meanwhile.
 */
#pragma once
// A measuring device's FTP server for the import tests: pyftpdlib on 127.0.0.1 and a free port
// (ftp_device.py beside the tests), over a temporary project store, with the number of
// connections it saw at once.

#include "testsupport/TestSupport.h"
#include "workshop/shell/tests/ServerReadyLine.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace FtpTest {

inline constexpr char kUser[] = "tqusr";
inline constexpr char kPassword[] = "s3cr5";

inline QString qpath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

inline void writeFile(const std::filesystem::path& path, const std::string& content)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the event loop until the condition holds or the time-out passes.
inline bool processUntil(
    const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        // The condition is asked once more after the time-out, so a change made by the last round
        // of events still counts. A condition that holds at the start returns true without
        // processing events.
        if (timer.elapsed() > timeout.count())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class FtpDevice {
public:
    // The store: home/projects/new/P1 with a.tqn8 and info.tqpa, inTransfer/P1 and P2.
    explicit FtpDevice(const QStringList& options = {})
    {
        const auto projects = m_dir.path() / "root" / "home" / "projects";
        writeFile(projects / "new" / "P1" / "a.tqn8", "measurement a");
        writeFile(projects / "new" / "P1" / "info.tqpa", "info of P1");
        std::filesystem::create_directories(projects / "inTransfer" / "P1");
        writeFile(projects / "inTransfer" / "P2" / "x.tqn8", "x");
        writeFile(projects / "inTransfer" / "P2" / "y.tqn8", "y");
        writeFile(projects / "inTransfer" / "P2" / "z.tqn8", "z");
        const std::string script = (TqnTest::sourceRoot() / "workshop/measure/tests/ftp_device.py").string();
        // The script takes its arguments by position: root folder, user, password, statistics
        // file. Extra options have to follow these.
        QStringList arguments { QString::fromStdString(script), qpath(m_dir.path() / "root"), QLatin1String(kUser),
            QLatin1String(kPassword), qpath(statsPath()) };
        arguments += options;
        // Keeps the script's error output apart, so it cannot mix with the line that carries the
        // port.
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QString::fromStdString(TqnTest::systemPython()), arguments);
        const ShellTest::ServerReadyLine ready = ShellTest::waitForServerReadyLine(m_process);
        if (ready.line.startsWith("port "))
            m_port = quint16(ready.line.mid(5).trimmed().toUInt());
        // "port 40123" gives 40123 and anything else leaves 0. A constructor cannot end the test,
        // so a failed start is recorded here and the test runs on with port 0.
        EXPECT_GT(m_port, 0) << ready.line.constData() << ready.failure.toStdString();
    }
    ~FtpDevice()
    {
        // Asks the server to end and kills it if it has not done so within five seconds. The last
        // wait collects the killed process before the members are destroyed.
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    FtpDevice(const FtpDevice&) = delete;
    FtpDevice& operator=(const FtpDevice&) = delete;

    quint16 port() const { return m_port; }
    std::filesystem::path store() const { return m_dir.path() / "root" / "home" / "projects"; }
    std::filesystem::path statsPath() const { return m_dir.path() / "stats.txt"; }
    std::filesystem::path localFolder() const { return m_dir.path() / "download"; }

    // Connections open now, most open at once, and logins so far.
    struct Stats {
        // A missing or empty statistics file leaves -1, which tells "not reported yet" from a real
        // count of 0.
        int current = -1;
        int max = -1;
        int logins = -1;
    };
    Stats stats() const
    {
        Stats s;
        std::ifstream in(statsPath());
        in >> s.current >> s.max >> s.logins;
        return s;
    }

private:
    // Declared before the process and therefore destroyed after it, so the folder outlasts the
    // server that uses it.
    TqnTest::TempDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
};

} // namespace FtpTest
