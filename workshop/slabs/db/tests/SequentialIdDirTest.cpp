// Numbered files in one folder: names, the counter as a hint that never decides, and an
// allocation that leaves a whole file or none.

#include "workshop/slabs/db/SequentialIdDir.h"

#include "testsupport/TestSupport.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace sequential_id_dir_test {

using namespace SlabInventoryModule;

QString qpath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// The marker keeps a missing file apart from an empty one, which reads as no bytes.
QByteArray fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Returns void because the ASSERT macros need it. A failed one leaves only this helper, not the
// test that called it.
void putFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(SequentialIdDir, ANewFolderGetsAHiddenCounterOfOneAndTheFirstFileIsNumberOne)
{
    TqnTest::TempDir dir;
    // Constructing the object is enough to create the counter; it is checked below before anything
    // is allocated.
    SequentialIdDir slabs(QDir(qpath(dir.path())), QStringLiteral(".slab"));
    EXPECT_EQ(slabs.counterFile().fileName(), QStringLiteral(".slab.nextId"));
    EXPECT_EQ(fileText(slabs.counterFile().absoluteFilePath()), QByteArray("1"));
    auto allocation = slabs.allocate("content");
    ASSERT_TRUE(allocation) << allocation.message().toStdString();
    // Without this the file would be removed again together with the allocation.
    allocation->keep();
    EXPECT_EQ(allocation->number(), 1);
    EXPECT_EQ(slabs.filePath(1).fileName(), QStringLiteral("00000001.slab"));
    EXPECT_EQ(fileText(slabs.filePath(1).absoluteFilePath()), QByteArray("content"));
    // The counter holds the next number to try, not the last one given.
    EXPECT_EQ(fileText(slabs.counterFile().absoluteFilePath()), QByteArray("2"));
    // Nothing but the two files: no claim temporary stays behind.
    EXPECT_EQ(QDir(qpath(dir.path())).entryList(QDir::Files | QDir::Hidden),
        (QStringList { QStringLiteral(".slab.nextId"), QStringLiteral("00000001.slab") }));
}

// A folder's state before one allocation, and the number and counter text expected after it. In
// every row the counter ends one above the number given.
struct CounterRow {
    const char* name;
    const char* counter; // null: no counter file
    std::vector<int32_t> existing;
    int32_t expected;
    const char* counterAfter;
};

class CounterCases : public ::testing::TestWithParam<CounterRow> { };

// Prepares the folder with one object and allocates with another, so that nothing remembered from
// the preparation can help. The files already there must keep their old content, whatever the
// counter said.
TEST_P(CounterCases, TheCounterIsAHintThatTheExclusiveRenameCorrects)
{
    TqnTest::TempDir dir;
    const QDir folder(qpath(dir.path()));
    {
        // This object creates a counter by itself, which is why the row without one has to remove
        // it again.
        const SequentialIdDir setup(folder, QStringLiteral(".slab"));
        for (int32_t number : GetParam().existing)
            putFile(setup.filePath(number).absoluteFilePath(), "old");
        if (GetParam().counter)
            putFile(setup.counterFile().absoluteFilePath(), GetParam().counter);
        else
            QFile::remove(setup.counterFile().absoluteFilePath());
    }
    const SequentialIdDir slabs(folder, QStringLiteral(".slab"));
    auto allocation = slabs.allocate("new");
    ASSERT_TRUE(allocation) << allocation.message().toStdString();
    allocation->keep();
    EXPECT_EQ(allocation->number(), GetParam().expected);
    EXPECT_EQ(fileText(slabs.counterFile().absoluteFilePath()), QByteArray(GetParam().counterAfter));
    for (int32_t number : GetParam().existing)
        EXPECT_EQ(fileText(slabs.filePath(number).absoluteFilePath()), QByteArray("old")) << number;
}

// With the counter at 1 and files 1 to 3 present, those numbers are refused in turn, 4 is taken
// and 5 is written. With the counter at 7 and only file 3 present, 7 is taken at once and 4 to 6
// stay unused. Text is read strictly: "+5" and "5" with a line end both count as 1, not as 5.
INSTANTIATE_TEST_SUITE_P(Folder, CounterCases,
    ::testing::Values(CounterRow { "BehindTheFilesSkipsThem", "1", { 1, 2, 3 }, 4, "5" },
        CounterRow { "AheadOfTheFilesLeavesAGap", "7", { 3 }, 7, "8" },
        CounterRow { "LettersCountAsOne", "abc", {}, 1, "2" }, CounterRow { "EmptyCountsAsOne", "", { 1 }, 2, "3" },
        CounterRow { "SignedTextCountsAsOne", "+5", {}, 1, "2" },
        CounterRow { "TrailingLineEndCountsAsOne", "5\n", {}, 1, "2" },
        CounterRow { "MissingIsCreatedAgain", nullptr, { 1 }, 2, "3" }),
    [](const auto& row) { return std::string(row.param.name); });

// Writing 12 after 40 changes nothing, so a workstation that is behind cannot send the others back
// over numbers already used.
TEST(SequentialIdDir, TheCounterIsNeverLowered)
{
    TqnTest::TempDir dir;
    const SequentialIdDir slabs(QDir(qpath(dir.path())), QStringLiteral(".slab"));
    slabs.writeCounter(40);
    slabs.writeCounter(12);
    EXPECT_EQ(slabs.readCounter(), 40);
    EXPECT_EQ(fileText(slabs.counterFile().absoluteFilePath()), QByteArray("40"));
}

// The counter stands at 2147483647, one past the last usable number 2147483646, so there is
// nothing left to try. The counter file alone remains: the failed attempt leaves no temporary
// behind.
TEST(SequentialIdDir, AnExhaustedRangeFailsAndLeavesNoFile)
{
    TqnTest::TempDir dir;
    const SequentialIdDir slabs(QDir(qpath(dir.path())), QStringLiteral(".img"));
    putFile(slabs.counterFile().absoluteFilePath(), "2147483647");
    const auto allocation = slabs.allocate("x");
    ASSERT_FALSE(allocation);
    EXPECT_TRUE(allocation.message().startsWith(QStringLiteral("No free file number is left in ")));
    EXPECT_EQ(
        QDir(qpath(dir.path())).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral(".img.nextId") });
}

// Covers both ends of an allocation: dropped without a word it deletes its file, released it hands
// the open file to the caller.
TEST(SequentialIdDir, AnAllocationNotKeptTakesItsFileAwayAgain)
{
    TqnTest::TempDir dir;
    const SequentialIdDir slabs(QDir(qpath(dir.path())), QStringLiteral(".slab"));
    {
        auto slab = slabs.allocate("slab");
        ASSERT_TRUE(slab);
        // The file is already in the folder under its final name while the allocation is
        // undecided.
        EXPECT_TRUE(slabs.filePath(slab->number()).exists());
    }
    // The first number of a new folder is 1, so this is the file the dropped allocation had made.
    EXPECT_FALSE(slabs.filePath(1).exists());
    auto kept = slabs.allocate("slab");
    ASSERT_TRUE(kept);
    // No keep comes first; the allocation still knows its number after the release.
    LockedFile file = kept->release();
    EXPECT_TRUE(file.isValid());
    EXPECT_TRUE(slabs.filePath(kept->number()).exists());
}

TEST(SequentialIdDir, ANewFileIsUnderItsEditLockUntilReleased)
{
    TqnTest::TempDir dir;
    const SequentialIdDir slabs(QDir(qpath(dir.path())), QStringLiteral(".slab"));
    auto allocation = slabs.allocate("slab");
    ASSERT_TRUE(allocation);
    // Keeping settles that the file stays; it does not give up the lock, as the refused open below
    // shows.
    allocation->keep();
    const QString path = slabs.filePath(allocation->number()).absoluteFilePath();
    LockedFile other;
    // The second handle is in the same process, so the lock must belong to the open file: one held
    // per process would not refuse it.
    EXPECT_EQ(openForEdit(path, other), OpenOutcome::Busy);
    // The lock moves with the handle, and closing that handle is what lets the other one in.
    LockedFile mine = allocation->release();
    mine.close();
    EXPECT_EQ(openForEdit(path, other), OpenOutcome::Opened);
}

TEST(SequentialIdDir, AFolderWithoutWritePermissionFailsAtOnce)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    TqnTest::TempDir dir;
    const QString path = qpath(dir.path());
    // Made while the folder is still writable, so that its counter can be created and only the
    // allocation meets the missing permission.
    const SequentialIdDir slabs(QDir(path), QStringLiteral(".slab"));
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    // The result is judged only after the mode is back, since a failed assertion would otherwise
    // leave a folder whose files cannot be removed.
    const auto allocation = slabs.allocate("x");
    ::chmod(dir.path().c_str(), 0755);
    ASSERT_FALSE(allocation);
    EXPECT_TRUE(allocation.message().startsWith(QStringLiteral("Cannot create a file in \"")))
        << allocation.message().toStdString();
    // The failure points at the folder, not at the file that could not be made.
    EXPECT_EQ(allocation.failure().where, path);
}

// A file name and the number it stands for; 0 means that it names no file of this kind.
struct NameRow {
    const char* name;
    const char* fileName;
    int32_t number;
};

class FileNames : public ::testing::TestWithParam<NameRow> { };

// Names are judged as text alone: the folder does not exist, and the answers do not depend on it.
TEST_P(FileNames, OnlyEightHexDigitsAndTheWholeExtensionNameAFile)
{
    const SequentialIdDir slabs(QDir(QStringLiteral("/nonexistent-slab-folder")), QStringLiteral(".slab"));
    EXPECT_EQ(slabs.fileNumber(QString::fromUtf8(GetParam().fileName)), GetParam().number);
}

// The digits are hexadecimal in either case, so 1a is 16 + 10 = 26. The range ends at 7ffffffe;
// 7fffffff is already outside, and ffffffff, which would be -1 in a signed 32-bit number, gives 0
// as well. The names with something after the extension or another character for its dot guard
// against a loose pattern match.
INSTANTIATE_TEST_SUITE_P(SlabKind, FileNames,
    ::testing::Values(NameRow { "LowerCase", "0000001a.slab", 26 }, NameRow { "UpperCaseToo", "0000001A.SLAB", 26 },
        NameRow { "ShortDigits", "1a.slab", 0 }, NameRow { "ABackupBeside", "0000001a.slab.bak", 0 },
        NameRow { "NotHex", "0000001g.slab", 0 }, NameRow { "ZeroIsNoFile", "00000000.slab", 0 },
        NameRow { "TheLastNumber", "7ffffffe.slab", 0x7FFFFFFE }, NameRow { "PastTheRange", "7fffffff.slab", 0 },
        NameRow { "AllOnesIsNotNegative", "ffffffff.slab", 0 }, NameRow { "OtherKind", "0000001a.img", 0 },
        NameRow { "DotInExtensionIsLiteral", "0000001axslab", 0 },
        NameRow { "AClaimTemporary", ".slab.0123456789abcdef.claim", 0 }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace sequential_id_dir_test
} // namespace
