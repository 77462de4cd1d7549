// The measuring run beside its floors, in one run, against a host endpoint in this process:
//   Proxy_StreamIntoCountingSlot       events 633 through Encoders::streamPt into a counting slot
//   Controller_StreamIntoDefaultState  the same events through the controller into the standard
//                                      state in continuous mode, each point landing in the model
//   Model_AddPointAndProject           a point added to the last contour of a measurement of 20
//                                      layers and 10,000 points, and the projection updated
//   State_SinglePoint                  the same point through DefaultMeasurementState: the add,
//                                      the projection and the fit of the view to the last layer
//   Leap_BareFourPointTransform        the peer: MsrLeapConnect::fourPointTransform over all 24
//                                      orders of four points measured after a move, in another
//                                      order than at the definition
//   Leap_OrderSearchAndTransform       the same points as the connect-leap page solves them: the
//                                      checks of the points, the temporary connection, the order
//                                      search and the transform
// Goals: the leap search and transform under 1 ms and at most 30 times the bare transform
// (of_peer <= 30).
// Goals: the state takes at least half the counting slot's points per second (of_peer >= 0.5);
// a single point costs at most 1.5 times the bare add and projection (of_peer <= 1.5). of_peer
// comes from rounds of the peer run in alternation with the figure's own (see below), which the
// CPU column counts as well.

#include "measuring/DefaultMeasurementState.h"
#include "measuring/ExternalDevicesController.h"
#include "measuring/LeapGeometry.h"
#include "measuring/MeasuringLayers.h"

#include "core/ProcessState.h"
#include "drawing/DrawingFrame.h"

#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "ipc/MessageIds.h"
#include "ipc/MessageQueue.h"
#include "ipc/PayloadCodec.h"
#include "ipc/SharedBlock.h"
#include "measurement/Leap.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrPen.h"

#include <benchmark/benchmark.h>

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using Tqn::Ipc::EncoderMsg;
using Tqn::Ipc::wireId;
using Clock = std::chrono::steady_clock;

// The settings and device folders of this process only: the bench never reads or writes the
// user's, and a layer list left there cannot rename the measuring layers.
struct Environment {
    QTemporaryDir dir;
    Environment()
    {
        const QString settings = dir.filePath(QStringLiteral("settings"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
        const QString projects = dir.filePath(QStringLiteral("projects"));
        FieldCore::setDeviceBaseFolders({ [projects] { return projects; }, [settings] { return settings; } });
    }
};

QApplication& application()
{
    static int argc = 1;
    static char name[] = "bench_fieldmeasuring";
    static char* argv[] = { name, nullptr };
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the static endpoints may still reach it at exit.
    static QApplication* app = new QApplication(argc, argv);
    static Environment environment;
    return *app;
}

// A host endpoint that answers the encoder requests of a run on an indexed arm (connected
// reads false, so the controller's end resets nothing), takes the beeps and streams points on
// demand; the client is the process-wide endpoint.
class ArmHost {
public:
    ArmHost()
    {
        static int counter = 0;
        m_prefix = "tqnm" + std::to_string(::getpid()) + "x" + std::to_string(counter++) + "_";
        ::setenv("TRACELON_IPC_PREFIX", m_prefix.c_str(), 1);
        m_options = Tqn::Ipc::ChannelOptions::fromEnvironment();
        Tqn::Ipc::HandlerTable table;
        const auto answerBool = [this, &table](EncoderMsg id, bool value) {
            table[wireId(id)] = [this, id, value](const Tqn::Ipc::Message&, std::size_t) {
                m_host->answer(wireId(id), Tqn::Ipc::PayloadWriter().writeBool(value).take());
            };
        };
        answerBool(EncoderMsg::IsConnected, false);
        answerBool(EncoderMsg::ClearFlags, true);
        answerBool(EncoderMsg::HeadIndexed, true);
        answerBool(EncoderMsg::SetStreaming, true);
        // The beeps are heard and go unanswered.
        for (auto id = wireId(Tqn::Ipc::SoundMsg::WarnBeep); id <= wireId(Tqn::Ipc::SoundMsg::OverspeedBeep); ++id)
            table[id] = [](const Tqn::Ipc::Message&, std::size_t) {};
        m_host = Tqn::Ipc::MessageQueue::Impl::createHost(std::move(table), m_options);
        m_host->startReader();
        m_host->beginSession();
        std::thread accepting([this] { m_host->acceptClient(); });
        Tqn::Ipc::buildServiceProxies(*m_proxies, m_options);
        accepting.join();
    }
    ~ArmHost()
    {
        m_proxies.reset();
        m_host->stopReader();
        m_host.reset();
        Tqn::Ipc::removeQueue(Tqn::Ipc::hostToClientQueueName(m_options.prefix));
        Tqn::Ipc::removeQueue(Tqn::Ipc::clientToHostQueueName(m_options.prefix));
        Tqn::Ipc::SharedBlock::sweep(m_options.prefix);
    }
    ArmHost(const ArmHost&) = delete;
    ArmHost& operator=(const ArmHost&) = delete;

    Tqn::Ipc::ServiceProxies* services() const { return m_proxies.get(); }
    void stream(int count)
    {
        const QByteArray p = Tqn::Ipc::PayloadWriter().writeDouble(1).writeDouble(2).writeDouble(3).take();
        for (int i = 0; i < count; ++i)
            m_host->sendPayload(
                wireId(EncoderMsg::PointEvent), p, Tqn::Ipc::kRequestPriority, std::chrono::milliseconds(2000));
    }

private:
    std::string m_prefix;
    Tqn::Ipc::ChannelOptions m_options;
    std::unique_ptr<Tqn::Ipc::MessageQueue::Impl> m_host;
    std::unique_ptr<Tqn::Ipc::ServiceProxies> m_proxies = std::make_unique<Tqn::Ipc::ServiceProxies>();
};

// A measurement as the field program starts one: the arm's pen, a plane for each layer.
std::unique_ptr<TqnSD::MsrDataModel> newMeasurement()
{
    auto m = std::make_unique<TqnSD::MsrDataModel>(u"TQ-BENCH", 0, false);
    m->pens().add(TqnSD::MsrPen(1.5, 20, 0.5, 0, 0, true, u"Pointer", true, TqnSD::MsrPen::NoType));
    m->setPenIndex(0);
    m->setSinglePlane(false);
    return m;
}

// A view of the measurement as the measuring page shows it.
struct ShownView {
    FieldDrawing::DrawingFrame frame;
    explicit ShownView(TqnSD::MsrDataModel* model)
    {
        frame.setModel(model);
        frame.resize(800, 600);
        frame.show();
    }
};

double since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

constexpr int kEvents = 2000;

// One round: the host streams kEvents points while the GUI thread takes them; timed.
double streamRound(ArmHost& host, QApplication& app, const int& received)
{
    const Clock::time_point start = Clock::now();
    std::thread sender([&host] { host.stream(kEvents); });
    while (received < kEvents)
        app.processEvents(QEventLoop::AllEvents, 1);
    sender.join();
    return since(start);
}

// Counts the points the proxy delivers.
struct CountingSlot {
    QObject receiver;
    int received = 0;
    explicit CountingSlot(Tqn::Ipc::Encoders* encoders)
    {
        QObject::connect(
            encoders, &Tqn::Ipc::Encoders::streamPt, &receiver, [this](double, double, double) { ++received; });
    }
};

void Proxy_StreamIntoCountingSlot(benchmark::State& state)
{
    QApplication& app = application();
    ArmHost host;
    CountingSlot counting(host.services()->encoders.get());
    for (auto _ : state) {
        counting.received = 0;
        state.SetIterationTime(streamRound(host, app, counting.received));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kEvents);
}
BENCHMARK(Proxy_StreamIntoCountingSlot)->UseManualTime();

// The rounds of the controller alternate with peer rounds in which continuous mode is off, so
// that the controller only looks at each point and drops it; the counting slot stays connected in
// both (after the controller, so that its count also says that the points have landed). of_peer
// divides the controller's points per second by those of the peer rounds: the machine's load
// changes over a run by more than the goal's margin, and this way a change hits both.
void Controller_StreamIntoDefaultState(benchmark::State& state)
{
    QApplication& app = application();
    ArmHost host;
    const std::unique_ptr<TqnSD::MsrDataModel> model = newMeasurement();
    ShownView view(model.get());
    auto controller
        = std::make_unique<FieldMeasuring::ExternalDevicesController>(nullptr, host.services(), model.get());
    (void)controller->setState(
        std::make_unique<FieldMeasuring::DefaultMeasurementState>(model.get(), &view.frame, host.services(), true));
    CountingSlot counting(host.services()->encoders.get());
    TqnSD::MsrLayer& layer = model->layers()[model->layers().count() - 1];
    const TqnSD::MsrPoly& poly = layer[layer.count() - 1];
    double seconds = 0.0;
    double peerSeconds = 0.0;
    for (auto _ : state) {
        counting.received = 0;
        peerSeconds += streamRound(host, app, counting.received);
        controller->remoteCtrl(2, false);
        if (!controller->isContinuous()) {
            state.SkipWithError("continuous mode did not start");
            break;
        }
        counting.received = 0;
        const double round = streamRound(host, app, counting.received);
        state.SetIterationTime(round);
        seconds += round;
        if (poly.count() != kEvents) {
            state.SkipWithError("the streamed points did not land in the last contour");
            break;
        }
        // Every round streams into the same empty contour.
        (void)layer.clearLastPoly();
        controller->remoteCtrl(2, false);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kEvents);
    if (seconds > 0.0)
        state.counters["of_peer"] = peerSeconds / seconds;
    controller.reset();
}
BENCHMARK(Controller_StreamIntoDefaultState)->UseManualTime();

constexpr int kLayers = 20;
constexpr int kPointsPerLayer = 500;

// A sink cut-out of 400 x 100 mm with corners of 25 mm radius, walked anticlockwise in
// kPointsPerLayer even steps, on a slightly tilted plane, each layer 20 mm above the one before.
Ulv::Vec3 outlinePoint(int layer, int i)
{
    constexpr double width = 400.0;
    constexpr double height = 100.0;
    constexpr double radius = 25.0;
    constexpr double corner = std::numbers::pi * radius / 2.0;
    constexpr double edges[4] = { width - 2 * radius, height - 2 * radius, width - 2 * radius, height - 2 * radius };
    constexpr double perimeter = 2 * (edges[0] + edges[1]) + 4 * corner;
    double s = perimeter * double(i % kPointsPerLayer) / kPointsPerLayer;
    double x = radius;
    double y = 0.0;
    for (int k = 0; k < 4; ++k) {
        const double heading = k * std::numbers::pi / 2.0;
        const double step = std::min(s, edges[k]);
        x += step * std::cos(heading);
        y += step * std::sin(heading);
        s -= step;
        // The corner turns left: its centre lies on the left of the heading.
        const double cx = x - radius * std::sin(heading);
        const double cy = y + radius * std::cos(heading);
        const double turn = std::min(s, corner) / radius;
        x = cx + radius * std::sin(heading + turn);
        y = cy - radius * std::cos(heading + turn);
        s -= std::min(s, corner);
    }
    return Ulv::Vec3(x, y, -300.0 + 20.0 * layer + 0.05 * x, false);
}

// 20 measured layers of one contour of 500 points each, projected; the last contour is open.
std::unique_ptr<TqnSD::MsrDataModel> measuredModel()
{
    std::unique_ptr<TqnSD::MsrDataModel> m = newMeasurement();
    for (int l = 0; l < kLayers; ++l) {
        TqnSD::MsrLayer& layer = FieldMeasuring::addMeasuringLayer(*m);
        layer.setPlaneMode(TqnSD::PlaneMode0);
        (void)m->newPoly(layer, false);
        for (int i = 0; i < kPointsPerLayer; ++i)
            m->addPoint(outlinePoint(l, i), layer);
        (void)m->updateProjection();
    }
    return m;
}

// The point of both single-point figures: the outline's next point, closing it. It is taken out
// again between rounds, untimed, so every round adds the same point to the same measurement.
const Ulv::Vec3 kNextPoint = outlinePoint(kLayers - 1, kPointsPerLayer);

// A measured model and its last layer, where the points go.
struct Measured {
    std::unique_ptr<TqnSD::MsrDataModel> model = measuredModel();
    TqnSD::MsrLayer& layer = model->layers()[model->layers().count() - 1];
};

// The peer's round, timed; the point is taken out afterwards.
double bareRound(Measured& m)
{
    const Clock::time_point start = Clock::now();
    m.model->addPoint(kNextPoint, m.layer);
    benchmark::DoNotOptimize(m.model->updateProjection());
    const double round = since(start);
    (void)m.layer.removeLastPoint();
    return round;
}

void Model_AddPointAndProject(benchmark::State& state)
{
    (void)application();
    Measured m;
    for (auto _ : state)
        state.SetIterationTime(bareRound(m));
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(Model_AddPointAndProject)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Without services: the figure is the add, the projection and the fit; the confirm beep is the
// channel's cost, which the proxy's own figures cover. The machine's load changes over a run by
// more than the goal's margin, so of_peer does not divide two rows: each round also runs the
// peer's round on a twin measurement (untimed here), first or second by turns, and of_peer
// divides the sums of both.
void State_SinglePoint(benchmark::State& state)
{
    (void)application();
    Measured m;
    Measured twin;
    ShownView view(m.model.get());
    FieldMeasuring::DefaultMeasurementState measuring(m.model.get(), &view.frame, nullptr, true);
    if (m.layer.count() != 1 || m.layer[0].count() != kPointsPerLayer) {
        state.SkipWithError("the state did not take the measurement as it was");
        return;
    }
    double seconds = 0.0;
    double peerSeconds = 0.0;
    bool peerFirst = false;
    for (auto _ : state) {
        if (peerFirst)
            peerSeconds += bareRound(twin);
        const Clock::time_point start = Clock::now();
        const bool added = measuring.addPoint(kNextPoint, FieldMeasuring::kMeasuredPoint, {});
        const double round = since(start);
        state.SetIterationTime(round);
        seconds += round;
        if (!added) {
            state.SkipWithError("the state refused the point");
            break;
        }
        (void)m.layer.removeLastPoint();
        if (!peerFirst)
            peerSeconds += bareRound(twin);
        peerFirst = !peerFirst;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    if (peerSeconds > 0.0)
        state.counters["of_peer"] = seconds / peerSeconds;
}
BENCHMARK(State_SinglePoint)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The reference points of a leap and the same points measured after the base moved (turned
// about z and x and shifted), in another order.
struct LeapCase {
    std::vector<Ulv::Vec3> definition { { 900, -300, 50 }, { 1500, 450, -120 }, { 700, 950, 300 },
        { 1650, -250, 420 } };
    std::vector<Ulv::Vec3> measured;
    TqnSD::MsrLeapDef def;
    LeapCase()
    {
        const double a = 0.4, b = 0.05;
        const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
        const Ulv::Trf3 move(ca, -sa * cb, sa * sb, 820.0, sa, ca * cb, -ca * sb, -310.0, 0, sb, cb, 25.0);
        for (int i : { 2, 0, 3, 1 })
            measured.push_back(move * definition[std::size_t(i)]);
        for (const Ulv::Vec3& p : definition)
            def.append(p, -1);
    }
};

// The peer's round, timed: a connection already holding both point sets, solved once.
double bareLeapRound(const LeapCase& c)
{
    TqnSD::MsrLeapConnect connect;
    connect.setLeapDef(&c.def);
    for (const Ulv::Vec3& p : c.measured)
        connect.append(p, -1);
    Ulv::Trf3 found;
    double mismatch = 0.0;
    const Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(connect.fourPointTransform(found, mismatch, 0));
    return since(start);
}

void Leap_BareFourPointTransform(benchmark::State& state)
{
    const LeapCase c;
    for (auto _ : state)
        state.SetIterationTime(bareLeapRound(c));
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(Leap_BareFourPointTransform)->UseManualTime()->Unit(benchmark::kMicrosecond);

// As State_SinglePoint: the peer's round runs in each round too, first or second by turns, and
// of_peer divides the sums.
void Leap_OrderSearchAndTransform(benchmark::State& state)
{
    const LeapCase c;
    double seconds = 0.0;
    double peerSeconds = 0.0;
    bool peerFirst = false;
    for (auto _ : state) {
        if (peerFirst)
            peerSeconds += bareLeapRound(c);
        const Clock::time_point start = Clock::now();
        const FieldMeasuring::LeapSolution solution = FieldMeasuring::solveLeap(c.def, c.measured, 0);
        const double round = since(start);
        state.SetIterationTime(round);
        seconds += round;
        if (!solution.found || solution.mismatch > 1e-6) {
            state.SkipWithError("the leap was not found");
            break;
        }
        if (!peerFirst)
            peerSeconds += bareLeapRound(c);
        peerFirst = !peerFirst;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    if (peerSeconds > 0.0)
        state.counters["of_peer"] = seconds / peerSeconds;
}
BENCHMARK(Leap_OrderSearchAndTransform)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
