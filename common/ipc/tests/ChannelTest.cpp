// The channel with both endpoints in this process: names, modes, message sizes, requests and
// their failures, malformed input, full queues, stale objects and host sessions.

#include "IpcTestSupport.h"
#include "peer/TestProtocol.h"

#include <fcntl.h>
#include <future>
#include <mqueue.h>
#include <sys/mman.h>
#include <sys/stat.h>

namespace {
namespace channel_test {

using namespace Tqn::Ipc;
using namespace IpcTest;
using namespace IpcTestProtocol;

namespace {

// A host and a client endpoint in this process, connected through a host session. Handlers in
// hostOverrides replace the host's handlers of the test protocol with the same id.
struct LocalPair {
    // The record and the pointer are declared before the host, so they are destroyed after it. The
    // host's handlers use both for as long as its reader may run.
    HostRecord record;
    MessageQueue::Impl* hostPtr = nullptr;
    std::unique_ptr<MessageQueue::Impl> host;
    std::unique_ptr<MessageQueue::Impl> client;

    explicit LocalPair(const ChannelOptions& options, HandlerTable clientTable = {}, HandlerTable hostOverrides = {})
    {
        HandlerTable hostTable = hostHandlers(hostPtr, record);
        // Moves the handlers out of this constructor's own copy of the table; an entry with an
        // existing id replaces the default one, a new id is added.
        for (auto& [id, handler] : hostOverrides)
            hostTable[id] = std::move(handler);
        host = MessageQueue::Impl::createHost(std::move(hostTable), options);
        // Set before the reader starts, because a handler may need the pointer as soon as the
        // first message arrives.
        hostPtr = host.get();
        host->startReader();
        // The host comes first: it creates the queues that the client opens, and without them
        // openClient throws.
        client = MessageQueue::Impl::openClient(clientTable, options);
        client->startReader();
    }
    bool connect()
    {
        host->beginSession();
        // Accepting and greeting each wait for the other side, so one of them runs on a second
        // thread. The session is begun before that, since a host without one drops the greeting.
        auto accepted = std::async(std::launch::async, [this] { return host->acceptClient(); });
        const bool greeted = client->greet();
        // The future is read first, so the host's side has finished before the result is returned,
        // even when the greeting failed.
        return accepted.get() && greeted;
    }
};

// A raw handle on one of the named queues, as a misbehaving peer would hold it.
std::unique_ptr<PosixQueue> rawQueue(const std::string& name)
{
    std::string error;
    auto q = PosixQueue::open(name, long(kMaxMessageSize), kWantedQueueDepth, &error);
    // Reports the failure but still returns, so the caller gets null and must not use it.
    EXPECT_TRUE(q) << error;
    return q;
}

// A block made the way a peer would make it, of any size.
void makeBlock(const std::string& prefix, uint16_t index, off_t size, mode_t mode = 0600)
{
    const std::string name = "/" + blockName(prefix, index);
    // The process's umask may strip bits from this mode; the fchmod below sets it exactly, which
    // the 0644 case needs.
    const int fd = ::shm_open(name.c_str(), O_CREAT | O_RDWR, mode);
    ASSERT_GE(fd, 0);
    ::fchmod(fd, mode);
    // An ASSERT leaves this helper alone and not the test that called it.
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

bool blockExists(const std::string& prefix, uint16_t index)
{
    // Linux shows POSIX shared memory as files in /dev/shm, so a look there doesn't open the block
    // or disturb it.
    return std::filesystem::exists("/dev/shm/" + blockName(prefix, index));
}

} // namespace

// --- Names, modes, depth ----------------------------------------------------------------------

TEST_F(ChannelTest, NamesCarryThePrefix)
{
    EXPECT_EQ(hostToClientQueueName(""), "DravikMsgQ1");
    EXPECT_EQ(clientToHostQueueName(""), "DravikMsgQ2");
    // The index is written as four lower-case hex digits with leading zeros: 0x00ff gives "00ff".
    // SharedBlock::sweep relies on this form when it looks for blocks.
    EXPECT_EQ(blockName("", 0x00ff), "DravikShMem00ff");
    EXPECT_EQ(blockName("run7_", 0xBEEF), "run7_DravikShMembeef");
    EXPECT_EQ(ChannelOptions::fromEnvironment().prefix, prefix());
}

// The host's lock holds for one user and runtime folder; its names must hold for no more.
TEST_F(ChannelTest, NamesAreScopedByTheUserAndTheRuntimeFolder)
{
    // The variable belongs to the whole process, so its value, or its absence, is kept and put
    // back at the end for the tests that follow.
    const std::optional<std::string> savedRuntime = [] {
        const char* v = std::getenv("XDG_RUNTIME_DIR");
        return v ? std::optional<std::string>(v) : std::nullopt;
    }();
    const TqnTest::TempDir one;
    const TqnTest::TempDir two;
    ::setenv("XDG_RUNTIME_DIR", one.path().c_str(), 1);
    const std::string scope = channelScope();
    EXPECT_EQ(runtimeFolder(), one.path().string());
    EXPECT_EQ(ChannelOptions::fromEnvironment().prefix, std::string(std::getenv("TRACELON_IPC_PREFIX")) + scope);
    const std::string user = "u" + std::to_string(::getuid()) + "r";
    // Nine characters follow the user part, the last of them an underscore. For user id 1000 the
    // user part is "u1000r", so the scope has 6 + 9 = 15 characters.
    ASSERT_EQ(scope.size(), user.size() + 9) << scope;
    EXPECT_EQ(scope.compare(0, user.size(), user), 0) << scope;
    EXPECT_EQ(scope.back(), '_');
    EXPECT_TRUE(isValidPrefix(scope));

    ::setenv("XDG_RUNTIME_DIR", (one.path().string() + "/").c_str(), 1);
    EXPECT_EQ(channelScope(), scope) << "one folder, however it is spelt";
    ::setenv("XDG_RUNTIME_DIR", two.path().c_str(), 1);
    EXPECT_NE(channelScope(), scope);
    // An empty prefix is scoped as well, so a default run doesn't use the bare queue name.
    EXPECT_NE(hostToClientQueueName(scopedPrefix("")), hostToClientQueueName(""));
    // A runtime folder that does not exist gives way to the temporary folder, as for the lock.
    ::setenv("XDG_RUNTIME_DIR", (two.path() / "gone").c_str(), 1);
    EXPECT_NE(runtimeFolder(), (two.path() / "gone").string());
    EXPECT_TRUE(std::filesystem::is_directory(runtimeFolder())) << runtimeFolder();

    if (savedRuntime)
        ::setenv("XDG_RUNTIME_DIR", savedRuntime->c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(ChannelTest, PrefixThatIsNotANameIsRefused)
{
    ::setenv("TRACELON_IPC_PREFIX", "../evil", 1);
    // The same rule is checked at three entries with different errors: reading the environment
    // throws invalid_argument, creating a host throws runtime_error, and opening a client reports
    // that it cannot connect.
    EXPECT_THROW(ChannelOptions::fromEnvironment(), std::invalid_argument);
    ChannelOptions options;
    options.prefix = "a/b";
    EXPECT_THROW(MessageQueue::Impl::createHost({}, options), std::runtime_error);
    HandlerTable table;
    EXPECT_EQ(runtimeErrorOf([&] { MessageQueue::Impl::openClient(table, options); }), kCannotConnect);
}

TEST_F(ChannelTest, QueuesAndBlocksAreOwnerOnly)
{
    // With a umask of 0 the modes seen below are the ones the code asked for. A stricter umask
    // would hide a mode that is too wide. It is restored before the first assertion can leave the
    // test.
    const mode_t old = ::umask(0);
    auto host = MessageQueue::Impl::createHost({}, fastOptions());
    auto block = SharedBlock::create(prefix(), 0x8123, 100);
    ::umask(old);
    ASSERT_TRUE(block);
    for (const std::string& name : { hostToClientQueueName(prefix()), clientToHostQueueName(prefix()) }) {
        const mqd_t q = ::mq_open(("/" + name).c_str(), O_RDONLY);
        ASSERT_NE(q, mqd_t(-1));
        struct stat st { };
        // On Linux a message queue descriptor is a file descriptor, so fstat can read its mode.
        ASSERT_EQ(::fstat(int(q), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
        ::mq_close(q);
    }
    struct stat st { };
    ASSERT_EQ(::stat(("/dev/shm/" + blockName(prefix(), 0x8123)).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ChannelTest, DepthIsSixtyFourOrTheSystemLimit)
{
    auto host = MessageQueue::Impl::createHost({}, fastOptions());
    // On a system that limits queues to 10 messages the expected depth is 10; with a limit of 64
    // or more it is 64.
    EXPECT_EQ(host->queueDepth(), std::min<long>(64, systemQueueDepthLimit()));
}

TEST_F(ChannelTest, ExistingBlockNameIsNeverReused)
{
    auto first = SharedBlock::create(prefix(), 0x0042, 10);
    ASSERT_TRUE(first);
    // Prefix, index and size equal those of the first call, so the existing name is what makes
    // this one fail.
    EXPECT_FALSE(SharedBlock::create(prefix(), 0x0042, 10));
}

TEST_F(ChannelTest, BlockIndicesComeFromSeparateRanges)
{
    // Separate ranges let either side tell from an index alone who made the block, which the
    // reader uses to refuse a peer's message naming a block of the reader's own side.
    for (int i = 0; i < 1000; ++i) {
        EXPECT_TRUE(isHostBlock(nextBlockIndex(Role::Host)));
        EXPECT_TRUE(isClientBlock(nextBlockIndex(Role::Client)));
    }
}

// --- Message sizes on the wire ----------------------------------------------------------------

struct SizeCase {
    const char* name;
    // Called again for the comparison after sending, so it must return the same bytes on both
    // calls.
    std::function<QByteArray()> payload;
    std::size_t messageLength; // bytes on the queue
    std::size_t blockSize; // 0: inline
};

class ChannelSizes : public ChannelTest, public ::testing::WithParamInterface<SizeCase> { };

TEST_P(ChannelSizes, InlineUpToFiftySixBytesElseExactBlock)
{
    const SizeCase& c = GetParam();
    // The host is here for its queues. Its reader is not started, so the raw handle below is the
    // one that takes the message.
    auto host = MessageQueue::Impl::createHost({}, fastOptions());
    HandlerTable none;
    auto client = MessageQueue::Impl::openClient(none, fastOptions());
    auto tap = rawQueue(clientToHostQueueName(prefix()));

    // Goes out without a greeting; this test looks at the bytes on the queue, not at a session.
    ASSERT_TRUE(client->sendPayload(700, c.payload(), 0, 100ms));
    Message m;
    std::size_t length = 0;
    unsigned priority = 0;
    ASSERT_EQ(tap->receive(m.bytes.data(), m.bytes.size(), length, priority, 1s), PosixQueue::Result::Ok);
    m.length = length;
    EXPECT_EQ(m.id(), 700);
    EXPECT_EQ(length, c.messageLength);
    if (c.blockSize == 0) {
        EXPECT_EQ(m.blockIndex(), 0);
    }
    else {
        EXPECT_TRUE(isClientBlock(m.blockIndex()));
        // Opening also unlinks the name, which is what the last check of this test observes.
        auto block = SharedBlock::openForReading(prefix(), m.blockIndex());
        ASSERT_TRUE(block);
        EXPECT_EQ(block->size(), c.blockSize);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(block->data()), qsizetype(block->size())), c.payload());
    }
    EXPECT_TRUE(blocksOf(prefix()).empty()) << "the reader removes the block it opened";
}

namespace {

// A string takes a 4-byte length and 2 bytes per unit. 24 units make 4 + 48 = 52 bytes, which with
// the 4-byte header fill a 56-byte message; 25 units make 54 and need a block.
QByteArray stringPayload(int units)
{
    PayloadWriter w;
    w.writeString(QString(units, QChar(u'x')));
    return w.take();
}

// The length takes 4 bytes: 48 bytes of data give 52 and fit inline, 49 give 53 and go to a block.
QByteArray byteArrayPayload(int bytes)
{
    PayloadWriter w;
    w.writeByteArray(QByteArray(bytes, 'b'));
    return w.take();
}

// The raw bytes carry no length of their own; the first integer holds it. With 44 bytes the
// payload is 4 + 44 + 4 = 52 and fits, with 45 it is 53.
QByteArray calibrationPayload(int bytes)
{
    PayloadWriter w;
    w.writeI32(bytes).writeRaw(QByteArray(bytes, 'c').constData(), std::size_t(bytes)).writeI32(2);
    return w.take();
}

// The first line of values takes 6 x 4 + 1 = 25 bytes. The second takes 1 for the flag and 4 for
// the length of each of the four empty values, 17 in total. 42 bytes and the header make 46.
QByteArray emptySettingsPayload()
{
    PayloadWriter w;
    w.writeI32(0).writeI32(5).writeBool(true).writeU32(0xFFC00000).writeI32(10).writeI32(1).writeI32(2);
    w.writeBool(false).writeByteArray({}).writeByteArray({}).writeString({}).writeByteArray({});
    return w.take();
}

// Three doubles of 8 bytes make 24, and 28 with the header.
QByteArray streamPointPayload()
{
    PayloadWriter w;
    w.writeDouble(1).writeDouble(2).writeDouble(3);
    return w.take();
}

} // namespace

// The paired rows lie on either side of the 52-byte payload limit. In a block row the queue
// carries the 4-byte header alone and the block holds exactly the payload, without padding. The
// lambda at the end turns the case names into test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Table, ChannelSizes,
    ::testing::Values(SizeCase { "String24Inline", [] { return stringPayload(24); }, 56, 0 },
        SizeCase { "String25InBlock", [] { return stringPayload(25); }, 4, 54 },
        SizeCase { "Bytes48Inline", [] { return byteArrayPayload(48); }, 56, 0 },
        SizeCase { "Bytes49InBlock", [] { return byteArrayPayload(49); }, 4, 53 },
        SizeCase { "Calibration44Inline", [] { return calibrationPayload(44); }, 56, 0 },
        SizeCase { "Calibration45InBlock", [] { return calibrationPayload(45); }, 4, 53 },
        SizeCase { "EmptySettings46", emptySettingsPayload, 46, 0 },
        SizeCase { "StreamPoint28", streamPointPayload, 28, 0 },
        SizeCase { "NoPayload4", [] { return QByteArray(); }, 4, 0 }),
    [](const auto& row) { return std::string(row.param.name); });

// --- Requests -------------------------------------------------------------------------------

TEST_F(ChannelTest, RequestsAreAnsweredInlineAndThroughBlocks)
{
    LocalPair pair(fastOptions());
    ASSERT_TRUE(pair.connect());
    EXPECT_EQ(pair.host->state(), SessionState::Connected);
    EXPECT_EQ(pair.client->requestPayload(Version), versionAnswer());
    const QByteArray large = pattern(kLargeSize, 3);
    // The payload travels in a block of the client and comes back in one of the host, so both
    // directions are covered by one request.
    EXPECT_EQ(pair.client->requestPayload(Echo, large), large);
    EXPECT_TRUE(TqnTest::waitUntil([&] { return blocksOf(prefix()).empty(); }))
        << "both blocks are removed after reading";
}

TEST_F(ChannelTest, NoEndpointIsNotConnected)
{
    // Without an endpoint a request throws, because its caller needs an answer, while the two
    // posts report failure by returning false.
    EXPECT_EQ(runtimeErrorOf([] { requestPayload(Version); }), kNotConnected);
    EXPECT_FALSE(sendIpcMessage(Ready));
    EXPECT_FALSE(sendByteMessage(Ready, 0, 1));
}

TEST_F(ChannelTest, PostsOfTheProcessWideEndpoint)
{
    HostRecord record;
    MessageQueue::Impl* hostPtr = nullptr;
    auto host = MessageQueue::Impl::createHost(hostHandlers(hostPtr, record), fastOptions());
    hostPtr = host.get();
    host->startReader();
    host->beginSession();
    auto accepted = std::async(std::launch::async, [&] { return host->acceptClient(); });
    HandlerTable table;
    // Waits for the host's answer to the greeting, so the host must be accepting on another thread
    // by now.
    MessageQueue::connectClient(table, fastOptions());
    ASSERT_TRUE(accepted.get());
    host->stopReader(); // from here the test reads the host's queue itself
    auto tap = rawQueue(clientToHostQueueName(prefix()));
    // Sent first but expected second: the queue delivers priority 7 before priority 0.
    ASSERT_TRUE(sendIpcMessage(Ready));
    ASSERT_TRUE(sendByteMessage(1503, 7, 0x2A));
    // Ids and block indices are little-endian on the queue: 1503 is 0x05DF and appears as DF 05,
    // followed by two zero bytes for "no block" and the value 0x2A.
    struct Expected {
        std::vector<uint8_t> bytes;
        unsigned priority;
    };
    // The higher priority comes first.
    for (const Expected& e : { Expected { { 0xDF, 0x05, 0, 0, 0x2A }, 7 }, Expected { { 0xC1, 0x02, 0, 0 }, 0 } }) {
        Message m;
        std::size_t length = 0;
        // Starts at a value that neither message has, so a receive that left it unset would fail
        // the comparison.
        unsigned priority = 99;
        PosixQueue::Result r;
        do // the host's own stop message may still be there
            r = tap->receive(m.bytes.data(), m.bytes.size(), length, priority, 1s);
        while (r == PosixQueue::Result::Ok && length == 2);
        ASSERT_EQ(r, PosixQueue::Result::Ok);
        EXPECT_EQ(std::vector<uint8_t>(m.bytes.begin(), m.bytes.begin() + long(length)), e.bytes);
        EXPECT_EQ(priority, e.priority);
    }
}

TEST_F(ChannelTest, RequestOutsideStateTwoSendsNothing)
{
    auto host = MessageQueue::Impl::createHost({}, fastOptions());
    HandlerTable none;
    auto client = MessageQueue::Impl::openClient(none, fastOptions());
    client->setState(SessionState::Idle);
    EXPECT_EQ(runtimeErrorOf([&] { client->request(Version); }), kNotConnected);
    // An empty queue shows that the state is checked before sending, not after.
    EXPECT_EQ(rawQueue(clientToHostQueueName(prefix()))->pending(), 0);
}

TEST_F(ChannelTest, NoHostGivesCannotConnectThenNotConnected)
{
    HandlerTable table;
    table[StreamPoint] = [](const Message&, std::size_t) {};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(runtimeErrorOf([&] { MessageQueue::connectClient(table, fastOptions()); }), kCannotConnect);
    // With no queues to open the client must fail at once instead of sitting out a greeting wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_EQ(MessageQueue::instance(), nullptr);
    // The caller can try again later with the same handlers.
    EXPECT_EQ(table.size(), 1u) << "a client that never opened keeps the caller's table";
    EXPECT_EQ(runtimeErrorOf([] { requestPayload(Version); }), kNotConnected);
}

TEST_F(ChannelTest, HostWithoutSessionDropsTheGreeting)
{
    HostRecord record;
    MessageQueue::Impl* hostPtr = nullptr;
    auto host = MessageQueue::Impl::createHost(hostHandlers(hostPtr, record), fastOptions());
    hostPtr = host.get();
    host->startReader();
    HandlerTable table;
    ChannelOptions options = fastOptions();
    // A short wait keeps the test quick. The host gives no sign that it dropped the greeting, so
    // the client has to use up this time before it fails.
    options.clientGreetingWait = 300ms;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(runtimeErrorOf([&] { MessageQueue::connectClient(table, options); }), kCannotConnect);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    EXPECT_EQ(MessageQueue::instance(), nullptr) << "a failed greeting leaves no connection behind";
    // An unexpected greeting must not open a session by itself; that takes beginSession and
    // acceptClient.
    EXPECT_EQ(host->state(), SessionState::Idle);
    EXPECT_GE(host->stats().droppedMessages, 1u);
}

TEST_F(ChannelTest, TimeoutThenTheNextRequestWorks)
{
    ChannelOptions options = fastOptions();
    options.replyWait = 300ms;
    LocalPair pair(options);
    ASSERT_TRUE(pair.connect());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(runtimeErrorOf([&] { pair.client->request(Silent); }), kResponseTimeout);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, 300ms);
    // The upper limit is wide, so a busy machine doesn't fail the test, yet it still catches a
    // wait that ignores the option.
    EXPECT_LT(elapsed, 1500ms);
    // The request that timed out must not leave its wait armed, or this answer would be matched
    // against the wrong id.
    EXPECT_EQ(pair.client->requestPayload(Version), versionAnswer());
}

TEST_F(ChannelTest, LateAnswerToAnotherRequestIsInvalidResponse)
{
    ChannelOptions options = fastOptions();
    options.replyWait = 400ms;
    LocalPair pair(options);
    ASSERT_TRUE(pair.connect());
    // The host answers 602 only once the next request waits behind it.
    EXPECT_EQ(runtimeErrorOf([&] { pair.client->request(Late); }), kResponseTimeout);
    // Read before the next request goes out, because the extra answer may arrive at any moment
    // after it.
    const uint64_t droppedBefore = pair.client->stats().droppedMessages;
    // The answer to 602 arrives while this request waits: its id differs.
    EXPECT_EQ(runtimeErrorOf([&] { pair.client->request(Version); }), kInvalidResponse);
    // Then the host answers the abandoned request, and nothing waits for that answer.
    EXPECT_TRUE(TqnTest::waitUntil([&] { return pair.client->stats().droppedMessages > droppedBefore; }));
    // Exactly one drop: the late answer to 602 was used up by failing the waiting request, and the
    // answer to that abandoned request is the one nobody waits for.
    EXPECT_EQ(pair.client->stats().droppedMessages, droppedBefore + 1);
    EXPECT_EQ(pair.client->requestPayload(Version), versionAnswer());
}

TEST_F(ChannelTest, MissingAnswerBlockCannotBeDeserialized)
{
    TqnTest::Event requestArrived;
    HandlerTable hostOverrides;
    // Replaces the host's handler by one that reports the request and sends no answer, so the
    // forged answer is the only one the client gets.
    hostOverrides[Silent] = [&](const Message&, std::size_t) { requestArrived.set(); };
    LocalPair pair(fastOptions(), {}, std::move(hostOverrides));
    ASSERT_TRUE(pair.connect());
    // An answer that names a block the host never made. The client arms its reply before it
    // sends the request, so once the host has the request, the client waits for the answer.
    auto tap = rawQueue(hostToClientQueueName(prefix()));
    // A second thread is needed because requestPayload blocks this one until the answer arrives.
    std::thread fake([&] {
        if (!requestArrived.wait())
            return;
        // The id matches the request and the index is high, like the host's own 0x8001. The client
        // therefore accepts the message and fails later, when it tries to open the block.
        const Message m = Message::blockMessage(Silent, 0x8FFF);
        tap->send(m.data(), m.length, kAnswerPriority, 1s);
    });
    EXPECT_EQ(runtimeErrorOf([&] { pair.client->requestPayload(Silent); }), kCannotDeserialize);
    fake.join();
    // Confirms that the error came from the forged answer and not from a thread that gave up
    // waiting.
    EXPECT_TRUE(requestArrived.isSet());
}

TEST_F(ChannelTest, ConcurrentRequestsAreServedOneAfterTheOther)
{
    LocalPair pair(fastOptions());
    ASSERT_TRUE(pair.connect());
    std::atomic<int> mismatches { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 15; ++i) {
                // The sizes are 20 to 34, 50 to 64 and 80 to 94 bytes, so the first thread's
                // arrays go inline and the others' through blocks. Size and pattern argument
                // differ between requests, so an answer handed to the wrong thread shows up as a
                // mismatch.
                const QByteArray sent = pattern(20 + 30 * t + i, uint32_t(t * 100 + i));
                if (pair.client->requestPayload(Echo, sent) != sent)
                    ++mismatches;
            }
        });
    // The threads use the pair and the counter by reference, so they must end before either is
    // read or destroyed.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(mismatches.load(), 0);
}

// --- Events and handlers ----------------------------------------------------------------------

TEST_F(ChannelTest, HandlerFailureAndUnknownIdDoNotStopTheReader)
{
    // Declared before the pair, so that it outlives the client's reader, which calls the handler.
    std::atomic<int> calls { 0 };
    HandlerTable clientTable;
    clientTable[StreamPoint] = [&](const Message&, std::size_t) {
        ++calls;
        throw std::runtime_error("handler failed");
    };
    LocalPair pair(fastOptions(), std::move(clientTable));
    ASSERT_TRUE(pair.connect());
    ASSERT_TRUE(pair.host->postEvent(StreamPoint, streamPointPayload()));
    // No handler has this id. The 100 bytes don't fit inline, so dropping the event must also
    // remove a block that no handler will open.
    ASSERT_TRUE(pair.host->postEvent(4242, pattern(100, 1)));
    EXPECT_TRUE(TqnTest::waitUntil([&] { return calls.load() == 1 && pair.client->stats().droppedMessages >= 1; }));
    // The reader thread survived both the exception and the unknown id, since it is what receives
    // this answer.
    EXPECT_EQ(pair.client->requestPayload(Version), versionAnswer());
    EXPECT_TRUE(TqnTest::waitUntil([&] { return blocksOf(prefix()).empty(); }))
        << "the unknown event's block is removed";
}

TEST_F(ChannelTest, StartingASecondReaderIsAnError)
{
    MessageQueue::startHost({}, fastOptions());
    // startHost has already started the reader. A second one would take messages away from the
    // first, so it is refused until the first has stopped.
    EXPECT_THROW(MessageQueue::startReader(), std::logic_error);
    MessageQueue::stopReader();
    EXPECT_NO_THROW(MessageQueue::startReader());
}

TEST_F(ChannelTest, ShutdownRemovesTheQueues)
{
    MessageQueue::startHost({}, fastOptions());
    MessageQueue::shutdown();
    EXPECT_EQ(MessageQueue::instance(), nullptr);
    std::string error;
    // Asks for the same message size and depth as the other tests do, so the failure comes from
    // the missing name.
    EXPECT_FALSE(PosixQueue::open(clientToHostQueueName(prefix()), 56, 64, &error));
}

// --- Malformed input ------------------------------------------------------------------------

TEST_F(ChannelTest, MalformedMessagesAreDroppedAndTheHostServesOn)
{
    std::vector<std::string> log;
    std::mutex logMutex;
    // Lines may come from the reader threads, so the list is guarded. It is declared before the
    // pair and stays alive while the readers run.
    setLogSink([&](std::string_view line) {
        std::lock_guard lock(logMutex);
        log.emplace_back(line);
    });
    LocalPair pair(fastOptions());
    ASSERT_TRUE(pair.connect());
    auto peer = rawQueue(clientToHostQueueName(prefix()));
    const auto sendRaw = [&](std::vector<uint8_t> bytes, unsigned priority = 0) {
        ASSERT_EQ(peer->send(bytes.data(), bytes.size(), priority, 1s), PosixQueue::Result::Ok);
    };
    // Read after the connection stands, so that drops during the greeting don't count.
    const uint64_t droppedBefore = pair.host->stats().droppedMessages;

    // Dropped by the reader: 0 to 3 bytes, the peer's stop look-alike, id 0, unknown id, a
    // block outside the peer's range, a block together with inline bytes.
    sendRaw({});
    sendRaw({ 1 });
    sendRaw({ 0, 0 }, kStopPriority);
    sendRaw({ 1, 2, 3 });
    sendRaw({ 0, 0, 0, 0 });
    sendRaw({ 0x92, 0x10, 0, 0 }); // id 4242
    makeBlock(prefix(), 0x8001, 64);
    // CB 02 is 0x02CB, or 715, and 01 80 is 0x8001. The index lies in the host's own range, so the
    // host must ignore the block and leave it in place.
    sendRaw({ 0xCB, 0x02, 0x01, 0x80 }); // 715 naming a host block
    makeBlock(prefix(), 0x0101, 64);
    sendRaw({ 0xCB, 0x02, 0x01, 0x01, 9, 9, 9, 9 }); // 715 with block and inline bytes
    // One drop for each of the eight messages above: four of the wrong length, id 0, the unknown
    // id and the two with a wrong block.
    const uint64_t expectedDrops = 8;

    // Given to the handler, whose decoding fails: a missing block, one above the size cap, one
    // too short for its values, one claiming more than it holds.
    sendRaw({ 0xCB, 0x02, 0x02, 0x01 });
    // Growing the object by ftruncate reserves no memory for its contents, so one byte over the
    // limit costs next to nothing.
    makeBlock(prefix(), 0x0103, off_t(kMaxBlockSize) + 1);
    sendRaw({ 0xCB, 0x02, 0x03, 0x01 });
    // Four bytes hold one 32-bit value, while a move needs two.
    makeBlock(prefix(), 0x0104, 4);
    sendRaw({ 0xCB, 0x02, 0x04, 0x01 });
    makeBlock(prefix(), 0x0105, 64, 0644); // readable by others: refused
    sendRaw({ 0xCB, 0x02, 0x05, 0x01 });

    // A message above 56 bytes never enters the queue.
    std::vector<uint8_t> oversized(kMaxMessageSize + 1, 0);
    // The queue rejects the length itself, so the result is a failure and not a timeout, although
    // the queue has room.
    EXPECT_EQ(peer->send(oversized.data(), oversized.size(), 0, 100ms), PosixQueue::Result::Failed);

    // The host still serves, and only the one good move arrives.
    PayloadWriter move;
    move.writeI32(1).writeI32(2);
    ASSERT_TRUE(pair.client->post(Move, move.bytes()));
    EXPECT_EQ(pair.client->requestPayload(Version), versionAnswer());
    EXPECT_TRUE(pair.host->readerRunning());
    // An exact count: the four messages whose decoding failed had reached their handler and are
    // not drops.
    EXPECT_EQ(pair.host->stats().droppedMessages - droppedBefore, expectedDrops);
    EXPECT_EQ(
        pair.record.locked([&] { return pair.record.moves; }), (std::vector<std::pair<int32_t, int32_t>> { { 1, 2 } }));
    EXPECT_TRUE(blockExists(prefix(), 0x8001)) << "a peer cannot make the host delete its own blocks";
    // 0x0102 was never made. The refused blocks are gone as well, because openForReading unlinks
    // the name before it checks size and mode.
    for (const uint16_t index : { 0x0101, 0x0102, 0x0103, 0x0104, 0x0105 })
        EXPECT_FALSE(blockExists(prefix(), index)) << std::hex << index;
    std::lock_guard lock(logMutex);
    EXPECT_GE(log.size(), expectedDrops) << "every drop is logged";
}

TEST_F(ChannelTest, BlocksOfDroppedMessagesAreRemoved)
{
    LocalPair pair(fastOptions());
    ASSERT_TRUE(pair.connect());
    pair.host->setState(SessionState::Idle); // the host drops whatever comes now
    // Too large for a message, so the host has a block to clean up when it drops the request.
    ASSERT_TRUE(pair.client->post(Echo, pattern(100000, 5)));
    EXPECT_TRUE(TqnTest::waitUntil([&] { return pair.host->stats().droppedMessages >= 1; }));
    EXPECT_TRUE(TqnTest::waitUntil([&] { return blocksOf(prefix()).empty(); }));
}

// --- Full queues ------------------------------------------------------------------------------

TEST_F(ChannelTest, FullQueueNeverBlocksTheSender)
{
    LocalPair pair(fastOptions());
    ASSERT_TRUE(pair.connect());
    pair.client->stopReader(); // a client that no longer reads
    const long depth = pair.host->queueDepth();

    auto start = std::chrono::steady_clock::now();
    int sent = 0;
    // 200 events are far more than the queue's depth of at most 64, so most must be refused, and
    // the loop must still end quickly.
    for (int i = 0; i < 200; ++i)
        sent += pair.host->postEvent(StreamPoint, streamPointPayload()) ? 1 : 0;
    // The queue takes its depth, less the slot the client's own stop message may still hold.
    EXPECT_LE(sent, depth);
    EXPECT_GE(sent, depth - 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms) << "events never wait";

    start = std::chrono::steady_clock::now();
    // Answers, unlike events, wait a limited time for room. The 300 ms expected below come from
    // this call, since the event after it fails at once.
    EXPECT_FALSE(pair.host->answer(Version, versionAnswer()));
    EXPECT_FALSE(pair.host->postEvent(LoadData, pattern(100000, 1))) << "its block is removed again";
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, 300ms);
    EXPECT_LT(elapsed, 1500ms);
    // With 64 events sent, 136 of the 200 failed; the answer and the large event bring the total
    // to 138.
    EXPECT_GE(pair.host->stats().failedSends, uint64_t(200 - sent + 2));
    EXPECT_TRUE(blocksOf(prefix()).empty());

    // The other direction: a host that no longer reads.
    pair.host->stopReader();
    int posted = 0;
    start = std::chrono::steady_clock::now();
    // Two more posts than the queue can hold, so at least two find it full.
    for (int i = 0; i < depth + 2; ++i)
        posted += pair.client->post(Move, QByteArray(8, 0)) ? 1 : 0;
    EXPECT_LE(posted, depth);
    EXPECT_GE(posted, depth - 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    // A request that can't enter the full queue reports the same error as one that gets no answer.
    EXPECT_EQ(runtimeErrorOf([&] { pair.client->request(Version); }), kResponseTimeout);
}

// --- Stale objects and sessions -----------------------------------------------------------------

TEST_F(ChannelTest, StaleQueuesAndBlocksAreCleanedAtHostStart)
{
    // A crashed run's queues with an old greeting, odd attributes and blocks of both sides.
    std::string error;
    {
        // Two messages of 100 bytes are not the attributes the host wants, so it can't carry on
        // with this queue and must replace it.
        auto q2 = PosixQueue::create(clientToHostQueueName(prefix()), 2, 100, &error);
        ASSERT_TRUE(q2) << error;
        const uint8_t greeting[8] = { 1, 0, 0, 0, 0x31, 0x54, 0x51, 0x4E };
        ASSERT_EQ(q2->send(greeting, 8, 0, 0ms), PosixQueue::Result::Ok);
        auto q1 = PosixQueue::create(hostToClientQueueName(prefix()), 2, 56, &error);
        ASSERT_TRUE(q1) << error;
        const uint8_t junk[4] = { 7, 7, 7, 7 };
        ASSERT_EQ(q1->send(junk, 4, 1, 0ms), PosixQueue::Result::Ok);
    }
    makeBlock(prefix(), 0x0001, 10);
    makeBlock(prefix(), 0x8001, 10);
    // Has the channel's prefix but not the block stem and its four hex digits, so the sweep must
    // pass over it.
    const std::string other = "/" + prefix() + "Other";
    const int fd = ::shm_open(other.c_str(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);

    HostRecord record;
    MessageQueue::Impl* hostPtr = nullptr;
    auto host = MessageQueue::Impl::createHost(hostHandlers(hostPtr, record), fastOptions());
    hostPtr = host.get();
    host->startReader();

    EXPECT_TRUE(blocksOf(prefix()).empty());
    EXPECT_TRUE(std::filesystem::exists("/dev/shm/" + prefix() + "Other")) << "only channel blocks are swept";
    ::shm_unlink(other.c_str());
    auto q2 = rawQueue(clientToHostQueueName(prefix()));
    auto q1 = rawQueue(hostToClientQueueName(prefix()));
    ASSERT_TRUE(q1 && q2) << "fresh queues of the right message size";
    EXPECT_EQ(q1->pending(), 0);
    EXPECT_EQ(q2->pending(), 0);
    // A probe behind anything the host's reader might still take: once it is dropped, the reader
    // has seen all there was, and the stale greeting was not among it.
    const Message probe = Message::inlineMessage(Version);
    // The host is idle and drops the probe. A surviving greeting would have been dropped too, and
    // the count checked below would be 2 instead of 1.
    ASSERT_EQ(q2->send(probe.data(), probe.length, kRequestPriority, 0ms), PosixQueue::Result::Ok);
    EXPECT_TRUE(TqnTest::waitUntil([&] { return host->stats().droppedMessages >= 1; }));
    EXPECT_EQ(host->stats().droppedMessages, 1u);
    EXPECT_EQ(host->state(), SessionState::Idle);
}

TEST_F(ChannelTest, ClientRefusesQueuesItCannotTrust)
{
    struct Case {
        const char* name;
        long msgSize;
        mode_t mode;
    };
    // Each case spoils one attribute and keeps the other right, so the refusal can be traced to
    // the size or to the mode.
    for (const Case c : { Case { "WrongMessageSize", 128, 0600 }, Case { "ReadableByOthers", 56, 0644 } }) {
        for (const std::string& name : { hostToClientQueueName(prefix()), clientToHostQueueName(prefix()) }) {
            // Without the removal, O_CREAT would open the existing queue and ignore the new
            // attributes, and the second case would test the first one's queue again.
            removeQueue(name);
            mq_attr attr {};
            attr.mq_maxmsg = 2;
            attr.mq_msgsize = c.msgSize;
            const mqd_t q = ::mq_open(("/" + name).c_str(), O_CREAT | O_RDWR, c.mode, &attr);
            ASSERT_NE(q, mqd_t(-1));
            ::fchmod(int(q), c.mode);
            ::mq_close(q);
        }
        HandlerTable table;
        EXPECT_EQ(runtimeErrorOf([&] { MessageQueue::Impl::openClient(table, fastOptions()); }), kCannotConnect)
            << c.name;
    }
}

TEST_F(ChannelTest, SessionsEndAndBeginAgain)
{
    LocalPair pair(fastOptions());
    ASSERT_TRUE(pair.connect());
    // 1000 bytes need a block, so both the message and its block must be gone once the session has
    // ended.
    ASSERT_TRUE(pair.host->postEvent(LoadData, pattern(1000, 1))); // left unread for the old client
    pair.client->stopReader();
    pair.host->endSession();
    EXPECT_EQ(pair.host->state(), SessionState::Idle);
    EXPECT_TRUE(blocksOf(prefix()).empty());
    EXPECT_EQ(rawQueue(hostToClientQueueName(prefix()))->pending(), 0) << "the old client's messages are drained";
    // The queue is empty at this point, so the refusal is due to the state and not to a lack of
    // room.
    EXPECT_FALSE(pair.host->postEvent(StreamPoint, streamPointPayload())) << "nothing is sent between sessions";

    // A client that greets with the wrong value is refused.
    pair.host->beginSession();
    auto peer = rawQueue(clientToHostQueueName(prefix()));
    // Agrees with the greeting of the stale-queue test in its first four bytes and differs in the
    // last four, so the value is what gets it refused.
    const uint8_t wrong[8] = { 1, 0, 0, 0, 1, 2, 3, 4 };
    ASSERT_EQ(peer->send(wrong, 8, 0, 0ms), PosixQueue::Result::Ok);
    EXPECT_FALSE(pair.host->acceptClient(1s));
    EXPECT_EQ(pair.host->state(), SessionState::Idle);

    // The next one is served.
    pair.client->startReader();
    // The refused greeting ended the session, and connect() begins a new one before it greets.
    ASSERT_TRUE(pair.connect());
    EXPECT_EQ(pair.client->requestPayload(Version), versionAnswer());
}

TEST_F(ChannelTest, StaleAnswerBeforeTheGreetingDoesNotSpoilIt)
{
    LocalPair pair(fastOptions());
    pair.host->beginSession();
    // An answer left in the client's queue by a handler of an earlier session.
    auto q1 = rawQueue(hostToClientQueueName(prefix()));
    // A well-formed answer that belongs to no request. It is queued before the host can reply to
    // the greeting, so greet() has to get past it and go on waiting.
    const Message stale = Message::inlineMessage(Echo, "x", 1);
    ASSERT_EQ(q1->send(stale.data(), stale.length, kAnswerPriority, 0ms), PosixQueue::Result::Ok);
    auto accepted = std::async(std::launch::async, [&] { return pair.host->acceptClient(); });
    EXPECT_TRUE(pair.client->greet());
    EXPECT_TRUE(accepted.get());
}

TEST_F(ChannelTest, StaleRequestBeforeTheGreetingDoesNotSpoilIt)
{
    LocalPair pair(fastOptions());
    pair.host->beginSession();
    // A request of a client killed mid-exchange, arriving after the session began.
    auto q = rawQueue(clientToHostQueueName(prefix()));
    const Message stale = Message::inlineMessage(Echo, "x", 1);
    // Taken before the send, so that a fast reader can't raise the count first and leave the wait
    // below without a change to see.
    const uint64_t droppedBefore = pair.host->stats().droppedMessages;
    ASSERT_EQ(q->send(stale.data(), stale.length, kRequestPriority, 0ms), PosixQueue::Result::Ok);
    // The host's reader takes it, and drops it, before the client greets.
    ASSERT_TRUE(TqnTest::waitUntil([&] { return pair.host->stats().droppedMessages > droppedBefore; }));
    // Unlike a greeting with the wrong value, a dropped request must leave the begun session open,
    // so no second beginSession is needed here.
    auto accepted = std::async(std::launch::async, [&] { return pair.host->acceptClient(); });
    EXPECT_TRUE(pair.client->greet());
    EXPECT_TRUE(accepted.get());
}

} // namespace channel_test
} // namespace
