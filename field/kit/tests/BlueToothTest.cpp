// The pen link and its connection dialog over a local sequenced-packet socket pair standing
// in for the pen: the factory below decides how connecting and sending behave.

#include "kit/BlueTooth.h"
#include "kit/SmartPenConnDlg.h"

#include "BlueToothSockets.h"
#include "KitTestSupport.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtCore/QSocketNotifier>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <cerrno>
#include <deque>
#include <sys/socket.h>
#include <unistd.h>

namespace {
namespace blue_tooth_test {

using namespace Kit;

using namespace std::chrono_literals;
using KitTest::BoxRecorder;

using KitTest::PairSockets;

// The link is a raw pointer that a test may delete itself. The guard turns null when that happens,
// so TearDown never deletes it twice. The sockets come first because the link's initializer uses
// them, and shared ownership lets the test read their counters after the link is gone.
class PenLink : public testing::Test {
protected:
    std::shared_ptr<PairSockets> sockets = std::make_shared<PairSockets>();
    BlueTooth* link = new BlueTooth(nullptr, sockets);
    QPointer<BlueTooth> guard { link };
    void TearDown() override { delete guard.data(); }
};

TEST_F(PenLink, ImmediateConnectAndRepeatedConnectChangeNothing)
{
    QSignalSpy connected(link, &BlueTooth::deviceConnected);
    ASSERT_TRUE(link->connectDevice(0x0012'3456'789AULL));
    EXPECT_EQ(sockets->connectedTo, 0x0012'3456'789AULL);
    EXPECT_EQ(link->m_state, BlueTooth::Connected);
    ASSERT_EQ(connected.size(), 1);
    EXPECT_TRUE(connected[0][0].toBool());
    EXPECT_NE(link->m_readNotifier, nullptr);
    // An idle socket is nearly always writable, so a write notifier left enabled would fire
    // without end.
    EXPECT_FALSE(link->m_writeNotifier->isEnabled());
    const int socket = link->m_socketHandle;
    // Connecting again while connected succeeds without doing anything, even for another address:
    // same socket, no second signal.
    EXPECT_TRUE(link->connectDevice(1));
    EXPECT_EQ(link->m_socketHandle, socket);
    EXPECT_EQ(connected.size(), 1);
}

TEST_F(PenLink, InProgressThenWritableConnects)
{
    // One end of a fresh socket pair is writable at once, so the pending connection completes as
    // soon as the event loop runs. pendingError() then gives 0, which counts as connected.
    sockets->mode = PairSockets::Connect::InProgress;
    QSignalSpy connected(link, &BlueTooth::deviceConnected);
    ASSERT_TRUE(link->connectDevice(7));
    EXPECT_EQ(link->m_state, BlueTooth::Connecting);
    ASSERT_TRUE(connected.wait(5000));
    EXPECT_TRUE(connected[0][0].toBool());
    EXPECT_EQ(link->m_state, BlueTooth::Connected);
}

TEST_F(PenLink, NoAdapterAndFailingConnect)
{
    // The state is set by hand; without an adapter connectDevice refuses before it opens a socket,
    // so the single close counted below belongs to the second attempt.
    link->m_state = BlueTooth::NoAdapter;
    EXPECT_FALSE(link->connectDevice(7));
    link->m_state = BlueTooth::NotConnected;
    sockets->mode = PairSockets::Connect::FailsAtOnce;
    QSignalSpy connected(link, &BlueTooth::deviceConnected);
    EXPECT_FALSE(link->connectDevice(7));
    EXPECT_EQ(link->m_state, BlueTooth::NotConnected);
    EXPECT_EQ(link->m_socketHandle, -1);
    EXPECT_EQ(sockets->closes, 1);
    // A connection that fails at once is reported by the return value alone; the signal is for
    // outcomes that come later.
    EXPECT_TRUE(connected.isEmpty());
}

TEST_F(PenLink, DisconnectWithoutSocketEmitsNothing)
{
    QSignalSpy connected(link, &BlueTooth::deviceConnected);
    link->disconnectSocket();
    EXPECT_TRUE(connected.isEmpty());
    EXPECT_EQ(link->m_state, BlueTooth::NotConnected);
}

TEST_F(PenLink, PacketsArriveAndPeerCloseDisconnects)
{
    ASSERT_TRUE(link->connectDevice(7));
    std::vector<QByteArray> received;
    // The buffer lives only during the signal: copied at once.
    QObject::connect(
        link, &BlueTooth::dataReady, link,
        [&](const unsigned char* data, int length) {
            received.emplace_back(reinterpret_cast<const char*>(data), length);
        },
        Qt::DirectConnection);
    // The socket type keeps packet boundaries, so two sends must arrive as two signals and not as
    // "abcdefgh".
    ASSERT_EQ(::send(sockets->pen, "abc", 3, 0), 3);
    ASSERT_EQ(::send(sockets->pen, "defgh", 5, 0), 5);
    ASSERT_TRUE(TqnTest::waitUntil([&] {
        QCoreApplication::processEvents();
        return received.size() == 2;
    }));
    EXPECT_EQ(received[0], QByteArray("abc"));
    EXPECT_EQ(received[1], QByteArray("defgh"));
    QSignalSpy connected(link, &BlueTooth::deviceConnected);
    ::close(sockets->pen);
    // Marks the end as closed, or the factory's destructor would close the same number again,
    // which by then may belong to another descriptor.
    sockets->pen = -1;
    ASSERT_TRUE(connected.wait(5000));
    EXPECT_FALSE(connected[0][0].toBool());
    EXPECT_EQ(link->m_state, BlueTooth::NotConnected);
}

TEST_F(PenLink, PartialSendFinishesWhenWritableAndRefusesASecondWrite)
{
    ASSERT_TRUE(link->connectDevice(7));
    // The first send takes 10 of the 14 bytes and then blocks the socket. write() waits in an
    // event loop of its own, so the timer fires inside it, sees m_writing set and has its own
    // write refused. Unblocking lets the remaining 4 bytes go out.
    sockets->accepts = { 10 };
    const QByteArray message("0123456789ABCD");
    // Starts as true, so the false expected below also proves that the timer ran.
    bool second = true;
    QTimer::singleShot(50, [&] {
        second = link->write(reinterpret_cast<const unsigned char*>("x"), 1);
        EXPECT_TRUE(link->m_writing);
        sockets->blocked = false;
    });
    EXPECT_TRUE(link->write(reinterpret_cast<const unsigned char*>(message.constData()), int(message.size())));
    EXPECT_FALSE(second);
    EXPECT_FALSE(link->m_writing);
    EXPECT_FALSE(link->m_writeNotifier->isEnabled());
    EXPECT_TRUE(link->m_readNotifier->isEnabled());
    const auto packets = sockets->penPackets();
    // The remainder travels as a packet of its own: the pen sees 10 bytes and then 4, not one
    // message of 14.
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0], QByteArray("0123456789"));
    EXPECT_EQ(packets[1], QByteArray("ABCD"));
}

TEST_F(PenLink, WriteOutsideConnectionAndEmptyWrite)
{
    EXPECT_FALSE(link->write(reinterpret_cast<const unsigned char*>("x"), 1));
    ASSERT_TRUE(link->connectDevice(7));
    // With a connection, a null pointer or a length of 0 counts as written, and the socket is not
    // touched.
    EXPECT_TRUE(link->write(nullptr, 3));
    EXPECT_TRUE(link->write(reinterpret_cast<const unsigned char*>("x"), 0));
    EXPECT_EQ(sockets->sends, 0);
}

TEST_F(PenLink, DisconnectOrDeletionWhileAWriteWaits)
{
    // The disconnecting pass comes first and leaves a link that can connect again, so both passes
    // may start from the same object.
    for (bool deleteIt : { false, true }) {
        SCOPED_TRACE(deleteIt ? "deleted" : "disconnected");
        if (guard.isNull()) {
            link = new BlueTooth(nullptr, sockets);
            guard = link;
        }
        ASSERT_TRUE(link->connectDevice(7));
        sockets->blocked = true;
        // Created after connecting, so it counts only the signal from the disconnect.
        QSignalSpy connected(link, &BlueTooth::deviceConnected);
        QTimer::singleShot(30, [&] {
            if (deleteIt)
                delete link;
            else
                link->disconnectSocket();
        });
        // write() is still waiting when the timer disconnects or deletes the link. It must come
        // back with false both times, and after a deletion without using any member, since the
        // object is gone by then.
        EXPECT_FALSE(link->write(reinterpret_cast<const unsigned char*>("abc"), 3));
        EXPECT_EQ(guard.isNull(), deleteIt);
        if (!deleteIt) {
            EXPECT_EQ(connected.size(), 1);
            EXPECT_FALSE(link->m_writing);
            EXPECT_EQ(link->m_state, BlueTooth::NotConnected);
        }
        sockets->blocked = false;
    }
}

TEST(BlueZSocketFactory, ConnectsToThePsmItWasGiven)
{
    EXPECT_EQ(blueZSockets()->psm(), BlueTooth::kPenPsm);
    EXPECT_EQ(blueZSockets(0xC237)->psm(), 0xC237);
}

class PenDialog : public PenLink {
protected:
    // Without a box this gives an empty string, so a comparison fails cleanly where indexing the
    // empty list would be undefined.
    QString boxText(const BoxRecorder& boxes) const { return boxes.boxes.empty() ? QString() : boxes.boxes[0].text; }
};

TEST_F(PenDialog, ConnectsInProgressAndAccepts)
{
    sockets->mode = PairSockets::Connect::InProgress;
    SmartPenConnDlg dialog(link, 7, QStringLiteral("Pen 1"));
    // The connection starts before the dialog runs. The first status text has no name yet; the one
    // with the name appears during exec().
    dialog.connectLink();
    EXPECT_EQ(dialog.m_statusLabel->text(), QStringLiteral("Connecting  . . ."));
    BoxRecorder boxes;
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_statusLabel->text(), QStringLiteral("Connecting to Pen 1 . . ."));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(link->m_state, BlueTooth::Connected);
}

TEST_F(PenDialog, ImmediateConnectAcceptsWithoutWaiting)
{
    SmartPenConnDlg dialog(link, 7, QStringLiteral("Pen 1"));
    // The link reports success inside this call, before exec() starts, so the dialog must remember
    // it; no further signal will come to end its loop.
    dialog.connectLink();
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

TEST_F(PenDialog, RefusedConnectionSaysSoWithTheName)
{
    sockets->mode = PairSockets::Connect::InProgress;
    // The socket still becomes writable, but the pending error turns that into a failure: the link
    // emits false, and the dialog shows a box with the pen's name.
    sockets->outcome = ECONNREFUSED;
    SmartPenConnDlg dialog(link, 7, QStringLiteral("Pen 1"));
    dialog.connectLink();
    QSignalSpy connected(link, &BlueTooth::deviceConnected);
    BoxRecorder boxes;
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    ASSERT_EQ(connected.size(), 1);
    EXPECT_FALSE(connected[0][0].toBool());
    EXPECT_EQ(boxText(boxes), QStringLiteral("Cannot connect to Pen 1."));
    EXPECT_EQ(link->m_state, BlueTooth::NotConnected);
}

TEST_F(PenDialog, NoAdapterOrNoStartNeverWaits)
{
    struct Row {
        int state;
        PairSockets::Connect mode;
        const char* text;
    };
    for (const Row& row :
        { Row { BlueTooth::NoAdapter, PairSockets::Connect::Immediate, "Please insert a BlueTooth device." },
            Row { BlueTooth::NotConnected, PairSockets::Connect::FailsAtOnce,
                "Cannot initiate a BlueTooth connection." } }) {
        // Both rows use the same link, so its state is set anew for each one.
        link->m_state = row.state;
        sockets->mode = row.mode;
        SmartPenConnDlg dialog(link, 7, QStringLiteral("Pen 1"));
        dialog.connectLink();
        BoxRecorder boxes;
        // With nothing to wait for, exec() must return by itself; no timer or click here would end
        // it.
        EXPECT_EQ(dialog.exec(), 0);
        EXPECT_EQ(boxText(boxes), QString::fromUtf8(row.text));
    }
}

TEST_F(PenDialog, CancelWhileConnectingClosesTheLinkQuietly)
{
    sockets->mode = PairSockets::Connect::InProgress;
    sockets->full = true; // the connection never completes by itself
    SmartPenConnDlg dialog(link, 7, QStringLiteral("Pen 1"));
    dialog.connectLink();
    BoxRecorder boxes;
    QSignalSpy connected(link, &BlueTooth::deviceConnected);
    KitTest::ModalScript script;
    // The click waits until the dialog is visible, so it lands inside exec().
    script.then([&] { return dialog.isVisible(); }, [&] { dialog.m_cancelButton->click(); });
    script.start(&dialog);
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    // The link still emits false once when it closes, but after a cancel the dialog must not show
    // that as a failed connection.
    EXPECT_TRUE(boxes.boxes.empty());
    ASSERT_EQ(connected.size(), 1);
    EXPECT_FALSE(connected[0][0].toBool());
    EXPECT_EQ(link->m_state, BlueTooth::NotConnected);
    EXPECT_EQ(link->m_socketHandle, -1);
}

} // namespace blue_tooth_test
} // namespace
