// The CSV record importer: titles mapped to fields, every cell kind converted or refused with
// its message, and the files that cells name read only inside the CSV folder tree.

#include "LibraryTestSupport.h"

#include "widgets/db/PropertyValues.h"
#include "workshop/library/LibraryCsvImporter.h"
#include "workshop/library/ShapeEditor.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QTimeZone>
#include <QtGui/QImage>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace {
namespace library_csv_importer_test {

using namespace LibraryModule;
using Error = LibraryCsvImporter::Remark;

} // namespace library_csv_importer_test
} // namespace

namespace LibraryModule {
// Checks how CSV text becomes records: titles are matched to fields, cells are converted by the
// field's type, and problems come back as remarks compared here by row, column, message and file
// line. A suite first builds one library with a field for each type code, and each test then works
// on its own copy. run() goes through header, rows and finishNewFields in that order and leaves
// errors, notes and new fields in fixture members for the tests to compare. The printer sits in
// the importer's namespace because GoogleTest looks it up there when such a comparison fails.
void PrintTo(const LibraryCsvImporter::Remark& e, std::ostream* os)
{
    *os << "{" << e.row << ", " << e.column << ", \"" << e.message.toStdString() << "\", line " << e.line << "}";
}
} // namespace LibraryModule

namespace {
namespace library_csv_importer_test {
using namespace LibraryModule;
using Error = LibraryCsvImporter::Remark;
using LibraryTest::qpath;

// Custom fields named after their type code ("T0" to "T19"), one mandatory ("Must") and one
// read-only ("Fixed"), beside the standard fields of the miscellaneous table.
class CsvImporter : public ::testing::Test {
protected:
    // The first member, so it is in force before SetUp opens the database and until everything
    // declared after it is destroyed. The metric cases rely on it; the inch cases put another
    // formatter on top.
    const Tqn::ValueFormatterScope m_euros { Tqn::ValueFormatter(0, 0, "EUR") };
    // The library with those fields is made once per suite; each test opens a copy of it.
    static void SetUpTestSuite()
    {
        s_made = std::make_unique<TqnTest::TempDir>();
        const std::filesystem::path file = madeFile();
        auto db = std::make_unique<LibraryDatabase>(qpath(file), 0);
        std::vector<Tqn::PropertyInfo> fields = db->miscellaneous().fields();
        auto add = [&](const std::string& name, int type, bool mandatory, bool editable) {
            Tqn::PropertyInfo f;
            f.name = name;
            // All additions carry the same id here, so it says nothing about the column a field
            // ends up in; tests ask column() by name instead.
            f.fieldId = FieldId::FirstCustom;
            f.type = type;
            f.isMandatory = mandatory;
            f.isEditable = editable;
            fields.push_back(f);
        };
        for (int type = 0; type < Tqn::kPropertyTypeCount; ++type)
            add("T" + std::to_string(type), type, false, true);
        add("Must", Tqn::PropertyType::Text, true, true);
        add("Fixed", Tqn::PropertyType::Text, false, false);
        ASSERT_TRUE(db->miscellaneous().setFields(fields));
        // New fields are always editable: the read-only one is made so in the file.
        const std::string fieldTable = db->miscellaneous().fieldTableName().toStdString();
        // Closed before the sqlite3 tool writes to the same file, so that the tool does not meet
        // an open connection; the table name is fetched beforehand, while db still exists.
        db.reset();
        LibraryTest::sqlite3(file, "UPDATE " + fieldTable + " SET editable = 0 WHERE displayName = 'Fixed'");
    }
    static void TearDownTestSuite() { s_made.reset(); }
    static std::filesystem::path madeFile() { return s_made->file("made.db"); }

    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::copy_file(madeFile(), dir.file("library.db")));
        db = std::make_unique<LibraryDatabase>(qpath(dir.file("library.db")), 0);
        std::filesystem::create_directories(csv / "pictures");
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        ASSERT_TRUE(picture.save(qpath(csv / "pictures" / "a.png")));
        // The same picture as inside the tree, so when a cell naming it is refused, the reason can
        // only be its place.
        ASSERT_TRUE(picture.save(qpath(dir.file("outside.png"))));
    }

    LibraryTable& table() { return db->miscellaneous(); }
    // Looks up the database column by display name. An unknown name gives an empty string and not
    // an error, so a typing mistake in a case shows up as a missing value.
    QString column(const char* name) const
    {
        for (const Tqn::PropertyInfo& f : db->miscellaneous().fields()) {
            if (f.name == name)
                return Tqn::PropertyTable::columnNameOfId(f.fieldId);
        }
        return {};
    }

    // The header and every row of the text; the records of the rows that passed.
    std::vector<Tqn::RecordValues> run(
        const std::string& text, char delimiter, char decimal = '.', bool makeFields = false)
    {
        LibraryCsvImporter importer(QDir(qpath(csv)), table(), decimal);
        // Has to come before readHeader, which is where unknown titles are refused or accepted.
        importer.setNewFieldsForUnknownTitles(makeFields);
        CsvTextConverter reader = csvFromBytes(text);
        std::vector<Tqn::RecordValues> records;
        headerAccepted = importer.readHeader(reader.readHeader(delimiter));
        // After a refused header no row is read: records stays empty and errors holds the remarks
        // about titles.
        if (headerAccepted) {
            while (reader.next()) {
                // A refused row leaves no gap, so positions in records are not row numbers: if
                // rows 2 and 3 of four fail, records[1] is row 4.
                if (std::optional<Tqn::RecordValues> r = importer.readRow(reader))
                    records.push_back(std::move(*r));
            }
            // Needs all records at once, because one cell that is no number makes the whole new
            // column text.
            importer.finishNewFields(records);
        }
        // These members are overwritten by every run, so a test that calls run() twice sees only
        // the second one's results.
        errors = importer.takeErrors();
        notes = importer.takeNotes();
        newFields = importer.newFields();
        repeatsNames = importer.repeatsNames();
        return records;
    }

    TqnTest::TempDir dir;
    std::filesystem::path csv = dir.file("csv");
    std::unique_ptr<LibraryDatabase> db;
    bool headerAccepted = false;
    std::vector<Error> errors;
    std::vector<Error> notes;
    std::vector<LibraryCsvImporter::NewField> newFields;
    bool repeatsNames = false;

    // One static shared by the derived fixtures too. GoogleTest runs the suites one after another,
    // and each fills it in SetUpTestSuite and empties it in TearDownTestSuite.
    static inline std::unique_ptr<TqnTest::TempDir> s_made;
};

// One header line with the verdict and the errors, in title order, that it has to give; -1 as the
// row means the header, and columns count from 0.
struct HeaderCase {
    const char* name;
    const char* header;
    bool accepted;
    std::vector<Error> errors;
};

class CsvImporterHeader : public CsvImporter, public ::testing::WithParamInterface<HeaderCase> { };

TEST_P(CsvImporterHeader, MapsTitlesByExactDisplayName)
{
    (void)run(GetParam().header, ';');
    EXPECT_EQ(headerAccepted, GetParam().accepted);
    EXPECT_EQ(errors, GetParam().errors);
}

// T1 at columns 0, 1 and 3 gives one error, at column 1, where it first repeats. In the last case
// X, Fixed and the second T3 each get their own, so reading goes on after a bad title.
INSTANTIATE_TEST_SUITE_P(Cases, CsvImporterHeader,
    ::testing::Values(HeaderCase { "EmptyFileMapsNothingAndIsAccepted", "", true, {} },
        HeaderCase { "KnownTitles", "Name;T2;Unit price", true, {} },
        HeaderCase { "LetterCaseCountsAndTheFieldIsNamed", "Name;t2", false,
            { { -1, 1, "Column 't2' is not a valid field. The field is called 'T2'." } } },
        HeaderCase { "ReadOnlyField", "Fixed;Name", false, { { -1, 0, "Field 'Fixed' is read-only." } } },
        HeaderCase { "ThreeTimesReportedOnceAtTheSecond", "T1;T1;Name;T1", false,
            { { -1, 1, "Column 'T1' is used more than once." } } },
        HeaderCase { "EveryBadTitleItsOwnError", "X;Fixed;T3;T3", false,
            { { -1, 0, "Column 'X' is not a valid field." }, { -1, 1, "Field 'Fixed' is read-only." },
                { -1, 3, "Column 'T3' is used more than once." } } }),
    [](const ::testing::TestParamInfo<HeaderCase>& p) { return std::string(p.param.name); });

// One cell in a two-column table with its expected outcome. Either stored or message applies: an
// invalid QVariant means that the cell has to be refused.
struct CellCase {
    const char* name;
    const char* title;
    const char* cell;
    char decimal;
    // The stored value expected; invalid: the message instead.
    QVariant stored;
    const char* message;
    bool inches = false; // lengths in inches, as an imperial install types them
};

qlonglong utcMs(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0)
{
    return QDateTime(QDate(y, m, d), QTime(hh, mm, ss), QTimeZone::utc()).toMSecsSinceEpoch();
}

class CsvImporterCell : public CsvImporter, public ::testing::WithParamInterface<CellCase> { };

TEST_P(CsvImporterCell, ConvertsToTheStoredFormOrNamesTheProblem)
{
    const CellCase& c = GetParam();
    // Held by a pointer so that it exists only in the inch cases and, when it does, lasts until
    // the end of the test, past run().
    const auto imperial
        = c.inches ? std::make_unique<Tqn::ValueFormatterScope>(Tqn::ValueFormatter(0, 1, "EUR")) : nullptr;
    // A tab separates the cells, so the cell text itself can contain commas, dots and blanks
    // without quoting.
    const std::string text = std::string("Name\t") + c.title + "\nItem\t" + c.cell + "\n";
    const std::vector<Tqn::RecordValues> records = run(text, '\t', c.decimal);
    ASSERT_TRUE(headerAccepted);
    if (c.stored.isValid()) {
        ASSERT_EQ(records.size(), 1U) << (errors.empty() ? "" : errors.front().message.toStdString());
        const QVariant got = records.front().value(column(c.title));
        EXPECT_EQ(got, c.stored) << got.toString().toStdString();
        EXPECT_TRUE(errors.empty());
    }
    else {
        EXPECT_TRUE(records.empty());
        ASSERT_EQ(errors.size(), 1U);
        EXPECT_EQ(errors.front(), (Error { 1, 1, QString::fromUtf8(c.message), 2 }));
    }
}

// Some expected values worked out: 97 1/2 inches is 97.5 * 25.4 = 2476.5 millimetres; 13:05:09 is
// 47109 seconds after midnight, stored as 47109000; #1A2B3C gets FF in front as full opacity. With
// a decimal comma, "1.089,00" is 1089, but "1.08,90" is refused because only two digits stand
// between the dot and the comma, so it is never read as 108.9.
INSTANTIATE_TEST_SUITE_P(Cases, CsvImporterCell,
    ::testing::Values(CellCase { "DecimalPoint", "T2", "1.5", '.', QVariant(1.5), nullptr },
        CellCase { "DecimalCommaInANumber", "T2", "1,5", ',', QVariant(1.5), nullptr },
        CellCase { "DecimalCommaIsNoInteger", "T1", "1,5", ',', QVariant(), "Value must be a number" },
        CellCase { "ThousandsDotBesideADecimalComma", "T8", "1.089,00", ',', QVariant(1089.0), nullptr },
        CellCase { "ThousandsCommaBesideADecimalPoint", "T8", "1,249.99", '.', QVariant(1249.99), nullptr },
        CellCase { "SeveralThousandsGroups", "T2", "1.234.567,5", ',', QVariant(1234567.5), nullptr },
        // As a whole-number cell of the table reads it: grouped digits are no whole number there.
        CellCase {
            "ThousandsDotInAWholeNumberRefusedAsInACell", "T1", "1.000", ',', QVariant(), "Value must be a number" },
        CellCase { "ExponentIsNoNumber", "T2", "1e3", '.', QVariant(), "Value must be a number" },
        CellCase { "InchesWithAFraction", "T11", "97 1/2", '.', QVariant(97.5 * 25.4), nullptr, true },
        CellCase { "InchesWithAHyphenedFraction", "T11", "97-1/2", ',', QVariant(97.5 * 25.4), nullptr, true },
        CellCase { "InchesAsADecimalComma", "T11", "97,5", ',', QVariant(97.5 * 25.4), nullptr, true },
        CellCase { "InchFractionIsNoMetricLength", "T11", "97 1/2", '.', QVariant(), "Value must be a number" },
        CellCase { "DecimalPointWhereACommaIsChosen", "T8", "329.90", ',', QVariant(),
            "Value must be a number with \",\" as the decimal sign, for example 1.234,50" },
        CellCase { "DecimalCommaWhereAPointIsChosen", "T8", "329,90", '.', QVariant(),
            "Value must be a number with \".\" as the decimal sign, for example 1,234.50" },
        CellCase { "MisplacedThousandsDotIsNeverDropped", "T8", "1.08,90", ',', QVariant(),
            "Value must be a number with \",\" as the decimal sign, for example 1.234,50" },
        CellCase { "Integer", "T1", "-42", '.', QVariant(qlonglong(-42)), nullptr },
        CellCase { "NanIsNoNumber", "T2", "nan", '.', QVariant(), "Value must be a number" },
        CellCase { "InfIsNoNumber", "T8", "inf", '.', QVariant(), "Value must be a number" },
        CellCase { "OverflowIsNoNumber", "T11", "1e999", '.', QVariant(), "Value must be a number" },
        CellCase { "Yes", "T0", "yes", '.', QVariant(qlonglong(1)), nullptr },
        CellCase { "NeitherYesNorNo", "T0", "maybe", '.', QVariant(), "Value must be: 'yes' or 'no'" },
        CellCase { "DayFirstDate", "T5", "01-02-2020", '.', QVariant(utcMs(2020, 2, 1)), nullptr },
        CellCase {
            "MonthFirstDateRefused", "T5", "02/01/2020", '.', QVariant(), "Value must have the format: dd-MM-yyyy" },
        CellCase { "Time", "T6", "13:05:09", '.', QVariant(qlonglong((13 * 3600 + 5 * 60 + 9) * 1000)), nullptr },
        CellCase { "BadTime", "T6", "25:00:00", '.', QVariant(), "Value must have the format: hh:mm:ss" },
        CellCase { "BadDateTime", "T7", "x", '.', QVariant(), "Value must have the format: dd-MM-yyyy hh:mm:ss" },
        CellCase { "Colour", "T14", "#1A2B3C", '.', QVariant(qlonglong(0xFF1A2B3CLL)), nullptr },
        CellCase {
            "ColourTextAfterTheSeventhIgnored", "T14", "#1a2b3cZZ", '.', QVariant(qlonglong(0xFF1A2B3CLL)), nullptr },
        CellCase { "ShortColour", "T14", "#FFF", '.', QVariant(), "Value must have the format: #RRGGBB" },
        CellCase { "ColourWithABlank", "T14", "# 1A2B3C", '.', QVariant(), "Value must have the format: #RRGGBB" },
        CellCase { "ColourWithSigns", "T14", "#-1-2-3", '.', QVariant(), "Value must have the format: #RRGGBB" },
        CellCase { "AngleHasNoParseMessageOfItsOwn", "T13", "abc", '.', QVariant(), "Value is invalid" },
        CellCase { "DataCannotBeTyped", "T4", "abc", '.', QVariant(), "Value is invalid" },
        CellCase {
            "TextTakenAsItIs", "T3", "caf\xC3\xA9 \\n", '.', QVariant(QString::fromUtf8("caf\xC3\xA9 \\n")), nullptr }),
    [](const ::testing::TestParamInfo<CellCase>& p) { return std::string(p.param.name); });

class CsvImporterPicture : public CsvImporter { };

TEST_F(CsvImporterPicture, RecordCarriesTheAbsolutePathAndRefusalsNameIt)
{
    // The paths of B and C lead to outside.png, one relative and one absolute. D leaves the folder
    // on the way but ends inside it, so the resolved path counts and not the ".." in it. The
    // backslash in A separates folders here.
    const std::vector<Tqn::RecordValues> records = run("Name;T17\nA;pictures\\a.png\nB;../outside.png\nC;"
            + (dir.path() / "outside.png").string() + "\nD;pictures/../../csv/pictures/a.png\n",
        ';');
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[0].value(column("T17")).toString(), qpath(csv / "pictures" / "a.png"));
    EXPECT_EQ(records[1].value(column("T17")).toString(), qpath(csv / "pictures" / "a.png"));
    const QString outside = QDir::toNativeSeparators(qpath(dir.file("outside.png")));
    EXPECT_EQ(errors,
        (std::vector<Error> { { 2, 1, QStringLiteral("Cannot load image: ") + outside, 3 },
            { 3, 1, QStringLiteral("Cannot load image: ") + outside, 4 } }));
}

TEST_F(CsvImporterPicture, LinkOutOfTheTreeAndFifoAreNotRead)
{
    // The link lies in the tree, yet its target does not, so comparing the link's own path with
    // the folder would not be enough.
    std::filesystem::create_symlink(dir.file("outside.png"), csv / "link.png");
    // Opening a pipe that nobody writes to blocks a plain read, so an importer that opened it that
    // way would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo((csv / "pipe.png").c_str(), 0600), 0);
    const std::vector<Tqn::RecordValues> records = run("Name;T17\nA;link.png\nB;pipe.png\n", ';');
    EXPECT_TRUE(records.empty());
    ASSERT_EQ(errors.size(), 2U);
    EXPECT_EQ(
        errors[0].message, QStringLiteral("Cannot load image: ") + QDir::toNativeSeparators(qpath(csv / "link.png")));
    EXPECT_EQ(
        errors[1].message, QStringLiteral("Cannot load image: ") + QDir::toNativeSeparators(qpath(csv / "pipe.png")));
}

TEST_F(CsvImporter, RowErrorsEachWithTheirColumnAndOtherCellsStillConverted)
{
    // Row B has two bad cells and gets an error for each; C has two cells instead of four, an
    // error for the whole row with column -1; D fails at T2. A and the quoted "E,F" remain, hence
    // two records.
    const std::vector<Tqn::RecordValues> records
        = run("Name,T1,T2,Must\nA,1,2,m\nB,x,2,\nC,1\nD,1,y,m\n\"E,F\",7,8.5,m\n", ',');
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[1].value(QStringLiteral("_1")).toString(), QStringLiteral("E,F"));
    EXPECT_EQ(records[1].value(column("T2")).toDouble(), 8.5);
    EXPECT_EQ(errors,
        (std::vector<Error> { { 2, 1, QStringLiteral("Value must be a number"), 3 },
            { 2, 3, QStringLiteral("Value cannot be empty"), 3 },
            { 3, -1, QStringLiteral("Incorrect number of cells"), 4 },
            { 4, 2, QStringLiteral("Value must be a number"), 5 } }));
}

TEST_F(CsvImporter, EmptyOptionalCellLeftOutOfTheRecord)
{
    const std::vector<Tqn::RecordValues> records = run("Name\tT2\tT3\nA\t\t\n", '\t');
    ASSERT_EQ(records.size(), 1U);
    // T2 and T3 are absent from the record rather than present with an empty value. The mandatory
    // field Must has no column in this text, and that alone does not refuse the row.
    EXPECT_EQ(records.front().size(), 1);
    EXPECT_TRUE(records.front().contains(QStringLiteral("_1")));
}

TEST_F(CsvImporter, ByteOrderMarkDroppedBeforeTheFirstTitle)
{
    // If the three marker bytes stayed, the first title would not match Name exactly and the
    // header would be refused.
    const std::vector<Tqn::RecordValues> records = run("\xEF\xBB\xBFName;T2\nA;3\n", ';');
    EXPECT_TRUE(headerAccepted);
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records.front().value(QStringLiteral("_1")).toString(), QStringLiteral("A"));
}

// A multi-line quoted cell counts as one row: the next row is row 2, and begins on line 4 of
// the file, which is what its error names.
TEST_F(CsvImporter, RowsCountedByRecordErrorsByTheFilesLine)
{
    (void)run("Name;T1\n\"two\nlines\";1\nB;x\n", ';');
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_EQ(errors.front().row, 2);
    EXPECT_EQ(errors.front().line, 4);
}

// What imports but may not be meant: a price left empty and a name the file has twice, each
// named with its line; the rows still make records.
TEST_F(CsvImporter, EmptyPriceAndRepeatedNameAreNotedNotRefused)
{
    const std::vector<Tqn::RecordValues> records
        = run("Name;Unit price;T2\nA;1,50;1\nB;;2\n\"C\nc\";3;3\nA;4;4\n", ';', ',');
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    ASSERT_EQ(records.size(), 4U);
    // No key at all, so an empty price stays distinct from a price of zero.
    EXPECT_FALSE(records[1].contains(QStringLiteral("_101")));
    EXPECT_EQ(notes,
        (std::vector<Error> { { 2, 1, QStringLiteral("The price 'Unit price' is empty: the item has none."), 3 },
            { 4, 0, QStringLiteral("The name 'A' is on line 2 as well."), 6 } }));
    EXPECT_TRUE(repeatsNames);
    (void)run("Name;T2\nA;1\nB;2\n", ';');
    EXPECT_FALSE(repeatsNames);
}

// Each text has two rows, and the second leaves the new column empty; the type therefore has to
// come from the first row's cell alone.
struct NewFieldCase {
    const char* name;
    const char* text;
    int type;
    QVariant first; // the stored value of the first row
};

class CsvImporterNewField : public CsvImporter, public ::testing::WithParamInterface<NewFieldCase> { };

// A column the table has no field for (a supplier's thickness) becomes a new field: of numbers
// when every cell reads as one with the chosen decimal sign, else of text; a note says so.
TEST_P(CsvImporterNewField, TakesTheColumnWithTheTypeOfItsCells)
{
    const NewFieldCase& c = GetParam();
    const std::vector<Tqn::RecordValues> records = run(c.text, ';', ',', true);
    ASSERT_TRUE(headerAccepted) << ::testing::PrintToString(errors);
    ASSERT_EQ(newFields.size(), 1U);
    EXPECT_EQ(newFields.front().name, QStringLiteral("St\u00e4rke"));
    EXPECT_EQ(newFields.front().type, c.type);
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records.front().value(newFields.front().key), c.first);
    EXPECT_FALSE(records.back().contains(newFields.front().key)) << "an empty cell gives no value";
    ASSERT_EQ(notes.size(), 1U);
    // Row -1 marks a remark about the title, as in the header errors; it is a note and not an
    // error, because the column is accepted.
    EXPECT_EQ(notes.front().row, -1);
    EXPECT_EQ(notes.front().column, 1);
    EXPECT_TRUE(notes.front().message.startsWith(QStringLiteral("Column 'St\u00e4rke' is no field yet")))
        << notes.front().message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, CsvImporterNewField,
    ::testing::Values(
        NewFieldCase { "Numbers", "Name;St\xC3\xA4rke\nA;2,5\nB;\n", Tqn::PropertyType::Number, QVariant(2.5) },
        NewFieldCase { "NumbersWithThousandsDots", "Name;St\xC3\xA4rke\nA;1.089,5\nB;\n", Tqn::PropertyType::Number,
            QVariant(1089.5) },
        // A field of numbers reads no exponent: the column is text.
        NewFieldCase { "ExponentIsText", "Name;St\xC3\xA4rke\nA;1e3\nB;\n", Tqn::PropertyType::Text,
            QVariant(QStringLiteral("1e3")) },
        NewFieldCase {
            "Text", "Name;St\xC3\xA4rke\nA;20 mm\nB;\n", Tqn::PropertyType::Text, QVariant(QStringLiteral("20 mm")) },
        // A supplier's code keeps its zeros: a number would make "004711" 4711.
        NewFieldCase { "LeadingZerosAreText", "Name;St\xC3\xA4rke\nA;004711\nB;\n", Tqn::PropertyType::Text,
            QVariant(QStringLiteral("004711")) },
        NewFieldCase { "SignedLeadingZeroIsText", "Name;St\xC3\xA4rke\nA;-0815\nB;\n", Tqn::PropertyType::Text,
            QVariant(QStringLiteral("-0815")) },
        NewFieldCase { "ZeroBeforeTheDecimalSignIsANumber", "Name;St\xC3\xA4rke\nA;0,5\nB;\n",
            Tqn::PropertyType::Number, QVariant(0.5) },
        NewFieldCase {
            "ZeroAloneIsANumber", "Name;St\xC3\xA4rke\nA;0\nB;\n", Tqn::PropertyType::Number, QVariant(0.0) },
        // More digits than a number holds exactly: an article number, kept as written.
        NewFieldCase { "SixteenDigitsAreText", "Name;St\xC3\xA4rke\nA;4006381333931123\nB;\n", Tqn::PropertyType::Text,
            QVariant(QStringLiteral("4006381333931123")) },
        NewFieldCase { "FifteenDigitsAreANumber", "Name;St\xC3\xA4rke\nA;400638133393112\nB;\n",
            Tqn::PropertyType::Number, QVariant(400638133393112.0) }),
    [](const ::testing::TestParamInfo<NewFieldCase>& p) { return std::string(p.param.name); });

// Titles make no fields where no title names one (a wrong delimiter), nor where the title is
// a field's name in other letters; without the option every unknown title is refused.
TEST_F(CsvImporter, UnknownTitlesMakeFieldsOnlyBesideKnownOnes)
{
    (void)run("Name;Unit price\nA;1\n", '\t', '.', true);
    // Read with a tab as the delimiter, the whole header is one title, "Name;Unit price". No known
    // title stands beside it, so no field is made of it.
    EXPECT_FALSE(headerAccepted);
    EXPECT_TRUE(newFields.empty());
    (void)run("Name;unit price\nA;1\n", ';', '.', true);
    EXPECT_FALSE(headerAccepted);
    EXPECT_EQ(errors,
        (std::vector<Error> { { -1, 1,
            QStringLiteral("Column 'unit price' is not a valid field. The field is called 'Unit price'.") } }));
    (void)run("Name;Thickness\nA;1\n", ';', '.', false);
    EXPECT_FALSE(headerAccepted);
    (void)run("Name;Thickness;Thickness\nA;1;2\n", ';', '.', true);
    // A new title is bound by the rule against repeats as well: the error names column 2, where
    // Thickness comes the second time.
    EXPECT_FALSE(headerAccepted);
    EXPECT_EQ(errors, (std::vector<Error> { { -1, 2, QStringLiteral("Column 'Thickness' is used more than once.") } }));
}

// Plays the shape loader: notes each file it is asked for, fails for .svg and succeeds with empty
// bytes for the rest. The list in loaded then shows which cells got as far as loading.
class FakeShapes : public ShapeEditingService {
public:
    std::optional<QByteArray> loadShape(ShapeForm, const QString& fileName, const UnitsCallback&, QWidget*) override
    {
        loaded << fileName;
        if (fileName.endsWith(QStringLiteral(".svg")))
            return std::nullopt;
        // No contours: bytes the editor's check of the geometry passes.
        return QByteArray();
    }
    bool editShape(ShapeForm, QByteArray&, QWidget*) override { return false; }
    bool editProfiles(LibraryDatabase*, QByteArray&, QWidget*) override { return false; }
    QStringList loaded;
};

TEST_F(CsvImporter, ShapeFilesByEndingAndPlace)
{
    auto shapes = std::make_shared<FakeShapes>();
    registerShapeEditing(shapes);
    std::filesystem::create_directories(csv / "shapes");
    // One byte of content is enough, since the fake never opens the files. The upper-case ending
    // .DXF and the backslash in row D have to be accepted too.
    for (const char* name : { "shapes/sink.DXF", "shapes/round.svg", "shapes/ok.tqn8" })
        TqnTest::writeFileBytes(csv / name, "x", 1);
    TqnTest::writeFileBytes(dir.file("far.dxf"), "x", 1);
    // run() is tied to the miscellaneous table, so the importer is driven by hand here, on
    // cutouts, in the same order of header and rows.
    LibraryCsvImporter importer(QDir(qpath(csv)), db->cutouts(), '.');
    CsvTextConverter reader = csvFromBytes("Name;Shape\nA;shapes/sink.DXF\nB;shapes/round.svg\nC;../far.dxf\n"
                                           "D;shapes\\ok.tqn8\n");
    ASSERT_TRUE(importer.readHeader(reader.readHeader(';')));
    std::vector<std::optional<Tqn::RecordValues>> rows;
    while (reader.next())
        rows.push_back(importer.readRow(reader));
    // Taken out before the ASSERTs that follow, which return at once on failure and would leave
    // the fake in place for later tests. shapes keeps the object alive, so loaded can still be
    // read.
    registerShapeEditing(nullptr);
    ASSERT_EQ(rows.size(), 4U);
    ASSERT_TRUE(rows[0]) << ::testing::PrintToString(importer.errors());
    EXPECT_TRUE(rows[0]->contains(QStringLiteral("_52")));
    EXPECT_FALSE(rows[1]);
    EXPECT_FALSE(rows[2]);
    ASSERT_TRUE(rows[3]);
    const auto native = [&](const std::filesystem::path& p) { return QDir::toNativeSeparators(qpath(p)); };
    // round.svg reached the loader, which gave nothing, and its cell has two errors; far.dxf was
    // refused for its place without a loader call and has one.
    EXPECT_EQ(importer.errors(),
        (std::vector<Error> { { 2, 1, QStringLiteral("Unsupported file type"), 3 },
            { 2, 1, QStringLiteral("Cannot load file: ") + native(csv / "shapes" / "round.svg"), 3 },
            { 3, 1, QStringLiteral("Cannot load file: ") + native(dir.file("far.dxf")), 4 } }));
    // Nothing outside the tree reached the loader.
    EXPECT_EQ(shapes->loaded,
        (QStringList { qpath(csv / "shapes" / "sink.DXF"), qpath(csv / "shapes" / "round.svg"),
            qpath(csv / "shapes" / "ok.tqn8") }));
}

TEST_F(CsvImporter, FileReaderRefusesWhatIsNoRegularFile)
{
    ASSERT_EQ(::mkfifo(dir.file("pipe.csv").c_str(), 0600), 0);
    for (const std::filesystem::path& p : { dir.file("pipe.csv"), dir.file("missing.csv"), csv })
        EXPECT_EQ(readCsvFile(qpath(p)).message(), QStringLiteral("Cannot open file.")) << p;
    // The 12 bytes are three for the marker, four for Name, one for A and two for each of the two
    // line ends.
    TqnTest::writeFileBytes(dir.file("bom.csv"), "\xEF\xBB\xBFName\r\nA\r\n", 12);
    Tqn::Result<CsvTextConverter> read = readCsvFile(qpath(dir.file("bom.csv")));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->readHeader(';'), std::vector<std::string> { "Name" });
}

} // namespace library_csv_importer_test
} // namespace
