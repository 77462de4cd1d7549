// The wait of the test servers' fixtures for their first line.

#include "workshop/shell/tests/ServerReadyLine.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace {
namespace server_ready_line_test {

// Separate channels keep stderr out of the line and leave it for the failure text. A script ending
// in exec cat stays alive, waiting on its input, until it is killed.
QProcess* started(QProcess& process, const QString& script)
{
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), script });
    return &process;
}

TEST(ServerReadyLine, ALineWrittenInPiecesIsJoined)
{
    QProcess process;
    started(process, QStringLiteral("printf 'PO'; printf 'RT 4711\\nmore\\n'; exec cat"));
    // Only the text up to the first line end counts: PO and RT 4711 give PORT 4711, and the second
    // line is left out of the result.
    const ShellTest::ServerReadyLine ready = ShellTest::waitForServerReadyLine(process);
    EXPECT_EQ(ready.line, QByteArray("PORT 4711"));
    EXPECT_TRUE(ready.failure.isEmpty()) << ready.failure.toStdString();
    process.kill();
    process.waitForFinished(5000);
}

// A server that fails at start is reported at once, with what it said, not after the time-out.
TEST(ServerReadyLine, AServerThatEndsFirstIsReportedWithItsStderr)
{
    QProcess process;
    started(process, QStringLiteral("echo 'ModuleNotFoundError: ssl' >&2; exit 3"));
    QElapsedTimer timer;
    timer.start();
    const ShellTest::ServerReadyLine ready = ShellTest::waitForServerReadyLine(process);
    // 60 seconds is half the default time-out of two minutes, so passing shows that the server's
    // end stopped the wait.
    EXPECT_LT(timer.elapsed(), 60'000);
    EXPECT_TRUE(ready.line.isEmpty());
    EXPECT_TRUE(ready.failure.contains(QStringLiteral("ModuleNotFoundError: ssl"))) << ready.failure.toStdString();
    EXPECT_TRUE(ready.failure.contains(QStringLiteral("exit code 3"))) << ready.failure.toStdString();
}

TEST(ServerReadyLine, ASilentServerEndsTheWaitAtTheTimeOut)
{
    QProcess process;
    started(process, QStringLiteral("echo starting >&2; exec cat"));
    // Output on stderr is no ready line. The process is still running, so only the 300 ms limit
    // can end the wait.
    const ShellTest::ServerReadyLine ready = ShellTest::waitForServerReadyLine(process, std::chrono::milliseconds(300));
    EXPECT_TRUE(ready.line.isEmpty());
    EXPECT_TRUE(ready.failure.contains(QStringLiteral("no ready line"))) << ready.failure.toStdString();
    process.kill();
    process.waitForFinished(5000);
}

} // namespace server_ready_line_test
} // namespace
