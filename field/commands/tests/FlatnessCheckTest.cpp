/*
 * Follows flatness deviations from bare numbers up to the user's dialog. Heights are first fed
 * straight to the statistics, text and export functions; then points added to a measured model are
 * selected, and the dialog and its command must show and export the same figures. Dialogs run
 * modally, so a driver has to be in place before one opens, and it reads the widgets and presses
 * the buttons from inside the running dialog. The file question is answered by a global hook,
 * which each test that sets it also clears.
 */
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <cmath>

#include "DrawingRunner.h"
#include "MeasureSamples.h"
#include "commands/CommandQcFlatness.h"
#include "drawing/SelectionModel.h"
#include "kit/BrowseDlg.h"
#include "kit/tests/KitTestSupport.h"
#include "measurement/MsrPoly.h"

namespace {
namespace flatness_check_test {

using namespace CommandTest;

// ---------------------------------------------------------------- statistics

struct StatsRow {
    // The expected values are texts in unit 0, so a row pins the result to one decimal of a
    // millimetre and not to the last bit.
    const char* name;
    std::vector<double> heights;
    const char* average;
    const char* stdDev;
    const char* maximum;
};

class FlatnessStatisticsRows : public ::testing::TestWithParam<StatsRow> { };

// The deviation divides by the number of heights, not by one less. For 1, -2 and 0.5 the mean is
// -0.167 and the squared differences add up to 5.167; divided by 3 the root is 1.31, shown as 1.3,
// while dividing by 2 would show 1.6. The maximum is the height of greatest magnitude with its
// sign kept, and the first one wins a tie.
TEST_P(FlatnessStatisticsRows, AverageStandardDeviationAndSignedMaximum)
{
    const StatsRow& row = GetParam();
    const std::optional<FlatnessStatistics> s = flatnessStatistics(row.heights);
    ASSERT_TRUE(s);
    EXPECT_TRUE(std::isfinite(s->stdDev));
    EXPECT_GE(s->stdDev, 0.0);
    EXPECT_EQ(Tqn::formatLengthIn(s->average, 0), row.average);
    EXPECT_EQ(Tqn::formatLengthIn(s->stdDev, 0), row.stdDev);
    EXPECT_EQ(Tqn::formatLengthIn(s->maximum, 0), row.maximum);
}

INSTANTIATE_TEST_SUITE_P(Rows, FlatnessStatisticsRows,
    ::testing::Values(StatsRow { "ThreePoints", { 1.0, -2.0, 0.5 }, "-0.2", "1.3", "-2.0" },
        // The one-pass formula rounds below zero here and would show NaN.
        StatsRow { "EqualHeightsHaveNoSpread", { 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1 }, "0.1", "0.0", "0.1" },
        StatsRow { "EqualLargeHeights", { 1234.567, 1234.567, 1234.567 }, "1234.6", "0.0", "1234.6" },
        StatsRow { "FirstOfEqualMagnitudesPositive", { 2.0, 0.5, -2.0 }, "0.2", "1.6", "2.0" },
        StatsRow { "FirstOfEqualMagnitudesNegative", { -2.0, 0.5, 2.0 }, "0.2", "1.6", "-2.0" }),
    [](const auto& row) { return std::string(row.param.name); });

// A height that rounds to zero in the unit is written as zero, in the table, the statistics (the
// maximum keeps the sign of the height it is) and the export alike.
struct ZeroTextRow {
    const char* name;
    double mm;
    int32_t unit;
    const char* text;
};

class FlatnessZeroTexts : public ::testing::TestWithParam<ZeroTextRow> { };

// The sign must go by the rounded text, not by the number: -0.04 mm rounds to 0.0 and loses its
// minus, whereas -0.05001 mm rounds to -0.1 and keeps it. The unit moves that limit, since its
// number of decimals differs: one for millimetres, two for centimetres, four for metres and three
// for inches.
TEST_P(FlatnessZeroTexts, HaveNoMinus)
{
    const ZeroTextRow& row = GetParam();
    EXPECT_EQ(flatnessLengthText(row.mm, row.unit), row.text);
}

INSTANTIATE_TEST_SUITE_P(Rows, FlatnessZeroTexts,
    ::testing::Values(ZeroTextRow { "MillimetreHairBelow", -0.04, 0, "0.0" },
        ZeroTextRow { "NegativeZero", -0.0, 0, "0.0" }, ZeroTextRow { "MillimetreBelow", -0.05001, 0, "-0.1" },
        ZeroTextRow { "CentimetreHairBelow", -0.04, 1, "0.00" }, ZeroTextRow { "MetreHairBelow", -0.04, 2, "0.0000" },
        ZeroTextRow { "InchHairBelow", -0.01, 3, "0.000" }, ZeroTextRow { "Above", 0.04, 0, "0.0" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FlatnessZeroTexts, TheMaximumAndTheExportOfAFlatSurface)
{
    const std::vector<double> heights { -0.04, 0.01, -0.02 };
    const std::optional<FlatnessStatistics> s = flatnessStatistics(heights);
    ASSERT_TRUE(s);
    // The number itself stays negative; only the text made from it drops the minus.
    EXPECT_DOUBLE_EQ(s->maximum, -0.04);
    EXPECT_EQ(flatnessLengthText(s->maximum, 0), "0.0");
    EXPECT_EQ(flatnessLengthText(s->average, 0), "0.0");
    EXPECT_EQ(flatnessExportText(heights, 0), QByteArray("1\t0.0\r\n2\t0.0\r\n3\t0.0\r\n"));
}

// Adding 0.1 a thousand times in doubles does not give exactly 100, so a mean taken from a plain
// sum can miss 0.1 by a hair and leave a tiny spread. The comparison is exact on purpose. An empty
// list has no statistics and gives no value.
TEST(FlatnessStatisticsEdge, EqualHeightsGiveExactlyZero)
{
    const std::vector<double> h(1000, 0.1);
    EXPECT_EQ(flatnessStatistics(h)->stdDev, 0.0);
    EXPECT_FALSE(flatnessStatistics(std::vector<double> {}));
}

// ---------------------------------------------------------------- export

struct ExportRow {
    const char* name;
    int32_t unit;
    std::vector<double> heights;
    QByteArray golden;
};

class FlatnessExport : public ::testing::TestWithParam<ExportRow> { };

// A line holds the point's number, counted from 1, a tab and the height in the row's unit. In the
// centimetre row -0.05 mm is -0.005 cm, which rounds away from zero to -0.01.
TEST_P(FlatnessExport, WritesTabSeparatedLinesWithCrLfInTheUnit)
{
    const ExportRow& row = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("flatness.csv");
    const Tqn::Result<void> written = writeFlatnessExport(path, row.heights, row.unit);
    ASSERT_TRUE(written) << written.message().toStdString();
    QFile file(path);
    // Opened without the text flag, as Qt would otherwise turn CR LF into LF while reading and
    // hide a wrong line end.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), row.golden);
    std::string expected;
    for (double h : row.heights)
        expected += (expected.empty() ? "" : ",") + Tqn::formatLengthIn(h, row.unit).toStdString();
    // The oracle gets the path and the same heights as texts joined by commas, as a second check
    // beside the golden bytes.
    EXPECT_TRUE(MeasureTest::measureOracle({ "export", path.toStdString(), expected }));
}

INSTANTIATE_TEST_SUITE_P(Rows, FlatnessExport,
    ::testing::Values(ExportRow { "Metres", 2, { 1.0, -2.0, 0.5 }, "1\t0.0010\r\n2\t-0.0020\r\n3\t0.0005\r\n" },
        ExportRow { "Millimetres", 0, { 1.0, -2.0, 0.5 }, "1\t1.0\r\n2\t-2.0\r\n3\t0.5\r\n" },
        ExportRow { "Centimetres", 1, { 12.34, 0.0, -0.05 }, "1\t1.23\r\n2\t0.00\r\n3\t-0.01\r\n" },
        ExportRow { "Inch", 3, { 25.4, -12.7, 2.54 }, "1\t1.000\r\n2\t-0.500\r\n3\t0.100\r\n" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FlatnessExportFailure, ADirectoryTargetOrAVanishedFolderFailsAndKeepsWhatWasThere)
{
    QTemporaryDir dir;
    const std::vector<double> h { 1.0, 2.0, 3.0 };
    // A target that is a directory: the rename over it fails, the directory stays.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.csv"));
    const Tqn::Result<void> taken = writeFlatnessExport(dir.filePath("taken.csv"), h, 0);
    EXPECT_FALSE(taken);
    EXPECT_FALSE(taken.message().isEmpty());
    // The failure carries the path that was asked for, so a caller can name the file to the user.
    EXPECT_EQ(taken.failure().where, dir.filePath("taken.csv"));
    EXPECT_TRUE(QFileInfo(dir.filePath("taken.csv")).isDir());
    // A folder that went away (a removed stick).
    ASSERT_TRUE(QDir(dir.path()).mkdir("stick"));
    ASSERT_TRUE(QDir(dir.filePath("stick")).removeRecursively());
    // The missing folder is not made anew by the writer; the export simply fails.
    EXPECT_FALSE(writeFlatnessExport(dir.filePath("stick/flatness.csv"), h, 0));
    // An old export stays whole when a later one fails.
    const QString old = dir.filePath("old.csv");
    ASSERT_TRUE(writeFlatnessExport(old, h, 0));
    QFile before(old);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir("old.csv.d"));
    EXPECT_FALSE(writeFlatnessExport(dir.filePath("old.csv.d"), h, 0));
    QFile after(old);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
}

// ---------------------------------------------------------------- dialog and command

// Three raw points over the plan at heights 1, -2 and 0.5, and one over the wall 3 mm off it.
void usePoints(DrawingRunner& r)
{
    MeasureTest::useMeasureModel(r);
    // Each new poly goes to the end of its layer, which is where selectPoints looks for it.
    // Anything that adds a further poly to layer 0 or 1 afterwards would shift the selection to
    // other points.
    TqnSD::MsrPoly& plan = DrawingTest::addPoly(*r.model, r.model->layers()[0], {});
    plan.append({ 200, 300, 1.0 }, 0);
    plan.append({ 250, 300, -2.0 }, 0);
    plan.append({ 300, 300, 0.5 }, 0);
    TqnSD::MsrPoly& wall = DrawingTest::addPoly(*r.model, r.model->layers()[1], {});
    wall.append({ 650, -3.0, 20 }, 0);
    MeasureTest::settle(r);
}

// Takes pairs of layer and point index. A pick is a toggle, so naming a point that is already
// selected takes it out again.
void selectPoints(DrawingRunner& r, std::initializer_list<std::pair<int32_t, int32_t>> points)
{
    for (const auto& [layer, point] : points) {
        const int32_t poly = r.model->layers()[layer].count() - 1;
        r.frame.selection()->addOrRemove(TqnSD::MsrPickResult(r.model.get(), layer, poly, point));
    }
}

TEST(FlatnessDialog, ShowsEveryDeviationItsStatisticsAndExportsThem)
{
    DrawingRunner r;
    usePoints(r);
    const QByteArray before = r.bytes();
    // The wall point is named twice and so drops out, which leaves the three plan points with
    // heights 1, -2 and 0.5.
    selectPoints(r, { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 0 }, { 1, 0 } });
    ASSERT_EQ(r.frame.selection()->rawCount(), 3) << "a point selected twice is no longer selected";
    QTemporaryDir dir;
    const QString target = dir.filePath("deviations.txt");
    Kit::BrowseDlg::setFileDialogHook([&](const Kit::BrowseDlg::FileQuestion& q) {
        EXPECT_TRUE(q.save);
        EXPECT_EQ(q.caption, "Export table");
        return target;
    });
    QStringList seen;
    int rows = 0;
    bool headerHidden = false;
    FlatnessCheckDlg dialog(nullptr, &r.frame);
    dialog.setSelection(r.frame.selection());
    {
        KitTest::ModalDriver driver([&](QWidget* w) {
            ASSERT_EQ(w, &dialog);
            // The texts are collected while the dialog is open, in the order deviation, average,
            // maximum and then the table's rows; the expected list below follows that order.
            seen << dialog.stdDevEdit->text() << dialog.avgEdit->text() << dialog.maxEdit->text();
            rows = dialog.devTable->rowCount();
            headerHidden = dialog.devTable->horizontalHeader()->isHidden();
            for (int i = 0; i < rows; ++i)
                seen << dialog.devTable->item(i, 0)->text();
            dialog.exportButton->click();
            dialog.closeButton->click();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    }
    // The hook outlives this test and refers to its local target, so it has to be cleared before
    // the test ends.
    Kit::BrowseDlg::setFileDialogHook({});
    EXPECT_EQ(seen, (QStringList { "1.3", "-0.2", "-2.0", "1.0", "-2.0", "0.5" }));
    EXPECT_EQ(rows, 3);
    EXPECT_TRUE(headerHidden);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("1\t1.0\r\n2\t-2.0\r\n3\t0.5\r\n"));
    EXPECT_TRUE(r.boxes().empty());
    r.expectUntouched(before, 0);
}

TEST(FlatnessDialog, ShowsCentredOverTheMainWindow)
{
    QMainWindow main;
    main.setGeometry(40, 30, 800, 600);
    main.show();
    DrawingRunner r;
    usePoints(r);
    selectPoints(r, { { 0, 0 }, { 0, 1 }, { 0, 2 } });
    // The dialog gets no parent widget, so its place over the main window cannot come from Qt's
    // centring on a parent.
    FlatnessCheckDlg dialog(nullptr, &r.frame);
    dialog.setSelection(r.frame.selection());
    dialog.setFixedSize(600, 500);
    QRect shown;
    {
        KitTest::ModalDriver driver([&](QWidget* w) {
            if (w != &dialog)
                return;
            shown = dialog.frameGeometry();
            dialog.closeButton->click();
        });
        dialog.exec();
        EXPECT_FALSE(driver.timedOut);
    }
    // The frame is as large as the fixed size only where the platform adds no window border. The
    // 800 x 600 window at (40, 30) then puts the dialog at (140, 80).
    EXPECT_EQ(shown.size(), QSize(600, 500));
    EXPECT_EQ(shown.center(), main.frameGeometry().center());
}

TEST(FlatnessDialog, AFailedExportIsToldAndPointsOfEachLayerCountAgainstTheirOwnPlane)
{
    DrawingRunner r;
    usePoints(r);
    // The wall point is picked first although its layer comes second, and the table keeps the
    // order of selection, so row 0 is the wall point.
    selectPoints(r, { { 1, 0 }, { 0, 0 }, { 0, 1 } });
    QTemporaryDir dir;
    // A folder that is not there: the write fails.
    const QString target = dir.filePath("gone/flat.csv");
    Kit::BrowseDlg::setFileDialogHook([&](const Kit::BrowseDlg::FileQuestion&) { return target; });
    QString first;
    FlatnessCheckDlg dialog(nullptr, &r.frame);
    dialog.setSelection(r.frame.selection());
    {
        KitTest::ModalDriver driver([&](QWidget* w) {
            if (w != &dialog)
                return;
            first = dialog.devTable->item(0, 0)->text();
            dialog.exportButton->click();
            dialog.closeButton->click();
        });
        dialog.exec();
    }
    Kit::BrowseDlg::setFileDialogHook({});
    EXPECT_EQ(first, "3.0") << "the wall point lies 3 mm off the wall's plane";
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "Cannot save file");
    // The writer's own reason below the sentence, as the user reads it however the box wraps it.
    const QString reason = writeFlatnessExport(target, std::vector<double> { 1.0, 2.0, 3.0 }, 0).message();
    ASSERT_FALSE(reason.isEmpty());
    EXPECT_EQ(QString(box.text).replace(QLatin1Char('\n'), QLatin1Char(' ')),
        QString("Cannot write to file '%1'. %2").arg(target, reason));
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST(FlatnessCommand, ViewIsEnabledFromThreePointsAndTheDialogRefusesFewer)
{
    DrawingRunner r;
    usePoints(r);
    CommandQcFlatness command(&r.stack, nullptr);
    // Switched off beforehand so that the test can see the command turn the raw data on and later
    // put the old state back.
    r.frame.setDisplayRawData(false);
    r.stack.startBaseCommand(&command);
    EXPECT_TRUE(r.frame.options().displayRawData);
    EXPECT_EQ(r.message(), "Select at least 3 points.");
    EXPECT_EQ(r.panel.form().pushButton->text(), "View");
    EXPECT_FALSE(r.panel.form().pushButton->isEnabled());
    selectPoints(r, { { 0, 0 }, { 0, 1 } });
    // The selection is changed behind the command's back, so a pick has to be reported before it
    // counts the points again and updates its button and message.
    command.processPick(nullptr);
    EXPECT_FALSE(r.panel.form().pushButton->isEnabled());
    selectPoints(r, { { 0, 2 } });
    command.processPick(nullptr);
    EXPECT_EQ(r.message(), "Press 'View' when all points are selected.");
    EXPECT_TRUE(r.panel.form().pushButton->isEnabled());
    {
        KitTest::ModalDriver driver([](QWidget* w) {
            if (auto* d = qobject_cast<FlatnessCheckDlg*>(w))
                d->closeButton->click();
        });
        // The click opens the dialog and returns only once it is closed, hence the driver set up
        // just before.
        r.clickButton();
        EXPECT_FALSE(driver.timedOut);
    }
    FlatnessCheckDlg few(nullptr, &r.frame);
    // A separate selection with a single point, which leaves the frame's own three points selected
    // for the checks at the end.
    FieldDrawing::SelectionModel two;
    two.addOrRemove(TqnSD::MsrPickResult(r.model.get(), 0, r.model->layers()[0].count() - 1, 0));
    few.setSelection(&two);
    // No driver is needed: with too few points exec returns 0 at once and leaves a message box
    // instead of an open dialog.
    EXPECT_EQ(few.exec(), 0);
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "Flatness Check Failed");
    EXPECT_EQ(box.text, "Select at least three points.");
    // Cancelling undoes what the start changed in the display and also empties the frame's
    // selection.
    r.stack.cancelBaseCommand();
    EXPECT_FALSE(r.frame.options().displayRawData) << "the raw-data display as it was";
    EXPECT_EQ(r.frame.selection()->rawCount(), 0);
}

} // namespace flatness_check_test
} // namespace
