// The General page against the real device host with the simulated arm: what the page loads is
// what the host holds, and what it saves the host keeps, the elevation alarms in the calibration
// file of the device's data folder.

#include "settings/GeneralSettingsWidget.h"
#include "settings/MsrSettingsWidget.h"
#include "settings/SettingsWindow.h"

#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "core/ProcessState.h"
#include "kit/tests/KitHostSupport.h"
#include "measurement/calibration/MsrCalib.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QScrollBar>

#include <memory>
#include <string>
#include <vector>

namespace {
namespace general_arm_test {

// Stands in for the program's main window and parents the pages. The unit, reload and exit calls
// are kept as text in the order they come, so a test can check what a save asked of the window;
// the other calls are dropped.
class Window : public QWidget, public Field::SettingsWindow {
public:
    void setLengthUnit(int unit) override { calls.push_back("unit " + std::to_string(unit)); }
    void setFlashScreen(bool) override { }
    void updateLanguage(const QString&) override { }
    void reloadMeasuringSettings() override { calls.push_back("reload"); }
    void endProgram(int code) override { calls.push_back("exit " + std::to_string(code)); }
    void applyDisplayFormats(const QString&) override { }
    std::vector<std::string> calls;
};

// Runs a General page against a started host. The page gets a bare pointer to the proxies, so it
// is deleted before the base class takes the host down, and before the window that is its parent.
// If the host fails to start, page is still null and deleting it does nothing.
class GeneralArm : public KitTest::RealHost {
protected:
    void SetUp() override
    {
        KitTest::RealHost::SetUp();
        QSettings().clear();
        // A fatal failure inside a helper only leaves the helper; the wrapper makes SetUp stop as
        // well.
        ASSERT_NO_FATAL_FAILURE(startHost("status 5 0\n"));
        page = new Field::GeneralSettingsWidget(&window);
        page->setServiceProxies(m_proxies.get());
    }
    void TearDown() override
    {
        delete page;
        QSettings().clear();
        KitTest::RealHost::TearDown();
    }
    // Reads the file from disk without asking the host, so it shows what was really written. Gives
    // null if the file cannot be opened; the caller owns the result.
    std::unique_ptr<TqnSD::MsrCalib> storedCalibration() const
    {
        QFile file(QString::fromStdString(dataFile("Tracelon.tqn8Cal").string()));
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        return std::unique_ptr<TqnSD::MsrCalib>(TqnSD::MsrCalib::fromBytes(file.readAll()));
    }

    Window window;
    Field::GeneralSettingsWidget* page = nullptr;
};

TEST_F(GeneralArm, WhatIsSavedTheHostKeepsAndTheAlarmsBecomePermanent)
{
    page->load();
    const std::shared_ptr<TqnSD::MsrCalib> before = m_proxies->encoders->loadCalibration(false);
    ASSERT_TRUE(before);
    EXPECT_EQ(page->elevationMinAlarmCheck->isChecked(), before->eleMinAlarm);
    EXPECT_EQ(page->screenFlashCheck->isChecked(), m_proxies->settings->getFlashScreen());
    EXPECT_EQ(page->volumeScrollBar->value(), m_proxies->sound->getVolume());
    EXPECT_FALSE(page->isModified());

    page->elevationMinAlarmCheck->click();
    page->screenFlashCheck->click();
    // Picks a volume that differs from the present one: 30 becomes 31, anything else becomes 30.
    // Otherwise the save might have no volume change to carry.
    const int volume = page->volumeScrollBar->value() == 30 ? 31 : 30;
    page->volumeScrollBar->setValue(volume);
    EXPECT_TRUE(page->isModified());
    ASSERT_TRUE(page->save());

    EXPECT_EQ(m_proxies->settings->getFlashScreen(), page->screenFlashCheck->isChecked());
    EXPECT_EQ(m_proxies->sound->getVolume(), volume);
    // The host is asked again after the save: the minimum alarm must be flipped and the maximum
    // alarm, which was not clicked, must be as before.
    const std::shared_ptr<TqnSD::MsrCalib> held = m_proxies->encoders->loadCalibration(false);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->eleMinAlarm, !before->eleMinAlarm);
    EXPECT_EQ(held->eleMaxAlarm, before->eleMaxAlarm);
    const std::unique_ptr<TqnSD::MsrCalib> stored = storedCalibration();
    ASSERT_TRUE(stored) << "the host wrote the calibration to its data folder";
    EXPECT_EQ(stored->eleMinAlarm, !before->eleMinAlarm);
    // Only the last call is checked, so the reload must come after whatever else the save tells
    // the window.
    EXPECT_EQ(window.calls.back(), "reload");
    page->load();
    EXPECT_FALSE(page->isModified()) << "the page loads back what it saved";
}

TEST_F(GeneralArm, UnchangedAlarmsLeaveTheCalibrationFileAlone)
{
    page->load();
    // The host may or may not have a calibration file at this point, so both its presence and its
    // bytes are noted before the save.
    const bool existedBefore = QFile::exists(QString::fromStdString(dataFile("Tracelon.tqn8Cal").string()));
    const QByteArray before = [&] {
        QFile file(QString::fromStdString(dataFile("Tracelon.tqn8Cal").string()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // A change that has nothing to do with the alarms gives the save something to write. The
    // settings were cleared, so one click turns the warning on and true is expected below.
    page->mirroredPlaneWarningCheckBox->click();
    ASSERT_TRUE(page->save());
    QFile file(QString::fromStdString(dataFile("Tracelon.tqn8Cal").string()));
    EXPECT_EQ(file.exists(), existedBefore);
    if (existedBefore) {
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
    }
    EXPECT_EQ(QSettings().value(QStringLiteral("ShowPlaneMirroredWarning")), QVariant(true));
}

// The motion levels live in the host: the page shows what it holds and the host keeps what the
// page saves.
TEST_F(GeneralArm, TheMeasurePagesMotionLevelsAreTheHosts)
{
    // The folders are given as functions that use this fixture, so they are set before the page is
    // built and reset at the end of the test.
    FieldCore::setDeviceBaseFolders({ [this] { return QString::fromStdString(file("projects").string()); },
        [this] { return QString::fromStdString(file("settings").string()); } });
    Field::MsrSettingsWidget measure(&window);
    measure.setServiceProxies(m_proxies.get());
    measure.load();
    int32_t hit = -1;
    int32_t plane = -1;
    m_proxies->encoders->getMotionSensitivity(hit, plane);
    // A level above 0 shows as a ticked box.
    EXPECT_EQ(measure.hitDetectionCheckBox->isChecked(), hit > 0);
    EXPECT_EQ(measure.inclinationChangeCheckBox->isChecked(), plane > 0);
    EXPECT_FALSE(measure.isModified());
    // Takes 6, or 7 if the host already holds 6, so the new level is a real change.
    const int newHit = hit == 6 ? 7 : 6;
    measure.hitDetectionCheckBox->setChecked(true);
    measure.hitDetectionScrollBar->setValue(newHit);
    measure.inclinationChangeCheckBox->setChecked(true);
    measure.inclinationChangeScrollBar->setValue(2);
    EXPECT_TRUE(measure.isModified());
    ASSERT_TRUE(measure.save());
    // The same two variables are filled again from the host, so the checks below compare its
    // values and not the page's.
    m_proxies->encoders->getMotionSensitivity(hit, plane);
    EXPECT_EQ(hit, newHit);
    EXPECT_EQ(plane, 2);
    EXPECT_FALSE(measure.isModified());
    FieldCore::resetProcessState();
}

} // namespace general_arm_test
} // namespace
