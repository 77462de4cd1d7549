#pragma once
// Finds measuring devices on the network: a probe datagram to the probe address (the broadcast
// address by default) and, for each device that answers on the reply port, its IPv4 address.
// A device's answer carries no name: it is named by its address text.

#include "devicehost/DiscoveryProtocol.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtNetwork/QHostAddress>

#include <memory>

class QUdpSocket;

namespace TracelonModule {

class NetBroadcast : public QObject {
    Q_OBJECT
public:
    struct Options {
        QHostAddress probeAddress = QHostAddress(QHostAddress::Broadcast);
        quint16 probePort = Tqn::Discovery::kPort;
        quint16 replyPort = Tqn::Discovery::kPort; // where answers arrive; 0: any free port
    };

    explicit NetBroadcast(QObject* parent);
    NetBroadcast(QObject* parent, const Options& options);
    ~NetBroadcast() override;

    // False when the reply port could not be bound: no answer can arrive then.
    bool isListening() const;
    // The port answers arrive on.
    quint16 replyPort() const;
    // Answers that were not a device's reply, for the tests.
    int ignoredDatagrams() const { return m_ignored; }

public slots:
    void anybodyOutThere();

signals:
    void tracelonFound(const QString& name, quint32 ipv4);

private:
    void readAnswers();

    Options m_options;
    std::unique_ptr<QUdpSocket> m_socket;
    int m_ignored = 0;
};

} // namespace TracelonModule
