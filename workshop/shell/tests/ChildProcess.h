#pragma once
// Starts this test executable as the workshop program (see main.cpp) in a home of its own, and
// watches what it prints.

#include "testsupport/TestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>

#include <memory>

namespace ShellTest {

// A home, configuration, data and runtime folder shared by the children of one test.
class ChildHome {
public:
    ChildHome()
    {
        const QString root = QString::fromStdString(m_dir.path().string());
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("TQN_SHELL_CHILD"), QStringLiteral("1"));
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_env.insert(QStringLiteral("HOME"), root);
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
        m_env.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
        QDir().mkpath(root + QStringLiteral("/runtime"));
        QFile::setPermissions(root + QStringLiteral("/runtime"),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
        m_env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        m_env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    }

    QString root() const { return QString::fromStdString(m_dir.path().string()); }
    QString runtime() const { return root() + QStringLiteral("/runtime"); }
    // The data folder of an application name (organisation "Dravik").
    QString dataFolder(const QString& application = QStringLiteral("Dravik Corvane")) const
    {
        return root() + QStringLiteral("/data/Dravik/") + application;
    }
    QProcessEnvironment environment() const { return m_env; }
    void set(const QString& name, const QString& value) { m_env.insert(name, value); }

private:
    TqnTest::TempDir m_dir;
    QProcessEnvironment m_env;
};

class Child {
public:
    // Started in the folder given, else in this process's.
    Child(const ChildHome& home, const QStringList& arguments, const QProcessEnvironment* env = nullptr,
        const QString& workingDirectory = {})
    {
        m_process.setProcessEnvironment(env ? *env : home.environment());
        if (!workingDirectory.isEmpty())
            m_process.setWorkingDirectory(workingDirectory);
        m_process.start(QCoreApplication::applicationFilePath(), arguments);
    }
    ~Child()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Waits until standard output holds a line that starts with the text.
    bool waitForLine(const QString& start, int timeoutMs = 30000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            m_out += QString::fromUtf8(m_process.readAllStandardOutput());
            for (const QString& line : m_out.split(QLatin1Char('\n'))) {
                if (line.startsWith(start))
                    return true;
            }
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        }
    }
    // The rest of the line that starts with the text.
    QString lineAfter(const QString& start) const
    {
        for (const QString& line : m_out.split(QLatin1Char('\n'))) {
            if (line.startsWith(start))
                return line.mid(start.size());
        }
        return {};
    }
    // Waits for the end; -1 when it did not end in time (or crashed).
    int finish(int timeoutMs = 30000)
    {
        if (!m_process.waitForFinished(timeoutMs) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        m_out += QString::fromUtf8(m_process.readAllStandardOutput());
        m_err += QString::fromUtf8(m_process.readAllStandardError());
        return m_process.exitCode();
    }
    void killHard()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    QProcess& process() { return m_process; }
    const QString& out() const { return m_out; }
    const QString& err() const { return m_err; }

private:
    QProcess m_process;
    QString m_out;
    QString m_err;
};

} // namespace ShellTest
