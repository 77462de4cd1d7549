// The relative-position report dialog: its tables with their labels and deviations, a typed
// reference stored in millimetres, the fit refused for references too close together, the
// master-data import (taken, or refused with nothing changed) and the export written beside
// and renamed, a failed one reported.

#include "transfer/QcRelativePositionReportDlg.h"

#include "core/ProcessState.h"
#include "kit/BrowseDlg.h"
#include "kit/MsgBox.h"

#include "base/files/FileHelpers.h"
#include "base/text/Units.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <string>
#include <vector>

namespace {
namespace qc_report_dlg_test {

using FieldTransfer::QcPoint;
using FieldTransfer::QcRelativePositionReportDlg;

// Drives the real dialog with nobody at the screen. Each test builds it from four points, fills
// the tables itself and then types into them or clicks a button. Two hooks answer the modal
// windows: the one for message boxes records the title and returns Ok, the one for the file
// browser returns whatever path chosen holds at that moment, so a test must set chosen before the
// click. Hooks, unit index and device folders belong to the process, which is why TearDown puts
// them back.
class ReportDlg : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.path(); }, [this] { return m_dir.path(); } });
        Tqn::setCurrentUnitIndex(0);
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            titles.push_back(box.windowTitle().toStdString());
            return int(Kit::MsgBox::Ok);
        });
        Kit::BrowseDlg::setFileDialogHook([this](const Kit::BrowseDlg::FileQuestion&) { return chosen; });
    }
    void TearDown() override
    {
        Kit::BrowseDlg::setFileDialogHook({});
        Kit::MsgBox::setExecHook({});
        Tqn::setCurrentUnitIndex(0);
        FieldCore::resetProcessState();
    }
    static FieldTransfer::QcRelativePositionInput input(bool bends = true)
    {
        // Start and end of two sections. Their axes meet at (150, 0, 0), 50 from both facing ends,
        // so a quarter bend of radius 50 joins them.
        return { { { 0, 0, 0 }, { 100, 0, 0 }, { 150, 50, 0 }, { 150, 200, 0 } }, bends };
    }
    QString file(const char* name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QLatin1String(name));
        EXPECT_TRUE(Tqn::writeWholeFile(path, bytes, nullptr));
        return path;
    }

    QTemporaryDir m_dir;
    QString chosen;
    std::vector<std::string> titles;
};

TEST_F(ReportDlg, TheTablesLabelThePointsAndShowTheDeviations)
{
    QcRelativePositionReportDlg dlg(input());
    dlg.fillPositionTable();
    dlg.fillBendsTable();
    QTableWidget* table = dlg.positionTableWidget;
    // Four points need five rows: row 0 belongs to no point, so point i stands in row i + 1.
    ASSERT_EQ(table->rowCount(), 5);
    EXPECT_EQ(table->verticalHeaderItem(1)->text(), QStringLiteral("1a"));
    EXPECT_EQ(table->verticalHeaderItem(2)->text(), QStringLiteral("1b"));
    EXPECT_EQ(table->verticalHeaderItem(4)->text(), QStringLiteral("2b"));
    // The references start at zero, so 1b deviates in x by its whole measured value, 100.
    EXPECT_EQ(table->item(2, 2)->text(), QStringLiteral("100"));
    EXPECT_EQ(table->item(2, 2)->flags(), Qt::NoItemFlags);
    EXPECT_EQ(dlg.bendsTableWidget->rowCount(), 3);
    EXPECT_NEAR(dlg.measuredSections()[0].radius, 50.0, 1e-9);

    QcRelativePositionReportDlg noBends(input(false));
    noBends.fillPositionTable();
    noBends.fillBendsTable();
    // Without bends the second tab is gone, and filling its table beforehand must still be
    // possible.
    EXPECT_EQ(noBends.tabWidget->count(), 1);
}

TEST_F(ReportDlg, ATypedReferenceIsStoredInMillimetresAndItsDeviationFollows)
{
    int metres = -1;
    // The unit is found by its factor, 1000 mm, so the test does not depend on the order of the
    // unit list.
    for (int i = 0; i < 8; ++i) {
        if (std::abs(Tqn::unitFactor(i) - 1000.0) < 1e-9)
            metres = i;
    }
    ASSERT_GE(metres, 0);
    Tqn::setCurrentUnitIndex(metres);
    QcRelativePositionReportDlg dlg(input());
    dlg.fillPositionTable();
    dlg.referenceView(0)->item(0, 0)->setText(QStringLiteral("1000"));
    // 1000 typed in metres is 1000 * 1000 = 1000000 mm, whatever unit is shown.
    EXPECT_DOUBLE_EQ(dlg.reference()[0].x, 1000000.0);
    // 1a was measured at 0 against a reference of 1000, and the cell reads positive, as it did for
    // 100 against 0: it shows the size of the difference without its direction.
    EXPECT_EQ(dlg.positionTableWidget->item(1, 2)->text(), QStringLiteral("1000"));
    dlg.referenceView(0)->item(0, 1)->setText(QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(dlg.reference()[0].y, 0.0) << "a refused entry changes nothing";
}

TEST_F(ReportDlg, FittingToReferencesLeftAtZeroIsRefused)
{
    QcRelativePositionReportDlg dlg(input());
    dlg.fillPositionTable();
    // Copied before the click, because a fit changes the measured points held by the dialog.
    const std::vector<QcPoint> before = dlg.measured();
    dlg.calcButton->click();
    EXPECT_EQ(titles, std::vector<std::string> { "Invalid reference" });
    EXPECT_DOUBLE_EQ(dlg.measured()[1].x, before[1].x);
}

TEST_F(ReportDlg, AnImportTakesExactlyThePointsAndAFitThenLandsOnThem)
{
    QcRelativePositionReportDlg dlg(input());
    dlg.fillPositionTable();
    dlg.fillBendsTable();
    // These are the measured points shifted by 10 in x. A plain shift therefore fits them exactly:
    // the deviation is 10 after the import and 0 after the fit.
    chosen = file("master.csv", "name;x;y;z\n1a;10;0;0\n1b;110;0;0\n2a;160;50;0\n2b;160;200;0\n");
    dlg.importCsvButton->click();
    EXPECT_TRUE(titles.empty());
    EXPECT_DOUBLE_EQ(dlg.reference()[3].x, 160.0);
    EXPECT_TRUE(dlg.referenceSections()[0].computed);
    EXPECT_EQ(dlg.positionTableWidget->item(1, 2)->text(), QStringLiteral("10"));
    dlg.calcButton->click();
    EXPECT_TRUE(titles.empty());
    EXPECT_NEAR(dlg.measured()[0].x, 10.0, 1e-6);
    EXPECT_EQ(dlg.positionTableWidget->item(1, 2)->text(), QStringLiteral("0"));

    // All four points are there, but "remark" is a second line of text after the header, and that
    // refuses the whole file. Had it been taken, the x of 2b would be 10.
    chosen = file("stray.csv", "name;x;y;z\n1a;1;2;3\nremark\n1b;4;5;6\n2a;7;8;9\n2b;10;11;12\n");
    dlg.importCsvButton->click();
    EXPECT_EQ(titles, std::vector<std::string> { "Invalid file" });
    EXPECT_DOUBLE_EQ(dlg.reference()[3].x, 160.0) << "nothing changed";
    chosen = m_dir.filePath(QStringLiteral("missing.csv"));
    dlg.importCsvButton->click();
    EXPECT_EQ(titles.back(), "Cannot open file");
}

TEST_F(ReportDlg, TheExportReplacesTheFileAndAFailedOneKeepsNothingHalfWritten)
{
    QcRelativePositionReportDlg dlg(input());
    dlg.fillPositionTable();
    chosen = file("table.csv", "old");
    // This button writes the table as tab-separated text, whatever its name suggests.
    dlg.exportPdfButton->click();
    QByteArray bytes;
    ASSERT_TRUE(Tqn::readWholeFile(chosen, 1 << 20, bytes, nullptr));
    EXPECT_TRUE(bytes.startsWith("\"Section id\"\t"));
    // One line for the header and one for each of the two sections, each with its line end.
    EXPECT_EQ(bytes.count('\n'), 3);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("table.csv") });
    // The folder does not exist, so no file can be created there.
    chosen = m_dir.filePath(QStringLiteral("no/such/folder/table.csv"));
    dlg.exportPdfButton->click();
    EXPECT_EQ(titles, std::vector<std::string> { "Cannot save file" });
}

} // namespace qc_report_dlg_test
} // namespace
