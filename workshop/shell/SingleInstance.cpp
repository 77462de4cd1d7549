/*
 * Makes one process per identity and user the running instance and passes later starts' messages
 * to it. start() loops between trying the lock and sending to its holder until one works or the
 * deadline passes. The lock is the sole judge of who listens, so the socket path is only cleaned
 * and bound while the lock is held. On the listening side, onNewConnection collects a frame,
 * acknowledges it and emits messageReceived.
 */
#include "workshop/shell/SingleInstance.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/QtEndian>
#include <QtNetwork/QLocalSocket>

#include <unistd.h>

#include <algorithm>

namespace Workshop {

namespace {

constexpr char kAck = 'A';
constexpr int kConnectionTimeoutMs = 5000;
constexpr int kRetryMs = 50;
constexpr qsizetype kFrameHeaderBytes = 4;

// The user's runtime folder; without XDG_RUNTIME_DIR, Qt's private stand-in (made 0700 and
// checked to be the user's own), never the shared temporary folder itself.
QString runtimeFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

} // namespace

QByteArray SingleInstance::encodeFrame(const QString& message)
{
    QByteArray payload = message.toUtf8();
    // Cut to the limit, because decodeFrame rejects a frame that announces more.
    if (payload.size() > kMaxMessageBytes)
        payload.truncate(kMaxMessageBytes);
    QByteArray frame(kFrameHeaderBytes, '\0');
    // The message "abc" becomes 00 00 00 03 followed by its 3 bytes, 7 bytes in all.
    qToBigEndian<quint32>(quint32(payload.size()), frame.data());
    return frame + payload;
}

SingleInstance::Frame SingleInstance::decodeFrame(QByteArrayView bytes)
{
    Frame frame;
    if (bytes.size() < kFrameHeaderBytes)
        return frame;
    const quint32 size = qFromBigEndian<quint32>(bytes.data());
    if (size > quint32(kMaxMessageBytes)) {
        frame.status = FrameStatus::Invalid;
        return frame;
    }
    // The status is still Incomplete here, so the caller waits for more. With a length of 3 and 6
    // bytes received, 2 < 3 returns early; the seventh byte completes the frame and consumed
    // becomes 7.
    if (bytes.size() - kFrameHeaderBytes < qsizetype(size))
        return frame;
    frame.status = FrameStatus::Complete;
    frame.message = QString::fromUtf8(bytes.sliced(kFrameHeaderBytes, qsizetype(size)));
    frame.consumed = kFrameHeaderBytes + qsizetype(size);
    return frame;
}

QString SingleInstance::socketPathFor(const QString& identity)
{
    // Hashing turns an identity of any length and characters into 16 hex digits, since local
    // socket paths have a small size limit. Both starts must compute the same path to meet, and
    // the user id keeps users apart in a shared folder.
    const QByteArray hash = QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QDir(runtimeFolder())
        .absoluteFilePath(QStringLiteral("DravikCorvane-") + QString::fromLatin1(hash) + QLatin1Char('-')
            + QString::number(::getuid()));
}

SingleInstance::SingleInstance(const QString& identity, QObject* parent)
    : QObject(parent)
    , m_socketPath(socketPathFor(identity))
    , m_lock(m_socketPath + QStringLiteral(".lock"))
{
    // Held for the whole run: only the death of its holder makes it stale.
    m_lock.setStaleLockTime(0);
}

// The server closes while m_lock is still held, as members are destroyed after this body. Released
// earlier, the lock could let a new instance listen at the path that this one is about to clean
// up.
SingleInstance::~SingleInstance()
{
    if (m_server) {
        m_server->close();
        m_server.reset();
    }
}

SingleInstance::Outcome SingleInstance::start(const QString& message, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (m_lock.tryLock(0)) {
            // Whatever socket is left at the path belongs to a dead instance.
            QLocalServer::removeServer(m_socketPath);
            m_server = std::make_unique<QLocalServer>();
            m_server->setSocketOptions(QLocalServer::UserAccessOption);
            if (!m_server->listen(m_socketPath)) {
                m_server.reset();
                return Outcome::Standalone;
            }
            connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
            return Outcome::Primary;
        }
        // Kept at 1 or more, so that an expired deadline still allows one brief attempt and never
        // turns into a negative, unlimited wait.
        if (sendToRunning(message, int(std::max<qint64>(1, deadline.remainingTime()))))
            return Outcome::HandedOver;
        if (deadline.hasExpired())
            return Outcome::Standalone;
        // The holder may be between taking the lock and listening.
        QThread::msleep(kRetryMs);
    }
}

bool SingleInstance::sendToRunning(const QString& message, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const QByteArray frame = encodeFrame(message);
    socket.write(frame);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The answer may have arrived during the wait for the write, so the buffer is looked at before
    // waiting for new data.
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == kAck;
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // A peer that says nothing, or too much, is dropped.
        auto* timer = new QTimer(socket);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, socket, &QLocalSocket::abort);
        timer->start(kConnectionTimeoutMs);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Peeking leaves a partial frame in the buffer, so each readyRead decodes again from
            // its first byte.
            const Frame frame = decodeFrame(
                socket->peek(std::min<qint64>(socket->bytesAvailable(), kFrameHeaderBytes + kMaxMessageBytes)));
            if (frame.status == FrameStatus::Invalid) {
                socket->abort();
                return;
            }
            if (frame.status == FrameStatus::Incomplete)
                return;
            socket->read(frame.consumed);
            const QString text = frame.message;
            // Acknowledged before the signal is emitted, so a slow receiver does not keep the
            // later start waiting. Nothing touches the socket after the emit, since a receiver may
            // run an event loop that deletes it.
            socket->putChar(kAck);
            socket->flush();
            socket->disconnectFromServer();
            emit messageReceived(text);
        });
    }
}

} // namespace Workshop
