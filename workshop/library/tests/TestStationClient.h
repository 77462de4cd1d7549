#pragma once
// The second workstation of the shared-library tests, driven from the test: a process of its own
// on the shared folder that answers one line per command line (tests/station).

#include "LibraryTestSupport.h"

#include <QtCore/QProcess>

#include <filesystem>
#include <string>

namespace LibraryTest {

// How often the stations watch the shared folder, in milliseconds.
inline constexpr int kPollMs = 300;

// One workstation process: a command line in, one answer line out.
class Station {
public:
    Station(const std::filesystem::path& local, const std::filesystem::path& shared)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(TQN_LIBRARY_STATION), {});
        EXPECT_TRUE(m_process.waitForStarted(10000));
        EXPECT_EQ(ask("open " + local.string() + " " + shared.string() + " " + std::to_string(kPollMs)), "opened");
    }
    ~Station()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.closeWriteChannel();
            if (!m_process.waitForFinished(10000))
                m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    // The answer, or "<gone>" when the process ended without one.
    std::string ask(const std::string& command)
    {
        m_process.write((command + "\n").c_str());
        while (!m_process.canReadLine()) {
            if (m_process.state() == QProcess::NotRunning || !m_process.waitForReadyRead(30000))
                return "<gone>";
        }
        return trimmed(m_process.readLine().toStdString());
    }
    bool waitGone() { return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(30000); }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    bool killedBySignal() const { return m_process.exitStatus() == QProcess::CrashExit; }

private:
    QProcess m_process;
};

} // namespace LibraryTest
