// Round trips through the channel beside bare queues and a bare shared-memory copy between the
// same two processes, in one run:
//   Channel_RoundTrip56      a 56-byte request and its 56-byte answer through the channel
//   BarePosixMq_PingPong56   the same bytes through two bare kernel queues
//   BareBoostMq_PingPong56   the same through two boost::interprocess::message_queue
//   Channel_Echo1MB          1 MB request and 1 MB answer, both through shared blocks
//   BareShm_Echo1MB          1 MB each way through bare shared memory with queue notices
// The second process is a fork of this one; it serves until told to quit.

#include "ipc/MessageQueue.h"
#include "ipc/PayloadCodec.h"
#include "ipc/PosixQueue.h"

#include "../tests/peer/TestProtocol.h"

#include <benchmark/benchmark.h>
#include <boost/interprocess/ipc/message_queue.hpp>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Tqn::Ipc;
using namespace IpcTestProtocol;
using namespace std::chrono_literals;
namespace bip = boost::interprocess;

namespace {

constexpr std::size_t kSmall = 56;
constexpr std::size_t kLarge = std::size_t(1) << 20;

// The process id keeps simultaneous runs apart, and the tag keeps the benchmarks of one run apart.
// Callers build the prefix before they fork, so parent and child agree on the names.
std::string uniquePrefix(const char* what)
{
    return std::string("tqnbench") + std::to_string(::getpid()) + what + "_";
}

// Runs `serve` in a child process; the child ends when the parent dies at the latest.
template <typename F> pid_t forkServer(int readyFd, F serve)
{
    // The child gets a copy of the parent's memory and descriptors, which is how the lambdas can
    // use queues opened before this call.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // When the served function returns, _exit ends the child without running the exit handlers
        // and static destructors it copied from the parent.
        serve(readyFd);
        ::_exit(0);
    }
    return pid;
}

// The pipe holds the byte until it is read, so it doesn't matter whether the parent is already
// waiting.
void signalReady(int fd)
{
    const char c = 'r';
    [[maybe_unused]] const auto n = ::write(fd, &c, 1);
}

bool waitReady(int fd)
{
    char c = 0;
    return ::read(fd, &c, 1) == 1;
}

// Polls for the child 500 times with 2 ms between tries, about one second, then kills it. The
// last, blocking wait collects the killed child, so no zombie is left for the next repetition.
void reap(pid_t pid)
{
    int status = 0;
    for (int i = 0; i < 500; ++i) {
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(2ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
}

// --- The channel -------------------------------------------------------------------------------

void runChannel(benchmark::State& state, std::size_t payloadSize)
{
    // The prefix enters the environment before the fork, so the host in the child and the client
    // in the parent both take it from there.
    const std::string prefix = uniquePrefix("ch");
    ::setenv("TRACELON_IPC_PREFIX", prefix.c_str(), 1);
    int fds[2];
    if (::pipe(fds) != 0) {
        state.SkipWithError("pipe");
        return;
    }
    const pid_t child = forkServer(fds[1], [](int ready) {
        HostRecord record;
        // The handler table is needed before an endpoint exists, so the variable is passed first
        // and assigned from startHost's result.
        MessageQueue::Impl* endpoint = nullptr;
        endpoint = MessageQueue::startHost(hostHandlers(endpoint, record));
        endpoint->beginSession();
        // Sent after beginSession, because a host without a session drops the client's greeting.
        signalReady(ready);
        if (!endpoint->acceptClient(10s))
            return;
        // The flag is read under the record's lock because it is set while the endpoint serves
        // messages. This poll delays the shutdown by about a millisecond but is not part of a
        // timed round trip.
        while (!record.locked([&] { return record.quit; }))
            std::this_thread::sleep_for(1ms);
        MessageQueue::shutdown();
    });
    if (!waitReady(fds[0])) {
        state.SkipWithError("server did not start");
        return;
    }
    HandlerTable table;
    try {
        MessageQueue::connectClient(table);
        // A 56-byte message carries 52 payload bytes: a 48-byte array with its length.
        const QByteArray payload = pattern(int(payloadSize == kSmall ? 48 : payloadSize), 1);
        for (auto _ : state) {
            // Waits for the complete answer, so one iteration is one round trip and no two
            // requests overlap.
            QByteArray answer = requestPayload(Echo, payload);
            benchmark::DoNotOptimize(answer.data());
        }
        // Lets the child leave its polling loop and shut its endpoint down, so that reap finds it
        // finished.
        sendIpcMessage(Quit);
    }
    catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    // The function runs again in this process for the next repetition, so the process-wide
    // endpoint is cleared first.
    MessageQueue::setInstance(nullptr);
    reap(child);
    ::close(fds[0]);
    ::close(fds[1]);
    // The payload crosses twice per iteration: 2 x 1,048,576 = 2,097,152 bytes. The small case
    // reports time alone.
    if (payloadSize > kSmall)
        state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(2 * payloadSize));
}

void Channel_RoundTrip56(benchmark::State& state)
{
    runChannel(state, kSmall);
}
void Channel_Echo1MB(benchmark::State& state)
{
    runChannel(state, kLarge);
}

// --- Bare kernel queues ------------------------------------------------------------------------

struct BareQueues {
    // The first name belongs to toServer, the second to toClient. One queue per direction keeps a
    // process from receiving its own message.
    std::string a, b;
    std::unique_ptr<PosixQueue> toServer, toClient;
};

void BarePosixMq_PingPong56(benchmark::State& state)
{
    const std::string prefix = uniquePrefix("mq");
    BareQueues q { prefix + "A", prefix + "B", nullptr, nullptr };
    std::string error;
    // Clears names left by an earlier run with the same process id, before the queues are made.
    PosixQueue::remove(q.a);
    PosixQueue::remove(q.b);
    // Room for 64 messages of 56 bytes; with one message in flight the queue doesn't fill, so the
    // sends don't wait for space.
    q.toServer = PosixQueue::create(q.a, 64, long(kSmall), &error);
    q.toClient = PosixQueue::create(q.b, 64, long(kSmall), &error);
    if (!q.toServer || !q.toClient) {
        state.SkipWithError(error.c_str());
        return;
    }
    int fds[2];
    if (::pipe(fds) != 0)
        return;
    const pid_t child = forkServer(fds[1], [&](int ready) {
        signalReady(ready);
        uint8_t buffer[kSmall];
        for (;;) {
            std::size_t n = 0;
            unsigned priority = 0;
            // A first byte of 0xFF is the order to quit. The five-second limit also ends the child
            // when the parent stops sending.
            if (q.toServer->receive(buffer, sizeof buffer, n, priority, 5s) != PosixQueue::Result::Ok
                || buffer[0] == 0xFF)
                return;
            q.toClient->send(buffer, n, 1, 5s);
        }
    });
    waitReady(fds[0]);
    // The first byte must differ from 0xFF, or the server would quit instead of echoing.
    uint8_t message[kSmall] = { 1, 2 };
    uint8_t answer[kSmall];
    for (auto _ : state) {
        std::size_t n = 0;
        unsigned priority = 0;
        q.toServer->send(message, sizeof message, 0, 5s);
        q.toClient->receive(answer, sizeof answer, n, priority, 5s);
        benchmark::DoNotOptimize(answer[0]);
    }
    // After the timed loop the same buffer becomes the quit message, so the server is gone before
    // the names are removed.
    message[0] = 0xFF;
    q.toServer->send(message, sizeof message, 0, 5s);
    reap(child);
    PosixQueue::remove(q.a);
    PosixQueue::remove(q.b);
    ::close(fds[0]);
    ::close(fds[1]);
}

// --- Bare Boost queues ---------------------------------------------------------------------------

void BareBoostMq_PingPong56(benchmark::State& state)
{
    const std::string prefix = uniquePrefix("bq");
    const std::string a = prefix + "A", b = prefix + "B";
    bip::message_queue::remove(a.c_str());
    bip::message_queue::remove(b.c_str());
    // create_only throws when the name exists, hence the two removals above. The queue lives in
    // shared memory, so the child uses the same one through its inherited mapping.
    bip::message_queue toServer(bip::create_only, a.c_str(), 64, kSmall, bip::permissions(0600));
    bip::message_queue toClient(bip::create_only, b.c_str(), 64, kSmall, bip::permissions(0600));
    int fds[2];
    if (::pipe(fds) != 0)
        return;
    const pid_t child = forkServer(fds[1], [&](int ready) {
        signalReady(ready);
        uint8_t buffer[kSmall];
        for (;;) {
            bip::message_queue::size_type n = 0;
            unsigned priority = 0;
            // This receive has no time limit, unlike the kernel queue's; the loop ends with the
            // 0xFF message or with the parent's death.
            toServer.receive(buffer, sizeof buffer, n, priority);
            if (buffer[0] == 0xFF)
                return;
            toClient.send(buffer, n, 1);
        }
    });
    waitReady(fds[0]);
    uint8_t message[kSmall] = { 1, 2 };
    uint8_t answer[kSmall];
    for (auto _ : state) {
        bip::message_queue::size_type n = 0;
        unsigned priority = 0;
        toServer.send(message, sizeof message, 0);
        toClient.receive(answer, sizeof answer, n, priority);
        benchmark::DoNotOptimize(answer[0]);
    }
    message[0] = 0xFF;
    toServer.send(message, sizeof message, 0);
    reap(child);
    bip::message_queue::remove(a.c_str());
    bip::message_queue::remove(b.c_str());
    ::close(fds[0]);
    ::close(fds[1]);
}

// --- Bare shared memory ------------------------------------------------------------------------

// Writes a block under `name` with `size` bytes from `data`.
void writeBlock(const std::string& name, const uint8_t* data, std::size_t size)
{
    // O_EXCL makes a leftover block an error. The same name can be used in the next iteration
    // because readBlock has unlinked it by then.
    const int fd = ::shm_open(name.c_str(), O_CREAT | O_EXCL | O_RDWR, 0600);
    // Aborts because the other process would otherwise wait for a block that doesn't exist.
    if (fd < 0 || ::ftruncate(fd, off_t(size)) != 0)
        std::abort();
    void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    std::memcpy(p, data, size);
    ::munmap(p, size);
    ::close(fd);
}

// Reads and removes the block under `name` into `out`.
void readBlock(const std::string& name, std::vector<uint8_t>& out)
{
    const int fd = ::shm_open(name.c_str(), O_RDONLY, 0);
    if (fd < 0)
        std::abort();
    ::shm_unlink(name.c_str());
    // The length comes from the caller's vector, which must already have the block's size; an
    // empty vector would ask for an empty mapping.
    const void* p = ::mmap(nullptr, out.size(), PROT_READ, MAP_SHARED, fd, 0);
    std::memcpy(out.data(), p, out.size());
    ::munmap(const_cast<void*>(p), out.size());
    ::close(fd);
}

void BareShm_Echo1MB(benchmark::State& state)
{
    const std::string prefix = uniquePrefix("shm");
    BareQueues q { prefix + "A", prefix + "B", nullptr, nullptr };
    std::string error;
    q.toServer = PosixQueue::create(q.a, 64, long(kSmall), &error);
    q.toClient = PosixQueue::create(q.b, 64, long(kSmall), &error);
    if (!q.toServer || !q.toClient) {
        state.SkipWithError(error.c_str());
        return;
    }
    // shm_open wants a leading slash. Each direction has its own name, so the answer can't collide
    // with the request.
    const std::string up = "/" + prefix + "up", down = "/" + prefix + "down";
    int fds[2];
    if (::pipe(fds) != 0)
        return;
    const pid_t child = forkServer(fds[1], [&](int ready) {
        signalReady(ready);
        std::vector<uint8_t> buffer(kLarge);
        uint8_t notice[kSmall];
        for (;;) {
            std::size_t n = 0;
            unsigned priority = 0;
            if (q.toServer->receive(notice, sizeof notice, n, priority, 5s) != PosixQueue::Result::Ok
                || notice[0] == 0xFF)
                return;
            // The order matters: the answer block must be complete before its notice goes out,
            // because the parent opens it as soon as the notice arrives.
            readBlock(up, buffer);
            writeBlock(down, buffer.data(), buffer.size());
            q.toClient->send(notice, 4, 1, 5s);
        }
    });
    waitReady(fds[0]);
    const QByteArray payload = pattern(int(kLarge), 1);
    std::vector<uint8_t> answer(kLarge);
    // The server echoes these four bytes and the receive below writes them back here, so the first
    // byte stays 1 until the loop ends.
    uint8_t notice[kSmall] = { 1, 0, 1, 0 };
    for (auto _ : state) {
        std::size_t n = 0;
        unsigned priority = 0;
        // The block is written before the notice, as on the server's side.
        writeBlock(up, reinterpret_cast<const uint8_t*>(payload.constData()), kLarge);
        q.toServer->send(notice, 4, 0, 5s);
        q.toClient->receive(notice, sizeof notice, n, priority, 5s);
        readBlock(down, answer);
        benchmark::DoNotOptimize(answer.data());
    }
    notice[0] = 0xFF;
    q.toServer->send(notice, 4, 0, 5s);
    reap(child);
    PosixQueue::remove(q.a);
    PosixQueue::remove(q.b);
    ::close(fds[0]);
    ::close(fds[1]);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(2 * kLarge));
}

} // namespace

// Real time is used because half of each round trip runs in the other process, whose CPU time this
// one doesn't see. Five repetitions are reported as aggregates.
BENCHMARK(Channel_RoundTrip56)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BarePosixMq_PingPong56)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BareBoostMq_PingPong56)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
// The 1 MB cases run three repetitions; both use the same settings so that their figures compare.
BENCHMARK(Channel_Echo1MB)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BareShm_Echo1MB)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
