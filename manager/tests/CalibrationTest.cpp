// The dealer calibration against a scripted host endpoint in this process: the order of the
// entry's requests, the calibration dialog's three copies and its buttons, the encoder fields,
// the battery levels, the custom logo and the pen form. Every answer of the host is chosen here.

#include "manager/DefaultSettings.h"
#include "manager/calibration/CalibFileDlg.h"
#include "manager/calibration/CalibGravOrient.h"
#include "manager/calibration/CalibGravPlane.h"
#include "manager/calibration/CalibInclinoCheckDialog.h"
#include "manager/calibration/CalibrationDlg.h"
#include "manager/calibration/CalibrationFormat.h"
#include "manager/calibration/NewPenDlg.h"
#include "manager/calibration/SelectCalibDlg.h"
#include "manager/tests/ScriptedHost.h"

#include "base/files/LogFile.h"
#include "base/geometry/PGeometry.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "base/text/Units.h"
#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "client/tests/RecordingHost.h"
#include "ipc/PayloadCodec.h"
#include "kit/BrowseDlg.h"
#include "kit/IndexDlg.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/tests/KitTestSupport.h"
#include "measurement/MsrCtLinkList.h"
#include "measurement/MsrDataDef.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableWidget>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {
namespace calibration_test {

using ClientTest::RecordingHost;
using KitTest::BoxRecorder;
using Manager::CalibrationDlg;
using Manager::NewPenDlg;
using Tqn::Ipc::PayloadWriter;

using namespace ManagerTest;
using ManagerTest::PrintTo;

QString logoFolder(const QTemporaryDir& data)
{
    return data.path() + QStringLiteral("/TracelonSD");
}

class Calibration : public ScriptedHost {
protected:
    std::unique_ptr<CalibrationDlg> openDialog()
    {
        auto dialog = std::make_unique<CalibrationDlg>(m_proxies.get());
        dialog->prepare();
        dialog->readoutTimer.stop();
        return dialog;
    }
};

// --- The entry ------------------------------------------------------------------------------

struct EntryRow {
    const char* name;
    bool laserPen;
    enum Answer { None, Ok, Laser, Cancel } answer;
    bool dialogRuns;
    std::vector<int> requests;
};

class Entry : public Calibration, public testing::WithParamInterface<EntryRow> { };

TEST_P(Entry, SendsItsRequestsInTheFixedOrder)
{
    const EntryRow& row = GetParam();
    TqnSD::MsrCalib calib = defaultCalib();
    if (row.laserPen)
        addPen(calib, u"Laser 1", 300, 2);
    setCalibration(calib);
    bool shown = false;
    bool wireChecked = false;
    const auto timer = whenShown<Manager::SelectCalibDlg>([&](Manager::SelectCalibDlg& d) {
        shown = true;
        wireChecked = d.wireRadio->isChecked();
        if (row.answer == EntryRow::Laser)
            d.laserRadio->setChecked(true);
        (row.answer == EntryRow::Cancel ? d.cancelButton : d.okButton)->click();
    });
    int runs = 0;
    Manager::CalibrationEntrySteps steps;
    steps.choose = [&] { return Manager::chooseCalibrationTask(m_proxies.get(), nullptr); };
    steps.run = [&] {
        ++runs;
        m_host->clear();
        return false;
    };
    m_host->clear();
    EXPECT_FALSE(Manager::runCalibrationEntry(*m_proxies->encoders, steps));
    EXPECT_EQ(shown, row.answer != EntryRow::None);
    EXPECT_EQ(wireChecked, shown) << "the choice starts at the wire calibration";
    EXPECT_EQ(runs, row.dialogRuns ? 1 : 0);
    // Before the dialog when it did not run; after it when it did.
    EXPECT_EQ(sentOf({ 601, 602, 604, 605, 624 }), row.requests);
}

INSTANTIATE_TEST_SUITE_P(Rows, Entry,
    testing::Values(EntryRow { "NoLaserPenAsksNothing", false, EntryRow::None, true, { 601, 602, 604 } },
        EntryRow { "WireIsCheckedAtFirst", true, EntryRow::Ok, true, { 601, 602, 604 } },
        EntryRow { "CancelRunsNothing", true, EntryRow::Cancel, false, { 604, 624 } }),
    [](const testing::TestParamInfo<EntryRow>& row) { return std::string(row.param.name); });

TEST_F(Calibration, EntryRequestsBeforeTheDialog)
{
    struct Case {
        bool laserPen;
        EntryRow::Answer answer;
        std::vector<int> before;
    };
    for (const Case& c : { Case { false, EntryRow::None, { 604, 624, 604 } },
             Case { true, EntryRow::Ok, { 604, 624, 604 } }, Case { true, EntryRow::Laser, { 604, 624, 605 } } }) {
        TqnSD::MsrCalib calib = defaultCalib();
        if (c.laserPen)
            addPen(calib, u"Laser 1", 300, 2);
        setCalibration(calib);
        const auto timer = whenShown<Manager::SelectCalibDlg>([&](Manager::SelectCalibDlg& d) {
            if (c.answer == EntryRow::Laser)
                d.laserRadio->setChecked(true);
            d.okButton->click();
        });
        std::vector<int> before;
        Manager::CalibrationEntrySteps steps;
        steps.choose = [&] { return Manager::chooseCalibrationTask(m_proxies.get(), nullptr); };
        steps.run = [&] {
            before = sentOf({ 601, 602, 604, 605, 624 });
            // The dialog reads the host's calibration anew after the choice.
            EXPECT_EQ(m_proxies->encoders->cachedCalibration(), nullptr);
            return false;
        };
        m_host->clear();
        (void)Manager::runCalibrationEntry(*m_proxies->encoders, steps);
        EXPECT_EQ(before, c.before) << "laser pen " << c.laserPen << " answer " << c.answer;
    }
}

// --- The dialog's state ---------------------------------------------------------------------

TEST_F(Calibration, OpensWithTheThreeCopiesEqual)
{
    const auto d = openDialog();
    EXPECT_FALSE(d->encApplyButton->isEnabled());
    EXPECT_FALSE(d->saveButton->isEnabled());
    EXPECT_EQ(d->closeButton->text(), QStringLiteral("Close"));
    EXPECT_EQ(d->tabWidget->count(), 10);
    EXPECT_EQ(d->penCombo->count(), 2);
    EXPECT_EQ(d->pointerCombo->currentIndex(), 0);
    EXPECT_EQ(d->radCircumEdit->text(), QStringLiteral("243.6"));
    EXPECT_EQ(d->minRadNominalEdit->text(), QStringLiteral("1000"));
    EXPECT_EQ(d->drumCircumNominalEdit->text(), QStringLiteral("2000"));
    EXPECT_EQ(m_host->last(EncoderMsg::SelectPen).payload, PayloadWriter().writeI32(0).take());
}

struct RunRow {
    const char* name;
    bool indexed;
    int32_t flags;
    bool shown;
};

class Run : public Calibration, public testing::WithParamInterface<RunRow> { };

// The run shows the dialog after the index search, also after a refused one unless the flag
// word is set: then it ends with 0 before the calibration is even loaded.
TEST_P(Run, ShowsTheDialogUnlessTheIndexSearchFailedWithAFlagSet)
{
    const RunRow& row = GetParam();
    m_host->setAnswer(EncoderMsg::HeadIndexed, boolAnswer(row.indexed));
    m_host->setAnswer(EncoderMsg::DeviceFlags, intAnswer(row.flags));
    m_host->setAnswer(EncoderMsg::HeadState, PayloadWriter().writeU8(0).take());
    m_host->setAnswer(EncoderMsg::ConnectLaser, boolAnswer(false));
    BoxRecorder boxes;
    bool shown = false;
    const auto refuseIndex = whenShown<Kit::IndexDlg>([](Kit::IndexDlg& d) { d.reject(); });
    const auto close = whenShown<CalibrationDlg>([&shown](CalibrationDlg& d) {
        shown = true;
        d.closeButton->click();
    });
    m_host->clear();
    CalibrationDlg dialog(m_proxies.get());
    const int result = dialog.exec();
    EXPECT_EQ(shown, row.shown);
    EXPECT_EQ(result, row.shown ? int(QDialog::Accepted) : 0);
    (void)Tqn::Ipc::requestBool(EncoderMsg::IsConnected);
    EXPECT_EQ(m_host->count(EncoderMsg::Calibration), row.shown ? 1u : 0u);
    EXPECT_FALSE(dialog.readoutTimer.isActive());
}

INSTANTIATE_TEST_SUITE_P(Rows, Run,
    testing::Values(RunRow { "Indexed", true, 0, true }, RunRow { "IndexRefusedWithoutFlags", false, 0, true },
        RunRow { "IndexRefusedWithAFlag", false, 4, false }),
    [](const testing::TestParamInfo<RunRow>& row) { return std::string(row.param.name); });

// A search that the dealer does not wait for opens the dialog as a refused one would, and the
// index dialog says so: it offers Skip, which opens the dialog.
TEST_F(Calibration, TheOpeningIndexSearchOffersSkip)
{
    m_host->setAnswer(EncoderMsg::HeadIndexed, boolAnswer(false));
    m_host->setAnswer(EncoderMsg::HeadState, PayloadWriter().writeU8(0).take());
    m_host->setAnswer(EncoderMsg::ConnectLaser, boolAnswer(false));
    BoxRecorder boxes;
    bool skipOffered = false;
    bool shown = false;
    const auto skip = whenShown<Kit::IndexDlg>([&skipOffered](Kit::IndexDlg& d) {
        skipOffered = d.m_skipButton->isVisible();
        d.m_skipButton->click();
    });
    const auto close = whenShown<CalibrationDlg>([&shown](CalibrationDlg& d) {
        shown = true;
        d.closeButton->click();
    });
    CalibrationDlg dialog(m_proxies.get());
    EXPECT_EQ(dialog.exec(), int(QDialog::Accepted));
    EXPECT_TRUE(skipOffered);
    EXPECT_TRUE(shown);
}

struct SetUpRow {
    const char* name;
    const char* tab;
    const char* resource;
};

class SetUpPicture : public Calibration, public testing::WithParamInterface<SetUpRow> { };

// Each procedure tab shows the set-up it expects: the named picture itself, as drawn.
TEST_P(SetUpPicture, IsTheNamedDrawing)
{
    const SetUpRow& row = GetParam();
    const auto d = openDialog();
    auto* page = d->findChild<QWidget*>(QString::fromLatin1(row.tab));
    ASSERT_NE(page, nullptr);
    auto* picture = page->findChild<QLabel*>(QStringLiteral("setupPictureLabel"));
    ASSERT_NE(picture, nullptr);
    ASSERT_FALSE(picture->pixmap().isNull());
    const QImage drawn(QString::fromLatin1(row.resource));
    ASSERT_FALSE(drawn.isNull()) << row.resource;
    EXPECT_EQ(picture->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
        drawn.convertToFormat(QImage::Format_ARGB32));
}

INSTANTIATE_TEST_SUITE_P(Tabs, SetUpPicture,
    testing::Values(SetUpRow { "MinRadius", "minRadTab", ":/images/MinRad.png" },
        SetUpRow { "Elevation", "eleZeroTab", ":/images/EleZero.png" },
        SetUpRow { "Drum", "drumRadTab", ":/images/DrumRad.png" },
        SetUpRow { "VerticalCorrection", "verCorrecionTab", ":/images/VerCorrection.png" },
        SetUpRow { "HorizontalCorrection", "horCorrectionTab", ":/images/HorCorrection.png" }),
    [](const testing::TestParamInfo<SetUpRow>& row) { return std::string(row.param.name); });

TEST_F(Calibration, TheReadoutRunsOnlyWhileTheFlagWordIsZero)
{
    for (int32_t flags : { 0, 4 }) {
        m_host->setAnswer(EncoderMsg::DeviceFlags, intAnswer(flags));
        CalibrationDlg d(m_proxies.get());
        d.prepare();
        EXPECT_EQ(d.readoutTimer.isActive(), flags == 0) << flags;
        d.readoutTimer.stop();
    }
    setReading(1234.9, -56.7, 0, 89.99);
    CalibrationDlg d(m_proxies.get());
    d.prepare();
    d.readoutTimer.stop();
    d.tabWidget->setCurrentIndex(Manager::SignalTab);
    d.updateDynamic();
    EXPECT_EQ(d.radiusEdit->text(), QStringLiteral("1234"));
    EXPECT_EQ(d.aziEdit->text(), QStringLiteral("-56"));
    EXPECT_EQ(d.eleEdit->text(), QStringLiteral("89"));
    EXPECT_EQ(d.eleADBEdit->text(), QStringLiteral("-100"));
    EXPECT_EQ(d.aziVoltAEdit->text(), QString::number(200 * 5.0 / 2048 * 3.141592653589793, 'f', 3));
}

struct StateRow {
    const char* name;
    std::function<void(CalibrationDlg&)> act;
    bool apply;
    bool save;
    const char* close;
};

class DialogState : public Calibration, public testing::WithParamInterface<StateRow> { };

TEST_P(DialogState, ButtonsFollowWhatIsUnappliedAndUnsaved)
{
    const StateRow& row = GetParam();
    BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::Yes); });
    const auto d = openDialog();
    row.act(*d);
    EXPECT_EQ(d->encApplyButton->isEnabled(), row.apply);
    EXPECT_EQ(d->saveButton->isEnabled(), row.save);
    EXPECT_EQ(d->closeButton->text(), QString::fromLatin1(row.close));
}

INSTANTIATE_TEST_SUITE_P(Rows, DialogState,
    testing::Values(
        StateRow { "OneDigit", [](CalibrationDlg& d) { type(d.radResolutionEdit, "81920"); }, true, true, "Cancel" },
        StateRow { "OldValueBack",
            [](CalibrationDlg& d) {
                type(d.radResolutionEdit, "81920");
                type(d.radResolutionEdit, "8192");
            },
            false, false, "Close" },
        StateRow { "AlarmUnchecked", [](CalibrationDlg& d) { d.radAlarmCheckbox->click(); }, true, true, "Cancel" },
        StateRow { "OtherPen", [](CalibrationDlg& d) { d.penCombo->setCurrentIndex(1); }, true, false, "Close" },
        StateRow {
            "SupplierOnly", [](CalibrationDlg& d) { d.supplierCombo->setCurrentIndex(0); }, false, true, "Cancel" },
        StateRow { "BatteryLevel", [](CalibrationDlg& d) { type(d.batFullADEdit, "1100"); }, false, true, "Cancel" },
        StateRow { "Reset",
            [](CalibrationDlg& d) {
                type(d.radCircumEdit, "250");
                d.on_encApplyButton_clicked();
                d.on_saveButton_clicked();
                d.on_resetAllButton_clicked();
            },
            true, true, "Cancel" },
        StateRow { "ApplyKeepsSave",
            [](CalibrationDlg& d) {
                type(d.radPitchEdit, "2");
                d.encApplyButton->click();
            },
            false, true, "Cancel" },
        StateRow { "SaveClearsBoth",
            [](CalibrationDlg& d) {
                type(d.radPitchEdit, "2");
                d.saveButton->click();
            },
            false, false, "Close" }),
    [](const testing::TestParamInfo<StateRow>& row) { return std::string(row.param.name); });

TEST_F(Calibration, KeystrokesAskTheServicesNothing)
{
    const auto d = openDialog();
    m_host->clear();
    // Each of these brings the copies back to equal, where the buttons depend on the host's pen
    // and the power service's levels.
    type(d->radResolutionEdit, "81920");
    type(d->radResolutionEdit, "8192");
    type(d->batFullADEdit, "1100");
    type(d->batFullADEdit, "1000");
    d->supplierCombo->setCurrentIndex(0);
    EXPECT_FALSE(d->encApplyButton->isEnabled());
    EXPECT_TRUE(d->saveButton->isEnabled());
    (void)Tqn::Ipc::requestBool(EncoderMsg::IsConnected);
    EXPECT_EQ(sentOf({ 621, 901, 902, 903 }), std::vector<int> {});
}

struct ServiceStateRow {
    const char* name;
    std::optional<Tqn::Ipc::MessageId> refused; // a request the host answers false
    std::function<void(CalibrationDlg&)> act;
    bool apply;
    bool save;
};

class ServiceState : public Calibration, public testing::WithParamInterface<ServiceStateRow> { };

// The host's answer to the selected pen stays 0 and its levels stay 1000, 800, 600 throughout: the dialog's
// buttons follow what it sent and what the host accepted, not what it asks again.
TEST_P(ServiceState, ButtonsFollowWhatTheHostAccepted)
{
    const ServiceStateRow& row = GetParam();
    m_host->setAnswer(EncoderMsg::SetCalibrationAndPen, boolAnswer(true));
    if (row.refused)
        m_host->setAnswer(*row.refused, boolAnswer(false));
    BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::Yes); });
    const auto d = openDialog();
    row.act(*d);
    EXPECT_EQ(d->encApplyButton->isEnabled(), row.apply);
    EXPECT_EQ(d->saveButton->isEnabled(), row.save);
}

INSTANTIATE_TEST_SUITE_P(Rows, ServiceState,
    testing::Values(ServiceStateRow { "OtherPenApplied", std::nullopt,
                        [](CalibrationDlg& d) {
                            d.penCombo->setCurrentIndex(1);
                            d.encApplyButton->click();
                        },
                        false, false },
        ServiceStateRow { "OtherPenRefused", EncoderMsg::SelectPen,
            [](CalibrationDlg& d) {
                d.penCombo->setCurrentIndex(1);
                d.encApplyButton->click();
            },
            true, false },
        // The procedure's Apply selected the pen with its calibration, so a refused pen selection leaves it.
        ServiceStateRow { "OtherPenByAProcedure", EncoderMsg::SelectPen,
            [](CalibrationDlg& d) {
                d.tabWidget->setCurrentIndex(Manager::MinRadTab);
                d.pointerCombo->setCurrentIndex(1);
                type(d.minRadCalculatedEdit, "340.5");
                d.minRadApplyButton->click();
                d.encApplyButton->click();
            },
            false, true },
        ServiceStateRow { "LevelsSaved", std::nullopt,
            [](CalibrationDlg& d) {
                type(d.batFullADEdit, "1100");
                d.saveButton->click();
            },
            false, false },
        ServiceStateRow { "LevelsRefused", PowerMsg::SetBatteryFull,
            [](CalibrationDlg& d) {
                type(d.batFullADEdit, "1100");
                d.saveButton->click();
            },
            false, true }),
    [](const testing::TestParamInfo<ServiceStateRow>& row) { return std::string(row.param.name); });

TEST_F(Calibration, TheLoginButtonFollowsTheStoredSettingAtOpening)
{
    struct Case {
        const char* stored; // null: not set
        bool enabled;
    };
    for (const Case& c : { Case { nullptr, false }, Case { "true", false }, Case { "false", true } }) {
        QSettings settings(Manager::settingsOrganisation(), Manager::settingsApplication());
        if (c.stored)
            settings.setValue(QStringLiteral("MustLogin"), QString::fromLatin1(c.stored) == QStringLiteral("true"));
        else
            settings.remove(QStringLiteral("MustLogin"));
        settings.sync();
        const auto d = openDialog();
        EXPECT_EQ(d->sysLoginButton->isEnabled(), c.enabled) << (c.stored ? c.stored : "unset");
    }
}

TEST_F(Calibration, ResetGivesTheDefaultsWithoutDoublingTheStandardPens)
{
    TqnSD::MsrCalib calib = defaultCalib();
    calib.drumCircumference = 250;
    addPen(calib, u"Toucher", 200);
    setCalibration(calib);
    BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::Yes); });
    const auto d = openDialog();
    d->resetAllButton->click();
    EXPECT_EQ(d->radCircumEdit->text(), QStringLiteral("243.6"));
    EXPECT_EQ(d->workCalib().penList().count(), 3);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Reset All"));
}

// --- Faults ---------------------------------------------------------------------------------

struct FaultRow {
    const char* name;
    std::function<void(CalibrationDlg&)> act;
    const char* named;
};

class Faults : public Calibration, public testing::WithParamInterface<FaultRow> { };

TEST_P(Faults, ApplyAndSaveRefuseWhatMustNotReachTheDevice)
{
    const FaultRow& row = GetParam();
    BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::Ok); });
    const auto d = openDialog();
    row.act(*d);
    d->on_encApplyButton_clicked();
    d->on_saveButton_clicked();
    EXPECT_EQ(m_host->count(EncoderMsg::SetCalibration), 0u);
    EXPECT_EQ(m_host->count(EncoderMsg::WriteCalibration), 0u);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    for (const BoxRecorder::Seen& box : boxes.boxes)
        EXPECT_TRUE(box.text.contains(QString::fromLatin1(row.named))) << box.text.toStdString();
    EXPECT_TRUE(d->saveButton->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Rows, Faults,
    testing::Values(
        FaultRow { "EmptyResolution", [](CalibrationDlg& d) { type(d.aziResolutionEdit, ""); }, "Azimuth Resolution" },
        FaultRow { "ZeroResolution", [](CalibrationDlg& d) { type(d.radResolutionEdit, "0"); }, "Radial Resolution" },
        FaultRow { "ZeroDrum", [](CalibrationDlg& d) { type(d.radCircumEdit, "0"); }, "Drum Circumference" },
        FaultRow { "EmptyDrum", [](CalibrationDlg& d) { type(d.radCircumEdit, ""); }, "Drum Circumference" },
        FaultRow { "NotANumber",
            [](CalibrationDlg& d) {
                d.workCalib().eleAmplitude = std::numeric_limits<double>::quiet_NaN();
                d.updateButtons(nullptr);
            },
            "Elevation Amplitude" },
        FaultRow { "Infinite",
            [](CalibrationDlg& d) {
                d.workCalib().aziPhase = std::numeric_limits<double>::infinity();
                d.updateButtons(nullptr);
            },
            "Azimuth Phase" }),
    [](const testing::TestParamInfo<FaultRow>& row) { return std::string(row.param.name); });

TEST_F(Calibration, AFailedStoreOrWriteKeepsSaveEnabled)
{
    for (EncoderMsg failing : { EncoderMsg::SetCalibration, EncoderMsg::WriteCalibration }) {
        m_host->setAnswer(failing, boolAnswer(false));
        const auto d = openDialog();
        type(d->radPitchEdit, "2");
        d->saveButton->click();
        EXPECT_TRUE(d->saveButton->isEnabled()) << failing;
        EXPECT_EQ(d->savedCalib().drumPitch, 1.0) << failing;
        m_host->setAnswer(failing, boolAnswer(true));
    }
}

// --- Encoder fields -------------------------------------------------------------------------

TEST_F(Calibration, AFieldShowingItsValueKeepsTheExactValue)
{
    TqnSD::MsrCalib calib = defaultCalib();
    calib.drumCircumference = 243.61234;
    calib.eleAlign = 0.123456789;
    setCalibration(calib);
    const auto d = openDialog();
    EXPECT_EQ(d->radCircumEdit->text(), QStringLiteral("243.612"));
    type(d->radPitchEdit, "1.5");
    EXPECT_EQ(d->workCalib().drumCircumference, 243.61234);
    EXPECT_EQ(d->workCalib().eleAlign, 0.123456789);
    d->encApplyButton->click();
    EXPECT_EQ(d->appliedCalib().drumCircumference, 243.61234);
    // Typing the shown text again keeps the value; another text is what is stored.
    type(d->radCircumEdit, "243.612");
    EXPECT_EQ(d->workCalib().drumCircumference, 243.61234);
    type(d->radCircumEdit, "243.6");
    EXPECT_EQ(d->workCalib().drumCircumference, 243.6);
    type(d->eleAxisAlignEdit, "0.500000");
    EXPECT_DOUBLE_EQ(d->workCalib().eleAlign, 0.5 * 3.141592653589793 / 180);
    d->updateFields();
    EXPECT_EQ(d->eleAxisAlignEdit->text(), QStringLiteral("0.500000"));
}

struct AlarmRow {
    const char* name;
    double radial, azimuth, elevation;
    QPushButton* CalibrationDlg::*button;
    Kit::LineEdit* CalibrationDlg::*edit;
    int32_t TqnSD::MsrCalib::*value;
    const char* text;
    int32_t stored;
};

class Alarms : public Calibration, public testing::WithParamInterface<AlarmRow> { };

TEST_P(Alarms, SetTakesTheArmsCount)
{
    const AlarmRow& row = GetParam();
    setReading(row.radial, row.azimuth, row.elevation, 0);
    const auto d = openDialog();
    ((*d).*row.button)->click();
    EXPECT_EQ(((*d).*row.edit)->text(), QString::fromLatin1(row.text));
    EXPECT_EQ(d->workCalib().*row.value, row.stored);
    EXPECT_TRUE(d->encApplyButton->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Rows, Alarms,
    testing::Values(AlarmRow { "AzimuthRounds", 0, 100.7, 0, &CalibrationDlg::aziSetMinAlarmButton,
                        &CalibrationDlg::aziMinAlarmEdit, &TqnSD::MsrCalib::aziMinLim, "101", 100 },
        AlarmRow { "RadialTruncates", -3.9, 0, 0, &CalibrationDlg::radSetMaxAlarmButton,
            &CalibrationDlg::radMaxAlarmEdit, &TqnSD::MsrCalib::drumRadLim, "-3", -3 },
        AlarmRow { "ElevationMax", 0, 0, 5000.4, &CalibrationDlg::eleSetMaxAlarmButton,
            &CalibrationDlg::eleMaxAlarmEdit, &TqnSD::MsrCalib::eleMaxLim, "5000", 5000 }),
    [](const testing::TestParamInfo<AlarmRow>& row) { return std::string(row.param.name); });

TEST_F(Calibration, TheZeroPositionIsSetOnlyOnYes)
{
    setReading(0, 0, 15812.9, 0);
    for (int answer : { int(Kit::MsgBox::No), int(Kit::MsgBox::Yes) }) {
        BoxRecorder boxes([answer](Kit::MsgBox&) { return answer; });
        const auto d = openDialog();
        d->eleZeroPosSetButton->click();
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Set Zero Pos to 15812?"));
        const bool yes = answer == Kit::MsgBox::Yes;
        EXPECT_EQ(d->workCalib().eleIdxPos, yes ? 15812 : 15740);
        EXPECT_EQ(d->eleZeroPosEdit->text(), yes ? QStringLiteral("15812") : QStringLiteral("15740"));
    }
}

// --- Battery --------------------------------------------------------------------------------

TEST_F(Calibration, BatteryFieldsConvertBetweenUnitsAndVolts)
{
    const auto d = openDialog();
    type(d->batFullADEdit, "704");
    EXPECT_EQ(d->batFullVoltEdit->text(), QStringLiteral("12.59"));
    type(d->batFullVoltEdit, "12.6");
    EXPECT_EQ(d->batFullADEdit->text(), QStringLiteral("704"));
    EXPECT_EQ(d->pendingBattery()[0], 704);
    type(d->batLowADEdit, "");
    EXPECT_EQ(d->pendingBattery()[1], 0);
    d->batValUpdate(0, 50, 700);
    EXPECT_EQ(d->batCurVoltEdit->text(), QStringLiteral("12.52"));
}

struct BatteryRow {
    const char* name;
    const char *full, *warn, *shutdown;
    const char* message; // empty: the levels are sent
};

class BatteryRules : public Calibration, public testing::WithParamInterface<BatteryRow> { };

TEST_P(BatteryRules, SaveChecksTheLevelsAfterTheCalibration)
{
    const BatteryRow& row = GetParam();
    BoxRecorder boxes;
    const auto d = openDialog();
    type(d->batFullADEdit, QString::fromLatin1(row.full));
    type(d->batLowADEdit, QString::fromLatin1(row.warn));
    type(d->batShutdownADEdit, QString::fromLatin1(row.shutdown));
    d->saveButton->click();
    EXPECT_EQ(m_host->count(EncoderMsg::SetCalibration), 1u);
    const bool valid = *row.message == 0;
    EXPECT_EQ(m_host->count(PowerMsg::SetBatteryFull), valid ? 1u : 0u);
    if (valid) {
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_EQ(sentOf({ 904, 905, 906 }), (std::vector<int> { 904, 906, 905 }));
        EXPECT_EQ(m_host->last(PowerMsg::SetBatteryFull).payload,
            PayloadWriter().writeU16(uint16_t(std::stoi(row.full))).take());
    }
    else {
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Invalid Battery Levels"));
        EXPECT_EQ(boxes.boxes[0].text, QString::fromLatin1(row.message));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BatteryRules,
    testing::Values(BatteryRow { "FullNotAboveWarn", "1000", "1000", "500",
                        "Battery Full level must be greater than Battery Warn level" },
        BatteryRow { "WarnNotAboveShutdown", "1000", "500", "500",
            "Battery Warn level must be greater than Battery Shutdown level" },
        BatteryRow { "ShutdownZero", "1000", "800", "0", "Battery Shutdown level must be greater than zero" },
        BatteryRow { "Valid", "1100", "800", "600", "" }),
    [](const testing::TestParamInfo<BatteryRow>& row) { return std::string(row.param.name); });

// --- Close ----------------------------------------------------------------------------------

struct CloseRow {
    const char* name;
    bool changeCalibration;
    bool changeSupplier;
    int answer;
    std::vector<const char*> titles;
    bool closes;
    std::size_t stores;
};

class Closing : public Calibration, public testing::WithParamInterface<CloseRow> { };

TEST_P(Closing, AsksForWhatIsUnsaved)
{
    const CloseRow& row = GetParam();
    BoxRecorder boxes([&row](Kit::MsgBox&) { return row.answer; });
    const auto d = openDialog();
    if (row.changeCalibration)
        type(d->radPitchEdit, "2");
    if (row.changeSupplier)
        d->supplierCombo->setCurrentIndex(0);
    d->closeButton->click();
    std::vector<std::string> titles;
    for (const BoxRecorder::Seen& box : boxes.boxes)
        titles.push_back(box.title.toStdString());
    EXPECT_EQ(titles, std::vector<std::string>(row.titles.begin(), row.titles.end()));
    EXPECT_EQ(d->result() == QDialog::Accepted, row.closes);
    EXPECT_EQ(m_host->count(EncoderMsg::SetCalibration), row.stores);
    EXPECT_EQ(m_host->count(EncoderMsg::SetConnected), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rows, Closing,
    testing::Values(CloseRow { "NothingChanged", false, false, Kit::MsgBox::Yes, {}, true, 0 },
        CloseRow { "CancelStays", true, false, Kit::MsgBox::Cancel, { "Calibration Data" }, false, 0 },
        CloseRow { "NoDropsTheChanges", true, false, Kit::MsgBox::No, { "Calibration Data" }, true, 0 },
        CloseRow { "YesSaves", true, false, Kit::MsgBox::Yes, { "Calibration Data" }, true, 1 },
        CloseRow { "SupplierOnly", false, true, Kit::MsgBox::Yes, { "Program Logos" }, true, 0 }),
    [](const testing::TestParamInfo<CloseRow>& row) { return std::string(row.param.name); });

// --- Custom logo ----------------------------------------------------------------------------

TEST_F(Calibration, ALogoPresentAtOpeningIsPendingAndWrittenBack)
{
    ASSERT_TRUE(QDir().mkpath(logoFolder(m_data)));
    const QString path = logoFolder(m_data) + QStringLiteral("/custom.logo");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("logo bytes");
    }
    const auto d = openDialog();
    EXPECT_TRUE(d->logoGroup->isChecked());
    EXPECT_TRUE(d->saveButton->isEnabled());
    EXPECT_EQ(d->closeButton->text(), QStringLiteral("Cancel"));
    d->saveButton->click();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("logo bytes"));
    EXPECT_FALSE(d->saveButton->isEnabled());
    // Only the logo itself is left in the folder: no temporary of the write.
    EXPECT_EQ(QDir(logoFolder(m_data)).entryList(QDir::Files), QStringList { QStringLiteral("custom.logo") });
}

TEST_F(Calibration, ALogoThatCannotBeWrittenKeepsTheOldFileAndTheSaveGoesOn)
{
    ASSERT_TRUE(QDir().mkpath(logoFolder(m_data)));
    const QString path = logoFolder(m_data) + QStringLiteral("/custom.logo");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("logo bytes");
    }
    BoxRecorder boxes;
    const auto d = openDialog();
    // The logo's place is taken by a folder that a rename cannot replace.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    type(d->radPitchEdit, "2");
    d->saveButton->click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Cannot save the custom logo.\nContact your dealer for support."));
    EXPECT_EQ(m_host->count(EncoderMsg::SetCalibration), 1u);
    EXPECT_TRUE(QDir(path + QStringLiteral("/inside")).exists());
}

TEST_F(Calibration, ACheckedLogoGroupWithoutBytesAsks)
{
    for (int answer : { int(Kit::MsgBox::Cancel), int(Kit::MsgBox::Yes) }) {
        BoxRecorder boxes([answer](Kit::MsgBox&) { return answer; });
        const auto d = openDialog();
        d->logoGroup->setChecked(true);
        d->updateButtons(nullptr);
        d->saveButton->click();
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Missing Custom Logo"));
        const bool yes = answer == Kit::MsgBox::Yes;
        EXPECT_EQ(d->logoGroup->isChecked(), !yes);
        EXPECT_EQ(m_host->count(EncoderMsg::SetCalibration), yes ? 1u : 0u);
        m_host->clear();
    }
}

// --- Pens -----------------------------------------------------------------------------------

TEST_F(Calibration, TheMinRadiusTabShowsTheOffsetOfTheFirstPenWhenTheDialogOpens)
{
    TqnSD::MsrCalib calib = defaultCalib();
    calib.penList()[0].setOffset(337.45);
    setCalibration(calib);
    const auto d = openDialog();
    EXPECT_EQ(d->pointerCombo->currentIndex(), 0);
    EXPECT_EQ(d->minRadCurrentEdit->text(), QStringLiteral("337.45"));
}

TEST_F(Calibration, PenCombosStayInStep)
{
    TqnSD::MsrCalib calib = defaultCalib();
    addPen(calib, u"Toucher", 335);
    setCalibration(calib);
    BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::Yes); });
    const auto d = openDialog();
    d->pointerCombo->setCurrentIndex(2);
    EXPECT_EQ(d->penCombo->currentIndex(), 2);
    EXPECT_EQ(d->minRadCurrentEdit->text(), QStringLiteral("335"));
    d->updatePenCombos();
    EXPECT_EQ(d->minRadCurrentEdit->text(), QStringLiteral("335.000"));
    d->deletePenButton->click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("This will delete pen:\nToucher\nAre you sure?"));
    EXPECT_EQ(d->penCombo->count(), 2);
    EXPECT_EQ(d->penCombo->currentIndex(), 0);
    EXPECT_TRUE(d->encApplyButton->isEnabled());
    d->encApplyButton->click();
    EXPECT_EQ(m_host->last(EncoderMsg::SelectPen).payload, PayloadWriter().writeI32(0).take());
}

class NewPen : public testing::Test {
protected:
    void SetUp() override
    {
        QSettings(Manager::settingsOrganisation(), Manager::settingsApplication()).clear();
        m_calib.setDefaults();
    }
    TqnSD::MsrCalib m_calib;
};

struct NameRow {
    const char* name;
    const char16_t* existing; // a third pen, or null
    const char* typed;
    bool accepted;
    int pens;
};

class NewPenNames : public NewPen, public testing::WithParamInterface<NameRow> { };

TEST_P(NewPenNames, DuplicatesIgnoreLetterCaseAndClose)
{
    const NameRow& row = GetParam();
    if (row.existing)
        addPen(m_calib, row.existing, 100);
    BoxRecorder boxes;
    NewPenDlg dialog(m_calib.penList(), nullptr, -1);
    EXPECT_FALSE(dialog.okButton->isEnabled());
    dialog.nameEdit->setText(QString::fromLatin1(row.typed));
    EXPECT_TRUE(dialog.okButton->isEnabled());
    dialog.okButton->click();
    EXPECT_EQ(dialog.result(), row.accepted ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(m_calib.penList().count(), row.pens);
    EXPECT_EQ(boxes.boxes.size(), row.accepted ? 0u : 1u);
    if (!row.accepted) {
        EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Pen already exists"));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, NewPenNames,
    testing::Values(NameRow { "LowerCasePointer", nullptr, "pointer", false, 2 },
        NameRow { "NewName", nullptr, "Probe", true, 3 },
        NameRow { "TrimmedDuplicate", nullptr, "  Scanner ", false, 2 },
        NameRow { "BlanksMatchAnEmptyName", u"", "   ", false, 3 },
        NameRow { "BlanksBecomeAnEmptyName", nullptr, "   ", true, 3 }),
    [](const testing::TestParamInfo<NameRow>& row) { return std::string(row.param.name); });

TEST_F(NewPen, EditingScannerPassesItsOffsetToPointerAndPrefillsTheNextPen)
{
    const int scanner = m_calib.penList().indexOfName(u"Scanner");
    const int pointer = m_calib.penList().indexOfName(u"Pointer");
    {
        NewPenDlg dialog(m_calib.penList(), nullptr, scanner);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Pen"));
        dialog.minRadEdit->setText(QStringLiteral("341.5"));
        dialog.diamEdit->setText(QStringLiteral("5"));
        dialog.okButton->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(m_calib.penList()[scanner].offset(), 341.5);
    EXPECT_EQ(m_calib.penList()[pointer].offset(), 341.5);
    EXPECT_EQ(m_calib.penList()[scanner].rad(), 2.5);
    NewPenDlg edit(m_calib.penList(), nullptr, scanner);
    EXPECT_EQ(edit.diamEdit->text(), QStringLiteral("5"));
    NewPenDlg next(m_calib.penList(), nullptr, -1);
    EXPECT_EQ(next.windowTitle(), QStringLiteral("New Pen"));
    EXPECT_EQ(next.minRadEdit->text(), QStringLiteral("341.5"));
    EXPECT_EQ(next.diamEdit->text(), QStringLiteral("5"));
    EXPECT_TRUE(next.enabledCheck->isChecked());
    // A new pen of another name changes no other pen.
    next.nameEdit->setText(QStringLiteral("Probe"));
    next.minRadEdit->setText(QStringLiteral("100"));
    next.okButton->click();
    EXPECT_EQ(m_calib.penList()[pointer].offset(), 341.5);
    EXPECT_EQ(m_calib.penList()[m_calib.penList().count() - 1].offset(), 100.0);
}

TEST_F(NewPen, TheKindOfAnEditedPenSetsItsPropertyBits)
{
    struct Case {
        int type;
        uint16_t mask;
    };
    for (const Case& c : { Case { TqnSD::MsrPen::SmartPen, 0x5 }, Case { TqnSD::MsrPen::Laser, 0x6 },
             Case { TqnSD::MsrPen::Toucher, 0x4 } }) {
        m_calib.penList()[0].setPropertyMask(0x7);
        NewPenDlg dialog(m_calib.penList(), nullptr, 0);
        dialog.typeCombo->setCurrentIndex(c.type);
        dialog.okButton->click();
        EXPECT_EQ(m_calib.penList()[0].propertyMask(), c.mask) << c.type;
        EXPECT_EQ(m_calib.penList()[0].type(), c.type);
    }
}

// --- Minimum radius -------------------------------------------------------------------------

// Counts of two points on either side of the arm, the wire level (elevation at the index).
struct TwoPoints {
    double radial1, azimuth1, radial2, azimuth2;
};
constexpr TwoPoints kAcross { 16384, 0, 20480, 1048576 };

class MinRadius : public Calibration {
protected:
    void SetUp() override
    {
        Calibration::SetUp();
        m_host->setAnswer(EncoderMsg::HeadIndexed, boolAnswer(true));
        m_host->setAnswer(EncoderMsg::SetCalibrationAndPen, boolAnswer(true));
    }
    // The distance of the two points' tips with the pen offset of the true calibration.
    static double trueDistance(const TwoPoints& p, double offset)
    {
        TqnSD::MsrCalib calib = defaultCalib();
        calib.penList()[0].setOffset(offset);
        TqnSD::MsrCalib::TipPoint a, b;
        calib.computePoint(p.radial1, p.azimuth1, calib.eleIdxPos, 0, false, nullptr, a);
        calib.computePoint(p.radial2, p.azimuth2, calib.eleIdxPos, 0, false, nullptr, b);
        return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
    }
    void press(CalibrationDlg& d, int button, const TwoPoints& p)
    {
        const int k = d.readingCount;
        const double eleIdx = d.workCalib().eleIdxPos;
        if (k == 0)
            setReading(p.radial1, p.azimuth1, eleIdx, 0);
        else
            setReading(p.radial2, p.azimuth2, eleIdx, 0);
        d.remoteCtrlPressed(button, false);
    }
    // Beeps are messages without an answer: a request behind them is answered only after the
    // host has recorded them, so counting and clearing wait for one.
    std::size_t beeps(Tqn::Ipc::MessageId id)
    {
        (void)Tqn::Ipc::requestBool(EncoderMsg::IsConnected);
        return m_host->count(id);
    }
    void clearHost()
    {
        (void)Tqn::Ipc::requestBool(EncoderMsg::IsConnected);
        m_host->clear();
    }
};

TEST_F(MinRadius, RecoversTheTrueOffsetOfThePenAndAppliesItToBothStandardPens)
{
    const double trueOffset = 341.27;
    for (double held : { 330.0, 350.0 }) {
        TqnSD::MsrCalib device = defaultCalib();
        device.penList()[0].setOffset(held);
        device.penList()[1].setOffset(held);
        setCalibration(device);
        const auto d = openDialog();
        d->tabWidget->setCurrentIndex(Manager::MinRadTab);
        d->minRadNominalEdit->setText(QString::number(trueDistance(kAcross, trueOffset), 'f', 6));
        d->minRadStartButton->click();
        ASSERT_EQ(d->readingCount, 0);
        EXPECT_EQ(d->minRadPromptLabel->text(), QStringLiteral("Measure Point 1/2"));
        press(*d, 1, kAcross);
        EXPECT_EQ(d->minRadPromptLabel->text(), QStringLiteral("Measure Point 2/2"));
        press(*d, 1, kAcross);
        EXPECT_TRUE(d->minRadPromptLabel->text().isEmpty());
        ASSERT_TRUE(d->minRadApplyButton->isEnabled()) << held;
        EXPECT_NEAR(d->minRadCalculatedEdit->text().toDouble(), trueOffset, 0.01) << held;
        // Computing leaves the working calibration as it was.
        EXPECT_EQ(d->workCalib().penList()[0].offset(), held);
        d->minRadApplyButton->click();
        EXPECT_NEAR(d->workCalib().penList()[0].offset(), trueOffset, 0.01);
        EXPECT_EQ(d->workCalib().penList()[1].offset(), d->workCalib().penList()[0].offset());
        EXPECT_EQ(m_host->count(EncoderMsg::SetCalibrationAndPen), 1u);
        clearHost();
    }
}

struct ProcedureRow {
    const char* name;
    bool start;
    std::vector<std::pair<int, bool>> presses; // button, long
    int count;
    const char* prompt;
    std::size_t confirmBeeps;
};

class MinRadiusStates : public MinRadius, public testing::WithParamInterface<ProcedureRow> { };

TEST_P(MinRadiusStates, ButtonsMoveTheCounter)
{
    const ProcedureRow& row = GetParam();
    const auto d = openDialog();
    d->tabWidget->setCurrentIndex(Manager::MinRadTab);
    d->minRadNominalEdit->setText(QString::number(trueDistance(kAcross, 341.27), 'f', 6));
    if (row.start)
        d->minRadStartButton->click();
    clearHost();
    for (const auto& [button, longPress] : row.presses) {
        const int k = std::max(d->readingCount, 0);
        setReading(k == 0 ? kAcross.radial1 : kAcross.radial2, k == 0 ? kAcross.azimuth1 : kAcross.azimuth2,
            d->workCalib().eleIdxPos, 0);
        d->remoteCtrlPressed(button, longPress);
    }
    EXPECT_EQ(d->readingCount, row.count);
    EXPECT_EQ(d->minRadPromptLabel->text(), QString::fromLatin1(row.prompt));
    EXPECT_EQ(beeps(SoundMsg::ConfirmBeep), row.confirmBeeps);
}

INSTANTIATE_TEST_SUITE_P(Rows, MinRadiusStates,
    testing::Values(ProcedureRow { "NotRunning", false, { { 1, false } }, -1, "", 0 },
        ProcedureRow { "LongPress", true, { { 1, true } }, 0, "Measure Point 1/2", 0 },
        ProcedureRow { "ButtonZero", true, { { 0, false } }, 0, "Measure Point 1/2", 0 },
        ProcedureRow { "OtherButton", true, { { 3, false } }, 0, "Measure Point 1/2", 0 },
        ProcedureRow { "DropAtZero", true, { { 2, false } }, 0, "Measure Point 1/2", 1 },
        ProcedureRow { "OneReading", true, { { 1, false } }, 1, "Measure Point 2/2", 1 },
        ProcedureRow { "DropTheFirst", true, { { 1, false }, { 2, false } }, 0, "Measure Point 1/2", 2 },
        ProcedureRow { "ThirdPressOnlyBeeps", true, { { 1, false }, { 1, false }, { 1, false } }, 2, "", 3 },
        ProcedureRow { "DropAfterTwo", true, { { 1, false }, { 1, false }, { 2, false } }, 1, "Measure Point 2/2", 3 }),
    [](const testing::TestParamInfo<ProcedureRow>& row) { return std::string(row.param.name); });

struct RefusalRow {
    const char* name;
    TwoPoints points;
    const char* nominal; // null: the true distance
    const char* title;
    bool measuredShown;
};

class MinRadiusRefusals : public MinRadius, public testing::WithParamInterface<RefusalRow> { };

TEST_P(MinRadiusRefusals, EndTheProcedureWithAnErrorBeep)
{
    const RefusalRow& row = GetParam();
    BoxRecorder boxes;
    const auto d = openDialog();
    d->tabWidget->setCurrentIndex(Manager::MinRadTab);
    d->minRadNominalEdit->setText(
        row.nominal ? QString::fromLatin1(row.nominal) : QString::number(trueDistance(row.points, 341.27), 'f', 6));
    d->minRadStartButton->click();
    press(*d, 1, row.points);
    press(*d, 1, row.points);
    EXPECT_EQ(d->readingCount, -1);
    EXPECT_FALSE(d->minRadApplyButton->isEnabled());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QString::fromLatin1(row.title));
    EXPECT_EQ(d->minRadMeasuredEdit->text().isEmpty(), !row.measuredShown);
    EXPECT_EQ(beeps(SoundMsg::ErrorBeep), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rows, MinRadiusRefusals,
    testing::Values(RefusalRow { "NominalBelowTheLimit", kAcross, "99.99", "Wrong Number", true },
        RefusalRow { "NominalMissing", kAcross, "", "Wrong Number", true },
        RefusalRow { "PointsTooClose", { 16384, 0, 16384, 20000 }, nullptr, "Points Too Close", false },
        RefusalRow { "HeadNotHalfway", { 16384, 0, 16384, 524288 }, nullptr, "Wrong Tracelon Position", true }),
    [](const testing::TestParamInfo<RefusalRow>& row) { return std::string(row.param.name); });

TEST_F(MinRadius, ATabChangeEndsTheProcedureAndATypedValueCanBeApplied)
{
    const auto d = openDialog();
    d->tabWidget->setCurrentIndex(Manager::MinRadTab);
    d->minRadStartButton->click();
    press(*d, 1, kAcross);
    d->tabWidget->setCurrentIndex(Manager::DrumTab);
    EXPECT_EQ(d->readingCount, -1);
    d->tabWidget->setCurrentIndex(Manager::MinRadTab);
    d->pointerCombo->setCurrentIndex(1);
    type(d->minRadCalculatedEdit, "abc");
    EXPECT_FALSE(d->minRadApplyButton->isEnabled());
    type(d->minRadCalculatedEdit, "340.5");
    ASSERT_TRUE(d->minRadApplyButton->isEnabled());
    d->minRadApplyButton->click();
    EXPECT_EQ(d->minRadCurrentEdit->text(), QStringLiteral("340.5"));
    EXPECT_EQ(d->workCalib().penList()[0].offset(), 340.5);
    EXPECT_EQ(d->workCalib().penList()[1].offset(), 340.5);
    EXPECT_EQ(m_host->last(EncoderMsg::SetCalibrationAndPen).payload.right(4), PayloadWriter().writeI32(1).take());
}

TEST_F(MinRadius, AReadingTheHostReportsFailedStillCounts)
{
    const auto d = openDialog();
    d->tabWidget->setCurrentIndex(Manager::MinRadTab);
    d->minRadNominalEdit->setText(QString::number(trueDistance(kAcross, 341.27), 'f', 6));
    d->minRadStartButton->click();
    press(*d, 1, kAcross);
    press(*d, 1, kAcross);
    ASSERT_EQ(d->readings[1].converter[3], -200);
    d->minRadStartButton->click();
    press(*d, 1, kAcross);
    setConverterValues({ 1, 2, 3, 4 });
    clearHost();
    setReading(kAcross.radial2 + 100, kAcross.azimuth2, d->workCalib().eleIdxPos, 0, false);
    d->remoteCtrlPressed(1, false);
    EXPECT_EQ(d->readingCount, 2);
    EXPECT_EQ(d->readings[1].radial, kAcross.radial2 + 100);
    EXPECT_EQ(d->readings[1].rawAzimuth, kAcross.azimuth2);
    // The converter values are not asked for: the record keeps those of the earlier run.
    EXPECT_EQ(m_host->count(EncoderMsg::PointAndAdc), 0u);
    EXPECT_EQ(d->readings[1].converter[0], 100);
    EXPECT_EQ(d->readings[1].converter[3], -200);
    EXPECT_TRUE(d->minRadApplyButton->isEnabled()) << "the computation ran on the reading";
}

// --- Drum circumference ---------------------------------------------------------------------

// Two points on one line through the head: the same direction, two wire lengths.
constexpr TwoPoints kInLine { 12288, 200000, 36864, 200000 };

class Drum : public MinRadius {
protected:
    static double trueDistance(const TwoPoints& p, double circumference)
    {
        TqnSD::MsrCalib calib = defaultCalib();
        calib.drumCircumference = circumference;
        TqnSD::MsrCalib::TipPoint a, b;
        calib.computePoint(p.radial1, p.azimuth1, calib.eleIdxPos + 100000, 0, false, nullptr, a);
        calib.computePoint(p.radial2, p.azimuth2, calib.eleIdxPos + 100000, 0, false, nullptr, b);
        return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
    }
    void pressRaised(CalibrationDlg& d, int button, const TwoPoints& p)
    {
        const double ele = d.workCalib().eleIdxPos + 100000;
        if (d.readingCount == 0)
            setReading(p.radial1, p.azimuth1, ele, 0);
        else
            setReading(p.radial2, p.azimuth2, ele, 0);
        d.remoteCtrlPressed(button, false);
    }
};

TEST_F(Drum, RecoversTheTrueCircumference)
{
    const double trueCircumference = 243.93;
    for (double held : { 243.6, 244.5 }) {
        TqnSD::MsrCalib device = defaultCalib();
        device.drumCircumference = held;
        setCalibration(device);
        const auto d = openDialog();
        d->tabWidget->setCurrentIndex(Manager::DrumTab);
        d->drumCircumNominalEdit->setText(QString::number(trueDistance(kInLine, trueCircumference), 'f', 6));
        d->drumCircumStartButton->click();
        pressRaised(*d, 1, kInLine);
        pressRaised(*d, 1, kInLine);
        ASSERT_TRUE(d->drumCircumApplyButton->isEnabled()) << held;
        EXPECT_NEAR(d->drumCircumCalculatedEdit->text().toDouble(), trueCircumference, 0.01) << held;
        EXPECT_EQ(d->workCalib().drumCircumference, held);
        d->drumCircumApplyButton->click();
        EXPECT_NEAR(d->workCalib().drumCircumference, trueCircumference, 0.01);
        EXPECT_EQ(d->drumCircumCurrentEdit->text(), d->radCircumEdit->text());
        EXPECT_EQ(d->radCircumEdit->text(), Manager::shortestText(d->workCalib().drumCircumference));
        EXPECT_EQ(m_host->count(EncoderMsg::SetCalibrationAndPen), 1u);
        clearHost();
    }
}

TEST_F(Drum, AWrongNominalKeepsTheReadingsAndOppositeSidesEndTheProcedure)
{
    BoxRecorder boxes;
    const auto d = openDialog();
    d->tabWidget->setCurrentIndex(Manager::DrumTab);
    d->drumCircumNominalEdit->setText(QStringLiteral("0.5"));
    d->drumCircumStartButton->click();
    pressRaised(*d, 1, kInLine);
    pressRaised(*d, 1, kInLine);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Wrong Number"));
    EXPECT_EQ(d->readingCount, 2);
    EXPECT_EQ(beeps(SoundMsg::ErrorBeep), 0u);
    d->drumCircumNominalEdit->setText(QString::number(trueDistance(kInLine, 243.6), 'f', 6));
    pressRaised(*d, 2, kInLine);
    pressRaised(*d, 1, kInLine);
    EXPECT_TRUE(d->drumCircumApplyButton->isEnabled());
    EXPECT_NEAR(d->drumCircumCalculatedEdit->text().toDouble(), 243.6, 0.01);
    d->drumCircumStartButton->click();
    pressRaised(*d, 1, kAcross);
    pressRaised(*d, 1, kAcross);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].title, QStringLiteral("Wrong Tracelon Position"));
    EXPECT_EQ(d->readingCount, -1);
    EXPECT_EQ(beeps(SoundMsg::ErrorBeep), 1u);
}

// --- Limits of the two-point procedures ----------------------------------------------------

// Two readings, the host's calibration and the nominal text of one case at a limit or just past.
struct LimitCase {
    TqnSD::MsrCalib calib;
    double radial1, azimuth1, radial2, azimuth2;
    QString nominal;
};

struct LimitRow {
    const char* name;
    bool drum; // else the minimum radius
    std::function<LimitCase(bool past)> make;
    const char* pastTitle;
    const char* measured; // at the limit, empty: not checked
};

// The tip of a level reading (elevation at the index) with pen 0.
Ulv::Vec3 levelTip(const TqnSD::MsrCalib& calib, double radial, double azimuth)
{
    TqnSD::MsrCalib::TipPoint t;
    calib.computePoint(radial, azimuth, calib.eleIdxPos, 0, false, nullptr, t);
    return Ulv::Vec3(t.x, t.y, t.z);
}

double tipAngle(const TqnSD::MsrCalib& calib, const LimitCase& c, double azimuth2)
{
    return Ulv::PVec3(levelTip(calib, c.radial1, c.azimuth1)).angleTo(levelTip(calib, c.radial2, azimuth2));
}

bool sameDouble(double a, double b)
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// The case with the second azimuth count at which the angle between the tips, as the dialog
// computes it, is exactly limit, or (past) with its neighbour on the refused side: smaller for a
// lower limit, larger for an upper one. The angle grows with the count near the limit; other
// second wire lengths are tried until the angle meets the limit exactly rather than stepping
// over it. An acute angle comes from an arc sine, which never gives pi/4 itself: an upper limit
// there is met by the last count below it.
LimitCase angleLimit(const LimitCase& base, double limit, bool lowerLimit, double around, bool past)
{
    LimitCase c = base;
    for (int attempt = 0; attempt < 400; ++attempt, c.radial2 += 1) {
        double lo = around - 1000, hi = around + 1000; // angle(lo) < limit <= angle(hi)
        while (!sameDouble(std::nextafter(lo, hi), hi))
            (tipAngle(c.calib, c, lo + (hi - lo) / 2) < limit ? lo : hi) = lo + (hi - lo) / 2;
        double met = hi, refused = lo;
        if (!sameDouble(tipAngle(c.calib, c, hi), limit)) {
            if (lowerLimit)
                continue;
            met = lo;
            refused = hi;
        }
        else if (!lowerLimit) {
            refused = hi;
            while (sameDouble(tipAngle(c.calib, c, refused), limit))
                refused = std::nextafter(refused, around + 1000);
        }
        c.azimuth2 = past ? refused : met;
        return c;
    }
    ADD_FAILURE() << "no count meets the angle limit exactly";
    return c;
}

// A calibration whose level tips lie 7 mm + wire length from the axis: the drum's detour is
// 0, so with whole revolutions the wire lengths and the distances are exact.
TqnSD::MsrCalib exactWireCalib(double circumference, double offset)
{
    TqnSD::MsrCalib calib = defaultCalib();
    calib.drumPitch = 0;
    calib.drumWidth = 0;
    calib.drumCircumference = circumference;
    calib.penList()[0].setOffset(offset);
    return calib;
}

QString exactDistance(const LimitCase& c)
{
    return QString::number(
        levelTip(c.calib, c.radial1, c.azimuth1).distance(levelTip(c.calib, c.radial2, c.azimuth2)), 'f', 9);
}

class Limits : public MinRadius, public testing::WithParamInterface<LimitRow> { };

TEST_P(Limits, AreMetInclusively)
{
    const LimitRow& row = GetParam();
    for (bool past : { false, true }) {
        const LimitCase c = row.make(past);
        BoxRecorder boxes;
        setCalibration(c.calib);
        const auto d = openDialog();
        d->tabWidget->setCurrentIndex(row.drum ? Manager::DrumTab : Manager::MinRadTab);
        (row.drum ? d->drumCircumNominalEdit : d->minRadNominalEdit)->setText(c.nominal);
        (row.drum ? d->drumCircumStartButton : d->minRadStartButton)->click();
        const double level = c.calib.eleIdxPos;
        setReading(c.radial1, c.azimuth1, level, 0);
        d->remoteCtrlPressed(1, false);
        setReading(c.radial2, c.azimuth2, level, 0);
        d->remoteCtrlPressed(1, false);
        QPushButton* apply = row.drum ? d->drumCircumApplyButton : d->minRadApplyButton;
        if (!past) {
            EXPECT_TRUE(apply->isEnabled()) << "at the limit";
            EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].title.toStdString();
            EXPECT_EQ(d->readingCount, 2);
            if (*row.measured != 0) {
                EXPECT_EQ((row.drum ? d->drumCircumMeasuredEdit : d->minRadMeasuredEdit)->text(),
                    QString::fromLatin1(row.measured));
            }
        }
        else {
            EXPECT_FALSE(apply->isEnabled()) << "just past the limit";
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].title, QString::fromLatin1(row.pastTitle));
            EXPECT_EQ(d->readingCount, -1);
        }
        clearHost();
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, Limits,
    testing::Values(
        // Tips at x = 50 and x = -50 on either side: exactly 100 mm apart.
        LimitRow { "MinRadiusDistanceAndNominal100", false,
            [](bool past) {
                LimitCase c { exactWireCalib(250, past ? -207.000001 : -207), 8192, 0, 8192, 1048576, {} };
                c.nominal = QStringLiteral("100");
                return c;
            },
            "Points Too Close", "100.00" },
        LimitRow { "MinRadiusNominal100", false,
            [](bool past) {
                LimitCase c { exactWireCalib(250, -207), 8192, 0, 8192, 1048576, {} };
                c.nominal = past ? QStringLiteral("99.999") : QStringLiteral("100");
                return c;
            },
            "Wrong Number", "100.00" },
        LimitRow { "MinRadiusAngle135", false,
            [](bool past) {
                LimitCase c = angleLimit(
                    LimitCase { defaultCalib(), 16384, 0, 20480, 0, {} }, 3 * std::numbers::pi / 4, true, 786432, past);
                c.nominal = exactDistance(c);
                return c;
            },
            "Wrong Tracelon Position", "" },
        // Tips at x = 50 and x = 150 on one line: exactly 100 mm apart.
        LimitRow { "DrumDistance100", true,
            [](bool past) {
                LimitCase c { exactWireCalib(100, -57), 8192, 0, past ? 16383.9 : 16384, 0, {} };
                c.nominal = QStringLiteral("100");
                return c;
            },
            "Points Too Close", "100.00" },
        LimitRow { "DrumAngle45", true,
            [](bool past) {
                LimitCase c = angleLimit(
                    LimitCase { defaultCalib(), 12288, 0, 36864, 0, {} }, std::numbers::pi / 4, false, 262144, past);
                c.nominal = exactDistance(c);
                return c;
            },
            "Wrong Tracelon Position", "" }),
    [](const testing::TestParamInfo<LimitRow>& row) { return std::string(row.param.name); });

// --- Elevation zero position ----------------------------------------------------------------

struct Reading {
    double radial, azimuth, elevation;
};

class EleZero : public MinRadius {
protected:
    static TqnSD::MsrCalib trueCalib()
    {
        TqnSD::MsrCalib calib = defaultCalib();
        calib.eleIdxPos = 15800;
        return calib;
    }
    static double distance(const TqnSD::MsrCalib& calib, const Reading& a, const Reading& b)
    {
        TqnSD::MsrCalib::TipPoint p, q;
        calib.computePoint(a.radial, a.azimuth, a.elevation, 0, false, nullptr, p);
        calib.computePoint(b.radial, b.azimuth, b.elevation, 0, false, nullptr, q);
        return std::hypot(p.x - q.x, p.y - q.y, p.z - q.z);
    }
    // Pair 1 across the arm lifted by 45 degrees, pair 2 across it at the level, its last wire
    // length found so that both pairs are equally far apart with the true zero position. One
    // count of the zero position moves the pairs' difference by a little less than the solver's
    // 0.01 mm, so that its whole-count steps can reach the tolerance.
    static std::vector<Reading> fourReadings()
    {
        const TqnSD::MsrCalib calib = trueCalib();
        const double lifted = calib.eleIdxPos + 1536000.0 / 8;
        const double level = calib.eleIdxPos;
        std::vector<Reading> r { { 40000, 0, lifted }, { 44000, 1048576, lifted }, { 0, 524288, level },
            { 0, 1572864, level } };
        const double target = distance(calib, r[0], r[1]);
        double low = 0, high = 100000;
        for (int i = 0; i < 200; ++i) {
            r[3].radial = (low + high) / 2;
            (distance(calib, r[2], r[3]) < target ? low : high) = r[3].radial;
        }
        return r;
    }
    void pressAt(CalibrationDlg& d, int button, const std::vector<Reading>& r)
    {
        const Reading& next = r[std::size_t(std::clamp(d.readingCount, 0, 3))];
        setReading(next.radial, next.azimuth, next.elevation, 0);
        d.remoteCtrlPressed(button, false);
    }
};

TEST_F(EleZero, RecoversTheTrueZeroPositionWithinOneCount)
{
    BoxRecorder boxes;
    const std::vector<Reading> r = fourReadings();
    for (int32_t held : { 15740, 15900, 14000 }) {
        TqnSD::MsrCalib device = defaultCalib();
        device.eleIdxPos = held;
        setCalibration(device);
        const auto d = openDialog();
        d->tabWidget->setCurrentIndex(Manager::EleZeroTab);
        d->eleZeroPosStartButton->click();
        EXPECT_EQ(d->eleZeroPosPromptLabel->text(), QStringLiteral("Measure Point 1/4"));
        pressAt(*d, 1, r);
        pressAt(*d, 1, r);
        EXPECT_FALSE(d->eleZeroDist12Edit->text().isEmpty());
        EXPECT_TRUE(d->eleZeroDist34Edit->text().isEmpty());
        EXPECT_EQ(d->eleZeroPosPromptLabel->text(), QStringLiteral("Measure Point 3/4"));
        pressAt(*d, 1, r);
        pressAt(*d, 1, r);
        ASSERT_TRUE(d->eleZeroPosApplyButton->isEnabled()) << held;
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_NEAR(d->eleZeroIdxEdit->text().toInt(), 15800, 1) << held;
        EXPECT_EQ(d->workCalib().eleIdxPos, held);
        // Dropping reading 4 clears only the second distance.
        const QString zero = d->eleZeroIdxEdit->text();
        pressAt(*d, 2, r);
        EXPECT_TRUE(d->eleZeroDist34Edit->text().isEmpty());
        EXPECT_FALSE(d->eleZeroDist12Edit->text().isEmpty());
        EXPECT_EQ(d->eleZeroPosPromptLabel->text(), QStringLiteral("Measure Point 4/4"));
        pressAt(*d, 1, r);
        d->eleZeroPosApplyButton->click();
        EXPECT_EQ(d->workCalib().eleIdxPos, zero.toInt());
        EXPECT_EQ(d->eleZeroPosEdit->text(), zero);
        EXPECT_EQ(d->curEleZeroIdxEdit->text(), zero);
        EXPECT_EQ(m_host->count(EncoderMsg::SetCalibrationAndPen), 1u);
        clearHost();
    }
}

TEST_F(EleZero, ClosePairsEndTheProcedureWithTwoErrorBeepsAndANegativeValueCanBeTyped)
{
    BoxRecorder boxes;
    std::vector<Reading> r = fourReadings();
    r[3] = r[2];
    const auto d = openDialog();
    d->tabWidget->setCurrentIndex(Manager::EleZeroTab);
    d->eleZeroPosStartButton->click();
    for (int i = 0; i < 4; ++i)
        pressAt(*d, 1, r);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Points Too Close"));
    EXPECT_EQ(d->readingCount, -1);
    EXPECT_EQ(beeps(SoundMsg::ErrorBeep), 2u);
    type(d->eleZeroIdxEdit, "-120");
    ASSERT_TRUE(d->eleZeroPosApplyButton->isEnabled());
    d->eleZeroPosApplyButton->click();
    EXPECT_EQ(d->workCalib().eleIdxPos, -120);
}

// --- Horizontal and vertical correction ----------------------------------------------------

struct CorrectionRow {
    const char* name;
    bool horizontal;
    int tab;
    int pairs;
    const char* lastPrompt;
};

constexpr double kAziCountsPerDegree = 2097152.0 / 360;
constexpr double kEleCountsPerDegree = 1536000.0 / 360;

class Correction : public EleZero, public testing::WithParamInterface<CorrectionRow> {
protected:
    static TqnSD::MsrCalib trueCalib()
    {
        TqnSD::MsrCalib calib = defaultCalib();
        calib.aziAmplitude = 200;
        calib.aziPhase = 40 * std::numbers::pi / 180;
        calib.eleAmplitude = 150;
        calib.elePhase = 110 * std::numbers::pi / 180;
        return calib;
    }
    // The device holds the true calibration without the tab's correction.
    static TqnSD::MsrCalib heldCalib(const CorrectionRow& row)
    {
        TqnSD::MsrCalib calib = trueCalib();
        (row.horizontal ? calib.aziAmplitude : calib.eleAmplitude) = 0;
        return calib;
    }
    // The readings in the order taken, each pair's two points alternating three times, each
    // repetition a little elsewhere. The horizontal pairs lie where the elevation's correction
    // is 0 (raw angle 20 degrees), the vertical ones where the azimuth's is (130 degrees): the
    // trial correction's model leaves the other axis uncorrected.
    static std::vector<Reading> readingsOf(const CorrectionRow& row)
    {
        std::vector<Reading> out;
        for (int j = 0; j < row.pairs; ++j) {
            for (int r = 0; r < 3; ++r) {
                const double radial1 = 30000 + 2000 * j + 50 * r, radial2 = 34000 - 40 * r;
                if (row.horizontal) {
                    const double ele = 20 * kEleCountsPerDegree;
                    out.push_back({ radial1, 45 * j * kAziCountsPerDegree, ele });
                    out.push_back({ radial2, (45 * j + 90) * kAziCountsPerDegree, ele });
                }
                else {
                    const double azi = 130 * kAziCountsPerDegree;
                    out.push_back({ radial1, azi, 15 * j * kEleCountsPerDegree });
                    out.push_back({ radial2, azi, (15 * j + 60) * kEleCountsPerDegree });
                }
            }
        }
        return out;
    }
    // The mean distance of pair j's three measurements under calib.
    static double pairMean(const TqnSD::MsrCalib& calib, const std::vector<Reading>& r, int j)
    {
        double sum = 0;
        for (int k = 6 * j; k < 6 * j + 6; k += 2)
            sum += distance(calib, r[std::size_t(k)], r[std::size_t(k + 1)]);
        return sum / 3;
    }
    void pressNext(CalibrationDlg& d, int button, const std::vector<Reading>& r)
    {
        const Reading& next = r[std::size_t(std::clamp(d.readingCount, 0, int(r.size()) - 1))];
        setReading(next.radial, next.azimuth, next.elevation, 0);
        d.remoteCtrlPressed(button, false);
    }
    static Kit::LineEdit* distanceEdit(CalibrationDlg& d, bool horizontal, int j)
    {
        return horizontal ? d.horDistEdits[std::size_t(j)] : d.verDistEdits[std::size_t(j)];
    }
    struct Tab {
        QPushButton* start;
        QPushButton* apply;
        QLabel* prompt;
        Kit::LineEdit* amplitude;
        Kit::LineEdit* phase;
        Kit::LineEdit* currentAmplitude;
        Kit::LineEdit* currentPhase;
    };
    static Tab tabOf(CalibrationDlg& d, bool horizontal)
    {
        if (horizontal)
            return { d.horCorrStartButton, d.horCorrApplyButton, d.horCorrPromptLabel, d.horAmplitudeEdit,
                d.horPhaseEdit, d.curHorAmplitudeEdit, d.curHorPhaseEdit };
        return { d.verCorrStartButton, d.verCorrApplyButton, d.verCorrPromptLabel, d.verAmplitudeEdit, d.verPhaseEdit,
            d.curVerAmplitudeEdit, d.curVerPhaseEdit };
    }
};

TEST_P(Correction, TheTrueCorrectionBringsEveryPairToItsTrueDistance)
{
    const CorrectionRow& row = GetParam();
    const std::vector<Reading> r = readingsOf(row);
    setCalibration(heldCalib(row));
    const auto d = openDialog();
    const Tab tab = tabOf(*d, row.horizontal);
    d->tabWidget->setCurrentIndex(row.tab);
    tab.start->click();
    ASSERT_EQ(d->readingCount, 0);
    const std::vector<const char*> firstPrompts { "1", "(1 of 3)", "2", "(1 of 3)", "1", "(2 of 3)", "2", "(2 of 3)",
        "1", "(3 of 3)", "2", "(3 of 3)", "3", "(1 of 3)", "4", "(1 of 3)" };
    const QString points = QString::number(2 * row.pairs);
    for (int k = 0; k < int(r.size()); ++k) {
        if (k < 8) {
            EXPECT_EQ(tab.prompt->text(),
                QStringLiteral("Measure Point %1/%2 %3")
                    .arg(QString::fromLatin1(firstPrompts[std::size_t(2 * k)]), points,
                        QString::fromLatin1(firstPrompts[std::size_t(2 * k + 1)])))
                << k;
        }
        if (k == int(r.size()) - 1) {
            EXPECT_EQ(tab.prompt->text(), QString::fromLatin1(row.lastPrompt));
        }
        pressNext(*d, 1, r);
        // A pair's mean shows once its sixth reading is taken, with the held calibration.
        const int complete = d->readingCount / 6;
        for (int j = 0; j < row.pairs; ++j) {
            Kit::LineEdit* edit = distanceEdit(*d, row.horizontal, j);
            ASSERT_EQ(edit->text().isEmpty(), j >= complete) << "reading " << k << " pair " << j;
            if (j < complete) {
                EXPECT_NEAR(edit->text().toDouble(), pairMean(heldCalib(row), r, j), 0.006) << j;
            }
        }
    }
    EXPECT_TRUE(tab.prompt->text().isEmpty());
    EXPECT_EQ(beeps(SoundMsg::ErrorBeep), 1u) << "the last reading sounds the end";
    pressNext(*d, 1, r);
    EXPECT_EQ(d->readingCount, int(r.size()));
    EXPECT_FALSE(tab.apply->isEnabled());

    const TqnSD::MsrCalib truth = trueCalib();
    const double amplitude = row.horizontal ? 200 : 150;
    const double degrees = row.horizontal ? 40 : 110;
    type(tab.amplitude, QString::number(amplitude));
    type(tab.phase, QString::number(degrees));
    ASSERT_TRUE(tab.apply->isEnabled());
    tab.apply->click();
    EXPECT_FALSE(tab.apply->isEnabled());
    EXPECT_TRUE(tab.amplitude->text().isEmpty());
    EXPECT_EQ(tab.currentAmplitude->text(), QString::number(amplitude, 'f', 1));
    EXPECT_EQ(tab.currentPhase->text(), QString::number(degrees, 'f', 1));
    EXPECT_EQ(row.horizontal ? d->workCalib().aziAmplitude : d->workCalib().eleAmplitude, amplitude);
    EXPECT_DOUBLE_EQ(
        row.horizontal ? d->workCalib().aziPhase : d->workCalib().elePhase, degrees * std::numbers::pi / 180);
    EXPECT_EQ(m_host->count(EncoderMsg::SetCalibrationAndPen), 1u);
    for (int j = 0; j < row.pairs; ++j)
        EXPECT_NEAR(distanceEdit(*d, row.horizontal, j)->text().toDouble(), pairMean(truth, r, j), 0.01) << j;

    // Without a correction some pair is clearly off.
    type(tab.amplitude, QStringLiteral("0"));
    type(tab.phase, QString::number(degrees));
    tab.apply->click();
    double worst = 0;
    for (int j = 0; j < row.pairs; ++j)
        worst
            = std::max(worst, std::abs(distanceEdit(*d, row.horizontal, j)->text().toDouble() - pairMean(truth, r, j)));
    EXPECT_GT(worst, 0.1);
}

TEST_P(Correction, DroppingAReadingClearsOnlyThePairItLeavesIncomplete)
{
    const CorrectionRow& row = GetParam();
    const std::vector<Reading> r = readingsOf(row);
    const auto d = openDialog();
    const Tab tab = tabOf(*d, row.horizontal);
    d->tabWidget->setCurrentIndex(row.tab);
    tab.start->click();
    for (int k = 0; k < 7; ++k)
        pressNext(*d, 1, r);
    const QString first = distanceEdit(*d, row.horizontal, 0)->text();
    ASSERT_FALSE(first.isEmpty());
    pressNext(*d, 2, r);
    EXPECT_EQ(d->readingCount, 6);
    EXPECT_EQ(distanceEdit(*d, row.horizontal, 0)->text(), first);
    EXPECT_EQ(tab.prompt->text(), QStringLiteral("Measure Point 3/%1 (1 of 3)").arg(2 * row.pairs));
    pressNext(*d, 2, r);
    EXPECT_EQ(d->readingCount, 5);
    EXPECT_TRUE(distanceEdit(*d, row.horizontal, 0)->text().isEmpty());
    EXPECT_EQ(tab.prompt->text(), QStringLiteral("Measure Point 2/%1 (3 of 3)").arg(2 * row.pairs));
    // Taking reading 6 again shows the pair anew; a tab change ends the procedure.
    pressNext(*d, 1, r);
    EXPECT_EQ(distanceEdit(*d, row.horizontal, 0)->text(), first);
    d->tabWidget->setCurrentIndex(Manager::EncoderTab);
    EXPECT_EQ(d->readingCount, -1);
    EXPECT_TRUE(distanceEdit(*d, row.horizontal, 0)->text().isEmpty());
}

TEST_P(Correction, ApplyNeedsTwoNumbersAndWorksOnTheStoredReadings)
{
    const CorrectionRow& row = GetParam();
    const auto d = openDialog();
    const Tab tab = tabOf(*d, row.horizontal);
    d->tabWidget->setCurrentIndex(row.tab);
    type(tab.amplitude, QStringLiteral("12.5"));
    EXPECT_FALSE(tab.apply->isEnabled());
    type(tab.phase, QStringLiteral("30"));
    EXPECT_TRUE(tab.apply->isEnabled());
    type(tab.amplitude, QStringLiteral("x"));
    EXPECT_FALSE(tab.apply->isEnabled());
    // A text that is not a number refuses with the error sound and stores nothing.
    if (row.horizontal)
        d->on_horCorrApplyButton_clicked();
    else
        d->on_verCorrApplyButton_clicked();
    EXPECT_EQ(beeps(SoundMsg::ErrorBeep), 1u);
    EXPECT_EQ(m_host->count(EncoderMsg::SetCalibrationAndPen), 0u);
    EXPECT_EQ(row.horizontal ? d->workCalib().aziAmplitude : d->workCalib().eleAmplitude, 0.0);
    // Without any procedure the readings are all zero: every pair is 0 apart.
    type(tab.amplitude, QStringLiteral("12.5"));
    tab.apply->click();
    EXPECT_EQ(row.horizontal ? d->workCalib().aziAmplitude : d->workCalib().eleAmplitude, 12.5);
    EXPECT_EQ(tab.currentAmplitude->text(), QStringLiteral("12.5"));
    EXPECT_EQ(tab.currentPhase->text(), QStringLiteral("30.0"));
    for (int j = 0; j < row.pairs; ++j)
        EXPECT_EQ(distanceEdit(*d, row.horizontal, j)->text(), QStringLiteral("0.00")) << j;
    EXPECT_TRUE(d->encApplyButton->isEnabled()) << "the working copy differs from the applied one";
}

INSTANTIATE_TEST_SUITE_P(Rows, Correction,
    testing::Values(CorrectionRow { "Horizontal", true, Manager::HorCorrTab, 8, "Measure Point 16/16 (3 of 3)" },
        CorrectionRow { "Vertical", false, Manager::VerCorrTab, 4, "Measure Point 8/8 (3 of 3)" }),
    [](const testing::TestParamInfo<CorrectionRow>& row) { return std::string(row.param.name); });

// --- Calibration files on the USB disk ------------------------------------------------------

// A calibration that differs from the defaults in every kind of value a file carries.
TqnSD::MsrCalib changedCalib()
{
    TqnSD::MsrCalib calib = defaultCalib();
    calib.setSerialNr(u"TQ-311");
    calib.drumCircumference = 243.61234;
    calib.eleIdxPos = 15802;
    calib.aziAmplitude = 1.25e-5;
    const double offsets[6] = { 0.11, 0.52, 0.49, 0.5, 0.47, 0.53 };
    const Ulv::Vec3 vectors[6]
        = { { 7.9, 0.1, 0 }, { 0, 8.1, 0.2 }, { 0.1, 0, 7.8 }, { 8, 0, 0 }, { 0, 8, 0 }, { 0, 0, 8 } };
    calib.setGravity(offsets, vectors);
    calib.setGravityPolynomial({ 0.5, 1e-3, -2e-6, 3e-9, 4e-12 });
    addPen(calib, u"Toucher 3", 331.5);
    return calib;
}

class CalibFiles : public Calibration {
protected:
    void SetUp() override
    {
        Calibration::SetUp();
        m_host->setAnswer(EncoderMsg::HeadIndexed, boolAnswer(true));
        ASSERT_TRUE(QDir().mkpath(diskFolder()));
        mountDisk(true);
    }
    QString diskFolder() const { return m_disk.path() + QStringLiteral("/STICK"); }
    QString diskFile(const QString& name) const { return diskFolder() + QLatin1Char('/') + name; }
    void mountDisk(bool mounted)
    {
        m_host->setAnswer(NotifierMsg::UsbDiskFolder,
            PayloadWriter().writeBool(mounted).writeString(mounted ? diskFolder() : QString()).take());
    }
    static QStringList listed(const Manager::CalibFileDlg& d)
    {
        QStringList out;
        for (int i = 0; i < d.fileList->count(); ++i)
            out << d.fileList->item(i)->text();
        return out;
    }
    static void writeBytes(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray readBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Saves calib under name as the user does: the name typed, then Save.
    void saveAs(TqnSD::MsrCalib& calib, const QString& name, Manager::CalibFileDlg** keep = nullptr)
    {
        auto* d = new Manager::CalibFileDlg(true, calib, m_proxies->devNotifier.get());
        m_dialogs.emplace_back(d);
        type(d->fileNameEdit, name);
        emit d->fileNameEdit->editingFinished();
        EXPECT_TRUE(d->okButton->isEnabled());
        d->okButton->click();
        if (keep)
            *keep = d;
    }
    // Loads the listed file name into calib; the dialog's result.
    int loadFrom(TqnSD::MsrCalib& calib, const QString& name)
    {
        Manager::CalibFileDlg d(false, calib, m_proxies->devNotifier.get());
        const QList<QListWidgetItem*> items = d.fileList->findItems(name, Qt::MatchExactly);
        EXPECT_EQ(items.size(), 1) << name.toStdString();
        if (items.size() != 1)
            return -1;
        items.front()->setSelected(true);
        EXPECT_EQ(d.fileNameEdit->text(), name);
        EXPECT_TRUE(d.okButton->isEnabled());
        d.okButton->click();
        return d.result();
    }
    QTemporaryDir m_disk;
    std::vector<std::unique_ptr<Manager::CalibFileDlg>> m_dialogs;
};

TEST_F(CalibFiles, ASavedFileLoadsBackEqualAndBeginsWithTheCalibrationHeader)
{
    TqnSD::MsrCalib saved = changedCalib();
    Manager::CalibFileDlg* d = nullptr;
    saveAs(saved, QStringLiteral("arm 7"), &d);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    const QByteArray bytes = readBytes(diskFile(QStringLiteral("arm 7.tqn8Cal")));
    const QByteArray header("\x23\x2F\x4A\x3C\x33\x2D\x4A\xC5\x01\x00\x01\x00\x01", 13);
    EXPECT_EQ(bytes.left(13), header);
    // Nothing of the write is left beside the file.
    EXPECT_EQ(
        QDir(diskFolder()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("arm 7.tqn8Cal") });

    TqnSD::MsrCalib loaded = defaultCalib();
    EXPECT_EQ(loadFrom(loaded, QStringLiteral("arm 7")), QDialog::Accepted);
    EXPECT_TRUE(loaded.isEqual(saved));
    EXPECT_EQ(loaded.gravityPolynomial().size(), 5u);
}

TEST_F(CalibFiles, ListsTheDisksCalibrationFilesByNameInAnyCase)
{
    for (const char* name : { "b.TQN8CAL", "A.tqn8Cal", "a.b.tqn8Cal", "notes.txt", "c.tqn8Cal.bak" })
        writeBytes(diskFile(QString::fromLatin1(name)), "x");
    ASSERT_TRUE(QDir().mkpath(diskFile(QStringLiteral("folder.tqn8Cal"))));
    TqnSD::MsrCalib calib = defaultCalib();
    Manager::CalibFileDlg d(false, calib, m_proxies->devNotifier.get());
    EXPECT_EQ(listed(d), (QStringList { QStringLiteral("a.b"), QStringLiteral("A"), QStringLiteral("b") }));
    EXPECT_FALSE(d.okButton->isEnabled());
    EXPECT_TRUE(d.fileNameEdit->isReadOnly());
    // The listed name gets the extension as the dialog spells it, so the capital one is not found.
    BoxRecorder boxes;
    d.fileList->item(2)->setSelected(true);
    d.okButton->click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Error opening file"));
    EXPECT_EQ(
        boxes.boxes[0].text, QStringLiteral("Could not open the file:\n") + diskFile(QStringLiteral("b.tqn8Cal")));
    EXPECT_TRUE(calib.isEqual(defaultCalib()));
}

TEST_F(CalibFiles, WithoutADiskNothingIsReadOrWritten)
{
    mountDisk(false);
    TqnSD::MsrCalib calib = changedCalib();
    Manager::CalibFileDlg d(true, calib, m_proxies->devNotifier.get());
    EXPECT_EQ(listed(d), QStringList { QStringLiteral("Please insert a USB disk.") });
    type(d.fileNameEdit, QStringLiteral("x"));
    emit d.fileNameEdit->editingFinished();
    d.okButton->click();
    EXPECT_EQ(listed(d), QStringList { QStringLiteral("Please insert a USB disk.") });
    EXPECT_TRUE(QDir(diskFolder()).isEmpty());
    EXPECT_NE(d.result(), QDialog::Accepted);
    // A disk plugged in later is listed on the notifier's event.
    mountDisk(true);
    writeBytes(diskFile(QStringLiteral("one.tqn8Cal")), "x");
    d.diskMounted(true);
    EXPECT_EQ(listed(d), QStringList { QStringLiteral("one") });
    d.mountingDisk();
    EXPECT_EQ(listed(d), QStringList { QStringLiteral("Mounting USB disk.") });
}

TEST_F(CalibFiles, SavingOverAFileAsksFirst)
{
    const QString path = diskFile(QStringLiteral("arm.tqn8Cal"));
    writeBytes(path, "old content");
    TqnSD::MsrCalib calib = changedCalib();
    for (int answer : { int(Kit::MsgBox::No), int(Kit::MsgBox::Yes) }) {
        BoxRecorder boxes([answer](Kit::MsgBox&) { return answer; });
        Manager::CalibFileDlg* d = nullptr;
        saveAs(calib, QStringLiteral("arm"), &d);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("File Exists"));
        EXPECT_EQ(boxes.boxes[0].text,
            QStringLiteral("A file with this name already exists\non the usb device. Overwrite file?"));
        const bool yes = answer == Kit::MsgBox::Yes;
        EXPECT_EQ(d->result() == QDialog::Accepted, yes);
        EXPECT_EQ(readBytes(path) == QByteArray("old content"), !yes);
    }
    // A name typed with the extension gets it a second time.
    saveAs(calib, QStringLiteral("arm.tqn8Cal"));
    EXPECT_TRUE(QFileInfo::exists(diskFile(QStringLiteral("arm.tqn8Cal.tqn8Cal"))));
}

struct FileNameRow {
    const char* name;
    const char* typed;
};

class CalibFileNames : public CalibFiles, public testing::WithParamInterface<FileNameRow> { };

TEST_P(CalibFileNames, ANameThatLeavesTheDiskFolderIsRefused)
{
    TqnSD::MsrCalib calib = changedCalib();
    BoxRecorder boxes;
    Manager::CalibFileDlg* d = nullptr;
    saveAs(calib, QString::fromUtf8(GetParam().typed), &d);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Invalid Filename"));
    EXPECT_NE(d->result(), QDialog::Accepted);
    EXPECT_TRUE(QDir(diskFolder()).isEmpty());
    EXPECT_EQ(QDir(m_disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("STICK") });
}

INSTANTIATE_TEST_SUITE_P(Rows, CalibFileNames,
    testing::Values(FileNameRow { "Parent", "../arm" }, FileNameRow { "Subfolder", "sub/arm" },
        FileNameRow { "Backslash", "sub\\arm" }, FileNameRow { "Dot", "." }, FileNameRow { "DotDot", ".." },
        FileNameRow { "Tab", "arm\t1" }, FileNameRow { "NewLine", "arm\n" }, FileNameRow { "Escape", "arm\x1b" }),
    [](const testing::TestParamInfo<FileNameRow>& row) { return std::string(row.param.name); });

struct BadFileRow {
    const char* name;
    std::function<QByteArray(const QByteArray& good)> bytes;
};

class CalibBadFiles : public CalibFiles, public testing::WithParamInterface<BadFileRow> { };

TEST_P(CalibBadFiles, GiveTheReadErrorAndLeaveTheCalibration)
{
    TqnSD::MsrCalib good = changedCalib();
    writeBytes(diskFile(QStringLiteral("bad.tqn8Cal")), GetParam().bytes(good.toBytes()));
    TqnSD::MsrCalib calib = defaultCalib();
    calib.setSerialNr(u"kept");
    BoxRecorder boxes;
    EXPECT_NE(loadFrom(calib, QStringLiteral("bad")), QDialog::Accepted);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Error reading file"));
    EXPECT_EQ(boxes.boxes[0].text,
        QStringLiteral("Could not read the file:\n%1\nNot a valid calibration file")
            .arg(diskFile(QStringLiteral("bad.tqn8Cal"))));
    TqnSD::MsrCalib expected = defaultCalib();
    expected.setSerialNr(u"kept");
    EXPECT_TRUE(calib.isEqual(expected));
}

INSTANTIATE_TEST_SUITE_P(Rows, CalibBadFiles,
    testing::Values(BadFileRow { "Empty", [](const QByteArray&) { return QByteArray(); } },
        BadFileRow { "HeaderOnly", [](const QByteArray& good) { return good.left(13); } },
        BadFileRow { "Truncated", [](const QByteArray& good) { return good.left(good.size() / 2); } },
        BadFileRow { "Foreign", [](const QByteArray&) { return QByteArray("PK\x03\x04 not a calibration at all"); } },
        BadFileRow { "MeasurementFile",
            [](const QByteArray&) {
                TqnSD::MsrDataDef types;
                TqnSD::MsrCtLinkList links;
                Tqn::ByteArrayWriter sink;
                Ulv::PersistentWriter writer(types, sink);
                EXPECT_TRUE(writer.writeMainObject(links));
                return sink.bytes();
            } },
        BadFileRow { "ZeroResolution",
            [](const QByteArray&) {
                TqnSD::MsrCalib calib = changedCalib();
                calib.eleResolution = 0;
                return calib.toBytes();
            } },
        BadFileRow { "NotFinite",
            [](const QByteArray&) {
                TqnSD::MsrCalib calib = changedCalib();
                calib.drumCircumference = std::numeric_limits<double>::quiet_NaN();
                return calib.toBytes();
            } }),
    [](const testing::TestParamInfo<BadFileRow>& row) { return std::string(row.param.name); });

TEST_F(CalibFiles, TheSystemTabLoadsIntoTheWorkingCopyAndShowsIt)
{
    TqnSD::MsrCalib onDisk = changedCalib();
    writeBytes(diskFile(QStringLiteral("arm.tqn8Cal")), onDisk.toBytes());
    const auto d = openDialog();
    d->tabWidget->setCurrentIndex(Manager::SystemTab);
    for (bool cancel : { true, false }) {
        const auto pick = whenShown<Manager::CalibFileDlg>([cancel](Manager::CalibFileDlg& files) {
            if (cancel) {
                files.cancelButton->click();
                return;
            }
            files.fileList->item(0)->setSelected(true);
            files.okButton->click();
        });
        d->findChild<QPushButton*>(QStringLiteral("loadCalibButton"))->click();
        EXPECT_EQ(d->workCalib().isEqual(onDisk), !cancel);
        EXPECT_EQ(d->radCircumEdit->text(), cancel ? QStringLiteral("243.6") : QStringLiteral("243.612"));
        EXPECT_EQ(d->serialNrEdit->text(), cancel ? QString() : QStringLiteral("TQ-311"));
        EXPECT_EQ(d->penCombo->count(), cancel ? 2 : 3);
    }
    EXPECT_TRUE(d->encApplyButton->isEnabled());
    // Saving writes the working copy as it is.
    const auto save = whenShown<Manager::CalibFileDlg>([](Manager::CalibFileDlg& files) {
        type(files.fileNameEdit, QStringLiteral("copy"));
        emit files.fileNameEdit->editingFinished();
        files.okButton->click();
    });
    d->findChild<QPushButton*>(QStringLiteral("saveCalibButton"))->click();
    TqnSD::MsrCalib copy = defaultCalib();
    EXPECT_EQ(loadFrom(copy, QStringLiteral("copy")), QDialog::Accepted);
    EXPECT_TRUE(copy.isEqual(onDisk));
}

// --- System tab -----------------------------------------------------------------------------

TEST_F(Calibration, ActivatingTheLoginStoresTheFlagAndDisablesTheButton)
{
    Manager::storeSetting(Manager::SettingKey::MustLogin, false);
    {
        const auto d = openDialog();
        ASSERT_TRUE(d->sysLoginButton->isEnabled());
        d->sysLoginButton->click();
        EXPECT_TRUE(Manager::storedSetting(Manager::SettingKey::MustLogin).toBool());
        EXPECT_FALSE(d->sysLoginButton->isEnabled());
        // An edit that updates the buttons keeps it disabled.
        type(d->radPitchEdit, "2");
        EXPECT_FALSE(d->sysLoginButton->isEnabled());
    }
    EXPECT_FALSE(openDialog()->sysLoginButton->isEnabled());
}

TEST_F(Calibration, ExitAsksAndOnYesEndsTheDialogWithTheRequest)
{
    for (int answer : { int(Kit::MsgBox::No), int(Kit::MsgBox::Yes) }) {
        BoxRecorder boxes([answer](Kit::MsgBox&) { return answer; });
        const auto d = openDialog();
        d->show();
        d->sysExitButton->click();
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Program Exit"));
        EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Really exit the program?"));
        const bool yes = answer == Kit::MsgBox::Yes;
        EXPECT_EQ(d->exitRequested, yes);
        EXPECT_EQ(d->isVisible(), !yes);
        EXPECT_EQ(d->result(), yes ? int(QDialog::Accepted) : 0);
    }
}

class MeasureDistance : public Calibration {
protected:
    void SetUp() override
    {
        Calibration::SetUp();
        m_host->setAnswer(EncoderMsg::HeadIndexed, boolAnswer(true));
    }
    void setPoint(double x, double y, double z, bool valid)
    {
        m_host->setAnswer(EncoderMsg::CurrentPoint,
            PayloadWriter().writeU8(valid ? 1 : 0).writeDouble(x).writeDouble(y).writeDouble(z).take());
    }
    std::size_t beeps(Tqn::Ipc::MessageId id)
    {
        (void)Tqn::Ipc::requestBool(EncoderMsg::IsConnected);
        return m_host->count(id);
    }
};

TEST_F(MeasureDistance, EachPointGivesTheDistanceFromTheValidPointBefore)
{
    const auto d = openDialog();
    d->tabWidget->setCurrentIndex(Manager::SystemTab);
    d->sysMsrDistEdit->setText(QStringLiteral("old"));
    d->sysMsrDistStartButton->click();
    ASSERT_EQ(d->readingCount, 0);
    EXPECT_EQ(d->sysMsrDistPromptLabel->text(), QStringLiteral("Measure the first point"));
    EXPECT_TRUE(d->sysMsrDistEdit->text().isEmpty());
    // The start's own beep may still be on its way: clear only what the host has recorded.
    (void)Tqn::Ipc::requestBool(EncoderMsg::IsConnected);
    m_host->clear();
    struct Step {
        double x, y, z;
        bool valid;
        int button;
        const char* distance;
        const char* prompt;
        std::size_t confirms, errors;
    };
    const Step steps[] = {
        { 100, 200, 300, true, 1, "", "Measure the next point", 1, 0 },
        { 103, 204, 300, true, 1, "5.00", "Measure the next point", 2, 0 },
        // Not computed by the device: not the point before for the next one.
        { 900, 900, 900, false, 1, "5.00", "Measure the next point", 2, 1 },
        { 103, 204, 301.2345, true, 1, "1.23", "Measure the next point", 3, 1 },
        // Button 2 removes no point.
        { 0, 0, 0, true, 2, "1.23", "Measure the next point", 3, 2 },
        { 103, 204, 299.2345, true, 1, "2.00", "Measure the next point", 4, 2 },
    };
    int k = 0;
    for (const Step& s : steps) {
        setPoint(s.x, s.y, s.z, s.valid);
        d->remoteCtrlPressed(s.button, false);
        EXPECT_EQ(d->sysMsrDistEdit->text(), QString::fromLatin1(s.distance)) << "step " << k;
        EXPECT_EQ(d->sysMsrDistPromptLabel->text(), QString::fromLatin1(s.prompt)) << "step " << k;
        EXPECT_EQ(beeps(SoundMsg::ConfirmBeep), s.confirms) << "step " << k;
        EXPECT_EQ(beeps(SoundMsg::ErrorBeep), s.errors) << "step " << k;
        ++k;
    }
    // A tab change ends the measurement.
    d->tabWidget->setCurrentIndex(Manager::EncoderTab);
    EXPECT_EQ(d->readingCount, -1);
    EXPECT_TRUE(d->sysMsrDistPromptLabel->text().isEmpty());
}

// --- Customer logo import and the device log ------------------------------------------------

// A PNG picture of that size.
QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class LogoImport : public CalibFiles {
protected:
    void SetUp() override
    {
        CalibFiles::SetUp();
        ASSERT_TRUE(QDir().mkpath(logoFolder(m_data)));
        ASSERT_TRUE(QDir().mkpath(outside()));
    }
    void TearDown() override
    {
        Kit::BrowseDlg::setFileDialogHook({});
        CalibFiles::TearDown();
    }
    QString outside() const { return m_disk.path() + QStringLiteral("/pictures"); }
};

struct LogoRow {
    const char* name;
    bool inLogoFolder;
    const char* file;
    std::function<QByteArray()> content;
    // What an old logo of the target's name holds; null when there is none.
    const char* oldTarget;
    int answer;
    std::vector<const char*> boxes;
    bool imported;
};

class LogoImports : public LogoImport, public testing::WithParamInterface<LogoRow> { };

TEST_P(LogoImports, CopyIntoTheLogoFolderAndTakeTheBytes)
{
    const LogoRow& row = GetParam();
    const QString folder = row.inLogoFolder ? logoFolder(m_data) : outside();
    const QString chosen = folder + QLatin1Char('/') + QString::fromLatin1(row.file);
    const QByteArray content = row.content();
    writeBytes(chosen, content);
    const QString target
        = logoFolder(m_data) + QLatin1Char('/') + QFileInfo(chosen).completeBaseName() + QStringLiteral(".logo");
    if (row.oldTarget)
        writeBytes(target, row.oldTarget);
    const QStringList before = QDir(logoFolder(m_data)).entryList(QDir::Files);
    QString startedIn;
    Kit::BrowseDlg::setFileDialogHook([&](const Kit::BrowseDlg::FileQuestion& q) {
        startedIn = q.startPath;
        return chosen;
    });
    BoxRecorder boxes([&row](Kit::MsgBox&) { return row.answer; });
    const auto d = openDialog();
    // The button lies in the group, which must be checked first.
    d->logoGroup->setChecked(true);
    d->findChild<QPushButton*>(QStringLiteral("importLogoButton"))->click();
    EXPECT_EQ(startedIn, logoFolder(m_data));
    std::vector<std::string> titles;
    for (const auto& box : boxes.boxes)
        titles.push_back(box.title.toStdString());
    EXPECT_EQ(titles, std::vector<std::string>(row.boxes.begin(), row.boxes.end()));
    EXPECT_EQ(d->logoBytes(), row.imported ? content : QByteArray());
    if (row.inLogoFolder || !row.imported) {
        EXPECT_EQ(QDir(logoFolder(m_data)).entryList(QDir::Files), before);
        if (row.oldTarget) {
            EXPECT_EQ(readBytes(target), QByteArray(row.oldTarget));
        }
    }
    else {
        EXPECT_EQ(readBytes(target), content);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, LogoImports,
    testing::Values(LogoRow { "SmallPngIsCopied", false, "shop.png", [] { return png(120, 80); }, nullptr,
                        Kit::MsgBox::Yes, {}, true },
        LogoRow { "InTheLogoFolderIsReadAsItIs", true, "big.png", [] { return png(700, 500); }, nullptr,
            Kit::MsgBox::No, {}, true },
        LogoRow { "LargeAsksYes", false, "wide.png", [] { return png(700, 500); }, nullptr, Kit::MsgBox::Yes,
            { "Icon Size" }, true },
        LogoRow { "LargeAsksNo", false, "wide.png", [] { return png(700, 500); }, nullptr, Kit::MsgBox::No,
            { "Icon Size" }, false },
        LogoRow {
            "ExactlyTheIdealSize", false, "fit.png", [] { return png(600, 400); }, nullptr, Kit::MsgBox::No, {}, true },
        // A header that claims a picture far beyond Qt's allocation limit: only its size is read.
        LogoRow { "HugeHeaderIsAskedAbout", false, "huge.png",
            [] {
                return QByteArray("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x75\x30\x00"
                                  "\x00\x4e\x20\x08\x06\x00\x00\x00\xcf\x95\x0b\x89\x00\x00\x00\x0c\x49\x44\x41\x54"
                                  "\x78\x9c\x63\x60\xa0\x0c\x00\x00\x00\x40\x00\x01\xb7\x34\x7c\xef\x00\x00\x00\x00"
                                  "\x49\x45\x4e\x44\xae\x42\x60\x82",
                    69);
            },
            nullptr, Kit::MsgBox::No, { "Icon Size" }, false },
        LogoRow { "NotAPictureIsNotAsked", false, "notes.bmp", [] { return QByteArray("just text"); }, nullptr,
            Kit::MsgBox::No, {}, true },
        LogoRow { "CustomLogoRefused", false, "custom.logo", [] { return QByteArray("x"); }, nullptr, Kit::MsgBox::Yes,
            { "Invalid Filename" }, false },
        LogoRow { "ExistingReplacedOnYes", false, "shop.png", [] { return png(10, 10); }, "old", Kit::MsgBox::Yes,
            { "Logo Exists" }, true },
        LogoRow { "ExistingKeptOnNo", false, "shop.png", [] { return png(10, 10); }, "old", Kit::MsgBox::No,
            { "Logo Exists" }, false }),
    [](const testing::TestParamInfo<LogoRow>& row) { return std::string(row.param.name); });

TEST_F(LogoImport, TheSizeQuestionNamesTheSizeAndAnUncheckedGroupDropsTheBytes)
{
    const QString chosen = outside() + QStringLiteral("/wide.png");
    writeBytes(chosen, png(700, 500));
    Kit::BrowseDlg::setFileDialogHook([&](const Kit::BrowseDlg::FileQuestion&) { return chosen; });
    BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::Yes); });
    const auto d = openDialog();
    d->logoGroup->setChecked(true);
    d->findChild<QPushButton*>(QStringLiteral("importLogoButton"))->click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text,
        QStringLiteral("The icon size is 700 x 500 pixels.\nIdeally it should not exceed 600 x 400 pixels.\nImport it "
                       "anyway?"));
    ASSERT_FALSE(d->logoBytes().isEmpty());
    // As a touch on the group's box does it: the state changes, then the click is told.
    d->logoGroup->setChecked(false);
    emit d->logoGroup->clicked(false);
    EXPECT_TRUE(d->logoBytes().isEmpty());
    // Nothing chosen: nothing changes.
    Kit::BrowseDlg::setFileDialogHook([](const Kit::BrowseDlg::FileQuestion&) { return QString(); });
    d->findChild<QPushButton*>(QStringLiteral("importLogoButton"))->click();
    EXPECT_TRUE(d->logoBytes().isEmpty());
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

class DeviceLog : public CalibFiles {
protected:
    void SetUp() override
    {
        CalibFiles::SetUp();
        ASSERT_TRUE(QDir().mkpath(logs()));
        m_host->setAnswer(SettingsMsg::LogFilePath, PayloadWriter().writeString(logPath()).take());
    }
    void TearDown() override
    {
        Tqn::LogFile::instance().close();
        CalibFiles::TearDown();
    }
    QString logs() const { return m_data.path() + QStringLiteral("/logs"); }
    QString logPath() const { return logs() + QStringLiteral("/device.log"); }
    static void setTime(const QString& path, const QDateTime& time)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }
    void withSerial(const char16_t* serial)
    {
        TqnSD::MsrCalib calib = defaultCalib();
        calib.setSerialNr(serial);
        setCalibration(calib);
    }
    std::vector<std::string> texts(const BoxRecorder& boxes) const
    {
        std::vector<std::string> out;
        for (const auto& box : boxes.boxes)
            out.push_back((box.title + QStringLiteral(": ") + box.text).toStdString());
        return out;
    }
    void click(CalibrationDlg& d, const char* button)
    {
        d.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }
};

const QDateTime kLogTime(QDate(2026, 3, 4), QTime(5, 6, 7));

TEST_F(DeviceLog, SavedTwiceTheSecondTimeIsAlreadySavedAndOldLogsAreCopied)
{
    withSerial(u" TQ/9\x01 ");
    writeBytes(logPath(), "line 1\n");
    setTime(logPath(), kLogTime);
    ASSERT_TRUE(QDir().mkpath(logs() + QStringLiteral("/oldLogs")));
    writeBytes(logs() + QStringLiteral("/oldLogs/log-a.log"), "old a");
    writeBytes(logs() + QStringLiteral("/oldLogs/log-b.log"), "old b, longer");
    const QString stick = diskFolder() + QStringLiteral("/Tracelon/Logs-TQ_9_");
    ASSERT_TRUE(QDir().mkpath(stick));
    // A copy of another size is replaced, one of the same size kept.
    writeBytes(stick + QStringLiteral("/log-a.log"), "stale copy");
    writeBytes(stick + QStringLiteral("/log-b.log"), "same size, 13");
    BoxRecorder boxes;
    const auto d = openDialog();
    click(*d, "saveLogButton");
    click(*d, "saveLogButton");
    EXPECT_EQ(texts(boxes),
        (std::vector<std::string> { "Save log: Log successfully saved.", "Save log: Log already saved." }));
    // An information box has its one Ok.
    EXPECT_EQ(boxes.boxes[0].buttons, QStringList { QStringLiteral("Ok") });
    EXPECT_EQ(readBytes(stick + QStringLiteral("/log-2026-03-04-050607.log")), QByteArray("line 1\n"));
    EXPECT_EQ(readBytes(stick + QStringLiteral("/log-a.log")), QByteArray("old a"));
    EXPECT_EQ(readBytes(stick + QStringLiteral("/log-b.log")), QByteArray("same size, 13"));
    EXPECT_EQ(QDir(stick).entryList(QDir::Files).size(), 3);
}

TEST_F(DeviceLog, SavingNeedsADiskALogAndASerialNumberThatNamesAFolder)
{
    struct Case {
        bool mounted;
        bool log;
        const char16_t* serial;
        std::string box;
    };
    for (const Case& c : { Case { false, true, u"S1", "Save log: Please insert USB-stick." },
             Case { true, false, u"S1", "Save log: Log doesn't exist." },
             Case { true, true, u"..", "Save log: The serial number cannot name a folder." },
             Case { true, true, u" . ", "Save log: The serial number cannot name a folder." } }) {
        mountDisk(c.mounted);
        withSerial(c.serial);
        QFile::remove(logPath());
        if (c.log)
            writeBytes(logPath(), "line\n");
        m_proxies->encoders->clearDeviceFlags();
        BoxRecorder boxes;
        const auto d = openDialog();
        click(*d, "saveLogButton");
        EXPECT_EQ(texts(boxes), std::vector<std::string> { c.box }) << c.box;
        EXPECT_FALSE(QFileInfo::exists(diskFolder() + QStringLiteral("/Logs-..")));
        EXPECT_FALSE(QFileInfo::exists(m_disk.path() + QStringLiteral("/Logs-")));
    }
}

TEST_F(DeviceLog, ResetMovesTheLogAsideOnceASecondAndAlwaysStartsANewOne)
{
    writeBytes(logPath(), "first\n");
    setTime(logPath(), kLogTime);
    const QString backup = logs() + QStringLiteral("/oldLogs/log-2026-03-04-050607.log");
    BoxRecorder boxes;
    const auto d = openDialog();
    click(*d, "resetLogButton");
    EXPECT_TRUE(readBytes(backup).startsWith("first\n"));
    EXPECT_TRUE(readBytes(backup).contains(";Resetting log;"));
    EXPECT_TRUE(readBytes(logPath()).contains(";Reset log;"));
    EXPECT_FALSE(readBytes(logPath()).contains("first"));
    // The new log modified within the same second: its backup name is taken.
    Tqn::LogFile::instance().close();
    setTime(logPath(), kLogTime);
    click(*d, "resetLogButton");
    EXPECT_EQ(texts(boxes),
        (std::vector<std::string> { "Reset log: Log reset success.", "Reset log: Log already has been reset." }));
    EXPECT_EQ(boxes.boxes[0].buttons, QStringList { QStringLiteral("Ok") });
    EXPECT_EQ(readBytes(logPath()).count(";Reset log;"), 2);
    EXPECT_EQ(Tqn::LogFile::instance().path(), logPath());
    EXPECT_EQ(QDir(logs() + QStringLiteral("/oldLogs")).entryList(QDir::Files).size(), 1);
    // Without a log nothing is said.
    Tqn::LogFile::instance().close();
    ASSERT_TRUE(QFile::remove(logPath()));
    click(*d, "resetLogButton");
    EXPECT_EQ(boxes.boxes.size(), 2u);
}

// --- Gravity sensors: the first phase and the tab -------------------------------------------

class GravityPhase1 : public Calibration {
protected:
    void SetUp() override
    {
        Calibration::SetUp();
        m_host->setAnswer(EncoderMsg::IsConnected, boolAnswer(true));
    }
    void setRaw(const std::array<double, 6>& values)
    {
        PayloadWriter w;
        w.writeI32(6);
        for (double v : values)
            w.writeDouble(v);
        m_host->setAnswer(EncoderMsg::RawGravity, w.take());
    }
    std::size_t beeps(Tqn::Ipc::MessageId id)
    {
        (void)Tqn::Ipc::requestBool(EncoderMsg::IsConnected);
        return m_host->count(id);
    }
    // Six orientations of the box: in orientation k channel i reads offset + half range times
    // the cosine between its axis and gravity, each channel meeting +1 and -1 once.
    static std::array<double, 6> reading(
        int k, const std::array<double, 6>& offsets, const std::array<double, 6>& ranges)
    {
        static const double cosines[6][6] = {
            { 1, 0, 0, 1, 0, 0 },
            { -1, 0, 0, -1, 0, 0 },
            { 0, 1, 0, 0.5, 1, 0 },
            { 0, -1, 0, 0, -1, 0.25 },
            { 0.5, 0, 1, 0, 0, 1 },
            { 0, 0.5, -1, 0, 0, -1 },
        };
        std::array<double, 6> out {};
        for (int i = 0; i < 6; ++i)
            out[size_t(i)] = offsets[size_t(i)] + ranges[size_t(i)] * 0.5 * cosines[k][i];
        return out;
    }
};

constexpr std::array<double, 6> kTrueOffsets { 0.4873, 0.5121, 0.4999, 0.5310, 0.4702, 0.5066 };
constexpr std::array<double, 6> kTrueRanges { 0.2512, 0.2498, 0.2633, 0.2407, 0.2550, 0.2475 };

TEST_F(GravityPhase1, SixOrientationsGiveTheOffsetsAndLengthsTwoOverTheRange)
{
    TqnSD::MsrCalib calib = defaultCalib();
    const double offsets[6] = { 0, 0, 0, 0, 0, 0 };
    // Directions off the axes, one vector of length 0.
    const Ulv::Vec3 vectors[6] = { { 3, 4, 0 }, { 0, 8, 0 }, { 0, -1, 7 }, { 8, 0, 0 }, { 0, 0, 0 }, { 1, 1, 1 } };
    calib.setGravity(offsets, vectors);
    Manager::CalibGravOrient d(nullptr, m_proxies.get(), calib);
    d.settleMs = 0;
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(d.orientGroup->title(), QStringLiteral("Orientation (%1/6)").arg(k + 1));
        EXPECT_FALSE(d.okButton->isEnabled());
        setRaw(reading(k, kTrueOffsets, kTrueRanges));
        d.captureButton->click();
    }
    EXPECT_EQ(d.orientGroup->title(), QStringLiteral("Orientation"));
    EXPECT_EQ(d.promptLabel2->text(), QStringLiteral("Press Ok to store the calibration."));
    EXPECT_FALSE(d.captureButton->isEnabled());
    EXPECT_EQ(calib.getGravityOffset(0), 0.0);
    d.okButton->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_EQ(calib.gravityCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(calib.getGravityOffset(i), kTrueOffsets[size_t(i)], 1e-12) << i;
        const Ulv::Vec3 g = calib.getGravity(i);
        const Ulv::Vec3 v = vectors[i];
        const double stored = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        const double length = stored > 0 ? 2.0 / kTrueRanges[size_t(i)] : 0.0;
        const double unit = stored > 0 ? length / stored : 0.0;
        EXPECT_NEAR(g.x, v.x * unit, 1e-12) << i;
        EXPECT_NEAR(g.y, v.y * unit, 1e-12) << i;
        EXPECT_NEAR(g.z, v.z * unit, 1e-12) << i;
        EXPECT_NEAR(std::sqrt(g.x * g.x + g.y * g.y + g.z * g.z), length, 1e-12) << i;
    }
    // One confirmation and one warning per capture.
    EXPECT_EQ(beeps(SoundMsg::ConfirmBeep), 6u);
    EXPECT_EQ(beeps(SoundMsg::WarnBeep), 6u);
}

TEST_F(GravityPhase1, WithoutStoredDirectionsTheNewCalibrationsOnesAreUsed)
{
    TqnSD::MsrCalib calib = defaultCalib();
    calib.setGravity(nullptr, nullptr);
    ASSERT_EQ(calib.gravityCount(), 0);
    Manager::CalibGravOrient d(nullptr, m_proxies.get(), calib);
    d.settleMs = 0;
    for (int k = 0; k < 6; ++k) {
        setRaw(reading(k, kTrueOffsets, kTrueRanges));
        d.captureButton->click();
    }
    d.okButton->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    const TqnSD::MsrCalib fresh;
    for (int i = 0; i < 6; ++i) {
        const Ulv::Vec3 g = calib.getGravity(i);
        const Ulv::Vec3 f = fresh.getGravity(i);
        const double scale = 2.0 / kTrueRanges[size_t(i)] / std::sqrt(f.x * f.x + f.y * f.y + f.z * f.z);
        EXPECT_NEAR(g.x, f.x * scale, 1e-12) << i;
        EXPECT_NEAR(g.y, f.y * scale, 1e-12) << i;
        EXPECT_NEAR(g.z, f.z * scale, 1e-12) << i;
    }
}

TEST_F(GravityPhase1, AConstantChannelIsInconsistentAndStartsAgain)
{
    TqnSD::MsrCalib calib = defaultCalib();
    const TqnSD::MsrCalib before(calib);
    Manager::CalibGravOrient d(nullptr, m_proxies.get(), calib);
    d.settleMs = 0;
    std::array<double, 6> ranges = kTrueRanges;
    ranges[3] = 0.0009;
    for (int k = 0; k < 6; ++k) {
        setRaw(reading(k, kTrueOffsets, ranges));
        d.captureButton->click();
    }
    BoxRecorder boxes;
    d.okButton->click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Inconsistent Data"));
    EXPECT_EQ(boxes.boxes[0].text,
        QStringLiteral("The registered data is inconsistent.\nPlease perform this calibration again"));
    EXPECT_EQ(d.orientationIndex, 0);
    EXPECT_EQ(d.orientGroup->title(), QStringLiteral("Orientation (1/6)"));
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(calib.isEqual(before));
    EXPECT_EQ(calib.getGravityOffset(0), before.getGravityOffset(0));
}

struct OrientRow {
    const char* name;
    // Remote buttons (0 is Capture, 9 Back pressed on the form) and what each capture reads.
    std::vector<std::pair<int, double>> presses;
    int index;
    double min0, max0;
    std::size_t confirms, errors;
};

class GravityPhase1Steps : public GravityPhase1, public testing::WithParamInterface<OrientRow> { };

TEST_P(GravityPhase1Steps, BackAndCaptureMoveTheStepAndKeepTheExtremes)
{
    const OrientRow& row = GetParam();
    TqnSD::MsrCalib calib = defaultCalib();
    Manager::CalibGravOrient d(nullptr, m_proxies.get(), calib);
    d.settleMs = 0;
    m_host->clear();
    for (const auto& [button, value] : row.presses) {
        setRaw({ value, 0, 0, 0, 0, 0 });
        if (button == 0)
            d.captureButton->click();
        else if (button == 9)
            d.backButton->click();
        else
            d.remoteButtonPressed(button, false);
    }
    EXPECT_EQ(d.orientationIndex, row.index);
    EXPECT_EQ(d.backButton->isEnabled(), row.index > 0);
    EXPECT_EQ(d.captureButton->isEnabled(), row.index < 6);
    EXPECT_EQ(d.okButton->isEnabled(), row.index == 6);
    if (row.index > 0) {
        EXPECT_EQ(d.channelMin[0], row.min0);
        EXPECT_EQ(d.channelMax[0], row.max0);
    }
    EXPECT_EQ(beeps(SoundMsg::ConfirmBeep), row.confirms);
    EXPECT_EQ(beeps(SoundMsg::ErrorBeep), row.errors);
}

INSTANTIATE_TEST_SUITE_P(Rows, GravityPhase1Steps,
    testing::Values(OrientRow { "RemoteOneCaptures", { { 1, 0.5 } }, 1, 0.5, 0.5, 1, 0 },
        OrientRow { "RemoteTwoAtZeroDoesNothing", { { 2, 0.5 } }, 0, 0, 0, 0, 0 },
        OrientRow { "OtherButtonBeeps", { { 3, 0.5 } }, 0, 0, 0, 0, 1 },
        OrientRow { "BackThenCaptureKeepsTheWithdrawnExtreme", { { 0, 0.5 }, { 0, 0.9 }, { 9, 0 }, { 0, 0.6 } }, 2, 0.5,
            0.9, 4, 0 },
        OrientRow {
            "BackToZeroStartsAfresh", { { 0, 0.5 }, { 0, 0.9 }, { 2, 0 }, { 2, 0 }, { 1, 0.7 } }, 1, 0.7, 0.7, 5, 0 },
        OrientRow { "CaptureAfterTheSixthDoesNothing",
            { { 1, 0.1 }, { 1, 0.2 }, { 1, 0.3 }, { 1, 0.4 }, { 1, 0.5 }, { 1, 0.6 }, { 1, 0.9 } }, 6, 0.1, 0.6, 6,
            0 }),
    [](const testing::TestParamInfo<OrientRow>& row) { return std::string(row.param.name); });

TEST_F(GravityPhase1, SensorsThatCannotBeSwitchedOnShowNoDialog)
{
    m_host->setAnswer(EncoderMsg::IsConnected, boolAnswer(false));
    m_host->setAnswer(EncoderMsg::SetConnected, boolAnswer(false));
    TqnSD::MsrCalib calib = defaultCalib();
    Manager::CalibGravOrient d(nullptr, m_proxies.get(), calib);
    BoxRecorder boxes;
    EXPECT_EQ(d.exec(), 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Gravity Sensors"));
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Cannot activate the gravity sensors."));
    EXPECT_EQ(m_host->last(EncoderMsg::SetConnected).payload, PayloadWriter().writeU8(1).take());
}

TEST_F(GravityPhase1, ThePhaseOneButtonFillsTheTableOnOk)
{
    m_host->setAnswer(EncoderMsg::GravityReady, boolAnswer(true));
    const auto d = openDialog();
    d->tabWidget->setCurrentIndex(Manager::GravityTab);
    EXPECT_FALSE(d->grvInclinoNotCalibratedLabel->isHidden());
    EXPECT_FALSE(d->grvCalibGroup->isHidden());
    EXPECT_TRUE(d->grvNoInclinosGroup->isHidden());
    int k = 0;
    const auto run = whenShown<Manager::CalibGravOrient>([&](Manager::CalibGravOrient& orient) {
        orient.settleMs = 0;
        for (; k < 6; ++k) {
            setRaw(reading(k, kTrueOffsets, kTrueRanges));
            orient.captureButton->click();
        }
        orient.okButton->click();
    });
    d->calGravPhase1Button->click();
    ASSERT_EQ(k, 6);
    EXPECT_EQ(d->gravityEdit(CalibrationDlg::GrvOffset, 0)->text(), QStringLiteral("0.4873"));
    EXPECT_EQ(d->gravityEdit(CalibrationDlg::GrvScale, 5)->text(), QString::number(2.0 / kTrueRanges[5], 'f', 4));
    EXPECT_EQ(d->gravityEdit(CalibrationDlg::GrvZ, 2)->text(), QStringLiteral("1.0000"));
    EXPECT_TRUE(d->grvInclinoNotCalibratedLabel->isHidden());
    EXPECT_TRUE(d->encApplyButton->isEnabled());
}

class GravityTabFields : public Calibration { };

TEST_F(GravityTabFields, EditsKeepEveryValueTheyDidNotTouchExactly)
{
    TqnSD::MsrCalib calib = defaultCalib();
    const double offsets[6] = { 0.123456789, 0.5, 0.5, 0.5, 0.5, 0.987654321 };
    const Ulv::Vec3 vectors[6]
        = { { 7.123456, 0.01, 0.0003 }, { 0, 8, 0 }, { 0, 0, 8 }, { 8, 0, 0 }, { 0, 8, 0 }, { 0.1, 0.2, 7.77777 } };
    calib.setGravity(offsets, vectors);
    calib.setGravityPolynomial({ 0.123456789, 1e-7, -2.5, 3.25, 4.125 });
    setCalibration(calib);
    const auto d = openDialog();
    EXPECT_EQ(d->gravityEdit(CalibrationDlg::GrvOffset, 0)->text(), QStringLiteral("0.1235"));
    EXPECT_EQ(d->grvPolyEdits[1]->text(), QStringLiteral("0.0000"));
    EXPECT_EQ(d->grvPolyEdits[3]->text(), QStringLiteral("3.2500"));
    // An edit elsewhere rounds nothing of the gravity data.
    type(d->radPitchEdit, "2");
    EXPECT_EQ(d->workCalib().getGravityOffset(0), offsets[0]);
    EXPECT_EQ(d->workCalib().getGravity(0).x, vectors[0].x);
    EXPECT_EQ(d->workCalib().gravityPolynomial(), calib.gravityPolynomial());
    // An edit of one axis changes that axis only.
    type(d->gravityEdit(CalibrationDlg::GrvOffset, 5), "0.25");
    type(d->gravityEdit(CalibrationDlg::GrvScale, 0), "10");
    EXPECT_EQ(d->workCalib().getGravityOffset(5), 0.25);
    EXPECT_EQ(d->workCalib().getGravity(5).z, vectors[5].z);
    EXPECT_EQ(d->workCalib().getGravityOffset(0), offsets[0]);
    const Ulv::Vec3 scaled = d->workCalib().getGravity(0);
    EXPECT_NEAR(std::sqrt(scaled.x * scaled.x + scaled.y * scaled.y + scaled.z * scaled.z), 10.0, 1e-9);
    EXPECT_EQ(d->workCalib().getGravity(1).y, 8.0);
    // The shown coefficients are edited; the fifth is kept.
    type(d->grvPolyEdits[2], "-2.75");
    EXPECT_EQ(d->workCalib().gravityPolynomial(), (std::vector<double> { 0.123456789, 1e-7, -2.75, 3.25, 4.125 }));
}

TEST_F(GravityTabFields, TrailingZeroCoefficientsAreDroppedAndMissingHardwareIsSaid)
{
    TqnSD::MsrCalib calib = defaultCalib();
    calib.setGravityPolynomial({ 1.5, 2.0 });
    setCalibration(calib);
    const auto d = openDialog();
    EXPECT_TRUE(d->grvCalibGroup->isHidden()) << "the fixture's host has no inclinometers";
    EXPECT_FALSE(d->grvNoInclinosGroup->isHidden());
    type(d->grvPolyEdits[1], "0");
    EXPECT_EQ(d->workCalib().gravityPolynomial(), std::vector<double> { 1.5 });
    type(d->grvPolyEdits[0], "0");
    EXPECT_TRUE(d->workCalib().gravityPolynomial().empty());
    type(d->grvPolyEdits[3], "1");
    EXPECT_EQ(d->workCalib().gravityPolynomial(), (std::vector<double> { 0, 0, 0, 1 }));
}

// --- Gravity sensors: the second phase ------------------------------------------------------

class GravityPhase2 : public Calibration {
protected:
    void setPoint(const Ulv::Vec3& p, bool valid = true)
    {
        m_host->setAnswer(EncoderMsg::CurrentPoint,
            PayloadWriter().writeU8(valid ? 1 : 0).writeDouble(p.x).writeDouble(p.y).writeDouble(p.z).take());
    }
    void setReadings(const std::array<double, 6>& values, int32_t count = 6)
    {
        PayloadWriter w;
        w.writeI32(count);
        for (double v : values)
            w.writeDouble(v);
        m_host->setAnswer(EncoderMsg::CalibratedGravity, w.take());
    }
    std::size_t beeps(Tqn::Ipc::MessageId id)
    {
        (void)Tqn::Ipc::requestBool(EncoderMsg::IsConnected);
        return m_host->count(id);
    }
    // Four points of a surface: a square of 200 mm in the plane through origin spanned by u and
    // v, each point lifted by its height along w.
    static std::array<Ulv::Vec3, 4> square(const Ulv::Vec3& origin, const Ulv::Vec3& u, const Ulv::Vec3& v,
        const Ulv::Vec3& w, std::array<double, 4> heights = {})
    {
        const double corners[4][2] = { { 0, 0 }, { 200, 0 }, { 200, 200 }, { 0, 200 } };
        std::array<Ulv::Vec3, 4> out;
        for (int k = 0; k < 4; ++k) {
            const double a = corners[k][0];
            const double b = corners[k][1];
            const double h = heights[size_t(k)];
            out[size_t(k)] = Ulv::Vec3(origin.x + a * u.x + b * v.x + h * w.x, origin.y + a * u.y + b * v.y + h * w.y,
                origin.z + a * u.z + b * v.z + h * w.z);
        }
        return out;
    }
    // Measures four points with remote button 1; the gravity readings are answered with the last.
    void measurePose(
        Manager::CalibGravPlane& d, const std::array<Ulv::Vec3, 4>& points, const std::array<double, 6>& readings)
    {
        setReadings(readings);
        for (const Ulv::Vec3& p : points) {
            setPoint(p);
            d.remoteButtonPressed(1, false);
        }
    }
};

// The three surfaces: a floor (normal +z), a wall facing +x and one facing -y.
const Ulv::Vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

std::array<double, 6> channelReadings(const std::array<Ulv::Vec3, 6>& directions, const Ulv::Vec3& normal)
{
    std::array<double, 6> out {};
    for (size_t i = 0; i < 6; ++i)
        out[i] = directions[i].x * normal.x + directions[i].y * normal.y + directions[i].z * normal.z;
    return out;
}

TEST_F(GravityPhase2, TwelvePointsOnThreePlanesGiveTheChannelsDirections)
{
    std::array<Ulv::Vec3, 6> truth;
    const double raw[6][3] = { { 0.9, 0.1, 0.2 }, { 0.05, 0.97, -0.1 }, { -0.2, 0.1, 0.95 }, { 0.8, -0.3, 0.1 },
        { 0.3, 0.8, 0.4 }, { 0.1, -0.2, -0.9 } };
    for (size_t i = 0; i < 6; ++i) {
        const double n = std::sqrt(raw[i][0] * raw[i][0] + raw[i][1] * raw[i][1] + raw[i][2] * raw[i][2]);
        truth[i] = Ulv::Vec3(raw[i][0] / n, raw[i][1] / n, raw[i][2] / n);
    }
    TqnSD::MsrCalib calib = defaultCalib();
    const double offsets[6] = { 0.51, 0.49, 0.5, 0.47, 0.53, 0.52 };
    const Ulv::Vec3 phase1[6]
        = { { 8.1, 0, 0 }, { 0, 7.9, 0 }, { 0, 0, 8.2 }, { 7.7, 0, 0 }, { 0, 8.3, 0 }, { 0, 0, 8 } };
    calib.setGravity(offsets, phase1);
    Manager::CalibGravPlane d(nullptr, m_proxies.get(), calib);
    EXPECT_EQ(d.promptLabel->text(), QStringLiteral("Measure plane point 1/12."));
    // The points' order around each square runs either way: the senses are fixed afterwards.
    measurePose(d, square({ 10, 20, -300 }, kY, kX, kZ), channelReadings(truth, kZ));
    measurePose(d, square({ 500, -100, -300 }, kY, kZ, kX), channelReadings(truth, kX));
    measurePose(d, square({ 0, -700, -300 }, kX, kZ, kY), channelReadings(truth, Ulv::Vec3(0, -1, 0)));
    ASSERT_EQ(d.pointCount, 12);
    EXPECT_EQ(d.promptLabel->text(), QStringLiteral("Press Ok to store the calibration data."));
    EXPECT_TRUE(d.okButton->isEnabled());
    d.okButton->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    for (int i = 0; i < 6; ++i) {
        const Ulv::Vec3 g = calib.getGravity(i);
        const Ulv::Vec3 p = phase1[i];
        const double length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        EXPECT_NEAR(g.x, truth[size_t(i)].x * length, 1e-9) << i;
        EXPECT_NEAR(g.y, truth[size_t(i)].y * length, 1e-9) << i;
        EXPECT_NEAR(g.z, truth[size_t(i)].z * length, 1e-9) << i;
        EXPECT_EQ(calib.getGravityOffset(i), offsets[i]) << i;
    }
}

struct PlaneRow {
    const char* name;
    std::array<double, 4> heights;
    // Points on one line: the square squashed onto its first side.
    bool collinear;
    int answer;
    std::vector<std::string> boxes;
    int pointsKept;
};

class GravityPlaneChecks : public GravityPhase2, public testing::WithParamInterface<PlaneRow> { };

TEST_P(GravityPlaneChecks, TheFourthPointChecksThePlane)
{
    const PlaneRow& row = GetParam();
    TqnSD::MsrCalib calib = defaultCalib();
    const TqnSD::MsrCalib before(calib);
    Manager::CalibGravPlane d(nullptr, m_proxies.get(), calib);
    BoxRecorder boxes([&row](Kit::MsgBox&) { return row.answer; });
    auto points = square({ 0, 0, 0 }, kX, kY, kZ, row.heights);
    if (row.collinear) {
        for (size_t k = 0; k < 4; ++k)
            points[k] = Ulv::Vec3(50.0 * double(k), 0, 0);
    }
    measurePose(d, points, { 0.1, 0.2, 0.3, 0.4, 0.5, 0.6 });
    std::vector<std::string> seen;
    for (const auto& box : boxes.boxes)
        seen.push_back((box.title + QStringLiteral(": ") + box.text).toStdString());
    EXPECT_EQ(seen, row.boxes);
    EXPECT_EQ(d.pointCount, row.pointsKept);
    EXPECT_EQ(d.promptLabel->text(), QStringLiteral("Measure plane point %1/12.").arg(row.pointsKept + 1));
    EXPECT_TRUE(calib.isEqual(before));
}

INSTANTIATE_TEST_SUITE_P(Rows, GravityPlaneChecks,
    testing::Values(PlaneRow { "Flat", {}, false, Kit::MsgBox::Yes, {}, 4 },
        PlaneRow { "OneMillimetrePasses", { 1.0, -1.0, 1.0, -1.0 }, false, Kit::MsgBox::No, {}, 4 },
        PlaneRow { "InaccurateNoDropsThePose", { 1.3, -1.3, 1.3, -1.3 }, false, Kit::MsgBox::No,
            { "Inaccurate Plane: The last 4 points deviate > 1 mm from a plane.\nThe maximum devation is: "
              "1.3\nContinue anyway?" },
            0 },
        PlaneRow { "InaccurateYesKeepsIt", { 1.3, -1.3, 1.3, -1.3 }, false, Kit::MsgBox::Yes,
            { "Inaccurate Plane: The last 4 points deviate > 1 mm from a plane.\nThe maximum devation is: "
              "1.3\nContinue anyway?" },
            4 },
        PlaneRow { "OnOneLineIsNoPlane", {}, true, Kit::MsgBox::Yes,
            { "Invalid Plane: The last 4 points do not define a plane." }, 0 }),
    [](const testing::TestParamInfo<PlaneRow>& row) { return std::string(row.param.name); });

TEST_F(GravityPhase2, FourPointsAtOnePlaceAreNoPlane)
{
    const Ulv::Vec3 one(5, 5, 5);
    EXPECT_FALSE(Manager::fitPlane(std::array<Ulv::Vec3, 4> { one, one, one, one }.data()).ok);
    const auto flat = square({ 0, 0, 0 }, kX, kY, kZ);
    const Manager::PlaneFit fit = Manager::fitPlane(flat.data());
    ASSERT_TRUE(fit.ok);
    EXPECT_NEAR(std::fabs(fit.normal.z), 1.0, 1e-12);
    EXPECT_NEAR(fit.centroid.x, 100.0, 1e-12);
}

TEST_F(GravityPhase2, WithdrawingTheFourthPointReadsAndChecksAgain)
{
    TqnSD::MsrCalib calib = defaultCalib();
    Manager::CalibGravPlane d(nullptr, m_proxies.get(), calib);
    const auto points = square({ 0, 0, 0 }, kX, kY, kZ);
    measurePose(d, points, { 0.1, 0.2, 0.3, 0.4, 0.5, 0.6 });
    ASSERT_EQ(d.pointCount, 4);
    d.remoteButtonPressed(2, false);
    EXPECT_EQ(d.pointCount, 3);
    setReadings({ 0.9, 0.8, 0.7, 0.6, 0.5, 0.4 });
    setPoint(points[3]);
    d.remoteButtonPressed(1, false);
    EXPECT_EQ(d.pointCount, 4);
    EXPECT_EQ(d.sensorReadings[0][0], 0.9);
    // Fewer than six values drop the pose; an invalid point is not taken.
    BoxRecorder boxes;
    setReadings({ 0, 0, 0, 0, 0, 0 }, 5);
    for (const Ulv::Vec3& p : square({ 500, 0, 0 }, kY, kZ, kX)) {
        setPoint(p);
        d.remoteButtonPressed(1, false);
    }
    EXPECT_EQ(d.pointCount, 4);
    setPoint({ 0, 0, 0 }, false);
    d.remoteButtonPressed(1, false);
    EXPECT_EQ(d.pointCount, 4);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Hardware Error"));
    EXPECT_EQ(boxes.boxes[1].title, QStringLiteral("Encoder Error"));
    // Ok before twelve points does nothing.
    d.okButton->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
}

// --- Inclinometer check ---------------------------------------------------------------------

class InclinoCheck : public GravityPhase2 {
protected:
    void TearDown() override
    {
        Tqn::setCurrentUnitIndex(0);
        GravityPhase2::TearDown();
    }
    // Raw readings whose gravity direction, through the placeholder calibration (offsets 0.5,
    // axis vectors of length 8), is the unit vector g.
    void setGravityDirection(const Ulv::Vec3& g)
    {
        PayloadWriter w;
        w.writeI32(6);
        for (int sensor = 0; sensor < 2; ++sensor) {
            w.writeDouble(0.5 + g.x / 8).writeDouble(0.5 + g.y / 8).writeDouble(0.5 + g.z / 8);
        }
        m_host->setAnswer(EncoderMsg::RawGravity, w.take());
    }
    // Twelve points whose heights along g are the given ones, spread over the surface.
    void measure(Manager::CalibInclinoCheckDialog& d, const Ulv::Vec3& g, const std::array<double, 12>& heights)
    {
        setGravityDirection(g);
        for (int k = 0; k < 12; ++k) {
            // Two directions across g.
            const Ulv::Vec3 u(g.z, 0, -g.x);
            const Ulv::Vec3 v(0, 1, 0);
            const double a = 150.0 * (k % 4) - 200.0;
            const double b = 90.0 * (k / 4) + 30.0;
            const double h = heights[size_t(k)] - 400.0;
            setPoint({ a * u.x + b * v.x + h * g.x, a * u.y + b * v.y + h * g.y, a * u.z + b * v.z + h * g.z });
            d.remoteButtonPressed(1, false);
        }
    }
    static QStringList deviations(const Manager::CalibInclinoCheckDialog& d)
    {
        QStringList out;
        for (int k = 0; k < d.deviationsTable->rowCount(); ++k) {
            const QTableWidgetItem* item = d.deviationsTable->item(k, 0);
            out << (item ? item->text() : QString());
        }
        return out;
    }
};

struct InclinoRow {
    const char* name;
    // Of gravity from the arm's vertical.
    double tiltDegrees;
    int unit;
    std::array<double, 12> heights;
    const char* largest;
    const char* deviation;
    const char* unitName;
    const char* first;
    const char* last;
};

class InclinoStatistics : public InclinoCheck, public testing::WithParamInterface<InclinoRow> { };

TEST_P(InclinoStatistics, LevelledHeightsScatter)
{
    const InclinoRow& row = GetParam();
    Tqn::setCurrentUnitIndex(row.unit);
    const TqnSD::MsrCalib calib;
    Manager::CalibInclinoCheckDialog d(nullptr, m_proxies.get(), calib);
    EXPECT_EQ(d.promptLabel->text(), QStringLiteral("Measure plane point 1/12."));
    const double tilt = row.tiltDegrees * std::numbers::pi / 180.0;
    measure(d, Ulv::Vec3(std::sin(tilt), 0, std::cos(tilt)), row.heights);
    ASSERT_EQ(d.checkPoints.size(), 12u);
    EXPECT_TRUE(d.showingResults);
    EXPECT_EQ(d.stackedWidget->currentIndex(), 1);
    EXPECT_EQ(d.captureButton->text(), QStringLiteral("Back"));
    EXPECT_EQ(d.maxDevLineEdit->text(), QString::fromLatin1(row.largest));
    EXPECT_EQ(d.stdDevLineEdit->text(), QString::fromLatin1(row.deviation));
    EXPECT_EQ(d.unitsLabel->text(), QStringLiteral("Values given  in %1").arg(QLatin1String(row.unitName)));
    const QStringList values = deviations(d);
    EXPECT_EQ(values.front(), QString::fromLatin1(row.first));
    EXPECT_EQ(values.back(), QString::fromLatin1(row.last));
}

INSTANTIATE_TEST_SUITE_P(Rows, InclinoStatistics,
    testing::Values(InclinoRow { "EqualHeights", 0, 0, {}, "0.0", "0.0", "mm", "0.0", "0.0" },
        // Mean 1, every deviation 1, standard deviation the root of 12/11 = 1.0445.
        InclinoRow {
            "ZeroAndTwoMillimetres", 20, 0, { 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2 }, "1.0", "1.0", "mm", "-1.0", "1.0" },
        InclinoRow { "ZeroAndTwoInInches", 20, 3, { 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2 }, "0.039", "0.041", "inch",
            "-0.039", "0.039" },
        InclinoRow { "FiveMillimetresInCentimetres", 35, 1, { 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }, "0.46", "0.14",
            "cm", "0.46", "-0.04" }),
    [](const testing::TestParamInfo<InclinoRow>& row) { return std::string(row.param.name); });

TEST_F(InclinoCheck, ButtonsOnTheResultsPageAndBack)
{
    const TqnSD::MsrCalib calib;
    Manager::CalibInclinoCheckDialog d(nullptr, m_proxies.get(), calib);
    measure(d, Ulv::Vec3(0, 0, 1), { 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2 });
    ASSERT_TRUE(d.showingResults);
    m_host->clear();
    d.remoteButtonPressed(1, false);
    EXPECT_EQ(d.checkPoints.size(), 12u);
    EXPECT_EQ(beeps(SoundMsg::ErrorBeep), 1u) << "a thirteenth point only beeps";
    // Button 2 drops the twelfth point; the page and its statistics stay.
    d.remoteButtonPressed(2, false);
    EXPECT_EQ(d.checkPoints.size(), 11u);
    EXPECT_EQ(d.stackedWidget->currentIndex(), 1);
    EXPECT_EQ(d.stdDevLineEdit->text(), QStringLiteral("1.0"));
    // Taken again at 2 mm more: the statistics follow.
    setPoint({ 0, 0, -396.0 });
    d.remoteButtonPressed(1, false);
    EXPECT_EQ(d.checkPoints.size(), 12u);
    // Mean of six at -400, five at -398 and this one at -396: -398.833.
    EXPECT_EQ(deviations(d).back(), QStringLiteral("2.8"));
    // An invalid point and no gravity values are not taken.
    d.remoteButtonPressed(2, false);
    BoxRecorder boxes;
    setPoint({ 0, 0, 0 }, false);
    d.remoteButtonPressed(1, false);
    setPoint({ 0, 0, 0 });
    m_host->setAnswer(EncoderMsg::RawGravity,
        PayloadWriter()
            .writeI32(0)
            .writeDouble(0)
            .writeDouble(0)
            .writeDouble(0)
            .writeDouble(0)
            .writeDouble(0)
            .writeDouble(0)
            .take());
    d.remoteButtonPressed(1, false);
    EXPECT_EQ(d.checkPoints.size(), 11u);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Encoder Error"));
    EXPECT_EQ(boxes.boxes[1].title, QStringLiteral("Hardware Error"));
    // Back on the results page starts again.
    d.captureButton->click();
    EXPECT_TRUE(d.checkPoints.empty());
    EXPECT_FALSE(d.showingResults);
    EXPECT_EQ(d.stackedWidget->currentIndex(), 0);
    EXPECT_EQ(d.promptLabel->text(), QStringLiteral("Measure plane point 1/12."));
    EXPECT_EQ(deviations(d), QStringList(12, QString()));
}

} // namespace calibration_test
} // namespace
