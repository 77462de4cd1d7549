// The dealer calibration against a scripted host endpoint in this process: the order of the
// entry's requests, the calibration dialog's three copies and its buttons, the encoder fields,
// the battery levels, the custom logo and the pen form. Every answer of the host is chosen here.

#include "manager/DefaultSettings.h"
#include "manager/calibration/CalibrationDlg.h"
#include "manager/calibration/CalibrationFormat.h"
#include "manager/calibration/NewPenDlg.h"
#include "manager/calibration/SelectCalibDlg.h"

#include "base/geometry/PGeometry.h"
#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "client/tests/RecordingHost.h"
#include "ipc/PayloadCodec.h"
#include "kit/IndexDlg.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/tests/KitTestSupport.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {
namespace calibration_test {

using ClientTest::RecordingHost;
using KitTest::BoxRecorder;
using Manager::CalibrationDlg;
using Manager::NewPenDlg;
using Tqn::Ipc::PayloadWriter;

// A table row prints as its name.
template <class Row>
requires requires(const Row& row)
{
    std::string(row.name);
}
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

QByteArray boolAnswer(bool v)
{
    return PayloadWriter().writeBool(v).take();
}
QByteArray intAnswer(int32_t v)
{
    return PayloadWriter().writeI32(v).take();
}
QByteArray levelAnswer(uint16_t v)
{
    return PayloadWriter().writeU16(v).take();
}

TqnSD::MsrCalib defaultCalib()
{
    TqnSD::MsrCalib calib;
    calib.setDefaults();
    return calib;
}

void addPen(TqnSD::MsrCalib& calib, const char16_t* name, double offset, uint16_t mask = 0)
{
    TqnSD::MsrPen pen(1.0, 0, offset, 0, 0, false, name, true, TqnSD::MsrPen::NoType);
    pen.setPropertyMask(mask);
    calib.penList().add(pen);
}

// Types into a field as the keypad does: the text changes and textEdited follows.
void type(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    emit edit->textEdited(text);
}

QString logoFolder(const QTemporaryDir& data)
{
    return data.path() + QStringLiteral("/TracelonSD");
}

class Calibration : public ClientTest::ChannelFixture {
protected:
    void SetUp() override
    {
        ClientTest::ChannelFixture::SetUp();
        QSettings(Manager::settingsOrganisation(), Manager::settingsApplication()).clear();
        qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
        m_host = std::make_unique<RecordingHost>(ClientTest::fastOptions());
        for (uint16_t id : { 602, 603, 604, 605, 607, 625, 627, 628, 904, 905, 906 })
            m_host->setAnswer(id, boolAnswer(true));
        for (uint16_t id : { 601, 613 })
            m_host->setAnswer(id, boolAnswer(false));
        m_host->setAnswer(606, intAnswer(0));
        m_host->setAnswer(621, intAnswer(0));
        setBattery(1000, 800, 600);
        setReading(0, 0, 0, 0);
        setCalibration(defaultCalib());
        m_host->record(100, 2000);
        m_host->accept([&] { Tqn::Ipc::buildServiceProxies(*m_proxies, ClientTest::fastOptions()); });
    }
    void TearDown() override
    {
        m_proxies.reset();
        m_host.reset();
        qunsetenv("XDG_DATA_HOME");
        ClientTest::ChannelFixture::TearDown();
    }
    void setCalibration(const TqnSD::MsrCalib& calib)
    {
        m_host->setAnswer(624, PayloadWriter().writeBool(true).writeByteArray(calib.toBytes()).take());
    }
    void setBattery(uint16_t full, uint16_t warn, uint16_t shutdown)
    {
        m_host->setAnswer(901, levelAnswer(full));
        m_host->setAnswer(903, levelAnswer(warn));
        m_host->setAnswer(902, levelAnswer(shutdown));
    }
    void setReading(double radial, double azimuth, double elevation, double fromIndex, bool valid = true)
    {
        m_host->setAnswer(616,
            PayloadWriter()
                .writeBool(valid)
                .writeDouble(fromIndex)
                .writeDouble(azimuth)
                .writeDouble(radial)
                .writeDouble(elevation)
                .writeDouble(elevation)
                .writeDouble(azimuth)
                .take());
        setConverterValues({ 100, -100, 200, -200 });
    }
    void setConverterValues(std::array<int16_t, 4> adc)
    {
        PayloadWriter w;
        w.writeBool(true).writeDouble(0).writeDouble(0).writeDouble(0);
        for (int16_t v : adc)
            w.writeI16(v);
        m_host->setAnswer(617, w.take());
    }
    // The ids of interest that the client sent, in order.
    std::vector<int> sentOf(std::initializer_list<int> ids)
    {
        std::vector<int> out;
        for (const ClientTest::Sent& s : m_host->sent()) {
            if (std::find(ids.begin(), ids.end(), int(s.id)) != ids.end())
                out.push_back(s.id);
        }
        return out;
    }
    std::unique_ptr<CalibrationDlg> openDialog()
    {
        auto dialog = std::make_unique<CalibrationDlg>(m_proxies.get());
        dialog->prepare();
        dialog->readoutTimer.stop();
        return dialog;
    }

    QTemporaryDir m_data;
    std::unique_ptr<RecordingHost> m_host;
    std::unique_ptr<Tqn::Ipc::ServiceProxies> m_proxies = std::make_unique<Tqn::Ipc::ServiceProxies>();
};

// Acts on the first modal dialog of type T once it shows.
template <class T> std::unique_ptr<QTimer> whenShown(std::function<void(T&)> action)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QObject::connect(timer.get(), &QTimer::timeout, [t = timer.get(), action] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            t->stop();
            action(*dialog);
        }
    });
    timer->start();
    return timer;
}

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
    EXPECT_EQ(m_host->last(607).payload, PayloadWriter().writeI32(0).take());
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
    m_host->setAnswer(610, boolAnswer(row.indexed));
    m_host->setAnswer(606, intAnswer(row.flags));
    m_host->setAnswer(622, PayloadWriter().writeU8(0).take());
    m_host->setAnswer(611, boolAnswer(false));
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
    (void)Tqn::Ipc::requestBool(601);
    EXPECT_EQ(m_host->count(624), row.shown ? 1u : 0u);
    EXPECT_FALSE(dialog.readoutTimer.isActive());
}

INSTANTIATE_TEST_SUITE_P(Rows, Run,
    testing::Values(RunRow { "Indexed", true, 0, true }, RunRow { "IndexRefusedWithoutFlags", false, 0, true },
        RunRow { "IndexRefusedWithAFlag", false, 4, false }),
    [](const testing::TestParamInfo<RunRow>& row) { return std::string(row.param.name); });

TEST_F(Calibration, TheReadoutRunsOnlyWhileTheFlagWordIsZero)
{
    for (int32_t flags : { 0, 4 }) {
        m_host->setAnswer(606, intAnswer(flags));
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
    (void)Tqn::Ipc::requestBool(601);
    EXPECT_EQ(sentOf({ 621, 901, 902, 903 }), std::vector<int> {});
}

struct ServiceStateRow {
    const char* name;
    uint16_t refused; // a request the host answers false, 0 for none
    std::function<void(CalibrationDlg&)> act;
    bool apply;
    bool save;
};

class ServiceState : public Calibration, public testing::WithParamInterface<ServiceStateRow> { };

// The host's answer to 621 stays 0 and its levels stay 1000, 800, 600 throughout: the dialog's
// buttons follow what it sent and what the host accepted, not what it asks again.
TEST_P(ServiceState, ButtonsFollowWhatTheHostAccepted)
{
    const ServiceStateRow& row = GetParam();
    m_host->setAnswer(626, boolAnswer(true));
    if (row.refused != 0)
        m_host->setAnswer(row.refused, boolAnswer(false));
    BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::Yes); });
    const auto d = openDialog();
    row.act(*d);
    EXPECT_EQ(d->encApplyButton->isEnabled(), row.apply);
    EXPECT_EQ(d->saveButton->isEnabled(), row.save);
}

INSTANTIATE_TEST_SUITE_P(Rows, ServiceState,
    testing::Values(ServiceStateRow { "OtherPenApplied", 0,
                        [](CalibrationDlg& d) {
                            d.penCombo->setCurrentIndex(1);
                            d.encApplyButton->click();
                        },
                        false, false },
        ServiceStateRow { "OtherPenRefused", 607,
            [](CalibrationDlg& d) {
                d.penCombo->setCurrentIndex(1);
                d.encApplyButton->click();
            },
            true, false },
        // The procedure's Apply selected the pen with its calibration, so a refused 607 leaves it.
        ServiceStateRow { "OtherPenByAProcedure", 607,
            [](CalibrationDlg& d) {
                d.tabWidget->setCurrentIndex(Manager::MinRadTab);
                d.pointerCombo->setCurrentIndex(1);
                type(d.minRadCalculatedEdit, "340.5");
                d.minRadApplyButton->click();
                d.encApplyButton->click();
            },
            false, true },
        ServiceStateRow { "LevelsSaved", 0,
            [](CalibrationDlg& d) {
                type(d.batFullADEdit, "1100");
                d.saveButton->click();
            },
            false, false },
        ServiceStateRow { "LevelsRefused", 904,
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
    EXPECT_EQ(m_host->count(625), 0u);
    EXPECT_EQ(m_host->count(627), 0u);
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
    for (uint16_t failing : { 625, 627 }) {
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
    EXPECT_EQ(m_host->count(625), 1u);
    const bool valid = *row.message == 0;
    EXPECT_EQ(m_host->count(904), valid ? 1u : 0u);
    if (valid) {
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_EQ(sentOf({ 904, 905, 906 }), (std::vector<int> { 904, 906, 905 }));
        EXPECT_EQ(m_host->last(904).payload, PayloadWriter().writeU16(uint16_t(std::stoi(row.full))).take());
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
    EXPECT_EQ(m_host->count(625), row.stores);
    EXPECT_EQ(m_host->count(602), 1u);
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
    EXPECT_EQ(m_host->count(625), 1u);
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
        EXPECT_EQ(m_host->count(625), yes ? 1u : 0u);
        m_host->clear();
    }
}

// --- Pens -----------------------------------------------------------------------------------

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
    EXPECT_EQ(m_host->last(607).payload, PayloadWriter().writeI32(0).take());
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
        m_host->setAnswer(610, boolAnswer(true));
        m_host->setAnswer(626, boolAnswer(true));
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
    std::size_t beeps(uint16_t id)
    {
        (void)Tqn::Ipc::requestBool(601);
        return m_host->count(id);
    }
    void clearHost()
    {
        (void)Tqn::Ipc::requestBool(601);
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
        EXPECT_EQ(m_host->count(626), 1u);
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
    EXPECT_EQ(beeps(1503), row.confirmBeeps);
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
    EXPECT_EQ(beeps(1502), 1u);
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
    EXPECT_EQ(m_host->last(626).payload.right(4), PayloadWriter().writeI32(1).take());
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
    EXPECT_EQ(m_host->count(617), 0u);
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
        EXPECT_EQ(m_host->count(626), 1u);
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
    EXPECT_EQ(beeps(1502), 0u);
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
    EXPECT_EQ(beeps(1502), 1u);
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
        EXPECT_EQ(m_host->count(626), 1u);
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
    EXPECT_EQ(beeps(1502), 2u);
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
    EXPECT_EQ(beeps(1502), 1u) << "the last reading sounds the end";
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
    EXPECT_EQ(m_host->count(626), 1u);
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
    EXPECT_EQ(beeps(1502), 1u);
    EXPECT_EQ(m_host->count(626), 0u);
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

} // namespace calibration_test
} // namespace
