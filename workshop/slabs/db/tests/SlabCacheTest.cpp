// The local cache: what a row keeps of a slab, what an older cache gains, what an update
// rewrites and leaves, and what reads of a missing or odd row give.

#include "workshop/slabs/db/SlabCache.h"

#include "base/text/ValueFormatter.h"
#include "testsupport/TestSupport.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/db/SqlConnection.h"
#include "widgets/db/SqlStatements.h"
#include "workshop/slabs/db/SlabGeometry.h"

#include <QtCore/QDate>
#include <QtSql/QSqlRecord>

#include <gtest/gtest.h>

namespace {
namespace slab_cache_test {

using namespace SlabInventoryModule;
namespace PT = Tqn::PropertyType;

// Exercises the local slab cache on SQLite, in memory for most tests and in a file for the
// upgrade. Slabs go in through insertSlab and updateSlab, and are read back through the cache's
// own getters or by raw SQL where the stored column itself matters. Some tests first damage a
// stored row by SQL, to see how odd lengths are read and how fillDimensions rebuilds sizes from
// the kept geometry. The fixture opens the connection, builds the cache on it and sets the field
// list before any row goes in.
Tqn::LibraryId idOf(int32_t number)
{
    std::array<uint8_t, 16> folder {};
    // One fixed folder identity, so ids differ only by their number and two calls with the same
    // number give equal ids.
    folder.fill(0x5a);
    return slabId(folder, number);
}

// The rectangle starts at the origin, so the bounding box has xmax equal to the length and ymax
// equal to the width. No material is set, which the tests of an absent material rely on.
Tqn::Slab rectangularSlab(int32_t number, double length, double width)
{
    Tqn::Slab slab;
    slab.id = idOf(number);
    slab.name = "Slab " + std::to_string(number);
    const std::vector<Tqn::Point2D> corners { { 0, 0 }, { length, 0 }, { length, width }, { 0, width } };
    slab.contour = Tqn::SlabContour(Tqn::CompositeCurve2D::polyline(corners, true));
    slab.workingArea = slab.contour;
    return slab;
}

Tqn::Property property(int32_t fieldId, int type, Tqn::Value value)
{
    Tqn::Property p;
    p.fieldId = fieldId;
    p.type = type;
    p.value = std::move(value);
    return p;
}

// Returns the first column of the first row. A failed statement or an empty result gives a text
// and not a null value, so isNull() on the result is true only for a NULL stored in an existing
// row.
QVariant cell(Tqn::SqlConnection& connection, const QString& sql)
{
    QSqlQuery q = connection.prepare(sql, Tqn::Prepare::Fresh);
    if (!q.exec() || !q.next())
        return QVariant(QStringLiteral("<no row>"));
    return q.value(0);
}

class SlabCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each in-memory database is private to its connection and vanishes with it, so no rows
        // pass from one test to the next.
        connection = openCacheConnection(QStringLiteral(":memory:"));
        cache = std::make_unique<SlabCache>(*connection);
        // The field list supplies the numbered columns, such as _3 for Length, that later inserts
        // and queries use.
        ASSERT_TRUE(cache->setFields(defaultSlabFields()));
    }
    void TearDown() override
    {
        // The cache was built on the connection, so it has to go first.
        cache.reset();
        connection.reset();
    }
    std::unique_ptr<Tqn::SqlConnection> connection;
    std::unique_ptr<SlabCache> cache;
};

TEST_F(SlabCacheTest, ARowKeepsNameStatusImageMaterialGeometryAndThumbnail)
{
    Tqn::Slab slab = rectangularSlab(7, 3000, 2000);
    slab.materialId = idOf(99);
    slab.properties.push_back(property(Tqn::SlabField::kThickness, PT::Length, Tqn::Value::fromDecimal(30)));
    cache->insertSlab(1234, slab, SlabStatusCounts { 2, 1, 3 }, 5, QByteArray("png"));

    EXPECT_EQ(cache->lastModified(slab.id), 1234);
    EXPECT_EQ(cache->statusCounts(slab.id), (SlabStatusCounts { 2, 1, 3 }));
    EXPECT_EQ(cache->imageId(slab.id), 5);
    EXPECT_EQ(cache->materialId(slab.id), idOf(99));
    EXPECT_EQ(cache->thumbnailBytes(slab.id), QByteArray("png"));
    const Tqn::Slab read = cache->slab(slab.id);
    EXPECT_EQ(read.id, slab.id);
    EXPECT_EQ(read.name, "Slab 7");
    EXPECT_EQ(read.materialId, idOf(99));
    EXPECT_DOUBLE_EQ(read.workingArea.boundingBox().xmax, 3000);
    EXPECT_DOUBLE_EQ(read.workingArea.boundingBox().ymax, 2000);
    // The flag makes a missing thickness fail; without it the loop would pass on a slab read back
    // with no properties at all.
    bool sawThickness = false;
    for (const Tqn::Property& p : read.properties) {
        EXPECT_NE(p.fieldId, Tqn::SlabField::kStatus) << "the status is no property of a cached slab";
        if (p.fieldId == Tqn::SlabField::kThickness) {
            sawThickness = true;
            EXPECT_DOUBLE_EQ(p.value.toDecimal(), 30);
        }
    }
    EXPECT_TRUE(sawThickness);
}

TEST_F(SlabCacheTest, ComputedNameDateAndDimensionsWinOverPropertiesWithTheirIds)
{
    Tqn::Slab slab = rectangularSlab(3, 1500, 700);
    // These carry the ids of values the cache works out itself. If they won, the row would hold
    // "wrong", 1, 2 and 3 in place of "Slab 3", 1500, 700 and 1050000.
    slab.properties.push_back(property(Tqn::SlabField::kName, PT::Text, Tqn::Value::fromText("wrong")));
    slab.properties.push_back(property(Tqn::SlabField::kLength, PT::Length, Tqn::Value::fromDecimal(1)));
    slab.properties.push_back(property(Tqn::SlabField::kWidth, PT::Length, Tqn::Value::fromDecimal(2)));
    slab.properties.push_back(property(Tqn::SlabField::kArea, PT::LargeArea, Tqn::Value::fromDecimal(3)));
    // A field the list does not define has no column; the row must still go in.
    slab.properties.push_back(property(4321, PT::Text, Tqn::Value::fromText("no column")));
    cache->insertSlab(1, slab, SlabStatusCounts {}, 0, QByteArray());

    EXPECT_EQ(cache->slab(slab.id).name, "Slab 3");
    EXPECT_DOUBLE_EQ(cell(*connection, QStringLiteral("SELECT _3 FROM slabs")).toDouble(), 1500);
    EXPECT_DOUBLE_EQ(cell(*connection, QStringLiteral("SELECT _4 FROM slabs")).toDouble(), 700);
    EXPECT_DOUBLE_EQ(cell(*connection, QStringLiteral("SELECT _5 FROM slabs")).toDouble(), 1500 * 700);
    // The slab was given no date, so this is the day insertSlab filled in, converted from its
    // stored form before comparing.
    const QVariant date = Tqn::sqlValueToVariant(PT::Date, cell(*connection, QStringLiteral("SELECT _2 FROM slabs")));
    EXPECT_EQ(date.toDate(), QDate::currentDate());
    EXPECT_EQ(cache->imageId(slab.id), 0);
    // An insert without a material stores NULL, and the getter turns that into the null id.
    EXPECT_TRUE(cell(*connection, QStringLiteral("SELECT materialId FROM slabs")).isNull());
    EXPECT_EQ(cache->materialId(slab.id), Tqn::LibraryId());
}

TEST_F(SlabCacheTest, ValuesAreBoundNotSpliced)
{
    Tqn::Slab slab = rectangularSlab(1, 10, 10);
    // Pasted into the SQL text, this name would close the string and drop the table. The update
    // below tries both kinds of quote, and the single row counted at the end shows that the table
    // survived.
    slab.name = "x'); DROP TABLE slabs; --";
    cache->insertSlab(1, slab, SlabStatusCounts {}, 0, QByteArray());
    SlabCache::Update update;
    update.name = "it's \"quoted\"";
    cache->updateSlab(2, slab.id, update);
    EXPECT_EQ(cache->slab(slab.id).name, "it's \"quoted\"");
    EXPECT_EQ(cachedModificationTimes(*connection).size(), 1u);
}

TEST_F(SlabCacheTest, AnUpdateRewritesOnlyTheGivenParts)
{
    const Tqn::Slab slab = rectangularSlab(4, 100, 50);
    cache->insertSlab(10, slab, SlabStatusCounts { 1, 0, 0 }, 2, QByteArray("old thumb"));
    // The raw bytes are kept so that the later comparisons notice even a rewrite that would decode
    // to the same shape.
    const QByteArray geometry = cell(*connection, QStringLiteral("SELECT slab_data FROM slabData")).toByteArray();

    // An update with nothing set still stores the new modification time, and must leave the rest
    // of the row as it was.
    cache->updateSlab(11, slab.id, SlabCache::Update {});
    EXPECT_EQ(cache->lastModified(slab.id), 11);
    EXPECT_EQ(cell(*connection, QStringLiteral("SELECT slab_data FROM slabData")).toByteArray(), geometry);
    EXPECT_EQ(cache->thumbnailBytes(slab.id), QByteArray("old thumb"));
    EXPECT_EQ(cache->statusCounts(slab.id), (SlabStatusCounts { 1, 0, 0 }));

    SlabCache::Update thumbnailOnly;
    thumbnailOnly.thumbnail = QByteArray("new thumb");
    cache->updateSlab(12, slab.id, thumbnailOnly);
    EXPECT_EQ(cache->thumbnailBytes(slab.id), QByteArray("new thumb"));
    EXPECT_EQ(cell(*connection, QStringLiteral("SELECT slab_data FROM slabData")).toByteArray(), geometry);

    SlabCache::Update all;
    all.slab = rectangularSlab(4, 400, 300);
    all.counts = SlabStatusCounts { 0, 2, 5 };
    cache->updateSlab(13, slab.id, all);
    EXPECT_EQ(cache->statusCounts(slab.id), (SlabStatusCounts { 0, 2, 5 }));
    EXPECT_DOUBLE_EQ(cache->slab(slab.id).workingArea.boundingBox().xmax, 400);
    // The material of a slab without one is the packed null id, which reads as none.
    EXPECT_EQ(cache->materialId(slab.id), Tqn::LibraryId());
}

TEST_F(SlabCacheTest, AMissingRowGivesTheDefaults)
{
    const Tqn::LibraryId absent = idOf(42);
    // A missing row gives no value at all, not 0, because a row carried over from an older cache
    // may really hold 0.
    EXPECT_FALSE(cache->lastModified(absent).has_value());
    EXPECT_EQ(cache->statusCounts(absent), SlabStatusCounts {});
    EXPECT_EQ(cache->imageId(absent), 0);
    EXPECT_EQ(cache->materialId(absent), Tqn::LibraryId());
    EXPECT_TRUE(cache->thumbnailBytes(absent).isEmpty());
    const Tqn::Slab slab = cache->slab(absent);
    EXPECT_TRUE(slab.name.empty());
    EXPECT_TRUE(slab.properties.empty());
    // The returned slab has the null id and not the one asked for, so a caller can tell that
    // nothing was found.
    EXPECT_EQ(slab.id, Tqn::LibraryId());
}

TEST_F(SlabCacheTest, RemovingASlabRemovesBothRowsAndItsImageNumber)
{
    const Tqn::Slab a = rectangularSlab(1, 10, 10);
    const Tqn::Slab b = rectangularSlab(2, 10, 10);
    cache->insertSlab(1, a, SlabStatusCounts {}, 9, QByteArray("t"));
    cache->insertSlab(1, b, SlabStatusCounts {}, 0, QByteArray("t"));
    // The 0 comes from the second slab, which has no image: the set reports stored numbers as they
    // are, without leaving out "none".
    EXPECT_EQ(cachedImageIds(*connection), (std::set<int32_t> { 0, 9 }));
    cache->removeSlab(a.id);
    EXPECT_FALSE(cache->contains(a.id));
    // A slab is spread over two tables, and a removal that missed slabData would leave its
    // geometry and thumbnail behind.
    EXPECT_EQ(cell(*connection, QStringLiteral("SELECT count(*) FROM slabData")).toInt(), 1);
    EXPECT_EQ(cachedImageIds(*connection), (std::set<int32_t> { 0 }));
}

struct MaterialRow {
    const char* name;
    int bytes;
    bool isMaterial;
};

// Takes both bases so that each row of the table gets the fixture's fresh cache as well as its
// parameter.
class MaterialLength : public SlabCacheTest, public ::testing::WithParamInterface<MaterialRow> { };

TEST_P(MaterialLength, OnlyTwentyBytesNameAMaterial)
{
    const Tqn::Slab slab = rectangularSlab(1, 10, 10);
    cache->insertSlab(1, slab, SlabStatusCounts {}, 0, QByteArray());
    // Cuts the packed id to 16 bytes, leaves it whole at 20, or pads it with 'z' to 24. In the
    // padded value the first 20 bytes are still the right id, so only a check of the length can
    // reject it.
    QByteArray value = idOf(77).toByteArray().leftJustified(GetParam().bytes, 'z', true);
    // No WHERE is needed, as the table holds just this one slab.
    Tqn::execBoundQuery(*connection, QStringLiteral("UPDATE slabs SET materialId = ?"), QVariant(value));
    EXPECT_EQ(cache->materialId(slab.id) == idOf(77), GetParam().isMaterial);
    EXPECT_EQ(cache->slab(slab.id).materialId == idOf(77), GetParam().isMaterial);
}

INSTANTIATE_TEST_SUITE_P(Rows, MaterialLength,
    ::testing::Values(MaterialRow { "sixteen", 16, false }, MaterialRow { "twenty", 20, true },
        MaterialRow { "twentyfour", 24, false }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SlabCacheUpgrade, AnOlderCacheGainsTheAddedColumnsAndKeepsItsRows)
{
    TqnTest::TempDir dir;
    // A file is needed here because the old database must be closed and opened again, which an
    // in-memory one would not outlive.
    const QString path = QString::fromStdString(dir.file("cached.db").string());
    {
        // This connection ends with the block, so the cache opens a database that nobody else is
        // using.
        std::unique_ptr<Tqn::SqlConnection> old = Tqn::openSqliteDatabase(path);
        // The old layout has only an id and a name column, and one row whose name must come
        // through the upgrade.
        for (const char* sql : { "CREATE TABLE slabs (id BLOB NOT NULL PRIMARY KEY, _1 TEXT)",
                 "INSERT INTO slabs (id, _1) VALUES (x'01', 'kept')" }) {
            QSqlQuery q = old->prepare(QString::fromLatin1(sql), Tqn::Prepare::Fresh);
            ASSERT_TRUE(q.exec()) << sql;
        }
    }
    std::unique_ptr<Tqn::SqlConnection> connection = openCacheConnection(path);
    {
        SlabCache cache(*connection);
        const QSqlRecord record = connection->database().record(QStringLiteral("slabs"));
        for (const char* name : { "lastModified", "available", "reserved", "sold", "imageId", "materialId" })
            EXPECT_GE(record.indexOf(QString::fromLatin1(name)), 0) << name;
        EXPECT_EQ(cell(*connection, QStringLiteral("SELECT _1 FROM slabs")).toString(), QStringLiteral("kept"));
        EXPECT_EQ(cell(*connection,
                      QStringLiteral("SELECT lastModified + available + reserved + sold + imageId "
                                     "FROM slabs"))
                      .toInt(),
            0);
        // Unlike the added number columns, the material stays NULL in old rows, which reads as no
        // material.
        EXPECT_TRUE(cell(*connection, QStringLiteral("SELECT materialId FROM slabs")).isNull());
        // An in-memory database cannot use write-ahead logging, so the mode can be checked only in
        // this test.
        EXPECT_EQ(cell(*connection, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        // The new columns take part in inserts at once.
        cache.insertSlab(77, rectangularSlab(2, 10, 10), SlabStatusCounts { 4, 0, 0 }, 3, QByteArray());
        EXPECT_EQ(cache.lastModified(idOf(2)), 77);
        EXPECT_EQ(cache.imageId(idOf(2)), 3);
    }
}

class FillDimensions : public SlabCacheTest {
protected:
    // The last argument is pasted in as an SQL assignment, so it can set a wrong value ("_3 = 1")
    // as well as clear one ("_4 = NULL"). The geometry in slabData is untouched and still gives
    // the true sizes.
    void insertWithout(int32_t number, double length, double width, const char* clearedColumns)
    {
        cache->insertSlab(1, rectangularSlab(number, length, width), SlabStatusCounts {}, 0, QByteArray());
        Tqn::execBoundQuery(*connection,
            QStringLiteral("UPDATE slabs SET %1 WHERE id = ?").arg(QString::fromLatin1(clearedColumns)),
            QVariant(idOf(number).toByteArray()));
    }
    // A missing row gives -1, while a column that is still NULL gives 0, so neither passes for a
    // filled dimension.
    double stored(int32_t number, int fieldId)
    {
        QSqlQuery q = cache->selectValue(idOf(number), QStringLiteral("_%1").arg(fieldId), QStringLiteral("slabs"));
        return q.next() ? q.value(0).toDouble() : -1;
    }
};

TEST_F(FillDimensions, AnEmptyTableIsLeftAlone)
{
    // There is no first row to judge by, and the call must cope with that and add nothing.
    cache->fillDimensions();
    EXPECT_EQ(cell(*connection, QStringLiteral("SELECT count(*) FROM slabs")).toInt(), 0);
}

TEST_F(FillDimensions, TheFirstRowDecidesAndEveryRowIsFilled)
{
    insertWithout(1, 300, 200, "_4 = NULL");
    // The second row keeps its Width but loses nothing else; its Width is rewritten anyway.
    insertWithout(2, 600, 500, "_3 = 1");
    Tqn::execBoundQuery(
        *connection, QStringLiteral("UPDATE slabs SET _4 = 9 WHERE id = ?"), QVariant(idOf(2).toByteArray()));
    // The first row lacks its Width, so Width is recomputed for both: NULL becomes 200 and 9
    // becomes 500. The 1 stored as the second row's Length stays, although its geometry says 600.
    cache->fillDimensions();
    EXPECT_DOUBLE_EQ(stored(1, Tqn::SlabField::kWidth), 200);
    EXPECT_DOUBLE_EQ(stored(2, Tqn::SlabField::kWidth), 500);
    // Length was present on the first row, so no row's Length is touched.
    EXPECT_DOUBLE_EQ(stored(2, Tqn::SlabField::kLength), 1);
}

TEST_F(FillDimensions, ASlabWithoutAWorkingAreaGetsNoDimensions)
{
    // The cleared Length on the first row is what sets off the fill; with it present, the bare
    // slab's Length would not be tried.
    insertWithout(1, 300, 200, "_3 = NULL");
    Tqn::Slab bare = rectangularSlab(2, 600, 500);
    // The outer contour stays a full 600 by 500, so the expected empty marks show that sizes come
    // from the working area alone.
    bare.workingArea = Tqn::SlabContour();
    cache->insertSlab(1, bare, SlabStatusCounts {}, 0, QByteArray());
    cache->fillDimensions();
    EXPECT_DOUBLE_EQ(stored(1, Tqn::SlabField::kLength), 300);
    // Its dimensions stay the empty-value mark, not the sizes of an empty box.
    for (int32_t field : { Tqn::SlabField::kLength, Tqn::SlabField::kWidth, Tqn::SlabField::kArea })
        EXPECT_EQ(stored(2, field), Tqn::PropertySentinel::kEmptyReal) << field;
}

} // namespace slab_cache_test
} // namespace
