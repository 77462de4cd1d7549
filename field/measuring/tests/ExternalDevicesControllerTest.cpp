// The controller of a measuring run against a host endpoint in this process: points streamed
// by the host through the encoder proxy, remote buttons and simulated keys, sampled bursts with
// their verdict beep and dump, motion events, the index run and its cancel, and the ownership
// of the state chain.

#include "measuring/ExternalDevicesController.h"
#include "measuring/DefaultMeasurementState.h"
#include "measuring/MotionDetectionDialog.h"

#include "MeasuringTestSupport.h"

#include "kit/BluetoothLink.h"
#include "kit/BluetoothReadWriteThread.h"
#include "kit/IndexDlg.h"
#include "measurement/MsrPoint.h"
#include "testsupport/ModalAnswer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {
namespace external_devices_controller_test {
using namespace ClientTest::Messages;

using FieldMeasuring::DefaultMeasurementState;
using FieldMeasuring::ExternalDevicesController;
using MeasuringTest::Beep;
using MeasuringTest::kConfirmBeep;
using MeasuringTest::kErrorBeep;
using MeasuringTest::kStreamOff;
using MeasuringTest::kStreamOn;
using Tqn::Ipc::encodeValues;
using Ulv::Vec3;
using namespace std::chrono_literals;

// Stream on and off are recorded in the same list as the beeps, so one comparison checks both
// kinds of sound and their order.
const Beep kConfirm0 { kConfirmBeep, 0 };
const Beep kError0 { kErrorBeep, 0 };
const Beep kOn { kStreamOn, -1 };
const Beep kOff { kStreamOff, -1 };

// Runs each test inside the run's own directory, because the dump's trigger file and the dump
// itself are opened by relative name. The controller is made by start() or by the test, not by
// SetUp, so that a test can first prepare settings, files and host answers.
class Controller : public MeasuringTest::Run {
protected:
    void SetUp() override
    {
        MeasuringTest::Run::SetUp();
        m_workingDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    }
    void TearDown() override
    {
        // The controller goes first, while the services and the model it was given still exist. A
        // test may already have ended it; resetting an empty pointer does nothing. The working
        // directory is restored before the base class tears down its part.
        m_controller.reset();
        QDir::setCurrent(m_workingDir);
        MeasuringTest::Run::TearDown();
    }
    // A controller of an indexed arm with the standard state.
    ExternalDevicesController& start()
    {
        // The controller is made without a state, then gets the standard one. Whatever sounded up
        // to here is taken out of the record, so a test's beep list starts with its own first
        // action.
        m_controller = std::make_unique<ExternalDevicesController>(nullptr, services(), &m_model);
        (void)m_controller->setState(std::make_unique<DefaultMeasurementState>(&m_model, &m_view, services(), true));
        (void)beeps();
        return *m_controller;
    }
    // The host's temperature event after whatever it sent before: once it is here, so is all
    // that came before it.
    void drainEvents()
    {
        // The spy must be connected before the event is posted, or the event could pass unseen and
        // the wait would run into its limit.
        QSignalSpy temperature(services()->temperature.get(), &Tqn::Ipc::Temperature::tempUpdate);
        postEvent(TemperatureMsg::TemperatureEvent, encodeValues(21.5));
        ASSERT_TRUE(ClientTest::pumpUntil([&] { return temperature.count() > 0; }, 10s));
        // Handles what the arrival of the last event has itself left in the queue.
        QCoreApplication::processEvents();
    }
    // Sends point i as (offset + 0.5 i, 100 - 0.25 i, 0.125 i). All three coordinates change with
    // i, so a lost, doubled or swapped point shows up in the values. The steps are exact in binary
    // and add no rounding of their own.
    void streamPoints(int count, double offset = 0.0)
    {
        for (int i = 0; i < count; ++i)
            postEvent(EncoderMsg::PointEvent, encodeValues(offset + i * 0.5, 100.0 - i * 0.25, i * 0.125));
    }
    // Waits until the burst started by button 1 has ended.
    void waitForBurst()
    {
        // Returns at once if no burst is running, so it has to follow the press that starts one.
        ASSERT_TRUE(
            ClientTest::pumpUntil([&] { return m_controller->samplingMode() == FieldMeasuring::kSamplingIdle; }, 10s));
    }

    QString m_workingDir;
    // Held by pointer so that a test can end the controller midway and look at what its destructor
    // leaves behind.
    std::unique_ptr<ExternalDevicesController> m_controller;
};

TEST_F(Controller, AnIndexedArmIsReadyWithoutAnIndexRun)
{
    ExternalDevicesController& c = start();
    EXPECT_TRUE(c.isReady());
    // One ClearFlags and no Reset is the whole start for an arm that already has its index; a
    // cancelled index run, tested further down, clears the flags twice.
    EXPECT_EQ(host().count(EncoderMsg::ClearFlags), 1u);
    EXPECT_EQ(host().count(EncoderMsg::Reset), 0u);
    EXPECT_FALSE(m_model.hasGravityDirection());
}

TEST_F(Controller, StreamedPointsLandInOrderInTheLastContour)
{
    ExternalDevicesController& c = start();
    // Button 2 is a toggle: this press starts the stream, the same call below ends it. Each change
    // sends the host one streaming request, 1 for on and 0 for off.
    c.remoteCtrl(2, false);
    ASSERT_TRUE(c.isContinuous());
    EXPECT_EQ(streamingRequests(), (std::vector<int> { 1 }));
    constexpr int kPoints = 2000;
    streamPoints(kPoints);
    drainEvents();
    // An ASSERT, because the loop indexes every point. The last one, i = 1999, must be (999.5,
    // -399.75, 249.875).
    ASSERT_EQ(lastPoly().count(), kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const Vec3& p = lastPoly()[i].rawPoint();
        ASSERT_NEAR(p.x, i * 0.5, 1e-6) << i;
        ASSERT_NEAR(p.y, 100.0 - i * 0.25, 1e-6) << i;
        ASSERT_NEAR(p.z, i * 0.125, 1e-6) << i;
    }
    c.remoteCtrl(2, false);
    EXPECT_FALSE(c.isContinuous());
    EXPECT_EQ(streamingRequests(), (std::vector<int> { 1, 0 }));
    // The stream is silent point by point; only its start and end sound.
    EXPECT_EQ(beeps(), (std::vector<Beep> { kOn, kOff }));
}

TEST_F(Controller, TheRemotesButtonsOfTheHostTakeAPointAndStream)
{
    ExternalDevicesController& c = start();
    // The arm's answer has to be in place before the button event arrives, since the press asks
    // the host for the current point.
    setCurrentPoint(true, 4, 5, 6);
    // Button 1 takes the arm's point; button 2 starts the stream, whose points follow it.
    postEvent(RemoteControlMsg::ButtonEvent, encodeValues(int32_t(1), false));
    postEvent(RemoteControlMsg::ButtonEvent, encodeValues(int32_t(2), false));
    // The points may be sent only once the mode is on; those arriving earlier would be ignored and
    // the count would fall short.
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return c.isContinuous(); }));
    streamPoints(10);
    drainEvents();
    // One point from button 1 and ten from the stream. Index 0 is the arm's point with z = 6;
    // index 10 is streamed point i = 9 with x = 9 × 0.5 = 4.5.
    ASSERT_EQ(lastPoly().count(), 11);
    EXPECT_NEAR(lastPoly()[0].rawPoint().z, 6.0, 1e-12);
    EXPECT_NEAR(lastPoly()[10].rawPoint().x, 4.5, 1e-12);
}

// A made phone connection whose socket is one end of a local pair; the test is the phone.
class PairedPhone : public Kit::BluetoothLink {
public:
    explicit PairedPhone(int socket)
        : m_socket(socket)
    {
    }
    std::vector<std::string> scan() override { return {}; }
    bool connect(const std::string&, const std::string&) override { return false; }
    // Hands the descriptor over and keeps -1, so whoever took it owns it and a second call cannot
    // give out the same socket again.
    int takeSocket() override { return std::exchange(m_socket, -1); }
    std::string connectedDevice() const override { return "Phone A"; }

private:
    int m_socket;
};

TEST_F(Controller, ThePhonesRemoteControlTakesPointsAndHearsEveryButtonChange)
{
    ExternalDevicesController& c = start();
    int pair[2];
    // The test keeps pair[0] and plays the phone on it; pair[1] goes to the link. The test
    // therefore closes only its own end.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    const int phone = pair[0];
    std::vector<Kit::BluetoothReadWriteThread*> announced;
    // Connected before the link is set, because the announcement comes from within
    // setBluetoothConnection: the list is checked right after that call, without running the event
    // loop.
    QObject::connect(&c, &ExternalDevicesController::bluetoothConnectionChanged,
        [&](Kit::BluetoothReadWriteThread* thread) { announced.push_back(thread); });
    c.setBluetoothConnection(std::make_shared<PairedPhone>(pair[1]));
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], c.bluetoothThread());

    // The phone hears the buttons at once and again on every change.
    std::string heard;
    // Reads without blocking whatever has arrived and counts the tags in all text so far. The text
    // is kept between calls because a message can come in pieces: a tag cut in two by one read is
    // found once the next read completes it.
    const auto messagesHeard = [&] {
        char buffer[4096];
        for (ssize_t n; (n = ::recv(phone, buffer, sizeof buffer, MSG_DONTWAIT)) > 0;)
            heard.append(buffer, size_t(n));
        size_t count = 0;
        for (size_t at = 0; (at = heard.find("<buttons>", at)) != std::string::npos; ++at)
            ++count;
        return count;
    };
    // The wait keeps this thread's event loop running, so the link's work is not held up while the
    // test polls the socket.
    ASSERT_TRUE(QTest::qWaitFor([&] { return messagesHeard() >= 1; }, 5000));
    setCurrentPoint(true, 4, 5, 6);
    const std::string press = Kit::frameMessage("0 x 9 2");
    // A partial write fails here, at its cause, instead of as a timeout in the wait below.
    ASSERT_EQ(::write(phone, press.data(), press.size()), ssize_t(press.size()));
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return c.isContinuous(); }));
    // This one message is expected to have two effects: the arm's point with z = 6 lies first in
    // the contour, and continuous mode is on.
    EXPECT_NEAR(lastPoly()[0].rawPoint().z, 6.0, 1e-12);
    // At least two: the first message came when the link was made, another must follow the change
    // of the buttons.
    ASSERT_TRUE(QTest::qWaitFor([&] { return messagesHeard() >= 2; }, 5000)) << heard;

    // The phone hanging up ends the link and announces that.
    ::close(phone);
    ASSERT_TRUE(QTest::qWaitFor([&] { return announced.size() == 2; }, 5000));
    EXPECT_EQ(announced[1], nullptr);
    EXPECT_EQ(c.bluetoothThread(), nullptr);
}

TEST_F(Controller, TheBreakOfALinkAlreadyReplacedLeavesTheNewLinkAlone)
{
    ExternalDevicesController& c = start();
    int first[2];
    int second[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, first), 0);
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, second), 0);
    std::vector<Kit::BluetoothReadWriteThread*> announced;
    QObject::connect(&c, &ExternalDevicesController::bluetoothConnectionChanged,
        [&](Kit::BluetoothReadWriteThread* thread) { announced.push_back(thread); });
    c.setBluetoothConnection(std::make_shared<PairedPhone>(first[1]));
    // Kept to recognise the old link in the list of announcements. Once the link is replaced it is
    // compared only as an address and no longer followed.
    Kit::BluetoothReadWriteThread* old = c.bluetoothThread();
    ASSERT_NE(old, nullptr);
    // The first phone hangs up; its worker reports that, queued, before the user's new
    // connection replaces the link, and the report is handled only afterwards.
    ::close(first[0]);
    // This wait must not handle this thread's queued events: the worker's report has to be still
    // pending when the link is replaced, or the test would see an ordinary hang-up.
    ASSERT_TRUE(TqnTest::waitUntil([&] { return !old->isOpen(); }));
    c.setBluetoothConnection(std::make_shared<PairedPhone>(second[1]));
    Kit::BluetoothReadWriteThread* current = c.bluetoothThread();
    ASSERT_NE(current, nullptr);
    // Now the late report is delivered. It concerns the old thread and must not close the current
    // one.
    QCoreApplication::processEvents();
    EXPECT_EQ(c.bluetoothThread(), current);
    EXPECT_TRUE(current->isOpen());
    // Replacing announces the end of the old link and then the new one. A fourth entry would mean
    // that the late report was taken for a break of the new link.
    EXPECT_EQ(announced, (std::vector<Kit::BluetoothReadWriteThread*> { old, nullptr, current }));
    ::close(second[0]);
}

TEST_F(Controller, StreamedPointsOutsideContinuousModeAreIgnored)
{
    start();
    streamPoints(20);
    // Without this wait the count could be 0 merely because the points had not arrived yet.
    drainEvents();
    EXPECT_EQ(lastPoly().count(), 0);
}

TEST_F(Controller, PointsQueuedWhenTheControllerEndsReachNothing)
{
    ExternalDevicesController& c = start();
    c.remoteCtrl(2, false);
    streamPoints(200);
    // Ends the controller while streamed points may still be on their way or queued.
    m_controller.reset();
    // Counted only now, since points that arrived before the end may rightly have landed. What
    // matters is that draining the rest adds none and calls nothing on the destroyed controller.
    const int before = lastPoly().count();
    drainEvents();
    EXPECT_EQ(lastPoly().count(), before);
}

// One press that continuous mode must refuse. Button 2 has no row because it is the one that ends
// the mode.
struct RefusedRow {
    const char* name;
    int button;
    bool longPress;
};

class ContinuousRefuses : public Controller, public ::testing::WithParamInterface<RefusedRow> { };

TEST_P(ContinuousRefuses, ButtonsOtherThanTwoWithAnErrorBeep)
{
    ExternalDevicesController& c = start();
    c.remoteCtrl(2, false);
    (void)beeps();
    // Taken after the stream has started, so any difference afterwards comes from the refused
    // press.
    const auto before = shape();
    c.remoteCtrl(GetParam().button, GetParam().longPress);
    EXPECT_TRUE(c.isContinuous());
    EXPECT_EQ(shape(), before);
    EXPECT_EQ(beeps(), (std::vector<Beep> { kError0 }));
    // The refusal comes before any question to the arm: even button 1 must not ask for a current
    // point.
    EXPECT_EQ(host().count(EncoderMsg::CurrentPoint), 0u);
}

INSTANTIATE_TEST_SUITE_P(Controller, ContinuousRefuses,
    ::testing::Values(RefusedRow { "single_point", 1, false }, RefusedRow { "new_contour", 3, false },
        RefusedRow { "new_layer", 3, true }, RefusedRow { "undo", 4, false }, RefusedRow { "clear_contour", 4, true }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Controller, ReleasingButtonOneAfterItEndsContinuousMode)
{
    ExternalDevicesController& c = start();
    c.remoteCtrl(2, false);
    // Refused, as the mode is on, but not without effect: the release that follows, sent as button
    // 0, ends the mode. The sequence is 2 to start, 1 refused, 0 to end.
    c.remoteCtrl(1, false);
    (void)beeps();
    c.remoteCtrl(0, false);
    EXPECT_FALSE(c.isContinuous());
    // The refused press beeped; the release itself never does.
    EXPECT_EQ(beeps(), (std::vector<Beep> { kOff }));
}

TEST_F(Controller, ButtonOneTakesTheArmsCurrentPoint)
{
    ExternalDevicesController& c = start();
    setCurrentPoint(true, 4, 5, 6);
    c.remoteCtrl(1, false);
    ASSERT_EQ(lastPoly().count(), 1);
    EXPECT_NEAR(lastPoly()[0].rawPoint().y, 5.0, 1e-12);
    EXPECT_EQ(beeps(), (std::vector<Beep> { kConfirm0 }));
    EXPECT_EQ(c.lastButton(), 1);
}

TEST_F(Controller, ALostPenLinkIsReportedAndAddsNothing)
{
    ExternalDevicesController& c = start();
    // The leading false makes the arm's answer one without a pen; the zeros beside it must not be
    // taken for a measured point.
    setCurrentPoint(false, 0, 0, 0);
    QSignalSpy lost(&c, &ExternalDevicesController::penConnectionLost);
    c.remoteCtrl(1, false);
    EXPECT_EQ(lost.count(), 1);
    EXPECT_EQ(lastPoly().count(), 0);
}

// The shape has one inner list per layer and in it one number of points per contour. { { 2, 0 } }
// is one layer with two contours, the second empty; { { 2 }, { 0 } } is two layers of one contour
// each.
struct KeyRow {
    const char* name;
    int key;
    std::vector<std::vector<int>> shape;
    int lastButton;
};

class SimulatedKeys : public Controller, public ::testing::WithParamInterface<KeyRow> { };

TEST_P(SimulatedKeys, ActLikeTheRemote)
{
    // Stored before start(), so the controller and its state are made with the projection check
    // already switched off.
    QSettings().setValue(QLatin1String(FieldMeasuring::kCheckProjectionKey), false);
    ExternalDevicesController& c = start();
    // Two points give every row the same start, { { 2 } }, with 1 as the last button; the row's
    // shape is what its key makes of that.
    c.remoteCtrl(1, false);
    c.remoteCtrl(1, false);
    c.remoteCtrlSim(GetParam().key);
    EXPECT_EQ(shape(), GetParam().shape);
    EXPECT_EQ(c.lastButton(), GetParam().lastButton);
    // In continuous mode the keys of the state's own operations are refused with an error beep.
    if (GetParam().lastButton != 1) {
        c.remoteCtrl(2, false);
        const auto before = shape();
        (void)beeps();
        c.remoteCtrlSim(GetParam().key);
        EXPECT_EQ(shape(), before);
        EXPECT_EQ(beeps(), (std::vector<Beep> { kError0 }));
    }
}

// From { { 2 } }: undo leaves { { 1 } }, clearing the contour { { 0 } }, a new contour { { 2, 0 }
// } and a new layer { { 2 }, { 0 } }. F2 does nothing, so the shape and the last button stay those
// of the two presses before it.
INSTANTIATE_TEST_SUITE_P(Controller, SimulatedKeys,
    ::testing::Values(KeyRow { "f1_single_point", Qt::Key_F1, { { 3 } }, 1 },
        KeyRow { "f3_new_contour", Qt::Key_F3, { { 2, 0 } }, 3 }, KeyRow { "f4_undo", Qt::Key_F4, { { 1 } }, 4 },
        KeyRow { "f7_new_layer", Qt::Key_F7, { { 2 }, { 0 } }, 3 },
        KeyRow { "f8_clear_contour", Qt::Key_F8, { { 0 } }, 4 }, KeyRow { "f2_nothing", Qt::Key_F2, { { 2 } }, 1 },
        // The window's keyboard stand-ins, as the drawing view hands them on while it has the focus.
        KeyRow { "page_down_new_contour", Qt::Key_PageDown, { { 2, 0 } }, 3 },
        KeyRow { "page_up_undo", Qt::Key_PageUp, { { 1 } }, 4 },
        KeyRow { "b_new_layer", Qt::Key_B, { { 2 }, { 0 } }, 3 }),
    [](const auto& row) { return std::string(row.param.name); });

// ---- sampled bursts

TEST_F(Controller, ASteadyBurstAddsOneSampledPointWithOneConfirmBeep)
{
    ExternalDevicesController& c = start();
    // Switches sampling on without starting anything: idle means ready for a burst. Without this
    // call button 1 takes a single point at once, as in the tests above.
    c.setSamplingMode(FieldMeasuring::kSamplingIdle);
    setCurrentPoint(true, 7, 8, 9);
    QSignalSpy exceeded(&c, &ExternalDevicesController::samplingToleranceExceeded);
    c.remoteCtrl(1, false);
    EXPECT_EQ(c.samplingMode(), FieldMeasuring::kSamplingBurst);
    // A press during the burst is refused.
    c.remoteCtrl(1, false);
    waitForBurst();
    // The refused press asked the arm for nothing, so the number of requests is exactly that of
    // one burst.
    EXPECT_EQ(host().count(EncoderMsg::CurrentPoint), std::size_t(FieldMeasuring::kSamplesPerBurst));
    ASSERT_EQ(lastPoly().count(), 1);
    const TqnSD::MsrPoint& point = lastPoly()[0];
    EXPECT_EQ(point.constructionType(), FieldMeasuring::kSampledPoint);
    EXPECT_EQ(point.constructionCount(), FieldMeasuring::kSamplesPerBurst);
    EXPECT_NEAR(point.rawPoint().x, 7.0, 1e-12);
    // The state's own beep is held back by the lock: one verdict per burst.
    EXPECT_EQ(beeps(), (std::vector<Beep> { kOn, kError0, kOff, kConfirm0 }));
    // The lock that silences the state during the burst has to be released with it, or later
    // actions would stay silent.
    EXPECT_FALSE(services()->sound->isLocked());
    // The signal may come with false, which means no excess, and how often is left open; only a
    // true would be wrong for samples that are all equal.
    for (const QList<QVariant>& args : exceeded)
        EXPECT_FALSE(args.at(0).toBool());
    // No trigger file was put into the directory, so no dump is opened.
    EXPECT_FALSE(c.isDumpOpen());
}

TEST_F(Controller, ANoisyBurstAddsNothingAndShowsTheNote)
{
    ExternalDevicesController& c = start();
    c.setSamplingMode(FieldMeasuring::kSamplingIdle);
    QSignalSpy exceeded(&c, &ExternalDevicesController::samplingToleranceExceeded);
    c.remoteCtrl(1, false);
    // About half the samples 4 mm beside the others: each lies about 2 mm from the mean.
    ASSERT_TRUE(ClientTest::pumpUntil([&] {
        // The switch depends on the number of requests the host has counted, not on time, so a
        // slow machine gets nearly the same split. It may come a sample late, which is why the
        // shares are only about half.
        if (host().count(EncoderMsg::CurrentPoint) >= 10)
            setCurrentPoint(true, 14, 20, 30);
        return c.samplingMode() == FieldMeasuring::kSamplingIdle;
    }));
    EXPECT_EQ(lastPoly().count(), 0);
    // An ASSERT, because last() below needs at least one entry.
    ASSERT_GE(exceeded.count(), 1);
    EXPECT_TRUE(exceeded.last().at(0).toBool());
    // The sound of the burst ends before the verdict, here the error beep; the steady burst has
    // the same order with the confirm beep.
    EXPECT_EQ(beeps(), (std::vector<Beep> { kOn, kOff, kError0 }));
    // The next remote action takes the note away.
    c.remoteCtrl(3, false);
    EXPECT_FALSE(exceeded.last().at(0).toBool());
}

TEST_F(Controller, AWiderToleranceTakesTheSameBurst)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(FieldMeasuring::kSamplingGroup));
    // Written before the controller is made. Other QSettings objects of this process see the value
    // at once, so no sync is needed.
    settings.setValue(QLatin1String(FieldMeasuring::kSamplingToleranceKey), 1.5);
    ExternalDevicesController& c = start();
    c.setSamplingMode(FieldMeasuring::kSamplingIdle);
    c.remoteCtrl(1, false);
    // About half the samples 2 mm beside the others: each lies about 1 mm from the mean.
    ASSERT_TRUE(ClientTest::pumpUntil([&] {
        if (host().count(EncoderMsg::CurrentPoint) >= 10)
            setCurrentPoint(true, 12, 20, 30);
        return c.samplingMode() == FieldMeasuring::kSamplingIdle;
    }));
    ASSERT_EQ(lastPoly().count(), 1);
    // Samples at 10 and at 12 in nearly equal shares have their mean near 11. The margin of 0.2
    // allows for a switch that comes a little late: with 11 of 20 samples at 10 the mean is 10.9.
    EXPECT_NEAR(lastPoly()[0].rawPoint().x, 11.0, 0.2);
}

TEST_F(Controller, TheTriggerFileWritesALineOfSixtyFourNumbersPerBurst)
{
    // The file stays empty: its presence in the working directory is enough. It must be there
    // before start(), since the dump is already open right after it.
    QFile trigger(QLatin1String(FieldMeasuring::kDumpTriggerFile));
    ASSERT_TRUE(trigger.open(QIODevice::WriteOnly));
    trigger.close();
    ExternalDevicesController& c = start();
    ASSERT_TRUE(c.isDumpOpen());
    c.setSamplingMode(FieldMeasuring::kSamplingIdle);
    // The three values cover a plain fraction, a negative number and one that is written with an
    // exponent.
    setCurrentPoint(true, 1.5, -2.25, 1e-7);
    c.remoteCtrl(1, false);
    waitForBurst();
    // Asked before the controller is gone. Ending it then closes the dump, so the whole line is in
    // the file when it is read back.
    const QString name = c.dumpFileName();
    m_controller.reset();
    QFile dump(name);
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = dump.readAll().split('\n');
    // One line closed by a newline splits into two parts, the second empty; a second burst or a
    // missing line end would show here.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].isEmpty());
    const QList<QByteArray> fields = lines[0].split(';');
    // One leading number, three for each sample and three for the resulting point: 1 + 20 × 3 + 3
    // = 64. The first sample is in fields 1 to 3, and field 63 is the z of the result.
    ASSERT_EQ(fields.size(), 64);
    EXPECT_EQ(fields[1], "1.5");
    EXPECT_EQ(fields[2], "-2.25");
    EXPECT_EQ(fields[3], "1e-07");
    EXPECT_EQ(fields[63], "1e-07");
}

TEST_F(Controller, TheDumpNeverWritesThroughAnExistingLink)
{
    QFile trigger(QLatin1String(FieldMeasuring::kDumpTriggerFile));
    ASSERT_TRUE(trigger.open(QIODevice::WriteOnly));
    trigger.close();
    // The format on a small case: leading number 5, two samples and the result make 1 + 2 × 3 + 3
    // = 10 fields.
    const QByteArray line = FieldMeasuring::samplingDumpLine(5, std::vector<Vec3>(2, Vec3(1, 2, 3)), Vec3(1, 2, 3));
    EXPECT_EQ(line, QByteArray("5;1;2;3;1;2;3;1;2;3\n"));
    // The dump's name for this second already names a link to a file of the test's.
    QFile target(m_dir.filePath(QStringLiteral("target")));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("kept");
    target.close();
    // The name contains the time to the second, and the clock may move on before the controller is
    // made. Links for this second and the next two cover that: at 10:15:59 they end in 10-15-59,
    // 10-16-00 and 10-16-01.
    for (int s = 0; s < 3; ++s) {
        const QString name = QStringLiteral("dump_sampling-")
            + QTime::currentTime().addSecs(s).toString(QStringLiteral("hh-mm-ss")) + QStringLiteral(".csv");
        ASSERT_TRUE(QFile::link(target.fileName(), name));
    }
    ExternalDevicesController& c = start();
    // An existing name makes the opening fail; the controller then runs without a dump, and the
    // link's target keeps its content.
    EXPECT_FALSE(c.isDumpOpen());
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), QByteArray("kept"));
}

TEST_F(Controller, ARunEndsWhenTheHostNoLongerAnswers)
{
    start();
    // Taking the answer away makes the question fail while the controller is being destroyed. An
    // exception leaving the destructor would end the whole test program, so it has to be dealt
    // with inside; the sound is still switched off.
    host().clearAnswer(EncoderMsg::IsConnected);
    m_controller.reset();
    EXPECT_EQ(beeps(), (std::vector<Beep> { kOff }));
}

TEST_F(Controller, ABurstWhoseRequestFailsEndsAndRefusesNothingAfter)
{
    ExternalDevicesController& c = start();
    c.setSamplingMode(FieldMeasuring::kSamplingIdle);
    // The burst still starts, as the press itself succeeds; the failure comes with the first
    // sample.
    host().clearAnswer(EncoderMsg::CurrentPoint);
    c.remoteCtrl(1, false);
    // The timer's slot is called directly, so the exception reaches the test instead of the event
    // loop. No events are handled between the press and this call, so this is the burst's first
    // sample.
    EXPECT_THROW(c.onSamplingMeasurmentTimer(), std::runtime_error);
    EXPECT_EQ(c.samplingMode(), FieldMeasuring::kSamplingIdle);
    // A burst left marked as running would have every later press refused.
    EXPECT_FALSE(c.isBusy());
}

// ---- motion

TEST_F(Controller, MotionShowsTheDialogAndTheInclinationPageStays)
{
    ExternalDevicesController& c = start();
    FieldMeasuring::MotionDetectionDialog& dialog = *c.motionDialog();
    // Kind 1 shows the hit page and kind 2 the inclination page. A 2 replaces the hit page, but a
    // later 1 does not replace the inclination page while the dialog is showing.
    c.onMotionDetected(1, 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.stackedWidget->currentIndex(), FieldMeasuring::MotionDetectionDialog::kHitPage);
    c.onMotionDetected(2, 0);
    EXPECT_EQ(dialog.stackedWidget->currentIndex(), FieldMeasuring::MotionDetectionDialog::kInclinationPage);
    c.onMotionDetected(1, 0);
    EXPECT_EQ(dialog.stackedWidget->currentIndex(), FieldMeasuring::MotionDetectionDialog::kInclinationPage);
    // Only the first event beeps; while it shows, remote actions are refused.
    EXPECT_EQ(beeps(), (std::vector<Beep> { kError0 }));
    c.remoteCtrl(1, false);
    EXPECT_EQ(lastPoly().count(), 0);
    EXPECT_EQ(beeps(), (std::vector<Beep> { kError0 }));
    dialog.okButton->click();
    EXPECT_FALSE(dialog.isVisible());
    // Once the dialog has been closed with OK, the inclination page no longer has precedence and a
    // new hit shows its own page.
    c.onMotionDetected(1, 0);
    EXPECT_EQ(dialog.stackedWidget->currentIndex(), FieldMeasuring::MotionDetectionDialog::kHitPage);
}

TEST_F(Controller, MotionEventsOfTheHostReachTheDialog)
{
    ExternalDevicesController& c = start();
    // The same path from the host's side: the encoded types, one byte and then 32 bits, have to
    // match what the receiver decodes.
    postEvent(EncoderMsg::MotionEvent, encodeValues(uint8_t(2), int32_t(0)));
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return c.motionDialog()->isVisible(); }));
    EXPECT_EQ(c.motionDialog()->stackedWidget->currentIndex(), FieldMeasuring::MotionDetectionDialog::kInclinationPage);
}

// ---- states

TEST_F(Controller, SetStateEndsContinuousModeFirstAndHandsBackTheOldState)
{
    ExternalDevicesController& c = start();
    c.remoteCtrl(2, false);
    // A plain pointer to the state that the controller owns, kept to recognise it when it is
    // handed back.
    auto* old = c.findState<DefaultMeasurementState>();
    ASSERT_NE(old, nullptr);
    ASSERT_TRUE(old->isContinuous());
    // The result has to be kept: it owns the old state, and dropping it would destroy the object
    // that `old` is asked about below.
    std::unique_ptr<FieldMeasuring::MeasurementState> back
        = c.setState(std::make_unique<DefaultMeasurementState>(&m_model, &m_view, services(), true));
    EXPECT_EQ(back.get(), old);
    EXPECT_FALSE(old->isContinuous());
    EXPECT_FALSE(c.isContinuous());
    // The closing 0 shows that the host was told to stop, not just that a flag was cleared in the
    // state.
    EXPECT_EQ(streamingRequests(), (std::vector<int> { 1, 0 }));
}

// Adds no behaviour of its own, so the test sees only how the controller and the base class link
// the chain.
class Wrapper : public FieldMeasuring::MeasurementStateDecorator {
public:
    Wrapper() = default;
};

TEST_F(Controller, DecoratorsArePushedAndRemovedAnywhereInTheChain)
{
    ExternalDevicesController& c = start();
    auto* plain = c.currentState();
    auto first = std::make_unique<Wrapper>();
    auto second = std::make_unique<Wrapper>();
    // Taken before the moves below, which leave `first` and `second` empty.
    Wrapper* inner = first.get();
    Wrapper* outer = second.get();
    c.pushDecorator(std::move(first));
    c.pushDecorator(std::move(second));
    // A null decorator is ignored. The chain is now outer, inner, plain, with the last one pushed
    // in front.
    c.pushDecorator(nullptr);
    EXPECT_EQ(c.currentState(), outer);
    EXPECT_EQ(outer->wrapped(), inner);
    EXPECT_EQ(inner->wrapped(), plain);
    EXPECT_EQ(c.findState<DefaultMeasurementState>(), plain);

    // One that is not in the chain changes nothing.
    Wrapper stranger;
    // The stranger lives on the stack, so an owning pointer to it would delete it wrongly; the
    // result must be null.
    EXPECT_EQ(c.removeDecorator(&stranger), nullptr);
    EXPECT_EQ(c.currentState(), outer);
    EXPECT_EQ(outer->wrapped(), inner);

    // Taking out the middle one joins its neighbours: outer now wraps plain. The removed one wraps
    // nothing any more, so it can be destroyed without touching the rest of the chain.
    std::unique_ptr<FieldMeasuring::MeasurementStateDecorator> removed = c.removeDecorator(inner);
    EXPECT_EQ(removed.get(), inner);
    EXPECT_EQ(removed->wrapped(), nullptr);
    EXPECT_EQ(outer->wrapped(), plain);
    // The assignment destroys the first removed decorator, so `inner` must not be used from here
    // on.
    removed = c.removeDecorator(outer);
    EXPECT_EQ(removed.get(), outer);
    EXPECT_EQ(c.currentState(), plain);
    // The removed decorator no longer reaches the controller.
    QSignalSpy changed(&c, &ExternalDevicesController::remoteButtonsChanged);
    emit removed->updateButtons();
    EXPECT_EQ(changed.count(), 0);
    // The counterpart to the silence above: the state still in the chain does reach the
    // controller, so the count of 0 was not due to a spy that hears nothing.
    emit plain->updateButtons();
    EXPECT_EQ(changed.count(), 1);
}

// ---- the index run

TEST_F(Controller, ACancelledIndexRunResetsTheArmAndThrows)
{
    // An arm without its index makes the constructor run the index dialog, which the tests through
    // start() never meet.
    host().setAnswer(EncoderMsg::HeadIndexed, encodeValues(false));
    host().setAnswer(EncoderMsg::IsConnected, encodeValues(true));
    // Must be set up before the constructor, which does not return while the dialog is open; the
    // click comes from within that wait.
    TqnTest::whenModal<Kit::IndexDlg>([](Kit::IndexDlg* dialog) { dialog->m_cancelButton->click(); });
    try {
        ExternalDevicesController c(nullptr, services(), &m_model);
        ADD_FAILURE() << "no throw";
    }
    catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "cancelled");
    }
    EXPECT_GE(host().count(EncoderMsg::SetConnected), 1u);
    // One more than the single clearing of an ordinary start: the cancel clears them again before
    // the exception leaves the constructor.
    EXPECT_EQ(host().count(EncoderMsg::ClearFlags), 2u);
    // The exception comes before anything is put into the model, so a cancelled run leaves it
    // empty.
    EXPECT_EQ(m_model.layers().count(), 0);
}

// The index search skipped before the arm found its marks: the arm's line is opened again for
// its own remote; a host that does not open it is in the log, where the silent remote is told.
TEST_F(Controller, ALineNotOpenedAgainAfterASkippedSearchIsLogged)
{
    host().setAnswer(EncoderMsg::HeadIndexed, encodeValues(false));
    host().setAnswer(EncoderMsg::IsConnected, encodeValues(false));
    host().setAnswer(EncoderMsg::SetConnected, encodeValues(false));
    // Static because the message handler is a plain function pointer and its lambda can capture
    // nothing. It is therefore emptied first, in case the test runs more than once in one process.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
              if (type == QtWarningMsg)
                  warnings << message;
          });
    // Accepting the dialog skips the search, unlike the cancel button above: the constructor must
    // then finish.
    TqnTest::whenModal<Kit::IndexDlg>([](Kit::IndexDlg* dialog) { dialog->accept(); });
    bool made = false;
    try {
        ExternalDevicesController c(nullptr, services(), &m_model);
        made = true;
    }
    catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    // The handler is global, so it is put back before the checks. The catch above makes sure this
    // line is also reached after a standard exception.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(made);
    // Looks for the sentence among all warnings, since others may be logged as well; if it is
    // missing, the failure prints them all.
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const QString& w) {
        return w.contains(QStringLiteral("did not open again after the skipped index search"));
    })) << warnings.join(u'\n').toStdString();
}

} // namespace external_devices_controller_test
} // namespace
