// The quote table widget across edits: an edit that keeps the rows updates the same model and
// shows the new texts, widening a column whose changed text no longer fits; an edit that
// changes the rows or the currency builds the table anew.

#include <QtCore/QCoreApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "workshop/draw/frame/tests/FrameTestSupport.h"
#include "workshop/quote/QuoteTableFrame.h"
#include "workshop/quote/model/QuoteTableModel.h"

namespace {
namespace quote_table_frame_test {

using QuoteModule::QuoteData;
using QuoteModule::QuoteItem;
using QuoteModule::QuoteTableModel;

// Each item gets its own name but the same price and quantity, so the price texts start out alike
// and only an edit or a sum can make one wider.
QuoteData quoteOf(int count)
{
    QuoteData quote;
    for (int i = 0; i < count; ++i) {
        QuoteItem item(QuoteItem::User);
        item.name = "Item " + std::to_string(i);
        item.pricing.unitPrice = 10.0;
        item.quantity = 1;
        quote.append(item);
    }
    return quote;
}

// The widget is on screen before a test body runs. If the wait in SetUp fails, the fatal ASSERT
// keeps the body from running at all.
struct Table : ::testing::Test {
    QuoteModule::QuoteTableFrame table;

    void SetUp() override
    {
        // The factory yields a null pointer; the tests bring their prices in the items.
        table.setPriceSources([] { return std::unique_ptr<QuoteModule::PriceSource>(); });
        table.resize(1000, 400);
        table.show();
        ASSERT_TRUE(DrawFrameTest::processUntil([this] { return table.isVisible(); }));
    }
    QString text(int row, int column) const
    {
        return table.model()->data(table.model()->index(row, column)).toString();
    }
    int width(int column) const { return table.tableView()->columnWidth(column); }
};

TEST_F(Table, AnEditThatKeepsTheRowsUpdatesTheSameModel)
{
    const QuoteData quote = quoteOf(30);
    table.setQuote(quote);
    // Widths may settle only once events have run, so the width to compare with is read after this
    // wait.
    ASSERT_TRUE(DrawFrameTest::processUntil([this] { return width(QuoteTableModel::TotalColumn) > 0; }));
    const QuoteTableModel* model = table.model();
    const int before = width(QuoteTableModel::TotalColumn);

    // A price far wider than any before it.
    QuoteData edited = quote;
    // Only the price of item 3 changes. The number of items and their tax flags stay, so the rows
    // stay too and the model can be kept.
    edited.items[3].write().pricing.unitPrice = 123456789012.0;
    table.setQuote(edited);
    EXPECT_EQ(table.model(), model);
    EXPECT_EQ(text(3, QuoteTableModel::QuantityColumn), QStringLiteral("1"));
    // The digits "123" lead 123456789012 with or without thousands separators, so the check does
    // not hang on the number format.
    EXPECT_TRUE(text(3, QuoteTableModel::TotalColumn).contains(QStringLiteral("123")));
    EXPECT_GT(width(QuoteTableModel::TotalColumn), before);
    // Being wider than before is not enough: the hint is the room the delegate asks for this very
    // cell, and the column has to cover it.
    const QSize hint = table.tableView()->sizeHintForIndex(table.model()->index(3, QuoteTableModel::TotalColumn));
    EXPECT_GE(width(QuoteTableModel::TotalColumn), hint.width());
    EXPECT_DOUBLE_EQ(table.quote().items[3]->pricing.unitPrice.value_or(0.0), 123456789012.0);
    EXPECT_TRUE(table.tableView()->isColumnHidden(QuoteTableModel::LibraryTotalColumn));
}

// By default QHeaderView looks at 1000 rows when it fits a column to its contents. With 1500 items
// the total row, which comes last, lies beyond that reach.
TEST_F(Table, TheSumsOfALongQuoteFitTheirColumns)
{
    // Far more rows than the view measures from the top; the sums are the widest texts.
    table.setQuote(quoteOf(1500));
    const QuoteTableModel& model = *table.model();
    const int total = model.rowCount() - 1;
    ASSERT_EQ(model.rowCode(total), QuoteTableModel::kTotalRow);
    const QSize hint = table.tableView()->sizeHintForIndex(model.index(total, QuoteTableModel::TotalColumn));
    EXPECT_GE(width(QuoteTableModel::TotalColumn), hint.width());
    // Gives the check above its meaning: if the sum were no wider than a single price, a column
    // fitted to the top rows would pass as well. Here 1500 items at 10.0 add up to 15000, against
    // 10 in the first row.
    EXPECT_GT(hint.width(), table.tableView()->sizeHintForIndex(model.index(0, QuoteTableModel::TotalColumn)).width());
}

// The change is a plain function pointer, so the lambdas in the list below must capture nothing.
// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
struct RebuildRow {
    const char* name;
    void (*change)(QuoteData&);
};

class Rebuild : public Table, public ::testing::WithParamInterface<RebuildRow> { };

TEST_P(Rebuild, AnEditThatChangesTheRowsBuildsTheTableAnew)
{
    const QuoteData quote = quoteOf(5);
    table.setQuote(quote);
    // Kept as a number, because the second setQuote may replace the model; the model is fetched
    // again after it.
    const int rows = table.model()->rowCount();
    QuoteData edited = quote;
    GetParam().change(edited);
    table.setQuote(edited);
    EXPECT_EQ(table.model()->rowCodes(), QuoteTableModel::rowCodesOf(edited));
    EXPECT_EQ(table.quote().items.size(), edited.items.size());
    EXPECT_DOUBLE_EQ(table.quote().exchangeRate, edited.exchangeRate);
    // Going from 5 items to 6 or to 4 must change the row count. The exempt and rate cases keep 5
    // items, so nothing is claimed about their count.
    if (edited.items.size() != quote.items.size()) {
        EXPECT_NE(table.model()->rowCount(), rows);
    }
}

INSTANTIATE_TEST_SUITE_P(QuoteTableFrame, Rebuild,
    ::testing::Values(RebuildRow { "itemAdded", [](QuoteData& q) { q.append(QuoteItem(QuoteItem::User)); } },
        RebuildRow { "itemRemoved", [](QuoteData& q) { q.items.erase(q.items.begin()); } },
        RebuildRow { "exemptMovesTheRow", [](QuoteData& q) { q.items[1].write().isTaxExempt = true; } },
        RebuildRow { "rateChangesEveryPrice", [](QuoteData& q) { q.exchangeRate = 2.0; } }),
    [](const ::testing::TestParamInfo<RebuildRow>& row) { return std::string(row.param.name); });

} // namespace quote_table_frame_test
} // namespace
