// The proxies against a recording host endpoint: what goes on the wire, byte for byte, how
// answers and events are decoded, and the request errors with injected waits.

#include "RecordingHost.h"

#include "client/ServiceProxies.h"
#include "ipc/MessageIds.h"
#include "ipc/PayloadCodec.h"
#include "measurement/calibration/MsrCalib.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QThread>

#include <atomic>
#include <chrono>
#include <dirent.h>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

namespace {
namespace proxy_wire_test {

using namespace ClientTest;
using Tqn::Ipc::PayloadWriter;
using Tqn::Ipc::ServiceProxies;

QByteArray unhex(const char* text)
{
    return QByteArray::fromHex(text);
}

QString units(int n)
{
    return QString(n, QLatin1Char('a'));
}

// "18000000" + "6100" x n: the wire form of a string of n 'a'.
QByteArray stringWire(int n)
{
    QByteArray out(4, '\0');
    out[0] = char(n);
    for (int i = 0; i < n; ++i)
        out += unhex("6100");
    return out;
}

int threadCount()
{
    int n = 0;
    if (DIR* dir = ::opendir("/proc/self/task")) {
        while (const dirent* e = ::readdir(dir))
            n += e->d_name[0] != '.' ? 1 : 0;
        ::closedir(dir);
    }
    return n;
}

class ProxyWire : public ChannelFixture {
protected:
    void connect(RecordingHost& host, ServiceProxies& proxies)
    {
        host.recordAll();
        host.accept([&] { Tqn::Ipc::buildServiceProxies(proxies, fastOptions()); });
    }
};

struct WireRow {
    const char* name;
    std::function<void(ServiceProxies&)> action;
    uint16_t id;
    std::size_t length; // of the queue message
    std::size_t blockSize; // 0: inline
    QByteArray payload;
    QByteArray answer; // for requests
};

class WireTable : public ProxyWire, public ::testing::WithParamInterface<WireRow> { };

TEST_P(WireTable, SendsExactlyTheseBytes)
{
    const WireRow& row = GetParam();
    RecordingHost host(fastOptions());
    ServiceProxies proxies;
    if (!row.answer.isNull())
        host.setAnswer(onWire(row.id), row.answer);
    connect(host, proxies);
    row.action(proxies);
    const Sent s = host.last(onWire(row.id));
    EXPECT_EQ(s.length, row.length);
    EXPECT_EQ(s.blockSize, row.blockSize);
    EXPECT_EQ(s.payload.toHex().toStdString(), row.payload.toHex().toStdString());
}

QByteArray bytesOf(int n)
{
    return QByteArray(n, char(0x5A));
}

QByteArray byteArrayWire(int n)
{
    return PayloadWriter().writeI32(n).take() + bytesOf(n);
}

const WireRow kWireRows[] = {
    { "String24UnitsInline", [](ServiceProxies& p) { p.host->openInHost(units(24)); }, 718, 56, 0, stringWire(24), {} },
    { "String25UnitsInBlock", [](ServiceProxies& p) { p.host->openInHost(units(25)); }, 718, 4, 54, stringWire(25),
        {} },
    { "ByteArray48Inline", [](ServiceProxies& p) { p.host->setMeasurement(bytesOf(48)); }, 719, 56, 0,
        byteArrayWire(48), unhex("01") },
    { "ByteArray49InBlock", [](ServiceProxies& p) { p.host->setMeasurement(bytesOf(49)); }, 719, 4, 53,
        byteArrayWire(49), unhex("01") },
    { "WindowMovedTwelveBytes", [](ServiceProxies& p) { p.host->windowMoved(QPoint(120, -5)); }, 715, 12, 0,
        unhex("78000000fbffffff"), {} },
    { "SaveMeasurement23UnitsInline", [](ServiceProxies& p) { p.host->saveMeasurement(units(23), true); }, 720, 55, 0,
        stringWire(23) + unhex("01"), {} },
    { "SaveMeasurement24UnitsInBlock", [](ServiceProxies& p) { p.host->saveMeasurement(units(24), false); }, 720, 4, 53,
        stringWire(24) + unhex("00"), {} },
    { "FindDeviceByPen30UnitsInBlock", [](ServiceProxies& p) { EXPECT_EQ(p.blueTooth->findDeviceByPen(units(30)), 5); },
        203, 4, 64, stringWire(30), unhex("05000000") },
    { "UpdateDevicesTwoNames",
        [](ServiceProxies& p) {
            p.blueTooth->updateDevices({ QStringLiteral("abcde"), QStringLiteral("fghij") });
        },
        214, 36, 0,
        unhex("02000000"
              "05000000"
              "61006200630064006500"
              "05000000"
              "66006700680069006a00"),
        {} },
    { "SetBatWarnUShort", [](ServiceProxies& p) { EXPECT_TRUE(p.power->setBatWarn(3400)); }, 906, 6, 0, unhex("480d"),
        unhex("01") },
    { "ConfirmBeepDefaultByte", [](ServiceProxies& p) { p.sound->confirmBeep(); }, 1503, 5, 0, unhex("00"), {} },
    { "GetDeviceIndex",
        [](ServiceProxies& p) {
            QString name, pen;
            Tqn::Ipc::BtDeviceType type = 0;
            qulonglong address = 0;
            EXPECT_TRUE(p.blueTooth->getDevice(2, name, type, address, pen));
            EXPECT_EQ(name, QStringLiteral("Pen"));
            EXPECT_EQ(type, 3);
            EXPECT_EQ(address, 0x1122334455667788ull);
            EXPECT_EQ(pen, QStringLiteral("P1"));
        },
        204, 8, 0, unhex("02000000"),
        PayloadWriter()
            .writeBool(true)
            .writeString(QStringLiteral("Pen"))
            .writeI32(3)
            .writeU64(0x1122334455667788ull)
            .writeString(QStringLiteral("P1"))
            .take() },
    { "SetProgramUnitNineBytes", [](ServiceProxies&) { EXPECT_TRUE(Tqn::Ipc::setProgramUnit(4, 3)); }, 106, 9, 0,
        unhex("0400000003"), unhex("01") },
    { "RegisterProgramTwoStrings",
        [](ServiceProxies&) {
            EXPECT_TRUE(Tqn::Ipc::registerProgram(
                Tqn::Ipc::ProgramListMsg::RegisterLanguage, QStringLiteral("English"), units(2)));
        },
        102, 4 + 8 + 2 * 9, 0, PayloadWriter().writeString(QStringLiteral("English")).writeString(units(2)).take(),
        unhex("01") },
};

INSTANTIATE_TEST_SUITE_P(
    Wire, WireTable, ::testing::ValuesIn(kWireRows), [](const auto& row) { return std::string(row.param.name); });

TEST_F(ProxyWire, BeepsFollowTheLockAndTestVolumeIgnoresIt)
{
    RecordingHost host(fastOptions());
    ServiceProxies proxies;
    connect(host, proxies);
    proxies.sound->lock();
    proxies.sound->errorBeep(true);
    proxies.sound->testVolume(5);
    const Sent volume = host.last(SoundMsg::TestVolume);
    EXPECT_EQ(volume.length, 8u);
    EXPECT_EQ(volume.payload, unhex("05000000"));
    EXPECT_EQ(host.count(SoundMsg::ErrorBeep), 0u);
    proxies.sound->unlock();
    proxies.sound->errorBeep(true);
    EXPECT_EQ(host.last(SoundMsg::ErrorBeep).payload, unhex("01"));
}

// --- Events ----------------------------------------------------------------------------------------

struct Recorded {
    std::mutex mutex;
    std::vector<QString> lines;
    void add(const QString& line)
    {
        std::lock_guard lock(mutex);
        lines.push_back(line);
    }
    bool has(const QString& line)
    {
        std::lock_guard lock(mutex);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

QString flagText(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

void recordEvents(ServiceProxies& p, Recorded& r)
{
    using namespace Tqn::Ipc;
    // No context object: the lambdas run on the reader thread, as the handler emits.
    QObject::connect(p.cifsMount.get(), &CifsMount::mntEvent, [&r](QString n, uchar st, uchar err, int lx) {
        r.add(QStringLiteral("306 %1 %2 %3 %4").arg(n).arg(st).arg(err).arg(lx));
    });
    QObject::connect(p.devNotifier.get(), &DevNotifier::netItfEvent, [&r](int i, uchar t, uchar s, uchar e, int up) {
        r.add(QStringLiteral("508 %1 %2 %3 %4 %5").arg(i).arg(t).arg(s).arg(e).arg(up));
    });
    QObject::connect(p.power.get(), &Power::batChanged,
        [&r](ushort m, ushort pc, ushort v) { r.add(QStringLiteral("907 %1 %2 %3").arg(m).arg(pc).arg(v)); });
    QObject::connect(p.remoteControl.get(), &RemoteControl::butAction,
        [&r](int b, bool l) { r.add(QStringLiteral("1005 %1 %2").arg(b).arg(flagText(l))); });
    QObject::connect(p.encoders.get(), &Encoders::streamPt,
        [&r](double x, double y, double z) { r.add(QStringLiteral("633 %1 %2 %3").arg(x).arg(y).arg(z)); });
    QObject::connect(p.encoders.get(), &Encoders::motionDetected,
        [&r](uchar t, int i) { r.add(QStringLiteral("638 %1 %2").arg(t).arg(i)); });
    QObject::connect(p.host.get(), &Host::loadSettings,
        [&r](int unit, int currency, bool eu, int color, int fontSize, int ld, int ad, bool canSave, QByteArray icon,
            QByteArray info, QString library, QByteArray filter) {
            r.add(QStringLiteral("723 %1 %2 %3 %4 %5 %6 %7 %8 [%9]")
                      .arg(unit)
                      .arg(currency)
                      .arg(flagText(eu))
                      .arg(color)
                      .arg(fontSize)
                      .arg(ld)
                      .arg(ad)
                      .arg(flagText(canSave))
                      .arg(library)
                + QStringLiteral(" %1 %2 %3").arg(icon.size()).arg(info.size()).arg(filter.size()));
        });
    QObject::connect(
        p.host.get(), &Host::loadMeasurement, [&r](QString project, QString file, QByteArray c, QByteArray i) {
            r.add(QStringLiteral("722 %1 %2 %3 %4").arg(project, file).arg(c.size()).arg(i.size()));
        });
    QObject::connect(p.host.get(), &Host::saveMeasurementResponse,
        [&r](bool exists, QString error) { r.add(QStringLiteral("721 %1 %2").arg(flagText(exists), error)); });
}

struct EventRow {
    const char* name;
    uint16_t id;
    QByteArray payload; // sent through the endpoint (inline or block)
    QString expected;
};

class EventTable : public ProxyWire, public ::testing::WithParamInterface<EventRow> { };

TEST_P(EventTable, DecodesToTheSignal)
{
    const EventRow& row = GetParam();
    RecordingHost host(fastOptions());
    ServiceProxies proxies;
    Recorded r;
    recordEvents(proxies, r);
    connect(host, proxies);
    ASSERT_TRUE(host.endpoint().postEvent(row.id, row.payload));
    // Stream points are emitted on the proxy's thread: the loop runs while waiting.
    EXPECT_TRUE(pumpUntil([&] { return r.has(row.expected); })) << row.expected.toStdString();
}

QByteArray settings723(const QString& library)
{
    return PayloadWriter()
        .writeI32(3)
        .writeI32(2)
        .writeBool(true)
        .writeI32(0xFF00)
        .writeI32(12)
        .writeI32(1)
        .writeI32(2)
        .writeBool(false)
        .writeByteArray({})
        .writeByteArray({})
        .writeString(library)
        .writeByteArray({})
        .take();
}

const EventRow kEventRows[] = {
    { "Mount306", 306,
        PayloadWriter().writeString(QStringLiteral("share")).writeI32(2).writeI32(0).writeI32(-13).take(),
        QStringLiteral("306 share 2 0 -13") },
    { "Mount306LowBytes", 306,
        PayloadWriter().writeString(QStringLiteral("s")).writeI32(0x102).writeI32(0x1FF).writeI32(7).take(),
        QStringLiteral("306 s 2 255 7") },
    { "NetItf508", 508, PayloadWriter().writeI32(1).writeU8(2).writeU8(3).writeU8(4).writeI32(5).take(),
        QStringLiteral("508 1 2 3 4 5") },
    { "Battery907", 907, PayloadWriter().writeU16(2).writeU16(80).writeU16(7900).take(),
        QStringLiteral("907 2 80 7900") },
    { "Button1005", 1005, PayloadWriter().writeI32(1).writeU8(0).take(), QStringLiteral("1005 1 false") },
    { "Point633", 633, PayloadWriter().writeDouble(1.5).writeDouble(-2.0).writeDouble(0.25).take(),
        QStringLiteral("633 1.5 -2 0.25") },
    { "ShortPoint633GivesZeros", 633, PayloadWriter().writeDouble(1.5).writeRaw("\1\2\3", 3).take(),
        QStringLiteral("633 1.5 0 0") },
    { "Motion638NineBytes", 638, PayloadWriter().writeU8(4).writeI32(-7).take(), QStringLiteral("638 4 -7") },
    { "OverlongNameEndsTheDecode306", 306, PayloadWriter().writeI32(1000).writeI32(2).writeI32(3).take(),
        QStringLiteral("306  0 0 0") },
    { "EmptySettings723Inline", 723, settings723({}), QStringLiteral("723 3 2 true 65280 12 1 2 false [] 0 0 0") },
    { "Settings723InBlock", 723, settings723(units(20)),
        QStringLiteral("723 3 2 true 65280 12 1 2 false [%1] 0 0 0").arg(units(20)) },
    { "Measurement722InBlock", 722,
        PayloadWriter()
            .writeString(QStringLiteral("P"))
            .writeString(QStringLiteral("f.tqm"))
            .writeByteArray(bytesOf(100))
            .writeByteArray(bytesOf(3))
            .take(),
        QStringLiteral("722 P f.tqm 100 3") },
    { "SaveResponse721", 721, PayloadWriter().writeBool(true).writeString(QStringLiteral("locked")).take(),
        QStringLiteral("721 true locked") },
};

INSTANTIATE_TEST_SUITE_P(
    Events, EventTable, ::testing::ValuesIn(kEventRows), [](const auto& row) { return std::string(row.param.name); });

TEST_F(ProxyWire, StreamedPointsReachAGuiThreadSlotQueuedAndInOrder)
{
    RecordingHost host(fastOptions());
    ServiceProxies proxies;
    connect(host, proxies);
    QObject receiver; // lives in this (the GUI) thread
    std::vector<double> xs;
    bool allOnGuiThread = true;
    QObject::connect(proxies.encoders.get(), &Tqn::Ipc::Encoders::streamPt, &receiver, [&](double x, double, double) {
        allOnGuiThread = allOnGuiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        xs.push_back(x);
    });
    constexpr int kPoints = 200;
    for (int i = 0; i < kPoints; ++i) {
        const QByteArray p = PayloadWriter().writeDouble(i).writeDouble(0).writeDouble(0).take();
        ASSERT_TRUE(
            TqnTest::waitUntil([&] { return host.endpoint().postEvent(Tqn::Ipc::wireId(EncoderMsg::PointEvent), p); }));
    }
    ASSERT_TRUE(pumpUntil([&] { return xs.size() == kPoints; }));
    EXPECT_TRUE(allOnGuiThread);
    for (int i = 0; i < kPoints; ++i)
        EXPECT_EQ(int(xs[std::size_t(i)]), i);
}

// Counts the queued calls delivered to one object: each is one wake of its thread.
class QueuedCallCounter : public QObject {
public:
    int calls = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++calls;
        return QObject::eventFilter(watched, event);
    }
};

QByteArray pointPayload(double x)
{
    return PayloadWriter().writeDouble(x).writeDouble(0).writeDouble(0).take();
}

uint64_t handledEvents()
{
    return Tqn::Ipc::MessageQueue::instance()->stats().handled;
}

// Sends the events in order, waiting while the client's queue is full, and waits until the
// reader handed them all to their handlers; the GUI thread's loop does not run meanwhile.
void sendAndWaitHandled(RecordingHost& host, const std::vector<std::pair<uint16_t, QByteArray>>& events)
{
    const uint64_t before = handledEvents();
    for (const auto& [id, payload] : events)
        ASSERT_TRUE(TqnTest::waitUntil([&] { return host.endpoint().postEvent(id, payload); }));
    ASSERT_TRUE(TqnTest::waitUntil([&] { return handledEvents() >= before + events.size(); }));
}

TEST_F(ProxyWire, PointsAndOtherEventsReachAGuiThreadReceiverInTheOrderSentInOneWakePerRun)
{
    RecordingHost host(fastOptions());
    ServiceProxies proxies;
    connect(host, proxies);
    QueuedCallCounter wakes;
    proxies.encoders->installEventFilter(&wakes);
    QObject receiver;
    std::vector<QString> seen;
    QObject::connect(proxies.encoders.get(), &Tqn::Ipc::Encoders::streamPt, &receiver,
        [&](double x, double, double) { seen.push_back(QStringLiteral("633 %1").arg(x)); });
    QObject::connect(proxies.power.get(), &Tqn::Ipc::Power::batChanged, &receiver,
        [&](ushort, ushort, ushort volts) { seen.push_back(QStringLiteral("907 %1").arg(volts)); });
    QObject::connect(proxies.temperature.get(), &Tqn::Ipc::Temperature::tempUpdate, &receiver,
        [&](double t) { seen.push_back(QStringLiteral("1201 %1").arg(t)); });
    QObject::connect(proxies.remoteControl.get(), &Tqn::Ipc::RemoteControl::butAction, &receiver,
        [&](int button, bool) { seen.push_back(QStringLiteral("1005 %1").arg(button)); });

    // Four runs of points, each ended by another kind of event.
    std::vector<std::pair<uint16_t, QByteArray>> events;
    std::vector<QString> expected;
    int x = 0;
    const auto points = [&](int n) {
        for (int i = 0; i < n; ++i, ++x) {
            events.emplace_back(633, pointPayload(x));
            expected.push_back(QStringLiteral("633 %1").arg(x));
        }
    };
    points(40);
    events.emplace_back(907, PayloadWriter().writeU16(0).writeU16(50).writeU16(7001).take());
    expected.push_back(QStringLiteral("907 7001"));
    points(25);
    events.emplace_back(1201, PayloadWriter().writeDouble(21.5).take());
    expected.push_back(QStringLiteral("1201 21.5"));
    events.emplace_back(1005, PayloadWriter().writeI32(2).writeU8(0).take());
    expected.push_back(QStringLiteral("1005 2"));
    points(1);
    events.emplace_back(907, PayloadWriter().writeU16(0).writeU16(50).writeU16(7002).take());
    expected.push_back(QStringLiteral("907 7002"));
    points(30);
    sendAndWaitHandled(host, events);

    ASSERT_TRUE(pumpUntil([&] { return seen.size() >= expected.size(); }));
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(wakes.calls, 4);
}

TEST_F(ProxyWire, ASteadyStreamWakesTheGuiThreadAtMostOnceAMillisecond)
{
    RecordingHost host(fastOptions());
    ServiceProxies proxies;
    connect(host, proxies);
    QueuedCallCounter wakes;
    proxies.encoders->installEventFilter(&wakes);
    QObject receiver;
    std::vector<int> xs;
    QObject::connect(proxies.encoders.get(), &Tqn::Ipc::Encoders::streamPt, &receiver,
        [&](double x, double, double) { xs.push_back(int(x)); });
    constexpr int kPoints = 3000;
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + 20s;
    std::atomic<bool> sent { true };
    // Neither side sleeps: the points come as fast as the channel takes them, and the GUI
    // thread's loop is ready to take every one as it comes.
    std::thread streamer([&] {
        for (int i = 0; i < kPoints && sent; ++i) {
            while (!host.endpoint().postEvent(Tqn::Ipc::wireId(EncoderMsg::PointEvent), pointPayload(i))) {
                if (std::chrono::steady_clock::now() > deadline) {
                    sent = false;
                    break;
                }
                std::this_thread::yield();
            }
        }
    });
    while (xs.size() < std::size_t(kPoints) && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents();
    const bool all = xs.size() >= std::size_t(kPoints);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    streamer.join();
    ASSERT_TRUE(sent.load());
    ASSERT_TRUE(all) << xs.size() << " of " << kPoints;
    ASSERT_EQ(xs.size(), std::size_t(kPoints));
    for (int i = 0; i < kPoints; ++i)
        ASSERT_EQ(xs[std::size_t(i)], i);
    // After each delivery the next one waits for the timer: one wake per interval, and the first.
    const auto intervals = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()
        / Tqn::Ipc::Encoders::kStreamWakeIntervalMs;
    EXPECT_LE(wakes.calls, intervals + 2) << wakes.calls << " wakes over " << intervals << " intervals";
}

TEST_F(ProxyWire, AnEventClosesABatchThatWaitsForTheTimerAndTheTimerFlushesTheLastOne)
{
    RecordingHost host(fastOptions());
    ServiceProxies proxies;
    connect(host, proxies);
    QueuedCallCounter wakes;
    proxies.encoders->installEventFilter(&wakes);
    QObject receiver;
    std::vector<QString> seen;
    QObject::connect(proxies.encoders.get(), &Tqn::Ipc::Encoders::streamPt, &receiver,
        [&](double x, double, double) { seen.push_back(QStringLiteral("633 %1").arg(x)); });
    QObject::connect(proxies.power.get(), &Tqn::Ipc::Power::batChanged, &receiver,
        [&](ushort, ushort, ushort volts) { seen.push_back(QStringLiteral("907 %1").arg(volts)); });

    std::vector<std::pair<uint16_t, QByteArray>> events;
    std::vector<QString> expected;
    const auto points = [&](int from, int to) {
        for (int x = from; x < to; ++x) {
            events.emplace_back(633, pointPayload(x));
            expected.push_back(QStringLiteral("633 %1").arg(x));
        }
    };
    // A first run delivered: the wake timer now runs, and the loop stays still while the rest
    // comes, so the next batch waits for the timer until the battery event closes it.
    points(0, 10);
    sendAndWaitHandled(host, events);
    ASSERT_TRUE(pumpUntil([&] { return seen.size() >= 10; }));
    events.clear();
    points(10, 15);
    events.emplace_back(907, PayloadWriter().writeU16(0).writeU16(50).writeU16(7003).take());
    expected.push_back(QStringLiteral("907 7003"));
    points(15, 20);
    sendAndWaitHandled(host, events);

    ASSERT_TRUE(pumpUntil([&] { return seen.size() >= expected.size(); }));
    EXPECT_EQ(seen, expected);
    // One wake per batch, whether the timer or the reader posted it.
    EXPECT_EQ(wakes.calls, 3);
}

TEST_F(ProxyWire, PointsThatComeWhileASlowReceiverWorksAreNotLost)
{
    RecordingHost host(fastOptions());
    ServiceProxies proxies;
    connect(host, proxies);
    QObject receiver;
    std::vector<int> xs;
    constexpr int kLater = 120;
    QObject::connect(proxies.encoders.get(), &Tqn::Ipc::Encoders::streamPt, &receiver, [&](double x, double, double) {
        xs.push_back(int(x));
        if (xs.size() != 1)
            return;
        // The receiver is still busy with the first batch while the rest comes in.
        std::vector<std::pair<uint16_t, QByteArray>> later;
        for (int i = 1; i <= kLater; ++i)
            later.emplace_back(633, pointPayload(i));
        sendAndWaitHandled(host, later);
    });
    ASSERT_TRUE(host.endpoint().postEvent(Tqn::Ipc::wireId(EncoderMsg::PointEvent), pointPayload(0)));
    ASSERT_TRUE(pumpUntil([&] { return xs.size() >= kLater + 1; }));
    ASSERT_EQ(xs.size(), std::size_t(kLater + 1));
    for (int i = 0; i <= kLater; ++i)
        EXPECT_EQ(xs[std::size_t(i)], i);
}

TEST_F(ProxyWire, ProxiesDestroyedWithPointsPendingDeliverNothingAndFreeThem)
{
    RecordingHost host(fastOptions());
    QObject receiver;
    int seen = 0;
    {
        ServiceProxies proxies;
        connect(host, proxies);
        QObject::connect(proxies.encoders.get(), &Tqn::Ipc::Encoders::streamPt, &receiver,
            [&seen](double, double, double) { ++seen; });
        std::vector<std::pair<uint16_t, QByteArray>> events;
        for (int i = 0; i < 30; ++i)
            events.emplace_back(633, pointPayload(i));
        sendAndWaitHandled(host, events);
    }
    // The queued delivery went with the proxy (ASan reports a use after free otherwise).
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, 0);
}

TEST_F(ProxyWire, UnknownEventIsDroppedAndAThrowingHandlerDoesNotStopTheReader)
{
    RecordingHost host(fastOptions());
    host.recordAll();
    ServiceProxies proxies;
    Recorded r;
    recordEvents(proxies, r);
    Tqn::Ipc::HandlerTable table = proxies.makeHandlerTable();
    table[9000] = [](const Tqn::Ipc::Message&, std::size_t) { throw std::runtime_error("handler fault"); };
    host.accept([&] { Tqn::Ipc::connectToServer(table, fastOptions()); });
    EXPECT_TRUE(table.empty());
    ASSERT_TRUE(host.endpoint().postEvent(9001, unhex("01")));
    ASSERT_TRUE(host.endpoint().postEvent(9000, unhex("01")));
    ASSERT_TRUE(host.endpoint().postEvent(
        Tqn::Ipc::wireId(PowerMsg::BatteryEvent), PayloadWriter().writeU16(1).writeU16(2).writeU16(3).take()));
    EXPECT_TRUE(TqnTest::waitUntil([&] { return r.has(QStringLiteral("907 1 2 3")); }));
    EXPECT_GE(Tqn::Ipc::MessageQueue::instance()->stats().droppedMessages, 1u);
    // The bundle did not open this connection: it is closed before the proxies go.
    Tqn::Ipc::MessageQueue::shutdown();
}

// --- Answers ------------------------------------------------------------------------------------

TEST_F(ProxyWire, ReferenceArgumentsAreSetOnlyByAWholeAnswer)
{
    RecordingHost host(fastOptions());
    ServiceProxies proxies;
    connect(host, proxies);
    host.setAnswer(
        NotifierMsg::UsbDiskFolder, PayloadWriter().writeBool(true).writeString(QStringLiteral("/media/usb")).take());
    QString dir = QStringLiteral("old");
    EXPECT_TRUE(proxies.devNotifier->isUsbDiskMounted(dir));
    EXPECT_EQ(dir, QStringLiteral("/media/usb"));

    // The version text declares more units than came: nothing is assigned.
    host.setAnswer(VersionMsg::ProgramVersion,
        PayloadWriter().writeBool(true).writeString(QStringLiteral("1.0")).writeI32(40).take());
    QString version = QStringLiteral("v"), release = QStringLiteral("r");
    try {
        (void)proxies.version->programVersion(version, release);
        ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), Tqn::Ipc::kCannotDeserialize);
    }
    EXPECT_EQ(version, QStringLiteral("v"));
    EXPECT_EQ(release, QStringLiteral("r"));

    host.setAnswer(
        BluetoothMsg::Device, PayloadWriter().writeBool(true).writeString(QStringLiteral("Pen")).writeI32(3).take());
    QString name = QStringLiteral("n"), pen = QStringLiteral("p");
    Tqn::Ipc::BtDeviceType type = 9;
    qulonglong address = 7;
    EXPECT_THROW((void)proxies.blueTooth->getDevice(1, name, type, address, pen), std::runtime_error);
    EXPECT_EQ(name, QStringLiteral("n"));
    EXPECT_EQ(type, 9);
    EXPECT_EQ(address, 7u);
}

TEST_F(ProxyWire, CalibrationCacheFollowsTheAnswers)
{
    RecordingHost host(fastOptions());
    ServiceProxies proxies;
    connect(host, proxies);
    TqnSD::MsrCalib calib;
    calib.setSerialNr(u"  TQ-42 ");
    host.setAnswer(EncoderMsg::Calibration, PayloadWriter().writeBool(true).writeByteArray(calib.toBytes()).take());
    EXPECT_EQ(proxies.encoders->calibrationName(), QStringLiteral("TQ-42"));
    const std::shared_ptr<TqnSD::MsrCalib> first = proxies.encoders->loadCalibration(true);
    EXPECT_EQ(host.count(EncoderMsg::Calibration), 1u);

    // A damaged answer: the request fails and the cache stays.
    host.setAnswer(EncoderMsg::Calibration, PayloadWriter().writeBool(true).writeI32(5000).take());
    EXPECT_THROW((void)proxies.encoders->loadCalibration(false), std::runtime_error);
    EXPECT_EQ(proxies.encoders->cachedCalibration(), first);

    // Bytes that hold no calibration: defaults, not an error; the old pointer stays valid.
    host.setAnswer(EncoderMsg::Calibration, PayloadWriter().writeBool(true).writeByteArray(bytesOf(40)).take());
    const std::shared_ptr<TqnSD::MsrCalib> fresh = proxies.encoders->loadCalibration(false);
    EXPECT_NE(fresh, first);
    EXPECT_EQ(QString::fromUtf16(first->serialNr()).trimmed(), QStringLiteral("TQ-42"));

    // A refused store keeps the cache; an accepted one caches a copy.
    host.setAnswer(EncoderMsg::SetCalibration, unhex("00"));
    EXPECT_FALSE(proxies.encoders->storeCalibration(calib));
    EXPECT_EQ(proxies.encoders->cachedCalibration(), fresh);
    host.setAnswer(EncoderMsg::SetCalibration, unhex("01"));
    EXPECT_TRUE(proxies.encoders->storeCalibration(calib));
    EXPECT_NE(proxies.encoders->cachedCalibration(), fresh);
    EXPECT_EQ(host.last(EncoderMsg::SetCalibration).payload.mid(4), calib.toBytes());
}

TEST_F(ProxyWire, ProgramListIsCachedUntilALanguageIsChosen)
{
    RecordingHost host(fastOptions());
    ServiceProxies proxies;
    connect(host, proxies);
    TqnSD::AppConfigList list;
    auto config = std::make_unique<TqnSD::AppConfig>(u"Tracelon", u"8.3");
    config->addLanguage(u"English");
    config->addLanguage(u"Greek");
    list.append(std::move(config));
    host.setAnswer(ProgramListMsg::ConfigList, PayloadWriter().writeBool(true).writeByteArray(list.toBytes()).take());
    host.setAnswer(ProgramListMsg::SetLanguage, unhex("01"));
    ASSERT_NE(Tqn::Ipc::getAppConfigList(proxies.appConfigList), nullptr);
    ASSERT_NE(Tqn::Ipc::getAppConfigList(proxies.appConfigList), nullptr);
    EXPECT_EQ(host.count(ProgramListMsg::ConfigList), 1u);
    EXPECT_FALSE(Tqn::Ipc::setProgramLanguage(proxies.appConfigList, 1, QStringLiteral("English")));
    EXPECT_FALSE(Tqn::Ipc::setProgramLanguage(proxies.appConfigList, 0, QStringLiteral("Klingon")));
    EXPECT_EQ(host.count(ProgramListMsg::SetLanguage), 0u);
    EXPECT_TRUE(Tqn::Ipc::setProgramLanguage(proxies.appConfigList, 0, QStringLiteral("greek")));
    EXPECT_EQ(host.last(ProgramListMsg::SetLanguage).payload, unhex("0000000001000000"));
    EXPECT_EQ(proxies.appConfigList, nullptr);
    ASSERT_NE(Tqn::Ipc::getAppConfigList(proxies.appConfigList), nullptr);
    EXPECT_EQ(host.count(ProgramListMsg::ConfigList), 2u);

    host.setAnswer(NetProfilesMsg::Profiles, PayloadWriter().writeBool(true).writeByteArray(bytesOf(10)).take());
    const auto profiles = Tqn::Ipc::getNetProfiles();
    ASSERT_NE(profiles, nullptr);
    EXPECT_EQ(profiles->count(), 0);
}

TEST_F(ProxyWire, RegistrationSendsItsRequestsInOrder)
{
    RecordingHost host(fastOptions());
    ServiceProxies proxies;
    connect(host, proxies);
    for (ProgramListMsg id : { ProgramListMsg::FinishRegistration, ProgramListMsg::RegisterLanguage,
             ProgramListMsg::RegisterVersion, ProgramListMsg::RegisterUnit })
        host.setAnswer(id, unhex("01"));
    EXPECT_TRUE(Tqn::Ipc::registerVersionAndLanguages(proxies.appConfigList, QStringLiteral("Tracelon"),
        QStringLiteral("8.3"), QStringLiteral("(r)"), { QStringLiteral("Greek") }));
    std::vector<std::string> order;
    for (const Sent& s : host.sent())
        order.push_back(std::to_string(s.id) + ":" + s.payload.toHex().toStdString());
    const auto str = [](const QString& t) { return PayloadWriter().writeString(t).take(); };
    const std::vector<std::string> expected {
        "103:" + (str(QStringLiteral("8.3")) + str(QStringLiteral("(r)"))).toHex().toStdString(),
        "102:" + (str(QStringLiteral("English")) + str(QStringLiteral("Tracelon"))).toHex().toStdString(),
        "102:" + (str(QStringLiteral("Greek")) + str(QStringLiteral("Tracelon"))).toHex().toStdString(),
        "104:00",
        "104:03",
        "101:00",
    };
    EXPECT_EQ(order, expected);
}

// --- Request errors ---------------------------------------------------------------------------------

std::string errorOf(const std::function<void()>& f)
{
    try {
        f();
    }
    catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

TEST_F(ProxyWire, LateAnswerThenAnotherRequestIsAnInvalidResponse)
{
    RecordingHost host(fastOptions());
    ServiceProxies proxies;
    connect(host, proxies);
    EXPECT_EQ(errorOf([&] { (void)proxies.user->isLoggedIn(); }), Tqn::Ipc::kResponseTimeout);
    // The late answer of 1403 comes just as the next request waits.
    host.endpoint().handlers()[1401]
        = [&host](const Tqn::Ipc::Message&, std::size_t) { host.endpoint().answer(1403, unhex("01")); };
    EXPECT_EQ(errorOf([&] { (void)proxies.user->login(); }), Tqn::Ipc::kInvalidResponse);
    host.setAnswer(UserMsg::Logout, unhex("01"));
    EXPECT_TRUE(proxies.user->logout());
}

TEST_F(ProxyWire, FailedGreetingLeavesNothingAndRequestsSayNotConnected)
{
    const int threadsBefore = threadCount();
    {
        // The host's queues exist, but nobody answers the greeting.
        RecordingHost host(fastOptions());
        ServiceProxies proxies;
        Tqn::Ipc::ChannelOptions options = fastOptions();
        options.clientGreetingWait = 300ms;
        EXPECT_EQ(errorOf([&] { Tqn::Ipc::buildServiceProxies(proxies, options); }), Tqn::Ipc::kCannotConnect);
        EXPECT_EQ(Tqn::Ipc::MessageQueue::instance(), nullptr);
        EXPECT_FALSE(proxies.ownsConnection());
        EXPECT_EQ(errorOf([&] { (void)proxies.settings->getUnit(); }), Tqn::Ipc::kNotConnected);
        proxies.sound->warnBeep();
        proxies.host->setTracelonReady();
        EXPECT_FALSE(Tqn::Ipc::post(HandOverMsg::Ready));
        EXPECT_EQ(errorOf([&] { proxies.host->setMeasurement(bytesOf(3)); }), Tqn::Ipc::kNotConnected);
    }
    EXPECT_EQ(threadCount(), threadsBefore);
}

TEST_F(ProxyWire, RealGreetingWaitIsTwoSeconds)
{
    RecordingHost host(fastOptions());
    ServiceProxies proxies;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(errorOf([&] { Tqn::Ipc::buildServiceProxies(proxies); }), Tqn::Ipc::kCannotConnect);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1900ms);
    EXPECT_EQ(Tqn::Ipc::MessageQueue::instance(), nullptr);
}

TEST_F(ProxyWire, RealAnswerWaitIsTenSeconds)
{
    RecordingHost host(fastOptions());
    ServiceProxies proxies;
    host.recordAll();
    Tqn::Ipc::ChannelOptions options = Tqn::Ipc::ChannelOptions::fromEnvironment();
    host.accept([&] { Tqn::Ipc::buildServiceProxies(proxies, options); });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(errorOf([&] { (void)proxies.user->isLoggedIn(); }), Tqn::Ipc::kResponseTimeout);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 9900ms);
}

TEST_F(ProxyWire, TeardownWhileEventsStreamStopsTheReaderFirst)
{
    RecordingHost host(fastOptions());
    host.recordAll();
    std::atomic<bool> stop { false };
    std::atomic<int> seen { 0 };
    std::thread streamer;
    {
        ServiceProxies proxies;
        QObject::connect(
            proxies.encoders.get(), &Tqn::Ipc::Encoders::streamPt, [&seen](double, double, double) { ++seen; });
        host.accept([&] { Tqn::Ipc::buildServiceProxies(proxies, fastOptions()); });
        streamer = std::thread([&] {
            const QByteArray p = PayloadWriter().writeDouble(1).writeDouble(2).writeDouble(3).take();
            while (!stop.load())
                host.endpoint().postEvent(Tqn::Ipc::wireId(EncoderMsg::PointEvent), p);
        });
        EXPECT_TRUE(pumpUntil([&] { return seen.load() > 50; }));
    }
    EXPECT_EQ(Tqn::Ipc::MessageQueue::instance(), nullptr);
    stop = true;
    streamer.join();
}

TEST(ProxyEvents, TheProxiesHandleEveryEventOfTheChannelAndNothingElse)
{
    std::set<uint16_t> events;
    for (const Tqn::Ipc::MessageEntry& entry : Tqn::Ipc::kMessageRegistry) {
        if (entry.kind == Tqn::Ipc::MessageKind::Event)
            events.insert(entry.id);
    }
    ServiceProxies proxies;
    std::set<uint16_t> handled;
    for (const auto& [id, handler] : proxies.makeHandlerTable())
        handled.insert(id);
    for (uint16_t id : handled)
        EXPECT_TRUE(events.count(id)) << id << " is handled but not registered as an event";
    for (uint16_t id : events)
        EXPECT_TRUE(handled.count(id)) << Tqn::Ipc::findMessage(id)->name << " reaches no proxy";
}

} // namespace proxy_wire_test
} // namespace
