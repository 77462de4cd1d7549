/*
 * Checks that a program started twice under one name hands its message to the running instance and
 * quits, while a different name runs beside it. The child tests launch real processes that share a
 * ChildHome and follow them through their READY and RAISED output lines and exit codes. The other
 * tests call SingleInstance directly for its framing, its socket path and a hand-over between two
 * threads. The socket location follows XDG_RUNTIME_DIR, so a test that computes it in this process
 * redirects that variable first.
 */
#include "ChildProcess.h"

#include "workshop/shell/SingleInstance.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtNetwork/QLocalServer>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace {
namespace single_instance_test {

using ShellTest::Child;
using ShellTest::ChildHome;

// Yields the path a child of this home would use by pointing this process's own XDG_RUNTIME_DIR at
// the home's runtime folder for one call. The variable is process-wide, so no other thread should
// depend on it meanwhile.
QString socketPathIn(const ChildHome& home, const QString& application)
{
    QProcessEnvironment env = home.environment();
    const QByteArray previous = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", home.runtime().toUtf8());
    const QString path = Workshop::SingleInstance::socketPathFor(application);
    qputenv("XDG_RUNTIME_DIR", previous);
    return path;
}

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(SingleInstanceChild, SecondStartRaisesTheFirstAndLeavesItsLog)
{
    ChildHome home;
    Child first(home, { QStringLiteral("-loglevel=3") });
    // The first child must be up before the second starts, otherwise either could become the
    // running instance.
    ASSERT_TRUE(first.waitForLine(QStringLiteral("READY ")));
    const QString log = home.dataFolder() + QStringLiteral("/log.txt");
    ASSERT_TRUE(readAll(log).contains(QStringLiteral("child started")));

    QElapsedTimer clock;
    clock.start();
    Child second(home, { QStringLiteral("-loglevel=3"), QStringLiteral("/tmp/kitchen.dvq") });
    EXPECT_EQ(second.finish(10000), 0) << second.err().toStdString();
    // The clock started before the launch, so the 5000 ms cover process start, hand-over and exit.
    // The longer wait above lets a slow child still report its exit code.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(second.out().contains(QStringLiteral("READY")));
    EXPECT_TRUE(first.waitForLine(QStringLiteral("RAISED"), 10000));
    // The second start checked first and so never truncated the running instance's log.
    EXPECT_TRUE(readAll(log).contains(QStringLiteral("child started")));
}

TEST(SingleInstanceChild, DemoNameRunsBesideTheNormalProgram)
{
    ChildHome home;
    Child first(home, {});
    ASSERT_TRUE(first.waitForLine(QStringLiteral("READY ")));
    Child demo(home, { QStringLiteral("-demoName=Shop") });
    ASSERT_TRUE(demo.waitForLine(QStringLiteral("READY ")));
    EXPECT_EQ(demo.lineAfter(QStringLiteral("READY ")), QStringLiteral("Dravik Corvane Shop"));
    EXPECT_FALSE(first.out().contains(QStringLiteral("RAISED")));
}

TEST(SingleInstanceChild, StartAfterAKilledInstanceBecomesTheRunningOne)
{
    ChildHome home;
    {
        Child first(home, {});
        ASSERT_TRUE(first.waitForLine(QStringLiteral("READY ")));
        first.killHard();
    }
    Child next(home, {});
    ASSERT_TRUE(next.waitForLine(QStringLiteral("READY ")));
    // READY alone shows that the second instance runs; a third start that exits and raises it
    // shows that it also took over the socket.
    Child third(home, {});
    EXPECT_EQ(third.finish(10000), 0);
    EXPECT_TRUE(next.waitForLine(QStringLiteral("RAISED"), 10000));
}

TEST(SingleInstanceChild, StaleSocketNeverCapturesAStart)
{
    ChildHome home;
    // The name must match the one the child runs under, or the stale file would lie at a path no
    // child looks at.
    const QString path = socketPathIn(home, QStringLiteral("Dravik Corvane"));
    // A socket bound and never served, as a killed instance leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    // Strictly less leaves one byte for the terminating zero, which the zero-initialised address
    // supplies.
    ASSERT_LT(size_t(native.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    // Closing the descriptor does not unlink the path, so the child meets an existing file with
    // nobody listening behind it.
    ASSERT_TRUE(QFile::exists(path));

    Child first(home, {});
    ASSERT_TRUE(first.waitForLine(QStringLiteral("READY "), 15000)) << first.err().toStdString();
    Child second(home, {});
    EXPECT_EQ(second.finish(10000), 0);
    EXPECT_TRUE(first.waitForLine(QStringLiteral("RAISED"), 10000));
}

TEST(SingleInstance, HandOverFrames)
{
    using Workshop::SingleInstance;
    const QByteArray frame = SingleInstance::encodeFrame(QStringLiteral("K\u00fcche.dvq"));
    // The length is big-endian and counts UTF-8 bytes: nine characters, with the umlaut taking two
    // bytes, give 10, or 0x0a. The explicit 4 keeps the zero bytes in the expected array.
    EXPECT_EQ(frame.left(4), QByteArray("\0\0\0\x0a", 4));
    const SingleInstance::Frame whole = SingleInstance::decodeFrame(frame + "next");
    EXPECT_EQ(whole.status, SingleInstance::FrameStatus::Complete);
    EXPECT_EQ(whole.message, QStringLiteral("K\u00fcche.dvq"));
    EXPECT_EQ(whole.consumed, frame.size());
    EXPECT_EQ(SingleInstance::decodeFrame(frame.left(3)).status, SingleInstance::FrameStatus::Incomplete);
    // Nine bytes hold the 4-byte header and 5 of the 10 message bytes.
    EXPECT_EQ(SingleInstance::decodeFrame(frame.left(9)).status, SingleInstance::FrameStatus::Incomplete);
    EXPECT_EQ(
        SingleInstance::decodeFrame(QByteArray("\xff\xff\xff\xff", 4)).status, SingleInstance::FrameStatus::Invalid);
    // An overlong message is cut to the limit instead of refused. One-byte characters let the
    // character count be compared with a byte limit.
    const QByteArray longest = SingleInstance::encodeFrame(QString(int(SingleInstance::kMaxMessageBytes) + 10, u'x'));
    EXPECT_EQ(SingleInstance::decodeFrame(longest).message.size(), SingleInstance::kMaxMessageBytes);
}

TEST(SingleInstance, SocketPathIsBoundedAndPerName)
{
    const QString a = Workshop::SingleInstance::socketPathFor(QStringLiteral("Dravik Corvane"));
    const QString b = Workshop::SingleInstance::socketPathFor(QStringLiteral("Dravik Corvane ") + QString(99, u'x'));
    EXPECT_NE(a, b);
    // Names of 14 and 114 characters give equally long paths, which keeps a long name from
    // overrunning the socket address.
    EXPECT_EQ(a.size(), b.size());
    EXPECT_TRUE(a.endsWith(QLatin1Char('-') + QString::number(::getuid())));
}

TEST(SingleInstance, InProcessHandOverCarriesTheMessage)
{
    TqnTest::TempDir runtime;
    const QByteArray previous = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.path().string()));
    Workshop::SingleInstance primary(QStringLiteral("in-process test"));
    ASSERT_EQ(primary.start(QString()), Workshop::SingleInstance::Outcome::Primary);
    QString received;
    QObject::connect(&primary, &Workshop::SingleInstance::messageReceived, [&](const QString& m) { received = m; });
    // A well-behaved peer is served from the event loop, so the second side runs on a thread.
    std::atomic<int> outcome { -1 };
    std::thread second([&] {
        Workshop::SingleInstance other(QStringLiteral("in-process test"));
        outcome = int(other.start(QStringLiteral("x.dvq"), 5000));
    });
    EXPECT_TRUE(TqnTest::waitUntil([&] {
        QCoreApplication::processEvents();
        return outcome.load() >= 0;
    }));
    second.join();
    EXPECT_EQ(outcome.load(), int(Workshop::SingleInstance::Outcome::HandedOver));
    // The sender can finish before the receiver has emitted its signal, so the message gets its
    // own wait with events still being processed.
    EXPECT_TRUE(TqnTest::waitUntil([&] {
        QCoreApplication::processEvents();
        return !received.isEmpty();
    }));
    EXPECT_EQ(received.toStdString(), "x.dvq");
    qputenv("XDG_RUNTIME_DIR", previous);
}

} // namespace single_instance_test
} // namespace
