// The module object: which folder it starts on, the upgrade question it answers for the shared
// library, the catalog restriction of the read view, switching folders with and without the
// frame, and its end with the application.

#include "LibraryTestSupport.h"

#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibrarySettings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>

#include <filesystem>

namespace {
namespace library_module_test {

using namespace LibraryModule;
using LibraryTest::named;
using LibraryTest::qpath;
namespace fs = std::filesystem;

class RecordingView : public LibraryView {
public:
    void dropDatabase() override { ++drops; }
    bool isEditing() const override { return editing; }
    int drops = 0;
    bool editing = false;
};

class ModuleObject : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings(QString()).remove(QString());
        setSelectedCatalogId(CatalogSelection::WholeLibrary);
    }
    void TearDown() override
    {
        Module::destroy();
        Settings(QString()).remove(QString());
    }
    void storeFolder(const QString& folder)
    {
        Settings(QStringLiteral("LibraryFrame")).setValue(QStringLiteral("databaseFolder"), folder);
    }

    TqnTest::TempDir dir;
    fs::path local = dir.file("Library");
};

TEST_F(ModuleObject, AnEmptyOrDefaultFolderSettingMeansTheOwnLibrary)
{
    for (const QString& stored : { QString(), qpath(local), qpath(local) + QStringLiteral("/") }) {
        storeFolder(stored);
        Module& m = Module::create(qpath(local));
        EXPECT_FALSE(m.sharedDatabase().isShared()) << stored.toStdString();
        ASSERT_TRUE(m.database());
        EXPECT_FALSE(m.sharedDatabase().watcherRunning());
        EXPECT_TRUE(fs::exists(local / "library.db"));
    }
}

TEST_F(ModuleObject, TheDefaultFolderIsLibraryBelowTheDataFolder)
{
    EXPECT_TRUE(defaultLibraryFolder().endsWith(QStringLiteral("/Library")));
}

TEST_F(ModuleObject, TheReadViewFollowsTheStoredCatalogChoice)
{
    Module& m = Module::create(qpath(local));
    auto db = m.database();
    ASSERT_TRUE(db);
    const int32_t kitchen = db->addCatalog(QStringLiteral("Kitchen"));
    ASSERT_GT(kitchen, 0);
    ASSERT_GT(db->materials().insertItem(named(QStringLiteral("Granite"))).item, 0);
    ASSERT_GT(db->materials().insertItem(named(QStringLiteral("Marble"))).item, 0);
    LibraryTest::sqlite3(
        local / "library.db", "UPDATE materials SET cat_" + std::to_string(kitchen) + " = 1 WHERE _1 = 'Marble'");
    db.reset();

    struct Row {
        int32_t choice;
        int count;
    };
    for (const Row& row : { Row { CatalogSelection::WholeLibrary, 2 }, Row { CatalogSelection::ActiveCatalogs, 1 },
             Row { kitchen, 1 } }) {
        setSelectedCatalogId(row.choice);
        m.sharedDatabase().reset();
        auto view = m.database();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->materials().countRecords(view->materials().filter()), row.count) << row.choice;
    }
}

TEST_F(ModuleObject, TheUpgradeQuestionCreatesNothingAndDoesNotAskAboutUnreadableFiles)
{
    const fs::path share = dir.file("share");
    fs::create_directories(share);
    storeFolder(qpath(share));
    Module& m = Module::create(qpath(local));
    // A missing shared file reads as version 0: the first use creates it by an edit.
    ASSERT_TRUE(m.database());
    EXPECT_EQ(LibraryTest::sqlite3(share / "library.db", "SELECT value FROM metaData WHERE key = 'version'"), "4");

    // Version 3 is upgraded on the next open; the cache then holds version 4.
    LibraryTest::sqlite3(share / "library.db", "UPDATE metaData SET value = '3' WHERE key = 'version'");
    m.sharedDatabase().reset();
    ASSERT_TRUE(m.database());
    EXPECT_EQ(LibraryTest::sqlite3(share / "library.db", "SELECT value FROM metaData WHERE key = 'version'"), "4");

    // Garbage is no old library: nothing is replaced, the cache stays in use.
    const std::string garbage(4096, 'g');
    TqnTest::writeFileBytes(share / "library.db", garbage.data(), garbage.size());
    m.sharedDatabase().reset();
    EXPECT_TRUE(m.database());
    EXPECT_EQ(LibraryTest::readText(share / "library.db"), garbage);
}

TEST_F(ModuleObject, SwitchingFoldersDropsTheFramesTablesAndStoresTheTextAsGiven)
{
    Module& m = Module::create(qpath(local));
    ASSERT_TRUE(m.database());
    ASSERT_GT(m.database()->materials().insertItem(named(QStringLiteral("Granite"))).item, 0);
    RecordingView frame;
    const fs::path share = dir.file("share");
    ASSERT_TRUE(m.setDatabaseFolder(qpath(share), &frame));
    EXPECT_EQ(frame.drops, 1);
    EXPECT_EQ(storedDatabaseFolder(), qpath(share));
    EXPECT_FALSE(fs::exists(local / "library.db"));

    // The folder in use again: nothing moves, the setting is written again.
    ASSERT_TRUE(m.setDatabaseFolder(qpath(share), &frame));
    EXPECT_EQ(frame.drops, 2);
    EXPECT_TRUE(m.sharedDatabase().isShared());

    // Back to the own library: an empty text, a copy of the shared library.
    ASSERT_TRUE(m.setDatabaseFolder(QString(), nullptr));
    EXPECT_EQ(storedDatabaseFolder(), QString());
    EXPECT_FALSE(m.sharedDatabase().isShared());
    EXPECT_EQ(m.database()->materials().countRecords({}), 1);
}

TEST_F(ModuleObject, TheProgramsObjectGoesWhenTheApplicationQuits)
{
    Module::create(qpath(local));
    ASSERT_TRUE(Module::exists());
    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    EXPECT_FALSE(Module::exists());
}

} // namespace library_module_test
} // namespace
