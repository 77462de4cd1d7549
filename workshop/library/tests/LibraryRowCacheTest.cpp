// A read session's rows: every stored value, of whatever kind a file holds in whatever
// column, gives the same item as a look-up without a session; ids are found in any order;
// a table that cannot be read whole leaves the cache empty.

#include "LibraryTestSupport.h"

#include "widgets/db/PropertyValues.h"
#include "workshop/library/LibraryRowCache.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sqlite3.h>

namespace {
namespace library_row_cache_test {

using namespace LibraryModule;
using LibraryTest::named;
using LibraryTest::qpath;
using LibraryTest::sqlite3;
namespace PT = Tqn::PropertyType;

// Materials compare as named items; the image id is their own.
void expectSameMaterial(const Tqn::Material& served, const Tqn::Material& expected)
{
    // The cast picks the comparison of the base class, which does not know the image number; that
    // is why the number is compared on its own.
    EXPECT_EQ(static_cast<const Tqn::NamedItem&>(served), static_cast<const Tqn::NamedItem&>(expected));
    EXPECT_EQ(served.imageId, expected.imageId);
}

struct ExtraField {
    const char* name;
    int type;
};

// Custom material fields of the kinds the standard ones leave out.
const ExtraField kExtraFields[] = {
    { "Count", PT::Integer },
    { "Ratio", PT::Number },
    { "Notes", PT::MultilineText },
    { "Bytes", PT::Data },
    { "Day", PT::Date },
    { "Clock", PT::Time },
    { "Moment", PT::DateTime },
    { "Tint", PT::Color },
    { "Picture", PT::Image },
};

// Each test works on its own copy of a library. It changes the file through SQL, beside the open
// database, to store values the library itself might not write. Then it reads an item without a
// session and again within one, and the two have to agree.
class SessionRows : public ::testing::Test {
protected:
    // The library with the extra fields and its one material is made once; each test opens a
    // copy of it, which is all the cases need and a small part of the cost of making one.
    static void SetUpTestSuite()
    {
        // The directory has to exist before madeFile() is called, as that function goes through
        // this pointer.
        s_made = std::make_unique<TqnTest::TempDir>();
        // A local object, so the library is closed at the end of this function, before a test
        // copies its file.
        LibraryDatabase made(qpath(madeFile()), 0);
        // setFields takes the complete list, so the new fields are appended to the standard ones
        // instead of being passed alone.
        std::vector<Tqn::PropertyInfo> fields = made.materials().fields();
        for (const ExtraField& extra : kExtraFields) {
            Tqn::PropertyInfo f;
            // All the added fields carry the same starting number here. Tests do not rely on it:
            // column() looks up by name the number a field has in the library.
            f.fieldId = FieldId::FirstCustom;
            f.name = extra.name;
            f.type = extra.type;
            fields.push_back(f);
        }
        ASSERT_TRUE(made.materials().setFields(fields));
        s_a = made.materials().insertItem(named(QStringLiteral("a")));
        // Pins the number of the one material. The tests of the order of ids count on low numbers
        // for the library's own items.
        ASSERT_EQ(s_a.item, 1);
    }
    // Removed with the suite rather than at the end of the program, when statics are destroyed.
    static void TearDownTestSuite() { s_made.reset(); }
    static std::filesystem::path madeFile() { return s_made->file("made.db"); }

    void SetUp() override { open(); }

    void open()
    {
        // An assertion in a helper leaves just the helper. If the copy fails, db stays null.
        ASSERT_TRUE(std::filesystem::copy_file(madeFile(), file));
        db = std::make_unique<LibraryDatabase>(qpath(file), 0);
        a = s_a;
    }

    // "_<id>" of the material field with that stored name, or the text itself.
    std::string column(const std::string& field) const
    {
        // "Ratio" becomes the underscore and the field's number. A text that matches no field,
        // such as "_101", comes back unchanged, so a case can name a column directly.
        for (const Tqn::PropertyInfo& f : db->materials().fields()) {
            if (f.name == field)
                return "_" + std::to_string(f.fieldId);
        }
        return field;
    }

    // The order of the members matters: file is built from dir, and db, declared after both, is
    // destroyed before them, so the database is closed before its directory goes.
    TqnTest::TempDir dir;
    std::filesystem::path file = dir.file("library.db");
    std::unique_ptr<LibraryDatabase> db;
    Tqn::LibraryId a;

    static inline std::unique_ptr<TqnTest::TempDir> s_made;
    static inline Tqn::LibraryId s_a;
};

struct StoredCase {
    const char* name;
    const char* field; // a field's stored name or a column
    // Put into the UPDATE as it stands, so texts bring their own quotes, and blobs and casts are
    // possible.
    const char* value; // an SQL expression
};

class SessionServesStoredValues : public SessionRows, public ::testing::WithParamInterface<StoredCase> { };

TEST_P(SessionServesStoredValues, AsALookUpWithoutSession)
{
    const StoredCase& c = GetParam();
    sqlite3(file, "UPDATE materials SET " + column(c.field) + " = " + c.value);
    // The plain look-up has to come before the session opens, since inside a session the same call
    // is served from the cached rows.
    const Tqn::Material plain = db->itemById(a);
    // Makes sure that the item was found. Two failed look-ups would both give an empty material
    // and agree for the wrong reason.
    ASSERT_EQ(plain.id, a);
    LibraryReadSession session(*db);
    ASSERT_TRUE(session.isActive());
    expectSameMaterial(db->itemById(a), plain);
    // The second look-up of the same row has to give the same result, whatever the first one left
    // in the cache.
    SCOPED_TRACE("asked twice");
    expectSameMaterial(db->itemById(a), plain);
}

// SQLite lets a column hold a value of another type, so the cases pair fields with foreign types,
// with the markers that stand for an empty value, and with broken UTF-8. An example:
// 9007199254740993 is 2^53 + 1, which fits neither 32 bits nor exactly into a double, so a detour
// through either type would change it. X'C328' starts a two-byte character, but its second byte
// cannot continue one.
INSTANTIATE_TEST_SUITE_P(Cases, SessionServesStoredValues,
    ::testing::Values(StoredCase { "textInRealColumn", "Ratio", "'abc'" },
        StoredCase { "numericTextInRealColumn", "Ratio", "' 12.5'" },
        StoredCase { "integerInRealColumn", "Ratio", "7" }, StoredCase { "emptyReal", "Ratio", "-1e300" },
        StoredCase { "blobInRealColumn", "Ratio", "X'31'" }, StoredCase { "realInIntegerColumn", "Count", "2.5" },
        StoredCase { "textInIntegerColumn", "Count", "'42'" }, StoredCase { "emptyInteger", "Count", "-2147483648" },
        StoredCase { "integerBeyond32Bits", "Count", "9007199254740993" },
        StoredCase { "realInYesNoColumn", "In Stock", "1.0" }, StoredCase { "yesNoOutOfRange", "In Stock", "2" },
        StoredCase { "emptyYesNo", "In Stock", "-1" }, StoredCase { "textInYesNoColumn", "In Stock", "'1'" },
        StoredCase { "invalidUtf8", "Kind", "CAST(X'C328' AS TEXT)" },
        StoredCase { "nonCharacterFFFF", "Kind", "CAST(X'EFBFBF' AS TEXT)" },
        StoredCase { "nulInsideText", "Kind", "CAST(X'610062' AS TEXT)" },
        StoredCase { "fourByteCharacter", "Kind", "CAST(X'C3A9F09F9880' AS TEXT)" },
        StoredCase { "encodedSurrogate", "Kind", "CAST(X'EDA080' AS TEXT)" },
        StoredCase { "overlongUtf8", "Kind", "CAST(X'C0AF' AS TEXT)" },
        StoredCase { "truncatedUtf8", "Kind", "CAST(X'61E282' AS TEXT)" }, StoredCase { "emptyText", "Kind", "''" },
        StoredCase { "blobInTextColumn", "Kind", "X'616263'" }, StoredCase { "integerInTextColumn", "Kind", "12" },
        StoredCase { "realInTextColumn", "Kind", "0.1" },
        StoredCase { "invalidUtf8InMultilineText", "Notes", "CAST(X'FF0A' AS TEXT)" },
        StoredCase { "textInDataColumn", "Bytes", "'text'" }, StoredCase { "emptyBlob", "Bytes", "X''" },
        StoredCase { "bytesInDataColumn", "Bytes", "X'00FF10'" }, StoredCase { "nameAsInteger", "_1", "42" },
        StoredCase { "nameNull", "_1", "NULL" }, StoredCase { "nameInvalidUtf8", "_1", "CAST(X'FF' AS TEXT)" },
        StoredCase { "imageAsText", "_51", "'5'" }, StoredCase { "imageAsReal", "_51", "5.0" },
        StoredCase { "imageNumber", "_51", "5" }, StoredCase { "customImageAsText", "Picture", "'5'" },
        StoredCase { "customImageNumber", "Picture", "9" }, StoredCase { "priceAsText", "_101", "'12,5'" },
        StoredCase { "date", "Day", "259200000" }, StoredCase { "emptyDate", "Day", "-9223372036854775808" },
        StoredCase { "dateAsText", "Day", "'2024-01-01'" }, StoredCase { "time", "Clock", "3600000" },
        StoredCase { "emptyTime", "Clock", "-1" }, StoredCase { "dateTime", "Moment", "1700000000123" },
        StoredCase { "colour", "Tint", "4278190335" }, StoredCase { "colourAsText", "Tint", "'red'" },
        StoredCase { "colourNull", "Tint", "NULL" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SessionRows, ProfilesAndCutoutsAsALookUpWithoutSession)
{
    std::vector<Tqn::PropertyInfo> profileFields = db->profiles().fields();
    Tqn::PropertyInfo styleField;
    // The style field is added so that the profiles table has a column for it, which the updates
    // below write as _104.
    styleField.fieldId = FieldId::Style;
    styleField.type = PT::Data;
    profileFields.push_back(styleField);
    ASSERT_TRUE(db->profiles().setFields(profileFields));
    const Tqn::LibraryId profile = db->profiles().insertItem(named(QStringLiteral("edge")));
    const Tqn::LibraryId cutout = db->cutouts().insertItem(named(QStringLiteral("sink")));
    // For profiles: values of the expected types, then texts in their place, then NULL in all
    // three columns. For cutouts: bytes that are no readable shape, then a text.
    const std::vector<std::string> updates {
        "UPDATE profiles SET _103 = 4278255360, _52 = X'0102', _104 = X'00'",
        "UPDATE profiles SET _103 = 'blue', _52 = 'text', _104 = 'text'",
        "UPDATE profiles SET _103 = NULL, _52 = NULL, _104 = NULL",
        "UPDATE cutouts SET _52 = X'FFFFFFFF'",
        "UPDATE cutouts SET _52 = 'shape'",
    };
    // The session ends with each round, so the next update and the plain look-ups that follow it
    // run without one.
    for (const std::string& update : updates) {
        SCOPED_TRACE(update);
        sqlite3(file, update);
        QColor plainColour;
        Tqn::ProfileStyle plainStyle;
        const Tqn::Profile plainProfile = db->itemRecord(profile, &plainColour, &plainStyle);
        // Starts with one contour in it, here and for the session's look-up below. The comparison
        // of sizes then also shows whether both ways treat earlier content of the output alike.
        std::vector<Tqn::SketchContour> plainContours(1);
        const Tqn::CutoutInfo plainCutout = db->cutout(cutout, &plainContours);

        LibraryReadSession session(*db);
        QColor colour;
        Tqn::ProfileStyle style;
        const Tqn::Profile served = db->itemRecord(profile, &colour, &style);
        EXPECT_EQ(static_cast<const Tqn::NamedItem&>(served), static_cast<const Tqn::NamedItem&>(plainProfile));
        // The curves are compared by number alone; the other properties go through the comparison
        // of named items above.
        EXPECT_EQ(served.curves.size(), plainProfile.curves.size());
        EXPECT_EQ(colour, plainColour);
        EXPECT_EQ(style, plainStyle);
        std::vector<Tqn::SketchContour> contours(1);
        // The plain result was taken before the session, so this compares a cached row with one
        // read directly, while the contours come back through the pointer.
        EXPECT_EQ(db->cutout(cutout, &contours), plainCutout);
        EXPECT_EQ(contours.size(), plainContours.size());
    }
}

TEST_F(SessionRows, IdsAreFoundInAnyOrder)
{
    std::vector<Tqn::LibraryId> ids { a };
    for (int i = 0; i < 5; ++i)
        ids.push_back(db->materials().insertItem(named(QStringLiteral("own %1").arg(i))));
    // Imported items of other libraries, inserted after ours, whose ids sort before and after them.
    // Their numbers are beyond ours: the library's own identity can begin with 0x00 or 0xFF too.
    for (uint8_t first : { uint8_t(0x00), uint8_t(0xFF) }) {
        // Changing the first byte of the library's identity moves the id to the very front or the
        // very end of the order: 0x00 sorts before other first bytes, 0xFF after them. The item
        // numbers become 1000 and 1255.
        Tqn::LibraryId imported = a;
        imported.library[0] = first;
        imported.item = 1000 + first;
        ASSERT_TRUE(db->materials().insertItemWithId(imported, named(QStringLiteral("imported"))));
        ids.push_back(imported);
    }
    Tqn::LibraryId missing = a;
    // No item has this number: the library's own ones are low and the imported ones start at 1000.
    // It checks that a missing id is reported as missing in whatever order it is asked.
    missing.item = 99;
    ids.push_back(missing);
    std::vector<Tqn::Material> plain;
    for (const Tqn::LibraryId& id : ids)
        plain.push_back(db->itemById(id));
    // The missing id was added last, so its plain result is the last one, and it is an empty
    // material.
    EXPECT_EQ(plain.back(), Tqn::Material());

    std::vector<size_t> order(ids.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::vector<std::vector<size_t>> orders { order, std::vector<size_t>(order.rbegin(), order.rend()) };
    // First the even positions, then the odd ones: nine ids give 0, 2, 4, 6, 8, 1, 3, 5, 7. A
    // look-up that expects the next row to follow the last one misses here at each step.
    std::vector<size_t> interleaved;
    for (size_t i = 0; i < order.size(); i += 2)
        interleaved.push_back(i);
    for (size_t i = 1; i < order.size(); i += 2)
        interleaved.push_back(i);
    orders.push_back(interleaved);
    for (const std::vector<size_t>& o : orders) {
        // A new session for each order, so that nothing remembered from the previous order helps
        // or disturbs.
        LibraryReadSession session(*db);
        for (size_t i : o) {
            SCOPED_TRACE(i);
            expectSameMaterial(db->itemById(ids[i]), plain[i]);
        }
    }
    // The order of the table itself, in which a reader walks through all items; the missing id is
    // not among them.
    LibraryReadSession session(*db);
    for (const Tqn::LibraryId& id : db->materials().itemIds({}))
        EXPECT_EQ(db->itemById(id).id, id) << "in the order the table lists them";
}

TEST_F(SessionRows, IdsListedWithoutBoundValuesAsWithThem)
{
    // Ids of every kind a damaged or foreign file may hold.
    sqlite3(file,
        "INSERT INTO materials (id, _1) VALUES (X'0102', 'short'), ('abcdefghijklmnopqrst', 'text'),"
        "(-1000000000000000000, 'integer'), (2.5, 'real'), (X'', 'empty')");
    // The condition "? = 1" with 1 bound holds for every row. It selects the same rows as no
    // condition, but takes the path with bound values.
    const std::vector<Tqn::LibraryId> bound = db->materials().itemIds({ QStringLiteral("? = 1"), { 1 } });
    // The one material of the suite and the five rows inserted above.
    ASSERT_EQ(bound.size(), 6u);
    // The vectors are compared element by element, so both ways have to list the ids in the same
    // order too.
    EXPECT_EQ(db->materials().itemIds({}), bound);
    // The text has 20 letters, and the integer has 20 characters when written out, a minus sign
    // and 19 digits, so both fill a whole id. The other three do not and come back as empty ids,
    // but still take their place in the list.
    EXPECT_EQ(std::count(bound.begin(), bound.end(), Tqn::LibraryId()), 3) << "the short, empty and real ids";
    // A condition that SQLite cannot prepare gives an empty list, not an exception.
    EXPECT_EQ(db->materials().itemIds({ QStringLiteral("no such column"), {} }), std::vector<Tqn::LibraryId>());
}

TEST(SessionRowsUtf16, TextsOfAUtf16LibraryAsALookUpWithoutSession)
{
    TqnTest::TempDir dir;
    const std::filesystem::path file = dir.file("library.db");
    // SQLite fixes a database's encoding when its first content is written, and later changes have
    // no effect. Creating and dropping a table writes it to the file before the library opens it.
    sqlite3(file, "PRAGMA encoding = 'UTF-16le'; CREATE TABLE t (a); DROP TABLE t;");
    LibraryDatabase db(qpath(file), 0);
    // Checks that opening the library kept the encoding; with UTF-8 the cases below would test
    // something else.
    ASSERT_EQ(sqlite3(file, "PRAGMA encoding"), "UTF-16le");
    const Tqn::LibraryId a = db.materials().insertItem(named(QStringLiteral("a")));
    // A lone surrogate, U+FFFF, then plain text with a character beyond the BMP.
    for (const char* value : { "CAST(X'00D8' AS TEXT)", "CAST(X'FFFF' AS TEXT)", "CAST(X'E9003DD800DE' AS TEXT)" }) {
        SCOPED_TRACE(value);
        sqlite3(file, std::string("UPDATE materials SET _1 = ") + value);
        const Tqn::Material plain = db.itemById(a);
        // Stops at a failed look-up, which would make the comparison below one of two empty
        // materials.
        ASSERT_EQ(plain.id, a);
        LibraryReadSession session(db);
        expectSameMaterial(db.itemById(a), plain);
    }
}

// The cache on its own, over a table of SQLite's own.
class RowCacheOnly : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
        // The closing of the connection passes to the unique pointer; raw remains a plain copy
        // that nothing else closes.
        handle.reset(raw);
    }
    // The assertion leaves just this helper, so a failed statement marks the test as failed but
    // does not stop it.
    void exec(const char* sql) { ASSERT_EQ(sqlite3_exec(handle.get(), sql, nullptr, nullptr, nullptr), SQLITE_OK); }

    struct Closer {
        // The leading colons are needed: in this namespace the plain name sqlite3 is the test
        // helper brought in by the using declaration, not the connection type.
        void operator()(::sqlite3* h) const { sqlite3_close(h); }
    };
    ::sqlite3* raw = nullptr;
    std::unique_ptr<::sqlite3, Closer> handle;
};

// A key of full length with all its bytes equal; key('\0') matches what zeroblob(20) stores.
QByteArray key(char fill)
{
    return QByteArray(20, fill);
}

TEST_F(RowCacheOnly, OnlyWholeTwentyByteIdsAreFoundAndTheFirstRowOfTwo)
{
    // Two rows share the full id, and three cannot be found by one: a blob that is too short, a
    // text, and a text with the same 20 bytes as the id, which differs from it in type alone.
    exec("CREATE TABLE t (id, v);"
         "INSERT INTO t VALUES (zeroblob(20), 'zero'), (X'01', 'short'), ('text id', 'text'),"
         "(CAST(zeroblob(20) AS TEXT), 'same bytes as text'), (zeroblob(20), 'twice')");
    RowCache cache;
    ASSERT_TRUE(cache.fill(handle.get(), QStringLiteral("t"), { QStringLiteral("v") }));
    // All rows are counted, including those whose id cannot be looked up.
    EXPECT_EQ(cache.rowCount(), 5u);
    const auto row = cache.find(key('\0'));
    ASSERT_TRUE(row);
    // "zero" and not "twice": of two rows with the same id the first one is served.
    EXPECT_EQ(cache.text(cache.cell(*row, 0)), "zero");
    EXPECT_EQ(cache.find(key('\0')), row) << "asked again";
    // A row with exactly this blob exists, but a key of one byte is no whole id and finds nothing.
    EXPECT_FALSE(cache.find(QByteArray("\x01", 1)));
    EXPECT_FALSE(cache.find(key('\x01')));
}

TEST(RowCacheKeys, AreTheStoredBytesOfTheId)
{
    Tqn::LibraryId id;
    // Bytes from 0xF0 upwards have the top bit set, so a mix-up of signed and unsigned bytes would
    // show.
    for (size_t i = 0; i < id.library.size(); ++i)
        id.library[i] = static_cast<uint8_t>(0xF0 + i);
    // 1 is the plain case, 0x01020304 has four different bytes and so shows a wrong byte order,
    // and -2 covers negative numbers.
    for (int32_t item : { 1, 0x01020304, -2 }) {
        id.item = item;
        const auto key = RowCache::keyOf(id);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(key.data()), static_cast<qsizetype>(key.size())),
            id.toByteArray());
    }
}

TEST_F(RowCacheOnly, TableThatCannotBeReadLeavesTheCacheEmpty)
{
    exec("CREATE TABLE t (id, v); INSERT INTO t VALUES (zeroblob(20), 1)");
    RowCache cache;
    // The cache is filled successfully first, so the failing call below has to clear old rows and
    // not merely add none.
    ASSERT_TRUE(cache.fill(handle.get(), QStringLiteral("t"), { QStringLiteral("v") }));
    EXPECT_FALSE(cache.fill(handle.get(), QStringLiteral("t"), { QStringLiteral("missing") }));
    EXPECT_EQ(cache.rowCount(), 0u);
    EXPECT_FALSE(cache.find(key('\0')));
    EXPECT_FALSE(cache.fill(handle.get(), QStringLiteral("t"), {})) << "no columns";
    // A null connection is refused with false, like a table that cannot be read.
    EXPECT_FALSE(cache.fill(nullptr, QStringLiteral("t"), { QStringLiteral("v") }));
}

TEST_F(RowCacheOnly, CellsReadAsQtsDriverReadsThem)
{
    // One row for each kind of value SQLite stores, with an empty blob and a text of invalid UTF-8
    // added. The ids differ in form because the rows are read here by position, not looked up.
    exec("CREATE TABLE t (id, v); INSERT INTO t VALUES (zeroblob(20), NULL), (X'01', 7), (X'02', 2.5),"
         "(X'03', 'text'), (X'04', X'0001'), (X'05', X''), (X'06', CAST(X'FF' AS TEXT))");
    RowCache cache;
    ASSERT_TRUE(cache.fill(handle.get(), QStringLiteral("t"), { QStringLiteral("v") }));
    ASSERT_EQ(cache.rowCount(), 7u);
    // Takes a row's number and reads its one column, so the numbers below follow the order of the
    // inserted rows.
    const auto cell = [&](size_t r) { return cache.variant(cache.cell(r, 0)); };
    EXPECT_TRUE(cell(0).isNull());
    // The type is checked as well as the value, because a QVariant with a 32-bit integer would
    // give the same number.
    EXPECT_EQ(cell(1).metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(cell(1).toLongLong(), 7);
    EXPECT_EQ(cell(2).metaType().id(), QMetaType::Double);
    EXPECT_EQ(cell(3), QVariant(QStringLiteral("text")));
    // The length is given because the first byte is zero; without it the array would end there and
    // be empty.
    EXPECT_EQ(cell(4), QVariant(QByteArray("\0\1", 2)));
    EXPECT_EQ(cell(5), QVariant(QByteArray()));
    // The single byte FF is not valid UTF-8 and arrives as one replacement character, U+FFFD.
    EXPECT_EQ(cell(6), QVariant(QString(QChar(0xFFFD)))) << "SQLite's own replacement";
    // Read as text, NULL gives an empty string, although as a variant the same cell is null.
    EXPECT_EQ(cache.text(cache.cell(0, 0)), "");
    EXPECT_EQ(cache.propertyValue(cache.cell(3, 0), PT::Text), Tqn::Value::fromText("text"));
}

} // namespace library_row_cache_test
} // namespace
