/*
 * A single UDP socket both sends the probe and receives the answers. Its readyRead signal,
 * connected in the constructor, drives readAnswers, which turns each matching datagram into one
 * tracelonFound signal and counts the rest. Nothing pairs an answer with a probe, so a device that
 * answers twice is announced twice.
 */
#include "workshop/measure/NetBroadcast.h"

#include "devicehost/DiscoveryProtocol.h"

#include <QtNetwork/QNetworkDatagram>
#include <QtNetwork/QUdpSocket>

#include <cstring>

namespace TracelonModule {

NetBroadcast::NetBroadcast(QObject* parent)
    : NetBroadcast(parent, Options {})
{
}

NetBroadcast::NetBroadcast(QObject* parent, const Options& options)
    : QObject(parent)
    , m_options(options)
    , m_socket(std::make_unique<QUdpSocket>())
{
    // Answers come to the discovery port whatever port the probe left from, so the probe leaves
    // from the bound socket and a second program on this computer may listen as well.
    m_socket->bind(QHostAddress(QHostAddress::AnyIPv4), m_options.replyPort,
        QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    connect(m_socket.get(), &QUdpSocket::readyRead, this, &NetBroadcast::readAnswers);
}

NetBroadcast::~NetBroadcast() = default;

bool NetBroadcast::isListening() const
{
    return m_socket->state() == QAbstractSocket::BoundState;
}

quint16 NetBroadcast::replyPort() const
{
    // The socket's own port, not the option: with replyPort 0 the system picks the port at bind
    // time.
    return m_socket->localPort();
}

void NetBroadcast::anybodyOutThere()
{
    const auto& probe = Tqn::Discovery::kProbe;
    m_socket->writeDatagram(probe.data(), qint64(probe.size()), m_options.probeAddress, m_options.probePort);
}

void NetBroadcast::readAnswers()
{
    const auto& reply = Tqn::Discovery::kReply;
    while (m_socket->hasPendingDatagrams()) {
        // Reads at most 64 bytes; a longer datagram is cut there.
        const QNetworkDatagram datagram = m_socket->receiveDatagram(64);
        const QByteArray data = datagram.data();
        bool isIPv4 = false;
        const quint32 ipv4 = datagram.senderAddress().toIPv4Address(&isIPv4);
        // Compares the start alone, so a reply with extra bytes behind it still counts.
        if (data.size() < qsizetype(reply.size()) || std::memcmp(data.constData(), reply.data(), reply.size()) != 0
            || !isIPv4) {
            ++m_ignored;
            continue;
        }
        emit tracelonFound(QHostAddress(ipv4).toString(), ipv4);
    }
}

} // namespace TracelonModule
