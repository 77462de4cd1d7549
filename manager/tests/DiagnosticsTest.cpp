// The diagnostics dialog against a scripted host: the encoder readout, the sounds and what
// closing switches off, the remote programming on shortened times, ZigBee pairing, the storage
// figures counted on the worker thread and the gravity procedures' storing.

#include "manager/diagnostics/DiagnosticsDlg.h"
#include "manager/diagnostics/StorageUsage.h"
#include "manager/tests/ScriptedHost.h"

#include "base/geometry/PGeometry.h"
#include "kit/MsgBox.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>

#include <atomic>
#include <filesystem>
#include <unistd.h>

namespace {
namespace diagnostics_test {

using namespace ManagerTest;
using KitTest::BoxRecorder;
using Manager::DiagnosticsDlg;
using ManagerTest::PrintTo;

// The calibration with one gravity offset changed, its vectors kept.
void setGravityOffset(TqnSD::MsrCalib& calib, int channel, double value)
{
    // setGravity replaces all six offsets and all six vectors at once, so everything that is to
    // stay must be read back first. With channel 1 and value 0.75 only offsets[1] becomes 0.75; a
    // channel outside 0 to 5 would change nothing.
    double offsets[6];
    Ulv::Vec3 vectors[6];
    for (int i = 0; i < 6; ++i) {
        offsets[i] = i == channel ? value : calib.getGravityOffset(i);
        vectors[i] = calib.getGravity(i);
    }
    calib.setGravity(offsets, vectors);
}

// Gravity data that are no longer the placeholders: the sensors have been located.
TqnSD::MsrCalib locatedCalib()
{
    TqnSD::MsrCalib calib = defaultCalib();
    // Moving channel 0 alone is enough for the calibration to count as located. Channel 1 keeps
    // its default of 0.5, which the test of the two gravity phases expects to see first.
    setGravityOffset(calib, 0, 0.25);
    return calib;
}

// Makes a file of a given size together with the folders above it. A failed ASSERT leaves only
// this helper, not the test that called it.
void writeFile(const QString& path, qint64 size)
{
    // Opening a file for writing does not create missing folders. mkpath also succeeds when the
    // folder is there already, so several files may share one.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is set without writing any content, so files of several megabytes cost the test
    // next to nothing.
    ASSERT_TRUE(file.resize(size));
}

class Diagnostics : public ScriptedHost {
protected:
    void SetUp() override
    {
        ScriptedHost::SetUp();
        // The defaults for every test here: the program button works, pairing is refused and no
        // receiver is present. A test overrides just the answer it is about, before it opens the
        // dialog.
        m_host->setAnswer(RemoteControlMsg::SetProgramButton, boolAnswer(true));
        m_host->setAnswer(RemoteControlMsg::PairReceiver, boolAnswer(false));
        m_host->setAnswer(NotifierMsg::ZigBeeReceiverPresent, boolAnswer(false));
        // Both folders are the fixture's own temporary ones, so the storage figures count nothing
        // but what a test writes.
        m_host->setAnswer(SettingsMsg::ProjectDir, PayloadWriter().writeString(m_projects.path()).take());
        m_host->setAnswer(SettingsMsg::SettingsDir, PayloadWriter().writeString(m_settings.path()).take());
    }
    // Opens the dialog as most tests need it: the readout timer stands still, so the fields change
    // only when a test calls updateEncFields and no periodic request mixes with the messages being
    // compared, and the programming runs on shortened times so that its timeouts can be waited
    // for.
    std::unique_ptr<DiagnosticsDlg> open()
    {
        auto dialog = std::make_unique<DiagnosticsDlg>(m_proxies.get());
        dialog->encoderTimer->stop();
        dialog->setProgrammingTimes(Manager::RemoteProgrammingTimes().shortened(20));
        return dialog;
    }
    // Sets the answer to the point request. The fields are written in a fixed order, a true flag,
    // three coordinates and four 16-bit zeros, and that order must match what the proxy reads.
    void setPoint(double x, double y, double z)
    {
        PayloadWriter w;
        w.writeBool(true).writeDouble(x).writeDouble(y).writeDouble(z);
        for (int i = 0; i < 4; ++i)
            w.writeI16(0);
        m_host->setAnswer(EncoderMsg::PointAndAdc, w.take());
    }
    // Emits the proxy's own signal instead of sending a message through the host. The dialog's
    // reaction has taken place when the call returns, so tests check progStep on the next line.
    void led(bool on) { emit m_proxies->remoteControl->progLedChanged(on); }
    void press(int button, bool longPress = false) { emit m_proxies->remoteControl->butAction(button, longPress); }
    void storageTab(DiagnosticsDlg& dialog) { dialog.diagTabWidget->setCurrentWidget(dialog.storageTab); }
    // For conditions that depend on the dialog. Its timers and the results of its worker arrive
    // through this thread's event loop, which a plain waitUntil does not turn; that one is enough
    // for messages arriving at the host.
    bool waitFor(const std::function<bool()>& condition)
    {
        return TqnTest::waitUntil([&] {
            QCoreApplication::processEvents();
            return condition();
        });
    }

    // These outlive TearDown and are removed with the fixture.
    QTemporaryDir m_projects;
    QTemporaryDir m_settings;
};

// --- Encoders ---------------------------------------------------------------------------------

struct ReadoutRow {
    // A point in and the three texts out: its distance from the origin, its azimuth and its
    // elevation. The name becomes the suffix of the test's name.
    const char* name;
    double x, y, z;
    const char* mm;
    const char* azimuth;
    const char* elevation;
};

class Readout : public Diagnostics, public testing::WithParamInterface<ReadoutRow> { };

TEST_P(Readout, ShowsTheCountsAndThePointsDistanceAndAngles)
{
    const ReadoutRow& row = GetParam();
    // The fractions show that the counts are rounded and not cut: 1234.4 gives 1234, -56.6 gives
    // -57 and 789.5 gives 790.
    setReading(1234.4, -56.6, 789.5, 10);
    setPoint(row.x, row.y, row.z);
    const auto dialog = open();
    dialog->updateEncFields();
    EXPECT_EQ(dialog->radialTicksEdit->text(), QStringLiteral("1234"));
    EXPECT_EQ(dialog->aziTicksEdit->text(), QStringLiteral("-57"));
    EXPECT_EQ(dialog->eleTicksEdit->text(), QStringLiteral("790"));
    EXPECT_EQ(dialog->radialMmEdit->text().toStdString(), row.mm);
    EXPECT_EQ(dialog->aziDegEdit->text().toStdString(), row.azimuth);
    EXPECT_EQ(dialog->eleDegEdit->text().toStdString(), row.elevation);
}

// The third row traced: the distance is the root of 400² + 400², 565.69, shown as 565.7; pointing
// along negative x gives azimuth 180; equal height and horizontal distance give elevation 45. The
// origin has no direction and must still show zeros.
INSTANTIATE_TEST_SUITE_P(Diagnostics, Readout,
    testing::Values(ReadoutRow { "Origin", 0, 0, 0, "0.0", "0.000", "0.000" },
        ReadoutRow { "AlongY", 0, 300, 0, "300.0", "90.000", "0.000" },
        ReadoutRow { "UpAndBack", -400, 0, 400, "565.7", "180.000", "45.000" }),
    [](const testing::TestParamInfo<ReadoutRow>& row) { return std::string(row.param.name); });

TEST_F(Diagnostics, EncodersThatCannotStartAreSaidAndTheRestWorks)
{
    m_host->setAnswer(EncoderMsg::Reset, boolAnswer(false));
    // The recorder has to be in place before the dialog is built, because the box comes up during
    // construction.
    BoxRecorder boxes([](Kit::MsgBox&) { return 0; });
    // Built directly and not through open(), which stops the encoder timer itself and would hide
    // whether the dialog had started it.
    DiagnosticsDlg dialog(m_proxies.get());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Encoder error"));
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Could not initialize encoders"));
    EXPECT_FALSE(dialog.encoderTimer->isActive());
    EXPECT_TRUE(dialog.radialTicksEdit->text().isEmpty());
}

struct TabRow {
    const char* name;
    bool located;
    // The expected titles from left to right. Storage has to be the last one, since the test
    // selects the last tab to reach it.
    std::vector<const char*> tabs;
};

class Tabs : public Diagnostics, public testing::WithParamInterface<TabRow> { };

TEST_P(Tabs, TheLevelingTabNeedsLocatedSensorsAndStorageStillStarts)
{
    const TabRow& row = GetParam();
    // The calibration goes in before the dialog opens, since the set of tabs is read as soon as it
    // has been built.
    setCalibration(row.located ? locatedCalib() : defaultCalib());
    const auto dialog = open();
    std::vector<std::string> tabs;
    for (int i = 0; i < dialog->diagTabWidget->count(); ++i)
        tabs.push_back(dialog->diagTabWidget->tabText(i).toStdString());
    EXPECT_EQ(tabs, std::vector<std::string>(row.tabs.begin(), row.tabs.end()));
    EXPECT_EQ(dialog->diagTabWidget->currentIndex(), 0);
    // Storage sits at index 3 without the Leveling tab and at index 4 with it. Selecting it in
    // both layouts shows that its start does not hang on a fixed position.
    dialog->diagTabWidget->setCurrentIndex(int(row.tabs.size()) - 1);
    EXPECT_EQ(dialog->freeStorageSpaceLabel->text(), QStringLiteral("unknown"));
}

INSTANTIATE_TEST_SUITE_P(Diagnostics, Tabs,
    testing::Values(TabRow { "DefaultGravity", false, { "Encoders", "Remote", "Sound", "Storage" } },
        TabRow { "LocatedSensors", true, { "Encoders", "Remote", "Sound", "Leveling", "Storage" } }),
    [](const testing::TestParamInfo<TabRow>& row) { return std::string(row.param.name); });

// --- Sounds -----------------------------------------------------------------------------------

TEST_F(Diagnostics, BeepsAndTogglesPostTheirSoundsAndNameTheNextPress)
{
    const auto dialog = open();
    // Forgets what opening the dialog sent, so that the list compared below starts with the first
    // button.
    m_host->clear();
    // The signal is emitted directly because the sounds hang on the press; no release follows it.
    for (QPushButton* b : { dialog->warnButton, dialog->errorButton, dialog->confirmButton })
        emit b->pressed();
    // Before its first press the button says only Toggle. From then on its text names what the
    // next press will do: Turn Off while the sound is on, Turn On after it was stopped.
    EXPECT_EQ(dialog->alarmButton->text(), QStringLiteral("Toggle"));
    for (QPushButton* b : { dialog->alarmButton, dialog->batteryWarnButton, dialog->streamModeButton })
        emit b->pressed();
    EXPECT_EQ(dialog->alarmButton->text(), QStringLiteral("Turn Off"));
    EXPECT_EQ(dialog->streamModeButton->text(), QStringLiteral("Turn Off"));
    emit dialog->alarmButton->pressed();
    EXPECT_EQ(dialog->alarmButton->text(), QStringLiteral("Turn On"));
    // The sounds are posted without waiting for the host, so the test waits for the last of them
    // before it compares the order.
    ASSERT_TRUE(TqnTest::waitUntil([&] { return m_host->count(SoundMsg::AlarmOff) == 1; }));
    // The three beeps come first, then the alarm, the battery warning and the stream mode going
    // on, and 1505 for the alarm's second press. 1507 and 1509 are asked for as well, so a stray
    // switch-off would show.
    EXPECT_EQ(sentOf({ 1501, 1502, 1503, 1504, 1505, 1506, 1507, 1508, 1509 }),
        (std::vector<int> { 1501, 1502, 1503, 1504, 1506, 1508, 1505 }));
    EXPECT_EQ(m_host->last(SoundMsg::ErrorBeep).payload, boolAnswer(false));
    EXPECT_EQ(m_host->last(SoundMsg::BatteryWarnOn).payload, boolAnswer(true));
}

TEST_F(Diagnostics, ClosingReleasesTheEncodersTwiceAndStopsEveryContinuousSound)
{
    auto dialog = open();
    // Only the stream mode is switched on, yet closing is expected to send the switch-off of all
    // three continuous sounds.
    emit dialog->streamModeButton->pressed();
    m_host->clear();
    dialog->okButton->click();
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
    dialog.reset();
    ASSERT_TRUE(TqnTest::waitUntil([&] { return m_host->count(SoundMsg::StreamModeOff) == 1; }));
    // The pair 601 and 602 appears once before the sounds are stopped and once after. The host
    // must accept the second release although the first has already been made.
    EXPECT_EQ(sentOf({ 601, 602, 1505, 1507, 1509 }), (std::vector<int> { 601, 602, 1505, 1507, 1509, 601, 602 }));
    EXPECT_EQ(m_host->last(EncoderMsg::SetConnected).payload, boolAnswer(false));
    EXPECT_EQ(m_host->last(SoundMsg::BatteryWarnOff).payload, boolAnswer(true));
}

// --- Remote controls --------------------------------------------------------------------------

TEST_F(Diagnostics, ShortPressesLightTheirLampAndLongOnesTheLongLamp)
{
    const auto dialog = open();
    m_host->clear();
    press(3);
    // Buttons count from 1 and the labels from 0, so button 3 lights buttonLabels[2].
    EXPECT_EQ(DiagnosticsDlg::pictureOf(dialog->buttonLabels[2]), QStringLiteral(":/images/LightOn.png"));
    EXPECT_EQ(DiagnosticsDlg::pictureOf(dialog->buttonLabels[0]), QStringLiteral(":/images/LightOff.png"));
    press(2, true);
    EXPECT_EQ(DiagnosticsDlg::pictureOf(dialog->pressedLongLabel), QStringLiteral(":/images/LightOn.png"));
    // The long press of button 2 lit the long lamp alone. The lamp of the last short press stays
    // as it was until the next short one.
    EXPECT_EQ(DiagnosticsDlg::pictureOf(dialog->buttonLabels[2]), QStringLiteral(":/images/LightOn.png"));
    press(1);
    EXPECT_EQ(DiagnosticsDlg::pictureOf(dialog->pressedLongLabel), QStringLiteral(":/images/LightOff.png"));
    ASSERT_TRUE(TqnTest::waitUntil([&] { return m_host->count(SoundMsg::ConfirmBeep) == 2; }));
    // A short press is confirmed with 1503 and a long one with 1501, here in the order short,
    // long, short.
    EXPECT_EQ(sentOf({ 1501, 1503 }), (std::vector<int> { 1503, 1501, 1503 }));
}

// Starts each test with a programming run already under way, at step 1 and with no LED report yet.
class Programming : public Diagnostics {
protected:
    void SetUp() override
    {
        Diagnostics::SetUp();
        m_dialog = open();
        m_dialog->diagTabWidget->setCurrentWidget(m_dialog->remoteTab);
        // Connected before the start so that the first value is caught too. valueChanged fires
        // only when the value differs, so a value set twice is recorded once.
        QObject::connect(m_dialog->remoteCalibProgress, &QProgressBar::valueChanged,
            [this](int value) { m_progress.push_back(value); });
        m_dialog->calibButton->click();
        m_dialog->startCalibButton->click();
    }
    void TearDown() override
    {
        // The dialog must go first: closing it still sends messages to the host that the base
        // takes down. It also ends the connection into m_progress, which is declared later and
        // would be destroyed before the dialog.
        m_dialog.reset();
        Diagnostics::TearDown();
    }
    // The LED goes out and lights again, and stays on.
    void blink()
    {
        // Both changes arrive with no events processed between them. The step moves on only after
        // the LED has stayed lit for a while, which is why callers use waitFor after a blink.
        led(false);
        led(true);
    }
    std::unique_ptr<DiagnosticsDlg> m_dialog;
    std::vector<int> m_progress;
};

TEST_F(Programming, ACompleteRunShowsEveryProgressButSeven)
{
    EXPECT_EQ(m_dialog->progStep, 1);
    // During a run the dialog can be neither accepted nor switched to the first tab; the remote
    // tab, index 1, stays enabled. The end of the run has to undo this.
    EXPECT_FALSE(m_dialog->okButton->isEnabled());
    EXPECT_FALSE(m_dialog->diagTabWidget->isTabEnabled(0));
    EXPECT_TRUE(m_dialog->diagTabWidget->isTabEnabled(1));
    BoxRecorder boxes;
    led(true);
    EXPECT_EQ(m_dialog->progStep, 2);
    led(false);
    EXPECT_EQ(m_dialog->progStep, 3);
    EXPECT_EQ(m_dialog->calibStatusLabel->text(), QStringLiteral("Start reprogramming"));
    led(true);
    EXPECT_EQ(m_dialog->progStep, 4);
    EXPECT_EQ(m_dialog->calibStatusLabel->text(), QStringLiteral("Please press button 1 on the remote"));
    EXPECT_EQ(m_dialog->countdownLabel->text(), QStringLiteral("5"));
    // press is the button that answers the prompt on show, asked the one prompted for next. The
    // prompts come in the order 1, 2, 4, 3, so the pair 3, 2 answers the prompt for 1 and expects
    // the one for 2.
    struct Ask {
        int press;
        int asked;
    };
    // Any button answers any prompt: 3 answers the prompt for 1.
    for (const Ask ask : { Ask { 3, 2 }, Ask { 2, 4 }, Ask { 4, 3 } }) {
        press(ask.press);
        EXPECT_TRUE(m_dialog->countdownLabel->text().isEmpty());
        // Read after the press and before the blink, so that only the move caused by the blink is
        // waited for.
        const int waiting = m_dialog->progStep;
        blink();
        ASSERT_TRUE(waitFor([&] { return m_dialog->progStep == waiting + 1; })) << waiting;
        EXPECT_EQ(
            m_dialog->calibStatusLabel->text(), QStringLiteral("Please press button %1 on the remote").arg(ask.asked));
        EXPECT_EQ(DiagnosticsDlg::pictureOf(m_dialog->remotePicLabel),
            QStringLiteral(":/images/RemoteBut%1.png").arg(ask.asked));
    }
    // Answers the last prompt, the one for button 3, again with a different button. No further
    // prompt follows, so the end is recognised by the stack returning to its first page.
    press(1);
    blink();
    ASSERT_TRUE(waitFor([&] { return m_dialog->calibStack->currentIndex() == 0; }));
    EXPECT_EQ(m_dialog->calibStatusLabel->text(), QStringLiteral("Programming Complete"));
    // The bar stands at 6 when button 1 is asked for, and the four buttons take it from 8 to 16.
    EXPECT_EQ(m_progress, (std::vector<int> { 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16 }));
    EXPECT_EQ(m_dialog->progStep, 0);
    EXPECT_TRUE(m_dialog->okButton->isEnabled());
    EXPECT_TRUE(m_dialog->diagTabWidget->isTabEnabled(0));
    EXPECT_TRUE(boxes.boxes.empty());
    // Start, the reset's release and press, the reprogramming's release and press, the
    // release asking for button 1 and a pulse for each of the other three buttons.
    std::vector<QByteArray> presses;
    for (const ClientTest::Sent& s : m_host->sent()) {
        if (s.id == 1004)
            presses.push_back(s.payload);
    }
    const QByteArray on = boolAnswer(true);
    const QByteArray off = boolAnswer(false);
    // Twelve messages: six up to the prompt for button 1, then an on and an off for each of three
    // pulses. The last is an off, so the program button is left released.
    EXPECT_EQ(presses, (std::vector<QByteArray> { on, off, on, off, on, off, on, off, on, off, on, off }));
}

TEST_F(Programming, ALedLitAtTheSecondStepAsksForButtonOneAtOnce)
{
    led(true);
    ASSERT_EQ(m_dialog->progStep, 2);
    // Still lit: the same state again.
    led(true);
    // A second report of a lit LED at step 2 skips step 3 and its progress values 3 to 5, going
    // straight to the prompt for button 1.
    EXPECT_EQ(m_dialog->progStep, 4);
    EXPECT_EQ(m_progress, (std::vector<int> { 1, 2, 6 }));
}

TEST_F(Programming, NoLedReportEndsInTheFailureBoxWithEverythingEnabled)
{
    // The failure box opens from within the events that waitFor processes, so the recorder must be
    // there before the wait.
    BoxRecorder boxes([](Kit::MsgBox&) { return 0; });
    ASSERT_TRUE(waitFor([&] { return m_dialog->progStep == 0; }));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Remote Control Setup Failed"));
    EXPECT_EQ(m_dialog->calibStack->currentIndex(), 0);
    EXPECT_TRUE(m_dialog->okButton->isEnabled());
    EXPECT_TRUE(m_dialog->calibButton->isEnabled());
    EXPECT_EQ(m_dialog->calibStatusLabel->text(), QStringLiteral("Programming of remote control timed out"));
    // A failed run must leave the program button released as well, though it was the start that
    // pressed it.
    EXPECT_EQ(m_host->last(RemoteControlMsg::SetProgramButton).payload, boolAnswer(false));
}

TEST_F(Programming, AnUnansweredPromptCountsDownToZeroAndALongPressDoesNotAnswer)
{
    led(true);
    led(false);
    led(true);
    ASSERT_EQ(m_dialog->progStep, 4);
    // The prompt takes short presses only, so the step stays at 4 and the countdown goes on.
    press(1, true);
    EXPECT_EQ(m_dialog->progStep, 4);
    BoxRecorder boxes([](Kit::MsgBox&) { return 0; });
    std::vector<QString> shown;
    // Slots run in the order they were connected, so this one reads the label after the dialog has
    // written the new number.
    QObject::connect(
        m_dialog->countdownTimer, &QTimer::timeout, [&] { shown.push_back(m_dialog->countdownLabel->text()); });
    ASSERT_TRUE(waitFor([&] { return m_dialog->progStep == 0; }));
    // After a timeout the 0 stays on show, whereas an answered prompt empties the label.
    EXPECT_EQ(m_dialog->countdownLabel->text(), QStringLiteral("0"));
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(shown.back(), QStringLiteral("0"));
}

TEST_F(Programming, ASecondStartDoesNothingAndATabChangeHidesThePage)
{
    m_host->clear();
    m_dialog->startCalibButton->click();
    EXPECT_EQ(m_host->count(RemoteControlMsg::SetProgramButton), 0u);
    m_dialog->diagTabWidget->setCurrentWidget(m_dialog->soundTab);
    // Leaving the tab puts the stack on its first page, the one where complete and failed runs end
    // too.
    EXPECT_EQ(m_dialog->calibStack->currentIndex(), 0);
}

struct ZigBeeRow {
    const char* name;
    bool mounted;
    const char* box;
};

class ZigBee : public Diagnostics, public testing::WithParamInterface<ZigBeeRow> { };

TEST_P(ZigBee, PairingSaysWhatFailedAndAlwaysAsksForTheButtons)
{
    const ZigBeeRow& row = GetParam();
    // The host's answer and the state passed to usbZigBeeRemote below are kept equal, so the
    // dialog gets the same story from both sides.
    m_host->setAnswer(NotifierMsg::ZigBeeReceiverPresent, boolAnswer(row.mounted));
    const auto dialog = open();
    dialog->showZigBeeGroup();
    dialog->usbZigBeeRemote(row.mounted);
    EXPECT_EQ(dialog->zigBeePairButton->isEnabled(), row.mounted);
    EXPECT_EQ(dialog->zigBeePromptLabel->text(),
        row.mounted ? QStringLiteral("USB ZigBee device is mounted.")
                    : QStringLiteral("Please mount the USB Zigbee device."));
    BoxRecorder boxes([](Kit::MsgBox&) { return 0; });
    // The slot is called directly because the button is disabled without a receiver, and click()
    // on a disabled button does nothing.
    dialog->on_zigBeePairButton_clicked();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title.toStdString(), row.box);
    // The failure box does not end the pairing prompt: both rows still ask for the two buttons,
    // and a remote reported later is shown by name.
    EXPECT_EQ(dialog->zigBeePromptLabel->text(),
        QStringLiteral("Press and hold button 1 and 4 on the remote until the beep (can take up to 30 seconds)."));
    emit m_proxies->remoteControl->zigBeeSpSysPaired(QStringLiteral("Remote 9"));
    EXPECT_EQ(dialog->zigBeePairedLabel->text(), QStringLiteral("Paired with remote: Remote 9"));
}

// The second row gets its refusal from the fixture, whose answer to PairReceiver is false.
INSTANTIATE_TEST_SUITE_P(Diagnostics, ZigBee,
    testing::Values(ZigBeeRow { "NotMounted", false, "Not Mounted" }, ZigBeeRow { "PairRefused", true, "Pair Failed" }),
    [](const testing::TestParamInfo<ZigBeeRow>& row) { return std::string(row.param.name); });

// --- Storage ----------------------------------------------------------------------------------

TEST_F(Diagnostics, OnlyMeasurementsOfProjectFoldersCount)
{
    const QString root = m_projects.path();
    // The one file that counts. 1887437 bytes are 1.8 MB of 1048576 bytes each, shown as 2, so a
    // figure that was cut off would read 1.
    writeFile(root + QStringLiteral("/new/P1/a.tqn8"), 1887437);
    // This file and the next two must not count: a wrong suffix, a file outside a project folder
    // and one a level too deep. Each would add almost 5 MB and be plain in the total.
    writeFile(root + QStringLiteral("/new/P1/b.txt"), 5000000);
    writeFile(root + QStringLiteral("/new/loose.tqn8"), 5000000);
    writeFile(root + QStringLiteral("/new/P1/deeper/c.tqn8"), 5000000);
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/inTransfer")));
    writeFile(m_settings.path() + QStringLiteral("/libs/one.tqnctlib"), 3 * 1048576);
    const auto dialog = open();
    EXPECT_EQ(dialog->measurementStorageSpaceLabel->text(), QStringLiteral("Calculating..."));
    storageTab(*dialog);
    // The library figure is there as soon as the tab is shown. The measurements are counted on the
    // worker, so their label is waited for.
    EXPECT_EQ(dialog->libraryStorageSpaceLabel->text(), QStringLiteral("3 MB used by 1 libraries"));
    ASSERT_TRUE(
        waitFor([&] { return dialog->measurementStorageSpaceLabel->text() != QStringLiteral("Calculating..."); }));
    EXPECT_EQ(dialog->measurementStorageSpaceLabel->text(), QStringLiteral("2 MB used by 1 measurements"));
}

TEST_F(Diagnostics, NoLibraryFolderGivesNothingAndTheFiguresAreCountedOnce)
{
    const auto dialog = open();
    storageTab(*dialog);
    EXPECT_EQ(dialog->libraryStorageSpaceLabel->text(), QStringLiteral("0 MB used by 0 libraries"));
    ASSERT_TRUE(
        waitFor([&] { return dialog->measurementStorageSpaceLabel->text() != QStringLiteral("Calculating..."); }));
    EXPECT_EQ(dialog->measurementStorageSpaceLabel->text(), QStringLiteral("0 MB used by 0 measurements"));
    // A library that appears after the count. Coming back to the tab must neither ask the host for
    // the folder again nor change the figure.
    writeFile(m_settings.path() + QStringLiteral("/libs/one.tqnctlib"), 1048576);
    m_host->clear();
    dialog->diagTabWidget->setCurrentWidget(dialog->soundTab);
    storageTab(*dialog);
    EXPECT_EQ(m_host->count(SettingsMsg::ProjectDir), 0u);
    EXPECT_EQ(dialog->libraryStorageSpaceLabel->text(), QStringLiteral("0 MB used by 0 libraries"));
}

// A host that names no settings folder: the device programs keep their libraries in the field
// program's data folder ("Dravik/Tracelon" in the data folder), and that is where they are
// counted, not in the folder the manager was started from.
TEST_F(Diagnostics, WithoutASettingsFolderTheLibrariesAreCountedWhereTheProgramsKeepThem)
{
    m_host->setAnswer(SettingsMsg::SettingsDir, PayloadWriter().writeString(QString()).take());
    const QString data = QString::fromUtf8(qgetenv("XDG_DATA_HOME"));
    // An empty variable would turn the path below into one at the root of the file system.
    ASSERT_FALSE(data.isEmpty());
    writeFile(data + QStringLiteral("/Dravik/Tracelon/libs/one.tqnctlib"), 3 * 1048576);
    QTemporaryDir started;
    // A decoy in the current folder, 5 MB against 3, so that counting in the wrong place shows in
    // the figure.
    writeFile(started.path() + QStringLiteral("/libs/stray.tqnctlib"), 5 * 1048576);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(started.path()));
    const auto dialog = open();
    storageTab(*dialog);
    const QString shown = dialog->libraryStorageSpaceLabel->text();
    // The current folder belongs to the whole process. It is put back before the expectation is
    // checked and before the temporary folder is removed, which is why the label's text was taken
    // first.
    ASSERT_TRUE(QDir::setCurrent(before));
    EXPECT_EQ(shown, QStringLiteral("3 MB used by 1 libraries"));
}

TEST(StorageWalk, FollowsNoSymbolicLinkAndCountsAnUnreadableFolderAsEmpty)
{
    QTemporaryDir root;
    const std::filesystem::path base = root.path().toStdString();
    writeFile(root.path() + QStringLiteral("/new/P1/a.tqn8"), 1048576);
    writeFile(root.path() + QStringLiteral("/elsewhere/big.tqn8"), 8 * 1048576);
    // A project folder that is a link back to "new", a link to a folder outside, a linked file.
    std::filesystem::create_directory_symlink(base / "new", base / "new" / "loop");
    // Following this link or the linked file below would add the 8 MB file to the figure.
    std::filesystem::create_directory_symlink(base / "elsewhere", base / "new" / "outside");
    std::filesystem::create_symlink(base / "elsewhere" / "big.tqn8", base / "new" / "P1" / "linked.tqn8");
    writeFile(root.path() + QStringLiteral("/inTransfer/locked/x.tqn8"), 1048576);
    std::filesystem::permissions(base / "inTransfer" / "locked", std::filesystem::perms::none);
    const std::atomic<bool> stop { false };
    const std::optional<Manager::StorageFigure> figure = Manager::measurementUsage(root.path(), stop);
    // Restored before the first ASSERT, which could leave the test early; the temporary folder
    // could not be emptied with the locked folder still in it.
    std::filesystem::permissions(base / "inTransfer" / "locked", std::filesystem::perms::owner_all);
    ASSERT_TRUE(figure.has_value());
    // Run as root the locked folder is read all the same.
    const int64_t locked = ::geteuid() == 0 ? 1 : 0;
    // An ordinary user gets one file and 1.0 MB, root two files and 2.0 MB. The unreadable folder
    // must not make the whole figure fail.
    EXPECT_EQ(figure->count, 1 + locked);
    EXPECT_DOUBLE_EQ(figure->megabytes, 1.0 + double(locked));
}

TEST(StorageWalk, AStopEndsTheWalkAfterTheFolderItIsIn)
{
    QTemporaryDir root;
    for (int i = 0; i < 5; ++i)
        writeFile(root.path() + QStringLiteral("/new/P%1/a.tqn8").arg(i), 10);
    std::atomic<bool> stop { false };
    int visited = 0;
    // The callback runs for each folder visited and raises the stop during the first. The walk
    // then gives no figure at all instead of a partial one, and four of the five folders stay
    // unvisited.
    const auto figure = Manager::measurementUsage(root.path(), stop, [&](const QString&) {
        ++visited;
        stop = true;
    });
    EXPECT_FALSE(figure.has_value());
    EXPECT_EQ(visited, 1);
}

TEST_F(Diagnostics, ClosingDuringTheWalkJoinsTheWorker)
{
    // Many folders make it likely that the worker is still walking when the dialog goes; three
    // rounds vary the moment a little.
    for (int i = 0; i < 300; ++i)
        writeFile(m_projects.path() + QStringLiteral("/new/P%1/a.tqn8").arg(i), 10);
    for (int run = 0; run < 3; ++run) {
        auto dialog = open();
        storageTab(*dialog);
        dialog.reset();
        // Lets anything the worker had queued come through now, when the dialog it was meant for
        // is gone.
        QCoreApplication::processEvents();
    }
    // Closed at once, before the tab was even shown.
    open().reset();
}

// --- Leveling ---------------------------------------------------------------------------------

TEST_F(Diagnostics, AStoredPhaseOneIsWhatPhaseTwoWorksOn)
{
    setCalibration(locatedCalib());
    const auto dialog = open();
    std::vector<double> seen;
    // Stands in for the procedures' own dialogs. It notes channel 1 of the calibration it is
    // handed, changes it only when locating, and returns 1 for accepted.
    dialog->setProcedureRunner([&](DiagnosticsDlg::Procedure procedure, TqnSD::MsrCalib& copy) {
        seen.push_back(copy.getGravityOffset(1));
        if (procedure == DiagnosticsDlg::Procedure::LocateSensors)
            setGravityOffset(copy, 1, 0.75);
        return 1;
    });
    m_host->clear();
    dialog->gravityLocateStartButton->click();
    dialog->gravityCalibrateStartButton->click();
    dialog->gravityCheckInclinoButton->click();
    // Locating starts from the default 0.5 and leaves 0.75. The other two see 0.75 only if the
    // accepted copy became the calibration they work on.
    EXPECT_EQ(seen, (std::vector<double> { 0.5, 0.75, 0.75 }));
    // Locating and calibrating each store and write, 625 then 627. The check sends neither
    // although the runner returned 1 for it too.
    EXPECT_EQ(sentOf({ 624, 625, 627 }), (std::vector<int> { 625, 627, 625, 627 }));
}

// store and write are the host's answers, result is what the procedure returns, and sent and
// failureBox are what should come of them.
struct StoreRow {
    const char* name;
    bool store;
    bool write;
    int result;
    std::vector<int> sent;
    bool failureBox;
};

class GravityStore : public Diagnostics, public testing::WithParamInterface<StoreRow> { };

TEST_P(GravityStore, OnlyAnAcceptedPhaseStoresAndAFailureSaysSo)
{
    const StoreRow& row = GetParam();
    setCalibration(locatedCalib());
    m_host->setAnswer(EncoderMsg::SetCalibration, boolAnswer(row.store));
    m_host->setAnswer(EncoderMsg::WriteCalibration, boolAnswer(row.write));
    const auto dialog = open();
    dialog->setProcedureRunner([&](DiagnosticsDlg::Procedure, TqnSD::MsrCalib&) { return row.result; });
    BoxRecorder boxes([](Kit::MsgBox&) { return 0; });
    m_host->clear();
    dialog->gravityCalibrateStartButton->click();
    // A refused store ends the matter, so 627 is not sent after it. A cancelled procedure, result
    // 0, sends nothing and shows no box.
    EXPECT_EQ(sentOf({ 625, 627 }), row.sent);
    ASSERT_EQ(boxes.boxes.size(), row.failureBox ? 1u : 0u);
    if (row.failureBox) {
        EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Save Failed"));
        EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Could not store the calibration.\nAll changes have been lost"));
    }
}

INSTANTIATE_TEST_SUITE_P(Diagnostics, GravityStore,
    testing::Values(StoreRow { "Stored", true, true, 1, { 625, 627 }, false },
        StoreRow { "Cancelled", true, true, 0, {}, false }, StoreRow { "StoreRefused", false, true, 1, { 625 }, true },
        StoreRow { "WriteRefused", true, false, 1, { 625, 627 }, true }),
    [](const testing::TestParamInfo<StoreRow>& row) { return std::string(row.param.name); });

} // namespace diagnostics_test
} // namespace
