// The tube check screen offscreen: the inspection models and their layouts, the comparison
// tables with colours, icons and "n.a.", the overall verdict, the bend columns fitted to the
// table, the models dropped with the data, and both exports through the file question.

#include <gtest/gtest.h>

#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>

#include "TubeCheckFixtures.h"
#include "base/text/Units.h"
#include "core/ProcessState.h"
#include "kit/BrowseDlg.h"
#include "kit/MsgBox.h"
#include "modes/tube/TubeCheckFrame.h"
#include "modes/tube/TubeCsv.h"
#include "modes/tube/TubeTableModel.h"

namespace {
namespace tube_check_frame_test {

using FieldModes::TubeCheckFrame;
using FieldModes::TubeTableModel;
using FieldModes::TubeCheck::ComparisonCellWidget;

// Runs the tube check screen on a measured tube and a slightly shifted master whose second bend is
// missing. A test hands over the data, has the comparison filled and opens the inspect page, then
// clicks or switches tabs and reads the models, cell widgets and exported files. The inspection
// tables are views over a tube model, while the comparison tables hold a widget per cell. Device
// folders, rotation type and the two dialog hooks are state outside the screen, so they are set up
// for a test and the folders and hooks are reset after it.
class CheckScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The folder functions capture this fixture, so the process state has to be reset before
        // the fixture goes away.
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.filePath(QStringLiteral("projects")); },
            [this] { return m_dir.filePath(QStringLiteral("settings")); } });
        // The rotation type is not part of the tube data, so it is set here and not left to what
        // ran before.
        TqnSD::setTubeRotationType(0);
        m_data = TubeCheckTest::checkData(3, true);
        // The master's second bend is missing.
        m_data.master.resetSection(1);
        m_frame.resize(778, 508);
        m_frame.show();
    }
    void TearDown() override
    {
        Kit::BrowseDlg::setFileDialogHook({});
        Kit::MsgBox::setExecHook({});
        FieldCore::resetProcessState();
    }
    // The order counts: the data has to be in place before the comparison is built from it. Tests
    // of the empty screen leave this call out.
    void fill()
    {
        m_frame.setTubeCheckData(&m_data);
        m_frame.updateComparison();
        m_frame.showInspectPage();
    }
    // Null when the view has no model or one of another type, so tests assert on the result before
    // they use it.
    const TubeTableModel* model(QTableView* view) { return dynamic_cast<const TubeTableModel*>(view->model()); }
    // Null for an empty cell and for a cell that holds a plain label, such as the "n.a." ones.
    ComparisonCellWidget* cell(QTableWidget* t, int r, int c)
    {
        return qobject_cast<ComparisonCellWidget*>(t->cellWidget(r, c));
    }

    QTemporaryDir m_dir;
    // The screen is given a pointer to this data. Being declared earlier, the data is destroyed
    // after the screen.
    TqnSD::MsrTubeCheckData m_data;
    TubeCheckFrame m_frame;
};

TEST_F(CheckScreen, StartsOnTheLraTabWithTangentsAndNoModel)
{
    EXPECT_EQ(m_frame.objectName(), QStringLiteral("TubeCheckFrameClass"));
    EXPECT_EQ(m_frame.stackedWidget->currentIndex(), 0);
    // Both radio buttons are checked at once, so the choices on the two tabs do not exclude each
    // other.
    EXPECT_TRUE(m_frame.tangentPointsLraRadio->isChecked());
    EXPECT_TRUE(m_frame.tangentPointsXyzRadio->isChecked());
    EXPECT_FALSE(m_frame.inspectBendsTable->verticalHeader()->isVisible());
    EXPECT_EQ(m_frame.inspectBendsTable->model(), nullptr);
    EXPECT_EQ(m_frame.inspectionTabWidget->tabText(0), QStringLiteral("LRA"));
    EXPECT_EQ(m_frame.exportBendsButton->text(), QStringLiteral("Export..."));
    EXPECT_EQ(m_frame.exportBendsButton->minimumSize(), QSize(120, 48));
    // This is the text before any data is set. Once a comparison has run without data the label
    // reads "Fail".
    EXPECT_EQ(m_frame.overallPassFailTextLabel->text(), QStringLiteral("Pass"));
}

TEST_F(CheckScreen, InspectionModelsFollowTheRadioButtons)
{
    fill();
    ASSERT_NE(model(m_frame.inspectBendsTable), nullptr);
    EXPECT_EQ(model(m_frame.inspectBendsTable)->layout(), TubeTableModel::TangentLra);
    EXPECT_EQ(model(m_frame.inspectPointsTable)->layout(), TubeTableModel::TangentXyz);
    // The first straight runs from x = 0 to its tangent point at x = 100. With a bend radius of 20
    // the straights would meet at x = 120, which is the length expected below after the switch to
    // intersection points.
    EXPECT_EQ(model(m_frame.inspectBendsTable)->text(0, 1, false), QStringLiteral("100.0"));
    // A real click is used, so the connection from the button to the table is tested too. The
    // model is fetched anew afterwards, as the screen may have replaced it.
    QTest::mouseClick(m_frame.intersectionPointsLraRadio, Qt::LeftButton);
    ASSERT_TRUE(m_frame.intersectionPointsLraRadio->isChecked());
    EXPECT_EQ(model(m_frame.inspectBendsTable)->layout(), TubeTableModel::IntersectionLra);
    EXPECT_EQ(model(m_frame.inspectBendsTable)->text(0, 1, false), QStringLiteral("120.0"));
    QTest::mouseClick(m_frame.intersectionPointsXyzRadio, Qt::LeftButton);
    // The other tab follows its own radio button.
    EXPECT_EQ(model(m_frame.inspectPointsTable)->layout(), TubeTableModel::IntersectionXyz);
}

TEST_F(CheckScreen, ComparisonCellsShowVerdictsByColourAndIcon)
{
    fill();
    EXPECT_EQ(m_frame.overallPassFailTextLabel->text(), QStringLiteral("Fail"));
    QTableWidget* tangent = m_frame.compareTangentPointsTable;
    // Three straights with two ends make six rows; row 1, "1b", is the far end of the first
    // straight.
    ASSERT_EQ(tangent->rowCount(), 6);
    ASSERT_EQ(tangent->columnCount(), 4);
    EXPECT_EQ(tangent->verticalHeaderItem(1)->text(), QStringLiteral("1b"));
    EXPECT_EQ(tangent->horizontalHeaderItem(3)->text(), QStringLiteral("3D deviation"));
    // Both tubes start at the origin, so row 0 deviates by 0 and passes. The first straight ends
    // at x = 100 in the measured tube and at 100.3 in the master, so row 1 shows 0.3 and fails.
    ComparisonCellWidget* pass = cell(tangent, 0, 3);
    ComparisonCellWidget* fail = cell(tangent, 1, 3);
    ASSERT_NE(pass, nullptr);
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(pass->textLabel->styleSheet(), QStringLiteral("QLabel { color : green; }"));
    // The icon is checked apart from the colour, so the verdict does not rest on colour alone.
    EXPECT_FALSE(pass->iconLabel->pixmap().isNull());
    EXPECT_EQ(fail->textLabel->styleSheet(), QStringLiteral("QLabel { color : red; }"));
    EXPECT_EQ(fail->textLabel->text(), QStringLiteral("0.3"));
    // No tolerance for intersection points: default colour, no icon.
    ComparisonCellWidget* plain = cell(m_frame.compareIntersectionPointsTable, 1, 3);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->textLabel->styleSheet().isEmpty());
    EXPECT_TRUE(plain->iconLabel->pixmap().isNull());
    // Overall: measured, master, deviation.
    EXPECT_EQ(m_frame.compareOverallTable->rowHeight(0), 36);
    EXPECT_EQ(m_frame.compareOverallTable->verticalHeaderItem(1)->text(), QStringLiteral("A-Z distance"));
}

TEST_F(CheckScreen, MissingBendsShowNotApplicableButNotOnTheLastRow)
{
    fill();
    QTableWidget* bends = m_frame.compareBendsTable;
    ASSERT_EQ(bends->rowCount(), 3);
    // Columns 2 to 4 depend on the bend that follows a section. Row 1 has such a bend in the
    // measured tube but not in the master, hence "n.a.". Row 2 is the last section, where no bend
    // can follow, so its label stays empty.
    for (int c = 2; c < 5; ++c) {
        auto* na = qobject_cast<QLabel*>(bends->cellWidget(1, c));
        ASSERT_NE(na, nullptr);
        EXPECT_EQ(na->text(), QStringLiteral("n.a."));
        EXPECT_EQ(na->styleSheet(), QStringLiteral("QLabel { color : grey; }"));
        auto* last = qobject_cast<QLabel*>(bends->cellWidget(2, c));
        ASSERT_NE(last, nullptr);
        EXPECT_TRUE(last->text().isEmpty());
    }
    // The first section's rotation compares 0 with 0.
    ComparisonCellWidget* rotation = cell(bends, 0, 2);
    ASSERT_NE(rotation, nullptr);
    // Zero against zero is a valid comparison, so the cell shows a number and not "n.a.".
    EXPECT_EQ(rotation->textLabel->text(), QStringLiteral("0.00"));
}

TEST_F(CheckScreen, TheBendColumnsAreFittedWhenTheTabShows)
{
    fill();
    m_frame.showComparePage();
    m_frame.comparisonTabWidget->setCurrentIndex(3);
    // Pending show and resize events have to run before the column widths can be read.
    QApplication::processEvents();
    QHeaderView* header = m_frame.compareBendsTable->horizontalHeader();
    // Fixed columns cannot be dragged by the user, so their widths come from the screen's own
    // fitting.
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(m_frame.compareBendsTable->horizontalHeaderItem(1)->text(), QStringLiteral("Intersection length"));
    const QFontMetrics metrics(header->font());
    // The longest header sets the need: a column must hold its text in the header's font and 8
    // pixels besides.
    for (int k = 0; k < 5; ++k)
        EXPECT_GE(header->sectionSize(k),
            metrics.horizontalAdvance(m_frame.compareBendsTable->horizontalHeaderItem(k)->text()) + 8);
}

TEST_F(CheckScreen, ALanguageChangeRefillsTheComparisonAndTheTexts)
{
    fill();
    // The text and the table are emptied by hand, so whatever is there afterwards was put back by
    // the event. No translator is installed, so the same English text returns.
    m_frame.exportBendsButton->setText(QString());
    m_frame.compareOverallTable->clear();
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers at once, so the results can be read on the next line.
    QApplication::sendEvent(&m_frame, &change);
    EXPECT_EQ(m_frame.exportBendsButton->text(), QStringLiteral("Export..."));
    EXPECT_NE(m_frame.compareOverallTable->cellWidget(0, 0), nullptr);
}

TEST_F(CheckScreen, ClearedDataDropsTheModelsAndEmptiesTheTables)
{
    fill();
    // Null is a valid argument and means that there is no data. The comparison still has to be
    // updated after it, as in the filling order.
    m_frame.setTubeCheckData(nullptr);
    m_frame.updateComparison();
    EXPECT_EQ(m_frame.inspectBendsTable->model(), nullptr);
    EXPECT_EQ(m_frame.inspectPointsTable->model(), nullptr);
    // The cells and the column headers both go, so no old value or title is left beside the new
    // state.
    EXPECT_EQ(m_frame.compareTangentPointsTable->cellWidget(0, 0), nullptr);
    EXPECT_EQ(m_frame.compareTangentPointsTable->horizontalHeaderItem(0), nullptr);
    // Without data there is no proof of a good tube, so the verdict is "Fail".
    EXPECT_EQ(m_frame.overallPassFailTextLabel->text(), QStringLiteral("Fail"));
    // Nothing to export: the file question is never asked.
    int asked = 0;
    Kit::BrowseDlg::setFileDialogHook([&](const Kit::BrowseDlg::FileQuestion&) {
        ++asked;
        return QString();
    });
    // One export button from the inspection and one from the comparison are tried, as both have to
    // notice the missing data.
    m_frame.exportCsvBendsButton->click();
    m_frame.exportOverallButton->click();
    EXPECT_EQ(asked, 0);
}

TEST_F(CheckScreen, ExportsWriteTheCurrentTabAndAFailureKeepsTheOldFile)
{
    fill();
    const QString path = m_dir.filePath(QStringLiteral("check.csv"));
    QString caption;
    // The hook answers with the same path for both exports, so the second one overwrites the
    // first.
    Kit::BrowseDlg::setFileDialogHook([&](const Kit::BrowseDlg::FileQuestion& q) {
        caption = q.caption;
        return path;
    });
    m_frame.showComparePage();
    m_frame.comparisonTabWidget->setCurrentIndex(1);
    // Whichever button: the tab decides.
    m_frame.exportBendsButton->click();
    EXPECT_EQ(caption, QStringLiteral("Export tube comparison file"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The expected bytes come from the CSV function itself. The test therefore fixes which tab is
    // exported and which verdict words go in, not the CSV format.
    EXPECT_EQ(file.readAll(),
        FieldModes::comparisonCsv(
            m_data, FieldModes::TubeComparisonTab::TangentPoints, QStringLiteral("Pass"), QStringLiteral("Fail")));
    // The same QFile is opened again below, and opening a file that is still open fails.
    file.close();
    m_frame.showInspectPage();
    // The page now decides the kind of export: the same path receives the inspection data under
    // another caption.
    m_frame.exportCsvBendsButton->click();
    EXPECT_EQ(caption, QStringLiteral("Export tube data file"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray inspection = file.readAll();
    file.close();
    EXPECT_TRUE(inspection.startsWith("\"Section\";\"Length\""));
    // A folder that is not there: the box says which file, and the earlier export stays.
    const QString blocked = m_dir.filePath(QStringLiteral("gone/blocked.csv"));
    Kit::BrowseDlg::setFileDialogHook([&](const Kit::BrowseDlg::FileQuestion&) { return blocked; });
    QString shown;
    Kit::MsgBox::setExecHook([&](Kit::MsgBox& box) {
        shown = box.windowTitle() + QLatin1Char('|') + box.textLabel->text();
        return 0;
    });
    m_frame.exportCsvBendsButton->click();
    EXPECT_EQ(shown, QStringLiteral("Cannot save file|Cannot write to file '%1'.").arg(blocked));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The contents are compared with the bytes read earlier, so the failed export did not touch
    // the file written before it.
    EXPECT_EQ(file.readAll(), inspection);
}

} // namespace tube_check_frame_test
} // namespace
