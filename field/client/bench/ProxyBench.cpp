// The proxies beside the bare channel, in one run, against a host endpoint in this process:
//   Proxy_Version1301        request 1301 through Version::programVersion
//   Bare_Request1301         the same request through the endpoint's requestPayload
//   Proxy_StreamIntoGuiSlot  events 633 through Encoders::streamPt into a GUI-thread slot
//   Bare_StreamCounting      the same events into a bare counting handler
// Goals: the proxy's request within 1.2 x the bare one; the GUI slot at least half the bare
// handler's events per second. points_per_wake: how many points one wake of the GUI thread
// delivers.

#include "client/ServiceProxies.h"
#include "ipc/MessageIds.h"
#include "ipc/MessageQueue.h"
#include "ipc/PayloadCodec.h"
#include "ipc/SharedBlock.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

using namespace Tqn::Ipc;

namespace {

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "bench_fieldclient";
    static char* argv[] = { name, nullptr };
    // Never destroyed: the static endpoints may still reach it at exit.
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return *app;
}

// A host endpoint that answers 1301 and streams points on demand; the client is the
// process-wide endpoint.
class BenchHost {
public:
    BenchHost()
    {
        static int counter = 0;
        m_prefix = "tqnb" + std::to_string(::getpid()) + "x" + std::to_string(counter++) + "_";
        ::setenv("TRACELON_IPC_PREFIX", m_prefix.c_str(), 1);
        m_options = ChannelOptions::fromEnvironment();
        HandlerTable table;
        table[wireId(VersionMsg::ProgramVersion)] = [this](const Message&, std::size_t) {
            m_host->answer(wireId(VersionMsg::ProgramVersion),
                PayloadWriter()
                    .writeBool(true)
                    .writeString(QStringLiteral("4.2.4-3"))
                    .writeString(QStringLiteral("(r)"))
                    .take());
        };
        m_host = MessageQueue::Impl::createHost(std::move(table), m_options);
        m_host->startReader();
        m_host->beginSession();
    }
    ~BenchHost()
    {
        m_host->stopReader();
        m_host.reset();
        removeQueue(hostToClientQueueName(m_options.prefix));
        removeQueue(clientToHostQueueName(m_options.prefix));
        SharedBlock::sweep(m_options.prefix);
    }
    template <class Connect> void accept(Connect connect)
    {
        std::thread t([this] { m_host->acceptClient(); });
        connect(m_options);
        t.join();
    }
    void stream(int count)
    {
        const QByteArray p = PayloadWriter().writeDouble(1).writeDouble(2).writeDouble(3).take();
        for (int i = 0; i < count; ++i)
            m_host->sendPayload(wireId(EncoderMsg::PointEvent), p, kRequestPriority, std::chrono::milliseconds(2000));
    }

private:
    std::string m_prefix;
    ChannelOptions m_options;
    std::unique_ptr<MessageQueue::Impl> m_host;
};

void Proxy_Version1301(benchmark::State& state)
{
    BenchHost host;
    auto proxies = std::make_unique<ServiceProxies>();
    host.accept([&](const ChannelOptions& o) { buildServiceProxies(*proxies, o); });
    QString version, release;
    for (auto _ : state)
        benchmark::DoNotOptimize(proxies->version->programVersion(version, release));
    proxies.reset();
}
BENCHMARK(Proxy_Version1301);

void Bare_Request1301(benchmark::State& state)
{
    BenchHost host;
    HandlerTable table;
    host.accept([&](const ChannelOptions& o) { MessageQueue::connectClient(table, o); });
    for (auto _ : state)
        benchmark::DoNotOptimize(requestPayload(wireId(VersionMsg::ProgramVersion)));
    MessageQueue::shutdown();
}
BENCHMARK(Bare_Request1301);

constexpr int kEvents = 2000;

// Counts the queued calls delivered to one object: each is one wake of its thread.
class WakeCounter : public QObject {
public:
    int64_t wakes = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++wakes;
        return QObject::eventFilter(watched, event);
    }
};

void Proxy_StreamIntoGuiSlot(benchmark::State& state)
{
    QCoreApplication& app = application();
    BenchHost host;
    auto proxies = std::make_unique<ServiceProxies>();
    host.accept([&](const ChannelOptions& o) { buildServiceProxies(*proxies, o); });
    WakeCounter counter;
    proxies->encoders->installEventFilter(&counter);
    QObject receiver;
    int received = 0;
    QObject::connect(
        proxies->encoders.get(), &Encoders::streamPt, &receiver, [&](double, double, double) { ++received; });
    for (auto _ : state) {
        received = 0;
        std::thread sender([&] { host.stream(kEvents); });
        while (received < kEvents)
            app.processEvents(QEventLoop::AllEvents, 1);
        sender.join();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kEvents);
    // How many points one wake of the GUI thread delivers, on average.
    state.counters["points_per_wake"]
        = double(int64_t(state.iterations()) * kEvents) / double(std::max<int64_t>(counter.wakes, 1));
    proxies->encoders->removeEventFilter(&counter);
    proxies.reset();
}
BENCHMARK(Proxy_StreamIntoGuiSlot)->UseRealTime();

void Bare_StreamCounting(benchmark::State& state)
{
    BenchHost host;
    std::atomic<int> received { 0 };
    HandlerTable table;
    table[wireId(EncoderMsg::PointEvent)] = [&received](const Message&, std::size_t) { ++received; };
    host.accept([&](const ChannelOptions& o) { MessageQueue::connectClient(table, o); });
    for (auto _ : state) {
        received = 0;
        std::thread sender([&] { host.stream(kEvents); });
        while (received.load() < kEvents)
            std::this_thread::yield();
        sender.join();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kEvents);
    MessageQueue::shutdown();
}
BENCHMARK(Bare_StreamCounting)->UseRealTime();

} // namespace
