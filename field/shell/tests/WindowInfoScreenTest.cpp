// The window's Info buttons and its Info screen: the measuring and edit pages' Info opens the
// report pages at the sketches (from the first), the door page's at the information page; the
// page left is kept to come back to. The Info screen holds the measurement exactly while it is
// shown, and lets go of one that the window replaces meanwhile.

#include "shell/Tracelon8_3D.h"

#include "core/PageId.h"
#include "core/ProcessState.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "settings/MsrAttrFrame.h"
#include "transfer/ReportInfoFrame.h"
#include "transfer/ReportTextPage.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"

#include "shell/tests/SettingsSnapshot.h"

#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QPushButton>

#include <memory>
#include <string>

namespace {
namespace window_info_screen_test {

using FieldShell::Tracelon8_3D;

std::unique_ptr<TqnSD::MsrDataModel> measurement()
{
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"SN-1", 1700000000, false);
    model->layers().addLayer(u"A");
    TqnSD::MsrReportContent items;
    items.textBlocks = { { "Terms", "" } };
    model->setReportItems(items);
    model->clearChanged();
    return model;
}

class InfoScreen : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.path(); }, [this] { return m_dir.path(); } });
        Kit::MsgBox::setExecHook([](Kit::MsgBox&) { return int(Kit::MsgBox::Ok); });
        window = std::make_unique<Tracelon8_3D>(nullptr, nullptr);
    }
    void TearDown() override
    {
        window.reset();
        Kit::MsgBox::setExecHook({});
        FieldCore::resetProcessState();
    }
    QAbstractButton* button(const char* name) const
    {
        return window->findChild<QAbstractButton*>(QLatin1StringView(name));
    }
    FieldTransfer::ReportInfoFrame& screen() const { return *window->form().reportInfoFrame; }
    // From the edit page to the report information page, through the sketches.
    void enterInfoScreen()
    {
        window->showPage(FieldCore::kEditPage, true);
        button("editInfoButton")->click();
        ASSERT_EQ(window->currentPage(), FieldCore::kReportSketchPage);
        button("sketchEditContinueButton")->click();
        ASSERT_EQ(window->currentPage(), FieldCore::kReportInfoPage);
    }

    QTemporaryDir m_dir;
    ShellTest::SettingsSnapshot m_savedSettings { "LastSketchIndex", "SignatureDisclaimer" };
    std::unique_ptr<Tracelon8_3D> window;
};

struct InfoRow {
    const char* name;
    const char* button;
    int from;
    // Measuring restarts when the report pages close; without a device that fails and the
    // report page stays.
    bool closeComesBack;
};

class InfoButton : public InfoScreen, public testing::WithParamInterface<InfoRow> { };

TEST_P(InfoButton, OpensTheSketchesFromTheFirstAndKeepsThePageToComeBackTo)
{
    window->setMeasurement(measurement());
    window->showPage(GetParam().from, true);
    QSettings().setValue(QStringLiteral("LastSketchIndex"), 4);
    button(GetParam().button)->click();
    EXPECT_EQ(window->currentPage(), FieldCore::kReportSketchPage);
    EXPECT_EQ(QSettings().value(QStringLiteral("LastSketchIndex")).toInt(), 0);
    ASSERT_FALSE(window->pageHistory().empty());
    EXPECT_EQ(window->pageHistory().back(), GetParam().from);
    EXPECT_EQ(window->reportReturn().window, window.get());
    EXPECT_EQ(screen().measurement(), nullptr) << "the Info screen is not shown yet";
    button("sketchEditCloseButton")->click();
    EXPECT_EQ(window->currentPage(), GetParam().closeComesBack ? GetParam().from : int(FieldCore::kReportSketchPage));
}

INSTANTIATE_TEST_SUITE_P(Pages, InfoButton,
    testing::Values(InfoRow { "Measuring", "msrAllInfoButton", FieldCore::kStandardMsrPage, false },
        InfoRow { "Edit", "editInfoButton", FieldCore::kEditPage, true }),
    [](const testing::TestParamInfo<InfoRow>& row) { return std::string(row.param.name); });

TEST_F(InfoScreen, WithoutAMeasurementTheInfoButtonDoesNothing)
{
    window->showPage(FieldCore::kEditPage, true);
    const std::size_t history = window->pageHistory().size();
    button("editInfoButton")->click();
    EXPECT_EQ(window->currentPage(), FieldCore::kEditPage);
    EXPECT_EQ(window->pageHistory().size(), history);
}

TEST_F(InfoScreen, HoldsTheMeasurementOnlyWhileShownAndItsEditsLandInIt)
{
    window->setMeasurement(measurement());
    enterInfoScreen();
    TqnSD::MsrDataModel* shown = window->measurement();
    EXPECT_EQ(screen().measurement(), shown);
    EXPECT_TRUE(screen().projectInfoFrame->allowSaveAsDefault()) << "no hand-over: templates editable";
    ASSERT_EQ(screen().customInfoWidget->frames().size(), 1u);
    auto* block = dynamic_cast<FieldTransfer::ReportTextBlockWidget*>(screen().customInfoWidget->frames()[0]->item());
    ASSERT_NE(block, nullptr);
    QTest::keyClicks(block->titleEdit, QStringLiteral(" and care"));
    EXPECT_TRUE(shown->isModified());

    button("sketchBackButton")->click();
    EXPECT_EQ(window->currentPage(), FieldCore::kReportSketchPage);
    EXPECT_EQ(screen().measurement(), nullptr);
    EXPECT_EQ(screen().measurementInfoFrame->attrList(), nullptr);
    EXPECT_EQ(shown->reportItems().textBlocks[0].title, "Terms and care");
}

TEST_F(InfoScreen, AMeasurementReplacedWhileShownIsLetGoFirst)
{
    window->setMeasurement(measurement());
    enterInfoScreen();
    ASSERT_NE(screen().measurement(), nullptr);
    // A hand-over replaces the window's measurement while the screen shows the old one.
    window->setMeasurement(measurement());
    EXPECT_EQ(screen().measurement(), nullptr);
    EXPECT_EQ(screen().measurementInfoFrame->attrList(), nullptr);
    EXPECT_TRUE(screen().customInfoWidget->frames().empty());
}

} // namespace window_info_screen_test
} // namespace
