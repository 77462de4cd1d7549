// Building and filling a report table cell by cell.

#include <gtest/gtest.h>

#include <string>

#include "base/Exceptions.h"
#include "measurement/MsrOutputTable.h"
#include "measurement/MsrSketch.h"
#include "measurement/MsrSketchElem.h"

namespace {
namespace msr_output_table_test {

using namespace TqnSD;
using Cell = MsrOutputTable::Cell;

TEST(MsrOutputTableEdit, SizeKeepsTextsAndAddsDefaultCells)
{
    MsrOutputTable t(u"Stairs");
    t.setSize(3, 2);
    ASSERT_EQ(3u, t.rows().size());
    for (const auto& row : t.rows()) {
        ASSERT_EQ(2u, row.size());
        EXPECT_EQ(MsrOutputTable::defaultCell(), row[1]);
    }
    // 0x1021 is the alignment a default cell carries; later checks use it to show that a cell was
    // left alone.
    EXPECT_EQ(0x1021, t.cell(2, 1).alignment);
    t.setText(0, 0, u"a");
    t.setText(0, 1, u"b");
    t.setText(1, 0, u"c");
    t.setText(2, 1, u"gone");
    // One call shrinks the rows from 3 to 2 and widens them from 2 to 4 cells. The text at (2, 1)
    // goes with its row, the other three keep their places, and the added cells are default ones.
    t.setSize(2, 4);
    ASSERT_EQ(2u, t.rows().size());
    EXPECT_EQ(u"a", t.cell(0, 0).text);
    EXPECT_EQ(u"b", t.cell(0, 1).text);
    EXPECT_EQ(u"c", t.cell(1, 0).text);
    EXPECT_EQ(4u, t.rows()[1].size());
    EXPECT_EQ(MsrOutputTable::defaultCell(), t.cell(1, 3));
    // A text set to itself stays.
    t.setText(0, 0, t.cell(0, 0).text.c_str());
    EXPECT_EQ(u"a", t.cell(0, 0).text);
    // A null text empties the cell instead of failing.
    t.setText(0, 0, nullptr);
    EXPECT_TRUE(t.cell(0, 0).text.empty());
}

TEST(MsrOutputTableEdit, RowCountTwoCellsAndHeaders)
{
    MsrOutputTable t(u"T");
    t.setSize(3, 2);
    // Unlike setSize(), this adds rows without cells, so rows 3 and 4 are empty until something
    // fills them.
    t.setRowCount(5);
    ASSERT_EQ(5u, t.rows().size());
    EXPECT_TRUE(t.rows()[4].empty());
    // Rows 3 and 4 have no first cell at this moment, and the call has to pass over them.
    t.setHeaderColumn();
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(t.cell(r, 0).header) << r;
        EXPECT_FALSE(t.cell(r, 1).header) << r;
    }
    // The row gets its cells after the header column was set, so its first cell is not a header.
    t.setTwoCells(4);
    EXPECT_EQ(2u, t.rows()[4].size());
    EXPECT_FALSE(t.cell(4, 0).header);
    t.setHeaderRow();
    EXPECT_TRUE(t.cell(0, 1).header);
    EXPECT_FALSE(t.cell(1, 1).header);
}

TEST(MsrOutputTableEdit, ColumnAlignmentByHeaderFlagSkipsShortRows)
{
    MsrOutputTable t(u"T");
    t.setSize(3, 2);
    t.setTwoCells(2);
    // Row 1 now has no column 1; aligning that column must neither fail on it nor lengthen it.
    t.rows()[1].resize(1);
    t.cell(0, 1).header = true;
    // The last argument selects the cells by their header flag. With false, the header cell (0, 1)
    // keeps 0x1021 and only (2, 1) takes 0x0004; with true below it is the other way round.
    t.setColumnAlignment(1, 0x0004, false);
    EXPECT_EQ(0x1021, t.cell(0, 1).alignment);
    EXPECT_EQ(0x0004, t.cell(2, 1).alignment);
    EXPECT_EQ(1u, t.rows()[1].size());
    t.setColumnAlignment(1, 0x0084, true);
    EXPECT_EQ(0x0084, t.cell(0, 1).alignment);
    // A negative column is ignored here, whereas access to a single cell throws for it.
    t.setColumnAlignment(-1, 0x0002, false);
    EXPECT_EQ(0x1021, t.cell(2, 0).alignment);
}

// An address that misses a table whose row 0 has three cells and whose row 1 has one.
struct OutOfRange {
    const char* name;
    int row, column;
};

class MsrOutputTableRange : public ::testing::TestWithParam<OutOfRange> { };

// A table read from a file may have fewer rows or cells than its filler expects.
TEST_P(MsrOutputTableRange, CellAccessOutsideTheTableThrows)
{
    MsrOutputTable t(u"T");
    t.setSize(2, 3);
    t.rows()[1].resize(1);
    const OutOfRange& c = GetParam();
    // Passes only if the call throws the index exception and its message contains the given text;
    // an exception of another type leaves the lambda and fails the test.
    auto expectThrow = [&](auto&& call, const char* text) {
        try {
            call();
            ADD_FAILURE() << "no exception for " << text;
        }
        catch (const Ulv::IndexOutOfBoundsException& e) {
            EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
        }
    };
    expectThrow([&] { (void)t.cell(c.row, c.column); }, "MsrOutputTable::cell");
    expectThrow([&] { t.setText(c.row, c.column, u"x"); }, "MsrOutputTable::setText");
    expectThrow([&] { t.setAlignment(c.row, c.column, 1); }, "MsrOutputTable::setAlignment");
    // The const reference selects the const overload, which names itself differently in its
    // message.
    const MsrOutputTable& view = t;
    expectThrow([&] { (void)view.cell(c.row, c.column); }, "MsrOutputTable::cell const");
}

// The address (1, 1) would fit the width of row 0 but not the shortened row 1, so the check has to
// use the length of the addressed row.
INSTANTIATE_TEST_SUITE_P(Rows, MsrOutputTableRange,
    ::testing::Values(OutOfRange { "RowAtCount", 2, 0 }, OutOfRange { "NegativeRow", -1, 0 },
        OutOfRange { "ColumnAtCount", 0, 3 }, OutOfRange { "ColumnOfAShortRow", 1, 1 },
        OutOfRange { "NegativeColumn", 0, -1 }),
    [](const auto& r) { return std::string(r.param.name); });

TEST(MsrOutputTableEdit, RowOperationsOnMissingRowsThrow)
{
    MsrOutputTable t(u"T");
    EXPECT_THROW(t.setHeaderRow(), Ulv::IndexOutOfBoundsException);
    EXPECT_THROW(t.setTwoCells(0), Ulv::IndexOutOfBoundsException);
    // Negative sizes count as zero. On the resulting empty table setHeaderColumn() does nothing,
    // while setHeaderRow() above throws because it needs row 0.
    t.setSize(-3, -1);
    EXPECT_TRUE(t.rows().empty());
    t.setHeaderColumn();
}

TEST(MsrSketchGroupColour, CommonLineColour)
{
    MsrSketchGroup group;
    // An empty group counts as having a common colour but has none to give, so the 99 must
    // survive.
    uint32_t colour = 99;
    EXPECT_TRUE(commonLineColor(group, colour));
    EXPECT_EQ(99u, colour);
    for (uint32_t c : { 5u, 5u, 7u }) {
        auto* line = new MsrSketchLine(Ulv::Vec3(0, 0, 0), Ulv::Vec3(1, 0, 0));
        line->setLineColor(c);
        group.append(line);
    }
    // The third line breaks the agreement, yet the output still receives 5, the colour of the
    // first line.
    EXPECT_FALSE(commonLineColor(group, colour));
    EXPECT_EQ(5u, colour);
    MsrSketchGroup same;
    for (int i = 0; i < 2; ++i) {
        auto* line = new MsrSketchLine(Ulv::Vec3(0, 0, 0), Ulv::Vec3(1, 0, 0));
        line->setLineColor(3);
        same.append(line);
    }
    // The variable still holds 5 from the group before, so the 3 must have been written by this
    // call.
    EXPECT_TRUE(commonLineColor(same, colour));
    EXPECT_EQ(3u, colour);
}

} // namespace msr_output_table_test
} // namespace
