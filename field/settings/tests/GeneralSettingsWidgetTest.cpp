/*
 * Runs the general settings page against a fake host and a recording window, and checks how it
 * loads, detects changes and saves. load() fills the widgets from the host's answers, the unit in
 * force and QSettings; save() sends values back to the host, writes the settings and calls the
 * window, and several tests fix the order of these steps. The unit index, QSettings and installed
 * translators are shared by the process, so tests set them before the page reads them. The
 * parameterised suites reuse one fixture for languages, single edits and millisecond limits.
 */
#include "settings/GeneralSettingsWidget.h"

#include "settings/tests/HostSettingsSupport.h"

#include "client/Proxies.h"
#include "ipc/PayloadCodec.h"
#include "kit/LineEdit.h"
#include "kit/MainWindow.h"
#include "library/FieldKeys.h"
#include "measuring/CoordinateDisplayController.h"
#include "measuring/DefaultMeasurementState.h"

#include "base/text/Units.h"

#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtCore/QTranslator>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>

#include <functional>

namespace {
namespace general_settings_test {
using namespace ClientTest::Messages;

using Field::GeneralSettingsWidget;
using SettingsTest::Answers;
using SettingsTest::HostState;
namespace K = Field::Keys;

// Opens a fresh QSettings for each read. A key that was never written gives an invalid QVariant,
// which one test uses to prove that nothing was saved.
QVariant stored(const char* key)
{
    return QSettings().value(QLatin1String(key));
}

class GeneralPage : public SettingsTest::HostFixture {
protected:
    void SetUp() override
    {
        SettingsTest::HostFixture::SetUp();
        // Index 3 is Inches in the units list. It is set before load() so that the page finds it
        // as the unit in force.
        Tqn::setCurrentUnitIndex(3);
        // The window is passed as the parent, and saving depends on it: a page without that window
        // refuses to save.
        page = new GeneralSettingsWidget(&window);
        page->setServiceProxies(m_proxies.get());
        window.show();
    }
    void TearDown() override
    {
        // The unit index is global, so it goes back to 0 for whatever test runs next.
        Tqn::setCurrentUnitIndex(0);
        SettingsTest::HostFixture::TearDown();
    }
    // Loads the page and then empties the host's record, so that later checks of requests() see
    // just what followed the load.
    void loaded()
    {
        page->load();
        m_host->clear();
    }
    // Types into an edit and leaves it, as the keypad does.
    static void type(Kit::LineEdit* edit, const QString& text)
    {
        edit->setText(text);
        // setText() does not emit editingFinished, yet the page corrects a number on that signal,
        // so it is sent by hand.
        emit edit->editingFinished();
    }

    SettingsTest::RecordingSettingsWindow window;
    GeneralSettingsWidget* page = nullptr;
};

TEST_F(GeneralPage, LoadFillsEveryRowFromTheHostAndTheSettings)
{
    QSettings settings;
    // The stored values here are the opposite of, or differ from, the defaults checked in the next
    // test, so a row that ignored its setting would show.
    settings.setValue(QLatin1String(FieldMeasuring::kEnableAutoTrimKey), true);
    settings.setValue(QLatin1String(FieldMeasuring::kShowRealtimePositionKey), false);
    settings.setValue(QLatin1String(FieldMeasuring::kRealtimePositionMsrPointDelayKey), 700);
    settings.setValue(QLatin1String(FieldMeasuring::kRealtimePosIntervalKey), 250);
    settings.setValue(QLatin1String(K::kShowLayerList), false);
    settings.setValue(QLatin1String(K::kShowPlaneMirroredWarning), true);
    page->load();

    ASSERT_EQ(page->unitsCombo->count(), 2);
    EXPECT_EQ(page->unitsCombo->itemText(0), QStringLiteral("Millimeters"));
    EXPECT_EQ(page->unitsCombo->itemText(1), QStringLiteral("Inches"));
    // The item data carries the unit index, which is not the row: Inches is row 1 with unit 3.
    EXPECT_EQ(page->unitsCombo->itemData(1).toInt(), 3);
    EXPECT_EQ(page->unitsCombo->currentIndex(), 1) << "the unit in force";
    ASSERT_EQ(page->languageCombo->count(), 3);
    EXPECT_EQ(page->languageCombo->currentText(), QStringLiteral("Greek"));
    EXPECT_TRUE(page->screenFlashCheck->isChecked());
    EXPECT_FALSE(page->vncSupportCheck->isChecked());
    EXPECT_FALSE(page->elevationMinAlarmCheck->isChecked());
    EXPECT_TRUE(page->elevationMaxAlarmCheck->isChecked());
    EXPECT_TRUE(page->autoTrimEnbRadio->isChecked());
    EXPECT_FALSE(page->autoTrimDisRadio->isChecked());
    EXPECT_FALSE(page->realtimePosEnb->isChecked());
    // Switching the live position off greys out its numbers, but they are still filled from the
    // settings.
    EXPECT_FALSE(page->realtimeMsrPntEdit->isEnabled());
    EXPECT_FALSE(page->realtimeIntervalMsLabel->isEnabled());
    EXPECT_EQ(page->realtimeMsrPntEdit->text(), QStringLiteral("700"));
    EXPECT_EQ(page->realtimeIntervalEdit->text(), QStringLiteral("250"));
    EXPECT_TRUE(page->layerListHiddenRadio->isChecked());
    EXPECT_TRUE(page->mirroredPlaneWarningCheckBox->isChecked());
    EXPECT_EQ(page->volumeScrollBar->value(), 40);
    EXPECT_EQ(page->volumeLabel->text(), QStringLiteral("40"));
    EXPECT_TRUE(page->volumeScrollBar->isEnabled());
    EXPECT_FALSE(page->beepTimer.isActive()) << "filling the slider plays no tone";
    EXPECT_FALSE(page->isModified());
    // Looks for each request somewhere in the record, without fixing order or number.
    const std::vector<Tqn::Ipc::MessageId> asked = requests();
    for (Tqn::Ipc::MessageId id : std::initializer_list<Tqn::Ipc::MessageId> { SettingsMsg::FlashScreen,
             SettingsMsg::VncSupport, EncoderMsg::Calibration, SoundMsg::Volume, SoundMsg::IsEnabled })
        EXPECT_NE(std::find(asked.begin(), asked.end(), id), asked.end()) << id;
}

TEST_F(GeneralPage, DefaultsWithNoStoredSettingsAndTheSoundOff)
{
    // Sound and unit are changed in the host's answers before load() asks for them. The global
    // unit index is set to match.
    HostState state;
    state.soundEnabled = false;
    state.currentUnit = 0;
    answer(state);
    Tqn::setCurrentUnitIndex(0);
    page->load();
    EXPECT_EQ(page->unitsCombo->currentIndex(), 0);
    EXPECT_TRUE(page->autoTrimDisRadio->isChecked());
    EXPECT_TRUE(page->realtimePosEnb->isChecked());
    EXPECT_TRUE(page->realtimeIntervalEdit->isEnabled());
    EXPECT_EQ(page->realtimeMsrPntEdit->text(), QStringLiteral("1000"));
    EXPECT_EQ(page->realtimeIntervalEdit->text(), QStringLiteral("400"));
    EXPECT_TRUE(page->layerListVisibleRadio->isChecked());
    EXPECT_FALSE(page->mirroredPlaneWarningCheckBox->isChecked());
    EXPECT_FALSE(page->volumeCheckBox->isChecked());
    EXPECT_FALSE(page->volumeScrollBar->isEnabled());
    EXPECT_FALSE(page->volumeLabel->isEnabled());
    EXPECT_FALSE(page->isModified());
}

struct LanguageCase {
    const char* name;
    std::vector<const char16_t*> languages;
    // Index into languages of the one the program runs in, or -1 when none is chosen.
    int32_t runLanguage;
    // Expected row of the combo box, or -1 for no selection.
    int shown;
};

class GeneralLanguage : public GeneralPage, public testing::WithParamInterface<LanguageCase> { };

TEST_P(GeneralLanguage, NoChosenLanguageShowsEnglishAndIsNoChange)
{
    HostState state;
    state.languages = GetParam().languages;
    state.runLanguage = GetParam().runLanguage;
    answer(state);
    page->load();
    // With none chosen, English is found by name: in Greek, English it is row 1. A list without
    // English leaves the box with no selection.
    EXPECT_EQ(page->languageCombo->currentIndex(), GetParam().shown);
    // The device runs in the language shown: leaving the page unchanged asks nothing.
    EXPECT_FALSE(page->isModified());
}

INSTANTIATE_TEST_SUITE_P(Rows, GeneralLanguage,
    testing::Values(LanguageCase { "chosen", { u"English", u"Greek" }, 1, 1 },
        LanguageCase { "noneEnglishSecond", { u"Greek", u"English" }, -1, 1 },
        LanguageCase { "noneWithoutEnglish", { u"Greek", u"Russian" }, -1, -1 }),
    [](const auto& row) { return std::string(row.param.name); });

// One edit of the page each; every one of them makes the page modified.
struct EditCase {
    const char* name;
    std::function<void(GeneralSettingsWidget&)> edit;
};

class GeneralEdit : public GeneralPage, public testing::WithParamInterface<EditCase> { };

TEST_P(GeneralEdit, EachEditMakesThePageModified)
{
    loaded();
    // Without a clean start the check after the edit would prove nothing.
    ASSERT_FALSE(page->isModified());
    GetParam().edit(*page);
    EXPECT_TRUE(page->isModified());
}

// The edits are small steps from the loaded state: volume 41 against 40, 999 against 1000 ms, 401
// against 400 ms. The click on the hidden radio works because the list is visible by default.
INSTANTIATE_TEST_SUITE_P(Rows, GeneralEdit,
    testing::Values(EditCase { "unit", [](GeneralSettingsWidget& p) { p.unitsCombo->setCurrentIndex(0); } },
        EditCase { "language", [](GeneralSettingsWidget& p) { p.languageCombo->setCurrentIndex(2); } },
        EditCase { "flash", [](GeneralSettingsWidget& p) { p.screenFlashCheck->click(); } },
        EditCase { "vnc", [](GeneralSettingsWidget& p) { p.vncSupportCheck->click(); } },
        EditCase { "minAlarm", [](GeneralSettingsWidget& p) { p.elevationMinAlarmCheck->click(); } },
        EditCase { "maxAlarm", [](GeneralSettingsWidget& p) { p.elevationMaxAlarmCheck->click(); } },
        EditCase { "volume", [](GeneralSettingsWidget& p) { p.volumeScrollBar->setValue(41); } },
        EditCase { "soundEnabled", [](GeneralSettingsWidget& p) { p.volumeCheckBox->click(); } },
        EditCase { "autoTrim", [](GeneralSettingsWidget& p) { p.autoTrimEnbRadio->click(); } },
        EditCase { "realtime", [](GeneralSettingsWidget& p) { p.realtimePosEnb->click(); } },
        EditCase { "msrPoint", [](GeneralSettingsWidget& p) { p.realtimeMsrPntEdit->setText(QStringLiteral("999")); } },
        EditCase {
            "interval", [](GeneralSettingsWidget& p) { p.realtimeIntervalEdit->setText(QStringLiteral("401")); } },
        EditCase { "layerList", [](GeneralSettingsWidget& p) { p.layerListHiddenRadio->click(); } },
        EditCase { "mirrored", [](GeneralSettingsWidget& p) { p.mirroredPlaneWarningCheckBox->click(); } }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(GeneralPage, AVolumeChangedByAnotherProgramCountsAsModified)
{
    loaded();
    HostState state;
    // No widget is touched. The page still shows 40 while the host now reports 70, so isModified()
    // has to compare with the host's present value and not with the one loaded.
    state.volume = 70;
    answer(state);
    EXPECT_TRUE(page->isModified());
}

TEST_F(GeneralPage, EditsReportThemselvesButFillingDoesNot)
{
    int reports = 0;
    // Connected before load(), so a report sent while the rows are being filled would be counted.
    // An edit reports with false.
    QObject::connect(page, &Field::AbstractSettingsWidget::showClose, [&](bool on) {
        EXPECT_FALSE(on);
        ++reports;
    });
    page->load();
    EXPECT_EQ(reports, 0);
    page->screenFlashCheck->click();
    page->layerListHiddenRadio->click();
    page->volumeScrollBar->setValue(10);
    EXPECT_EQ(reports, 3);
    page->volumeCheckBox->click();
    EXPECT_EQ(reports, 3) << "the sound switch only enables the slider";
}

TEST_F(GeneralPage, SavingWithoutChangesSendsEverythingButTheCalibration)
{
    loaded();
    ASSERT_TRUE(page->save());
    const std::vector<Tqn::Ipc::MessageId> sent = requests();
    // The calibration is sent when an elevation alarm was changed; the other host values go out on
    // every successful save.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), EncoderMsg::SetCalibration), 0);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), EncoderMsg::WriteCalibration), 0);
    for (Tqn::Ipc::MessageId id : std::initializer_list<Tqn::Ipc::MessageId> {
             SettingsMsg::SetFlashScreen, SettingsMsg::SetVncSupport, SoundMsg::SetVolume, SoundMsg::SetEnabled })
        EXPECT_EQ(std::count(sent.begin(), sent.end(), id), 1) << id;
    // The order counts: unit first, then flash, and the reload last. No language call appears,
    // since the language is unchanged.
    EXPECT_EQ(window.calls, (std::vector<std::string> { "unit 3", "flash on", "reload" }));
    EXPECT_EQ(m_host->last(SettingsMsg::SetFlashScreen).payload, QByteArray::fromHex("01"));
    EXPECT_EQ(m_host->last(SettingsMsg::SetVncSupport).payload, QByteArray::fromHex("00"));
    EXPECT_EQ(m_host->last(SoundMsg::SetVolume).payload, Tqn::Ipc::PayloadWriter().writeI32(40).take());
    EXPECT_EQ(m_host->last(SoundMsg::SetEnabled).payload, QByteArray::fromHex("01"));
    // The settings were not stored before, so these are the defaults shown on the page, now
    // written out.
    EXPECT_EQ(stored(FieldMeasuring::kEnableAutoTrimKey), QVariant(false));
    EXPECT_EQ(stored(FieldMeasuring::kShowRealtimePositionKey), QVariant(true));
    EXPECT_EQ(stored(FieldMeasuring::kRealtimePositionMsrPointDelayKey).toInt(), 1000);
    EXPECT_EQ(stored(FieldMeasuring::kRealtimePosIntervalKey).toInt(), 400);
    EXPECT_EQ(stored(K::kShowLayerList), QVariant(true));
    EXPECT_EQ(stored(K::kShowPlaneMirroredWarning), QVariant(false));
}

TEST_F(GeneralPage, SavingEditsWritesTheirValuesInOrder)
{
    loaded();
    page->unitsCombo->setCurrentIndex(0);
    page->screenFlashCheck->click();
    page->elevationMinAlarmCheck->click();
    page->volumeScrollBar->setValue(65);
    page->volumeCheckBox->click();
    page->autoTrimEnbRadio->click();
    page->layerListHiddenRadio->click();
    page->mirroredPlaneWarningCheckBox->click();
    // Both numbers lie within 50 to 10000, so leaving the edits raises no message and changes no
    // text.
    type(page->realtimeMsrPntEdit, QStringLiteral("1500"));
    type(page->realtimeIntervalEdit, QStringLiteral("60"));
    ASSERT_TRUE(page->save());
    EXPECT_FALSE(page->beepTimer.isActive()) << "saving stops a pending tone";

    std::vector<Tqn::Ipc::MessageId> sent = requests();
    // Reads of the calibration are dropped, so that the comparison below fixes the order of the
    // writes alone. SetCalibration has to come before WriteCalibration, which makes it permanent.
    sent.erase(std::remove(sent.begin(), sent.end(), EncoderMsg::Calibration), sent.end());
    EXPECT_EQ(sent,
        (std::vector<Tqn::Ipc::MessageId> { SettingsMsg::SetFlashScreen, SettingsMsg::SetVncSupport,
            EncoderMsg::SetCalibration, EncoderMsg::WriteCalibration, SoundMsg::SetVolume, SoundMsg::SetEnabled }));
    const QByteArray payload = m_host->last(EncoderMsg::SetCalibration).payload;
    Tqn::Ipc::PayloadReader reader(payload);
    QByteArray bytes;
    ASSERT_TRUE(reader.readByteArray(bytes));
    // fromBytes() gives a pointer that the test takes over; it is checked for null before use.
    std::unique_ptr<TqnSD::MsrCalib> calibration(TqnSD::MsrCalib::fromBytes(bytes));
    ASSERT_TRUE(calibration);
    EXPECT_TRUE(calibration->eleMinAlarm);
    // Only the minimum alarm was clicked. The maximum was already on, and it must survive because
    // the calibration is sent whole.
    EXPECT_TRUE(calibration->eleMaxAlarm);
    EXPECT_TRUE(m_proxies->encoders->cachedCalibration()->eleMinAlarm) << "the stored copy is the cached one";
    EXPECT_EQ(m_host->last(SettingsMsg::SetFlashScreen).payload, QByteArray::fromHex("00"));
    // The volume is sent even though the sound was switched off in the same save.
    EXPECT_EQ(m_host->last(SoundMsg::SetVolume).payload, Tqn::Ipc::PayloadWriter().writeI32(65).take());
    EXPECT_EQ(m_host->last(SoundMsg::SetEnabled).payload, QByteArray::fromHex("00"));
    EXPECT_EQ(window.calls, (std::vector<std::string> { "unit 0", "flash off", "reload" }));
    EXPECT_EQ(stored(FieldMeasuring::kEnableAutoTrimKey), QVariant(true));
    EXPECT_EQ(stored(FieldMeasuring::kRealtimePositionMsrPointDelayKey).toInt(), 1500);
    EXPECT_EQ(stored(FieldMeasuring::kRealtimePosIntervalKey).toInt(), 60);
    EXPECT_EQ(stored(K::kShowLayerList), QVariant(false));
    EXPECT_EQ(stored(K::kShowPlaneMirroredWarning), QVariant(true));
}

TEST_F(GeneralPage, ARefusedCalibrationIsNotMadePermanentAndTheRestIsSaved)
{
    HostState state;
    // The host refuses SetCalibration, so WriteCalibration must not follow.
    state.storeCalibration = false;
    answer(state);
    loaded();
    page->elevationMaxAlarmCheck->click();
    page->autoTrimEnbRadio->click();
    // Has to exist before save(), which opens the message box while it runs.
    Answers boxes;
    // save() still returns true: the failure is told in a box but does not hold back the other
    // values.
    ASSERT_TRUE(page->save());
    const std::vector<Tqn::Ipc::MessageId> sent = requests();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), EncoderMsg::SetCalibration), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), EncoderMsg::WriteCalibration), 0);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), SoundMsg::SetEnabled), 1) << "the rest of the save goes on";
    ASSERT_EQ(boxes.titles, (std::vector<std::string> { "Save Failed" }));
    EXPECT_FALSE(boxes.texts[0].empty());
    // The click turned the maximum alarm off on the page. The refused change must not reach the
    // cached copy, which stays on.
    EXPECT_TRUE(m_proxies->encoders->cachedCalibration()->eleMaxAlarm) << "the cache keeps the device's calibration";
    EXPECT_EQ(stored(FieldMeasuring::kEnableAutoTrimKey), QVariant(true));
}

TEST_F(GeneralPage, ACalibrationTheDeviceDoesNotWriteToItsDiskIsToldAsAFailedSave)
{
    HostState state;
    // Here SetCalibration succeeds and the second step, WriteCalibration, fails. The user gets the
    // same title as for a refusal, and save() again returns true.
    state.writeCalibration = false;
    answer(state);
    loaded();
    page->elevationMaxAlarmCheck->click();
    Answers boxes;
    ASSERT_TRUE(page->save());
    const std::vector<Tqn::Ipc::MessageId> sent = requests();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), EncoderMsg::WriteCalibration), 1);
    EXPECT_EQ(boxes.titles, (std::vector<std::string> { "Save Failed" }));
    EXPECT_EQ(boxes.texts,
        (std::vector<std::string> { "The elevation alarms could not be stored in the device calibration." }));
}

TEST_F(GeneralPage, TheRefusedCalibrationsBoxIsTranslatedWhole)
{
    HostState state;
    state.storeCalibration = false;
    answer(state);
    loaded();
    page->elevationMaxAlarmCheck->click();
    // Puts brackets around what it translates. A single pair around the sentence shows that it is
    // looked up as one text; joined pieces would each carry their own.
    SettingsTest::BracketTranslator translator(GeneralSettingsWidget::staticMetaObject.className());
    QCoreApplication::installTranslator(&translator);
    Answers boxes;
    ASSERT_TRUE(page->save());
    // Removed before the checks, so a failing one cannot leave the translator installed.
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(boxes.titles, (std::vector<std::string> { "[Save Failed]" }));
    EXPECT_EQ(boxes.texts,
        (std::vector<std::string> { "[The elevation alarms could not be stored in the device calibration.]" }));
}

TEST_F(GeneralPage, OutsideTheWindowOrWithoutServicesNothingIsSaved)
{
    loaded();
    // This page has services but no window. It can load, but save() refuses.
    GeneralSettingsWidget alone;
    alone.setServiceProxies(m_proxies.get());
    alone.load();
    m_host->clear();
    EXPECT_FALSE(alone.save());
    // This one has the window but no services: save() refuses and load() sends nothing.
    GeneralSettingsWidget unserved(&window);
    EXPECT_FALSE(unserved.save());
    unserved.load();
    EXPECT_TRUE(requests().empty());
    // An invalid value means the key was never written, so the refused saves did not touch the
    // settings either.
    EXPECT_FALSE(stored(K::kShowLayerList).isValid());
}

TEST_F(GeneralPage, TheTestTonePlaysOnceAtTheLastValueAfterTheSliderStops)
{
    loaded();
    EXPECT_EQ(page->beepTimer.interval(), 300);
    EXPECT_TRUE(page->beepTimer.isSingleShot());
    // Each new value restarts the single-shot timer, so three quick moves end in one tone, 300 ms
    // after the last.
    for (int value : { 10, 20, 30 }) {
        page->volumeScrollBar->setValue(value);
        EXPECT_TRUE(page->beepTimer.isActive());
        EXPECT_EQ(page->volumeLabel->text(), QString::number(value));
    }
    EXPECT_EQ(m_host->count(SoundMsg::TestVolume), 0u) << "no tone while the slider moves";
    // Runs the event loop until the tone is requested. The 5000 ms limit is far above the 300 ms
    // interval, to allow for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(m_host->count(SoundMsg::TestVolume) == 1u, 5000);
    EXPECT_EQ(m_host->last(SoundMsg::TestVolume).payload, Tqn::Ipc::PayloadWriter().writeI32(30).take());
    EXPECT_FALSE(page->beepTimer.isActive());
    (void)requests();
    EXPECT_EQ(m_host->count(SoundMsg::TestVolume), 1u);
    EXPECT_EQ(m_host->count(SoundMsg::SetVolume), 0u) << "the volume itself waits for saving";
}

struct MsCase {
    const char* name;
    const char* typed;
    // The text the edit holds once it has been left.
    const char* left;
    bool message;
};

class GeneralMsEdit : public GeneralPage, public testing::WithParamInterface<MsCase> { };

TEST_P(GeneralMsEdit, TypedMillisecondsAreClampedWithTheirMessage)
{
    loaded();
    for (Kit::LineEdit* edit : { page->realtimeMsrPntEdit, page->realtimeIntervalEdit }) {
        // New for each edit, so that the count below is 0 or 1 and not a sum over both.
        Answers boxes;
        type(edit, QLatin1String(GetParam().typed));
        EXPECT_EQ(edit->text(), QLatin1String(GetParam().left));
        // Checked with ASSERT because the lines below index into the vectors.
        ASSERT_EQ(boxes.titles.size(), GetParam().message ? 1u : 0u);
        if (GetParam().message) {
            EXPECT_EQ(boxes.titles[0], "Invalid Realtime Position");
            EXPECT_EQ(boxes.texts[0],
                edit == page->realtimeMsrPntEdit ? "The \"Display Measured Point\" has to be between 50 and 10000 ms."
                                                 : "The \"Realtime Refresh Rate\" has to be between 50 and 10000 ms.");
        }
    }
}

// 20 rises to 50 and 20000 falls to 10000. An empty or non-numeric text becomes the lower limit.
// Both limits are themselves valid, so 50 and 10000 raise no message.
INSTANTIATE_TEST_SUITE_P(Rows, GeneralMsEdit,
    testing::Values(MsCase { "below", "20", "50", true }, MsCase { "above", "20000", "10000", true },
        MsCase { "empty", "", "50", true }, MsCase { "notANumber", "abc", "50", true },
        MsCase { "lowest", "50", "50", false }, MsCase { "highest", "10000", "10000", false },
        MsCase { "inside", "333", "333", false }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(GeneralPage, SavingATextThatIsNoNumberKeepsTheStoredValueAndRefuses)
{
    QSettings().setValue(QLatin1String(FieldMeasuring::kRealtimePosIntervalKey), 500);
    loaded();
    // Set without editingFinished, so the text is not corrected and save() meets 12a itself.
    page->realtimeIntervalEdit->setText(QStringLiteral("12a"));
    // A second, valid edit, to show that the refusal comes before anything is sent and not halfway
    // through.
    page->screenFlashCheck->click();
    Answers boxes;
    EXPECT_FALSE(page->save());
    EXPECT_EQ(boxes.titles, (std::vector<std::string> { "Invalid Realtime Position" }));
    EXPECT_EQ(stored(FieldMeasuring::kRealtimePosIntervalKey).toInt(), 500);
    EXPECT_EQ(page->realtimeIntervalEdit->text(), QStringLiteral("12a")) << "the page stays as it is";
    EXPECT_TRUE(requests().empty()) << "nothing is sent";
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(GeneralPage, SwitchingTheLivePositionRestoresTheLoadedNumbers)
{
    loaded();
    page->realtimeMsrPntEdit->setText(QStringLiteral("777"));
    page->realtimeIntervalEdit->setText(QStringLiteral("888"));
    // The live position is on by default, so this click switches it off and the next one on again.
    // The typed 777 and 888 are lost, and the loaded 1000 and 400 come back.
    page->realtimePosEnb->click();
    EXPECT_FALSE(page->realtimeMsrPntLabel->isEnabled());
    page->realtimePosEnb->click();
    EXPECT_TRUE(page->realtimeMsrPntLabel->isEnabled());
    EXPECT_EQ(page->realtimeMsrPntEdit->text(), QStringLiteral("1000"));
    EXPECT_EQ(page->realtimeIntervalEdit->text(), QStringLiteral("400"));
}

TEST_F(GeneralPage, AChangedLanguageGoesToTheWindowAnUnchangedOneDoesNot)
{
    loaded();
    ASSERT_TRUE(page->save());
    EXPECT_EQ(std::count(window.calls.begin(), window.calls.end(), "language Greek"), 0);
    // Forgets the calls of the first save, so the list below belongs to the second alone.
    window.calls.clear();
    page->languageCombo->setCurrentIndex(2);
    ASSERT_TRUE(page->save());
    // The language change comes after unit and flash and before the reload.
    EXPECT_EQ(window.calls, (std::vector<std::string> { "unit 3", "flash on", "language Russian", "reload" }));
}

// In another language the units and languages read in it, while the window and the host still
// learn a language by the entry's own name; a language change renames the items in place.
TEST_F(GeneralPage, InRussianTheChoicesReadInRussianAndTheWindowGetsTheEntrysName)
{
    QTranslator russian;
    ASSERT_TRUE(russian.load(QStringLiteral(":/lang/Russian.qm")));
    QCoreApplication::installTranslator(&russian);
    // Widgets learn of a new translator through posted events. Delivering them here lets the page
    // change its texts before it is loaded.
    QCoreApplication::sendPostedEvents();
    loaded();
    EXPECT_EQ(page->unitsCombo->itemText(0), QStringLiteral("Миллиметры"));
    EXPECT_EQ(page->unitsCombo->itemText(1), QStringLiteral("Дюймы"));
    EXPECT_EQ(page->languageCombo->currentText(), QStringLiteral("Греческий"));
    // A translated display text must not look like a different choice.
    EXPECT_FALSE(page->isModified());
    page->languageCombo->setCurrentIndex(2);
    ASSERT_TRUE(page->save());
    EXPECT_EQ(std::count(window.calls.begin(), window.calls.end(), "language Russian"), 1);
    QCoreApplication::removeTranslator(&russian);
    // Delivers the change back to English, which renames the items without another load().
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(page->unitsCombo->itemText(1), QStringLiteral("Inches"));
    EXPECT_EQ(page->languageCombo->itemText(0), QStringLiteral("English"));
}

// The program's own window switches the language and tells the host which one its entry runs.
class LanguageWindow : public Kit::TracelonApplication::MainWindow, public Field::SettingsWindow {
public:
    using Kit::TracelonApplication::MainWindow::MainWindow;
    // The empty overrides satisfy the interface. In this test only the language call has to do
    // real work.
    void setLengthUnit(int) override { }
    void setFlashScreen(bool) override { }
    // Passes the name to the main window's own handler, which is the code under test here.
    void updateLanguage(const QString& language) override { onUpdateLanguage(language); }
    void reloadMeasuringSettings() override { }
    void endProgram(int) override { }
    void applyDisplayFormats(const QString&) override { }
};

TEST_F(GeneralPage, AChangedLanguageReachesTheHostThroughTheWindow)
{
    QTranslator translator;
    LanguageWindow kitWindow(m_proxies.get(), &translator);
    auto* inWindow = new GeneralSettingsWidget(&kitWindow);
    inWindow->setServiceProxies(m_proxies.get());
    inWindow->load();
    ASSERT_EQ(inWindow->languageCombo->currentText(), QStringLiteral("Greek"));
    inWindow->languageCombo->setCurrentIndex(0);
    // Drops the requests made while loading, so the SetLanguage found below comes from save().
    m_host->clear();
    ASSERT_TRUE(inWindow->save());
    // Two 32-bit numbers: the program's entry first, then the language within that entry.
    EXPECT_EQ(
        m_host->last(ProgramListMsg::SetLanguage).payload, Tqn::Ipc::PayloadWriter().writeI32(0).writeI32(0).take())
        << "entry 0 runs its language 0, English";
}

TEST_F(GeneralPage, ALanguageChangeSetsTheTextsAgain)
{
    SettingsTest::BracketTranslator translator("GeneralSettingsWidget");
    QCoreApplication::installTranslator(&translator);
    // Retries while events run, because the texts are set again when the language change arrives
    // and not inside installTranslator().
    QTRY_COMPARE(page->unitsGroup->title(), QStringLiteral("[Units]"));
    EXPECT_EQ(page->realtimeIntervalLabel->text(), QStringLiteral("[Realtime Refresh Rate]"));
    QCoreApplication::removeTranslator(&translator);
    QTRY_COMPARE(page->unitsGroup->title(), QStringLiteral("Units"));
}

// The supervisor starts the program again when it ends with 3: only a changed VNC flag ends the
// program, and only after everything else was written.
TEST_F(GeneralPage, AChangedVncFlagEndsTheProgramWithThreeAfterTheSave)
{
    loaded();
    // The host reports VNC as off, so one click makes it differ from the loaded flag.
    page->vncSupportCheck->click();
    page->mirroredPlaneWarningCheckBox->click();
    page->languageCombo->setCurrentIndex(0);
    ASSERT_TRUE(page->save());
    EXPECT_EQ(m_host->last(SettingsMsg::SetVncSupport).payload, QByteArray::fromHex("01"));
    EXPECT_EQ(stored(K::kShowPlaneMirroredWarning), QVariant(true));
    // The reload is recorded after exit 3, so save() carries on once it has asked for the end.
    // Unit, flash and language come before it.
    EXPECT_EQ(
        window.calls, (std::vector<std::string> { "unit 3", "flash on", "language English", "exit 3", "reload" }));
}

TEST_F(GeneralPage, AnUnchangedVncFlagKeepsTheProgramRunning)
{
    loaded();
    page->vncSupportCheck->click();
    // The second click restores the loaded flag. What counts is the difference from that flag, not
    // whether the box was touched.
    page->vncSupportCheck->click();
    ASSERT_TRUE(page->save());
    EXPECT_EQ(std::count(window.calls.begin(), window.calls.end(), "exit 3"), 0);
}

} // namespace general_settings_test
} // namespace
