#pragma once

// One running instance per application name and user. The first start listens on a local
// socket in the user's runtime folder; a later start hands its argument over and ends. A lock
// file decides who listens, so two starts at once never both become the running instance, and
// a socket left behind by a killed instance is removed rather than trusted.

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QLockFile>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtNetwork/QLocalServer>

#include <memory>

namespace Workshop {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        HandedOver, // a running instance acknowledged the message
        Primary, // this process is the running instance now
        Standalone, // a running instance holds the lock but did not answer in time
    };

    static constexpr int kDefaultTimeoutMs = 5000;
    static constexpr qint64 kMaxMessageBytes = 64 * 1024;

    explicit SingleInstance(const QString& identity, QObject* parent = nullptr);
    ~SingleInstance() override;

    // What a later start sends: the message's UTF-8 length as 32 bits big-endian, then its
    // bytes. The running instance answers one acknowledging byte.
    enum class FrameStatus { Incomplete, Complete, Invalid };
    struct Frame {
        FrameStatus status = FrameStatus::Incomplete;
        QString message;
        qsizetype consumed = 0;
    };
    static QByteArray encodeFrame(const QString& message);
    // Reads a frame from the bytes received so far; a length above kMaxMessageBytes is invalid.
    static Frame decodeFrame(QByteArrayView bytes);

    // The socket path of an identity for this user: bounded in length whatever the name.
    static QString socketPathFor(const QString& identity);

    [[nodiscard]] Outcome start(const QString& message, int timeoutMs = kDefaultTimeoutMs);
    const QString& socketPath() const { return m_socketPath; }

signals:
    // A later start's message (GUI thread).
    void messageReceived(const QString& message);

private:
    bool sendToRunning(const QString& message, int timeoutMs);
    void onNewConnection();

    QString m_socketPath;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace Workshop
