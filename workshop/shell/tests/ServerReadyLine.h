#pragma once
// The first line a test server started with python3 prints (its port) before it serves. Python
// starts slowly on a loaded machine: the wait ends with the line, with the server's end, or
// after two minutes, never after a fixed few seconds.

#include <QtCore/QByteArray>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QProcess>
#include <QtCore/QString>

#include <algorithm>
#include <chrono>

namespace ShellTest {

struct ServerReadyLine {
    QByteArray line; // without its line end; empty when none came
    QString failure; // why none came: the time-out, or the exit with what the server wrote to stderr
};

inline ServerReadyLine waitForServerReadyLine(
    QProcess& process, std::chrono::milliseconds timeout = std::chrono::minutes(2))
{
    const QDeadlineTimer deadline(timeout);
    QByteArray out;
    for (;;) {
        out += process.readAllStandardOutput();
        const qsizetype end = out.indexOf('\n');
        if (end >= 0)
            return { out.left(end), QString() };
        if (process.state() == QProcess::NotRunning) {
            out += process.readAllStandardOutput();
            if (out.contains('\n'))
                continue;
            return { QByteArray(),
                QStringLiteral("the server ended (%1, exit code %2) before it was ready: %3")
                    .arg(process.errorString())
                    .arg(process.exitCode())
                    .arg(QString::fromLocal8Bit(process.readAllStandardError())) };
        }
        if (deadline.hasExpired())
            return { QByteArray(),
                QStringLiteral("the server printed no ready line in %1 s; its stderr so far: %2")
                    .arg(std::chrono::duration_cast<std::chrono::seconds>(timeout).count())
                    .arg(QString::fromLocal8Bit(process.readAllStandardError())) };
        // Returns early when output arrives or the process ends.
        process.waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, 1000)));
    }
}

} // namespace ShellTest
