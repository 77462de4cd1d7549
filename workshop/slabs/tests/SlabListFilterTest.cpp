// The slab list's SQL services on a real cache: the name search taken literally, the status
// filter in the panel, the "File:" search with its keys bound, the totals against the same
// sums asked of the sqlite3 program, and the export as a spreadsheet program's csv reader
// sees it.

#include "workshop/slabs/SlabListFilter.h"

#include "base/text/TypedText.h"
#include "workshop/slabs/SlabImageModel.h"
#include "workshop/slabs/SlabListWidget.h"
#include "workshop/slabs/SlabTableModel.h"

#include "base/text/ValueFormatter.h"
#include "widgets/filters/Filter.h"
#include "workshop/slabs/db/SlabDatabase.h"
#include "workshop/slabs/db/tests/SlabDatabaseTestSupport.h"
#include "workshop/slabs/tests/SlabListTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtCore/QTranslator>
#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

#include <QtCore/QLocale>

namespace {
namespace slab_list_filter_test {

using namespace SlabInventoryModule;
using namespace SlabDatabaseTesting;
namespace Field = Tqn::SlabField;
namespace PT = Tqn::PropertyType;

// Checks how search text and filter panel become an SQL condition, and how the listed slabs are
// summed up and exported. Tests on the database fill it through add(), let composeSlabFilter()
// build a clause of text and bound values, and run that clause through a model with listed(). The
// totals are compared with sums made by a separate program, and the exported file is parsed by
// Python. The formatting of totals and of export cells is covered by parameter tables that need no
// database.
struct SlabRow {
    const char* name;
    // In the order available, reserved, sold.
    SlabStatusCounts counts;
    double area; // mm²; 0 for none
    // Price of a whole slab; 0 for none.
    double slabPrice;
    // Price per mm², so 0.00012 means 120 per m²; 0 for none.
    double areaPrice;
};

using SlabListTesting::slabProperty;

// For tests that need a database of slabs. Those that only format values use plain parameter
// fixtures instead.
class SlabListSql : public SlabListTesting::FolderWithDatabase {
protected:
    // A value of 0 adds no property, so the slab goes in without that entry rather than with a
    // zero in it.
    Tqn::LibraryId add(const SlabRow& row)
    {
        Tqn::Slab slab = namedSlab(row.name);
        if (row.area > 0)
            slab.properties.push_back(slabProperty(Field::kArea, PT::LargeArea, Tqn::Value::fromDecimal(row.area)));
        if (row.slabPrice > 0)
            slab.properties.push_back(
                slabProperty(Field::kSlabPrice, PT::Price, Tqn::Value::fromDecimal(row.slabPrice)));
        if (row.areaPrice > 0)
            slab.properties.push_back(
                slabProperty(Field::kAreaPrice, PT::PricePerArea, Tqn::Value::fromDecimal(row.areaPrice)));
        return database->createSlab(slab, row.counts, QByteArray());
    }
    // Running the clause shows that its text and its bound values fit together, which comparing
    // the text alone would not. The names come back in the model's order, and the expectations
    // rely on it.
    std::vector<std::string> listed(const Tqn::FilterClause& clause)
    {
        SlabImageModel names(*database, false);
        names.setFilter(clause);
        std::vector<std::string> out;
        for (int row = 0; row < names.rowCount(); ++row)
            out.push_back(names.index(row, 0).data().toString().toStdString());
        return out;
    }
    // What the sqlite3 program answers on the cache file.
    QString sqliteAnswer(const QString& sql)
    {
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), { database->cachePath(), sql });
        // Also false when the program cannot be started, so a missing sqlite3 is reported here and
        // not just as a wrong sum.
        EXPECT_TRUE(sqlite.waitForFinished(30000));
        // Trimming drops the line end. A NULL result is printed as nothing and so becomes an empty
        // string.
        return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
    }

    // Starts without items, so the clause comes from the search text alone unless a test adds one.
    Tqn::FilterGroupBox panel;
};

// The name becomes part of the test's name, for which GoogleTest wants letters and digits. The
// expected names are in list order.
struct PhraseCase {
    const char* name;
    const char* search;
    std::vector<const char*> listed;
};

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class NameSearch : public SlabListSql, public ::testing::WithParamInterface<PhraseCase> { };

TEST_P(NameSearch, MatchesThePhraseLiterally)
{
    // The names are chosen so that a pattern passed on unescaped would match too much. In LIKE, %
    // stands for any run and _ for one character: "%_off\" would then also find "50xxoff\x", and
    // "0_" would find all three names that begin with 50.
    for (const char* name : { "50%_off\\x", "50xxoff\\x", "5000off", "Blue Pearl", "Pearl white" })
        add({ name, { 1, 0, 0 }, 0, 0, 0 });
    EXPECT_EQ(listed(composeSlabFilter(panel, QString::fromUtf8(GetParam().search), {})),
        std::vector<std::string>(GetParam().listed.begin(), GetParam().listed.end()));
}

// "  pearl " finds both pearls, so blanks around the phrase are dropped and case is ignored. An
// empty search sets no condition and lists all five names.
INSTANTIATE_TEST_SUITE_P(Phrases, NameSearch,
    ::testing::Values(PhraseCase { "PercentUnderscoreBackslash", "%_off\\", { "50%_off\\x" } },
        PhraseCase { "Underscore", "0_", {} },
        PhraseCase { "BlanksAround", "  pearl ", { "Blue Pearl", "Pearl white" } },
        PhraseCase { "Empty", "", { "50%_off\\x", "5000off", "50xxoff\\x", "Blue Pearl", "Pearl white" } },
        PhraseCase { "FileWordWithoutAFilePath", "File: nothing", {} }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SlabListSql, TheStatusItemOfThePanelJoinsTheSearch)
{
    add({ "A one each", { 1, 1, 0 }, 0, 0, 0 });
    add({ "A no reserved", { 3, 0, 2 }, 0, 0, 0 });
    add({ "B reserved", { 0, 1, 0 }, 0, 0, 0 });
    auto* status = new SqlFilterStatusWidget(*database);
    panel.addFilterItem(QStringLiteral("_10"), QStringLiteral("Status"), status);
    // Box 1 is the one for reserved pieces, as the expected text shows.
    status->checkBoxes()[1]->setChecked(true);
    const Tqn::FilterClause clause = composeSlabFilter(panel, QStringLiteral("A"), {});
    // The phrase is bound as a value while the status condition stands in the text. Both must
    // hold: "A no reserved" fails on the status and "B reserved" on the name.
    EXPECT_EQ(clause.text, QStringLiteral("(_1 LIKE ?) AND ((reserved > 0))"));
    EXPECT_EQ(listed(clause), std::vector<std::string> { "A one each" });
}

TEST_F(SlabListSql, AFileSearchListsTheFilesSlabsWithTheirKeysBound)
{
    const Tqn::LibraryId first = add({ "first", { 1, 0, 0 }, 0, 0, 0 });
    add({ "not used", { 1, 0, 0 }, 0, 0, 0 });
    const Tqn::LibraryId second = add({ "second", { 0, 0, 1 }, 0, 0, 0 });
    // Many keys of slabs that are gone, around the two of the file, over several lists.
    std::vector<QByteArray> keys;
    // The made-up keys carry this database's own guid but item numbers from 100001 up, far from
    // those of the three slabs added above.
    for (int32_t n = 1; n <= 1200; ++n)
        keys.push_back(slabId(*database->guid(), 100000 + n).toByteArray());
    // One real key goes near the front and the other at the very end, 1202 in all, so a search
    // that looked at just some of the lists would lose a slab.
    keys.insert(keys.begin() + 3, first.toByteArray());
    keys.push_back(second.toByteArray());
    QStringList asked;
    const SlabsOfFile slabsOfFile = [&](const Workshop::ExplorerPath& path) {
        asked << path;
        return path == QStringLiteral("root/project/plan.nst") ? keys : std::vector<QByteArray> {};
    };
    // The search is written with backslashes, yet the query must be asked with forward slashes.
    const QString search = QStringLiteral("File: root\\project\\plan.nst");
    EXPECT_EQ(fileSearchPath(search), QStringLiteral("root/project/plan.nst"));
    const Tqn::FilterClause clause = composeSlabFilter(panel, search, slabsOfFile);
    // Composing a clause asks for the file once. This is checked before the calls below, which ask
    // again.
    EXPECT_EQ(asked, QStringList { QStringLiteral("root/project/plan.nst") });
    // X' begins a blob literal in SQLite. The keys must not be spelled out in the text but bound,
    // one value for each of the 1202, spread over three IN lists.
    EXPECT_FALSE(clause.text.contains(QStringLiteral("X'")));
    EXPECT_EQ(clause.values.size(), keys.size());
    EXPECT_EQ(clause.text.count(QStringLiteral("id IN (")), 3);
    EXPECT_EQ(listed(clause), (std::vector<std::string> { "first", "second" }));

    // A file search that finds no keys must list nothing. The condition "0" is false for every
    // row, whereas an empty condition would list all slabs.
    const std::vector<std::pair<const char*, Tqn::FilterClause>> none {
        { "a file without slabs",
            composeSlabFilter(panel, QStringLiteral("File: root/project/other.nst"), slabsOfFile) },
        { "no query", composeSlabFilter(panel, search, {}) },
    };
    for (const auto& [what, empty] : none) {
        EXPECT_EQ(empty.text, QStringLiteral("0")) << what;
        EXPECT_TRUE(listed(empty).empty()) << what;
    }
}

// A translation that knows the list's texts only in the list widget's own context, as the
// shipped one does.
class ListTranslation : public QTranslator {
public:
    // A QTranslator that has loaded no file reports itself as empty; this one answers from code.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // tr() looks texts up under the class name from the meta object. A lookup under any other
        // context gets a null string and falls back to the English source, which would make the
        // test fail.
        if (QLatin1String(context) != QLatin1String(SlabListWidget::staticMetaObject.className()))
            return QString();
        const QLatin1String text(source);
        if (text == QLatin1String("File:"))
            return QStringLiteral("Datei:");
        if (text == QLatin1String("Slabs"))
            return QStringLiteral("Platten");
        return QString();
    }
};

TEST_F(SlabListSql, InAnotherLanguageTheFileSearchTheListWritesIsReadBack)
{
    add({ "first", { 1, 0, 0 }, 0, 0, 0 });
    ListTranslation german;
    QCoreApplication::installTranslator(&german);
    // The search text as the list writes it for a project file (showSlabsOfFile).
    const QString search = SlabListWidget::tr("File:") + QStringLiteral(" root\\project\\plan.nst");
    // Parsing the search and building the summary both have to happen while the translation is
    // installed, since each depends on a translated text.
    const Workshop::ExplorerPath path = fileSearchPath(search);
    const std::vector<SlabSummaryRow> rows = buildSlabSummary(*database, composeSlabFilter(panel, QString(), {}));
    // Taken out before the checks, because a failing ASSERT would leave the test early.
    QCoreApplication::removeTranslator(&german);
    EXPECT_EQ(search, QStringLiteral("Datei: root\\project\\plan.nst"));
    EXPECT_EQ(path, QStringLiteral("root/project/plan.nst"));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].caption, QStringLiteral("Platten"));
}

TEST_F(SlabListSql, TheTotalsAreTheSumsTheSqliteProgramFinds)
{
    // Worked example: three reserved pieces of "P two" give 3 * 1,500,000 * 0.00012 = 540 by area
    // price and 3 * 400 = 1,200 by slab price. "Q four" has no pieces, so it adds 0 to each sum.
    add({ "P one", { 2, 1, 0 }, 3'000'000, 0, 0 });
    add({ "P two", { 0, 3, 1 }, 1'500'000, 400, 0.00012 });
    add({ "P three", { 1, 0, 0 }, 2'250'000, 0, 0.0001 });
    add({ "Q four", { 0, 0, 0 }, 1'000'000, 900, 0 });
    Tqn::Slab bare = namedSlab("P bare");
    // The slab has an empty contour and no area or price entry, yet its four pieces belong in the
    // count of slabs: 2 + 0 + 1 + 0 + 4 = 7 available.
    bare.workingArea = Tqn::SlabContour();
    database->createSlab(bare, { 4, 0, 0 }, QByteArray());
    // Each search is paired with the same condition written out by hand, because the command line
    // program gets plain SQL without bound values.
    const std::vector<std::pair<QString, QString>> filters {
        { QString(), QString() },
        { QStringLiteral("P"), QStringLiteral(" AND (_1 LIKE '%P%')") },
    };
    for (const auto& [search, literal] : filters) {
        const std::vector<SlabSummaryRow> rows = buildSlabSummary(*database, composeSlabFilter(panel, search, {}));
        ASSERT_EQ(rows.size(), 4U);
        // Sums and conditions go together by index, one pair for each summary row: pieces, area,
        // value by area price, value by slab price.
        const QString sums[4] = { QStringLiteral("SUM(%1)"), QStringLiteral("SUM(%1 * _5)"),
            QStringLiteral("SUM(%1 * _5 * _9)"), QStringLiteral("SUM(%1 * _8)") };
        const QString wheres[4]
            = { QStringLiteral("1"), QStringLiteral("_5 > 0"), QStringLiteral("_9 > 0"), QStringLiteral("_8 > 0") };
        for (int r = 0; r < 4; ++r) {
            double total = 0;
            int s = 0;
            for (const char* status : { "available", "reserved", "sold" }) {
                const QString answer = sqliteAnswer(QStringLiteral("SELECT ") + sums[r].arg(QLatin1String(status))
                    + QStringLiteral(" FROM slabs WHERE ") + wheres[r] + literal);
                const Tqn::Value& value = rows[size_t(r)].values[size_t(s++)];
                // SUM over no rows is NULL and prints nothing. The summary must then hold an empty
                // value as well, not 0.
                if (answer.isEmpty()) {
                    EXPECT_TRUE(value.isEmpty()) << r << status;
                    continue;
                }
                // The first row counts pieces and holds integers, the other three hold decimals.
                const double got = r == 0 ? double(value.toInteger()) : value.toDecimal();
                // The tolerance is relative above 1 and fixed at 1e-6 below it, because the
                // program's answer has been through text and the sums reach millions.
                EXPECT_NEAR(got, answer.toDouble(), 1e-6 * std::max(1.0, answer.toDouble())) << r << status;
                total += answer.toDouble();
            }
            // The fourth value is the total over the three statuses, compared here with the sum of
            // the program's own answers.
            const Tqn::Value& sum = rows[size_t(r)].values[3];
            EXPECT_NEAR(r == 0 ? double(sum.toInteger()) : sum.toDecimal(), total, 1e-6 * std::max(1.0, total)) << r;
        }
    }
}

TEST_F(SlabListSql, TheTotalsLeaveOutRowsWhoseFieldIsMissing)
{
    std::vector<SlabField> fields = database->cache().fields();
    // Without the area price field its row must disappear, which leaves three of the four.
    std::erase_if(fields, [](const SlabField& f) { return f.fieldId == Field::kAreaPrice; });
    ASSERT_TRUE(database->cache().setFields(fields));
    std::vector<QString> captions;
    // Takes the first word of each caption and leaves the rest of its wording open. The empty
    // clause sets no filter.
    for (const SlabSummaryRow& row : buildSlabSummary(*database, {}))
        captions.push_back(row.caption.section(u' ', 0, 0));
    EXPECT_EQ(
        captions, (std::vector<QString> { QStringLiteral("Slabs"), QStringLiteral("Area"), QStringLiteral("Unit") }));
}

struct SummaryTextCase {
    const char* name;
    int type;
    Tqn::Value value;
    // In the cases below 0 gives square metres and 1 square feet.
    int unitSystem;
    const char* text;
    char decimalSign = '.'; // of the program's language
    QLocale::Language system = QLocale::C; // the system's locale
};

class SummaryText : public ::testing::TestWithParam<SummaryTextCase> { };

// The totals are written as the program's language writes numbers ("1.235" in German), not as
// the system's locale does, which may be another language's.
TEST_P(SummaryText, ShowsTheValueInTheUnitsOfTheTotals)
{
    const SummaryTextCase& c = GetParam();
    Tqn::ValueFormatter formatter = Tqn::ValueFormatter::current();
    // Formatter, decimal sign and default locale apply to the whole process, so they are put back
    // at the end. The check is an EXPECT, which lets those lines run after a failure too.
    const Tqn::ValueFormatter saved = formatter;
    // A default-constructed QLocale is a copy of the current default, so it has to be taken before
    // setDefault().
    const QLocale savedLocale;
    formatter.unitSystem = c.unitSystem;
    Tqn::ValueFormatter::setCurrent(formatter);
    Tqn::setTypedDecimalSign(c.decimalSign);
    QLocale::setDefault(QLocale(c.system));
    EXPECT_EQ(formatSummaryValue(c.type, c.value).toStdString(), c.text);
    QLocale::setDefault(savedLocale);
    Tqn::setTypedDecimalSign('.');
    Tqn::ValueFormatter::setCurrent(saved);
}

// Areas come in as mm²: 9,000,000 is 9.0 m², and 92,903.04 is one square foot, 304.8 mm squared.
// Prices are rounded to whole numbers, 1234.6 to "1,235", and -0.2 becomes "0" without a minus.
// Empty values show as zero.
INSTANTIATE_TEST_SUITE_P(Values, SummaryText,
    ::testing::Values(SummaryTextCase { "SquareMetres", PT::LargeArea, Tqn::Value::fromDecimal(9'000'000), 0, "9.0" },
        SummaryTextCase { "SquareFeet", PT::LargeArea, Tqn::Value::fromDecimal(92'903.04), 1, "1.0" },
        SummaryTextCase { "NoArea", PT::LargeArea, Tqn::Value(), 0, "0.0" },
        SummaryTextCase { "PriceWithoutDecimals", PT::Price, Tqn::Value::fromDecimal(1234.6), 0, "1,235" },
        SummaryTextCase { "NoPrice", PT::Price, Tqn::Value(), 0, "0" },
        SummaryTextCase { "Slabs", PT::Integer, Tqn::Value::fromInteger(7), 0, "7" },
        SummaryTextCase { "PriceInGerman", PT::Price, Tqn::Value::fromDecimal(1520.0), 0, "1.520", ',' },
        SummaryTextCase { "PriceInGermanOnAnEnglishSystem", PT::Price, Tqn::Value::fromDecimal(1234.0), 0, "1.234", ',',
            QLocale::English },
        SummaryTextCase { "PriceInEnglishOnAGermanSystem", PT::Price, Tqn::Value::fromDecimal(1234.0), 0, "1,234", '.',
            QLocale::German },
        SummaryTextCase { "MillionsInGerman", PT::Price, Tqn::Value::fromDecimal(-1234567.0), 0, "-1.234.567", ',' },
        SummaryTextCase { "HundredsHaveNoGroup", PT::Price, Tqn::Value::fromDecimal(999.4), 0, "999", ',' },
        SummaryTextCase { "AlmostNothingHasNoSign", PT::Price, Tqn::Value::fromDecimal(-0.2), 0, "0", ',' },
        SummaryTextCase { "AreaInGerman", PT::LargeArea, Tqn::Value::fromDecimal(1'234'500'000), 0, "1.234,5", ',',
            QLocale::English }),
    [](const auto& row) { return std::string(row.param.name); });

struct CellCase {
    const char* name;
    const char* in;
    // Decides whether a leading sign is guarded: the text "-2" gets an apostrophe, the number -2.5
    // stays as it is.
    bool isText;
    const char* out;
};

class ExportCell : public ::testing::TestWithParam<CellCase> { };

TEST_P(ExportCell, NeitherBreaksTheLineNorBecomesAFormula)
{
    EXPECT_EQ(exportCellText(QString::fromUtf8(GetParam().in), GetParam().isText), QString::fromUtf8(GetParam().out));
}

// Each control character becomes one blank, so "\r\n" leaves two. Text starting with =, +, - or @
// gets an apostrophe in front, which makes a spreadsheet take it as text.
INSTANTIATE_TEST_SUITE_P(Cells, ExportCell,
    ::testing::Values(CellCase { "Tab", "a\tb", true, "a b" }, CellCase { "LineBreaks", "a\r\nb\nc", true, "a  b c" },
        CellCase { "Formula", "=HYPERLINK(\"x\")", true, "'=HYPERLINK(\"x\")" }, CellCase { "Plus", "+1", true, "'+1" },
        CellCase { "Minus", "-2", true, "'-2" }, CellCase { "At", "@SUM", true, "'@SUM" },
        CellCase { "NegativeNumber", "-2.5", false, "-2.5" }, CellCase { "Plain", "Blue", true, "Blue" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SlabListSql, TheExportReadsAsTabSeparatedRows)
{
    // The names hold what could upset the file: a leading equals sign and a tab inside a cell.
    add({ "=cmd|' /C calc'!A0", { 2, 1, 0 }, 3'000'000, 0, 0 });
    add({ "tab\there", { 0, 0, 1 }, 1'000'000, 0, 0 });
    std::vector<Tqn::PropertyTableModel::Column> columns;
    // Keeps two of the fields, so the header and the number of cells in a row are known whatever
    // else the database defines.
    for (const SlabField& field : database->cache().fields()) {
        if (field.fieldId == Field::kName || field.fieldId == Field::kStatus) {
            columns.emplace_back(field);
            columns.back().displayName = slabFieldName(field);
        }
    }
    SlabTableModel table(*database, columns);
    // "=" sorts before "t", which fixes the order of the last two rows.
    table.sort(0, Qt::AscendingOrder);
    const std::vector<SlabSummaryRow> summary = buildSlabSummary(*database, {});
    const QString path = QString::fromStdString((folder.root() / "view.txt").string());
    // An empty string means the file was written; otherwise the result is the error message.
    ASSERT_EQ(writeSlabListExport(path, slabListExport(summary, table)), QString());
    QProcess python;
    python.start(QStringLiteral("python3"),
        { QStringLiteral("-c"),
            QStringLiteral("import csv, json, sys\n"
                           "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                           "    print(json.dumps(list(csv.reader(f, delimiter='\\t'))))\n"),
            path });
    ASSERT_TRUE(python.waitForFinished(30000));
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    // One summary header, four totals, a blank line, the table header and two slabs make nine
    // rows, numbered 0 to 8.
    ASSERT_EQ(rows.size(), 1 + int(summary.size()) + 1 + 1 + 2);
    EXPECT_EQ(rows[0].toArray().at(1).toString(), QStringLiteral("Available"));
    EXPECT_EQ(rows[0].toArray().at(4).toString(), QStringLiteral("Total"));
    EXPECT_EQ(rows[1].toArray().at(0).toString(), QStringLiteral("Slabs"));
    // Two available, one reserved and one sold over both slabs.
    EXPECT_EQ(rows[1].toArray().at(4).toString(), QStringLiteral("4"));
    // The reader gives an empty row just for a line with nothing on it, so the separating line
    // must not carry the closing tab of the others.
    EXPECT_TRUE(rows[5].toArray().isEmpty());
    const QJsonArray header = rows[6].toArray();
    EXPECT_EQ(header.at(0).toString(), QStringLiteral("Name"));
    // Every line ends with a tab: one empty field more than columns.
    EXPECT_EQ(header.size(), 3);
    EXPECT_EQ(rows[7].toArray().at(0).toString(), QStringLiteral("'=cmd|' /C calc'!A0"));
    // Statuses without pieces are left out, so Sold does not appear.
    EXPECT_EQ(rows[7].toArray().at(1).toString(), QStringLiteral("2 Available, 1 Reserved"));
    EXPECT_EQ(rows[8].toArray().at(0).toString(), QStringLiteral("tab here"));
    // The csv reader accepts either kind of line end, so the bytes are checked directly. The file
    // is opened without text mode, which would turn "\r\n" into "\n".
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_TRUE(raw.readAll().endsWith("\t\r\n"));
}

TEST_F(SlabListSql, AnExportThatCannotBeWrittenSaysSoAndLeavesNoFile)
{
    // The parent folder does not exist, so opening the file fails.
    const QString path = QString::fromStdString((folder.root() / "missing" / "view.txt").string());
    // Compares just the beginning, leaving open whatever follows in the message.
    EXPECT_TRUE(writeSlabListExport(path, "x").startsWith(QStringLiteral("Cannot open the file.")));
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace slab_list_filter_test
} // namespace
