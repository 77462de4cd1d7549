// Changes of the whole editable copy: prices multiplied and rounded to what the user sees,
// checked against the sqlite3 tool running the same update on a copy of the file; refused
// factors; one transaction per run; cutout shapes taking their profiles' current data; the
// change-prices dialog's checks; and both runs from the frame behind the wait dialog.

#include "FrameTestSupport.h"
#include "LibraryTestSupport.h"

#include "sketch/ShapeBytes.h"
#include "widgets/services/WaitDialog.h"
#include "workshop/library/ChangePricesDialog.h"
#include "workshop/library/LibraryBulkChanges.h"
#include "workshop/library/LibraryFrame.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/LibraryTabWidget.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <tuple>

namespace {
namespace library_bulk_changes_test {

using namespace LibraryModule;
using LibraryTest::BoxAnswers;
using LibraryTest::named;
using LibraryTest::qpath;
using LibraryTest::sqlite3;
namespace fs = std::filesystem;
namespace PT = Tqn::PropertyType;

// Tests changes that touch a whole editable library: price multiplication with rounding, cutout
// shapes refreshed from their profiles, the price dialog, and the same runs started from the
// frame. The price tests fill a database in SetUp, apply changePrices to it and read the file back
// through the sqlite3 tool, comparing it with expected figures or with a copy updated by
// referenceUpdate. The run's state goes in as an atomic that the caller sets before the call. The
// dialog tests need no database, and the frame tests answer the questions to the user through
// hooks that read the fixture's members.
std::string literal(double value)
{
    char text[64];
    // Seventeen significant digits bring a double back unchanged when SQLite parses the text, so
    // the reference update works with the same factor as the program. Fewer digits could move a
    // value that lies close to a rounding step.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The update as first written for the positive prices of a shop: "+ 0.5", then the cast.
std::string referenceUpdate(
    const std::string& table, const std::string& column, double factor, double precision, const std::string& condition)
{
    // Granite's 12.345 at factor 1.1 and precision 100 gives about 1357.95; adding 0.5 makes
    // 1358.45, the cast cuts it to 1358, and the division stores 13.58. The value -1e300 marks an
    // empty price and has to be left out, since multiplied and cast it would come back as some
    // other number and no longer be the mark.
    std::string sql = "UPDATE " + table + " SET " + column + " = CAST(CAST(" + literal(factor * precision) + " * "
        + column + " + 0.5 AS INT) AS REAL) / " + literal(precision) + " WHERE " + column + " <> -1e300";
    if (!condition.empty())
        sql += " AND (" + condition + ")";
    return sql;
}

// Holds a library with two priced materials, one without prices and one priced profile. The tests
// change it through db and read it back through the sqlite3 tool, which opens the file on its own
// and so sees just what has been committed.
class Prices : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<LibraryDatabase>(qpath(file), CatalogSelection::WholeLibrary);
        stock = db->addCatalog(QStringLiteral("Stock"));
        insertMaterial("Granite", 12.345, 0.00012345);
        insertMaterial("Marble", 99.995, 0.000087);
        insertMaterial("Empty", QVariant(), QVariant());
        Tqn::RecordValues profile = named(QStringLiteral("Ogee"));
        profile.insert(QStringLiteral("_102"), 0.01234);
        ASSERT_GT(db->profiles().insertItem(profile).item, 0);
        // Marble stays out of the Stock catalog, so a run restricted to it has an item to leave
        // alone; Empty is in it, so such a run also meets a price that is not set.
        sqlite3(file, "UPDATE materials SET cat_" + std::to_string(stock) + " = 1 WHERE _1 IN ('Granite', 'Empty')");
        sqlite3(file, "UPDATE materials SET _101 = -1e300, _102 = -1e300 WHERE _1 = 'Empty'");
    }
    void insertMaterial(const char* name, QVariant price, QVariant area)
    {
        Tqn::RecordValues v = named(QString::fromLatin1(name));
        if (price.isValid())
            v.insert(QStringLiteral("_101"), price);
        if (area.isValid())
            v.insert(QStringLiteral("_102"), area);
        ASSERT_GT(db->materials().insertItem(v).item, 0);
    }
    std::vector<PriceField> allFields() { return priceFields(*db); }
    std::string dump(const fs::path& f) const
    {
        return sqlite3(f, "SELECT _1, quote(_101), quote(_102) FROM materials ORDER BY _1") + "\n"
            + sqlite3(f, "SELECT _1, quote(_102) FROM profiles ORDER BY _1");
    }
    // To twelve digits: a price rounded to hundredths of another unit differs long before,
    // while the program's precision, multiplied out from the unit in floating point, may
    // differ from the one written out in its last bit.
    std::string prices(const fs::path& f) const
    {
        return sqlite3(f, "SELECT _1, printf('%.12g', _101), printf('%.12g', _102) FROM materials ORDER BY _1") + "\n"
            + sqlite3(f, "SELECT _1, printf('%.12g', _102) FROM profiles ORDER BY _1");
    }

    TqnTest::TempDir dir;
    fs::path file = dir.file("library.db");
    // Declared after dir and file, so it is destroyed first and the database is closed before the
    // temporary folder goes.
    std::unique_ptr<LibraryDatabase> db;
    int32_t stock = 0;
};

TEST_F(Prices, TheFieldsOfferedAreEveryPriceOfEveryTableWithItsTableLabel)
{
    QStringList labels;
    for (const PriceField& f : allFields())
        labels << f.label;
    EXPECT_TRUE(labels.contains(QStringLiteral("Material - Unit price"))) << labels.join(u',').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("Profile - Length price"))) << labels.join(u',').toStdString();
    for (const PriceField& f : allFields())
        EXPECT_TRUE(f.type == PT::Price || f.type == PT::PricePerLength || f.type == PT::PricePerArea);
}

struct PriceRow {
    const char* label;
    double factor;
    int unit; // the display unit
    bool stockOnly;
    // What a price per length and per area is rounded to, written out: hundredths per metre or
    // foot, per square metre or square foot (a price per item to hundredths always).
    double perLength;
    double perArea;
};

// Gives the number that a stored price is multiplied by before rounding. Prices per length and per
// area are stored per millimetre and square millimetre, so hundredths per metre need 100 * 1000 =
// 1e5 and hundredths per square metre 100 * 1e6 = 1e8.
double rowPrecision(const PriceRow& row, int32_t type)
{
    if (type == PT::PricePerLength)
        return row.perLength;
    if (type == PT::PricePerArea)
        return row.perArea;
    return 100.0;
}

void PrintTo(const PriceRow& row, std::ostream* os)
{
    *os << row.label;
}

class PriceChange : public Prices, public ::testing::WithParamInterface<PriceRow> { };

TEST_P(PriceChange, GivesWhatTheSameUpdateGivesInTheSqliteTool)
{
    const PriceRow& row = GetParam();
    const fs::path reference = dir.file("reference.db");
    // The copy has to be taken before changePrices runs, so that both updates start from the same
    // prices.
    fs::copy_file(file, reference);
    // In the stock row Granite goes from 12.345 to 15.43 (1543.125 hundredths, rounded), while
    // Marble must still read 99.995. An empty condition adds nothing to the reference update.
    const std::string condition = row.stockOnly ? "cat_" + std::to_string(stock) + " = 1" : "";
    for (const PriceField& f : allFields()) {
        const std::string table = itemTableName(f.table).toStdString();
        sqlite3(reference,
            referenceUpdate(table, "_" + std::to_string(f.fieldId), row.factor, rowPrecision(row, f.type), condition));
    }
    std::atomic<Tqn::RunState> status { Tqn::RunState::Running };
    EXPECT_EQ(changePrices(*db, allFields(), row.factor, row.stockOnly ? stock : CatalogSelection::WholeLibrary,
                  row.unit, status),
        RunResult::Finished);
    EXPECT_EQ(prices(file), prices(reference));
    // Empty values stay empty.
    EXPECT_EQ(sqlite3(file, "SELECT _101, _102 FROM materials WHERE _1 = 'Empty'"), "-1.0e+300|-1.0e+300");
}

// 30480 is 100 * 304.8, hundredths per foot for a price stored per millimetre, and 9290304 is 100
// * 304.8 * 304.8, the same per square foot.
INSTANTIATE_TEST_SUITE_P(Prices, PriceChange,
    ::testing::Values(PriceRow { "TenPercentUpMillimetre", 1.1, 0, false, 1e5, 1e8 },
        PriceRow { "TenPercentDownInch", 0.9, 3, false, 30480, 9290304 },
        // Only the inch switches to feet; the foot as display unit keeps the metre.
        PriceRow { "TripleFeet", 3.0, 4, false, 1e5, 1e8 }, PriceRow { "StockCatalogOnly", 1.25, 0, true, 1e5, 1e8 }),
    [](const auto& p) { return std::string(p.param.label); });

TEST_F(Prices, ALengthPriceIsRoundedToHundredthsPerMetre)
{
    std::atomic<Tqn::RunState> status { Tqn::RunState::Running };
    ASSERT_EQ(changePrices(*db, allFields(), 1.1, 0, 0, status), RunResult::Finished);
    // 0.01234 * 1.1 is 0.013574 per millimetre, that is 13.574 per metre, which rounds to 13.57
    // and is stored as 0.01357.
    EXPECT_EQ(sqlite3(file, "SELECT _102 FROM profiles"), "0.01357");
}

TEST_F(Prices, ALengthPriceInInchUnitsIsRoundedToHundredthsPerFoot)
{
    // A price of 12.34 per foot, brought to the stored unit. Rounding per metre instead would give
    // 44.53 per metre, or 13.5727 per foot, so the expected 13.57 tells the two units apart.
    sqlite3(file, "UPDATE profiles SET _102 = 12.34 / 304.8");
    std::atomic<Tqn::RunState> status { Tqn::RunState::Running };
    ASSERT_EQ(changePrices(*db, allFields(), 1.1, 0, 3, status), RunResult::Finished);
    // 13.574 per foot: 13.57, stored per millimetre.
    EXPECT_EQ(sqlite3(file, "SELECT round(_102 * 304.8, 9) FROM profiles"), "13.57");
}

// This case has its own expected figures because referenceUpdate adds 0.5 whatever the sign, which
// rounds to the nearest hundredth away from zero only for prices from zero up.
TEST_F(Prices, ANegativePriceIsRoundedAwayFromZeroToo)
{
    sqlite3(file, "UPDATE materials SET _101 = -1.2345 WHERE _1 = 'Marble'");
    std::atomic<Tqn::RunState> status { Tqn::RunState::Running };
    ASSERT_EQ(changePrices(*db, allFields(), 2.0, 0, 0, status), RunResult::Finished);
    // -2.469: the cast alone would truncate -246.4 to -2.46.
    EXPECT_EQ(sqlite3(file, "SELECT _101 FROM materials WHERE _1 = 'Marble'"), "-2.47");
    EXPECT_EQ(sqlite3(file, "SELECT _101 FROM materials WHERE _1 = 'Granite'"), "24.69");
}

TEST_F(Prices, AFactorThatIsNoFiniteNumberAboveZeroChangesNothing)
{
    const std::string before = dump(file);
    // NaN is false in every ordered comparison, so a test such as factor <= 0 alone would let it
    // through. HUGE_VAL and twice kMaxPriceFactor lie beyond the upper end, the other three at or
    // below zero.
    for (double factor : { std::nan(""), HUGE_VAL, -HUGE_VAL, 0.0, -1.5, kMaxPriceFactor * 2 }) {
        std::atomic<Tqn::RunState> status { Tqn::RunState::Running };
        EXPECT_EQ(changePrices(*db, allFields(), factor, 0, 0, status), RunResult::Failed) << factor;
        EXPECT_EQ(dump(file), before) << factor;
    }
}

TEST_F(Prices, AFailingFieldRollsBackTheWholeRun)
{
    const std::string before = dump(file);
    std::vector<PriceField> fields = allFields();
    // The bad field is appended after the valid ones, so the run has good fields ahead of it in
    // the list; its id has no column in the materials table. Without one transaction around all
    // fields, their doubled prices could remain and the dumps would differ.
    fields.push_back({ ItemTable::Materials, 4321, PT::Price, QStringLiteral("Material - gone") });
    std::atomic<Tqn::RunState> status { Tqn::RunState::Running };
    EXPECT_EQ(changePrices(*db, fields, 2.0, 0, 0, status), RunResult::Failed);
    EXPECT_EQ(dump(file), before);
    // Nothing holds the file afterwards.
    sqlite3(file, "UPDATE materials SET _101 = 1 WHERE _1 = 'Granite'");
}

TEST_F(Prices, ACancelledRunStopsBeforeTheNextField)
{
    const std::string before = dump(file);
    std::atomic<Tqn::RunState> status { Tqn::RunState::Cancelled };
    EXPECT_EQ(changePrices(*db, allFields(), 2.0, 0, 0, status), RunResult::Cancelled);
    EXPECT_EQ(dump(file), before);
    // A write by the tool needs the file's write lock, which a transaction left open by the
    // cancelled run could still hold.
    sqlite3(file, "UPDATE materials SET _101 = 1 WHERE _1 = 'Granite'");
}

// One text typed as the factor, with what the example label shows and what OK answers. The two can
// differ: "0" has an example, 0.00, but is refused.
struct FactorRow {
    const char* label;
    const char* text;
    const char* example;
    const char* refusal; // empty: accepted
    const char* language = "English"; // the program's
};

void PrintTo(const FactorRow& row, std::ostream* os)
{
    *os << row.label;
}

class PricesDialog : public ::testing::TestWithParam<FactorRow> { };

TEST_P(PricesDialog, ChecksTheFactorOnOk)
{
    const FactorRow& row = GetParam();
    // Set before the dialog is built, and held until the test ends, because the dialog's number
    // format and its reading of the typed text depend on the language.
    const LibraryTest::ProgramLanguage language(row.language);
    ChangePricesDialog dialog({}, { QStringLiteral("Material - Unit price") });
    // With no field ticked, OK refuses even a valid factor, so the accepted rows need this.
    dialog.fieldBoxes()[0]->setChecked(true);
    dialog.factorEdit()->setText(QString::fromLatin1(row.text));
    EXPECT_EQ(dialog.exampleLabel()->text(), QString::fromLatin1(row.example));
    BoxAnswers boxes;
    dialog.show();
    dialog.okButton()->click();
    if (row.refusal[0] == '\0') {
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(boxes.texts.isEmpty());
    }
    else {
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(boxes.texts, QStringList { QString::fromLatin1(row.refusal) });
        EXPECT_EQ(boxes.titles, QStringList { QStringLiteral("Invalid input") });
    }
}

// "1,05" is 1.05 in German, hence 105,00, but in English a comma separates groups of three digits
// and only two follow it here, so it is refused rather than read as 105. The hint about the
// decimal sign goes with such texts; "abc" gets the short message.
INSTANTIATE_TEST_SUITE_P(Prices, PricesDialog,
    ::testing::Values(FactorRow { "OneAndAHalf", "1.5", "E.g. 100 will become 150.00.", "" },
        FactorRow { "Word", "abc", "Invalid number", "Enter a number." },
        FactorRow { "NotANumber", "nan", "Invalid number", "Enter a number." },
        FactorRow { "Infinite", "inf", "Invalid number", "Enter a number." },
        FactorRow { "Zero", "0", "E.g. 100 will become 0.00.", "Enter a number > 0." },
        FactorRow { "Negative", "-2", "Invalid number", "Enter a number > 0." },
        FactorRow { "TooLarge", "1001", "Invalid number", "Enter a number up to 1000." },
        FactorRow { "GermanDecimalComma", "1,05", "E.g. 100 will become 105,00.", "", "Deutsch" },
        FactorRow { "GermanDecimalPointRefused", "1.05", "Invalid number",
            "Enter a number. Write the number with \",\" as the decimal sign, for example 1.234,50.", "Deutsch" },
        FactorRow { "EnglishDecimalCommaRefused", "1,05", "Invalid number",
            "Enter a number. Write the number with \".\" as the decimal sign, for example 1,234.50." }),
    [](const auto& p) { return std::string(p.param.label); });

// The dialog as it opens, in each language: its factor 1 written as the language writes it, so
// that it reads back and OK takes it. Before, a German program opened on "1.00" marked
// "Invalid number", and OK refused it.
TEST(PricesDialogOpening, ItsOwnFactorReadsBackInEveryLanguage)
{
    for (const auto& [language, factor, example] : { std::tuple { "English", "1.00", "E.g. 100 will become 100.00." },
             std::tuple { "Deutsch", "1,00", "E.g. 100 will become 100,00." } }) {
        SCOPED_TRACE(language);
        const LibraryTest::ProgramLanguage program(language);
        ChangePricesDialog dialog({}, { QStringLiteral("Material - Unit price") });
        EXPECT_EQ(dialog.factorEdit()->text(), QString::fromLatin1(factor));
        EXPECT_EQ(dialog.exampleLabel()->text(), QString::fromLatin1(example));
        dialog.fieldBoxes()[0]->setChecked(true);
        BoxAnswers boxes;
        dialog.show();
        dialog.okButton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
        EXPECT_DOUBLE_EQ(dialog.factor(), 1.0);
    }
}

TEST(PricesDialogChoices, CatalogsOfferedAndTheChoiceAndFieldsReported)
{
    {
        ChangePricesDialog none({}, { QStringLiteral("A") });
        ASSERT_EQ(none.catalogButtons().size(), 1U);
        EXPECT_EQ(none.catalogButtons()[0]->text(), QStringLiteral("Whole library"));
    }
    {
        ChangePricesDialog one({ { 4, 1, QString() } }, { QStringLiteral("A") });
        ASSERT_EQ(one.catalogButtons().size(), 2U);
        EXPECT_EQ(one.catalogButtons()[1]->text(), QStringLiteral("Catalog"));
    }
    ChangePricesDialog dialog({ { 4, 1, QStringLiteral("Stock") }, { 9, 2, QStringLiteral("Outdoor") } },
        { QStringLiteral("A"), QStringLiteral("B") });
    // Two catalogs give four buttons: the whole library, all active catalogs, then one per catalog
    // in the order passed. With one catalog, as above, the button for all of them is missing and
    // there are two.
    ASSERT_EQ(dialog.catalogButtons().size(), 4U);
    EXPECT_EQ(dialog.catalogButtons()[1]->text(), QStringLiteral("All active catalogs"));
    EXPECT_EQ(dialog.catalogButtons()[3]->text(), QStringLiteral("Catalog: Outdoor"));
    EXPECT_EQ(dialog.catalogChoice(), 0);
    BoxAnswers boxes;
    dialog.show();
    dialog.okButton()->click();
    EXPECT_EQ(boxes.texts, QStringList { QStringLiteral("Select one or more fields.") });
    dialog.catalogButtons()[3]->setChecked(true);
    // catalogChoice() gives the catalog's id, here 9, and not the button's position 3; 0 stands
    // for the whole library and -1 for all active catalogs.
    EXPECT_EQ(dialog.catalogChoice(), 9);
    dialog.catalogButtons()[1]->setChecked(true);
    EXPECT_EQ(dialog.catalogChoice(), -1);
    dialog.fieldBoxes()[1]->setChecked(true);
    EXPECT_EQ(dialog.selectedFields(), (std::vector<bool> { false, true }));
}

// Cutout shapes with profiled lines.
Tqn::CompositeCurve2D square(double x0)
{
    const std::vector<Tqn::Point2D> p { { x0, 0 }, { x0 + 10, 0 }, { x0 + 10, 10 }, { x0, 10 }, { x0, 0 } };
    std::vector<Tqn::VariantCurve2D> curves;
    for (size_t i = 1; i < p.size(); ++i)
        curves.push_back(Tqn::VariantCurve2D::line(p[i - 1], p[i]));
    return Tqn::CompositeCurve2D::fromCurves(curves);
}

Tqn::SketchContour::DisplayInfoPtr carrying(const Tqn::Profile& profile)
{
    auto info = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    info->color = 0xFF112233u;
    info->profile = std::make_shared<const Tqn::Profile>(profile);
    return info;
}

// Reads the stored shape back and lists one name per line, contour after contour, with "-" for a
// line without a profile. EXPECT is used since a fatal ASSERT works only in functions that return
// void.
std::vector<std::string> profileNames(LibraryDatabase& db, const Tqn::LibraryId& cutout)
{
    std::vector<Tqn::SketchContour> contours;
    EXPECT_TRUE(Tqn::readContours(db.cutouts().value(cutout.toByteArray(), FieldId::Shape).toByteArray(), contours));
    std::vector<std::string> names;
    for (const Tqn::SketchContour& c : contours) {
        for (size_t i = 0; i < c.size(); ++i)
            names.push_back(c.profile(i) ? c.profile(i)->name : std::string("-"));
    }
    return names;
}

class Profiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<LibraryDatabase>(qpath(file), CatalogSelection::WholeLibrary);
        ogeeId = db->profiles().insertItem(named(QStringLiteral("Ogee")));
        // The stale copy keeps Ogee's id but gets another name, so the update has to find the
        // profile by id, and the changed name shows that it did.
        Tqn::Profile stale = db->itemRecord(ogeeId);
        stale.name = "Ogee as it was";
        Tqn::Profile gone = stale;
        gone.id.item = 777;
        gone.name = "Gone";
        Tqn::SketchContour a("A", square(0), carrying(stale));
        // Contour A ends up with its four lines as stale, gone, no profile, stale; all four lines
        // of B are stale. This is the order that the tests expect from profileNames.
        a.mutableDisplayInfos()[1] = carrying(gone);
        a.mutableDisplayInfos()[2] = std::make_shared<Tqn::SketchContour::DisplayInfo>();
        Tqn::SketchContour b("B", square(20), carrying(stale));
        profiled = addCutout("Sink", { a, b });
        plain = addCutout(
            "Hob", { Tqn::SketchContour("C", square(40), std::make_shared<Tqn::SketchContour::DisplayInfo>()) });
    }
    Tqn::LibraryId addCutout(const char* name, const std::vector<Tqn::SketchContour>& contours)
    {
        Tqn::RecordValues v = named(QString::fromLatin1(name));
        v.insert(QStringLiteral("_52"), Tqn::writeContours(contours));
        const Tqn::LibraryId id = db->cutouts().insertItem(v);
        EXPECT_GT(id.item, 0);
        return id;
    }

    TqnTest::TempDir dir;
    fs::path file = dir.file("library.db");
    std::unique_ptr<LibraryDatabase> db;
    Tqn::LibraryId ogeeId, profiled, plain;
};

TEST_F(Profiles, ProfiledLinesTakeTheCurrentProfileAndAGoneOneStays)
{
    const std::vector<std::string> before { "Ogee as it was", "Gone", "-", "Ogee as it was", "Ogee as it was",
        "Ogee as it was", "Ogee as it was", "Ogee as it was" };
    ASSERT_EQ(profileNames(*db, profiled), before);
    // The raw bytes are compared, not the decoded shape, so a mere change of encoding would show
    // as well.
    const std::string plainBytes = sqlite3(file, "SELECT hex(_52) FROM cutouts WHERE _1 = 'Hob'");
    std::atomic<Tqn::RunState> status { Tqn::RunState::Running };
    // An empty condition means every cutout; the test below passes an SQL condition instead.
    ASSERT_EQ(updateCutoutProfiles(*db, QString(), status), RunResult::Finished);
    EXPECT_EQ(profileNames(*db, profiled),
        (std::vector<std::string> { "Ogee", "Gone", "-", "Ogee", "Ogee", "Ogee", "Ogee", "Ogee" }));
    EXPECT_EQ(sqlite3(file, "SELECT hex(_52) FROM cutouts WHERE _1 = 'Hob'"), plainBytes);
}

TEST_F(Profiles, ARestrictionToACatalogLeavesOtherCutoutsAlone)
{
    const int32_t catalog = db->addCatalog(QStringLiteral("Kitchen"));
    const std::string column = "cat_" + std::to_string(catalog);
    std::atomic<Tqn::RunState> status { Tqn::RunState::Running };
    ASSERT_EQ(updateCutoutProfiles(*db, QString::fromStdString(column + " = 1"), status), RunResult::Finished);
    EXPECT_EQ(profileNames(*db, profiled).front(), "Ogee as it was");
}

// Both runs from the frame, on the own library, behind the real wait dialog.
class FrameRuns : public LibraryTest::EditingFrame {
protected:
    // The hooks read answer and cancelFirst when they are called, not when they are installed, so
    // a test can set both after SetUp. They capture this, so the frame must not call them after
    // the fixture is gone.
    void adjustHooks(LibraryFrame::Hooks& hooks) override
    {
        hooks.askPriceChange = [this](QWidget*, const std::vector<CatalogRecord>&,
                                   const QStringList& labels) -> std::optional<LibraryModule::PriceChange> {
            offered = labels;
            return answer;
        };
        hooks.chooseCatalogs = [](QWidget*, const QStringList&) { return std::optional(std::vector<int> { 0 }); };
        hooks.runLongWork = [this](QWidget* parent, const QString& title, const QString& message,
                                std::function<void()> work, WaitCancel& cancel) {
            // The cancel is set before the work starts, and the real wait dialog then runs with
            // it, so no button has to be pressed at the right moment.
            if (cancelFirst)
                cancel.state = Tqn::RunState::Cancelled;
            runWithWaitDialog(parent, title, message, std::move(work), &cancel);
        };
    }
    void SetUp() override
    {
        EditingFrame::SetUp();
        Tqn::RecordValues v = named(QStringLiteral("Granite"));
        v.insert(QStringLiteral("_101"), 10.0);
        ASSERT_GT(db->materials().insertItem(v).item, 0);
    }

    QStringList offered;
    std::optional<LibraryModule::PriceChange> answer;
    bool cancelFirst = false;
};

TEST_F(FrameRuns, ChangePricesWritesTheCopyAndRebuildsThePages)
{
    answer = LibraryModule::PriceChange { 1.5, 0, {} };
    // The first run only learns the offered fields: with none ticked it changes nothing.
    frame->on_actionChangePrices_triggered();
    // The flags must match the offered labels in number and order, so they are built from the list
    // that the first run captured.
    answer->fields.assign(static_cast<size_t>(offered.size()), false);
    answer->fields[static_cast<size_t>(offered.indexOf(QStringLiteral("Material - Unit price")))] = true;
    frame->on_actionChangePrices_triggered();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    ASSERT_NE(frame->editedDatabase(), nullptr);
    EXPECT_TRUE(frame->tabWidget(0)->isEditing());
    // The new price, 10.0 * 1.5 = 15.0, belongs in the edited copy, which is read next through the
    // frame; the local library file must not show it.
    EXPECT_EQ(sqlite3(local / "library.db", "SELECT _101 FROM materials"), "");
    EXPECT_EQ(frame->editedDatabase()->materials().value(
                  frame->editedDatabase()->materials().itemIds({}).front().toByteArray(), FieldId::UnitPrice),
        QVariant(15.0));
    EXPECT_TRUE(frame->action("actionSave")->isEnabled());
}

TEST_F(FrameRuns, ACancelledRunShowsNothingAndLeavesTheCopyEditable)
{
    // The wait dialog's button pressed before the worker reaches the first field.
    cancelFirst = true;
    answer = LibraryModule::PriceChange { 2.0, 0, std::vector<bool>(64, true) };
    frame->on_actionChangePrices_triggered();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(copyQuery("SELECT _101 FROM materials"), "10.0");
    EXPECT_TRUE(frame->tabWidget(0)->isEditing());
    // Save is enabled although no price changed: starting the run has already made the copy, and
    // cancelling does not take it back.
    EXPECT_TRUE(frame->action("actionSave")->isEnabled());
}

TEST_F(FrameRuns, AFactorOfOneDoesNothing)
{
    answer = LibraryModule::PriceChange { 1.0, 0, std::vector<bool>(20, true) };
    frame->on_actionChangePrices_triggered();
    // Save stays off, unlike after the cancelled run. Multiplying by 1 is not neutral by itself:
    // the rounding would still turn 12.346 into 12.35.
    EXPECT_FALSE(frame->action("actionSave")->isEnabled());
}

TEST_F(FrameRuns, UpdateProfilesRunsOverTheWholeLibrary)
{
    frame->on_actionUpdateProfiles_triggered();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(frame->tabWidget(1)->isEditing());
    EXPECT_TRUE(frame->action("actionSave")->isEnabled());
}

} // namespace library_bulk_changes_test
} // namespace
