// The list model of the pattern browser over a temporary library.

#include "PatternTestSupport.h"

#include "workshop/draw/patterns/PatternListModel.h"

#include <gtest/gtest.h>

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {
namespace pattern_list_model_test {

using DrawingModule::PatternDatabase;
using DrawingModule::PatternListModel;
using PatternTest::insertAll;
using PatternTest::qpath;
using PatternTest::samplePattern;

// Checks the pattern browser's list model against a real database file in a temporary directory.
// Each test builds its own fixture, inserts sample patterns, opens the model on the same database
// and reads it back through the Qt item model interface. A model tester watches the model
// throughout. The tests cover sorting and roles, a row deleted behind the model's back, and
// filtering.
struct ModelFixture {
    // Members are built in this order and destroyed in reverse, so the database closes before its
    // directory goes away.
    TqnTest::TempDir dir;
    std::filesystem::path file = dir.file("patterns.db");
    std::unique_ptr<PatternDatabase> db = PatternDatabase::open(qpath(file));
};

TEST(PatternListModel, NamesSortedWithThumbnails)
{
    ModelFixture f;
    // Inserted out of alphabetical order, so the sorted result below cannot come from insertion
    // order.
    insertAll(*f.db, { samplePattern("Waves"), samplePattern("Dots", { 4.0, 4.0 }), samplePattern("Stars") });
    PatternListModel model(*f.db, DrawingModule::patternListColumns(*f.db));
    // Fatal mode aborts at the first breach of the Qt model contract.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    ASSERT_EQ(model.columnCount(), 1);
    // The column keeps its database name, while the header shows the readable one.
    EXPECT_EQ(model.columns()[0].columnName.toStdString(), "_1");
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString().toStdString(), "Name");
    ASSERT_EQ(model.rowCount(), 3);
    std::vector<std::string> shown;
    for (int row = 0; row < 3; ++row)
        shown.push_back(model.data(model.index(row, 0)).toString().toStdString());
    EXPECT_EQ(shown, (std::vector<std::string> { "Dots", "Stars", "Waves" }));
    const QModelIndex first = model.index(0, 0);
    EXPECT_EQ(model.data(first, Qt::DecorationRole).value<QPixmap>().size(), QSize(128, 128));
    EXPECT_EQ(model.data(first, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::Alignment(Qt::AlignCenter));
    EXPECT_FALSE(model.data(first, Qt::ToolTipRole).isValid());
    EXPECT_EQ(model.flags(first), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    EXPECT_EQ(model.flags(QModelIndex()), Qt::NoItemFlags);
    EXPECT_FALSE(model.data(QModelIndex()).isValid());
}

TEST(PatternListModel, VanishedRowShowsNothing)
{
    ModelFixture f;
    const std::vector<int32_t> ids = insertAll(*f.db, { samplePattern("Gone"), samplePattern("Here") });
    PatternListModel model(*f.db, DrawingModule::patternListColumns(*f.db));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The removal goes straight to the database and the model is not told, so reading row 0 has to
    // cope with a record that no longer exists until reload() is called.
    ASSERT_TRUE(PatternDatabase::remove(*f.db, ids[0]).ok());
    const QModelIndex gone = model.index(0, 0);
    EXPECT_FALSE(model.data(gone).isValid());
    EXPECT_TRUE(model.data(gone, Qt::DecorationRole).value<QPixmap>().isNull());

    model.reload();
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.data(model.index(0, 0)).toString().toStdString(), "Here");
}

TEST(PatternListModel, FilterOnTheRepeatFlag)
{
    ModelFixture f;
    insertAll(*f.db, { samplePattern("Single"), samplePattern("Lattice", { 12.0, 12.0 }) });
    PatternListModel model(*f.db, DrawingModule::patternListColumns(*f.db));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The value is bound to the placeholder; only the 12 by 12 offset counts as repeating, so one
    // row remains.
    model.setFilter({ QStringLiteral("_51 = ?"), { QVariant(1) } });
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.data(model.index(0, 0)).toString().toStdString(), "Lattice");
}

} // namespace pattern_list_model_test
} // namespace
