// The module's remembered folders and catalog, in a settings store of the tests' own.

#include "LibraryTestSupport.h"

#include "workshop/library/LibrarySettings.h"

#include <QtCore/QDir>

namespace {
namespace library_settings_test {

using namespace LibraryModule;

// Every test starts and ends with an empty "LibraryModule" group in the default QSettings store,
// since clearing it is both the set-up and the tear-down. The tests write through setLastFolder
// and setSelectedCatalogId, then read through the matching getters. A second, raw QSettings object
// checks the exact key paths, so a renamed key fails here even when setter and getter still agree.
class LibrarySettings : public ::testing::Test {
protected:
    // Removing a group name drops all keys below it, sub-groups such as cutouts included.
    void SetUp() override
    {
        QSettings settings;
        settings.remove(QStringLiteral("LibraryModule"));
    }
    void TearDown() override { SetUp(); }
};

TEST_F(LibrarySettings, FreshInstallationStartsAtHome)
{
    EXPECT_EQ(lastBrowseFolder(QStringLiteral("ExportLibrary")), QDir::homePath());
    EXPECT_EQ(lastImageFolder(QStringLiteral("materials")), QDir::homePath());
    EXPECT_EQ(lastShapeFolder(QStringLiteral("cutouts")), QDir::homePath());
    EXPECT_EQ(selectedCatalogId(), -1);
}

TEST_F(LibrarySettings, AChosenFolderBecomesTheStartOfDialogsWithoutTheirOwn)
{
    // One call writes two places: the sub-group's own key and the module-wide lastBrowseDir that
    // the other dialogs fall back to.
    setLastFolder(Settings(QStringLiteral("cutouts")), QStringLiteral("lastImageBrowseDir"), QStringLiteral("/pics"));
    // The same sub-group's shape dialog, never used, and another sub-group start there.
    EXPECT_EQ(lastShapeFolder(QStringLiteral("cutouts")), QStringLiteral("/pics"));
    EXPECT_EQ(lastBrowseFolder(QStringLiteral("ImportLibrary")), QStringLiteral("/pics"));
    EXPECT_EQ(lastImageFolder(QStringLiteral("ImportLibrary")), QStringLiteral("/pics"));

    setLastFolder(
        Settings(QStringLiteral("ImportLibrary")), QStringLiteral("lastBrowseDir"), QStringLiteral("/imports"));
    EXPECT_EQ(lastBrowseFolder(QStringLiteral("ImportLibrary")), QStringLiteral("/imports"));
    // A sub-group's own folder wins over the module-wide one.
    EXPECT_EQ(lastImageFolder(QStringLiteral("cutouts")), QStringLiteral("/pics"));
    // No shape folder was ever set, yet /pics stays ahead of the newer module-wide /imports: the
    // sub-group is asked first.
    EXPECT_EQ(lastShapeFolder(QStringLiteral("cutouts")), QStringLiteral("/pics"));
    EXPECT_EQ(lastBrowseFolder(QStringLiteral("profiles")), QStringLiteral("/imports"));

    QSettings raw;
    EXPECT_EQ(raw.value(QStringLiteral("LibraryModule/lastBrowseDir")).toString(), QStringLiteral("/imports"));
    EXPECT_EQ(
        raw.value(QStringLiteral("LibraryModule/cutouts/lastImageBrowseDir")).toString(), QStringLiteral("/pics"));
}

TEST_F(LibrarySettings, SelectedCatalogIsKept)
{
    setSelectedCatalogId(3);
    EXPECT_EQ(selectedCatalogId(), 3);
    QSettings raw;
    EXPECT_EQ(raw.value(QStringLiteral("LibraryModule/General/selectedCatalogId")).toInt(), 3);
    // Text that is no number reads as -1, the same answer as for a key never written.
    raw.setValue(QStringLiteral("LibraryModule/General/selectedCatalogId"), QStringLiteral("many"));
    EXPECT_EQ(selectedCatalogId(), -1);
}

} // namespace library_settings_test
} // namespace
