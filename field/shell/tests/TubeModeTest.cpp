// The tube mode in the window: the check screen inside the tube check frame, the Tube settings
// page, the tube popup menu, and the entries that let Next write the check data and open the
// check screen on the measurement's tube.

#include "shell/Startup.h"
#include "shell/Tracelon8_3D.h"

#include "core/DeviceFolders.h"
#include "core/PageFrames.h"
#include "core/PageId.h"
#include "core/ProcessState.h"
#include "kit/tests/KitTestSupport.h"
#include "measurement/MsrDataModel.h"
#include "measurement/TubeCheckData.h"
#include "modes/tube/TubeCheckFrame.h"
#include "modes/tube/TubeSettings.h"
#include "settings/SetupFrame.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableView>

namespace {
namespace tube_mode_test {

using FieldShell::Tracelon8_3D;

class TubeMode : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.filePath(QStringLiteral("projects")); },
            [this] { return m_dir.filePath(QStringLiteral("settings")); } });
        FieldShell::addTubeModeEntries(m_window);
    }
    void TearDown() override { FieldCore::resetProcessState(); }

    QTemporaryDir m_dir;
    KitTest::BoxRecorder m_boxes { [](Kit::MsgBox&) { return int(Kit::MsgBox::No); } };
    Tracelon8_3D m_window { nullptr, nullptr };
};

TEST_F(TubeMode, TheWindowHoldsTheCheckScreenTheSettingsPageAndTheMenu)
{
    auto* check = m_window.form().tubeCheckFrame->findChild<FieldModes::TubeCheckFrame*>();
    ASSERT_NE(check, nullptr);
    Field::SetupFrame* setup = m_window.form().setupFrame;
    auto* page = qobject_cast<FieldModes::TubeSettingsWidget*>(setup->pages[Field::kTubeSettings]);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("tubeSettingsWdg"));
    EXPECT_EQ(setup->settingsWidget(Field::kTubeSettings), page);
    EXPECT_NE(qobject_cast<FieldModes::TubePopupMenu*>(m_window.popupMenu("TubePopupMenu")), nullptr);
    const FieldShell::SpecialModeEntries& e = m_window.specialModes();
    EXPECT_TRUE(e.makeTubeState && e.isTubeState && e.tubeNextSection && e.updateTubeCheckData && e.showTubeCheck);
    // No measuring runs: no tube state.
    EXPECT_FALSE(e.isTubeState(m_window));
}

TEST_F(TubeMode, ShowingTheCheckGivesTheFrameTheMeasurementsTubeAndClearingDropsIt)
{
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"SN-1", 1700000000, false);
    auto* data = new TqnSD::MsrTubeCheckData();
    data->master.addSection(Ulv::Vec3(0, 0, 0), Ulv::Vec3(100, 0, 0));
    data->master.addSection(Ulv::Vec3(120, 20, 0), Ulv::Vec3(120, 100, 0));
    data->measured = data->master;
    model->setTubeCheckData(data);
    m_window.setMeasurement(std::move(model));
    auto* check = m_window.form().tubeCheckFrame->findChild<FieldModes::TubeCheckFrame*>();
    const FieldShell::SpecialModeEntries& e = m_window.specialModes();
    EXPECT_EQ(e.showTubeCheck(m_window, true), 2);
    EXPECT_EQ(check->tubeCheckData(), m_window.measurement()->tubeCheckData());
    EXPECT_NE(check->inspectBendsTable->model(), nullptr);
    // The window's Check button turns the frame to its comparison page.
    m_window.findChild<QAbstractButton*>(QStringLiteral("tubeCheckCompareButton"))->click();
    EXPECT_EQ(check->stackedWidget->currentIndex(), 1);
    EXPECT_EQ(e.showTubeCheck(m_window, false), 0);
    EXPECT_EQ(check->tubeCheckData(), nullptr);
    EXPECT_EQ(check->inspectBendsTable->model(), nullptr);
}

// The measurement closed while the check page shows its tube, by whatever takes the window to its
// start page (a page's button, the question after "Connection Lost" answered No): the frame lets
// go of the tube before the measurement goes, so that nothing reads the freed sections after.
struct CloseRow {
    const char* name;
    bool connectionLost;
};

void PrintTo(const CloseRow& row, std::ostream* os)
{
    *os << row.name;
}

class TubeCheckClosed : public TubeMode, public testing::WithParamInterface<CloseRow> { };

TEST_P(TubeCheckClosed, LetsTheFrameGoOfTheTubeFirst)
{
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"SN-1", 1700000000, false);
    auto* data = new TqnSD::MsrTubeCheckData();
    data->master.addSection(Ulv::Vec3(0, 0, 0), Ulv::Vec3(100, 0, 0));
    data->master.addSection(Ulv::Vec3(120, 20, 0), Ulv::Vec3(120, 100, 0));
    data->measured = data->master;
    model->setTubeCheckData(data);
    model->clearModified();
    m_window.setMeasurement(std::move(model));
    m_window.showPage(FieldCore::kTubeCheckPage, true);
    auto* check = m_window.form().tubeCheckFrame->findChild<FieldModes::TubeCheckFrame*>();
    ASSERT_NE(check, nullptr);
    ASSERT_EQ(m_window.specialModes().showTubeCheck(m_window, true), 2);
    ASSERT_EQ(check->tubeCheckData(), m_window.measurement()->tubeCheckData());
    if (GetParam().connectionLost) {
        ASSERT_TRUE(QMetaObject::invokeMethod(&m_window, "on_penConnectionLost", Qt::DirectConnection));
        ASSERT_TRUE(TqnTest::waitUntil([&] {
            QCoreApplication::processEvents();
            return m_window.currentPage() == FieldCore::kSplashPage;
        }));
        ASSERT_FALSE(m_boxes.boxes.empty());
        EXPECT_EQ(m_boxes.boxes[0].title, QStringLiteral("Connection Lost"));
    }
    else {
        m_window.showPage(FieldCore::kSplashPage, true);
        ASSERT_EQ(m_window.currentPage(), FieldCore::kSplashPage);
    }
    EXPECT_EQ(m_window.measurement(), nullptr);
    EXPECT_EQ(check->tubeCheckData(), nullptr);
    EXPECT_EQ(check->inspectBendsTable->model(), nullptr);
    // What the frame shows next reads nothing of the measurement that went.
    check->updateComparison();
    check->repaint();
}

INSTANTIATE_TEST_SUITE_P(Rows, TubeCheckClosed,
    testing::Values(CloseRow { "ByTheStartPage", false }, CloseRow { "AfterConnectionLostAnsweredNo", true }),
    [](const testing::TestParamInfo<CloseRow>& row) { return std::string(row.param.name); });

} // namespace tube_mode_test
} // namespace
