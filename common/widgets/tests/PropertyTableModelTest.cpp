/*
 * Checks the table model that shows property records as rows and fields as columns. Each model
 * test builds a ModelFixture with five records, acts through the item model interface and compares
 * the outcome with returned data, emitted signals and, for writes, the SQL content of the file. A
 * model tester stays attached throughout, so a broken row or index notification stops the run even
 * where a test does not look for it.
 */
#include "WidgetsTestSupport.h"

#include "base/text/ValueFormatter.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/models/PropertyTableModel.h"

#include <QtGui/QColor>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace {
namespace property_table_model_test {

using WidgetsTest::qpath;
using WidgetsTest::sqlite3;

// Builds a field description; the name is derived from the id, so field 1 has the header F1.
Tqn::PropertyInfo field(int32_t id, int type, bool mandatory = false, bool editable = true)
{
    Tqn::PropertyInfo f;
    f.fieldId = id;
    f.type = type;
    f.isMandatory = mandatory;
    f.isEditable = editable;
    f.name = "F" + std::to_string(id);
    return f;
}

// Fields: 1 text, 2 yes/no, 3 integer (mandatory), 4 colour (mandatory), 5 multi-line text,
// 6 length, 7 date; records r0..r4 with integer 50, 40, .., 10.
struct ModelFixture {
    // Members are declared below but are already initialised when this body runs. Fields must be
    // set before records are inserted and before the columns are copied from the table. Model
    // columns count from 0 and field ids from 1, so column 2 shows field 3.
    ModelFixture()
    {
        // The formatter is shared static state, set here so that expected texts such as 12.5 do
        // not depend on what ran before.
        Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
        table.setFields({ field(1, 3), field(2, 0), field(3, 1, true), field(4, 14, true), field(5, 18), field(6, 11),
            field(7, 5, false, false) });
        // Fields 2, 4 and 7 are left out on purpose for the tests of unset values. Record r1, for
        // example, gets integer 40 and length 12.5.
        for (int i = 0; i < 5; ++i) {
            table.insertRecord({ { QStringLiteral("id"), QVariant(QByteArray("r") + QByteArray::number(i)) },
                { QStringLiteral("_1"), QVariant(QStringLiteral("name %1").arg(i)) },
                { QStringLiteral("_3"), QVariant(50 - 10 * i) },
                { QStringLiteral("_5"), QVariant(QStringLiteral("first\nsecond")) },
                { QStringLiteral("_6"), QVariant(12.5 * i) } });
        }
        std::vector<Tqn::PropertyTableModel::Column> columns;
        for (const auto& f : table.fields())
            columns.emplace_back(f);
        model = std::make_unique<Tqn::PropertyTableModel>(*connection, QStringLiteral("items"), std::move(columns));
        // In Fatal mode a violation aborts at the faulty signal instead of being logged.
        tester = std::make_unique<QAbstractItemModelTester>(
            model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    QModelIndex at(int row, int column) const { return model->index(row, column); }

    // Declaration order matters: each member uses earlier ones, and destruction runs backwards, so
    // tester, model, table and connection are gone before the folder.
    TqnTest::TempDir dir;
    std::filesystem::path file = dir.file("m.db");
    std::unique_ptr<Tqn::SqlConnection> connection = Tqn::openSqliteDatabase(qpath(file));
    Tqn::PropertyTable table { *connection, QStringLiteral("items"), QStringLiteral("fields") };
    std::unique_ptr<Tqn::PropertyTableModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// Reads record r1 through the different roles. Multi-line text is cut to its first line for
// display but complete for editing, an unset yes/no value has no text and a partial check mark,
// and an unset colour shows as black.
TEST(PropertyTableModel, ShowsRecordsByRole)
{
    ModelFixture f;
    ASSERT_EQ(f.model->rowCount(), 5);
    ASSERT_EQ(f.model->columnCount(), 7);
    EXPECT_EQ(f.model->data(f.at(1, 0)).toString(), QStringLiteral("name 1"));
    EXPECT_EQ(f.model->data(f.at(1, 4)).toString(), QStringLiteral("first..."));
    EXPECT_EQ(f.model->data(f.at(1, 4), Qt::EditRole).toString(), QStringLiteral("first\nsecond"));
    EXPECT_EQ(f.model->data(f.at(1, 5)).toString(), QStringLiteral("12.5"));
    EXPECT_FALSE(f.model->data(f.at(1, 1)).isValid());
    EXPECT_EQ(f.model->data(f.at(1, 1), Qt::CheckStateRole), QVariant(Qt::PartiallyChecked));
    EXPECT_EQ(f.model->data(f.at(1, 3), Qt::DecorationRole).value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(
        f.model->data(f.at(1, 0), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(
        f.model->data(f.at(1, 2), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
    // Mandatory: pink while empty; a colour never.
    EXPECT_FALSE(f.model->data(f.at(1, 2), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(f.model->data(f.at(1, 3), Qt::BackgroundRole).isValid());
    // Blank input clears the integer, which turns the mandatory cell pink.
    ASSERT_TRUE(f.model->setData(f.at(1, 2), QStringLiteral("   ")));
    EXPECT_EQ(f.model->data(f.at(1, 2), Qt::BackgroundRole).value<QColor>(), QColor(255, 192, 192));
    EXPECT_EQ(f.model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("F1"));
    EXPECT_FALSE(f.model->headerData(0, Qt::Horizontal, Qt::SizeHintRole).isValid());
    QFont font;
    // Without a header font the model gives no size hint; with one it can work out a size.
    f.model->setHeaderFont(&font);
    EXPECT_TRUE(f.model->headerData(0, Qt::Horizontal, Qt::SizeHintRole).toSize().isValid());
    EXPECT_FALSE(f.model->flags(f.at(0, 6)).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(f.model->flags(f.at(0, 1)).testFlag(Qt::ItemIsUserCheckable));
}

// One edit of record r0. The stored text comes from quote(), so it shows the storage type as well:
// numbers are bare and text is quoted.
struct EditRow {
    const char* name;
    int column;
    int role;
    QVariant input;
    bool accepted;
    const char* stored; // quote() of the column for record r0 afterwards
};

class PropertyTableModelEdit : public testing::TestWithParam<EditRow> { };

TEST_P(PropertyTableModelEdit, WritesStoredForm)
{
    const EditRow& row = GetParam();
    ModelFixture f;
    QSignalSpy changed(f.model.get(), &Tqn::PropertyTableModel::valueChanged);
    EXPECT_EQ(f.model->setData(f.at(0, row.column), row.input, row.role), row.accepted);
    // Exactly one signal for an accepted edit and none for a refused one.
    EXPECT_EQ(changed.count(), row.accepted ? 1 : 0);
    const std::string column = "_" + std::to_string(f.model->columns()[static_cast<size_t>(row.column)].info.fieldId);
    // Record ids are given as byte arrays. SQLite never treats a blob as equal to a text literal,
    // hence the cast.
    EXPECT_EQ(sqlite3(f.file, "SELECT quote(" + column + ") FROM items WHERE CAST(id AS TEXT) = 'r0'"), row.stored);
}

// Cleared integers are stored as the smallest 32-bit value, and an unset yes/no value as -1. The
// colour is stored as ARGB with full alpha: 0xFF010203 is 4278256131, which does not fit a signed
// 32-bit integer. Refused rows keep the original value, such as 50.
INSTANTIATE_TEST_SUITE_P(Rows, PropertyTableModelEdit,
    testing::Values(EditRow { "IntegerParsed", 2, Qt::EditRole, QVariant(QStringLiteral(" 17 ")), true, "17" },
        EditRow { "LettersRefused", 2, Qt::EditRole, QVariant(QStringLiteral("12abc")), false, "50" },
        EditRow { "BlanksClear", 2, Qt::EditRole, QVariant(QStringLiteral("  ")), true, "-2147483648" },
        EditRow { "LengthInDisplayUnit", 5, Qt::EditRole, QVariant(QStringLiteral("7.5")), true, "7.5" },
        EditRow { "CheckWritesTrue", 1, Qt::CheckStateRole, QVariant(int(Qt::Checked)), true, "1" },
        EditRow { "YesNoByEditRefused", 1, Qt::EditRole, QVariant(QStringLiteral("yes")), false, "-1" },
        EditRow { "ColourWritten", 3, Qt::EditRole, QVariant(QColor(1, 2, 3)), true, "4278256131" },
        EditRow {
            "QuoteInTextIsData", 0, Qt::EditRole, QVariant(QStringLiteral("x' OR 1=1 --")), true, "'x'' OR 1=1 --'" },
        EditRow { "OtherRoleRefused", 0, Qt::ToolTipRole, QVariant(QStringLiteral("t")), false, "'name 0'" }),
    [](const auto& row) { return std::string(row.param.name); });

// The record is deleted behind the model's back. A write that reaches no record must return false
// and stay silent, or views would show a value that was never stored.
TEST(PropertyTableModel, WriteToDeletedRecordEmitsNothing)
{
    ModelFixture f;
    sqlite3(f.file, "DELETE FROM items WHERE CAST(id AS TEXT) = 'r2'");
    QSignalSpy changed(f.model.get(), &Tqn::PropertyTableModel::valueChanged);
    EXPECT_FALSE(f.model->setValue(f.at(2, 2), QVariant(5)));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(f.model->value(f.at(2, 2)).isValid());
}

TEST(PropertyTableModel, SortFilterAndRemoveKeepTheModelConsistent)
{
    ModelFixture f;
    QSignalSpy resets(f.model.get(), &QAbstractItemModel::modelReset);
    // The second identical sort must do nothing, which leaves one reset in total.
    f.model->sort(2, Qt::AscendingOrder);
    f.model->sort(2, Qt::AscendingOrder);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(f.model->data(f.at(0, 0)).toString(), QStringLiteral("name 4"));
    // Record r4 has the smallest integer, 10, but the greatest length, 50, so it leads in both
    // orders.
    f.model->sort(5, Qt::DescendingOrder);
    EXPECT_EQ(f.model->data(f.at(0, 0)).toString(), QStringLiteral("name 4"));

    QSignalSpy removed(f.model.get(), &QAbstractItemModel::rowsRemoved);
    // Keeps 50, 40 and 30. The two dropped records are neighbours under the current sort, so one
    // removal signal covers them, and repeating the same filter adds none.
    const Tqn::FilterClause clause { QStringLiteral("_3 >= ?"), { QVariant(30) } };
    f.model->setFilter(clause);
    EXPECT_EQ(f.model->rowCount(), 3);
    f.model->setFilter(clause);
    EXPECT_EQ(removed.count(), 1);

    f.model->setFilter({});
    ASSERT_EQ(f.model->rowCount(), 5);
    // removeRows counts in the displayed order, so the sort decides which records are deleted.
    f.model->sort(2, Qt::AscendingOrder);
    // Rows 2, 3 and 4 hold the integers 30, 40 and 50.
    EXPECT_TRUE(f.model->removeRows(2, 3));
    // A count of zero removes nothing and is reported as false.
    EXPECT_FALSE(f.model->removeRows(0, 0));
    EXPECT_EQ(f.model->rowCount(), 2);
    // The inner query sorts first so that the joined text has a fixed order; it also shows that
    // the records left the table and not just the model.
    EXPECT_EQ(sqlite3(f.file, "SELECT group_concat(_3) FROM (SELECT _3 FROM items ORDER BY _3)"), "10,20");
}

TEST(PropertyTableModel, ColumnWidthsByType)
{
    // A widget needs a running QApplication, so the test program must create one before this test.
    QLabel widget;
    EXPECT_EQ(Tqn::columnWidthForType(14, &widget), 41);
    EXPECT_EQ(Tqn::columnWidthForType(3, &widget), 0);
    EXPECT_EQ(Tqn::columnWidthForType(25, &widget), 0);
    // Only a lower bound is checked for these types, while the others have exact widths.
    EXPECT_GT(Tqn::columnWidthForType(5, &widget), 12);
    EXPECT_GT(Tqn::columnWidthForType(0, &widget), 12);
}

} // namespace property_table_model_test
} // namespace
