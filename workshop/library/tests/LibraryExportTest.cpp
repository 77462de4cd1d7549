// Export of a library to a self-contained file, checked by attaching both files in the
// sqlite3 tool; cancelling, an existing target and an image used twice.

#include "LibraryTestSupport.h"

#include "workshop/library/LibraryExport.h"

#include <QtGui/QImage>

#include <sys/stat.h>

#include <string>

namespace {
namespace library_export_test {

using namespace LibraryModule;
using LibraryTest::named;
using LibraryTest::qpath;
using LibraryTest::sqlite3;

// The rows of a source table under a condition that the export must reproduce, minus
// the columns it leaves out, compared both ways.
std::string difference(const std::filesystem::path& target, const std::filesystem::path& source,
    const std::string& table, const std::string& columns, const std::string& condition)
{
    // The condition applies to the source alone, because the exported tables no longer have the
    // catalog columns it may name.
    const std::string where = condition.empty() ? std::string() : " WHERE " + condition;
    // EXCEPT finds only rows of its left side, so it is run in both directions. The first count is
    // rows lost from the export, the second rows that should not be there, and equal tables give
    // "0\n0". EXCEPT drops repeated rows, so the column list should include the id.
    return sqlite3(target,
        "ATTACH '" + source.string() + "' AS src; SELECT count(*) FROM (SELECT " + columns + " FROM src." + table
            + where + " EXCEPT SELECT " + columns + " FROM main." + table + "); SELECT count(*) FROM (SELECT " + columns
            + " FROM main." + table + " EXCEPT SELECT " + columns + " FROM src." + table + where + ");");
}

// Builds a source library in which catalog 2 holds two of three materials, one profile and one
// cutting operation, so that an export of one catalog differs from an export of everything.
class LibraryExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<LibraryDatabase>(qpath(source), 0);
        QImage red(3, 2, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(qpath(dir.file("red.png"))));
        image = db->addImageFile(qpath(dir.file("red.png")));
        ASSERT_GT(image, 0);
        // 0.25 has an exact binary form and is printed back by sqlite3 as the same text.
        db->setImageScale(image, 0.25);
        // The first added catalog gets id 2, and with it the column cat_2 that the statements
        // below set.
        ASSERT_EQ(db->addCatalog(QStringLiteral("Kitchen")), 2);
        for (const char* name : { "Granite", "Marble", "Quartz" }) {
            Tqn::RecordValues values = named(QString::fromUtf8(name));
            values.insert(QStringLiteral("_51"), image);
            values.insert(QStringLiteral("_101"), 10.5);
            ASSERT_GT(db->materials().insertItem(values).item, 0);
        }
        // Membership is written straight into the file: Granite and Marble join catalog 2 and
        // Quartz stays out.
        sqlite3(source, "UPDATE materials SET cat_2 = 1 WHERE _1 <> 'Quartz'");
        // An image id of 0 stands for no image, so the picture is used by exactly two materials.
        sqlite3(source, "UPDATE materials SET _51 = 0 WHERE _1 = 'Quartz'");
        std::vector<Tqn::PropertyInfo> fields = db->profiles().fields();
        Tqn::PropertyInfo operation;
        operation.fieldId = FieldId::CuttingOperation;
        operation.type = Tqn::PropertyType::Data;
        fields.push_back(operation);
        ASSERT_TRUE(db->profiles().setFields(fields));
        Tqn::RecordValues profile = named(QStringLiteral("Bullnose"));
        // Gives the profile a link to an operation, so there is something for the export to leave
        // out.
        profile.insert(QStringLiteral("_105"), QByteArray(20, '\1'));
        ASSERT_GT(db->profiles().insertItem(profile).item, 0);
        Tqn::RecordValues op = named(QStringLiteral("Saw"));
        op.insert(QStringLiteral("_101"), Tqn::cuttingToolToBytes(Tqn::CuttingTool::saw(4, 175, 0, 0)));
        ASSERT_GT(db->cuttingOperations().insertItem(op).item, 0);
        sqlite3(source, "UPDATE profiles SET cat_2 = 1; UPDATE cuttingOperations SET cat_2 = 1");
        db->commitImages();
    }

    // Runs the export with the options a test varies. The progress callback returns true to go on
    // and false to cancel.
    ExportResult run(int32_t selection, bool images, const ExportProgress& progress = {}, bool replace = false)
    {
        ExportOptions options;
        options.catalogSelection = selection;
        options.includeImages = images;
        options.replaceExisting = replace;
        options.currencyCode = QStringLiteral("CHF");
        return exportLibraryTo(*db, qpath(target), options, progress);
    }

    // The folder is declared first and the database last. The database is therefore closed before
    // its folder is deleted.
    TqnTest::TempDir dir;
    std::filesystem::path source = dir.file("library.db");
    std::filesystem::path target = dir.file("export.tqnctlib");
    std::unique_ptr<LibraryDatabase> db;
    int32_t image = 0;
};

TEST_F(LibraryExport, OneCatalogWithImagesRoundTrips)
{
    int rows = 0;
    ASSERT_EQ(run(2, true, [&] { return ++rows > 0; }), ExportResult::Written);
    EXPECT_EQ(rows, 4); // two materials, one profile, one operation
    EXPECT_EQ(sqlite3(target, "PRAGMA integrity_check"), "ok");
    // The catalog columns and the image id are not in the list: the first are not exported, and
    // the image gets its id from the target file.
    EXPECT_EQ(difference(target, source, "materials", "id, _1, _101, _102, _1001", "cat_2 = 1"), "0\n0");
    EXPECT_EQ(difference(target, source, "cuttingOperations", "id, _1, _101, _102", "cat_2 = 1"), "0\n0");
    EXPECT_EQ(difference(
                  target, source, "materialFields", "columnId, displayName, type, mandatory, visible, columnOrder", ""),
        "0\n0");
    // The image, used by both exported materials, is stored once, with its scale.
    EXPECT_EQ(
        sqlite3(target, "SELECT count(*) || ' ' || scale || ' ' || originalFileName FROM images"), "1 0.25 red.png");
    // Compares each material's image id with the only image. A single distinct 1 means that all of
    // them point to it.
    EXPECT_EQ(sqlite3(target, "SELECT DISTINCT _51 = (SELECT id FROM images) FROM materials"), "1");
    EXPECT_EQ(sqlite3(target, "SELECT length(imageData) > 0 FROM images"), "1");
    // No catalogs, no identity, an empty nextIndex, the versions and the currency.
    EXPECT_EQ(sqlite3(target, "SELECT count(*) FROM sqlite_master WHERE name IN ('catalogNames', 'LibraryGuid')"), "0");
    EXPECT_EQ(sqlite3(target, "SELECT count(*) FROM pragma_table_info('materials') WHERE name LIKE 'cat%'"), "0");
    EXPECT_EQ(sqlite3(target, "SELECT count(*) FROM nextIndex"), "0");
    // The order is fixed by the key, so the three entries can be compared as one string.
    EXPECT_EQ(sqlite3(target, "SELECT key || '=' || CAST(value AS TEXT) FROM metaData ORDER BY key"),
        "currency=CHF\nminVersion=2\nversion=4");
    // The profile's cutting operation never leaves the library.
    EXPECT_EQ(sqlite3(target, "SELECT count(*) FROM profileFields WHERE columnId = 105"), "0");
    EXPECT_EQ(sqlite3(target, "SELECT count(*) FROM pragma_table_info('profiles') WHERE name = '_105'"), "0");
    // Only the owner may read the file.
    struct stat st { };
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask removes the file type bits and leaves the permissions: read and write for the
    // owner, nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // SetUp leaves three entries in the folder and the export adds the fourth, so a leftover
    // temporary file would make five.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 4) << "no temporary left";
}

TEST_F(LibraryExport, ExportedFileOpensAsALibraryOfItsOwn)
{
    // Selection 0 exports the whole library, Quartz included.
    ASSERT_EQ(run(0, true), ExportResult::Written);
    const QByteArray sourceGuid = db->libraryGuid();
    // The id is taken from the source and looked up in the export below. The exported file has a
    // new identity of its own, yet its items keep their ids.
    const Tqn::LibraryId granite = db->materials().itemIds({ QStringLiteral("_1 = 'Granite'"), {} }).at(0);
    LibraryDatabase exported(qpath(target), -1, FileOrigin::Outside);
    EXPECT_NE(exported.libraryGuid(), sourceGuid);
    EXPECT_EQ(exported.currency(), QStringLiteral("CHF"));
    EXPECT_EQ(exported.catalogNames().allCatalogs().size(), 0u);
    const Tqn::Material m = exported.itemById(granite);
    EXPECT_EQ(m.name, "Granite");
    // The image is fetched through the id in the exported record, and its 3 by 2 size shows that
    // it is the right picture.
    EXPECT_EQ(exported.image(m.imageId).size(), QSize(3, 2));
    EXPECT_EQ(exported.materials().itemIds({}).size(), 3u);
    EXPECT_EQ(exported.selectItems().size(), 1u);
}

TEST_F(LibraryExport, ImageKeepsItsFileName)
{
    QImage slab(4, 4, QImage::Format_RGB32);
    slab.fill(Qt::gray);
    ASSERT_TRUE(slab.save(qpath(dir.file("slab.jpg")), "JPG"));
    const int32_t jpg = db->addImageFile(qpath(dir.file("slab.jpg")));
    ASSERT_GT(jpg, 0);
    // Quartz now uses the second image, so both images are in use and have to be exported.
    sqlite3(source, "UPDATE materials SET _51 = " + std::to_string(jpg) + " WHERE _1 = 'Quartz'");
    ASSERT_EQ(run(0, true), ExportResult::Written);
    // The exported file holds PNG bytes under the name the image came with.
    EXPECT_EQ(sqlite3(target, "SELECT group_concat(originalFileName, ' ') FROM (SELECT * FROM images ORDER BY id)"),
        "red.png slab.jpg");
    // These four bytes open every PNG file. One distinct value means that the picture read from a
    // JPG file was stored as PNG too.
    EXPECT_EQ(sqlite3(target, "SELECT DISTINCT hex(substr(imageData, 1, 4)) FROM images"), "89504E47");
}

TEST_F(LibraryExport, WithoutImagesTheImageFieldIsGone)
{
    ASSERT_EQ(run(0, false), ExportResult::Written);
    EXPECT_EQ(sqlite3(target, "SELECT count(*) FROM materialFields WHERE type = 17"), "0");
    EXPECT_EQ(sqlite3(target, "SELECT count(*) FROM images"), "0");
    // The image column is left out of the comparison because the export no longer has it. The
    // empty condition covers all materials.
    EXPECT_EQ(difference(target, source, "materials", "id, _1, _101", ""), "0\n0");
}

TEST_F(LibraryExport, UnloadableImageBecomesMinusOne)
{
    // The library keeps each picture as a file named after its id. Deleting it leaves a record
    // whose picture cannot be loaded.
    const QString imageFile = db->imageTable().folder().filePath(QString::number(image) + QStringLiteral(".png"));
    ASSERT_TRUE(QFile::remove(imageFile));
    ASSERT_EQ(run(0, true), ExportResult::Written);
    // Granite and Marble point to the lost picture and get -1. Quartz had 0, no picture at all,
    // and becomes null, so the two cases stay apart. Joining text with null gives null in SQL,
    // hence ifnull.
    EXPECT_EQ(sqlite3(target, "SELECT _1 || ' ' || ifnull(_51, 'null') FROM materials ORDER BY _1"),
        "Granite -1\nMarble -1\nQuartz null");
    EXPECT_EQ(sqlite3(target, "SELECT count(*) FROM images"), "0");
}

TEST_F(LibraryExport, CancelLeavesNoTarget)
{
    int rows = 0;
    // The first call gives 1 < 2 and lets the export go on; the second gives 2 < 2 and stops it,
    // after some rows have been written.
    EXPECT_EQ(run(0, true, [&] { return ++rows < 2; }), ExportResult::Cancelled);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3) << "no temporary left";
    // The shorter function reports only success or failure, so a cancelled export is false like
    // any other that wrote nothing.
    EXPECT_FALSE(exportLibrary(*db, qpath(target), 0, true, [] { return false; }));
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(LibraryExport, ExistingTargetIsReplacedOnlyWhenAsked)
{
    const std::string old = "the previous export";
    // The old target is plain text, so the test can tell an untouched file by its exact content.
    TqnTest::writeFileBytes(target, old.data(), old.size());
    EXPECT_EQ(run(0, true), ExportResult::TargetExists);
    EXPECT_FALSE(exportLibrary(*db, qpath(target), 0, true, {}));
    EXPECT_EQ(LibraryTest::readText(target), old);
    // A failed replacement keeps the old file.
    EXPECT_EQ(run(
                  0, true, [] { return false; }, true),
        ExportResult::Cancelled);
    // With replacement allowed, the old file must survive until a new one is complete.
    EXPECT_EQ(LibraryTest::readText(target), old);
    EXPECT_EQ(run(0, true, {}, true), ExportResult::Written);
    // The text has given way to a real library with all three materials.
    EXPECT_EQ(sqlite3(target, "SELECT count(*) FROM materials"), "3");
}

TEST_F(LibraryExport, UnwritableFolderIsReported)
{
    // run() reads this member when it is called, so changing it here is enough to aim at a folder
    // that does not exist.
    target = dir.file("missing") / "export.tqnctlib";
    EXPECT_EQ(run(0, true), ExportResult::CannotCreate);
}

} // namespace library_export_test
} // namespace
