/*
 * Runs the zip extraction functions on archives built on the spot by a Python script, and the
 * version comparison on a table of text pairs. An extraction test makes a temporary folder, turns
 * short specs such as "file:name=text" into a zip with makeZip, extracts it, and then checks the
 * returned status, the resulting folder tree or both. extractZipArchive and
 * extractZipArchiveChecked get a target folder that the test has already created, while
 * extractZipArchiveAsNewFolder needs a path that does not exist yet. Failures that differ in
 * nothing but their archive share one parameterised test body.
 */
#include "WidgetsTestSupport.h"

#include "widgets/services/Archive.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace archive_test {

namespace fs = std::filesystem;
using Tqn::ZipExtractStatus;
using WidgetsTest::qpath;

// The script gets the output path first and then the specs in the given order, which matters to
// tests that expect earlier entries to be extracted before a later one fails. A script failure is
// recorded without stopping the test, and the path is returned even then.
fs::path makeZip(const fs::path& out, const std::vector<std::string>& entries)
{
    std::vector<std::string> args { out.string() };
    args.insert(args.end(), entries.begin(), entries.end());
    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "common/widgets/tests/make_zip.py", args));
    return out;
}

// A file that is missing or cannot be opened reads as empty text, so comparing with non-empty text
// also proves that the file exists. Binary mode keeps the bytes as they are.
std::string readText(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const fs::path& p, const std::string& text)
{
    // Opening truncates an existing file. The stream is a temporary, so it is flushed and closed
    // at the end of this statement and the text is on disk when the function returns.
    std::ofstream(p, std::ios::binary) << text;
}

// Every file below a folder, relative, sorted.
std::vector<std::string> listTree(const fs::path& root)
{
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        // The trailing "/" marks folders, so an expected list also fixes whether a name is a file
        // or a folder.
        names.push_back(fs::relative(e.path(), root).generic_string() + (e.is_directory() ? "/" : ""));
    }
    // The iteration order of a directory is unspecified, so the names could not be compared with a
    // fixed list without sorting.
    std::sort(names.begin(), names.end());
    return names;
}

// The folders "x/" and "x/y/" have no entry of their own and must be made from the file name
// "x/y/z.txt". The reverse case is "empty/", an entry that has to yield a folder although no file
// lies in it.
TEST(ExtractZipArchive, CreatesFoldersAndNestedFilesWithoutFolderEntries)
{
    TqnTest::TempDir tmp;
    const fs::path zip
        = makeZip(tmp.file("a.zip"), { "dir:docs/", "file:docs/a.txt=alpha", "file:x/y/z.txt=zed", "dir:empty/" });
    const fs::path target = tmp.file("out");
    fs::create_directory(target);
    const Tqn::ZipExtractResult r = Tqn::extractZipArchiveChecked(qpath(zip), QDir(qpath(target)));
    ASSERT_TRUE(r.ok()) << r.entry.toStdString();
    EXPECT_EQ(
        listTree(target), (std::vector<std::string> { "docs/", "docs/a.txt", "empty/", "x/", "x/y/", "x/y/z.txt" }));
    EXPECT_EQ(readText(target / "docs/a.txt"), "alpha");
    EXPECT_EQ(readText(target / "x/y/z.txt"), "zed");
}

TEST(ExtractZipArchive, ReplacesExistingFilesAndKeepsOthers)
{
    TqnTest::TempDir tmp;
    const fs::path target = tmp.file("out");
    fs::create_directories(target / "d");
    // The old text is longer than the new one on purpose: writing "new" over it without truncating
    // would leave "newuch longer old content".
    writeText(target / "d/a.txt", "a much longer old content");
    writeText(target / "keep.txt", "kept");
    const fs::path zip = makeZip(tmp.file("a.zip"), { "file:d/a.txt=new" });
    EXPECT_TRUE(Tqn::extractZipArchive(qpath(zip), QDir(qpath(target))));
    EXPECT_EQ(readText(target / "d/a.txt"), "new");
    EXPECT_EQ(readText(target / "keep.txt"), "kept");
}

// One failing archive: entries follow a good first entry, and status and failedEntry are what the
// result must report. failedEntry is a std::string because one of the expected names contains a
// NUL, which a C string could not carry.
struct BadArchiveRow {
    const char* name;
    std::vector<std::string> entries;
    ZipExtractStatus status;
    std::string failedEntry;
    // Rows that leave this out run with the library's default limit; the "AboveTheCap" row lowers
    // it to 1000 so that a small archive is enough.
    uint64_t cap = Tqn::kDefaultExtractSizeCap;
};

// GoogleTest finds this function through the row's namespace, so it has to stay beside the struct.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const BadArchiveRow& row, std::ostream* os)
{
    *os << row.name;
}

class BadArchive : public testing::TestWithParam<BadArchiveRow> { };

// Each archive first writes a good entry, then fails: the good entry stays, nothing appears
// outside the target, and the result names the failing entry.
TEST_P(BadArchive, StopsAtTheEntryAndWritesNothingOutside)
{
    const BadArchiveRow& row = GetParam();
    TqnTest::TempDir tmp;
    // The target lies one level below "box", so an entry "../x" that got through would land at
    // box/x, still inside the temporary folder, where the tree check below would list it.
    const fs::path target = tmp.file("box/out");
    fs::create_directories(target);
    std::vector<std::string> entries { "file:first.txt=one" };
    entries.insert(entries.end(), row.entries.begin(), row.entries.end());
    const fs::path zip = makeZip(tmp.file("a.zip"), entries);
    const Tqn::ZipExtractResult r = Tqn::extractZipArchiveChecked(qpath(zip), QDir(qpath(target)), row.cap);
    EXPECT_EQ(r.status, row.status);
    EXPECT_EQ(r.entry.toStdString(), row.failedEntry);
    EXPECT_EQ(readText(target / "first.txt"), "one");
    // The whole temporary tree is compared, so leftovers count as well: neither a folder "a" from
    // "a/../../x" nor a partly written big.bin may remain in the target.
    EXPECT_EQ(listTree(tmp.path()), (std::vector<std::string> { "a.zip", "box/", "box/out/", "box/out/first.txt" }));
    QString failed;
    // The second run goes into the same target, where first.txt already exists, and must stop at
    // the same entry. It shows that the bool variant reports the same name through its out
    // parameter.
    EXPECT_FALSE(Tqn::extractZipArchive(qpath(zip), QDir(qpath(target)), &failed, row.cap));
    EXPECT_EQ(failed.toStdString(), row.failedEntry);
}

// The name of a row becomes part of the test name, so it must be unique and made of letters,
// digits or underscores. The NUL row passes the length 3 explicitly, because a string built from
// the bare literal would end at the NUL and be just "a".
INSTANTIATE_TEST_SUITE_P(Entries, BadArchive,
    testing::Values(BadArchiveRow { "ParentSteps", { "file:../x=evil" }, ZipExtractStatus::UnsafeName, "../x" },
        BadArchiveRow {
            "ParentStepsAfterFolder", { "file:a/../../x=evil" }, ZipExtractStatus::UnsafeName, "a/../../x" },
        BadArchiveRow { "AbsoluteName", { "file:/abs=evil" }, ZipExtractStatus::UnsafeName, "/abs" },
        BadArchiveRow { "SymbolicLink", { "link:lnk=/etc" }, ZipExtractStatus::SymbolicLink, "lnk" },
        BadArchiveRow { "Backslash", { "file:..\\x=evil" }, ZipExtractStatus::UnsafeName, "..\\x" },
        // "aQb" is stored with a NUL in place of the Q: a path built from it would end at the NUL.
        BadArchiveRow { "NulInName", { "file:aQb=evil", "patch:615162=610062" }, ZipExtractStatus::UnsafeName,
            std::string("a\0b", 3) },
        BadArchiveRow { "AboveTheCap", { "big:big.bin=5000" }, ZipExtractStatus::TooLarge, "big.bin", 1000 },
        BadArchiveRow { "DamagedData", { "stored:s.txt=PAYLOADPAYLOAD", "patch:5041594c4f4144=5041594c4f4158" },
            ZipExtractStatus::DamagedEntry, "s.txt" }),
    [](const auto& row_info) { return std::string(row_info.param.name); });

// Uses the same damaged entry as the table above, but with an older s.txt already in place. The
// old text survives only if the entry's data is checked before it replaces the file.
TEST(ExtractZipArchive, DamagedEntryLeavesTheOldFile)
{
    TqnTest::TempDir tmp;
    const fs::path target = tmp.file("out");
    fs::create_directory(target);
    writeText(target / "s.txt", "old");
    const fs::path zip
        = makeZip(tmp.file("a.zip"), { "stored:s.txt=PAYLOADPAYLOAD", "patch:5041594c4f4144=5041594c4f4158" });
    EXPECT_EQ(Tqn::extractZipArchiveChecked(qpath(zip), QDir(qpath(target))).status, ZipExtractStatus::DamagedEntry);
    EXPECT_EQ(readText(target / "s.txt"), "old");
    // A single name in the listing also rules out a temporary file left beside the old one.
    EXPECT_EQ(listTree(target), (std::vector<std::string> { "s.txt" }));
}

// For the missing file and the plain text the exact status is fixed; for the empty and the cut
// archive just the failure is, so either may be reported with another status. The last check
// covers all four attempts at once: none may have put anything into the target.
TEST(ExtractZipArchive, RefusesWhatIsNoArchive)
{
    TqnTest::TempDir tmp;
    const fs::path target = tmp.file("out");
    fs::create_directory(target);
    const QDir dir(qpath(target));
    EXPECT_EQ(Tqn::extractZipArchiveChecked(qpath(tmp.file("missing.zip")), dir).status, ZipExtractStatus::CannotOpen);
    writeText(tmp.file("text.zip"), "this is not a zip archive at all");
    EXPECT_EQ(Tqn::extractZipArchiveChecked(qpath(tmp.file("text.zip")), dir).status, ZipExtractStatus::CannotOpen);
    const fs::path empty = makeZip(tmp.file("empty.zip"), {});
    // minizip refuses an archive without entries already when opening it.
    EXPECT_FALSE(Tqn::extractZipArchive(qpath(empty), dir));
    // Cut before the central directory ends: the directory cannot be found.
    const fs::path cut = makeZip(tmp.file("cut.zip"), { "file:a.txt=alpha", "file:b.txt=beta", "truncate:120" });
    EXPECT_FALSE(Tqn::extractZipArchive(qpath(cut), dir));
    EXPECT_TRUE(listTree(target).empty());
}

TEST(ExtractZipArchive, ReadOnlyFileFailsAtItsEntry)
{
    TqnTest::TempDir tmp;
    const fs::path target = tmp.file("out");
    fs::create_directory(target);
    writeText(target / "ro.txt", "locked");
    fs::permissions(target / "ro.txt", fs::perms::owner_read | fs::perms::group_read);
    // The order of the entries matters: a.txt comes before the failure and must stay, z.txt comes
    // after it and must not be written.
    const fs::path zip = makeZip(tmp.file("a.zip"), { "file:a.txt=alpha", "file:ro.txt=new", "file:z.txt=zed" });
    const Tqn::ZipExtractResult r = Tqn::extractZipArchiveChecked(qpath(zip), QDir(qpath(target)));
    EXPECT_EQ(r.status, ZipExtractStatus::CannotWrite);
    EXPECT_EQ(r.entry, QStringLiteral("ro.txt"));
    EXPECT_EQ(readText(target / "a.txt"), "alpha");
    EXPECT_EQ(readText(target / "ro.txt"), "locked");
    EXPECT_FALSE(fs::exists(target / "z.txt"));
}

TEST(ExtractZipArchive, ReadOnlyTargetFolderFails)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    TqnTest::TempDir tmp;
    const fs::path target = tmp.file("out");
    fs::create_directory(target);
    // Read and execute rights still let the folder be opened and listed, so what fails is creating
    // the file in it.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_exec);
    const fs::path zip = makeZip(tmp.file("a.zip"), { "file:a.txt=alpha" });
    EXPECT_EQ(Tqn::extractZipArchiveChecked(qpath(zip), QDir(qpath(target))).status, ZipExtractStatus::CannotWrite);
    // Gives the rights back before tmp is destroyed. The check above is an EXPECT, so this line is
    // reached even when that check fails.
    fs::permissions(target, fs::perms::owner_all);
}

// A link that was in the target before must not carry the output elsewhere.
TEST(ExtractZipArchive, ExistingLinksInTheTargetAreNotFollowed)
{
    TqnTest::TempDir tmp;
    const fs::path target = tmp.file("out");
    const fs::path outside = tmp.file("outside");
    fs::create_directories(target);
    fs::create_directories(outside);
    writeText(outside / "f.txt", "outside");
    fs::create_directory_symlink(outside, target / "dirlink");
    fs::create_symlink(outside / "f.txt", target / "filelink");
    const fs::path viaFolder = makeZip(tmp.file("a.zip"), { "file:dirlink/new.txt=evil" });
    // A link in the middle of an entry's path is refused as an unsafe name, while an entry whose
    // own last part is a link, as in the second archive, is reported as not writable.
    EXPECT_EQ(
        Tqn::extractZipArchiveChecked(qpath(viaFolder), QDir(qpath(target))).status, ZipExtractStatus::UnsafeName);
    const fs::path viaFile = makeZip(tmp.file("b.zip"), { "file:filelink=evil" });
    EXPECT_EQ(Tqn::extractZipArchiveChecked(qpath(viaFile), QDir(qpath(target))).status, ZipExtractStatus::CannotWrite);
    EXPECT_EQ(listTree(outside), (std::vector<std::string> { "f.txt" }));
    EXPECT_EQ(readText(outside / "f.txt"), "outside");
}

TEST(ExtractZipArchive, AsNewFolderAppearsWholeOrNotAtAll)
{
    TqnTest::TempDir tmp;
    const fs::path good = makeZip(tmp.file("good.zip"), { "file:a/b.txt=bee" });
    // The good entry comes first, so contents have already been extracted when "../x" fails, and
    // the check that no "other" folder appears has something to prove.
    const fs::path bad = makeZip(tmp.file("bad.zip"), { "file:a/b.txt=bee", "file:../x=evil" });
    EXPECT_TRUE(Tqn::extractZipArchiveAsNewFolder(qpath(good), qpath(tmp.file("data"))).ok());
    EXPECT_EQ(readText(tmp.file("data/a/b.txt")), "bee");
    // An existing target is never mixed with new contents.
    EXPECT_EQ(Tqn::extractZipArchiveAsNewFolder(qpath(good), qpath(tmp.file("data"))).status,
        ZipExtractStatus::CannotCreateFolder);
    const Tqn::ZipExtractResult r = Tqn::extractZipArchiveAsNewFolder(qpath(bad), qpath(tmp.file("other")));
    EXPECT_EQ(r.status, ZipExtractStatus::UnsafeName);
    // Neither "other/" nor "x" is listed, nor any intermediate folder that the extraction may have
    // used next to the target.
    EXPECT_EQ(
        listTree(tmp.path()), (std::vector<std::string> { "bad.zip", "data/", "data/a/", "data/a/b.txt", "good.zip" }));
}

struct VersionRow {
    const char* first;
    const char* second;
    int expected;
};

class VersionTexts : public testing::TestWithParam<VersionRow> { };

// Both comparison functions must give the same number, which is a difference and not just a sign:
// "3.1.4" against "3.1.6" gives 6 - 4 = 2.
TEST_P(VersionTexts, SecondMinusFirstAtTheFirstDifference)
{
    const VersionRow& row = GetParam();
    EXPECT_EQ(Tqn::compareVersionTexts(QString::fromUtf8(row.first), QString::fromUtf8(row.second)), row.expected)
        << row.first << " vs " << row.second;
    EXPECT_EQ(Tqn::compareVersions(QString::fromUtf8(row.first), QString::fromUtf8(row.second)), row.expected);
}

// Segments compare as numbers, so "1.10" against "1.9" gives 9 - 10 = -1. What cannot be read as
// an int counts as 0: the empty text against "3" gives 3, "1.a" equals "1.0", and 99999999999
// against "1" gives 1 - 0 = 1.
INSTANTIATE_TEST_SUITE_P(Rows, VersionTexts,
    testing::Values(VersionRow { "1.2", "1.3", 1 }, VersionRow { "1.10", "1.9", -1 }, VersionRow { "2.0", "1.5", -1 },
        // Segments that only the longer text has are never compared (kept as the update relies on).
        VersionRow { "1.2", "1.2.7", 0 }, VersionRow { "2-5", "2.5", 0 }, VersionRow { "1.a", "1.0", 0 },
        VersionRow { "", "3", 3 }, VersionRow { "3.1.4", "3.1.6", 2 }, VersionRow { "99999999999", "1", 1 },
        VersionRow { "0.0.2147483647", "0.0.-5", -2147483647 }));

} // namespace archive_test
} // namespace
