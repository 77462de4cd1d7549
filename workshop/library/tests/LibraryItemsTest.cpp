// Items of an open library: numbering, import under given ids, look-ups into the sketch
// model's items, custom items, cutting operations, and catalogs.

#include "LibraryTestSupport.h"

#include "sketch/CompositeCurve2D.h"
#include "sketch/ShapeBytes.h"
#include "sketch/Sketch.h"
#include "sketch/SketchContour.h"
#include "sketch/VariantCurve2D.h"

#include <QtCore/QUuid>

#include <string>
#include <vector>

namespace {
namespace library_items_test {

using namespace LibraryModule;
using LibraryTest::named;
using LibraryTest::qpath;
using LibraryTest::sqlite3;

// Shared ground for the tests: a temporary directory, a library file in it and that file open as a
// database. Many tests work on two sides at once, through db and through the sqlite3 helper on the
// same file, so what they check is what was stored and not what the open object remembers.
class LibraryItems : public ::testing::Test {
protected:
    // Selection 0 puts no catalog condition on the views; a test that needs a catalog view opens
    // the file again with another number.
    void SetUp() override { db = std::make_unique<LibraryDatabase>(qpath(file), 0); }

    // Builds an id of this library without inserting anything, so a test can ask for a missing
    // item or import under a number of its choice.
    Tqn::LibraryId ownId(int32_t number) const
    {
        // The byte form is the library's guid followed by four bytes for the number. The zero
        // bytes bring the array to full length, and the number is then set through the member.
        Tqn::LibraryId id = Tqn::LibraryId::fromByteArray(db->libraryGuid() + QByteArray(4, '\0'));
        id.item = number;
        return id;
    }
    // Gives the stored counter as text, or 'none' when the table has no row in nextIndex yet. A
    // row whose next is NULL would read 'none' too. The table name goes into the SQL as it stands,
    // so pass plain literals.
    std::string nextOf(const char* table)
    {
        return sqlite3(
            file, std::string("SELECT ifnull((SELECT next FROM nextIndex WHERE tableName = '") + table + "'), 'none')");
    }

    // The order of these three members matters: file is initialised from dir, and since members
    // are destroyed in reverse, the database goes before the directory it lies in.
    TqnTest::TempDir dir;
    std::filesystem::path file = dir.file("library.db");
    // Held by pointer so that a test can close the library with reset() and open it again, for
    // instance after changing the columns from outside.
    std::unique_ptr<LibraryDatabase> db;
};

TEST_F(LibraryItems, NumbersCountUpAndNeverComeBack)
{
    LibraryTable& t = db->cutouts();
    EXPECT_EQ(t.insertItem(named(QStringLiteral("a"))).item, 1);
    EXPECT_EQ(t.insertItem(named(QStringLiteral("b"))).item, 2);
    // Empties the table behind the open database. The counter is kept in nextIndex and not taken
    // from the rows, so the next item is 3 and not 1, and next then stands at 4.
    sqlite3(file, "DELETE FROM cutouts");
    EXPECT_EQ(t.insertItem(named(QStringLiteral("c"))).item, 3);
    EXPECT_EQ(nextOf("cutouts"), "4");
    // Each table counts on its own.
    EXPECT_EQ(db->profiles().insertItem(named(QStringLiteral("p"))).item, 1);
}

// Fields added to a table come back with the ids they have there, in their order: two of one
// name, one of them the name of a field the table has, are three fields, as sqlite3 reads them.
TEST_F(LibraryItems, AddedFieldsComeBackWithTheirIds)
{
    LibraryTable& t = db->materials();
    // Each field made here carries the same placeholder id, FirstCustom. The ids that count are
    // those addFields returns, one for each field in the order given.
    const auto custom = [](const char* name, int type) {
        Tqn::PropertyInfo f;
        f.name = name;
        f.fieldId = FieldId::FirstCustom;
        f.type = type;
        f.isEditable = true;
        f.isVisible = true;
        return f;
    };
    // Added in a call of its own, so that the next call meets a "Finish" already stored as well as
    // two within its own list.
    const std::optional<std::vector<int32_t>> first = t.addFields({ custom("Finish", Tqn::PropertyType::Text) });
    ASSERT_TRUE(first);
    ASSERT_EQ(first->size(), 1u);
    const std::optional<std::vector<int32_t>> ids = t.addFields({ custom("Finish", Tqn::PropertyType::Text),
        custom("Finish", Tqn::PropertyType::Number), custom("Grain", Tqn::PropertyType::Text) });
    ASSERT_TRUE(ids);
    ASSERT_EQ(ids->size(), 3u);
    std::string stored;
    // Walks the four ids in the order they were given out and checks each on both sides: the open
    // table must know the field, and the row in materialFields must have the name and type asked
    // for. Ids returned in the wrong order would swap Text and Number in the joined string.
    for (const int32_t id : { (*first)[0], (*ids)[0], (*ids)[1], (*ids)[2] }) {
        ASSERT_NE(t.field(id), nullptr);
        stored += (stored.empty() ? "" : "\n")
            + sqlite3(
                file, "SELECT displayName || ':' || type FROM materialFields WHERE columnId = " + std::to_string(id));
    }
    EXPECT_EQ(stored,
        "Finish:" + std::to_string(Tqn::PropertyType::Text) + "\nFinish:" + std::to_string(Tqn::PropertyType::Text)
            + "\nFinish:" + std::to_string(Tqn::PropertyType::Number)
            + "\nGrain:" + std::to_string(Tqn::PropertyType::Text));
    EXPECT_NE((*first)[0], (*ids)[0]) << "a second field of one name is a field of its own";
}

TEST_F(LibraryItems, NewItemBelongsToNoCatalog)
{
    Tqn::RecordValues values = named(QStringLiteral("a"));
    // The caller asks for membership of catalog 1, yet insertItem stores 0. Membership at insert
    // time goes through insertItemInCatalogs instead.
    values.insert(QStringLiteral("cat_1"), 1);
    const Tqn::LibraryId id = db->materials().insertItem(values);
    ASSERT_EQ(id.item, 1);
    EXPECT_EQ(sqlite3(file, "SELECT cat_1 FROM materials"), "0");
}

TEST_F(LibraryItems, RefusedInsertLeavesTheNumberAlone)
{
    Tqn::RecordValues values = named(QStringLiteral("a"));
    // One unknown column makes the whole insert fail, and the null id reports it. The counter row
    // has not been created either, hence 'none' below.
    values.insert(QStringLiteral("_999"), 1); // no such column
    EXPECT_EQ(db->materials().insertItem(values), Tqn::LibraryId());
    EXPECT_EQ(nextOf("materials"), "none");
    // The number that a refused row would have had is taken by the next good one.
    ASSERT_TRUE(db->materials().insertItemWithId(ownId(1), named(QStringLiteral("held"))));
    EXPECT_EQ(nextOf("materials"), "2");
    // Sets the counter back onto number 1, which "held" occupies. No WHERE is needed, as materials
    // is the one table with a counter here.
    sqlite3(file, "UPDATE nextIndex SET next = 1");
    // The row exists already: the insert fails and nextIndex stays as it was.
    EXPECT_EQ(db->materials().insertItem(named(QStringLiteral("b"))), Tqn::LibraryId());
    EXPECT_EQ(nextOf("materials"), "1");
    EXPECT_EQ(sqlite3(file, "SELECT count(*) FROM materials"), "1");
}

// One unusable value for the stored counter. The text is put into the UPDATE unquoted, so a string
// value has to bring its own SQL quotes, as 'abc' does.
struct DamagedNextCase {
    const char* name;
    const char* stored; // SQL of the value written over next
};

class DamagedNextNumber : public LibraryItems, public ::testing::WithParamInterface<DamagedNextCase> { };

// With an unusable counter the next number is worked out from the rows: the highest own item is 3,
// so the new one gets 4 and next is stored as 5. From there counting goes on as usual.
TEST_P(DamagedNextNumber, NumbersAboveTheHighestItem)
{
    for (const char* name : { "a", "b", "c" })
        ASSERT_GT(db->materials().insertItem(named(QString::fromLatin1(name))).item, 0);
    // An item of another library with a higher number does not count.
    Tqn::LibraryId foreign = ownId(40);
    // Changing one byte of the guid is enough to make the id foreign. If its number 40 counted,
    // the next item would be 41 instead of 4.
    foreign.library[0] ^= 0xFF;
    ASSERT_TRUE(db->materials().insertItemWithId(foreign, named(QStringLiteral("foreign"))));
    sqlite3(file, std::string("UPDATE nextIndex SET next = ") + GetParam().stored + " WHERE tableName = 'materials'");
    EXPECT_EQ(db->materials().insertItem(named(QStringLiteral("d"))).item, 4);
    EXPECT_EQ(nextOf("materials"), "5");
    EXPECT_EQ(db->materials().insertItem(named(QStringLiteral("e"))).item, 5) << "the shop can go on adding";
}

// The import path has to repair the counter as well. Items 2 and 3 remain after the delete and id
// 1 is imported again, so next must become 4, one above the highest item and not one above the
// imported one.
TEST_P(DamagedNextNumber, ImportOverItRaisesPastTheHighestItem)
{
    for (const char* name : { "a", "b", "c" })
        ASSERT_GT(db->materials().insertItem(named(QString::fromLatin1(name))).item, 0);
    // Frees id 1, as an import under an id still in use is refused.
    sqlite3(file, "DELETE FROM materials WHERE _1 = 'a'");
    sqlite3(file, std::string("UPDATE nextIndex SET next = ") + GetParam().stored + " WHERE tableName = 'materials'");
    // Raising the number to 2 only would leave it stale below item 3.
    ASSERT_TRUE(db->materials().insertItemWithId(ownId(1), named(QStringLiteral("again"))));
    EXPECT_EQ(nextOf("materials"), "4");
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedNextNumber,
    ::testing::Values(DamagedNextCase { "null", "NULL" }, DamagedNextCase { "text", "'abc'" },
        DamagedNextCase { "zero", "0" }, DamagedNextCase { "negative", "-5" }),
    [](const auto& row) { return std::string(row.param.name); });

// Here the counter is a proper positive number, merely too low, so it is used as it stands: number
// 2 is taken, the insert fails and next stays 2. Only values such as NULL, text, zero or a
// negative number lead to a recount from the rows.
TEST_F(LibraryItems, StaleValidNextNumberIsStillRefused)
{
    for (const char* name : { "a", "b", "c" })
        ASSERT_GT(db->materials().insertItem(named(QString::fromLatin1(name))).item, 0);
    sqlite3(file, "UPDATE nextIndex SET next = 2");
    EXPECT_EQ(db->materials().insertItem(named(QStringLiteral("d"))), Tqn::LibraryId());
    EXPECT_EQ(nextOf("materials"), "2");
}

// One import into a library whose counter stands at 3. nextAfter is text because nextOf returns
// text.
struct ImportCase {
    const char* name;
    bool ownLibrary;
    int32_t number;
    const char* nextAfter;
};

class ImportWithId : public LibraryItems, public ::testing::WithParamInterface<ImportCase> { };

// An own number at or above next moves the counter to one past it: 7 gives 8, and 3 gives 4. An
// own number below it, 2, leaves 3 alone, and so does 50 from another library, since each library
// numbers its own items.
TEST_P(ImportWithId, RaisesOnlyOwnNumbersPastTheImported)
{
    for (int i = 0; i < 2; ++i)
        ASSERT_GT(db->profiles().insertItem(named(QStringLiteral("x"))).item, 0);
    // Removes both items but not the counter, so next is 3 while the numbers 1 and 2 are free for
    // the import.
    sqlite3(file, "DELETE FROM profiles");
    ASSERT_EQ(nextOf("profiles"), "3");
    Tqn::LibraryId id = ownId(GetParam().number);
    if (!GetParam().ownLibrary)
        id.library[0] ^= 0xFF;
    Tqn::RecordValues values = named(QStringLiteral("imported"));
    // As with insertItem, a membership given among the values is not taken over: cat_1 is stored
    // as 0.
    values.insert(QStringLiteral("cat_1"), 1);
    ASSERT_TRUE(db->profiles().insertItemWithId(id, values));
    EXPECT_EQ(nextOf("profiles"), GetParam().nextAfter);
    EXPECT_EQ(sqlite3(file, "SELECT cat_1 FROM profiles WHERE _1 = 'imported'"), "0");
    EXPECT_FALSE(db->profiles().insertItemWithId(id, values)) << "the id is taken";
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportWithId,
    ::testing::Values(ImportCase { "ownAboveNext", true, 7, "8" }, ImportCase { "ownBelowNext", true, 2, "3" },
        ImportCase { "ownAtNext", true, 3, "4" }, ImportCase { "otherLibrary", false, 50, "3" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(LibraryItems, ItemIdsUnderAConditionWithBoundValues)
{
    const Tqn::LibraryId a = db->materials().insertItem(named(QStringLiteral("a")));
    // A name that is itself SQL. It must be stored letter for letter and found again through the
    // bound "?"; pasted into the statement, it would end the string early.
    const Tqn::LibraryId b = db->materials().insertItem(named(QStringLiteral("b'); DROP TABLE materials; --")));
    EXPECT_EQ(db->materials().itemIds({}), (std::vector<Tqn::LibraryId> { a, b }));
    EXPECT_EQ(selectItemIds(
                  db->materials(), { QStringLiteral("_1 = ?"), { QStringLiteral("b'); DROP TABLE materials; --") } }),
        (std::vector<Tqn::LibraryId> { b }));
    // A stored id of another length still gives an entry, the null id.
    sqlite3(file, "INSERT INTO materials (id, _1) VALUES (X'0102', 'short')");
    EXPECT_EQ(db->materials().itemIds({ QStringLiteral("_1 = 'short'"), {} }),
        (std::vector<Tqn::LibraryId> { Tqn::LibraryId() }));
}

TEST_F(LibraryItems, LookUpsOfMissingIdsGiveNullItems)
{
    (void)db->materials().insertItem(named(QStringLiteral("a")));
    const Tqn::LibraryId missing = ownId(42);
    // Two kinds of miss: a well-formed id of this library that no row has, and the null id. Both
    // must give the same empty results.
    for (const Tqn::LibraryId& id : { missing, Tqn::LibraryId() }) {
        EXPECT_EQ(db->itemById(id), Tqn::Material());
        // The outputs are filled beforehand with values that a look-up would not produce by
        // itself: one contour, green, line width 7. A look-up that cleared or reset them before
        // finding the row would show up here.
        std::vector<Tqn::SketchContour> contours(1);
        EXPECT_EQ(db->cutout(id, &contours), Tqn::CutoutInfo());
        EXPECT_EQ(contours.size(), 1u) << "outputs are left alone";
        QColor colour(Qt::green);
        Tqn::ProfileStyle style;
        style.lineWidth = 7;
        const Tqn::Profile p = db->itemRecord(id, &colour, &style);
        EXPECT_EQ(p.id, Tqn::LibraryId());
        EXPECT_TRUE(p.name.empty() && p.properties.empty() && p.curves.empty());
        EXPECT_EQ(colour, QColor(Qt::green));
        EXPECT_EQ(style.lineWidth, 7);
        EXPECT_EQ(db->customItemRecord(id), Tqn::CustomItem());
    }
}

TEST_F(LibraryItems, MaterialLookUpTakesNameImageAndProperties)
{
    Tqn::RecordValues values = named(QStringLiteral("Nero Assoluto"));
    values.insert(QStringLiteral("_51"), 12);
    values.insert(QStringLiteral("_101"), 250.5);
    values.insert(QStringLiteral("_1001"), QStringLiteral("Granite"));
    const Tqn::LibraryId id = db->materials().insertItem(values);
    const Tqn::Material m = db->itemById(id);
    EXPECT_EQ(m.id, id);
    EXPECT_EQ(m.name, "Nero Assoluto");
    EXPECT_EQ(m.imageId, 12);
    // Every field but name and image, in field order.
    ASSERT_EQ(m.properties.size(), 13u);
    // The positions follow the table's field list, neither the order of insertion nor the ids: 102
    // comes first and 101 stands at index 6. A field without a stored value keeps its place with
    // an empty value, so 102 is listed although the test never set it.
    EXPECT_EQ(m.properties[0].fieldId, 102);
    EXPECT_TRUE(m.properties[0].value.isEmpty());
    EXPECT_EQ(m.properties[1].fieldId, 1001);
    EXPECT_EQ(m.properties[1].name, "Kind");
    EXPECT_EQ(m.properties[1].value, Tqn::Value::fromText("Granite"));
    EXPECT_EQ(m.properties[6].fieldId, 101);
    EXPECT_EQ(m.properties[6].value, Tqn::Value::fromDecimal(250.5));
}

// A closed outline, 10 by 5: each line starts where the one before it ends, and the last returns
// to the origin. The four lines are the four curves counted after the cutout is read back.
Tqn::SketchContour square()
{
    std::vector<Tqn::VariantCurve2D> curves { Tqn::VariantCurve2D::line({ 0, 0 }, { 10, 0 }),
        Tqn::VariantCurve2D::line({ 10, 0 }, { 10, 5 }), Tqn::VariantCurve2D::line({ 10, 5 }, { 0, 5 }),
        Tqn::VariantCurve2D::line({ 0, 5 }, { 0, 0 }) };
    return Tqn::SketchContour(
        "square", Tqn::CompositeCurve2D::fromCurves(curves), std::make_shared<Tqn::SketchContour::DisplayInfo>());
}

TEST_F(LibraryItems, CutoutAndProfileLookUpsDecodeShapesAndStyles)
{
    Tqn::RecordValues cutout = named(QStringLiteral("Sink"));
    // Column _52 holds the shape in both tables, but in different forms: contours written by
    // writeContours for a cutout, a whole sketch written by writeCurves for a profile.
    cutout.insert(QStringLiteral("_52"), Tqn::writeContours({ square() }));
    const Tqn::LibraryId cutoutId = db->cutouts().insertItem(cutout);
    std::vector<Tqn::SketchContour> contours;
    const Tqn::CutoutInfo info = db->loadCutout(cutoutId, contours);
    EXPECT_EQ(info.name, "Sink");
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_EQ(contours[0].curve().size(), 4u);
    for (const Tqn::Property& p : info.properties)
        EXPECT_NE(p.fieldId, FieldId::Shape);

    Tqn::Sketch sketch;
    sketch.contours.push_back(std::make_shared<Tqn::SketchContour>(square()));
    Tqn::RecordValues profile = named(QStringLiteral("Bullnose"));
    profile.insert(QStringLiteral("_52"), Tqn::writeCurves(sketch));
    // The colour is stored as one number in ARGB order. With alpha FF it is above the highest
    // positive 32-bit integer, so it is passed as a 64-bit value to stay positive.
    profile.insert(QStringLiteral("_103"), qlonglong(0xFF336699));
    const Tqn::LibraryId profileId = db->profiles().insertItem(profile);
    QColor colour;
    Tqn::ProfileStyle style;
    // A width that differs from the default, so that the comparison below proves the look-up wrote
    // the default style. For an item that is found the style is set even without a style field;
    // for a missing id it is left alone.
    style.lineWidth = 9;
    const Tqn::Profile p = db->itemRecord(profileId, &colour, &style);
    EXPECT_EQ(p.name, "Bullnose");
    ASSERT_EQ(p.curves.size(), 1u);
    EXPECT_EQ(colour.rgba(), 0xFF336699u);
    // The new library's profiles have no style field: the default style.
    EXPECT_EQ(style, Tqn::ProfileStyle());
    for (const Tqn::Property& prop : p.properties)
        EXPECT_TRUE(prop.fieldId != 52 && prop.fieldId != 103) << prop.fieldId;

    // A profile without a colour value is black; unreadable shapes give no curves.
    sqlite3(file, "UPDATE profiles SET _103 = NULL, _52 = X'00FF00'");
    colour = Qt::red;
    const Tqn::Profile damaged = db->itemRecord(profileId, &colour, nullptr);
    EXPECT_EQ(colour, QColor(Qt::black));
    EXPECT_TRUE(damaged.curves.empty());
    EXPECT_EQ(damaged.name, "Bullnose");
}

TEST_F(LibraryItems, ProfileStyleComesFromFieldOneHundredFour)
{
    // Starts from the fields the table has and adds the style field to them, so the list given to
    // setFields is complete.
    std::vector<Tqn::PropertyInfo> fields = db->profiles().fields();
    Tqn::PropertyInfo styleField;
    styleField.fieldId = FieldId::Style;
    styleField.type = Tqn::PropertyType::Data;
    fields.push_back(styleField);
    ASSERT_TRUE(db->profiles().setFields(fields));
    Tqn::ProfileStyle dashed;
    dashed.lineWidth = 2;
    dashed.dashPattern = { 4.0, 2.0 };
    Tqn::RecordValues values = named(QStringLiteral("Ogee"));
    values.insert(QStringLiteral("_104"), Tqn::profileStyleToBytes(dashed));
    const Tqn::LibraryId id = db->profiles().insertItem(values);
    Tqn::ProfileStyle style;
    (void)db->itemRecord(id, nullptr, &style);
    EXPECT_EQ(style, dashed);
    // Closes the library before opening it anew, so that styleFieldId has to be found from the
    // stored fields. A table without such a field reports 0, as cuttingOperationFieldId does here.
    db.reset();
    LibraryDatabase reopened(qpath(file), 0);
    EXPECT_EQ(reopened.profiles().styleFieldId, FieldId::Style);
    EXPECT_EQ(reopened.profiles().cuttingOperationFieldId, 0);
}

TEST_F(LibraryItems, AutomaticCustomItemsIgnoreTheCatalog)
{
    const int32_t other = db->addCatalog(QStringLiteral("Other"));
    ASSERT_EQ(other, 2);
    Tqn::RecordValues automatic = named(QStringLiteral("Sealing"));
    // In this table field 104 is the yes/no value for adding an item automatically; in profiles
    // the same number is the style. Field numbers have their meaning per table.
    automatic.insert(QStringLiteral("_104"), 1);
    const Tqn::LibraryId a = db->miscellaneous().insertItem(automatic);
    const Tqn::LibraryId b = db->miscellaneous().insertItem(named(QStringLiteral("Delivery")));
    // The memberships are set crosswise: "Delivery" is in catalog 1 and "Sealing", the automatic
    // one, only in catalog 2. A view of catalog 1 therefore lists "Delivery" among the ordinary
    // items, while "Sealing" can appear only if the automatic list ignores the catalog.
    sqlite3(file, "UPDATE miscellaneous SET cat_1 = 1 WHERE _1 = 'Delivery'");
    sqlite3(file, "UPDATE miscellaneous SET cat_2 = 1 WHERE _1 = 'Sealing'");
    db.reset();
    LibraryDatabase inFirst(qpath(file), 1);
    const auto all = inFirst.customItems(false);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].id, b);
    EXPECT_EQ(all[0].quantity, -1);
    const auto automaticItems = inFirst.customItems(true);
    ASSERT_EQ(automaticItems.size(), 1u);
    EXPECT_EQ(automaticItems[0].id, a);
    EXPECT_EQ(automaticItems[0].name, "Sealing");
    for (const Tqn::Property& p : automaticItems[0].properties) {
        EXPECT_NE(p.fieldId, FieldId::AutomaticallyAdd);
    }
    // An empty yes/no value is no yes.
    EXPECT_EQ(sqlite3(file, "SELECT _104 FROM miscellaneous WHERE _1 = 'Delivery'"), "-1");
}

TEST_F(LibraryItems, CuttingOperationsWithoutToolAreSkippedAndSortedWithoutCase)
{
    LibraryTable& ops = db->cuttingOperations();
    // Adds an operation with raw tool bytes in _101, so that unreadable tools can be stored too;
    // the insert does not check them. Field 102 is the type.
    const auto add = [&](const char* name, const QByteArray& tool) {
        Tqn::RecordValues values = named(QString::fromUtf8(name));
        values.insert(QStringLiteral("_101"), tool);
        values.insert(QStringLiteral("_102"), 1);
        return ops.insertItem(values);
    };
    const Tqn::LibraryId saw = add("saw 4mm", Tqn::cuttingToolToBytes(Tqn::CuttingTool::saw(4, 175, 0, 1)));
    const Tqn::LibraryId mill = add("Mill 10", Tqn::cuttingToolToBytes(Tqn::CuttingTool::mill(5)));
    (void)add("none", Tqn::cuttingToolToBytes(Tqn::CuttingTool::none()));
    (void)add("empty", QByteArray());
    (void)add("broken", QByteArray("garbage"));
    const Tqn::LibraryId bevel = add("BEVEL", Tqn::cuttingToolToBytes(Tqn::CuttingTool::saw(4, 175, 0.7, 0)));
    // Six rows go in and three come out: the "none" tool, the empty bytes and the unreadable bytes
    // are dropped without an error. The rest come by name, so "BEVEL", added last, is first.
    const std::vector<Tqn::CuttingOperation> list = db->selectItems();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].id, bevel);
    EXPECT_EQ(list[1].id, mill);
    EXPECT_EQ(list[2].id, saw);
    EXPECT_EQ(list[1].name, "Mill 10");
    EXPECT_TRUE(Tqn::sameTool(list[1].tool, Tqn::CuttingTool::mill(5)));
    // The Type field is not editable: no further property.
    EXPECT_TRUE(list[0].properties.empty());
}

// A selection with the SQL condition expected for it and the catalogs it stands for, both in the
// catalogs' active order.
struct ConditionCase {
    const char* name;
    int32_t selection;
    const char* condition;
    // The catalogs a new item joins for a view under the selection to list it.
    std::vector<int32_t> shown;
};

class CatalogConditions : public LibraryItems, public ::testing::WithParamInterface<ConditionCase> { };

TEST_P(CatalogConditions, FollowTheSelection)
{
    // Catalogs 1 (order 1), 2 inactive, 3 (order 3), 4 (order 2): active order 1, 4, 3.
    ASSERT_EQ(db->addCatalog(QStringLiteral("two")), 2);
    ASSERT_EQ(db->addCatalog(QStringLiteral("three")), 3);
    ASSERT_EQ(db->addCatalog(QStringLiteral("four")), 4);
    // A negative order makes catalog 2 inactive, and giving catalog 4 order 2 puts it before
    // catalog 3. The list by order, 1, 4, 3, now differs from the list by id, so a condition built
    // in id order would fail.
    ASSERT_TRUE(db->catalogNames().updateCatalog({ 2, -1, QStringLiteral("two") }));
    ASSERT_TRUE(db->catalogNames().updateCatalog({ 4, 2, QStringLiteral("four") }));
    EXPECT_EQ(db->catalogCondition(GetParam().selection), QString::fromUtf8(GetParam().condition));
    EXPECT_EQ(db->catalogsShown(GetParam().selection), GetParam().shown);
    // An item in those catalogs passes the condition; one in none only an empty condition.
    const Tqn::LibraryId member
        = db->materials().insertItemInCatalogs(named(QStringLiteral("In")), GetParam().shown).valueOr({});
    ASSERT_GT(member.item, 0);
    ASSERT_GT(db->materials().insertItemInCatalogs(named(QStringLiteral("Out")), {}).valueOr({}).item, 0);
    const std::vector<Tqn::LibraryId> listed
        = db->materials().itemIds({ db->catalogCondition(GetParam().selection), {} });
    // No catalogs shown can mean two things. An empty condition filters nothing and lists both
    // items; "cat_9 = 1" names a column the table lacks, and the list is empty.
    if (GetParam().shown.empty())
        EXPECT_EQ(listed.size(), std::string(GetParam().condition).empty() ? 2u : 0u);
    else
        EXPECT_EQ(listed, std::vector<Tqn::LibraryId> { member });
}

// Selection -1 joins the active catalogs with OR, and a positive number names one catalog whether
// active or not. 0 and other negative numbers such as -7 give no condition.
INSTANTIATE_TEST_SUITE_P(Selections, CatalogConditions,
    ::testing::Values(ConditionCase { "allActive", -1, "cat_1 = 1 OR cat_4 = 1 OR cat_3 = 1", { 1, 4, 3 } },
        ConditionCase { "wholeLibrary", 0, "", {} }, ConditionCase { "one", 3, "cat_3 = 1", { 3 } },
        ConditionCase { "inactiveOne", 2, "cat_2 = 1", { 2 } }, ConditionCase { "otherNegative", -7, "", {} },
        ConditionCase { "aCatalogNoLongerThere", 9, "cat_9 = 1", {} }),
    [](const auto& row) { return std::string(row.param.name); });

struct InsertOrder {
    const char* name;
    int32_t existingMax; // 0: empty table
    int32_t requested;
    int32_t stored;
};

// Runs on a bare connection with just the catalog name table, without a whole library around it.
class CatalogInsertOrder : public ::testing::TestWithParam<InsertOrder> { };

TEST_P(CatalogInsertOrder, IsKeptAtMostOneAboveTheHighest)
{
    TqnTest::TempDir dir;
    auto connection = Tqn::openSqliteDatabase(qpath(dir.file("c.db")));
    CatalogNameTable table(*connection);
    if (GetParam().existingMax != 0) {
        const int32_t first = table.insertCatalog(QStringLiteral("first"), 0);
        ASSERT_GT(first, 0);
        // The starting order is set by an update, because the insert would limit it: on an empty
        // table an order of 2 would be cut to 1. updateCatalog stores the order as given, negative
        // ones included.
        ASSERT_TRUE(table.updateCatalog({ first, GetParam().existingMax, QStringLiteral("first") }));
    }
    const int32_t id = table.insertCatalog(QStringLiteral("new"), GetParam().requested);
    ASSERT_GT(id, 0);
    const auto all = table.allCatalogs();
    const auto it = std::find_if(all.begin(), all.end(), [&](const CatalogRecord& r) { return r.id == id; });
    ASSERT_NE(it, all.end());
    // A requested order is cut to one above the highest stored order, with negative orders
    // counting as 0. With 2 stored, 5 becomes 3 while 1 stays 1; with -3 stored, the last place is
    // 1. Requests of 0 and -1 are below the limit and stay as they are.
    EXPECT_EQ(it->columnOrder, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Orders, CatalogInsertOrder,
    ::testing::Values(InsertOrder { "lastOnEmpty", 0, CatalogNameTable::kLastActiveOrder, 1 },
        InsertOrder { "fiveAboveTwo", 2, 5, 3 }, InsertOrder { "oneBelowMax", 2, 1, 1 },
        InsertOrder { "inactive", 2, -1, -1 }, InsertOrder { "zero", 0, 0, 0 },
        // Mended: with only inactive catalogs stored, a new last catalog used to become
        // inactive (one above the highest negative order).
        InsertOrder { "lastAmongInactive", -3, CatalogNameTable::kLastActiveOrder, 1 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CatalogNameTable, ActiveCatalogsAreAscendingAndNeverNegative)
{
    TqnTest::TempDir dir;
    auto connection = Tqn::openSqliteDatabase(qpath(dir.file("c.db")));
    CatalogNameTable table(*connection);
    ASSERT_EQ(table.insertCatalog(QStringLiteral("a"), -3), 1);
    ASSERT_EQ(table.insertCatalog(QStringLiteral("b"), 1), 2);
    ASSERT_EQ(table.insertCatalog(QStringLiteral("c"), 0), 3);
    // Moves "c" from 0 to 2, behind "b". The order -3 of "a" keeps it out of the active list,
    // though allCatalogs still counts it.
    ASSERT_TRUE(table.updateCatalog({ 3, 2, QStringLiteral("c") }));
    EXPECT_EQ(table.activeCatalogs(),
        (std::vector<CatalogRecord> { { 2, 1, QStringLiteral("b") }, { 3, 2, QStringLiteral("c") } }));
    EXPECT_EQ(table.allCatalogs().size(), 3u);
    ASSERT_TRUE(table.deleteCatalog(2));
    EXPECT_EQ(table.activeCatalogs().size(), 1u);
}

TEST_F(LibraryItems, AddCatalogAddsItsColumnEverywhereOrNothing)
{
    (void)db->materials().insertItem(named(QStringLiteral("a")));
    const int32_t id = db->addCatalog(QStringLiteral("Kitchen"));
    ASSERT_EQ(id, 2);
    // The item was there before the column, and its membership reads 0 rather than NULL.
    EXPECT_EQ(sqlite3(file, "SELECT cat_2 FROM materials"), "0");
    // The new column is known to the table at once.
    Tqn::RecordValues values = named(QStringLiteral("b"));
    EXPECT_GT(db->materials().insertItem(values).item, 0);

    // A column that exists already in one table makes the whole catalog fail.
    sqlite3(file, "ALTER TABLE profiles ADD cat_3 INTEGER");
    db.reset();
    db = std::make_unique<LibraryDatabase>(qpath(file), 0);
    // 0 reports the failure. The name row and the columns added to other tables must be undone
    // together, and the open tables must not keep cat_3 in mind, or the insert at the end would
    // name a column that does not exist.
    EXPECT_EQ(db->addCatalog(QStringLiteral("Bath")), 0);
    EXPECT_EQ(sqlite3(file, "SELECT count(*) FROM catalogNames"), "2");
    EXPECT_EQ(sqlite3(file, "SELECT count(*) FROM pragma_table_info('materials') WHERE name = 'cat_3'"), "0");
    EXPECT_GT(db->materials().insertItem(named(QStringLiteral("c"))).item, 0);
}

// The entries to apply, each as id, order and name, with the stored rows and columns expected
// afterwards.
struct SettingsCase {
    const char* name;
    std::vector<CatalogRecord> entries;
    const char* catalogsAfter; // id|name|order rows
    const char* columnsAfter; // catalog columns of every item table
};

class ApplyCatalogSettings : public LibraryItems, public ::testing::WithParamInterface<SettingsCase> { };

TEST_P(ApplyCatalogSettings, MakeTheCatalogsWhatTheEntriesSay)
{
    // Stored: 1 "" (1), 2 "Kitchen" (2), 3 "Bath" (3).
    ASSERT_EQ(db->addCatalog(QStringLiteral("Kitchen")), 2);
    ASSERT_EQ(db->addCatalog(QStringLiteral("Bath")), 3);
    (void)db->materials().insertItem(named(QStringLiteral("a")));
    // Puts the item into catalog 2, so that a column dropped and created anew would be noticed:
    // its value would be lost.
    sqlite3(file, "UPDATE materials SET cat_2 = 1");
    ASSERT_TRUE(db->applyCatalogSettings(GetParam().entries));
    EXPECT_EQ(sqlite3(file, "SELECT id || '|' || name || '|' || columnOrder FROM catalogNames ORDER BY id"),
        GetParam().catalogsAfter);
    for (const char* table : { "materials", "cutouts", "profiles", "miscellaneous", "cuttingOperations" })
        EXPECT_EQ(sqlite3(file,
                      std::string("SELECT group_concat(name, ' ') FROM (SELECT name FROM pragma_table_info('") + table
                          + "') WHERE name LIKE 'cat%' ORDER BY name)"),
            GetParam().columnsAfter)
            << table;
    // Membership survives renaming and renumbering.
    if (std::string(GetParam().columnsAfter).find("cat_2") != std::string::npos) {
        EXPECT_EQ(sqlite3(file, "SELECT cat_2 FROM materials"), "1");
    }
    EXPECT_GT(db->materials().insertItem(named(QStringLiteral("b"))).item, 0);
}

// An unknown id is matched by name, so 99 "Kitchen" becomes catalog 2 and keeps its column. Id 0
// with a new name gets the next id, 4. A catalog left out loses its row and its column. Active
// orders are renumbered from 1 by rank, so 7 and 9 become 1 and 2, while the inactive -2 is kept.
INSTANTIATE_TEST_SUITE_P(Cases, ApplyCatalogSettings,
    ::testing::Values(
        SettingsCase { "renamedKeepsIdAndColumn",
            { { 1, 1, QString() }, { 2, 2, QStringLiteral("Kitchens") }, { 3, 3, QStringLiteral("Bath") } },
            "1||1\n2|Kitchens|2\n3|Bath|3", "cat_1 cat_2 cat_3" },
        SettingsCase { "unknownIdTakesTheCatalogOfItsName",
            { { 1, 1, QString() }, { 99, 2, QStringLiteral("Kitchen") }, { 3, 3, QStringLiteral("Bath") } },
            "1||1\n2|Kitchen|2\n3|Bath|3", "cat_1 cat_2 cat_3" },
        SettingsCase { "leftOutLosesItsColumn", { { 1, 1, QString() }, { 2, 2, QStringLiteral("Kitchen") } },
            "1||1\n2|Kitchen|2", "cat_1 cat_2" },
        SettingsCase { "newEntryIsAdded",
            { { 1, 1, QString() }, { 2, 2, QStringLiteral("Kitchen") }, { 3, 3, QStringLiteral("Bath") },
                { 0, 4, QStringLiteral("Outdoor") } },
            "1||1\n2|Kitchen|2\n3|Bath|3\n4|Outdoor|4", "cat_1 cat_2 cat_3 cat_4" },
        SettingsCase { "activeRenumberedInactiveKept",
            { { 3, 7, QStringLiteral("Bath") }, { 1, -2, QString() }, { 2, 9, QStringLiteral("Kitchen") } },
            "1||-2\n2|Kitchen|2\n3|Bath|1", "cat_1 cat_2 cat_3" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(LibraryItems, FailedCatalogSettingsChangeNothing)
{
    ASSERT_EQ(db->addCatalog(QStringLiteral("Kitchen")), 2);
    // The new catalog would get id 3, whose column a table already has.
    sqlite3(file, "ALTER TABLE cutouts ADD cat_3 INTEGER");
    db.reset();
    db = std::make_unique<LibraryDatabase>(qpath(file), 0);
    const std::string before = sqlite3(file, "SELECT * FROM catalogNames ORDER BY id");
    // These entries ask for three changes: catalog 1 is left out, catalog 2 is renamed and a new
    // one is added. The last cannot be done, so the other two must be undone as well: the rows
    // equal those before, and materials still has cat_1 and cat_2.
    EXPECT_FALSE(db->applyCatalogSettings({ { 2, 1, QStringLiteral("Renamed") }, { 0, 2, QStringLiteral("New") } }));
    EXPECT_EQ(sqlite3(file, "SELECT * FROM catalogNames ORDER BY id"), before);
    EXPECT_EQ(sqlite3(file, "SELECT count(*) FROM pragma_table_info('materials') WHERE name LIKE 'cat%'"), "2");
    EXPECT_GT(db->materials().insertItem(named(QStringLiteral("b"))).item, 0);
}

TEST_F(LibraryItems, CurrencyIsReadFromAnExportedFile)
{
    // Without a stored value the currency is an empty string. Once the value is set, the same open
    // database returns it, so the first answer is not held on to.
    EXPECT_EQ(db->currency(), QString());
    db->setInfoValue(QStringLiteral("currency"), QByteArrayLiteral("EUR"));
    EXPECT_EQ(db->currency(), QStringLiteral("EUR"));
}

} // namespace library_items_test
} // namespace
