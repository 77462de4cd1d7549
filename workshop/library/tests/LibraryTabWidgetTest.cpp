// A page of the Library frame on a library file: its columns and headers, search and filters
// as bound SQL, cell edits of each kind written to the file, removing and catalog membership of
// the visible rows, the cutting-operation column, and the picture edits.

#include "LibraryTestSupport.h"

#include "base/text/ValueFormatter.h"
#include "widgets/filters/Filter.h"
#include "widgets/filters/FilterCheckListWidget.h"
#include "widgets/filters/FilterItemContentsWidget.h"
#include "widgets/filters/FilterItemWidget.h"
#include "workshop/library/LibraryTabWidget.h"

#include <QtGui/QImage>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {
namespace library_tab_widget_test {

using namespace LibraryModule;
using LibraryTest::named;
using LibraryTest::qpath;
using LibraryTest::sqlite3;
namespace fs = std::filesystem;

// Each test puts a LibraryTabWidget on a temporary library file holding five materials, drives it
// through its search field, filters, table view or model, and then checks the outcome twice where
// it matters: in the rows the model shows and in the file itself, read by the separate sqlite3
// tool. Pages are made either read-only or, through editingPage, with the database and table to
// write to. The parameterized and derived fixtures build on the same rows, so their names and
// order are shared by most expectations.
class Page : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<LibraryDatabase>(qpath(file), CatalogSelection::WholeLibrary);
        // The names hold the characters with a meaning in LIKE patterns, and "abc" is there to be
        // matched wrongly by "a_b" if the underscore acted as a wildcard. ids follows this order:
        // ids[2] is "a_b" and ids[4] is "abc".
        for (const char* name : { "Granite", "50% off", "a_b", "a\\b", "abc" })
            ids.push_back(db->materials().insertItem(named(QString::fromUtf8(name))));
    }
    std::unique_ptr<LibraryTabWidget> editingPage(LibraryTable& table)
    {
        // The third and fifth arguments hand over the database and the table for writing; a page
        // made without them is read-only. The page refers to db, so it has to go before the
        // fixture does, as a local of the test body will.
        return std::make_unique<LibraryTabWidget>(*db, db.get(), table, &table);
    }
    // By column name, or by header.
    int column(const LibraryTabWidget& page, const QString& columnName) const
    {
        const auto& columns = page.model()->columns();
        for (size_t i = 0; i < columns.size(); ++i) {
            // The leftmost match wins, whether by column name or by header. Callers check for -1
            // before they use the result as an index.
            if (columns[i].columnName == columnName || columns[i].displayName == columnName)
                return static_cast<int>(i);
        }
        return -1;
    }
    QStringList shownNames(const LibraryTabWidget& page) const
    {
        QStringList names;
        const int name = column(page, QStringLiteral("_1"));
        for (int row = 0; row < page.model()->rowCount(); ++row)
            names << page.model()->index(row, name).data().toString();
        return names;
    }
    // The condition is pasted into the SQL as it is, so "1" counts every material. The answer is
    // the tool's text, hence comparisons with "5" and not 5.
    std::string count(const std::string& where) const
    {
        return sqlite3(file, "SELECT COUNT(*) FROM materials WHERE " + where);
    }

    // The order of these members matters: file is initialised from dir, and db, declared later, is
    // destroyed before the directory that holds its file.
    TqnTest::TempDir dir;
    fs::path file = dir.file("library.db");
    std::unique_ptr<LibraryDatabase> db;
    std::vector<Tqn::LibraryId> ids;
};

TEST_F(Page, CatalogColumnsComeFirstWithTheirNamesOnASecondLineAndMandatoryHeadersAreStarred)
{
    const int32_t stock = db->addCatalog(QStringLiteral("Stock"));
    ASSERT_GT(stock, 0);
    LibraryTabWidget page(*db, db->materials());
    const auto& columns = page.model()->columns();
    ASSERT_GE(columns.size(), 3U);
    EXPECT_EQ(columns[0].displayName, QStringLiteral("In catalog"));
    EXPECT_EQ(columns[1].displayName, QStringLiteral("In catalog\nStock"));
    // The column is named after the id that addCatalog returned, not after the catalog's name, so
    // tests build "cat_" names from that id.
    EXPECT_EQ(columns[1].columnName, QStringLiteral("cat_%1").arg(stock));
    EXPECT_EQ(columns[2].displayName, QStringLiteral("Name*"));
    bool titled = false;
    // A filter button has one line, so the header's line break becomes a space there. titled
    // starts false, which makes a missing filter for the catalog fail the test as well.
    for (const Tqn::Filter::Item& item : page.filterPanel()->items()) {
        if (item.name == columns[1].columnName)
            titled = item.itemWidget->titleButton()->text() == QStringLiteral("In catalog Stock");
        EXPECT_NE(item.name, QStringLiteral("_1")) << "the search field filters the name";
    }
    EXPECT_TRUE(titled);
    // Pictures are no column; the picture panel shows them.
    EXPECT_EQ(column(page, QStringLiteral("_51")), -1);
    EXPECT_TRUE(page.hasImageOrShape());
    EXPECT_TRUE(page.searchEdit()->isEnabled());
    // A read-only page edits nothing.
    for (int c = 0; c < page.model()->columnCount(); ++c)
        EXPECT_FALSE(page.model()->flags(page.model()->index(0, c)) & Qt::ItemIsEditable) << c;
    // On a read-only page the bulk removal is refused with false, and the count shows that all
    // five rows are still there.
    EXPECT_FALSE(page.removeVisible());
    EXPECT_EQ(count("1"), "5");
}

TEST_F(Page, ATableWithoutNameOrPicturesHasNoSearchAndNoPanel)
{
    std::vector<Tqn::PropertyInfo> fields;
    for (const Tqn::PropertyInfo& f : db->miscellaneous().fields()) {
        // Every field but the name is kept. The search field works on the name, so without that
        // column it has nothing to filter and is disabled.
        if (f.fieldId != FieldId::Name)
            fields.push_back(f);
    }
    ASSERT_TRUE(db->miscellaneous().setFields(fields));
    LibraryTabWidget page(*db, db->miscellaneous());
    EXPECT_FALSE(page.searchEdit()->isEnabled());
    EXPECT_FALSE(page.hasImageOrShape());
    // isHidden is asked because the page itself is never shown: isVisible would be false for the
    // panel in either case.
    EXPECT_TRUE(page.imageShapePanel()->isHidden());
}

// One search: the text typed, the names expected in the order the table shows them, and whether
// the search field is marked by a style sheet as filtering.
struct SearchRow {
    const char* label;
    const char* text;
    QStringList names;
    bool highlighted;
};

// GoogleTest finds this overload by the argument's type and prints the label instead of the raw
// bytes of the struct.
void PrintTo(const SearchRow& row, std::ostream* os)
{
    *os << row.label;
}

class Search : public Page, public ::testing::WithParamInterface<SearchRow> { };

TEST_P(Search, MatchesTheNameLiterallyAsAContainsPattern)
{
    const SearchRow& row = GetParam();
    LibraryTabWidget page(*db, db->materials());
    // Attached before the text is typed, the tester watches the model change its rows and aborts
    // the run on inconsistent signals or indexes.
    QAbstractItemModelTester tester(page.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    page.searchEdit()->setText(QString::fromUtf8(row.text));
    EXPECT_EQ(shownNames(page), row.names);
    EXPECT_EQ(!page.searchEdit()->styleSheet().isEmpty(), row.highlighted);
}

// Unescaped, "%" and "_" would each match all five names instead of one. The quote matches nothing
// but must not break the statement. Three blanks count as no search: all rows, no highlight. The
// expected order is by character code, so "Granite" comes before the lower-case names, and the
// backslash before the underscore.
INSTANTIATE_TEST_SUITE_P(Page, Search,
    ::testing::Values(SearchRow { "percent", "%", { QStringLiteral("50% off") }, true },
        SearchRow { "underscore", "_", { QStringLiteral("a_b") }, true },
        SearchRow { "backslash", "\\", { QStringLiteral("a\\b") }, true }, SearchRow { "quote", "'", {}, true },
        SearchRow { "caseless", "GRAN", { QStringLiteral("Granite") }, true },
        SearchRow { "blanks", "   ",
            { QStringLiteral("50% off"), QStringLiteral("Granite"), QStringLiteral("a\\b"), QStringLiteral("a_b"),
                QStringLiteral("abc") },
            false }),
    [](const auto& p) { return std::string(p.param.label); });

TEST_F(Page, SortingByAColumnOrdersTheRowsInSql)
{
    LibraryTabWidget page(*db, db->materials());
    page.tableView()->sortByColumn(column(page, QStringLiteral("_1")), Qt::DescendingOrder);
    // Descending by character code puts "abc" first; an order that ignores case would start with
    // "Granite".
    EXPECT_EQ(shownNames(page).front(), QStringLiteral("abc"));
    EXPECT_EQ(shownNames(page).back(), QStringLiteral("50% off"));
}

// One edit of the Granite row: where it goes, the role and value given to setData, and the SQL
// literal then found in the file.
struct EditRow {
    const char* label;
    const char* column; // of the materials table: its name or header
    int role;
    QVariant value;
    const char* stored; // as sqlite3 prints it
};

void PrintTo(const EditRow& row, std::ostream* os)
{
    *os << row.label;
}

class CellEdit : public Page, public ::testing::WithParamInterface<EditRow> { };

TEST_P(CellEdit, GoesToTheFileAtOnceAndIsReported)
{
    const EditRow& row = GetParam();
    auto page = editingPage(db->materials());
    QAbstractItemModelTester tester(page->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The search leaves Granite as the only row, so row 0 is known to be the one edited. The spy
    // is made after it and counts the edit alone.
    page->searchEdit()->setText(QStringLiteral("Granite"));
    ASSERT_EQ(page->model()->rowCount(), 1);
    QSignalSpy changed(page.get(), &LibraryTabWidget::dataChanged);
    const int c = column(*page, QString::fromLatin1(row.column));
    ASSERT_GE(c, 0);
    ASSERT_TRUE(page->model()->setData(page->model()->index(0, c), row.value, row.role));
    EXPECT_EQ(changed.count(), 1);
    // The row may name the column by its header, as "Standard Size" does, while the query needs
    // the real column name.
    const std::string name = page->model()->columns()[static_cast<size_t>(c)].columnName.toStdString();
    // The pattern ends in a wildcard because the text case renames the row to "Granite 'G1'".
    // quote() keeps text, number and NULL apart.
    EXPECT_EQ(sqlite3(file, "SELECT quote(" + name + ") FROM materials WHERE _1 LIKE 'Granite%'"), row.stored);
}

// quote() doubles apostrophes, so Granite 'G1' comes back as 'Granite ''G1'''. The price is typed
// as text but stored as a number, hence no quotes around 12.5. A blank price is stored as the
// number -1.0e+300, not as NULL.
INSTANTIATE_TEST_SUITE_P(Page, CellEdit,
    ::testing::Values(EditRow { "text", "_1", Qt::EditRole, QStringLiteral("Granite 'G1'"), "'Granite ''G1'''" },
        EditRow { "price", "_101", Qt::EditRole, QStringLiteral("12.5"), "12.5" },
        EditRow { "emptyPrice", "_101", Qt::EditRole, QStringLiteral("  "), "-1.0e+300" },
        EditRow { "yesNo", "Standard Size", Qt::CheckStateRole, int(Qt::Checked), "1" },
        EditRow { "catalog", "cat_1", Qt::CheckStateRole, int(Qt::Checked), "1" }),
    [](const auto& p) { return std::string(p.param.label); });

// A miscellaneous table with a user field of each kind of value a cell edits as text.
struct TypedRow {
    const char* label;
    // A PropertyType value; it decides how the typed text is parsed and in which unit the result
    // is stored.
    int32_t type;
    bool imperial; // the display units
    QVariant value;
    const char* stored; // as sqlite3 quotes it
};

void PrintTo(const TypedRow& row, std::ostream* os)
{
    *os << row.label;
}

class TypedCell : public Page, public ::testing::WithParamInterface<TypedRow> { };

TEST_P(TypedCell, IsParsedInTheDisplayUnitAndStored)
{
    const TypedRow& row = GetParam();
    // The current formatter is shared by the whole process, so the earlier one is kept here and
    // set again at the end.
    const Tqn::ValueFormatter saved = Tqn::ValueFormatter::current();
    Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, row.imperial ? 1 : 0, "EUR"));
    std::vector<Tqn::PropertyInfo> fields = db->miscellaneous().fields();
    Tqn::PropertyInfo field;
    field.fieldId = FieldId::FirstCustom;
    field.name = "Value";
    field.type = row.type;
    fields.push_back(field);
    // The table gets its new column before the record is inserted. That record is the only one,
    // which lets the query below do without a WHERE.
    ASSERT_TRUE(db->miscellaneous().setFields(fields));
    db->miscellaneous().insertItem(named(QStringLiteral("Sealer")));
    auto page = editingPage(db->miscellaneous());
    const int c = column(*page, QStringLiteral("Value"));
    ASSERT_GE(c, 0);
    ASSERT_TRUE(page->model()->setData(page->model()->index(0, c), row.value, Qt::EditRole));
    const std::string name = page->model()->columns()[static_cast<size_t>(c)].columnName.toStdString();
    // Text is returned untouched, so a line break can be compared, while numbers are cut to six
    // significant digits: pi reads as 3.14159.
    EXPECT_EQ(sqlite3(file,
                  "SELECT CASE typeof(" + name + ") WHEN 'text' THEN " + name + " ELSE printf('%.6g', " + name
                      + ") END FROM miscellaneous"),
        row.stored);
    Tqn::ValueFormatter::setCurrent(saved);
}

// Storage is in millimetres and radians whatever the display unit: 25 inches times 25.4 gives 635,
// 180 degrees gives 3.14159, and 12.34 per metre divided by 1000 gives 0.01234 per millimetre.
INSTANTIATE_TEST_SUITE_P(Page, TypedCell,
    ::testing::Values(TypedRow { "Integer", Tqn::PropertyType::Integer, false, QStringLiteral("42"), "42" },
        TypedRow { "Decimal", Tqn::PropertyType::Number, false, QStringLiteral("2.5"), "2.5" },
        TypedRow { "LengthInMillimetres", Tqn::PropertyType::Length, false, QStringLiteral("25"), "25" },
        TypedRow { "LengthInInches", Tqn::PropertyType::Length, true, QStringLiteral("25"), "635" },
        TypedRow { "AngleInDegrees", Tqn::PropertyType::Angle, false, QStringLiteral("180"), "3.14159" },
        TypedRow { "PricePerMetre", Tqn::PropertyType::PricePerLength, false, QStringLiteral("12.34"), "0.01234" },
        TypedRow { "Multiline", Tqn::PropertyType::MultilineText, false, QStringLiteral("a b\nc"), "a b\nc" }),
    [](const auto& p) { return std::string(p.param.label); });

TEST_F(Page, RemovingTheVisibleRowsDeletesWhatTheFilterShowsAndNothingElse)
{
    auto page = editingPage(db->materials());
    QAbstractItemModelTester tester(page->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    page->searchEdit()->setText(QStringLiteral("a"));
    ASSERT_EQ(page->model()->rowCount(), 4); // all but "50% off"
    EXPECT_TRUE(page->removeVisible());
    EXPECT_EQ(sqlite3(file, "SELECT group_concat(_1) FROM materials"), "50% off");
    page->searchEdit()->setText(QStringLiteral("nothing like it"));
    // With no row visible there is nothing to delete, and the answer is false rather than an empty
    // success.
    EXPECT_FALSE(page->removeVisible());
    page->searchEdit()->clear();
    EXPECT_TRUE(page->removeVisible());
    EXPECT_EQ(count("1"), "0");
    // The page has updated its own model after the deletion; the test calls no refresh.
    EXPECT_EQ(page->model()->rowCount(), 0);
}

TEST_F(Page, ACatalogFilterNarrowsTheRowsAndWhatRemoveVisibleDeletes)
{
    const int32_t stock = db->addCatalog(QStringLiteral("Stock"));
    const std::string column = "cat_" + std::to_string(stock);
    // Membership is written by the sqlite3 tool, so the filter is tested without relying on the
    // page's own way of setting it.
    sqlite3(file, "UPDATE materials SET " + column + " = 1 WHERE _1 IN ('Granite', 'abc')");
    auto page = editingPage(db->materials());
    QAbstractItemModelTester tester(page->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    page->refresh();
    Tqn::FilterItemContentsWidget* filter = nullptr;
    for (const Tqn::Filter::Item& item : page->filterPanel()->items()) {
        if (item.name == QString::fromStdString(column))
            filter = item.contents;
    }
    ASSERT_NE(filter, nullptr);
    // The first flag stands for members and the second for the rest: { true, false } keeps Granite
    // and abc.
    filter->setSelection(std::any(Tqn::FilterBoolWidget::Selection { true, false }));
    EXPECT_EQ(shownNames(*page), (QStringList { QStringLiteral("Granite"), QStringLiteral("abc") }));
    // Search and filter must both hold. Granite passes the filter but not the search, so only
    // "abc" is deleted and four rows stay.
    page->searchEdit()->setText(QStringLiteral("abc"));
    EXPECT_TRUE(page->removeVisible());
    EXPECT_EQ(count("1"), "4");
    EXPECT_EQ(count("_1 = 'abc'"), "0");
}

TEST_F(Page, RemovingTheSelectedRowDeletesOnlyIt)
{
    auto page = editingPage(db->materials());
    // Without a selection the call deletes nothing and answers false.
    EXPECT_FALSE(page->removeSelected());
    page->searchEdit()->setText(QStringLiteral("a_b"));
    page->tableView()->selectRow(0);
    ASSERT_TRUE(page->hasSelection());
    EXPECT_EQ(page->selectedId(), ids[2]);
    EXPECT_TRUE(page->removeSelected());
    EXPECT_EQ(count("_1 = 'a_b'"), "0");
    EXPECT_EQ(count("1"), "4");
}

TEST_F(Page, CatalogMembershipOfTheVisibleRowsFollowsTheFilter)
{
    const int32_t three = db->addCatalog(QStringLiteral("Three"));
    const int32_t seven = db->addCatalog(QStringLiteral("Seven"));
    auto page = editingPage(db->materials());
    const std::string cat3 = "cat_" + std::to_string(three);
    const std::string cat7 = "cat_" + std::to_string(seven);
    // Taken literally, the underscore leaves "a_b" alone visible, so one row joins both catalogs
    // in a single call.
    page->searchEdit()->setText(QStringLiteral("_"));
    EXPECT_TRUE(page->setVisibleInCatalogs({ three, seven }, true));
    EXPECT_EQ(
        sqlite3(file, "SELECT group_concat(_1) FROM materials WHERE " + cat3 + " = 1 AND " + cat7 + " = 1"), "a_b");
    page->searchEdit()->clear();
    EXPECT_TRUE(page->setVisibleInCatalogs({ three }, true));
    EXPECT_EQ(count(cat3 + " = 1"), "5");
    // Only "50% off" is visible now. It leaves Three, giving one 0 among the five, while Seven,
    // not in the list passed, keeps "a_b".
    page->searchEdit()->setText(QStringLiteral("%"));
    EXPECT_TRUE(page->setVisibleInCatalogs({ three }, false));
    EXPECT_EQ(count(cat3 + " = 0"), "1");
    EXPECT_EQ(count(cat7 + " = 1"), "1");
    // A change the library refuses (here a trigger of the database) is answered false, the
    // memberships as they were.
    sqlite3(file, "CREATE TRIGGER kept BEFORE UPDATE ON materials BEGIN SELECT RAISE(ABORT, 'kept'); END;");
    page->searchEdit()->clear();
    // The trigger aborts the update with all five rows visible, so Seven must still hold just
    // "a_b" and no part of the change may remain.
    EXPECT_FALSE(page->setVisibleInCatalogs({ seven }, true));
    EXPECT_EQ(count(cat7 + " = 1"), "1");
}

// Gives the profiles table a cutting-operation field and three records, one for each state of it:
// Ogee refers to an existing operation, Bevel to one that does not exist, and Bullnose to none.
class CuttingOperationColumn : public Page {
protected:
    void SetUp() override
    {
        // The base set-up goes first because it creates db and the file that everything below
        // works on.
        Page::SetUp();
        std::vector<Tqn::PropertyInfo> fields = db->profiles().fields();
        Tqn::PropertyInfo op;
        op.fieldId = FieldId::CuttingOperation;
        op.type = Tqn::PropertyType::Data;
        op.name = "Cutting operation";
        fields.push_back(op);
        ASSERT_TRUE(db->profiles().setFields(fields));
        // Adding the field is not enough; the table also has to be told which of its fields holds
        // the operation.
        db->profiles().cuttingOperationFieldId = FieldId::CuttingOperation;
        // The angle brackets in the name are deliberate: they show whether the tooltip escapes it.
        saw = db->cuttingOperations().insertItem(named(QStringLiteral("Saw <5mm>")));
        Tqn::RecordValues values = named(QStringLiteral("Ogee"));
        values.insert(QStringLiteral("_105"), saw.toByteArray());
        db->profiles().insertItem(values);
        values = named(QStringLiteral("Bevel"));
        Tqn::LibraryId gone = saw;
        // A copy of a real id with only the item number changed. Just one operation was inserted,
        // so 999 finds none.
        gone.item = 999;
        values.insert(QStringLiteral("_105"), gone.toByteArray());
        db->profiles().insertItem(values);
        db->profiles().insertItem(named(QStringLiteral("Bullnose")));
    }
    Tqn::LibraryId saw;
};

TEST_F(CuttingOperationColumn, ShowsTheOperationsNameOrWhyThereIsNone)
{
    auto page = editingPage(db->profiles());
    const int c = page->cuttingOperationColumn();
    ASSERT_GE(c, 0);
    QStringList texts;
    for (int row = 0; row < page->model()->rowCount(); ++row)
        texts << page->model()->index(row, c).data().toString();
    // Sorted by name: Bevel, Bullnose, Ogee.
    EXPECT_EQ(texts,
        (QStringList { QStringLiteral("(not found)"), QStringLiteral("(use default)"), QStringLiteral("Saw <5mm>") }));
    // The tooltip is rich text, where an unescaped "<5mm>" would be taken for a tag and vanish.
    // The cell itself shows the plain name.
    EXPECT_EQ(page->model()->index(2, c).data(Qt::ToolTipRole).toString(), QStringLiteral("<qt>Saw &lt;5mm&gt;</qt>"));
}

TEST_F(CuttingOperationColumn, TheEditorListsTheOperationsAndItsFirstEntryStoresNull)
{
    auto page = editingPage(db->profiles());
    const int c = page->cuttingOperationColumn();
    // The delegate is made on demand. Until this call the view has none for the column, and
    // itemDelegateForColumn would return null.
    page->ensureCuttingOperationDelegate();
    QAbstractItemDelegate* delegate = page->tableView()->itemDelegateForColumn(c);
    ASSERT_NE(delegate, nullptr);
    const QModelIndex ogee = page->model()->index(2, c);
    // The editor is a child of the view but owned by the pointer; deleting a child first takes it
    // off its parent, so it is not deleted twice.
    std::unique_ptr<QWidget> editor(delegate->createEditor(page->tableView(), {}, ogee));
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("(use default)"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Saw <5mm>"));
    // Ogee refers to the saw, so the editor opens on entry 1; entry 0 is the default, and choosing
    // it must write NULL and not an empty value.
    delegate->setEditorData(combo, ogee);
    EXPECT_EQ(combo->currentIndex(), 1);
    combo->setCurrentIndex(0);
    delegate->setModelData(combo, page->model(), ogee);
    EXPECT_EQ(sqlite3(file, "SELECT _105 IS NULL FROM profiles WHERE _1 = 'Ogee'"), "1");

    // After the operations change, the list is made again when the page is shown next.
    page->onCuttingOperationsChanged();
    // The notice only drops the delegate. The next ensure call builds a new one, which now lists
    // three entries: the default, the saw and the mill.
    EXPECT_FALSE(page->hasCuttingOperationDelegate());
    db->cuttingOperations().insertItem(named(QStringLiteral("Mill")));
    page->ensureCuttingOperationDelegate();
    std::unique_ptr<QWidget> again(
        page->tableView()->itemDelegateForColumn(c)->createEditor(page->tableView(), {}, ogee));
    EXPECT_EQ(qobject_cast<QComboBox*>(again.get())->count(), 3);
}

TEST_F(Page, APictureThatCannotBeAddedStoresZeroAndClearingStoresNull)
{
    auto page = editingPage(db->materials());
    page->searchEdit()->setText(QStringLiteral("Granite"));
    page->tableView()->selectRow(0);
    ASSERT_TRUE(page->hasSelection());
    const fs::path bad = dir.file("bad.png");
    std::ofstream(bad) << "not a picture";
    // A file that is no picture and a file that does not exist end the same way: the cell holds 0,
    // which quote() tells apart from NULL, and no image record is left behind.
    for (const fs::path& picture : { bad, dir.file("missing.png") }) {
        page->onImageFileNameChanged(qpath(picture), 0.5);
        EXPECT_EQ(sqlite3(file, "SELECT quote(_51) FROM materials WHERE _1 = 'Granite'"), "0") << picture;
    }
    EXPECT_EQ(sqlite3(file, "SELECT COUNT(*) FROM images"), "0");
    const fs::path good = dir.file("good.png");
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(qpath(good)));
    page->onImageFileNameChanged(qpath(good), 0.5);
    // The cell holds the id of the new image record, and the scale passed with the file name is
    // kept under that id.
    const int32_t imageId = std::stoi(sqlite3(file, "SELECT _51 FROM materials WHERE _1 = 'Granite'"));
    EXPECT_GT(imageId, 0);
    EXPECT_DOUBLE_EQ(db->imageScale(imageId), 0.5);
    // An empty file name means that the picture is taken away, which stores NULL and not the 0 of
    // a failed addition.
    page->onImageFileNameChanged(QString(), 0.5);
    EXPECT_EQ(sqlite3(file, "SELECT quote(_51) FROM materials WHERE _1 = 'Granite'"), "NULL");
}

TEST_F(Page, RefreshAndSelectFindsTheRowOfAnId)
{
    auto page = editingPage(db->materials());
    QSignalSpy changed(page.get(), &LibraryTabWidget::dataChanged);
    page->refreshAndSelect({ ids[4] });
    EXPECT_EQ(page->selectedId(), ids[4]);
    // refreshAndSelect reports a change once by itself, although no cell was edited here.
    EXPECT_EQ(changed.count(), 1);
    // A default id belongs to no row, so the earlier selection is gone instead of staying on
    // "abc".
    page->refreshAndSelect({ Tqn::LibraryId() });
    EXPECT_FALSE(page->hasSelection());
}

TEST_F(Page, AFilterStateGoesToAFreshPageWithItsSearchText)
{
    std::any state;
    {
        // The first page is destroyed before its state is used, so the state must not depend on
        // that page. It also passes from a read-only page to an editing one.
        LibraryTabWidget page(*db, db->materials());
        page.searchEdit()->setText(QStringLiteral("a_"));
        state = page.saveFilterState();
    }
    auto page = editingPage(db->materials());
    page->restoreFilterState(state);
    EXPECT_EQ(page->searchEdit()->text(), QStringLiteral("a_"));
    // The restored text filters at once and still literally: with "_" as a wildcard, "a_" would
    // match Granite, "abc" and the backslash name too.
    EXPECT_EQ(shownNames(*page), QStringList { QStringLiteral("a_b") });
}

} // namespace library_tab_widget_test
} // namespace
