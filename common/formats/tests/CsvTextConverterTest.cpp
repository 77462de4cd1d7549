// The CSV reader of the library import: records, field splitting and the
// walk over rows, as table rows.
#include <string>
#include <vector>

#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include "formats/CsvTextConverter.h"
#include "testsupport/TestSupport.h"

namespace {
namespace csv_text_converter_test {

namespace {

using Strings = std::vector<std::string>;

// One case for splitRecord: record is the text of a single record, fields what must come back, in
// order. A separate separator per row lets one table cover semicolon, comma, tab and even the
// quote itself.
struct SplitRow {
    const char* name;
    std::string record;
    char separator;
    Strings fields;
};

// gtest picks this up when it prints a parameter, so a failure shows the row's name instead of a
// dump of the struct's bytes.
std::ostream& operator<<(std::ostream& os, const SplitRow& r)
{
    return os << r.name;
}

class CsvSplit : public ::testing::TestWithParam<SplitRow> { };

TEST_P(CsvSplit, Fields)
{
    const SplitRow& row = GetParam();
    EXPECT_EQ(CsvTextConverter::splitRecord(row.record, row.separator), row.fields);
}

// A quote switches quoting on or off and is dropped, wherever it stands in a field: ab"c;d"e gives
// abc;de, and a doubled quote gives no quote either. Backslashes are plain characters. Blanks,
// tabs and carriage returns are trimmed at both ends. The separator wins over the quote when both
// are the same character. An empty record has no fields, while one of blanks has a single empty
// field.
const SplitRow kSplitRows[] = {
    { "Plain", "a;b;c", ';', { "a", "b", "c" } },
    { "QuotedSeparator", "a;\"b;c\";d", ';', { "a", "b;c", "d" } },
    { "DoubledQuoteIsNoQuote", "\"say \"\"hi\"\"\";x", ';', { "say hi", "x" } },
    { "LineBreakInQuotes", "\"one\ntwo\";3", ';', { "one\ntwo", "3" } },
    { "BackslashKept", "a\\b;c\\nd;\\", ';', { "a\\b", "c\\nd", "\\" } },
    { "BackslashBeforeQuote", "\\\"x;y\"", ';', { "\\x;y" } },
    { "Trimmed", " \t12,5 \r;  b  ", ';', { "12,5", "b" } },
    { "EmptyFields", ";;", ';', { "", "", "" } },
    { "TrailingSeparator", "a,b,", ',', { "a", "b", "" } },
    { "OnlyBlanks", "   ", ';', { "" } },
    { "Empty", "", ';', {} },
    { "UnbalancedQuoteRunsToTheEnd", "a;\"b;c", ';', { "a", "b;c" } },
    { "QuotesInsideAField", "ab\"c;d\"e;f", ';', { "abc;de", "f" } },
    { "TabSeparator", "x\ty", '\t', { "x", "y" } },
    { "QuoteAsSeparator", "a\"b", '"', { "a", "b" } },
};

// The row's name becomes the end of the test name, so names must be unique within the table and
// hold nothing but letters and digits, as gtest demands.
INSTANTIATE_TEST_SUITE_P(
    Rows, CsvSplit, ::testing::ValuesIn(kSplitRows), [](const auto& row) { return std::string(row.param.name); });

struct RecordRow {
    const char* name;
    std::string text;
    Strings records;
    // Runs parallel to records and counts from 1. A record that spans two lines pushes the next
    // one's number on by two.
    std::vector<int64_t> lines; // of the file, where each record begins
};

std::ostream& operator<<(std::ostream& os, const RecordRow& r)
{
    return os << r.name;
}

class CsvRecords : public ::testing::TestWithParam<RecordRow> { };

// Both readers get the same text, so the plain and the numbered one cannot drift apart in where
// they cut records.
TEST_P(CsvRecords, Records)
{
    const RecordRow& row = GetParam();
    EXPECT_EQ(CsvTextConverter::readRecords(row.text), row.records);
    const CsvTextConverter::Records numbered = CsvTextConverter::readNumberedRecords(row.text);
    EXPECT_EQ(numbered.texts, row.records);
    EXPECT_EQ(numbered.firstLines, row.lines);
}

const RecordRow kRecordRows[] = {
    { "Lines", "a\nb\n", { "a", "b" }, { 1, 2 } },
    { "NoFinalLineEnd", "a\nb", { "a", "b" }, { 1, 2 } },
    { "CrLf", "a;b\r\nc\r\n", { "a;b", "c" }, { 1, 2 } },
    { "StopsAtFirstEmptyLine", "a\n\nb\n", { "a" }, { 1 } },
    { "StopsAtEmptyCrLfLine", "a\r\n\r\nb\r\n", { "a" }, { 1 } },
    { "BlankLineIsARecord", "a\n  \nb\n", { "a", "  ", "b" }, { 1, 2, 3 } },
    { "QuotedLineBreakJoins", "\"one\ntwo\";3\nx\n", { "\"one\ntwo\";3", "x" }, { 1, 3 } },
    { "EmptyLineInsideQuotesIsKept", "\"a\n\nb\"\nc\n", { "\"a\n\nb\"", "c" }, { 1, 4 } },
    { "StrayQuoteTakesTheRest", "a\"\nb\nc", { "a\"\nb\nc" }, { 1 } },
    { "EvenQuotesStayOneLine", "\"a\"\"b\"\nc", { "\"a\"\"b\"", "c" }, { 1, 2 } },
    { "Empty", "", {}, {} },
    { "LeadingEmptyLine", "\na\n", {}, {} },
};

INSTANTIATE_TEST_SUITE_P(
    Rows, CsvRecords, ::testing::ValuesIn(kRecordRows), [](const auto& row) { return std::string(row.param.name); });

TEST(CsvTextConverter, HeaderRowsAndFields)
{
    CsvTextConverter c = CsvTextConverter::fromText("Name;Price;Note\nGranite; 12,5 ;\"a;b\"\nMarble;7\n");
    EXPECT_EQ(c.row(), -1);
    EXPECT_EQ(c.line(), 0);
    EXPECT_EQ(c.readHeader(';'), (Strings { "Name", "Price", "Note" }));
    EXPECT_EQ(c.line(), 1);
    EXPECT_EQ(c.rowIndex(), 0);
    EXPECT_EQ(c.columnIndex("Price"), 1);
    // An unknown column name gives -1, and field(-1) below gives an empty text, so a missing
    // column can be read without a check in between.
    EXPECT_EQ(c.columnIndex("Missing"), -1);
    ASSERT_TRUE(c.nextRow());
    EXPECT_EQ(c.field(0), "Granite");
    // A number is the importer's to read: the cell keeps its decimal comma.
    EXPECT_EQ(c.field(1), "12,5");
    EXPECT_EQ(c.field(2), "a;b");
    EXPECT_EQ(c.field(-1), "");
    EXPECT_EQ(c.field(3), "");
    // next() moves the same cursor as nextRow(): it lands on the Marble row, not on Granite again.
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.cell(1), "7");
    EXPECT_EQ(c.field(2), ""); // a short row
    EXPECT_FALSE(c.nextRow());
    // Running off the end drops the last row's cells, so a caller who reads on gets empty texts
    // and not Marble's values a second time.
    EXPECT_TRUE(c.cells().empty());
    EXPECT_EQ(c.field(0), "");
    EXPECT_FALSE(c.nextRow());
    // A second header read starts over.
    EXPECT_EQ(c.readHeader(';').size(), 3u);
    EXPECT_TRUE(c.nextRow());
    EXPECT_EQ(c.field(0), "Granite");
}

// The rows the importer reports name the line of the file where they begin, also after a row
// whose quoted cell runs over two lines.
TEST(CsvTextConverter, EachRowKnowsTheLineItBeginsOn)
{
    CsvTextConverter c = CsvTextConverter::fromText("Name;Note\nA;\"two\nlines\"\nB;x\n");
    c.readHeader(';');
    EXPECT_EQ(c.line(), 1);
    ASSERT_TRUE(c.nextRow());
    EXPECT_EQ(c.line(), 2);
    ASSERT_TRUE(c.nextRow());
    EXPECT_EQ(c.rowIndex(), 2);
    EXPECT_EQ(c.line(), 4);
    EXPECT_FALSE(c.nextRow());
    EXPECT_EQ(c.line(), 0);
    EXPECT_EQ(c.lineOfRecord(-1), 0);
    EXPECT_EQ(c.lineOfRecord(99), 0);
}

TEST(CsvTextConverter, FileWithoutRecords)
{
    // An empty text is no error: the header comes back without names, and no row follows.
    CsvTextConverter c = CsvTextConverter::fromText("");
    EXPECT_TRUE(c.readHeader(',').empty());
    EXPECT_FALSE(c.nextRow());
    EXPECT_EQ(c.field(0), "");
}

TEST(CsvTextConverter, ReadsAFileAndRefusesAMissingOne)
{
    TqnTest::TempDir dir;
    const std::string text = "a,b\r\n1,2\r\n";
    TqnTest::writeFileBytes(dir.file("in.csv"), text.data(), text.size());
    CsvTextConverter c(QFileInfo(QString::fromStdString(dir.file("in.csv").string())));
    EXPECT_EQ(c.records(), (Strings { "a,b", "1,2" }));
    try {
        CsvTextConverter missing(QFileInfo(QString::fromStdString(dir.file("none.csv").string())));
        // Reached if the constructor accepts the missing file. FAIL records the failure and
        // returns from the test, so the handler below sees real exceptions alone.
        FAIL() << "no error";
    }
    catch (const CsvTextConverter::InvalidFileError& e) {
        EXPECT_STREQ(e.what(), "Cannot open file.");
    }
    // An empty path must raise the same error type as a missing file.
    EXPECT_THROW(CsvTextConverter { QFileInfo { QString() } }, CsvTextConverter::InvalidFileError);
}

TEST(CsvTextConverter, StrayQuoteOverManyLinesKeepsEveryLine)
{
    // One stray quote joins every following line; the join must stay linear
    // (timed in the benchmark), and the result is one record holding all.
    std::string text = "\"start\n";
    for (int i = 0; i < 20000; ++i)
        text += "line;" + std::to_string(i) + "\n";
    const Strings records = CsvTextConverter::readRecords(text);
    ASSERT_EQ(records.size(), 1u);
    // One character less than the text: the inner line breaks stay in the record, and the final
    // one is dropped.
    EXPECT_EQ(records[0].size(), text.size() - 1);
    const Strings fields = CsvTextConverter::splitRecord(records[0], ';');
    // The quote opened at the start is still open at each of the 20000 semicolons, so none of them
    // splits.
    ASSERT_EQ(fields.size(), 1u);
}

} // namespace

} // namespace csv_text_converter_test
} // namespace
