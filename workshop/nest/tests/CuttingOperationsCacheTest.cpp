// The cutting operations of a nesting against a real library file changed between rebuilds:
// pieces keep the tool they were planned with, unused copies follow the library, profiles map
// to the choosable operations; and the display of operations and the converter's records.

#include <memory>
#include <string>
#include <vector>

#include <QtSql/QSqlQuery>

#include <gtest/gtest.h>

#include "base/text/ValueFormatter.h"
#include "sketch/CuttingTool.h"
#include "testsupport/TestSupport.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryFields.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/nest/CuttingDisplay.h"
#include "workshop/nest/CuttingOperationsCache.h"

namespace {
namespace cutting_operations_cache_test {

using NestingModule::CuttingOperationConverter;
using NestingModule::CuttingOperationsCache;
using Tqn::CuttingOperation;
using Tqn::CuttingOperationPtr;
using Tqn::CuttingTool;
using Tqn::LibraryId;
namespace FieldId = LibraryModule::FieldId;

QString qpath(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

// A library of the Library module on a folder of its own, edited through its tables.
class LibraryCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings and the selected catalog can outlast one test, so both are put in a known
        // state before the module is created.
        LibraryModule::Settings(QString()).remove(QString());
        LibraryModule::setSelectedCatalogId(LibraryModule::CatalogSelection::WholeLibrary);
        LibraryModule::Module::create(qpath(dir.file("Library")));
        db = LibraryModule::Module::instance().database();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a null
        // database pointer. TearDown still runs.
        ASSERT_TRUE(db);
    }
    void TearDown() override
    {
        // The fixture gives up its share of the database before the module is destroyed. The
        // temporary folder is a member and goes later still, when the fixture object itself is
        // destroyed.
        db.reset();
        LibraryModule::Module::destroy();
    }

    // Writes a record through the operations table and returns the id the table gave it. A cache
    // built earlier does not show the record until its rebuild.
    LibraryId addOperation(const char* name, const CuttingTool& tool)
    {
        Tqn::RecordValues values;
        values.insert(QStringLiteral("_1"), QString::fromUtf8(name));
        values.insert(QStringLiteral("_101"), Tqn::cuttingToolToBytes(tool));
        // The kind is stored beside the tool bytes: 1 for a mill, 2 for anything else. setTool
        // leaves this field alone, so a test that changes a tool should stay within one kind.
        values.insert(QStringLiteral("_102"), tool.kind() == CuttingTool::Kind::Mill ? 1 : 2);
        return db->cuttingOperations().insertItem(values);
    }
    void setTool(const LibraryId& id, const CuttingTool& tool)
    {
        ASSERT_TRUE(db->cuttingOperations().setValue(id.toByteArray(), FieldId::Tool, Tqn::cuttingToolToBytes(tool)));
    }
    void rename(const LibraryId& id, const char* name)
    {
        ASSERT_TRUE(db->cuttingOperations().setValue(id.toByteArray(), FieldId::Name, QString::fromUtf8(name)));
    }
    // Deletes the row with plain SQL on the library's own connection. A cache that already exists
    // keeps its copy until rebuild is called.
    void remove(const LibraryId& id)
    {
        QSqlQuery q(db->connection().database());
        // SQL cannot bind a table name, so it is joined into the text, while the id is bound as a
        // value.
        ASSERT_TRUE(q.prepare(
            QStringLiteral("DELETE FROM ") + db->cuttingOperations().tableName() + QStringLiteral(" WHERE id = ?")));
        q.addBindValue(id.toByteArray());
        ASSERT_TRUE(q.exec());
    }
    // The operation is given as raw id bytes, so a test can also name an operation that does not
    // exist or pass an empty array for none.
    LibraryId addProfile(const char* name, const QByteArray& operation)
    {
        Tqn::RecordValues values;
        values.insert(QStringLiteral("_1"), QString::fromUtf8(name));
        values.insert(QStringLiteral("_105"), operation);
        return db->profiles().insertItem(values);
    }

    // New libraries have no such field; older ones that assigned operations do.
    void addCuttingOperationField()
    {
        // The present fields are read first and handed back with the new one at the end, because
        // setFields is given the complete list.
        std::vector<Tqn::PropertyInfo> fields = db->profiles().fields();
        Tqn::PropertyInfo field;
        field.fieldId = FieldId::CuttingOperation;
        field.type = Tqn::PropertyType::Data;
        fields.push_back(field);
        ASSERT_TRUE(db->profiles().setFields(fields));
    }

    static CuttingOperationPtr choosableWithId(const CuttingOperationsCache& cache, const LibraryId& id)
    {
        return cache.find(id);
    }
    // Compares pointers, not contents: another object with the same name and tool does not count
    // as owned.
    static bool owns(const CuttingOperationsCache& cache, const CuttingOperationPtr& op)
    {
        const auto& own = cache.ownOperations();
        return std::find(own.begin(), own.end(), op) != own.end();
    }

    TqnTest::TempDir dir;
    std::shared_ptr<LibraryModule::LibraryDatabase> db;
};

TEST_F(LibraryCache, AnEmptyLibraryOffersOnlyTheNoToolOperation)
{
    CuttingOperationsCache cache;
    // An ASSERT, because the next lines index the list. With no library records the size is 1, the
    // entry at index 0.
    ASSERT_EQ(cache.operations().size(), 1u);
    EXPECT_EQ(cache.operations()[0]->tool.kind(), CuttingTool::Kind::None);
    // A default id leads to the no-tool operation, unlike an unknown id, which gives null.
    EXPECT_EQ(cache.find(LibraryId {}), cache.operations()[0]);
    EXPECT_EQ(cache.ownOperations().size(), 1u);
}

TEST_F(LibraryCache, LibraryOperationsFollowTheNoToolOneInTheLibrarysOrder)
{
    // The saw is inserted first but expected last, so a list in order of insertion would fail
    // here.
    const LibraryId b = addOperation("b saw", CuttingTool::saw(4, 175, 0, 1));
    const LibraryId a = addOperation("A mill", CuttingTool::mill(5));
    CuttingOperationsCache cache;
    ASSERT_EQ(cache.operations().size(), 3u);
    EXPECT_EQ(cache.operations()[1]->id, a);
    EXPECT_EQ(cache.operations()[2]->id, b);
    EXPECT_EQ(cache.find(b)->name, "b saw");
    // Item 99 was never added. The lookup answers null and does not fall back on the no-tool
    // operation, so callers have to handle null.
    EXPECT_EQ(cache.find(LibraryId { {}, 99 }), nullptr);
}

TEST_F(LibraryCache, AUsedOperationWhoseToolChangedKeepsItsToolWithoutLibraryIdentity)
{
    const LibraryId saw = addOperation("Saw", CuttingTool::saw(4, 175, 0, 1));
    CuttingOperationsCache cache;
    // Holding this pointer plays the part of a piece that uses the operation. The test for unused
    // operations makes the same tool change without holding one, and there rebuild reports
    // nothing.
    const CuttingOperationPtr planned = cache.find(saw);
    setTool(saw, CuttingTool::saw(5, 175, 0, 1));

    // Rebuild returns pairs of the object held outside and its replacement. Whoever holds the
    // first has to switch to the second, since the cache no longer owns the first.
    const auto replaced = cache.rebuild();
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].first, planned);
    const CuttingOperationPtr kept = replaced[0].second;
    // Item 0 means the operation has no library record behind it. The displayed name then gets a
    // star in front, while the stored name stays as it was.
    EXPECT_EQ(kept->id.item, 0);
    EXPECT_DOUBLE_EQ(kept->tool.thickness(), 4.0);
    EXPECT_EQ(NestingModule::CuttingGui::operationName(kept), QStringLiteral("*Saw"));
    EXPECT_TRUE(owns(cache, kept));
    EXPECT_FALSE(owns(cache, planned));
    // The old id now finds a new object with the library's thickness of 5, while the kept one
    // stays at 4. Both exist side by side.
    EXPECT_DOUBLE_EQ(cache.find(saw)->tool.thickness(), 5.0);
    // The nesting's own operation sits behind every library copy.
    EXPECT_EQ(cache.ownOperations().back(), kept);
}

TEST_F(LibraryCache, AnUnusedOperationWhoseToolChangedFollowsTheLibraryWithoutASecondCopy)
{
    const LibraryId saw = addOperation("Saw", CuttingTool::saw(4, 175, 0, 1));
    CuttingOperationsCache cache;
    setTool(saw, CuttingTool::saw(5, 175, 0, 1));
    rename(saw, "Saw 5");
    // No pointer was taken from the cache before this call, so the old saw can be replaced
    // outright and there is no pair to report.
    EXPECT_TRUE(cache.rebuild().empty());
    // The no-tool operation and the one saw. A third entry would mean the outdated copy had stayed
    // behind.
    EXPECT_EQ(cache.ownOperations().size(), 2u);
    EXPECT_DOUBLE_EQ(cache.find(saw)->tool.thickness(), 5.0);
    // The new name arrives here because the changed tool brings a new object. A change of name
    // alone does not have this effect, as the next test shows.
    EXPECT_EQ(cache.find(saw)->name, "Saw 5");
}

TEST_F(LibraryCache, ARenamedOperationWithTheSameToolKeepsItsObjectAndOldName)
{
    const LibraryId saw = addOperation("Saw", CuttingTool::saw(4, 175, 0, 1));
    CuttingOperationsCache cache;
    const CuttingOperationPtr before = cache.find(saw);
    // The tool bytes stay the same. Rebuild goes by the tool, so the existing object is kept and
    // pointers to it remain valid, at the price of showing the old name.
    rename(saw, "Renamed");
    EXPECT_TRUE(cache.rebuild().empty());
    EXPECT_EQ(cache.find(saw), before);
    EXPECT_EQ(cache.find(saw)->name, "Saw");
}

TEST_F(LibraryCache, ADeletedOperationLeavesUnlessAPieceUsesIt)
{
    const LibraryId unused = addOperation("Unused", CuttingTool::mill(3));
    const LibraryId used = addOperation("Used", CuttingTool::mill(4));
    CuttingOperationsCache cache;
    // Only the second operation is held. After both rows are deleted, this pointer is what
    // separates the one that is converted from the one that disappears.
    const CuttingOperationPtr held = cache.find(used);
    remove(unused);
    remove(used);
    const auto replaced = cache.rebuild();
    ASSERT_EQ(cache.operations().size(), 1u);
    // One pair for two deletions: the unused operation leaves without being reported.
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].first, held);
    EXPECT_EQ(replaced[0].second->id.item, 0);
    EXPECT_DOUBLE_EQ(replaced[0].second->tool.radius(), 4.0);
    // The no-tool operation and the piece's operation.
    EXPECT_EQ(cache.ownOperations().size(), 2u);
}

TEST_F(LibraryCache, ProfilesMapToTheChoosableOperationTheyName)
{
    const LibraryId saw = addOperation("Saw", CuttingTool::saw(4, 175, 0, 1));
    addCuttingOperationField();
    // The profiles carry nothing but their ids, so the mapping has to come from the library
    // records and not from the profile objects.
    Tqn::Profile first;
    first.id = addProfile("Bevel", saw.toByteArray());
    Tqn::Profile second;
    second.id = addProfile("Ogee", saw.toByteArray());
    Tqn::Profile gone;
    // Item 77 is not in the library. A dangling reference maps to null, just as an empty one does.
    gone.id = addProfile("Gone", LibraryId { {}, 77 }.toByteArray());
    Tqn::Profile none;
    none.id = addProfile("Plain", QByteArray());
    // Makes sure the record exists, since a failed insert could also end in a null operation below
    // and hide the mistake.
    ASSERT_GT(none.id.item, 0);
    // Built after the profiles are added, because the cache reads the library when it is
    // constructed.
    CuttingOperationsCache cache;
    EXPECT_EQ(cache.operationForProfile(first), cache.find(saw));
    EXPECT_EQ(cache.operationForProfile(first), cache.operationForProfile(second));
    EXPECT_EQ(cache.operationForProfile(gone), nullptr);
    EXPECT_EQ(cache.operationForProfile(none), nullptr);
}

TEST_F(LibraryCache, ALibraryWithoutTheFieldMapsNoProfile)
{
    (void)addOperation("Saw", CuttingTool::saw(4, 175, 0, 1));
    Tqn::Profile plain;
    plain.id = db->profiles().insertItem([] {
        Tqn::RecordValues values;
        values.insert(QStringLiteral("_1"), QStringLiteral("Plain"));
        return values;
    }());
    // As above, a null result proves something only if the profile was really inserted.
    ASSERT_GT(plain.id.item, 0);
    CuttingOperationsCache cache;
    EXPECT_EQ(cache.operationForProfile(plain), nullptr);
}

TEST_F(LibraryCache, OperationsReadFromANestingKeepTheirObjects)
{
    const LibraryId saw = addOperation("Saw", CuttingTool::saw(4, 175, 0, 1));
    // Id, name and tool match the library record exactly, so the object read from the nesting can
    // serve as the library's copy.
    CuttingOperation stored;
    stored.id = saw;
    stored.name = "Saw";
    stored.tool = CuttingTool::saw(4, 175, 0, 1);
    CuttingOperation own;
    own.name = "Kerf";
    own.tool = CuttingTool::mill(2);
    const auto storedPtr = std::make_shared<const CuttingOperation>(stored);
    const auto ownPtr = std::make_shared<const CuttingOperation>(own);
    // An older file that lists its own operation first.
    CuttingOperationsCache cache({ ownPtr, storedPtr });
    // The cache adopts the given object instead of making an equal one, so pieces that already
    // point to it need no replacement.
    EXPECT_EQ(cache.find(saw), storedPtr);
    EXPECT_TRUE(owns(cache, ownPtr));
    // Removes the operation without a library id and leaves the adopted one, although both came in
    // through the constructor.
    cache.dropNestingOperations();
    EXPECT_FALSE(owns(cache, ownPtr));
    EXPECT_TRUE(owns(cache, storedPtr));
}

TEST(CuttingOperationsCache, AddOperationFindsTheToolAgainUnderTheLatestName)
{
    // A loader that returns an empty library takes the place of the database, so this test needs
    // no module or files.
    CuttingOperationsCache cache({}, [] { return NestingModule::LibraryCuttingData {}; });
    const CuttingOperationPtr first = cache.addOperation(CuttingTool::mill(2), "First");
    // Radius 2.0004 differs from 2 by 0.0004 and counts as the same tool. The new name wins, and
    // the total stays at two: the no-tool operation and this one.
    const CuttingOperationPtr second = cache.addOperation(CuttingTool::mill(2.0004), "Second");
    EXPECT_EQ(second->name, "Second");
    EXPECT_EQ(second->id.item, 0);
    EXPECT_EQ(cache.ownOperations().size(), 2u);
    // With tool and name both unchanged the same object comes back, so repeated calls do not pile
    // up entries.
    EXPECT_EQ(cache.addOperation(CuttingTool::mill(2), "Second"), second);
    // The earlier object is not renamed in place. A holder of the old pointer goes on seeing the
    // old name.
    EXPECT_EQ(first->name, "First");
}

TEST(CuttingOperationsCache, DroppingNestingOperationsKeepsLibraryCopiesMadeLater)
{
    NestingModule::LibraryCuttingData library;
    // The loader captures the library by reference, so the saw added further down is seen by the
    // next rebuild.
    CuttingOperationsCache cache({}, [&] { return library; });
    (void)cache.addOperation(CuttingTool::mill(2), "Own");
    CuttingOperation saw;
    saw.id = LibraryId { { 1 }, 5 };
    saw.name = "Saw";
    saw.tool = CuttingTool::saw(4, 175, 0, 1);
    library.operations.push_back(saw);
    (void)cache.rebuild();
    cache.dropNestingOperations();
    // The nesting's own operation was added before the saw, yet it is the one that goes. Dropping
    // therefore goes by identity and not by position in the list.
    ASSERT_EQ(cache.ownOperations().size(), 2u);
    EXPECT_EQ(cache.ownOperations()[1]->id, saw.id);
    EXPECT_EQ(cache.operations().size(), 2u);
}

TEST(CuttingOperationsCache, MoveAssignmentLeavesTheOtherEmpty)
{
    CuttingOperationsCache a({}, [] { return NestingModule::LibraryCuttingData {}; });
    CuttingOperationsCache b({}, [] { return NestingModule::LibraryCuttingData {}; });
    (void)a.addOperation(CuttingTool::mill(2), "Own");
    // The target starts with just its no-tool operation and takes over both entries of the source.
    b = std::move(a);
    EXPECT_EQ(b.ownOperations().size(), 2u);
    // The source loses even its no-tool operation, so index 0 must not be read on a moved-from
    // cache.
    EXPECT_TRUE(a.ownOperations().empty()); // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(a.operations().empty()); // NOLINT(bugprone-use-after-move)
}

// ---- display

struct NameRow {
    // Becomes the suffix of the gtest case name, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    CuttingTool tool;
    // The item number of the operation's id. 0 stands for an operation without a library record.
    int32_t number;
    const char* shown;
};

class OperationNames : public ::testing::TestWithParam<NameRow> { };

TEST_P(OperationNames, AreShownAsTheListsShowThem)
{
    CuttingOperation op;
    op.name = "Kerf 4";
    op.id.item = GetParam().number;
    op.tool = GetParam().tool;
    EXPECT_EQ(NestingModule::CuttingGui::operationName(op), QString::fromUtf8(GetParam().shown));
}

// The tool kind is decided before the id: without a tool, numbers 3 and 0 both show "(none)". With
// a tool, 3 shows the plain name and 0 adds the star.
INSTANTIATE_TEST_SUITE_P(Display, OperationNames,
    ::testing::Values(NameRow { "libraryOperationByName", CuttingTool::mill(2), 3, "Kerf 4" },
        NameRow { "nestingOperationStarred", CuttingTool::saw(4, 175, 0, 0), 0, "*Kerf 4" },
        NameRow { "noToolIsNoneWhateverItsName", CuttingTool::none(), 3, "(none)" },
        NameRow { "noToolWithoutIdentityIsNoneToo", CuttingTool::none(), 0, "(none)" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CuttingGui, ToolPicturesAreMadeOncePerKind)
{
    const QPixmap none = NestingModule::CuttingGui::toolPixmap(CuttingTool::none());
    EXPECT_EQ(none.size(), QSize(16, 16));
    // Copies of one QPixmap share a cache key, while a picture drawn afresh would have a new one.
    // Equal keys show that the picture is reused.
    EXPECT_EQ(none.cacheKey(), NestingModule::CuttingGui::toolPixmap(CuttingTool::none()).cacheKey());
    EXPECT_FALSE(NestingModule::CuttingGui::toolPixmap(CuttingTool::mill(1)).isNull());
    EXPECT_FALSE(NestingModule::CuttingGui::toolPixmap(CuttingTool::saw(4, 175, 0, 0)).isNull());
    EXPECT_NE(NestingModule::CuttingGui::toolPixmap(CuttingTool::mill(1)).cacheKey(),
        NestingModule::CuttingGui::toolPixmap(CuttingTool::saw(4, 175, 0, 0)).cacheKey());
}

struct ConverterFixture {
    NestingModule::LibraryCuttingData library;
    // Declared after the library because the constructor already calls the loader. The loader
    // captures this, so a fixture must not be copied or moved.
    CuttingOperationsCache cache { {}, [this] { return library; } };

    // The cache was built while the library was still empty, so it needs a rebuild to see the saw.
    // Afterwards index 0 is the no-tool operation and index 1 the saw.
    ConverterFixture()
    {
        CuttingOperation saw;
        saw.id = LibraryId { { 7 }, 2 };
        saw.name = "Saw";
        saw.tool = CuttingTool::saw(4, 175, 0, 1);
        library.operations.push_back(saw);
        (void)cache.rebuild();
    }
};

TEST(CuttingOperationConverter, OneRecordPerOperationBothWays)
{
    ConverterFixture f;
    const CuttingOperationPtr saw = f.cache.operations()[1];
    // The second argument is the operation that stands in for a null record.
    // cuttingOperation(nullptr) answers with it, while mappedOperation(nullptr) stays null.
    CuttingOperationConverter converter(&f.cache, saw);
    const auto info = converter.displayInfo(saw);
    ASSERT_TRUE(info);
    // Asking again gives the same record, so records can be compared by pointer.
    EXPECT_EQ(converter.displayInfo(saw), info);
    EXPECT_EQ(converter.cuttingOperation(info), saw);
    EXPECT_EQ(converter.cuttingOperation(nullptr), saw);
    EXPECT_EQ(converter.mappedOperation(nullptr), nullptr);
    EXPECT_EQ(converter.displayInfo(CuttingOperationPtr()), nullptr);
    EXPECT_EQ(converter.displayText(info), QStringLiteral("Saw"));
    EXPECT_EQ(converter.editValue(info).toByteArray(), saw->id.toByteArray());
    // The way back from an edit value: the id bytes lead to the very record they were taken from.
    const auto back = converter.displayInfo(QVariant(saw->id.toByteArray()));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, info);
}

TEST(CuttingOperationConverter, ARecordItDidNotHandOutIsTheNoToolOperation)
{
    ConverterFixture f;
    CuttingOperationConverter converter(&f.cache, f.cache.operations()[1]);
    // A record that is not null but unknown to the converter. It gives the no-tool operation at
    // index 0, not the default saw that a null record would give.
    const auto drawn = std::make_shared<const Tqn::SketchContour::DisplayInfo>();
    EXPECT_EQ(converter.mappedOperation(drawn), f.cache.operations()[0]);
    EXPECT_EQ(converter.displayText(drawn), QStringLiteral("(none)"));
}

struct VariantRow {
    const char* name;
    int bytes;
};

class ConverterVariants : public ::testing::TestWithParam<VariantRow> { };

TEST_P(ConverterVariants, BytesOfAnotherLengthNameTheNoToolOperation)
{
    ConverterFixture f;
    CuttingOperationConverter converter(&f.cache, f.cache.operations()[1]);
    // Bytes of the wrong length still produce a record and are not refused. It is the same one the
    // no-tool operation has.
    const auto info = converter.displayInfo(QVariant(QByteArray(GetParam().bytes, '\x07')));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(converter.cuttingOperation(*info), f.cache.operations()[0]);
    EXPECT_EQ(*info, converter.displayInfo(f.cache.operations()[0]));
}

// 19 and 21 lie on either side of the 20 bytes the row names count from, so a check for a minimum
// or maximum length alone would let one of them through.
INSTANTIATE_TEST_SUITE_P(Display, ConverterVariants,
    ::testing::Values(VariantRow { "oneByteShort", 19 }, VariantRow { "oneByteLong", 21 }, VariantRow { "empty", 0 }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace cutting_operations_cache_test
} // namespace
