// The Setup page against a scripted host: what marks it modified, the temperature units, the
// volume's test beep, the order Save writes in, Cancel's question and the pens.

#include "manager/SetupFrame.h"
#include "manager/calibration/EditUserPenDlg.h"
#include "manager/tests/ScriptedHost.h"

#include "base/Exceptions.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/SetDateTimeDlg.h"
#include "kit/SystemClock.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>

namespace {
namespace setup_page_test {

using namespace ManagerTest;
using KitTest::BoxRecorder;
using Manager::SetupFrame;
using ManagerTest::PrintTo;

// SetUp scripts the host's answers and wires the page but does not start it, so a test can replace
// an answer first and then call start() itself. An answer set after start() comes too late for the
// values the page has already shown.
class SetupPage : public ScriptedHost {
protected:
    void SetUp() override
    {
        // The base goes first: the answers and the wiring below use m_host and m_proxies, which
        // are inherited from it.
        ScriptedHost::SetUp();
        for (Tqn::Ipc::MessageId id : std::initializer_list<Tqn::Ipc::MessageId> {
                 SettingsMsg::EuDateFormat, SettingsMsg::FlashScreen, SettingsMsg::VncSupport, SoundMsg::IsEnabled })
            m_host->setAnswer(id, boolAnswer(false));
        // The setters answer true, meaning accepted. A test that wants a refusal answers false
        // instead, as the calibration tests do with WriteCalibration.
        for (Tqn::Ipc::MessageId id : std::initializer_list<Tqn::Ipc::MessageId> { SettingsMsg::SetEuDateFormat,
                 SettingsMsg::SetFlashScreen, SettingsMsg::SetTemperatureUnit, SettingsMsg::SetVncSupport,
                 SoundMsg::SetVolume, SoundMsg::SetEnabled })
            m_host->setAnswer(id, boolAnswer(true));
        // Unit 0 starts the page in Celsius. Saving after Fahrenheit is chosen sends 1.
        m_host->setAnswer(SettingsMsg::TemperatureUnit, intAnswer(0));
        m_host->setAnswer(SoundMsg::Volume, intAnswer(40));
        m_page.setServices(m_proxies.get());
        m_page.setClock(&m_clock);
    }
    void TearDown() override
    {
        // The page is a member and outlives this method, so its timers are stopped before the base
        // takes the host down. Otherwise a late timeout could still act on the page's services.
        m_page.clockTimer()->stop();
        m_page.volumeTimer()->stop();
        ScriptedHost::TearDown();
    }

    // Day 4 and month 3 differ, so a swapped date format shows up: 04-03-2026 in the EU form,
    // 03/04/2026 in the US form. The clock is declared before the page because the page keeps a
    // pointer to it and must be destroyed first.
    Kit::FakeSystemClock m_clock { QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)) };
    SetupFrame m_page;
};

TEST_F(SetupPage, StartShowsTheDevicesSettingsUnmodified)
{
    m_host->setAnswer(SettingsMsg::EuDateFormat, boolAnswer(true));
    m_host->setAnswer(SoundMsg::IsEnabled, boolAnswer(true));
    // Only the maximum alarm is set and the minimum one stays off, so the two checks below would
    // catch the alarms being mixed up.
    TqnSD::MsrCalib calib = defaultCalib();
    calib.eleMaxAlarm = true;
    setCalibration(calib);
    m_page.start();
    EXPECT_TRUE(m_page.euDateRadio->isChecked());
    EXPECT_TRUE(m_page.eleMaxAlarmCheck->isChecked());
    EXPECT_FALSE(m_page.eleMinAlarmCheck->isChecked());
    EXPECT_EQ(m_page.volumeSlider->value(), 40);
    EXPECT_EQ(m_page.volumeLabel->text(), QStringLiteral("40"));
    EXPECT_TRUE(m_page.volumeSlider->isEnabled());
    EXPECT_FALSE(m_page.saveButton->isEnabled());
    EXPECT_EQ(m_page.timeEdit->text(), QStringLiteral("04-03-2026 05:06:07"));
    EXPECT_EQ(m_page.closeButton->text(), QStringLiteral("Cancel"));
    // The slider was set without its test beep.
    EXPECT_FALSE(m_page.volumeTimer()->isActive());
    // isHidden() reports an explicit hide, so the check does not need the page to be on the
    // screen. isVisible() would be false for any child of a page that is not shown.
    EXPECT_TRUE(m_page.diagButton->isHidden());
    EXPECT_TRUE(m_page.temperatureGroup->isHidden());
}

TEST_F(SetupPage, StartWithoutServicesIsRefused)
{
    // This test needs a page of its own, because SetUp has already given m_page its services.
    SetupFrame page;
    EXPECT_THROW(page.start(), Ulv::IllegalStateException);
}

// The two host flags are answered before start(), act then plays the user, and modified is the
// expected state of both the page and its Save button.
struct ControlRow {
    const char* name;
    bool hostEuDate;
    bool hostFlash;
    // The page comes in as an argument because the rows are built before any fixture, and so any
    // page, exists.
    std::function<void(SetupFrame&)> act;
    bool modified;
};

class Controls : public SetupPage, public testing::WithParamInterface<ControlRow> { };

TEST_P(Controls, MarkThePageModifiedOnlyForAChange)
{
    const ControlRow& row = GetParam();
    m_host->setAnswer(SettingsMsg::EuDateFormat, boolAnswer(row.hostEuDate));
    m_host->setAnswer(SettingsMsg::FlashScreen, boolAnswer(row.hostFlash));
    m_page.start();
    row.act(m_page);
    EXPECT_EQ(m_page.isModified(), row.modified);
    EXPECT_EQ(m_page.saveButton->isEnabled(), row.modified);
}

// Clicking the date format that is already chosen leaves the page unmodified; choosing the other
// one marks it.
INSTANTIATE_TEST_SUITE_P(SetupPage, Controls,
    testing::Values(ControlRow { "EuDateAlreadyEu", true, false, [](SetupFrame& p) { p.euDateRadio->click(); }, false },
        ControlRow { "EuDateFromUs", false, false, [](SetupFrame& p) { p.euDateRadio->click(); }, true },
        ControlRow { "UsDateFromEu", true, false, [](SetupFrame& p) { p.usDateRadio->click(); }, true },
        ControlRow { "UsDateAlreadyUs", false, false, [](SetupFrame& p) { p.usDateRadio->click(); }, false },
        ControlRow { "FlashChanged", false, false, [](SetupFrame& p) { p.screenFlashCheck->click(); }, true },
        ControlRow { "FlashBackToTheHosts", false, true,
            [](SetupFrame& p) {
                // The host says true, so the first click gives false and the second true again.
                // The page still counts as modified: the mark records that something was changed
                // and is not a comparison with the host's value.
                p.screenFlashCheck->click();
                p.screenFlashCheck->click();
            },
            true },
        ControlRow { "VncChanged", false, false, [](SetupFrame& p) { p.vncSupportCheck->click(); }, true },
        ControlRow { "MaxAlarm", false, false, [](SetupFrame& p) { p.eleMaxAlarmCheck->click(); }, true },
        ControlRow { "MinAlarm", false, false, [](SetupFrame& p) { p.eleMinAlarmCheck->click(); }, true },
        ControlRow { "SoundSwitched", false, false, [](SetupFrame& p) { p.volumeCheckBox->click(); }, true },
        ControlRow {
            "Fahrenheit", false, false, [](SetupFrame& p) { p.tempFahrenheitRadio->setChecked(true); }, true }),
    [](const testing::TestParamInfo<ControlRow>& row) { return std::string(row.param.name); });

// The field's text at three moments: as typed in Celsius, after the switch to Fahrenheit, and
// after the switch back.
struct TemperatureRow {
    const char* name;
    const char* shown;
    const char* afterFahrenheit;
    const char* afterCelsiusAgain;
};

class Temperatures : public SetupPage, public testing::WithParamInterface<TemperatureRow> { };

TEST_P(Temperatures, TheUnitConvertsWhatTheFieldHolds)
{
    const TemperatureRow& row = GetParam();
    m_page.start();
    // The text is set after start(), so the conversion has to work on what the field holds and not
    // on a value from the host.
    m_page.tempEdit->setText(QString::fromLatin1(row.shown));
    m_page.tempFahrenheitRadio->setChecked(true);
    EXPECT_EQ(m_page.tempEdit->text().toStdString(), row.afterFahrenheit);
    EXPECT_EQ(m_page.tempUnitLabel->text(), QStringLiteral("°F"));
    m_page.tempCelsiusRadio->setChecked(true);
    EXPECT_EQ(m_page.tempEdit->text().toStdString(), row.afterCelsiusAgain);
    EXPECT_EQ(m_page.tempUnitLabel->text(), QStringLiteral("°C"));
}

// 20.0 gives 20 * 9 / 5 + 32 = 68.0, and (68 - 32) * 5 / 9 leads back to 20.0. Text that is no
// number, the empty field included, passes through both switches unchanged.
INSTANTIATE_TEST_SUITE_P(SetupPage, Temperatures,
    testing::Values(TemperatureRow { "Twenty", "20.0", "68.0", "20.0" }, TemperatureRow { "Empty", "", "", "" },
        TemperatureRow { "NotANumber", "n/a", "n/a", "n/a" }),
    [](const testing::TestParamInfo<TemperatureRow>& row) { return std::string(row.param.name); });

TEST_F(SetupPage, TheHostsTemperatureFollowsTheUnit)
{
    m_page.start();
    // The value is shown with one decimal, so 21.26 is rounded to 21.3.
    m_page.tempUpdate(21.26);
    EXPECT_EQ(m_page.tempEdit->text(), QStringLiteral("21.3"));
    m_page.tempFahrenheitRadio->setChecked(true);
    // tempUpdate() takes Celsius whatever unit is shown: 20.0 appears as 68.0 once Fahrenheit is
    // chosen.
    m_page.tempUpdate(20.0);
    EXPECT_EQ(m_page.tempEdit->text(), QStringLiteral("68.0"));
}

TEST_F(SetupPage, TheSliderPostsOneTestBeepOnceItRests)
{
    m_host->setAnswer(SoundMsg::IsEnabled, boolAnswer(true));
    m_page.start();
    // clear() forgets the messages recorded so far but keeps the scripted answers, so the counts
    // below start from zero while the host goes on answering as before.
    m_host->clear();
    // No events are processed between these four changes, so the timer cannot expire among them.
    // The label follows at once while the beep waits.
    for (int value : { 45, 50, 55, 60 })
        m_page.volumeSlider->setValue(value);
    EXPECT_EQ(m_page.volumeLabel->text(), QStringLiteral("60"));
    EXPECT_TRUE(m_page.volumeTimer()->isActive());
    EXPECT_EQ(m_host->count(SoundMsg::TestVolume), 0u);
    // A Qt timer only fires while events are processed, so the polled condition has to process
    // them itself.
    ASSERT_TRUE(TqnTest::waitUntil([&] {
        QCoreApplication::processEvents();
        return m_host->count(SoundMsg::TestVolume) > 0;
    }));
    // Nothing restarts the single shot: this beep is the only one.
    EXPECT_FALSE(m_page.volumeTimer()->isActive());
    EXPECT_EQ(m_host->count(SoundMsg::TestVolume), 1u);
    // The beep carries the volume the slider came to rest at, 60, and not the 45 that first
    // started the timer.
    EXPECT_EQ(m_host->last(SoundMsg::TestVolume).payload, intAnswer(60));
}

// One save and its outcome. The defaults describe a readable calibration file, no question and a
// successful store, so a plain row gives only its first three values.
struct SaveRow {
    const char* name;
    bool changeAlarm;
    // The message ids expected in this order, out of those the test filters for. 625 and 627
    // appear only where the calibration is written.
    std::vector<int> sent;
    // What the host made of the calibration file, and the answer to the question a store over
    // the built-in defaults asks (none is asked otherwise).
    Tqn::Ipc::CalibrationFileState calibration = Tqn::Ipc::CalibrationFileState::Read;
    // 0 also means that no question is expected; the list of expected box titles depends on it.
    int answer = 0;
    bool stored = true;
    // The arm refuses to write its calibration file: said, and the page keeps what the file holds.
    bool fileRefused = false;
};

class Saving : public SetupPage, public testing::WithParamInterface<SaveRow> { };

TEST_P(Saving, WritesInTheFixedOrderAndTheCalibrationOnlyForAnAlarm)
{
    const SaveRow& row = GetParam();
    m_host->setAnswer(EncoderMsg::CalibrationState,
        PayloadWriter().writeI32(int32_t(row.calibration)).writeString(QStringLiteral("cut")).take());
    std::vector<std::string> asked;
    // The hook answers in place of the modal box, which would otherwise wait for a user. It refers
    // to locals of this test, so it must be removed before they go out of scope. Use EXPECT and
    // not ASSERT up to that point, since an early return would leave the hook installed.
    Kit::MsgBox::setExecHook([&](Kit::MsgBox& box) {
        asked.push_back(box.windowTitle().toStdString());
        return row.answer;
    });
    if (row.fileRefused)
        m_host->setAnswer(EncoderMsg::WriteCalibration, boolAnswer(false));
    m_page.start();
    // The flash change makes the page modified in every row, so Save is enabled even where no
    // alarm is touched.
    m_page.screenFlashCheck->click();
    if (row.changeAlarm)
        m_page.eleMinAlarmCheck->click();
    m_page.tempFahrenheitRadio->setChecked(true);
    QSignalSpy done(&m_page, &SetupFrame::done);
    // Messages from starting and editing are dropped here, so the sequence below holds only what
    // Save sends.
    m_host->clear();
    m_page.saveButton->click();
    EXPECT_EQ(sentOf({ 1112, 1113, 1117, 1118, 1512, 1515, 625, 627 }), row.sent);
    EXPECT_EQ(m_host->last(SettingsMsg::SetFlashScreen).payload, boolAnswer(true));
    EXPECT_EQ(m_host->last(SettingsMsg::SetTemperatureUnit).payload, intAnswer(1));
    // The page finishes in every row, also when the store was declined or the file refused:
    // neither stops the rest of the save.
    EXPECT_EQ(done.count(), 1);
    EXPECT_FALSE(m_page.isModified());
    EXPECT_FALSE(m_page.clockTimer()->isActive());
    // The alarm survives only if it was both changed and stored. In the declined row that is true
    // && false, so the page goes back to the unset alarm.
    EXPECT_EQ(m_page.calibration().eleMinAlarm, row.changeAlarm && row.stored);
    EXPECT_EQ(m_page.eleMinAlarmCheck->isChecked(), row.changeAlarm && row.stored)
        << "the page shows the alarms the device keeps";
    Kit::MsgBox::setExecHook({});
    std::vector<std::string> expected;
    // The question about the unreadable file comes before the write and the refusal after it, so
    // the titles are expected in that order.
    if (row.answer != 0)
        expected.push_back("Calibration Unreadable");
    if (row.fileRefused)
        expected.push_back("Calibration Data");
    EXPECT_EQ(asked, expected);
}

// Declining the store drops just 625 and 627, and 1117 still closes the sequence. A refused file
// sends the same ids as a successful one, because the write is attempted before the refusal is
// known.
INSTANTIATE_TEST_SUITE_P(SetupPage, Saving,
    testing::Values(SaveRow { "AlarmChanged", true, { 1113, 1118, 1512, 1515, 1112, 625, 627, 1117 } },
        SaveRow { "AlarmsAsTheyWere", false, { 1113, 1118, 1512, 1515, 1112, 1117 } },
        SaveRow { "AlarmChangedOverTheDefaultsStoredAnyway", true, { 1113, 1118, 1512, 1515, 1112, 625, 627, 1117 },
            Tqn::Ipc::CalibrationFileState::DefaultsInUse, int(Kit::MsgBox::Yes), true },
        SaveRow { "AlarmChangedOverTheDefaultsDeclined", true, { 1113, 1118, 1512, 1515, 1112, 1117 },
            Tqn::Ipc::CalibrationFileState::DefaultsInUse, int(Kit::MsgBox::No), false },
        SaveRow { "AlarmChangedButTheFileIsRefused", true, { 1113, 1118, 1512, 1515, 1112, 625, 627, 1117 },
            Tqn::Ipc::CalibrationFileState::Read, 0, false, true }),
    [](const testing::TestParamInfo<SaveRow>& row) { return std::string(row.param.name); });

// modify decides whether a question is expected, answer is what the box returns, and leaves tells
// whether the page then reports done.
struct CancelRow {
    const char* name;
    bool modify;
    int answer;
    bool leaves;
};

class Cancelling : public SetupPage, public testing::WithParamInterface<CancelRow> { };

TEST_P(Cancelling, AsksOnlyForAModifiedPageAndWritesNothing)
{
    const CancelRow& row = GetParam();
    m_page.start();
    if (row.modify)
        m_page.vncSupportCheck->click();
    QSignalSpy done(&m_page, &SetupFrame::done);
    BoxRecorder boxes([&row](Kit::MsgBox&) { return row.answer; });
    m_host->clear();
    m_page.closeButton->click();
    // This is an ASSERT because the first box is read next, which needs the list to hold one.
    ASSERT_EQ(boxes.boxes.size(), row.modify ? 1u : 0u);
    if (row.modify) {
        EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Save Changes"));
        EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("The settings have been modified.\nCancel anyway?"));
    }
    EXPECT_EQ(done.count(), row.leaves ? 1 : 0);
    // Cancel does not put the controls back: the edited check stays as clicked even when the page
    // is left.
    EXPECT_EQ(m_page.vncSupportCheck->isChecked(), row.modify);
    EXPECT_EQ(sentOf({ 1112, 1113, 1117, 1118, 1512, 1515, 625 }), std::vector<int> {});
}

// The unmodified row answers No on purpose: if a question were asked after all, the page would
// stay and the row would fail.
INSTANTIATE_TEST_SUITE_P(SetupPage, Cancelling,
    testing::Values(CancelRow { "Unmodified", false, Kit::MsgBox::No, true },
        CancelRow { "ModifiedYes", true, Kit::MsgBox::Yes, true },
        CancelRow { "ModifiedNoKeepsTheEdits", true, Kit::MsgBox::No, false }),
    [](const testing::TestParamInfo<CancelRow>& row) { return std::string(row.param.name); });

TEST_F(SetupPage, WithOnePenNewPenFromTheListStillCreatesOne)
{
    TqnSD::MsrCalib calib = defaultCalib();
    // The default calibration has two pens, and removing index 1 leaves one. The combo then holds
    // that pen and the entry for a new one, hence the count of 2.
    calib.penList().remove(1);
    setCalibration(calib);
    m_page.start();
    ASSERT_EQ(m_page.penCombo->count(), 2);
    EXPECT_FALSE(m_page.editPenButton->isEnabled());
    EXPECT_EQ(m_page.penCombo->itemData(1).toInt(), 1);
    m_host->clear();
    // The handler is set up before the selection below, because the dialog opens and closes inside
    // that call.
    const auto create = whenShown<Manager::EditUserPenDlg>([](Manager::EditUserPenDlg& d) {
        d.nameEdit->setText(QStringLiteral("Second"));
        d.okButton->click();
    });
    m_page.penCombo->setCurrentIndex(1);
    EXPECT_EQ(sentOf({ 604, 625, 627 }), (std::vector<int> { 604, 625, 627 }));
    // The new pen is already stored at this point, so the button changes from Cancel to Close. The
    // page itself stays open, with its clock still running.
    EXPECT_EQ(m_page.closeButton->text(), QStringLiteral("Close"));
    // Two pens and the entry for a new one. With a second pen the edit button becomes available
    // too.
    ASSERT_EQ(m_page.penCombo->count(), 3);
    EXPECT_EQ(m_page.penCombo->itemText(1), QStringLiteral("Second"));
    EXPECT_TRUE(m_page.editPenButton->isEnabled());
    EXPECT_EQ(m_page.calibration().penList().count(), 2);
    EXPECT_TRUE(m_page.clockTimer()->isActive());
}

// A pen the arm's calibration file refuses is said, and neither the list nor the page's
// calibration takes it.
TEST_F(SetupPage, ANewPenTheFileRefusesIsSaidAndNotListed)
{
    TqnSD::MsrCalib calib = defaultCalib();
    calib.penList().remove(1);
    setCalibration(calib);
    m_host->setAnswer(EncoderMsg::WriteCalibration, boolAnswer(false));
    m_page.start();
    ASSERT_EQ(m_page.penCombo->count(), 2);
    BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::Ok); });
    const auto create = whenShown<Manager::EditUserPenDlg>([](Manager::EditUserPenDlg& d) {
        d.nameEdit->setText(QStringLiteral("Second"));
        d.okButton->click();
    });
    m_host->clear();
    m_page.penCombo->setCurrentIndex(1);
    // The write was attempted although it is refused. 604 is not in this filter, so the check says
    // nothing about it.
    EXPECT_EQ(sentOf({ 625, 627 }), (std::vector<int> { 625, 627 }));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Calibration Data"));
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Cannot save the calibration data!"));
    EXPECT_EQ(m_page.penCombo->count(), 2);
    EXPECT_EQ(m_page.calibration().penList().count(), 1);
    // Nothing was stored, so the button still reads Cancel, unlike after a successful creation.
    EXPECT_EQ(m_page.closeButton->text(), QStringLiteral("Cancel"));
}

// In sent, 1113 stands for the save having run and 604 for the pen editor having been reached. Yes
// gives both in that order, No just 604, and Cancel neither.
struct PenQuestionRow {
    const char* name;
    int answer;
    std::vector<int> sent;
};

class PenQuestion : public SetupPage, public testing::WithParamInterface<PenQuestionRow> { };

TEST_P(PenQuestion, AModifiedPageAsksBeforeThePenEditor)
{
    const PenQuestionRow& row = GetParam();
    m_page.start();
    m_page.screenFlashCheck->click();
    BoxRecorder boxes([&row](Kit::MsgBox&) { return row.answer; });
    const auto cancel = whenShown<Manager::EditUserPenDlg>([](Manager::EditUserPenDlg& d) { d.reject(); });
    m_host->clear();
    // The result is false in all rows, because the editor is either rejected or not reached. The
    // messages below are what tells the rows apart.
    EXPECT_FALSE(m_page.editPen(0));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("The settings have been modified.\nSave the settings?"));
    EXPECT_EQ(sentOf({ 1113, 604 }), row.sent);
}

INSTANTIATE_TEST_SUITE_P(SetupPage, PenQuestion,
    testing::Values(PenQuestionRow { "YesSavesFirst", Kit::MsgBox::Yes, { 1113, 604 } },
        PenQuestionRow { "NoGoesOn", Kit::MsgBox::No, { 604 } },
        PenQuestionRow { "CancelStops", Kit::MsgBox::Cancel, {} }),
    [](const testing::TestParamInfo<PenQuestionRow>& row) { return std::string(row.param.name); });

// The page stays after "Save the settings?" before the pen editor: an alarm the templater would
// not store over the built-in defaults is shown as the device keeps it, not as typed.
TEST_F(SetupPage, AnAlarmNotStoredOverTheDefaultsIsShownAsTheDeviceKeepsIt)
{
    m_host->setAnswer(EncoderMsg::CalibrationState,
        PayloadWriter()
            .writeI32(int32_t(Tqn::Ipc::CalibrationFileState::DefaultsInUse))
            .writeString(QStringLiteral("cut"))
            .take());
    m_page.start();
    m_page.eleMaxAlarmCheck->click();
    ASSERT_TRUE(m_page.isModified());
    // Two questions follow each other here: Yes starts the save, and No then declines storing over
    // the defaults. One fixed answer could not reach this state.
    BoxRecorder boxes([](Kit::MsgBox& box) {
        return box.windowTitle() == QStringLiteral("Save Changes") ? int(Kit::MsgBox::Yes) : int(Kit::MsgBox::No);
    });
    const auto cancel = whenShown<Manager::EditUserPenDlg>([](Manager::EditUserPenDlg& d) { d.reject(); });
    m_host->clear();
    EXPECT_FALSE(m_page.editPen(0));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].title, QStringLiteral("Calibration Unreadable"));
    EXPECT_EQ(sentOf({ 625, 627 }), std::vector<int> {});
    EXPECT_FALSE(m_page.eleMaxAlarmCheck->isChecked());
    EXPECT_FALSE(m_page.calibration().eleMaxAlarm);
    // Declining the calibration still completes the save, so the page is unmodified again and Save
    // is disabled.
    EXPECT_FALSE(m_page.isModified());
    EXPECT_FALSE(m_page.saveButton->isEnabled());
}

TEST_F(SetupPage, TheClockIsSetThroughTheProgramsClockAndMarksThePage)
{
    m_page.start();
    // The dialog is confirmed without an edit, so the date handed to the clock is the one the fake
    // clock supplied.
    const auto set = whenShown<Kit::SetDateTimeDlg>([](Kit::SetDateTimeDlg& d) { d.m_okButton->click(); });
    m_page.clockButton->click();
    ASSERT_EQ(m_clock.m_setCalls.size(), 1u);
    EXPECT_EQ(m_clock.m_setCalls[0].date(), QDate(2026, 3, 4));
    EXPECT_TRUE(m_page.isModified());
}

TEST_F(SetupPage, TheClockShowsTheChosenFormat)
{
    m_page.start();
    // The host answered false for the EU format, so the page starts in the US form and this click
    // keeps it there.
    m_page.usDateRadio->click();
    EXPECT_EQ(m_page.timeEdit->text(), QStringLiteral("03/04/2026 05:06:07"));
    m_clock.m_current = m_clock.m_current.addSecs(1);
    // Advancing the fake clock does not touch the field; tick() reads the clock again. Calling it
    // directly spares the test a wait for the timer.
    m_page.tick();
    EXPECT_EQ(m_page.timeEdit->text(), QStringLiteral("03/04/2026 05:06:08"));
}

} // namespace setup_page_test
} // namespace
