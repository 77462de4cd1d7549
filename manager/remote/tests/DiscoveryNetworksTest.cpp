// Discovery on a device with two networks, as the workshop finds it: the device and the PC are
// network namespaces of their own (iproute2), joined by two veth links, one for the network of
// the device's named address and one for another. The device's listener runs on a thread that
// entered the device's namespace, the PC's sockets on a thread in the PC's. Where no namespace
// can be made (not root, no iproute2) the test is skipped.

#include "remote/RemoteListener.h"

#include "RemoteTestSupport.h"

#include "devicehost/DiscoveryProtocol.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtCore/QTimer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace {
namespace discovery_networks_test {

using namespace std::chrono_literals;
using RemoteTest::addressOf;

bool ip(const QStringList& arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral("ip"), arguments);
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// Two namespaces, the device's and the PC's, joined by the device's network (10.211.1.0/24)
// and another (10.211.2.0/24); removed again with everything in them.
class Networks {
public:
    Networks()
        : m_device(QStringLiteral("tqn-discovery-%1-device").arg(::getpid()))
        , m_pc(QStringLiteral("tqn-discovery-%1-pc").arg(::getpid()))
    {
        if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty())
            return;
        if (!ip({ "netns", "add", m_device }) || !ip({ "netns", "add", m_pc }))
            return;
        const struct {
            const char* device;
            const char* pc;
            const char* deviceAddress;
            const char* pcAddress;
        } links[] = { { "own0", "pc0", "10.211.1.1/24", "10.211.1.2/24" },
            { "other0", "pc1", "10.211.2.1/24", "10.211.2.2/24" } };
        for (const auto& link : links) {
            if (!ip({ "link", "add", link.device, "netns", m_device, "type", "veth", "peer", "name", link.pc, "netns",
                    m_pc })
                || !ip({ "-n", m_device, "addr", "add", link.deviceAddress, "broadcast", "+", "dev", link.device })
                || !ip({ "-n", m_pc, "addr", "add", link.pcAddress, "broadcast", "+", "dev", link.pc })
                || !ip({ "-n", m_device, "link", "set", link.device, "up" })
                || !ip({ "-n", m_pc, "link", "set", link.pc, "up" }))
                return;
        }
        m_ready = true;
    }
    ~Networks()
    {
        (void)ip({ "netns", "del", m_device });
        (void)ip({ "netns", "del", m_pc });
    }
    Networks(const Networks&) = delete;
    Networks& operator=(const Networks&) = delete;

    bool ready() const { return m_ready; }
    // Moves the calling thread, and only it, into the namespace.
    static bool enter(const QString& name)
    {
        const int fd = ::open(("/var/run/netns/" + name.toStdString()).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool entered = ::setns(fd, CLONE_NEWNET) == 0;
        ::close(fd);
        return entered;
    }
    const QString& device() const { return m_device; }
    const QString& pc() const { return m_pc; }

private:
    QString m_device;
    QString m_pc;
    bool m_ready = false;
};

// The device: the listener on its named address, on a thread of the device's namespace, which
// answers there and reports its counts.
class Device {
public:
    explicit Device(const QString& ns)
    {
        std::promise<bool> started;
        std::future<bool> ready = started.get_future();
        m_thread.reset(QThread::create([this, ns, promise = std::move(started)]() mutable {
            if (!Networks::enter(ns)) {
                promise.set_value(false);
                return;
            }
            Manager::RemoteSettings settings;
            settings.enabled = true;
            settings.address = QStringLiteral("10.211.1.1");
            Manager::RemoteListener listener(nullptr, nullptr, settings, {});
            promise.set_value(listener.isAnsweringDiscovery() && listener.isListening());
            QEventLoop loop;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                m_answered = listener.discoveryCounts().answered;
                m_elsewhere = listener.discoveryCounts().elsewhere;
                if (m_stop)
                    loop.quit();
            });
            poll.start(5);
            loop.exec();
        }));
        m_thread->start();
        m_started = ready.wait_for(10s) == std::future_status::ready && ready.get();
    }
    ~Device()
    {
        m_stop = true;
        m_thread->wait();
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    bool started() const { return m_started; }
    int answered() const { return m_answered; }
    int elsewhere() const { return m_elsewhere; }

private:
    std::unique_ptr<QThread> m_thread;
    bool m_started = false;
    std::atomic<bool> m_stop { false };
    std::atomic<int> m_answered { 0 };
    std::atomic<int> m_elsewhere { 0 };
};

// A socket of the PC on one of its addresses and the discovery port, where the answers come.
int pcSocket(const char* address)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    const sockaddr_in self = addressOf(address, 47532);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&self), sizeof self) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

bool sendProbe(int fd, const char* to)
{
    const sockaddr_in target = addressOf(to, 47532);
    return ::sendto(fd, Tqn::Discovery::kProbe.data(), Tqn::Discovery::kProbe.size(), 0,
               reinterpret_cast<const sockaddr*>(&target), sizeof target)
        == ssize_t(Tqn::Discovery::kProbe.size());
}

TEST(DiscoveryNetworks, ABroadcastOnTheNamedNetworkIsAnsweredAndAProbeOnAnotherIsNot)
{
    const Networks networks;
    if (!networks.ready())
        GTEST_SKIP() << "no network namespace can be made here";
    const Device device(networks.device());
    ASSERT_TRUE(device.started());

    std::promise<void> sent;
    std::future<void> probesOut = sent.get_future();
    std::promise<void> counted;
    const std::shared_future<void> probesCounted = counted.get_future().share();
    std::string answer;
    bool otherAnswered = true;
    bool pcReady = false;
    std::thread pc([&] {
        if (!Networks::enter(networks.pc())) {
            sent.set_value();
            return;
        }
        const int own = pcSocket("10.211.1.2");
        const int other = pcSocket("10.211.2.2");
        pcReady = own >= 0 && other >= 0;
        // On the other network: its broadcast and the device's address there.
        pcReady = pcReady && sendProbe(other, "10.211.2.255") && sendProbe(other, "10.211.2.1");
        // On the device's network: its broadcast, as the workshop sends it.
        pcReady = pcReady && sendProbe(own, "10.211.1.255");
        sent.set_value();
        (void)probesCounted.wait_for(20s);
        if (pcReady) {
            const timeval wait { 5, 0 };
            ::setsockopt(own, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            char bytes[16];
            const ssize_t n = ::recv(own, bytes, sizeof bytes, 0);
            if (n > 0)
                answer.assign(bytes, std::size_t(n));
            otherAnswered = ::recv(other, bytes, sizeof bytes, MSG_DONTWAIT) >= 0;
        }
        ::close(own);
        ::close(other);
    });
    probesOut.wait();
    // All three have been read once the device counted them: an answer to either of the first
    // two would have gone out before.
    const bool allCounted = TqnTest::waitUntil([&] { return device.answered() == 1 && device.elsewhere() == 2; }, 20s);
    counted.set_value();
    pc.join();
    ASSERT_TRUE(pcReady);
    EXPECT_TRUE(allCounted) << "answered " << device.answered() << ", elsewhere " << device.elsewhere();
    EXPECT_EQ(answer, std::string(Tqn::Discovery::kReply.data(), Tqn::Discovery::kReply.size()));
    EXPECT_FALSE(otherAnswered);
}

} // namespace discovery_networks_test
} // namespace
