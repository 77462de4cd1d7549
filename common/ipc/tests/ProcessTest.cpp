// The channel between real processes: exchanges both ways, timeouts, peers killed at random
// moments, a stuck client, a dead host.

#include "IpcTestSupport.h"
#include "peer/TestProtocol.h"

#include <random>

namespace {
namespace process_test {

using namespace Tqn::Ipc;
using namespace IpcTest;
using namespace IpcTestProtocol;

namespace {

// The test process as the host, the way the supervisor runs it.
struct Host {
    HostRecord record;
    MessageQueue::Impl* endpoint = nullptr;
    std::unique_ptr<MessageQueue::Impl> owner;

    Host()
    {
        owner = MessageQueue::Impl::createHost(hostHandlers(endpoint, record), fastOptions());
        endpoint = owner.get();
        endpoint->startReader();
    }

    // Launches a client the way the supervisor does: session first, then the process.
    std::unique_ptr<Peer> launch(const std::string& mode)
    {
        endpoint->beginSession();
        auto peer = std::make_unique<Peer>(std::vector<std::string> { mode, "1500" });
        EXPECT_TRUE(peer->started());
        EXPECT_TRUE(endpoint->acceptClient()) << mode << " did not greet";
        return peer;
    }

    // A full scripted exchange with a fresh client; true when it ended with exit code 0.
    bool serveScriptedClient()
    {
        auto peer = launch("client-script");
        const auto code = peer->waitExit(20s);
        endpoint->endSession();
        EXPECT_EQ(code, std::optional<int>(0));
        return code == std::optional<int>(0);
    }
};

} // namespace

TEST_F(ChannelTest, TwoProcessesExchangeRequestsAndEvents)
{
    Host host;
    ASSERT_TRUE(host.serveScriptedClient());
    auto acks = host.record.locked([&] { return host.record.acks; });
    std::sort(acks.begin(), acks.end());
    EXPECT_EQ(acks, (std::vector<std::pair<uint16_t, bool>> { { StreamPoint, true }, { LoadData, true } }))
        << "the client read both events intact (the 1 MB one through a host block)";
    EXPECT_EQ(host.record.locked([&] { return host.record.moves; }),
        (std::vector<std::pair<int32_t, int32_t>> { { 100, 200 } }));
    EXPECT_EQ(host.record.locked([&] { return host.record.echoes; }), 7);
    EXPECT_TRUE(blocksOf(prefix()).empty());
}

TEST_F(ChannelTest, ClientProcessTalksToHostProcess)
{
    Peer hostPeer({ "host-serve", "1500" });
    ASSERT_TRUE(hostPeer.waitForLine("ready"));
    HandlerTable table;
    ChannelOptions options = fastOptions();
    options.replyWait = 400ms;
    MessageQueue::connectClient(table, options);
    EXPECT_EQ(requestPayload(Version), versionAnswer());
    const QByteArray large = pattern(kLargeSize, 11);
    EXPECT_EQ(requestPayload(Echo, large), large);

    // A host that never answers this id: the wait ends, the connection stays usable.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(runtimeErrorOf([] { requestPayload(Silent); }), kResponseTimeout);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
    EXPECT_EQ(requestPayload(Version), versionAnswer());

    EXPECT_TRUE(sendIpcMessage(Quit));
    EXPECT_EQ(hostPeer.waitExit(5s), std::optional<int>(0));
}

TEST_F(ChannelTest, KilledHostNeverHangsTheClient)
{
    Peer hostPeer({ "host-serve", "1500" });
    ASSERT_TRUE(hostPeer.waitForLine("ready"));
    HandlerTable table;
    ChannelOptions options = fastOptions();
    options.replyWait = 300ms;
    options.sendWait = 100ms;
    MessageQueue::connectClient(table, options);
    EXPECT_EQ(requestPayload(Version), versionAnswer());
    hostPeer.kill();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) // enough to fill the host's queue as well
        EXPECT_EQ(runtimeErrorOf([] { requestPayload(Echo, pattern(100, 1)); }), kResponseTimeout);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20 * 400ms);
}

TEST_F(ChannelTest, KillLoopNeverHangsTheHost)
{
    Host host;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delay(0, 20);
    const auto start = std::chrono::steady_clock::now();
    int accepted = 0;
    for (int round = 0; round < 100; ++round) {
        const int served = host.record.locked([&] { return host.record.versions; });
        auto peer = host.launch("client-chatter");
        accepted += host.endpoint->isConnected() ? 1 : 0;
        // Once the client is busy, a random moment of its exchange.
        EXPECT_TRUE(
            TqnTest::waitUntil([&] { return host.record.locked([&] { return host.record.versions; }) > served; }, 5s));
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        peer->kill();
        host.endpoint->endSession();
        ASSERT_TRUE(host.endpoint->readerRunning()) << "round " << round;
    }
    EXPECT_EQ(accepted, 100);
    EXPECT_GE(host.record.locked([&] { return host.record.versions; }), 100) << "every client was mid-exchange";
    EXPECT_TRUE(blocksOf(prefix()).empty()) << "blocks of killed clients are swept";
    EXPECT_LT(std::chrono::steady_clock::now() - start, 60s);
    EXPECT_TRUE(host.serveScriptedClient()) << "the next client is served normally";
}

TEST_F(ChannelTest, ClientKilledMidRequestLeavesTheHostServing)
{
    Host host;
    auto peer = host.launch("client-chatter");
    ASSERT_TRUE(TqnTest::waitUntil([&] { return host.record.locked([&] { return host.record.echoes; }) >= 3; }, 10s));
    peer->kill();
    host.endpoint->endSession();
    EXPECT_TRUE(blocksOf(prefix()).empty());
    EXPECT_TRUE(host.serveScriptedClient());
}

TEST_F(ChannelTest, StuckClientDoesNotHangTheHost)
{
    Host host;
    host.endpoint->beginSession();
    Peer peer({ "client-stuck", "1500" });
    ASSERT_TRUE(host.endpoint->acceptClient());
    ASSERT_TRUE(peer.waitForLine("stuck"));
    const auto start = std::chrono::steady_clock::now();
    int sent = 0;
    for (int i = 0; i < 500; ++i) // a point stream into a client that no longer reads
        sent += host.endpoint->postEvent(StreamPoint, QByteArray(24, 0)) ? 1 : 0;
    // The queue takes its depth, less the slot the client's own stop message may still hold.
    EXPECT_LE(sent, host.endpoint->queueDepth());
    EXPECT_GE(sent, host.endpoint->queueDepth() - 1);
    EXPECT_FALSE(host.endpoint->answer(Version, versionAnswer()));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    peer.kill();
    host.endpoint->endSession();
    EXPECT_TRUE(host.serveScriptedClient());
}

} // namespace process_test
} // namespace
