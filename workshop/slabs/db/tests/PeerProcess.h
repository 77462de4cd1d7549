#pragma once
// Another workstation of the folder tests as a real process: one command line in, one answer
// line out.

#include <QtCore/QProcess>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <string>

namespace SlabTesting {

// A process that takes one command line and gives one answer line.
class Peer {
public:
    Peer(const QString& program, const QStringList& arguments)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, arguments);
        EXPECT_TRUE(m_process.waitForStarted(10000));
    }
    ~Peer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.closeWriteChannel();
            if (!m_process.waitForFinished(10000))
                m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    void send(const std::string& command) { m_process.write((command + "\n").c_str()); }
    // The next answer, or "<gone>" when the process ended without one.
    std::string answer()
    {
        while (!m_process.canReadLine()) {
            if (m_process.state() == QProcess::NotRunning || !m_process.waitForReadyRead(120000))
                return "<gone>";
        }
        return m_process.readLine().trimmed().toStdString();
    }
    std::string ask(const std::string& command)
    {
        send(command);
        return answer();
    }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    bool killedBySignal()
    {
        return m_process.waitForFinished(10000) || m_process.state() == QProcess::NotRunning
            ? m_process.exitStatus() == QProcess::CrashExit
            : false;
    }

private:
    QProcess m_process;
};

} // namespace SlabTesting
