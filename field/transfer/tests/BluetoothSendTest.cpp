// Sending the Bluetooth folder over a socketpair channel: the records a reader on the other end
// receives, and which files stay on the device when the link breaks or the sending is cancelled.

#include "transfer/BluetoothSend.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSocketNotifier>
#include <QtCore/QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <map>
#include <memory>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "transfer/TransferRun.h"

namespace {
namespace bluetooth_send_test {

using FieldTransfer::BluetoothChannel;

// The sending end of a socketpair: one record at a time, written as far as the socket takes it
// and the rest whenever the socket can take more (delivered by the event loop).
class SocketChannel : public BluetoothChannel {
public:
    // Takes over the descriptor, which the destructor closes. The notifier starts disabled: an
    // idle socket can nearly always take data, so an enabled one would fire at every turn of the
    // event loop.
    explicit SocketChannel(int fd)
        : m_fd(fd)
        , m_notifier(fd, QSocketNotifier::Write)
    {
        m_notifier.setEnabled(false);
        QObject::connect(&m_notifier, &QSocketNotifier::activated, [this] { flush(); });
    }
    ~SocketChannel() override { ::close(m_fd); }
    // Refuses a record while the previous one is still going out, and otherwise sends at once what
    // the socket takes, so a small record may be gone on return. True means that the record was
    // accepted, not that it arrived: a break found by the flush shows in isOpen(). The counter
    // includes refused calls.
    bool queueData(const QByteArray& record) override
    {
        ++queued;
        if (holdsData())
            return false;
        m_pending = record;
        m_written = 0;
        flush();
        return true;
    }
    // A broken channel holds nothing, so a sender waiting for it to drain does not wait forever;
    // it has to ask isOpen() to tell a finished record from a lost one.
    bool holdsData() const override { return !m_broken && m_written < m_pending.size(); }
    bool isOpen() const override { return !m_broken; }
    int queued = 0;

private:
    // Continues at m_written and leaves in one of three ways: the record is out, the socket is
    // full, or the link is broken. Called by queueData() for the first part and by the notifier
    // for the rest.
    void flush()
    {
        while (m_written < m_pending.size()) {
            // The socket itself is in blocking mode, so MSG_DONTWAIT is what keeps a full buffer
            // from stopping the thread. MSG_NOSIGNAL turns a closed far end into an error return;
            // otherwise SIGPIPE would end the test program.
            const ssize_t n = ::send(m_fd, m_pending.constData() + m_written, size_t(m_pending.size() - m_written),
                MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                m_written += n;
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                // The rest waits until the event loop reports room in the socket. An interrupted
                // call takes the same way.
                m_notifier.setEnabled(true);
                return;
            }
            m_broken = true;
            break;
        }
        // Reached when the record is out or the link is broken; left enabled, the notifier would
        // keep firing with nothing to send.
        m_notifier.setEnabled(false);
    }

    int m_fd;
    QSocketNotifier m_notifier;
    QByteArray m_pending;
    qsizetype m_written = 0;
    bool m_broken = false;
};

// The receiving end on a thread of its own: reads until the end of the stream, or closes its end
// after `limit` bytes; it starts reading only once released.
class Reader {
public:
    // A negative limit reads to the end of the stream.
    Reader(int fd, qsizetype limit)
        : m_fd(fd)
        , m_limit(limit)
    {
        m_thread = std::thread([this] {
            while (!m_released.load())
                std::this_thread::yield();
            char block[4096];
            for (;;) {
                // With a limit of 100 and 60 bytes read, room is 40; at 100 it is 0, the loop ends
                // and the thread closes its end, which the sender meets as a broken link.
                const qsizetype room = m_limit < 0 ? qsizetype(sizeof block)
                                                   : std::min<qsizetype>(sizeof block, m_limit - m_bytes.size());
                if (room <= 0)
                    break;
                const ssize_t n = ::read(m_fd, block, size_t(room));
                if (n <= 0)
                    break;
                m_bytes.append(block, n);
            }
            ::close(m_fd);
        });
    }
    // Joins the thread. A reader without a limit ends only when the stream does, and in these
    // tests it is destroyed before the channel that closes the sending end. That is why such tests
    // shut down the sending side first.
    ~Reader() { finish(); }
    void release() { m_released = true; }
    // Releases the thread before joining, since an unreleased one would spin forever. The bytes
    // are handed out only after the join, so they need no lock. A second call just returns them
    // again.
    const QByteArray& finish()
    {
        release();
        if (m_thread.joinable())
            m_thread.join();
        return m_bytes;
    }

private:
    int m_fd;
    qsizetype m_limit;
    std::atomic<bool> m_released { false };
    QByteArray m_bytes;
    // Declared last, so the members the thread works with outlive it as members and exist before
    // it starts.
    std::thread m_thread;
};

class RecordingUi : public FieldTransfer::TransferUi {
public:
    bool report(const QString&, const QString&) override { return true; }
    void error(const QString&, const QString&) override { }
    bool askYesNo(Severity, const QString&, const QString&) override { return true; }
    void progress(int64_t value, int64_t maximum) override { progressSeen.push_back({ value, maximum }); }
    // Runs the real event loop, through which the channel's notifier gets to send the rest of a
    // record. The count of pauses also serves as the clock of the cancel test.
    void processEvents() override
    {
        ++pauses;
        QCoreApplication::processEvents();
    }
    std::vector<std::pair<int64_t, int64_t>> progressSeen;
    int pauses = 0;
};

// The bytes 00 00 00 0e give 14. The cast to uint8_t keeps bytes from 0x80 up from being
// sign-extended where char is signed. The caller makes sure that four bytes are there.
uint32_t bigEndian(const QByteArray& bytes, qsizetype at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | uint8_t(bytes[at + i]);
    return v;
}

// An independent reading of the record stream; false at the first malformed byte.
bool parseRecords(const QByteArray& stream, std::map<QString, QByteArray>& out)
{
    qsizetype at = 0;
    while (at < stream.size()) {
        if (stream.size() - at < 8 || stream.mid(at, 4) != "file")
            return false;
        const uint32_t pathLength = bigEndian(stream, at + 4);
        at += 8;
        // Asks for the path and the eight bytes of the following "data" header together, so both
        // can be read without another check.
        if (stream.size() - at < qsizetype(pathLength) + 8)
            return false;
        const QString path = QString::fromUtf8(stream.mid(at, pathLength));
        at += pathLength;
        if (stream.mid(at, 4) != "data")
            return false;
        const uint32_t dataLength = bigEndian(stream, at + 4);
        at += 8;
        if (stream.size() - at < qsizetype(dataLength))
            return false;
        // A path that comes twice replaces the earlier entry, so the map then has fewer entries
        // than the stream has records.
        out[path] = stream.mid(at, dataLength);
        at += dataLength;
    }
    return true;
}

QByteArray bytesOf(qsizetype size, char seed)
{
    QByteArray b(size, Qt::Uninitialized);
    // The term i * 7 repeats every 256 bytes; i >> 9 adds one more every 512, so byte 512 is seed
    // + 1 and not seed. Blocks that are lost or swapped therefore show up in the comparison.
    for (qsizetype i = 0; i < size; ++i)
        b[i] = char(seed + i * 7 + (i >> 9));
    return b;
}

// Gives each test a connected pair of sockets and a folder to send. The tests hand m_sendFd to a
// SocketChannel and m_receiveFd to a Reader, which close them; the fixture itself closes neither.
// The folder comes into being with the first put().
class Sending : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        // Small buffers, so that a large file needs many writes.
        const int size = 4096;
        ::setsockopt(fds[0], SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
        ::setsockopt(fds[1], SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
        m_sendFd = fds[0];
        m_receiveFd = fds[1];
        m_folder = QDir(m_dir.filePath(QStringLiteral("Tracelon")));
    }
    // Creates the folders above the file as needed. A failed ASSERT here leaves put() and marks
    // the test as failed, but the test body goes on.
    void put(const QString& relative, const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    bool exists(const QString& relative) const { return QFileInfo::exists(m_folder.filePath(relative)); }

    QTemporaryDir m_dir;
    QDir m_folder;
    int m_sendFd = -1;
    int m_receiveFd = -1;
    RecordingUi ui;
};

TEST(BluetoothRecord, LaysOutPathAndDataBigEndian)
{
    const QByteArray record = FieldTransfer::bluetoothRecord(QStringLiteral("Job/K\u00fcche.dxf"), "xyz");
    // The path has 13 characters but 14 bytes (0x0e), as the u umlaut takes two in UTF-8. The
    // explicit length keeps the null bytes, and the literal is split after \xbc because the
    // following "c" would be read as another hex digit.
    const QByteArray expected = QByteArray("file\0\0\0\x0e", 8)
        + "Job/K\xc3\xbc"
          "che.dxf"
        + QByteArray("data\0\0\0\x03", 8) + "xyz";
    EXPECT_EQ(record.toHex(), expected.toHex());
    const QByteArray empty = FieldTransfer::bluetoothRecord(QStringLiteral("a"), QByteArray());
    // Empty data still gets its header: 8 + 1 + 8 = 17 bytes.
    EXPECT_EQ(empty.toHex(),
        QByteArray("file\0\0\0\x01"
                   "adata\0\0\0\0",
            17)
            .toHex());
}

TEST_F(Sending, EveryFileBelowTheFolderGoesAsOneRecordAndIsDeletedAfterwards)
{
    // Covers subfolders, a path outside ASCII, an empty file and one far larger than the socket
    // buffers.
    const std::map<QString, QByteArray> files = {
        { QStringLiteral("Job/M1.tqn8"), bytesOf(100, 'a') },
        { QStringLiteral("Job/sketches/M1_Plan.dxf"), bytesOf(3000, 'b') },
        { QStringLiteral("Other/K\u00fcche.pdf"), bytesOf(600000, 'c') },
        { QStringLiteral("empty.txt"), QByteArray() },
    };
    for (const auto& [path, bytes] : files)
        put(path, bytes);
    SocketChannel channel(m_sendFd);
    Reader reader(m_receiveFd, -1);
    reader.release();
    const FieldTransfer::BluetoothSendResult result
        = FieldTransfer::sendBluetoothFolder(m_folder, channel, ui, [] { return true; });
    EXPECT_EQ(result.sent, 4);
    EXPECT_EQ(result.passedOver, 0);
    EXPECT_FALSE(result.stopped);
    EXPECT_FALSE(channel.holdsData());
    ::shutdown(m_sendFd, SHUT_WR);
    std::map<QString, QByteArray> received;
    ASSERT_TRUE(parseRecords(reader.finish(), received));
    EXPECT_EQ(received.size(), files.size());
    for (const auto& [path, bytes] : files) {
        EXPECT_EQ(received[path], bytes) << path.toStdString();
        EXPECT_FALSE(exists(path)) << path.toStdString();
    }
    ASSERT_FALSE(ui.progressSeen.empty());
    // Progress counts files, not bytes: it starts at 0 of 4 and ends at 4 of 4.
    EXPECT_EQ(ui.progressSeen.front(), std::make_pair(int64_t(0), int64_t(4)));
    EXPECT_EQ(ui.progressSeen.back(), std::make_pair(int64_t(4), int64_t(4)));
    EXPECT_GT(ui.pauses, 0) << "the large file needed the channel to drain in between";
}

TEST_F(Sending, ABrokenLinkKeepsTheFileWhoseRecordDidNotGoOutWhole)
{
    // This record has 8 + 5 + 8 + 5 = 26 bytes, which fit into the socket buffer at once. The
    // reader's other 74 bytes come from b.bin, whose record is then cut off. The expectations rely
    // on a.txt being sent first.
    put(QStringLiteral("a.txt"), "small");
    put(QStringLiteral("b.bin"), bytesOf(2000000, 'd'));
    put(QStringLiteral("c.txt"), "after");
    SocketChannel channel(m_sendFd);
    // The phone reads a little and then goes away.
    Reader reader(m_receiveFd, 100);
    reader.release();
    const FieldTransfer::BluetoothSendResult result
        = FieldTransfer::sendBluetoothFolder(m_folder, channel, ui, [] { return true; });
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.sent, 1);
    EXPECT_FALSE(exists(QStringLiteral("a.txt"))) << "its record went out whole at once";
    EXPECT_TRUE(exists(QStringLiteral("b.bin")));
    EXPECT_TRUE(exists(QStringLiteral("c.txt")));
    EXPECT_FALSE(channel.isOpen());
}

TEST_F(Sending, CancelWhileTheChannelIsBusyKeepsTheFile)
{
    put(QStringLiteral("big.bin"), bytesOf(2000000, 'e'));
    put(QStringLiteral("next.txt"), "next");
    SocketChannel channel(m_sendFd);
    // Nobody reads until the sending has returned.
    Reader reader(m_receiveFd, -1);
    // The callback says whether to go on; it turns false at the twentieth pause. As the reader has
    // not been released, the two million bytes cannot drain before that.
    const FieldTransfer::BluetoothSendResult result
        = FieldTransfer::sendBluetoothFolder(m_folder, channel, ui, [this] { return ui.pauses < 20; });
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.sent, 0);
    EXPECT_TRUE(exists(QStringLiteral("big.bin")));
    EXPECT_TRUE(exists(QStringLiteral("next.txt")));
    EXPECT_EQ(channel.queued, 1) << "nothing more is handed over after the cancel";
    ::shutdown(m_sendFd, SHUT_WR);
}

TEST_F(Sending, AMissingFolderSendsNothing)
{
    SocketChannel channel(m_sendFd);
    Reader reader(m_receiveFd, -1);
    const FieldTransfer::BluetoothSendResult result = FieldTransfer::sendBluetoothFolder(
        QDir(m_dir.filePath(QStringLiteral("none"))), channel, ui, [] { return true; });
    // A folder that does not exist counts as nothing to send, not as a stop.
    EXPECT_EQ(result.sent, 0);
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(channel.queued, 0);
    ::shutdown(m_sendFd, SHUT_WR);
}

} // namespace bluetooth_send_test
} // namespace
