// One folder under several spellings, and folders that only look alike.

#include "workshop/slabs/db/FolderIdentity.h"

#include "testsupport/TestSupport.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace {
namespace folder_identity_test {

using SlabInventoryModule::isSameFolder;

// Two spellings and whether they must count as one folder.
struct SpellingRow {
    const char* name;
    const char* first; // relative to the temporary folder; "" is the folder itself
    const char* second;
    bool same;
};

class FolderSpellings : public ::testing::TestWithParam<SpellingRow> { };

// Two real folders and a link to one of them are made; "gone" is never created. The paths are
// compared as spelled, so resolving them is left to the function under test.
TEST_P(FolderSpellings, AreTheSameFolderOnlyByDeviceAndInode)
{
    TqnTest::TempDir dir;
    std::filesystem::create_directories(dir.file("slabs"));
    std::filesystem::create_directories(dir.file("other"));
    std::filesystem::create_directory_symlink(dir.file("slabs"), dir.file("link"));
    // Joins as plain text: cleaning the path here would remove the very slashes and dots the rows
    // are about.
    const auto spell = [&](const char* relative) {
        return QString::fromStdString(dir.path().string()) + QStringLiteral("/") + QString::fromUtf8(relative);
    };
    EXPECT_EQ(isSameFolder(spell(GetParam().first), spell(GetParam().second)), GetParam().same);
}

// Two equal spellings of a missing folder are still not the same folder, since neither has a
// device and inode to compare. The row names become part of the test names, so they hold letters
// only.
INSTANTIATE_TEST_SUITE_P(Paths, FolderSpellings,
    ::testing::Values(SpellingRow { "TrailingSlash", "slabs", "slabs/", true },
        SpellingRow { "DotDot", "slabs", "other/../slabs", true },
        SpellingRow { "DoubleSlash", "slabs", "other//..//slabs", true },
        SpellingRow { "ThroughALink", "link", "slabs", true }, SpellingRow { "AnotherFolder", "slabs", "other", false },
        SpellingRow { "MissingFolder", "slabs", "gone", false }, SpellingRow { "BothMissing", "gone", "gone", false }),
    [](const auto& row) { return std::string(row.param.name); });

// The current folder is the partner because an empty path could easily be resolved to it; both
// argument orders are tried.
TEST(FolderIdentity, AnEmptyPathIsNoFolder)
{
    EXPECT_FALSE(isSameFolder(QString(), QDir::currentPath()));
    EXPECT_FALSE(isSameFolder(QDir::currentPath(), QString()));
}

} // namespace folder_identity_test
} // namespace
