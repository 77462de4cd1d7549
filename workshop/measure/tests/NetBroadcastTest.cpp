/*
 * Tests device discovery over loopback UDP, with a small responder playing the device. The client
 * binds its reply port first, the responder is then told that port, and only after this may a
 * probe be sent. Accepted answers show as tracelonFound signals and refused ones in the client's
 * count of ignored datagrams, which gives the tests an event to wait for in both cases.
 */
#include "workshop/measure/NetBroadcast.h"

#include "FtpDeviceFixture.h"
#include "devicehost/DiscoveryProtocol.h"

#include <gtest/gtest.h>

#include <QtNetwork/QNetworkDatagram>
#include <QtNetwork/QUdpSocket>
#include <QtTest/QSignalSpy>

#include <memory>

namespace {
namespace net_broadcast_test {

using namespace TracelonModule;

// A device's discovery responder on a free loopback port: a datagram whose first four bytes are
// the probe is answered with `answer`, sent to the sender's address on the reply port.
class Responder {
public:
    explicit Responder(QByteArray answer)
        : m_answer(std::move(answer))
    {
        // Port 0 lets the system choose a free port, which port() then reports.
        m_socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
        QObject::connect(&m_socket, &QUdpSocket::readyRead, [this] {
            while (m_socket.hasPendingDatagrams()) {
                const QNetworkDatagram probe = m_socket.receiveDatagram();
                // Counts each datagram received, also one that gets no answer, so a test can wait
                // until a wrong probe has been read.
                ++m_probes;
                const auto& expected = Tqn::Discovery::kProbe;
                if (probe.data().left(4) == QByteArray(expected.data(), qsizetype(expected.size())))
                    m_socket.writeDatagram(m_answer, probe.senderAddress(), replyPort);
            }
        });
    }
    quint16 port() const { return m_socket.localPort(); }
    int probes() const { return m_probes; }
    // Stays 0 until clientOf fills it in; answers sent before that would not reach the client.
    quint16 replyPort = 0;

private:
    QUdpSocket m_socket;
    QByteArray m_answer;
    int m_probes = 0;
};

// A client aimed at the responder, listening on a free port the responder answers to.
std::unique_ptr<NetBroadcast> clientOf(Responder& device)
{
    NetBroadcast::Options options;
    options.probeAddress = QHostAddress(QHostAddress::LocalHost);
    options.probePort = device.port();
    options.replyPort = 0;
    auto client = std::make_unique<NetBroadcast>(nullptr, options);
    // The client's port is known only after it has bound its socket, so this cannot go into the
    // responder's constructor.
    device.replyPort = client->replyPort();
    return client;
}

QByteArray reply()
{
    return QByteArray(Tqn::Discovery::kReply.data(), qsizetype(Tqn::Discovery::kReply.size()));
}

TEST(NetBroadcast, AnsweringDeviceIsNamedByItsAddress)
{
    // The answer is longer than the expected reply and must still count: its beginning decides.
    Responder device(reply() + "longer");
    const std::unique_ptr<NetBroadcast> client = clientOf(device);
    ASSERT_TRUE(client->isListening());
    QSignalSpy found(client.get(), &NetBroadcast::tracelonFound);
    client->anybodyOutThere();
    ASSERT_TRUE(FtpTest::processUntil([&] { return found.size() == 1; }, std::chrono::seconds(5)));
    EXPECT_EQ(found.at(0).at(0).toString(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(found.at(0).at(1).toUInt(), QHostAddress(QHostAddress::LocalHost).toIPv4Address());
}

struct AnswerRow {
    const char* label;
    QByteArray answer;
};

class WrongAnswer : public testing::TestWithParam<AnswerRow> { };

TEST_P(WrongAnswer, AddsNoDevice)
{
    Responder device(GetParam().answer);
    const std::unique_ptr<NetBroadcast> client = clientOf(device);
    QSignalSpy found(client.get(), &NetBroadcast::tracelonFound);
    client->anybodyOutThere();
    // Waiting for the ignored datagram proves that the answer arrived and was judged. Checking for
    // no signal at once would pass even if nothing had been received.
    ASSERT_TRUE(FtpTest::processUntil([&] { return client->ignoredDatagrams() == 1; }, std::chrono::seconds(5)));
    EXPECT_TRUE(found.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Answers, WrongAnswer,
    testing::Values(AnswerRow { "OtherBytes", QByteArray("TqX!") }, AnswerRow { "Short", QByteArray("Tq") }),
    [](const testing::TestParamInfo<AnswerRow>& row) { return std::string(row.param.label); });

TEST(NetBroadcast, WrongProbeGetsNoAnswer)
{
    Responder device(reply());
    const std::unique_ptr<NetBroadcast> client = clientOf(device);
    QSignalSpy found(client.get(), &NetBroadcast::tracelonFound);
    QUdpSocket sender;
    // Answers go to the sender's address but to the client's reply port. If "nope" were answered,
    // the client would receive that reply and report a device too many.
    sender.writeDatagram(QByteArray("nope"), QHostAddress(QHostAddress::LocalHost), device.port());
    ASSERT_TRUE(FtpTest::processUntil([&] { return device.probes() == 1; }, std::chrono::seconds(5)));
    // The client's own probe afterwards is the first answer it gets.
    client->anybodyOutThere();
    ASSERT_TRUE(FtpTest::processUntil([&] { return found.size() == 1; }, std::chrono::seconds(5)));
    // One datagram from the plain socket and one from the client.
    EXPECT_EQ(device.probes(), 2);
    EXPECT_EQ(client->ignoredDatagrams(), 0);
}

} // namespace net_broadcast_test
} // namespace
