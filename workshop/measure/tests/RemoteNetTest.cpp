/*
 * Runs the FTP client against a real FTP server process of the fixture, with projects in its "new"
 * and "inTransfer" folders. The usual path is start, connectAndList, then syncP1, after which
 * files can be downloaded; the helpers clear the sync spy so that each step counts from zero. Work
 * is queued as tasks and proceeds in the event loop, so the tests wait with processUntil for
 * signals or for an empty task list. Results are checked on three sides: the client's signals, the
 * local folder and the server's connection counts.
 */
#include "workshop/measure/TqnRemoteNet.h"

#include "FtpDeviceFixture.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {
namespace remote_net_test {

using namespace TracelonModule;
using namespace FtpTest;

const QString kP1File = QStringLiteral("/home/projects/new/P1/a.tqn8");

class RemoteNet : public testing::Test {
protected:
    // beforeCommand receives each command line the client sends; tests use it to count commands or
    // to slow the client down.
    void start(const QStringList& serverOptions = {}, const QString& password = QLatin1String(kPassword),
        std::function<void(const QByteArray&)> beforeCommand = {})
    {
        m_device = std::make_unique<FtpDevice>(serverOptions);
        // A failure leaves start only and the test body goes on, so m_remote would still be null
        // there.
        ASSERT_NE(m_device->port(), 0);
        TqnRemoteNet::Options options;
        options.ftpPort = m_device->port();
        options.discovery.probeAddress = QHostAddress(QHostAddress::LocalHost);
        options.discovery.replyPort = 0;
        options.timeoutSeconds = 10;
        options.beforeCommand = std::move(beforeCommand);
        m_remote = std::make_unique<TqnRemoteNet>(nullptr, qpath(m_device->localFolder()), options);
        m_remote->setLogin(QLatin1String(kUser), password);
        // The spies are attached before any connection is made, so no signal of the login is
        // missed.
        m_status = std::make_unique<QSignalSpy>(m_remote.get(), &TqnRemoteNet::stateChanged);
        m_synced = std::make_unique<QSignalSpy>(m_remote.get(), &TqnRemoteNet::projectSynced);
        m_files = std::make_unique<QSignalSpy>(m_remote.get(), &TqnRemoteNet::fileFound);
        m_downloaded = std::make_unique<QSignalSpy>(m_remote.get(), &TqnRemoteNet::fileDownloaded);
    }

    // Logs in and lists both project folders, as the dialog does.
    void connectAndList()
    {
        m_remote->connectTo(QStringLiteral("127.0.0.1"));
        // Waits for the end of the attempt, not for success, so a refused login fails at the next
        // line with its status text instead of running into the time-out.
        ASSERT_TRUE(processUntil([&] { return m_remote->state() != TqnRemoteNet::Connecting; }));
        ASSERT_TRUE(m_remote->isLoggedIn()) << statusText().toStdString();
        // Both listings are queued first and begin with runTasks.
        m_remote->listDirectory(QString::fromUtf16(kRemoteNewFolder));
        m_remote->listDirectory(QString::fromUtf16(kRemoteInTransferFolder));
        m_remote->runTasks();
        // One signal for each of the two folders.
        ASSERT_TRUE(processUntil([&] { return m_synced->size() == 2; }));
        m_synced->clear();
    }

    // P1 lies in both project folders, so its first sync lists two directories and gives two
    // signals. The second wait lets the tasks finish, so that a following taskCount holds new work
    // only.
    void syncP1()
    {
        ASSERT_TRUE(m_remote->syncProject(QStringLiteral("P1")));
        ASSERT_TRUE(processUntil([&] { return m_synced->size() == 2; }));
        ASSERT_TRUE(processUntil([&] { return m_remote->taskCount() == 0; }));
        m_synced->clear();
    }

    // Joins all status messages so far; mostly used to explain a failed check.
    QString statusText() const
    {
        QStringList texts;
        for (const QList<QVariant>& call : *m_status)
            texts.append(call.at(0).toString());
        return texts.join(QLatin1Char('|'));
    }

    QStringList foundFiles() const
    {
        QStringList names;
        for (const QList<QVariant>& call : *m_files)
            names.append(call.at(0).value<QFileInfo>().filePath());
        return names;
    }

    // Members are destroyed in reverse order: first the spies, then the client they watch, and the
    // device last, so the server is still there while the client closes its connections.
    std::unique_ptr<FtpDevice> m_device;
    std::unique_ptr<TqnRemoteNet> m_remote;
    std::unique_ptr<QSignalSpy> m_status;
    std::unique_ptr<QSignalSpy> m_synced;
    std::unique_ptr<QSignalSpy> m_files;
    std::unique_ptr<QSignalSpy> m_downloaded;
};

struct FormatRow {
    const char* label;
    QStringList serverOptions;
    bool offered; // MLSD named in the answer to FEAT
    int mlsdSent; // MLSD commands sent for the four listings
};

// The rows differ in what the server says about MLSD and in what it does when asked; the listing
// result has to be the same for all of them.
class RemoteNetFormats : public RemoteNet, public testing::WithParamInterface<FormatRow> { };

TEST_P(RemoteNetFormats, ProjectInBothFoldersGetsLocationTwoAndBothAreListed)
{
    // Shared with the client, which may still send a command while it goes.
    const auto mlsdSent = std::make_shared<int>(0);
    // The counter is shared with the hook by pointer because the client is destroyed after the
    // test body, when a plain local would be gone.
    start(GetParam().serverOptions, QLatin1String(kPassword), [mlsdSent](const QByteArray& line) {
        if (line.startsWith("MLSD"))
            ++*mlsdSent;
    });
    QSignalSpy found(m_remote.get(), &TqnRemoteNet::projectFound);
    m_remote->connectTo(QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(processUntil([&] { return m_remote->state() != TqnRemoteNet::Connecting; }));
    // Tells what the server announced. Rows whose MLSD fails also expect true at this point, as no
    // listing has been tried yet.
    EXPECT_EQ(m_remote->serverOffersMlsd(), GetParam().offered);
    m_remote->listDirectory(QString::fromUtf16(kRemoteNewFolder));
    m_remote->listDirectory(QString::fromUtf16(kRemoteInTransferFolder));
    m_remote->runTasks();
    ASSERT_TRUE(processUntil([&] { return m_synced->size() == 2; })) << statusText().toStdString();
    m_synced->clear();
    ASSERT_EQ(m_remote->projects().size(), 2) << statusText().toStdString();
    // P1 is found in both folders and ends with location 2; P2 is found once and has 1. That makes
    // three projectFound signals for two projects.
    EXPECT_EQ(m_remote->projects().value(QStringLiteral("P1")).location, 2);
    EXPECT_EQ(m_remote->projects().value(QStringLiteral("P2")).location, 1);
    EXPECT_EQ(found.size(), 3);

    syncP1();
    // info.tqpa is known but never shown.
    EXPECT_EQ(foundFiles(), QStringList { kP1File }) << statusText().toStdString();
    // a.tqn8 and info.tqpa; the second is kept in the project's file list although no fileFound
    // signal names it.
    EXPECT_EQ(m_remote->projects().value(QStringLiteral("P1")).files.size(), 2);
    // A refused MLSD is tried once by each listing already queued, never again afterwards.
    EXPECT_EQ(*mlsdSent, GetParam().mlsdSent);
    EXPECT_FALSE(statusText().contains(QStringLiteral("MLSD"))) << statusText().toStdString();
}

// With a refused MLSD the count is 2: the two folder listings were already under way when the
// refusal came, and the two of P1 go straight to LIST. A working MLSD is sent for all four.
INSTANTIATE_TEST_SUITE_P(Listing, RemoteNetFormats,
    testing::Values(FormatRow { "Mlsd", {}, true, 4 }, FormatRow { "List", { QStringLiteral("--no-mlsd") }, false, 0 },
        FormatRow { "MlsdOfferedButNotImplemented", { QStringLiteral("--mlsd-fails=502") }, true, 2 },
        FormatRow { "MlsdOfferedButUnknown", { QStringLiteral("--mlsd-fails=500") }, true, 2 }),
    [](const testing::TestParamInfo<FormatRow>& row) { return std::string(row.param.label); });

TEST_F(RemoteNet, MlsdMissingFolderIsReportedNotListedAgain)
{
    const auto mlsdSent = std::make_shared<int>(0);
    const auto listSent = std::make_shared<int>(0);
    start({}, QLatin1String(kPassword), [mlsdSent, listSent](const QByteArray& line) {
        *mlsdSent += line.startsWith("MLSD") ? 1 : 0;
        *listSent += line.startsWith("LIST") ? 1 : 0;
    });
    connectAndList();
    // Drops the messages of the login, so the text checked at the end comes from the missing
    // folder.
    m_status->clear();
    m_remote->listDirectory(QStringLiteral("/home/projects/new/none/"));
    m_remote->runTasks();
    ASSERT_TRUE(processUntil([&] { return m_remote->taskCount() == 0; }));
    EXPECT_EQ(*listSent, 0) << "a missing folder is no reason for the older listing";
    // Both MLSD commands belong to connectAndList; the missing folder adds none.
    EXPECT_EQ(*mlsdSent, 2) << "the folder is refused before its listing is asked for";
    EXPECT_TRUE(m_remote->serverOffersMlsd());
    EXPECT_TRUE(statusText().contains(QStringLiteral("Tracelon 127.0.0.1"))) << statusText().toStdString();
}

TEST_F(RemoteNet, SecondSyncEmitsKnownFilesWithoutFtpTraffic)
{
    start();
    connectAndList();
    syncP1();
    m_files->clear();
    // Taken before the second sync, so that a new connection would show as a higher login count.
    const FtpDevice::Stats before = m_device->stats();
    ASSERT_TRUE(m_remote->syncProject(QStringLiteral("P1")));
    // No event loop runs between the call and these checks, so the signals must come from within
    // syncProject itself. A known project gives one signal, not one for each folder.
    EXPECT_EQ(m_synced->size(), 1);
    EXPECT_EQ(foundFiles(), QStringList { kP1File });
    EXPECT_EQ(m_remote->taskCount(), 0);
    EXPECT_EQ(m_device->stats().logins, before.logins);
    EXPECT_FALSE(m_remote->syncProject(QStringLiteral("nope")));
}

TEST_F(RemoteNet, OneFileOfAProjectWithInfoQueuesTwoAndBothLand)
{
    start();
    connectAndList();
    syncP1();
    // One file is asked for and two are queued, because the project's info.tqpa goes along with
    // it.
    EXPECT_EQ(m_remote->downloadFiles({ kP1File }), 2);
    ASSERT_TRUE(processUntil([&] { return m_downloaded->size() == 2 && m_remote->taskCount() == 0; }))
        << statusText().toStdString();
    const auto local = m_device->localFolder() / "new" / "P1";
    // Everything lands below "new" and the project's name in the local folder.
    EXPECT_EQ(readFile(local / "a.tqn8"), "measurement a");
    EXPECT_EQ(readFile(local / "info.tqpa"), "info of P1");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(local), {}), 2) << "no partial files left";
}

TEST_F(RemoteNet, TwentyFiveListingsRunAtMostTwentyOneAtOnce)
{
    start();
    connectAndList();
    for (int i = 0; i < 25; ++i)
        m_remote->listDirectory(QString::fromUtf16(kRemoteNewFolder));
    m_remote->runTasks();
    // Checked before the event loop runs again, so no task can have finished: 21 are running and 4
    // wait, and taskCount includes both.
    EXPECT_EQ(m_remote->running(), kMaxRunningTasks);
    EXPECT_EQ(m_remote->taskCount(), 25);
    ASSERT_TRUE(processUntil([&] { return m_synced->size() == 25; }));
    // The task list can be empty before the server has seen the last connection close, so both are
    // waited for.
    ASSERT_TRUE(processUntil([&] { return m_remote->taskCount() == 0 && m_device->stats().current == 0; }));
    EXPECT_EQ(m_remote->running(), 0);
    // The server's own peak count confirms the limit independently of the client's.
    EXPECT_LE(m_device->stats().max, kMaxRunningTasks);
}

TEST_F(RemoteNet, WrongPasswordReachesTheStatus)
{
    start({}, QStringLiteral("wrong"));
    QSignalSpy connected(m_remote.get(), &TqnRemoteNet::tracelonConnected);
    m_remote->connectTo(QStringLiteral("127.0.0.1"));
    // A refused login has to bring the client back to Unconnected, not leave it waiting in
    // Connecting.
    ASSERT_TRUE(processUntil([&] { return m_remote->state() == TqnRemoteNet::Unconnected; }));
    ASSERT_FALSE(connected.isEmpty());
    EXPECT_FALSE(connected.last().at(0).toBool());
    // The refusal has to be the last message, so that it is what stays in the status. Case is
    // ignored because only the word matters.
    EXPECT_TRUE(m_status->last().at(0).toString().contains(QStringLiteral("denied"), Qt::CaseInsensitive))
        << statusText().toStdString();
    EXPECT_FALSE(statusText().contains(QStringLiteral("wrong"))) << "the password is never shown";
}

TEST_F(RemoteNet, UnsafeNamesFromTheDeviceAreSkippedAndShown)
{
    start({ QStringLiteral("--evil-names") });
    connectAndList();
    syncP1();
    // The refused names must not disturb the rest of the listing: the good file is still found.
    EXPECT_EQ(foundFiles(), QStringList { kP1File });
    EXPECT_TRUE(statusText().contains(QStringLiteral("\"../evil\""))) << statusText().toStdString();
    EXPECT_TRUE(statusText().contains(QStringLiteral("\"a/b\"")));
    // The line feed is shown as a backslash and an "n", so such a name cannot break the status
    // line in two.
    EXPECT_TRUE(statusText().contains(QStringLiteral("\"a\\nb\"")));
    // A path made up by hand is refused the same way.
    EXPECT_EQ(m_remote->downloadFiles({ QStringLiteral("/home/projects/new/../a.tqn8") }), 0);
    // Resolving the ".." would have put the file directly into the local folder.
    EXPECT_FALSE(std::filesystem::exists(m_device->localFolder() / "a.tqn8"));
}

struct ReplaceRow {
    const char* label;
    ReplaceAnswer answer;
    int questions;
    // Number of tasks downloadFiles returns; files that are kept are not queued.
    int queued;
    std::string expectedA; // what a.tqn8 holds afterwards
};

class RemoteNetReplace : public RemoteNet, public testing::WithParamInterface<ReplaceRow> { };

TEST_P(RemoteNetReplace, ExistingFilesFollowTheAnswer)
{
    start();
    connectAndList();
    syncP1();
    const auto local = m_device->localFolder() / "new" / "P1";
    // Both files exist locally, so both would need a question. An answer "to all" given for the
    // first must also settle the second, hence one question in each row.
    writeFile(local / "a.tqn8", "old a");
    writeFile(local / "info.tqpa", "old info");
    int questions = 0;
    // Called from within downloadFiles, so the number of questions is final as soon as that call
    // returns.
    m_remote->askReplace = [&](const QString& file, const QString& folder) {
        ++questions;
        EXPECT_EQ(folder, QStringLiteral("P1"));
        EXPECT_EQ(file, QStringLiteral("info.tqpa")) << "the files go from the last to the first";
        return GetParam().answer;
    };
    EXPECT_EQ(m_remote->downloadFiles({ kP1File }), GetParam().queued);
    EXPECT_EQ(questions, GetParam().questions);
    ASSERT_TRUE(processUntil([&] { return m_remote->taskCount() == 0; }));
    EXPECT_EQ(readFile(local / "a.tqn8"), GetParam().expectedA) << statusText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Answers, RemoteNetReplace,
    testing::Values(ReplaceRow { "YesToAll", ReplaceAnswer::YesToAll, 1, 2, "measurement a" },
        ReplaceRow { "NoToAll", ReplaceAnswer::NoToAll, 1, 0, "old a" }),
    [](const testing::TestParamInfo<ReplaceRow>& row) { return std::string(row.param.label); });

TEST_F(RemoteNet, NoToAllStillFetchesFilesMissingHere)
{
    start();
    connectAndList();
    syncP1();
    const auto local = m_device->localFolder() / "new" / "P1";
    writeFile(local / "info.tqpa", "old info");
    int questions = 0;
    m_remote->askReplace = [&](const QString&, const QString&) {
        ++questions;
        return ReplaceAnswer::NoToAll;
    };
    // a.tqn8 does not exist here, so there is nothing to replace and it is queued without a
    // question; the one question is about info.tqpa.
    EXPECT_EQ(m_remote->downloadFiles({ kP1File }), 1);
    EXPECT_EQ(questions, 1);
    ASSERT_TRUE(processUntil([&] { return m_remote->taskCount() == 0; }));
    EXPECT_EQ(readFile(local / "info.tqpa"), "old info");
    EXPECT_EQ(readFile(local / "a.tqn8"), "measurement a");
}

TEST_F(RemoteNet, FailedTransferKeepsTheOldFileAndReportsTheError)
{
    start();
    connectAndList();
    syncP1();
    const auto local = m_device->localFolder() / "new" / "P1";
    writeFile(local / "gone.tqn8", "old gone");
    // Only gone.tqn8 exists locally and needs this answer; info.tqpa is fetched without asking.
    m_remote->askReplace = [](const QString&, const QString&) { return ReplaceAnswer::Yes; };
    QSignalSpy notDownloaded(m_remote.get(), &TqnRemoteNet::filesNotDownloaded);
    // The sync of P1 finds just a.tqn8 and info.tqpa, so this path names a file the device does
    // not have. It is queued all the same, and the transfer fails later.
    EXPECT_EQ(m_remote->downloadFiles({ QStringLiteral("/home/projects/new/P1/gone.tqn8") }), 2);
    ASSERT_TRUE(processUntil([&] { return m_remote->taskCount() == 0; }));
    // info.tqpa came first and arrived; the missing file is counted as not downloaded, not as done.
    EXPECT_EQ(m_downloaded->size(), 1);
    ASSERT_EQ(notDownloaded.size(), 1);
    EXPECT_EQ(notDownloaded.at(0).at(0).toInt(), 1);
    // The old file may be replaced only after a complete transfer, even though the user agreed to
    // the replacement.
    EXPECT_EQ(readFile(local / "gone.tqn8"), "old gone");
    EXPECT_TRUE(statusText().contains(QStringLiteral("127.0.0.1"))) << statusText().toStdString();
    for (const auto& entry : std::filesystem::directory_iterator(local))
        EXPECT_EQ(entry.path().filename().string().find(".tqn8."), std::string::npos) << entry.path();
}

class RemoteNetReuse : public RemoteNet, public testing::WithParamInterface<bool> { };

// A passive-mode answer already waiting when the reused connection reads it once left the next
// data connection unbegun until the answer time-out: a client slower than its device.
TEST_P(RemoteNetReuse, FilesOfOneProjectShareOneConnectionClosedAtTheEnd)
{
    const bool slowClient = GetParam();
    // The slow row holds the thread for 20 ms at each passive-mode command, which gives the
    // server's answers time to pile up; the prompt row goes on at once.
    start({}, QLatin1String(kPassword), [slowClient](const QByteArray& line) {
        if (slowClient && (line.startsWith("EPSV") || line.startsWith("PASV")))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });
    connectAndList();
    // The listings have logged in before, so only the difference to this count belongs to the
    // downloads.
    const FtpDevice::Stats before = m_device->stats();
    const QString folder = QStringLiteral("/home/projects/inTransfer/P2/");
    EXPECT_EQ(m_remote->downloadFiles({ folder + QStringLiteral("x.tqn8"), folder + QStringLiteral("y.tqn8"),
                  folder + QStringLiteral("z.tqn8") }),
        3);
    ASSERT_TRUE(processUntil([&] { return m_remote->taskCount() == 0; })) << statusText().toStdString();
    EXPECT_EQ(m_downloaded->size(), 3) << statusText().toStdString();
    // The files come from "inTransfer" on the device but are stored below "new" here.
    const auto local = m_device->localFolder() / "new" / "P2";
    // Joined in a fixed order, so a missing, empty or swapped file changes the result.
    EXPECT_EQ(readFile(local / "x.tqn8") + readFile(local / "y.tqn8") + readFile(local / "z.tqn8"), "xyz");
    EXPECT_EQ(m_device->stats().logins, before.logins + 1) << "one login for the three files";
    EXPECT_TRUE(processUntil([&] { return m_device->stats().current == 0; })) << "closed with its last file";
}

INSTANTIATE_TEST_SUITE_P(Client, RemoteNetReuse, testing::Bool(),
    [](const testing::TestParamInfo<bool>& row) { return std::string(row.param ? "Slow" : "Prompt"); });

struct AbortRow {
    const char* label;
    QStringList serverOptions;
};

class RemoteNetAbort : public RemoteNet, public testing::WithParamInterface<AbortRow> { };

// The server cuts a transfer after 65536 bytes. big.tqn8 has 256 * 1024 = 262144 bytes and breaks
// off after a quarter, while the 10 bytes of info.tqpa arrive whole.
TEST_P(RemoteNetAbort, ServerClosingMidTransferKeepsTheOldFileAndLeavesNoPart)
{
    constexpr std::size_t kBigBytes = 256 * 1024;
    QStringList options = GetParam().serverOptions;
    options.prepend(QStringLiteral("--abort-after=65536"));
    start(options);
    // Has to be in the server's store before the listing, so that the client knows it as a file of
    // P1.
    writeFile(m_device->store() / "new" / "P1" / "big.tqn8", std::string(kBigBytes, 'b'));
    connectAndList();
    syncP1();
    const auto local = m_device->localFolder() / "new" / "P1";
    writeFile(local / "big.tqn8", "old big");
    m_remote->askReplace = [](const QString&, const QString&) { return ReplaceAnswer::YesToAll; };
    QSignalSpy notDownloaded(m_remote.get(), &TqnRemoteNet::filesNotDownloaded);
    EXPECT_EQ(m_remote->downloadFiles({ QStringLiteral("/home/projects/new/P1/big.tqn8") }), 2);
    ASSERT_TRUE(processUntil([&] { return m_remote->taskCount() == 0; }));
    EXPECT_EQ(m_downloaded->size(), 1) << "info.tqpa, small enough to arrive whole";
    ASSERT_EQ(notDownloaded.size(), 1) << statusText().toStdString();
    EXPECT_EQ(notDownloaded.at(0).at(0).toInt(), 1);
    EXPECT_TRUE(statusText().contains(QStringLiteral("Tracelon 127.0.0.1"))) << statusText().toStdString();
    EXPECT_EQ(readFile(local / "big.tqn8"), "old big");
    EXPECT_EQ(readFile(local / "info.tqpa"), "info of P1");
    // big.tqn8 and info.tqpa; a leftover part would be a third entry.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(local), {}), 2) << "no partial file left";
    EXPECT_TRUE(processUntil([&] { return m_device->stats().current == 0; }));
}

// The second row also loses the control connection, so the client gets no closing answer for the
// broken transfer.
INSTANTIATE_TEST_SUITE_P(Closing, RemoteNetAbort,
    testing::Values(
        AbortRow { "DataConnection", {} }, AbortRow { "WholeConnection", { QStringLiteral("--abort-drops-login") } }),
    [](const testing::TestParamInfo<AbortRow>& row) { return std::string(row.param.label); });

TEST_F(RemoteNet, DestroyingTheClientStopsItsConnections)
{
    start();
    connectAndList();
    for (int i = 0; i < 5; ++i)
        m_remote->listDirectory(QString::fromUtf16(kRemoteNewFolder));
    m_remote->runTasks();
    // At least one connection must be open before the client goes, or the check for zero below
    // would prove nothing.
    ASSERT_TRUE(processUntil([&] { return m_device->stats().current > 0; }));
    m_remote.reset();
    // The client no longer exists, so the count can fall to zero only if its destruction ended the
    // connections, including those of unfinished listings.
    EXPECT_TRUE(processUntil([&] { return m_device->stats().current == 0; }));
}

} // namespace remote_net_test
} // namespace
