// The target-point deviations widget offscreen: its views over a survey's output table and
// the CSV file its export writes, byte for byte, with the failures told and the old file kept.

#include "modes/survey/TargetPointDeviationsWidget.h"

#include "kit/BrowseDlg.h"
#include "kit/MsgBox.h"
#include "measurement/MsrOutputTable.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <string>
#include <vector>

namespace {
namespace target_point_deviations_widget_test {

using FieldModes::TargetPointDeviationsWidget;
using TqnSD::MsrOutputTable;

// Checks the deviations widget from its table model up to the written file. A helper builds output
// tables with a header row and data rows of free length, and the same tables feed the model
// checks, the CSV comparisons and the export. The export fixture replaces the file question and
// the message box by hooks, so a test sets the answer, calls the export and then reads the
// recorded questions, box texts and files. Models and the widget work on a pointer to the table,
// so the table has to outlive them.
MsrOutputTable table(const std::vector<std::vector<std::u16string>>& rows)
{
    MsrOutputTable t(u"Target Point Deviations");
    // One row more than the data, because row 0 holds the headers.
    t.setRowCount(static_cast<int32_t>(rows.size() + 1));
    // The header cells carry a dummy text on purpose: the model and the CSV are expected to bring
    // their own column names, so an "h" in a result would show that the table's header was used.
    t.rows()[0].resize(10, MsrOutputTable::Cell { u"h", 0, true });
    // Data row r lands in table row r + 1. Cells are appended and not padded, so a row of two
    // texts stays two cells long and lets the tests reach the missing-cell case.
    for (size_t r = 0; r < rows.size(); ++r)
        for (const std::u16string& text : rows[r])
            t.rows()[r + 1].push_back(MsrOutputTable::Cell { text, 0, false });
    return t;
}

// Three measured, three reference and three deviation values, then the 3D deviation. The numbers
// agree: 1.0 - 1.5 = -0.5 in x, 0.0 in y and z, and the length of that vector is 0.5.
const std::vector<std::u16string> kFull { u"1.0", u"2.0", u"3.0", u"1.5", u"2.0", u"3.0", u"-0.5", u"0.0", u"0.0",
    u"0.5" };

// Eleven names for ten table columns, since the point number comes first and is not a cell of the
// table. Records end with CR and LF.
const char* const kHeader
    = "Point,Measured x,Measured y,Measured z,Reference x,Reference y,Reference z,Deviation x,Deviation y,"
      "Deviation z,3D deviation\r\n";

// Goes through the same model type that the views use, so the text is made from model cells and
// not straight from the table.
std::string csv(const MsrOutputTable& t)
{
    const TargetPointDeviationsWidget::TableModel model(&t);
    return TargetPointDeviationsWidget::deviationsCsv(model).toStdString();
}

TEST(TargetPointDeviationsWidget, FormAndViews)
{
    TargetPointDeviationsWidget w;
    EXPECT_EQ(w.objectName(), QStringLiteral("TargetPointDeviationsWidget"));
    ASSERT_EQ(w.form().tabWidget->count(), 2);
    EXPECT_EQ(w.form().tabWidget->currentIndex(), 0);
    EXPECT_EQ(w.form().tabWidget->tabText(0), QStringLiteral("Points"));
    EXPECT_EQ(w.form().tabWidget->tabText(1), QStringLiteral("Deviations"));
    EXPECT_EQ(w.form().pointsTableView->objectName(), QStringLiteral("pointsTableView"));
    EXPECT_EQ(w.form().deviationsTableView->objectName(), QStringLiteral("deviationsTableView"));
    // There is no model until a table is set, so callers have to expect null here.
    EXPECT_EQ(w.model(), nullptr);

    const MsrOutputTable first = table({ kFull, kFull });
    const MsrOutputTable second = table({ kFull, kFull, { u"9.0" } });
    w.setTable(&first);
    // A QPointer turns null when its object is deleted, which makes the replacement of the model
    // observable without touching freed memory.
    QPointer<QAbstractItemModel> firstModel(w.model());
    w.setTable(&second);
    EXPECT_TRUE(firstModel.isNull()) << "the first model is deleted";
    // Both views share one model and differ just in the columns they hide: 0 to 5 stay in the
    // points view, 6 to 9 in the deviations view. A new column would have to be given to one of
    // them.
    for (QTableView* v : { w.form().pointsTableView, w.form().deviationsTableView }) {
        ASSERT_EQ(v->model(), w.model());
        EXPECT_EQ(v->model()->rowCount(), 3);
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(v->isColumnHidden(c), v == w.form().pointsTableView ? c >= 6 : c < 6) << c;
    }
    const QAbstractItemModel& m = *w.model();
    EXPECT_EQ(m.columnCount(), 10);
    // The table's own header text is "h", so this name comes from the model.
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Msr x"));
    EXPECT_EQ(m.headerData(9, Qt::Horizontal, Qt::EditRole).toString(), QStringLiteral("3D deviation"));
    // Column 10 is one past the end and gives an invalid value instead of a name.
    EXPECT_FALSE(m.headerData(10, Qt::Horizontal).isValid());
    EXPECT_FALSE(m.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    // Rows are numbered from 1 for the user, while model indexes start at 0.
    EXPECT_EQ(m.headerData(0, Qt::Vertical).toInt(), 1);
    EXPECT_EQ(m.data(m.index(0, 6)).toString(), QStringLiteral("-0.5"));
    EXPECT_EQ(m.data(m.index(2, 0)).toString(), QStringLiteral("9.0"));
    EXPECT_FALSE(m.data(m.index(2, 1)).isValid()) << "a short row has no cell there";
    EXPECT_FALSE(m.data(m.index(0, 0), Qt::ToolTipRole).isValid());
    // The role packs horizontal and vertical flags into one integer, so the mask leaves the
    // vertical part out of the comparison.
    EXPECT_EQ(
        Qt::Alignment(m.data(m.index(0, 0), Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST(TargetPointDeviationsWidget, RowCountNeverNegative)
{
    // This table gets no size at all, while the next has its header row alone. Taking the header
    // off the count must not push the result below zero, because Qt's views and loops rely on a
    // row count of at least 0.
    const MsrOutputTable none(u"none");
    EXPECT_EQ(TargetPointDeviationsWidget::TableModel(&none).rowCount(), 0);
    const MsrOutputTable header = table({});
    EXPECT_EQ(TargetPointDeviationsWidget::TableModel(&header).rowCount(), 0);
}

TEST(TargetPointDeviationsCsv, Goldens)
{
    // A golden case: its name for the failure message, the table, and the exact bytes expected
    // from it.
    struct Row {
        const char* name;
        MsrOutputTable t;
        std::string expected;
    };
    // Missing cells become empty fields, so a record keeps eleven fields. The row with "7.0" and
    // "8.0" gives its number, two values and eight empty fields, and the row without cells gives
    // "3" and ten commas. In the quoted case the line feed inside the cell stays a bare LF, and
    // the Greek letter is written as the two UTF-8 bytes ce 9a.
    const Row rows[] = {
        { "header only", table({}), kHeader },
        { "full and short rows", table({ kFull, { u"7.0", u"8.0" }, {} }),
            std::string(kHeader) + "1,1.0,2.0,3.0,1.5,2.0,3.0,-0.5,0.0,0.0,0.5\r\n" + "2,7.0,8.0,,,,,,,,\r\n"
                + "3,,,,,,,,,,\r\n" },
        // A comma would shift the later fields: quoted, and a quote in it doubled.
        { "comma, quote, line break", table({ { u"1,5", u"say \"x\"", u"a\nb", u"Κ" } }),
            std::string(kHeader) + "1,\"1,5\",\"say \"\"x\"\"\",\"a\nb\",\xce\x9a,,,,,,\r\n" },
    };
    for (const Row& r : rows)
        EXPECT_EQ(csv(r.t), r.expected) << r.name;
    // Python's reader sees eleven fields in every record and the cells as they are.
    const auto check = [](const std::string& bytes, const std::vector<std::string>& args) {
        // The check hands the bytes to an independent CSV reader, so a mistake shared by the
        // writer and the golden strings would still show.
        return TqnTest::pythonCheck(TqnTest::sourceRoot() / "field/modes/tests/deviations_csv_check.py", args, bytes);
    };
    // The first argument matches the number of records with the header counted: 1 here, 4 for
    // three data rows, and 2 for the quoted case, where the line break inside a cell must not
    // start another record. The remaining arguments match the start of the first data record.
    EXPECT_TRUE(check(rows[0].expected, { "1" }));
    EXPECT_TRUE(check(rows[1].expected, { "4", "1", "1.0", "2.0" }));
    EXPECT_TRUE(check(rows[2].expected, { "2", "1", "1,5", "say \"x\"", "a\nb", "\xce\x9a" }));
}

// Answers the file question and collects the boxes shown.
class Export : public testing::Test {
protected:
    void SetUp() override
    {
        // Without a folder to write to the tests would mean nothing, so the set-up stops here.
        ASSERT_TRUE(dir.isValid());
        // The answer is read when the question comes, so a test can change it between two exports.
        // Left empty, it stands for a cancelled question.
        Kit::BrowseDlg::setFileDialogHook([this](const Kit::BrowseDlg::FileQuestion& q) {
            questions.push_back(q);
            return answer;
        });
        // Answers Ok in place of a user, so no modal box blocks the test run.
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            // Title and text are joined by a bar, and line feeds become spaces, so one string
            // comparison covers the whole box.
            boxes.push_back(box.windowTitle() + QLatin1Char('|')
                + box.textLabel->text().replace(QLatin1Char(QChar::LineFeed), QLatin1Char(QChar::Space)));
            QStringList visible;
            for (QPushButton* button : { box.button0, box.button1, box.button2, box.button3 }) {
                // isHidden() tells a button's own state. isVisible() would also demand that the
                // box itself is on screen.
                if (!button->isHidden())
                    visible << button->text();
            }
            buttons.push_back(visible);
            return int(Kit::MsgBox::Ok);
        });
        widget.setTable(&shown);
    }
    // Both hooks hold a pointer to this fixture and outlive it unless they are removed here.
    void TearDown() override
    {
        Kit::BrowseDlg::setFileDialogHook({});
        Kit::MsgBox::setExecHook({});
    }
    QByteArray read(const QString& path) const
    {
        QFile f(path);
        // The marker text keeps a file that cannot be opened apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }

    QTemporaryDir dir;
    QString answer;
    std::vector<Kit::BrowseDlg::FileQuestion> questions;
    std::vector<QString> boxes;
    std::vector<QStringList> buttons; // the shown buttons of each box
    // Declared before the widget, which points to it: members are destroyed in reverse order, so
    // the widget goes first.
    MsrOutputTable shown = table({ kFull });
    TargetPointDeviationsWidget widget;
};

TEST_F(Export, WritesTheFileAndTellsIt)
{
    answer = dir.filePath(QStringLiteral("Villa_Kitchen_target.csv"));
    // An older file under the same name shows that the export replaces the contents and does not
    // append to them.
    QFile old(answer);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    widget.saveDeviations(QStringLiteral("Villa_Kitchen_target"));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].save);
    EXPECT_EQ(questions[0].caption, QStringLiteral("Save deviations file"));
    EXPECT_TRUE(questions[0].startPath.endsWith(QStringLiteral("Villa_Kitchen_target")))
        << questions[0].startPath.toStdString();
    // The whole file is compared, so a remainder of "old" would fail too.
    EXPECT_EQ(read(answer).toStdString(), std::string(kHeader) + "1,1.0,2.0,3.0,1.5,2.0,3.0,-0.5,0.0,0.0,0.5\r\n");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], QStringLiteral("Save deviations file|'Villa_Kitchen_target.csv' has been saved."));
    EXPECT_EQ(buttons[0], QStringList { QStringLiteral("Ok") }) << "one Ok, not the box's and the caller's";
    // Hidden files are counted as well, since a temporary file may be a hidden one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary left";
}

TEST_F(Export, CancelledWritesNothing)
{
    // The answer is still empty, so the question is asked once and the export ends without a file
    // and without a box.
    widget.saveDeviations(QStringLiteral("x"));
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(Export, FailuresAreToldAndTheOldTargetStays)
{
    // A folder where the file would go, and a folder that is not there: what the folder holds stays.
    const QString blocked = dir.filePath(QStringLiteral("blocked.csv"));
    // The folder carries the name of a wanted file and holds a file of its own, so that damage to
    // its contents could be seen.
    ASSERT_TRUE(QDir().mkpath(blocked));
    QFile inside(blocked + QStringLiteral("/keep.txt"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.write("kept");
    inside.close();
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/d.csv"));
    const TargetPointDeviationsWidget::TableModel model(&shown);
    // A folder handed back names no file: nothing is written and nothing to tell.
    answer = blocked;
    widget.saveDeviations(QStringLiteral("d"));
    EXPECT_TRUE(boxes.empty());
    answer = missing;
    widget.saveDeviations(QStringLiteral("d"));
    ASSERT_EQ(boxes.size(), 1u);
    // The writer's own reason, below the sentence.
    const QString reason = TargetPointDeviationsWidget::writeDeviations(model, missing).message();
    ASSERT_FALSE(reason.isEmpty());
    // Both values go in through one arg() call, which replaces the markers in a single pass. A
    // percent sign and digit in the path would not be taken for a marker.
    EXPECT_EQ(boxes[0], QStringLiteral("Save deviations file|Cannot write to file '%1'. %2").arg(missing, reason));
    EXPECT_EQ(buttons.back(), QStringList { QStringLiteral("Ok") });
    EXPECT_EQ(read(blocked + QStringLiteral("/keep.txt")), QByteArray("kept"));
    EXPECT_FALSE(QFileInfo::exists(missing));
    // Just the folder made above is left: the export neither created the missing folders nor left
    // a temporary file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("blocked.csv") });
}

// A table without a measured point (the survey's targets not measured) has no deviation to
// save: the export says so, asks for no file and writes none.
TEST_F(Export, NothingMeasuredIsToldAndNothingWritten)
{
    // The reference coordinates are filled and the measured and deviation cells are empty. Having
    // rows is therefore not enough for an export; there has to be a measured value.
    const std::vector<std::u16string> unmeasured { u"", u"", u"", u"1.5", u"2.0", u"3.0", u"", u"", u"", u"" };
    const MsrOutputTable empty = table({ unmeasured, unmeasured });
    widget.setTable(&empty);
    answer = dir.filePath(QStringLiteral("d.csv"));
    widget.saveDeviations(QStringLiteral("d"));
    // The refusal comes before the file question, so the user is not asked for a name in vain.
    EXPECT_TRUE(questions.empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
        QStringLiteral("Save deviations file|No target point has been measured: there are no deviations to save."));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    // The widget outlives the local table, so it is pointed back at the fixture's table before
    // that one is destroyed.
    widget.setTable(&shown);
}

TEST_F(Export, AFailedWriteNamesTheFileAndItsReason)
{
    const QString blocked = dir.filePath(QStringLiteral("blocked.csv"));
    // The inner folder keeps the target from being empty, so it cannot simply be replaced by a
    // file of that name.
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inner")));
    const TargetPointDeviationsWidget::TableModel model(&shown);
    const Tqn::Result<void> failed = TargetPointDeviationsWidget::writeDeviations(model, blocked);
    ASSERT_FALSE(failed);
    // The failure carries the path next to the message, which lets a caller name the file.
    EXPECT_EQ(failed.failure().where, blocked);
    EXPECT_FALSE(failed.message().isEmpty());
    EXPECT_TRUE(QFileInfo(blocked + QStringLiteral("/inner")).isDir());
    // The same model writes to a free name, so the failure above came from the target and not from
    // the data.
    EXPECT_TRUE(TargetPointDeviationsWidget::writeDeviations(model, dir.filePath(QStringLiteral("free.csv"))));
}

} // namespace target_point_deviations_widget_test
} // namespace
