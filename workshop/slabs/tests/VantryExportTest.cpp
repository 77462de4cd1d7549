// The ".vantry" library of a real slab folder, read back with the sqlite3 program: exactly
// its two tables, one row per slab, the field texts by type (the status summary, the library's
// material name), the current view against the whole library, and a cancelled or failed run
// that keeps the file it was to replace.

#include "workshop/slabs/SlabOutputJobs.h"

#include "base/text/ValueFormatter.h"
#include "sketch/Property.h"
#include "testsupport/TestSupport.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/db/SqlConnection.h"
#include "workshop/slabs/db/SlabFieldsFile.h"
#include "workshop/slabs/tests/SlabListTestSupport.h"

#include <QtCore/QFile>
#include <QtSql/QSqlQuery>

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace {
namespace vantry_export_test {

using namespace SlabInventoryModule;
using SlabDatabaseTesting::namedSlab;
namespace PT = Tqn::PropertyType;

// Reads the file with the external program, not with the code that wrote it. Columns are joined by
// "|" and each row ends in a newline, so a row of _0 and Name comes back as "_0|Name\n". A
// non-zero exit code fails the test but still returns the output.
std::string sqlite(const std::filesystem::path& file, const std::string& sql)
{
    const TqnTest::CheckerResult r
        = TqnTest::runChecker({ "sqlite3", "-batch", "-noheader", "-separator", "|", file.string(), sql });
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return r.output;
}

// Adds two fields to the base fixture's slab database, creates a small material library beside it,
// and gives the tests helpers to add slabs and run the export into a temporary folder.
class VantryExport : public SlabListTesting::FolderWithDatabase {
protected:
    void SetUp() override
    {
        FolderWithDatabase::SetUp();
        SlabFieldsFile file = database->beginEditFields();
        std::vector<SlabField> fields = file.fields();
        // Leaves two of the existing fields visible, so an export of visible fields has exactly
        // the columns Name and Material.
        for (SlabField& field : fields)
            field.isVisible = field.fieldId == Tqn::SlabField::kName || field.fieldId == Tqn::SlabField::kMaterial;
        SlabField notes;
        notes.name = "Notes";
        // Both new fields carry this placeholder instead of an id. The add() helper later
        // addresses Notes as kFirstOwnFieldId, so Notes must stay the first field appended.
        notes.fieldId = kNewFieldId;
        notes.type = PT::Text;
        notes.isVisible = false;
        fields.push_back(notes);
        SlabField drawing;
        drawing.name = "Drawing";
        drawing.fieldId = kNewFieldId;
        // The Data type is what keeps this field out of the exports: even the run over all fields
        // expects no Drawing column.
        drawing.type = PT::Data;
        fields.push_back(drawing);
        ASSERT_TRUE(file.setFields(std::move(fields)));
        // The edit is moved into saveFields, so file must not be used afterwards.
        database->saveFields(std::move(file));

        // A library with one material, as the library module keeps it.
        library = Tqn::openSqliteDatabase(QString::fromStdString((out.path() / "library.db").string()));
        QSqlQuery(library->database()).exec(QStringLiteral("CREATE TABLE materials (id BLOB PRIMARY KEY, _1 TEXT)"));
        // These values make up an arbitrary but non-empty id. Its byte form is the row's key in
        // materials, and a slab given the same id is linked to that row.
        material.library[0] = 7;
        material.item = 3;
        Tqn::execBoundQuery(*library, QStringLiteral("INSERT INTO materials (id, _1) VALUES (?, ?)"),
            QVariant(material.toByteArray()), QStringLiteral("Nero Marquina"));
    }
    // Runs before the members are destroyed, so the library is closed while its temporary folder
    // still exists.
    void TearDown() override { Tqn::closeSqliteDatabase(library); }

    // Without a materialId the slab keeps materialText in the export; with one, the library's name
    // wins. So "own name" linked to the material is exported as "Nero Marquina", while an unlinked
    // "Carrara" stays.
    Tqn::LibraryId add(const std::string& name, SlabStatusCounts counts, const std::string& materialText,
        Tqn::LibraryId materialId = {})
    {
        Tqn::Slab slab = namedSlab(name);
        slab.materialId = materialId;
        slab.properties.push_back(SlabListTesting::slabProperty(
            Tqn::SlabField::kMaterial, PT::Text, Tqn::makeTextValue(QString::fromStdString(materialText))));
        // Fills Notes with a text derived from the slab's name, so a value landing in the wrong
        // row would show.
        slab.properties.push_back(SlabListTesting::slabProperty(
            kFirstOwnFieldId, PT::Text, Tqn::makeTextValue(QStringLiteral("note of ") + QString::fromStdString(name))));
        return database->createSlab(slab, counts, QByteArray());
    }
    // Leaves the slab selection at its default, which covers the whole library; tests narrow it or
    // break a path on the returned copy.
    VantryExportRequest request(bool visibleOnly)
    {
        VantryExportRequest r;
        r.cachePath = database->cachePath();
        r.libraryPath = QString::fromStdString((out.path() / "library.db").string());
        r.target = QString::fromStdString(target().string());
        r.visibleFieldsOnly = visibleOnly;
        return r;
    }
    std::filesystem::path target() const { return out.path() / "stock.vantry"; }
    // The export runs in the calling thread and reports its outcome through state, which can
    // therefore be read as soon as the call returns.
    JobState run(const VantryExportRequest& r)
    {
        std::atomic<JobState> state { JobState::Running };
        exportVantryLibrary(r, state);
        return state.load();
    }

    // Declared before library, so it is destroyed after it.
    TqnTest::TempDir out;
    std::unique_ptr<Tqn::SqlConnection> library;
    Tqn::LibraryId material;
};

TEST_F(VantryExport, OnlyTheVisibleFieldsWithTheLibrarysMaterialName)
{
    const Tqn::LibraryId a = add("alpha", { 1, 0, 0 }, "own name", material);
    const Tqn::LibraryId b = add("beta", { 0, 0, 0 }, "Carrara");
    ASSERT_EQ(run(request(true)), JobState::Finished);
    // Ordering by rowid gives the order of creation, so slabFields must be created before slabs.
    EXPECT_EQ(
        sqlite(target(), "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"), "slabFields\nslabs\n");
    // Columns are numbered by position among the exported fields, not by field id: Material is _1
    // here but would be _5 when all fields are exported.
    EXPECT_EQ(
        sqlite(target(), "SELECT columnName, displayName FROM slabFields ORDER BY rowid"), "_0|Name\n_1|Material\n");
    EXPECT_EQ(sqlite(target(), "SELECT sql FROM sqlite_master WHERE name = 'slabs'"),
        "CREATE TABLE slabs (id BLOB PRIMARY KEY, _0 TEXT, _1 TEXT)\n");
    // SQLite's hex() writes capitals, hence the toUpper() on the expected ids.
    const std::string rows = sqlite(target(), "SELECT hex(id), _0, _1 FROM slabs ORDER BY _0");
    EXPECT_EQ(rows,
        a.toByteArray().toHex().toUpper().toStdString() + "|alpha|Nero Marquina\n"
            + b.toByteArray().toHex().toUpper().toStdString() + "|beta|Carrara\n");
}

TEST_F(VantryExport, AllFieldsButTheDrawingsWithTheStatusSummary)
{
    add("alpha", { 1, 0, 0 }, "m");
    add("beta", { 0, 0, 0 }, "m");
    add("gamma", { 2, 0, 1 }, "m");
    ASSERT_EQ(run(request(false)), JobState::Finished);
    // Counting from zero in this list puts Status at _9 and Notes at _10, the columns read next.
    const std::string fields = sqlite(target(), "SELECT group_concat(displayName, ',') FROM slabFields");
    EXPECT_EQ(fields, "Name,Date,Length,Width,Area,Material,Thickness,Slab Price,Area Price,Status,Notes\n");
    // A single slab gives the bare status "Available", no slabs give an empty text, and mixed
    // counts are written out with zero ones left out: { 2, 0, 1 } becomes "2 Available, 1 Sold".
    EXPECT_EQ(sqlite(target(), "SELECT _0, _9, _10 FROM slabs ORDER BY _0"),
        "alpha|Available|note of alpha\nbeta||note of beta\ngamma|2 Available, 1 Sold|note of gamma\n");
    // The expected text is built with the current formatter, so the test does not depend on the
    // units in use. DISTINCT folds the three slabs' equal lengths into one row.
    const QString length = Tqn::formatValueText(
        PT::Length, Tqn::variantToPropertyValue(QVariant(3000.0), PT::Length), true, Tqn::ValueFormatter::current());
    EXPECT_EQ(sqlite(target(), "SELECT DISTINCT _2 FROM slabs"), length.toStdString() + "\n")
        << "lengths formatted as the program shows them";
}

// Compares the bulk pass with formatSlabFieldValue, the lookup of one value at a time; both must
// give the same text for each field, in the order of the fields passed in.
TEST_F(VantryExport, ThePassOverTheCacheGivesEachFieldsOwnText)
{
    const Tqn::LibraryId a = add("alpha", { 1, 0, 0 }, "own name", material);
    add("beta", { 2, 1, 0 }, "Carrara");
    SlabJobReader reader(database->cachePath(), QString::fromStdString((out.path() / "library.db").string()));
    const std::vector<SlabField> fields = reader.cache().fields();
    int rows = 0;
    forEachSlabTexts(reader, {}, fields, [&](const SlabTexts& slab) {
        ++rows;
        EXPECT_EQ(slab.texts.size(), fields.size());
        for (size_t i = 0; i < fields.size(); ++i)
            EXPECT_EQ(slab.texts[i], formatSlabFieldValue(slab.id, fields[i], reader.cache(), reader.library()))
                << fields[i].fieldId;
        // Returning true lets the pass go on to the next slab, which the count of 2 relies on.
        return true;
    });
    EXPECT_EQ(rows, 2);
    // Narrows the pass to one id, so beta must not be seen.
    SlabSelection one;
    one.scope = SlabSelection::Scope::Selected;
    one.selected = a;
    std::vector<Tqn::LibraryId> seen;
    forEachSlabTexts(reader, one, fields, [&](const SlabTexts& slab) {
        seen.push_back(slab.id);
        return false;
    });
    EXPECT_EQ(seen, std::vector<Tqn::LibraryId> { a });
}

TEST_F(VantryExport, TheCurrentViewAgainstTheWholeLibrary)
{
    add("alpha", { 1, 0, 0 }, "m");
    add("apex", { 1, 0, 0 }, "m");
    add("beta", { 1, 0, 0 }, "m");
    VantryExportRequest view = request(true);
    view.slabs.scope = SlabSelection::Scope::View;
    // This is the cache's own column for the name, not the export's, where the name is _0. The
    // pattern is bound as a value and matches alpha and apex but not beta.
    view.slabs.filter.text = QStringLiteral("_1 LIKE ?");
    view.slabs.filter.values = { QVariant(QStringLiteral("a%")) };
    ASSERT_EQ(run(view), JobState::Finished);
    EXPECT_EQ(sqlite(target(), "SELECT _0 FROM slabs ORDER BY _0"), "alpha\napex\n");
    // Writes to the same target as the first run; beta appearing shows that the new content took
    // the old file's place.
    ASSERT_EQ(run(request(true)), JobState::Finished);
    EXPECT_EQ(sqlite(target(), "SELECT _0 FROM slabs ORDER BY _0"), "alpha\napex\nbeta\n")
        << "an existing file is replaced";
}

TEST_F(VantryExport, CancelledAndFailedRunsKeepTheOldFile)
{
    add("alpha", { 1, 0, 0 }, "m");
    {
        // The inner block closes the file, and so flushes it, before any export runs.
        QFile old(QString::fromStdString(target().string()));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the phone's last library");
    }
    // The state is already Cancelled when the job starts. The job must leave it so, not set
    // Finished, and must not touch the target.
    std::atomic<JobState> cancelled { JobState::Cancelled };
    exportVantryLibrary(request(true), cancelled);
    EXPECT_EQ(cancelled.load(), JobState::Cancelled);
    // The cache file does not exist, so the run must fail before it replaces the target.
    VantryExportRequest noCache = request(true);
    noCache.cachePath = QString::fromStdString((out.path() / "none.db").string());
    EXPECT_EQ(run(noCache), JobState::Failed);
    // The target's folder does not exist, so this run fails on the output side, with a valid
    // cache.
    VantryExportRequest noFolder = request(true);
    noFolder.target = QString::fromStdString((out.path() / "missing" / "x.vantry").string());
    EXPECT_EQ(run(noFolder), JobState::Failed);
    // Read once after all three runs, so a change made by any of them would show here.
    QFile kept(QString::fromStdString(target().string()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the phone's last library"));
}

TEST_F(VantryExport, NoQualifyingFieldGivesTheIdsAlone)
{
    SlabFieldsFile file = database->beginEditFields();
    std::vector<SlabField> fields = file.fields();
    // Hides Name and Material as well, on top of the fields saved in SetUp, so a run over visible
    // fields has none to export.
    for (SlabField& field : fields)
        field.isVisible = false;
    ASSERT_TRUE(file.setFields(std::move(fields)));
    database->saveFields(std::move(file));
    const Tqn::LibraryId a = add("alpha", { 1, 0, 0 }, "m");
    ASSERT_EQ(run(request(true)), JobState::Finished);
    // Both tables must still exist: slabFields stays empty, and slabs has a row with the id for
    // the one slab.
    EXPECT_EQ(sqlite(target(), "SELECT count(*) FROM slabFields"), "0\n");
    EXPECT_EQ(sqlite(target(), "SELECT hex(id) FROM slabs"), a.toByteArray().toHex().toUpper().toStdString() + "\n");
}

} // namespace vantry_export_test
} // namespace
