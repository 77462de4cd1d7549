/*
 * Runs the file helpers against real files in a temporary folder that each test creates for
 * itself. A failing call is followed by lastFileError(), whose code classifyFileError() turns into
 * an outcome, so that code has to be read before the next helper call. The handle tests follow one
 * FileHandle through opening, locking, reading, writing and renaming, with a forked child as the
 * second process where locks must hold across processes. The folder tests check what removal must
 * leave alone, such as link targets, the home folder and the root.
 */
#include "base/files/FileHelpers.h"

#include "testsupport/TestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
namespace file_helpers_test {

using namespace Tqn;

namespace {

QString q(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

void writeText(const std::filesystem::path& p, const std::string& s)
{
    TqnTest::writeFileBytes(p, s.data(), s.size());
}

// Building the string from the byte range keeps embedded zero bytes, where a C string would end at
// the first.
std::string readText(const std::filesystem::path& p)
{
    const auto b = TqnTest::readFileBytes(p);
    return std::string(b.begin(), b.end());
}

struct ClassifyCase {
    const char* name;
    int code;
    FileErrorOutcome outcome;
};

// GoogleTest finds this overload through the argument's type and prints the row's name instead of
// its raw bytes.
void PrintTo(const ClassifyCase& r, std::ostream* os)
{
    *os << r.name;
}

class ClassifyFileError : public ::testing::TestWithParam<ClassifyCase> { };

TEST_P(ClassifyFileError, Outcome)
{
    EXPECT_EQ(classifyFileError(GetParam().code), GetParam().outcome);
}

// Several codes share an outcome: 80 and 183 both mean that the target exists, 2 and 3 that
// something on the path is missing. Codes without a category of their own, below or above these,
// end up as Other.
INSTANTIATE_TEST_SUITE_P(Rows, ClassifyFileError,
    ::testing::Values(ClassifyCase { "none", 0, FileErrorOutcome::None },
        ClassifyCase { "sharing", 32, FileErrorOutcome::Locked },
        ClassifyCase { "fileExists", 80, FileErrorOutcome::AlreadyExists },
        ClassifyCase { "alreadyExists", 183, FileErrorOutcome::AlreadyExists },
        ClassifyCase { "fileNotFound", 2, FileErrorOutcome::NotFound },
        ClassifyCase { "pathNotFound", 3, FileErrorOutcome::NotFound },
        ClassifyCase { "accessDenied", 5, FileErrorOutcome::AccessDenied },
        ClassifyCase { "above183", 1224, FileErrorOutcome::Other },
        ClassifyCase { "other", 1, FileErrorOutcome::Other }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FileHandle, CreationModes)
{
    TqnTest::TempDir dir;
    FileHandle h;
    EXPECT_FALSE(openFileHandle(h, q(dir.file("a")), kOpenExisting, kFileRead));
    EXPECT_EQ(classifyFileError(lastFileError()), FileErrorOutcome::NotFound);
    // kOpenAlways creates a missing file but not the folders above it, so a missing parent is
    // still NotFound.
    EXPECT_FALSE(openFileHandle(h, q(dir.file("no/such/dir/a")), kOpenAlways, kFileRead | kFileWrite));
    EXPECT_EQ(classifyFileError(lastFileError()), FileErrorOutcome::NotFound);

    ASSERT_TRUE(openFileHandle(h, q(dir.file("a")), kCreateNew, kFileRead | kFileWrite));
    EXPECT_TRUE(h.isValid());
    FileHandle h2;
    // The first handle still has the file open here, yet the answer must be AlreadyExists and not
    // Locked: creating new fails on existence first.
    EXPECT_FALSE(openFileHandle(h2, q(dir.file("a")), kCreateNew, kFileRead));
    EXPECT_EQ(classifyFileError(lastFileError()), FileErrorOutcome::AlreadyExists);
    // Read access is enough for kOpenAlways to create the file.
    EXPECT_TRUE(openFileHandle(h2, q(dir.file("b")), kOpenAlways, kFileRead));
    EXPECT_TRUE(openFileHandle(h2, q(dir.file("b")), kOpenAlways, kFileRead)); // reopening closes the old one

    FileHandle d;
    // A folder exists but cannot be opened as a file, which is reported as AccessDenied and not as
    // NotFound.
    EXPECT_FALSE(openFileHandle(d, q(dir.path()), kOpenExisting, kFileRead));
    EXPECT_EQ(classifyFileError(lastFileError()), FileErrorOutcome::AccessDenied);
}

TEST(FileHandle, MoveHandsTheLockOver)
{
    TqnTest::TempDir dir;
    FileHandle a;
    ASSERT_TRUE(openFileHandle(a, q(dir.file("f")), kOpenAlways, 22));
    // The lock travels with the move. The emptied source must no longer own anything, or its
    // destruction would release the lock that b now holds.
    FileHandle b = std::move(a);
    EXPECT_FALSE(a.isValid());
    EXPECT_TRUE(b.isValid());
    FileHandle c;
    // The conflict is found between two handles of the same process too, not just between
    // processes.
    EXPECT_FALSE(openFileHandle(c, q(dir.file("f")), kOpenExisting, 22));
    b.close();
    EXPECT_TRUE(openFileHandle(c, q(dir.file("f")), kOpenExisting, 22));
}

// Runs open requests in a child process while the parent holds the file.
// The child exits with 0 when it got the handle, 1 + outcome otherwise.
int openInChild(const QString& path, int mode, int flags)
{
    // The child leaves through _exit, which skips destructors and exit handlers. A normal return
    // would run the rest of the test twice and let the child's copy of the TempDir clean up the
    // folder the parent still uses.
    const pid_t pid = ::fork();
    if (pid == 0) {
        FileHandle h;
        const bool ok = openFileHandle(h, path, mode, flags);
        ::_exit(ok ? 0 : 1 + static_cast<int>(classifyFileError(lastFileError())));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that was killed by a signal has no exit code and yields -1, which matches none of
    // the expected results.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FileHandle, ShareModesAcrossProcesses)
{
    TqnTest::TempDir dir;
    const QString path = q(dir.file("edit.lock"));
    FileHandle editor;
    // The editor asks for reading and writing and denies writing to others, the state that the
    // requests from the child are measured against.
    ASSERT_TRUE(openFileHandle(editor, path, kOpenAlways, kFileRead | kFileWrite | kFileDenyWrite));

    // A second writer is refused as "locked by another user".
    EXPECT_EQ(openInChild(path, kOpenExisting, 22), 1 + static_cast<int>(FileErrorOutcome::Locked));
    EXPECT_EQ(openInChild(path, kOpenExisting, 23), 1 + static_cast<int>(FileErrorOutcome::Locked));
    // A reader that would deny writing conflicts with the writer too.
    EXPECT_EQ(
        openInChild(path, kOpenExisting, kFileRead | kFileDenyWrite), 1 + static_cast<int>(FileErrorOutcome::Locked));
    // A plain reader is admitted.
    EXPECT_EQ(openInChild(path, kOpenExisting, kFileRead), 0);

    // The request refused above succeeds once the handle is closed, so the lock lives in the open
    // handle and the file left on disk does not block anyone.
    editor.close();
    EXPECT_EQ(openInChild(path, kOpenExisting, 22), 0);

    // Two readers that deny writing share the file.
    FileHandle reader;
    // Neither side writes, so the two denials do not collide. The writer tried afterwards is
    // refused because of the reader's denial alone.
    ASSERT_TRUE(openFileHandle(reader, path, kOpenExisting, kFileRead | kFileDenyWrite));
    EXPECT_EQ(openInChild(path, kOpenExisting, kFileRead | kFileDenyWrite), 0);
    EXPECT_EQ(openInChild(path, kOpenExisting, 22), 1 + static_cast<int>(FileErrorOutcome::Locked));
}

TEST(FileHandle, ReadWholeFileTellsEmptyFromFailure)
{
    TqnTest::TempDir dir;
    writeText(dir.file("empty"), "");
    FileHandle h;
    ASSERT_TRUE(openFileHandle(h, q(dir.file("empty")), kOpenExisting, kFileRead));
    // An empty file gives a present but empty result, while a failed read gives no value. Callers
    // must test has_value() before they look at the size.
    const auto empty = readWholeFile(h);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());

    FileHandle closed;
    EXPECT_FALSE(readWholeFile(closed).has_value());

    // A write-only handle cannot be read: failure, not "empty".
    writeText(dir.file("w"), "abc");
    FileHandle w;
    ASSERT_TRUE(openFileHandle(w, q(dir.file("w")), kOpenExisting, kFileWrite));
    EXPECT_FALSE(readWholeFile(w).has_value());

    // The length 3 is passed explicitly, since a string built from the literal alone would stop at
    // the zero byte and hold just "a".
    writeText(dir.file("data"), std::string("a\0b", 3));
    ASSERT_TRUE(openFileHandle(h, q(dir.file("data")), kOpenExisting, kFileRead));
    const auto data = readWholeFile(h);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->toStdString(), std::string("a\0b", 3));
    // The previous read left the position at the end, so a read that did not go back to the start
    // would return 0 bytes here.
    EXPECT_EQ(readWholeFile(h)->size(), 3); // always from the start
}

// Size and limit are in bytes, and read tells whether a file of that size must be accepted.
struct LimitedReadRow {
    const char* name;
    int size;
    qint64 limit;
    bool read;
};

void PrintTo(const LimitedReadRow& r, std::ostream* os)
{
    *os << r.name;
}

class ReadWholeFileByPath : public ::testing::TestWithParam<LimitedReadRow> { };

// A file up to the limit is read whole, into no more room than it needs (a read sized by the
// limit kept gigabytes for a small file); a larger one is refused.
TEST_P(ReadWholeFileByPath, ReadsUpToTheLimitInRoomOfTheFilesSize)
{
    const LimitedReadRow& row = GetParam();
    TqnTest::TempDir dir;
    // The content runs through the alphabet by position, so swapped or repeated pieces would show,
    // which a file of equal bytes would hide.
    std::string content(static_cast<size_t>(row.size), 'x');
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>('a' + i % 26);
    writeText(dir.file("f.bin"), content);
    // The buffer starts with old content, so a read that appends to it instead of replacing it
    // fails the comparison, above all for the empty file.
    QByteArray bytes("left over");
    QString error;
    EXPECT_EQ(readWholeFile(q(dir.file("f.bin")), row.limit, bytes, &error), row.read);
    if (row.read) {
        EXPECT_EQ(bytes.toStdString(), content);
        EXPECT_TRUE(error.isEmpty());
        // The capacity may exceed the file size by 64 bytes at most: a 3-byte file read under the
        // gigabyte limit may keep 67 bytes, however high the limit is.
        EXPECT_LE(bytes.capacity(), qsizetype(row.size) + 64);
    }
    else {
        // The message names the file without its folder.
        EXPECT_EQ(error, QStringLiteral("File \"f.bin\" is too large."));
    }
}

// The limit is inclusive: with 16 allowed, 16 bytes are read and 17 are refused.
INSTANTIATE_TEST_SUITE_P(Rows, ReadWholeFileByPath,
    ::testing::Values(LimitedReadRow { "Empty", 0, 16, true }, LimitedReadRow { "BelowTheLimit", 3, 16, true },
        LimitedReadRow { "AtTheLimit", 16, 16, true }, LimitedReadRow { "OneByteOver", 17, 16, false },
        LimitedReadRow { "SmallUnderAGigabyteLimit", 3, qint64(1) << 30, true }),
    [](const auto& r) { return std::string(r.param.name); });

TEST(FileHandle, WriteWholeFileCutsTheRest)
{
    TqnTest::TempDir dir;
    writeText(dir.file("f"), "0123456789");
    FileHandle h;
    ASSERT_TRUE(openFileHandle(h, q(dir.file("f")), kOpenExisting, kFileRead | kFileWrite));
    // Three bytes go over ten. Without cutting the file at the new length, "abc3456789" would
    // remain.
    EXPECT_TRUE(writeWholeFile(h, QByteArray("abc")));
    EXPECT_EQ(readText(dir.file("f")), "abc");
    EXPECT_TRUE(replaceFileContents(h, "xy"));
    EXPECT_EQ(readText(dir.file("f")), "xy");
    // Empty content is a valid replacement and leaves a file of length zero, not the old text.
    EXPECT_TRUE(replaceFileContents(h, ""));
    EXPECT_EQ(readText(dir.file("f")), "");

    FileHandle ro;
    ASSERT_TRUE(openFileHandle(ro, q(dir.file("f")), kOpenExisting, kFileRead));
    EXPECT_FALSE(writeWholeFile(ro, QByteArray("zz")));
}

TEST(FileHandle, RenameNeverReplaces)
{
    TqnTest::TempDir dir;
    writeText(dir.file("a"), "A");
    writeText(dir.file("b"), "B");
    FileHandle h;
    ASSERT_TRUE(openFileHandle(h, q(dir.file("a")), kOpenExisting, kFileRead | kFileWrite));
    // Read and write access do not suffice: renaming needs a further right, which the flags 23
    // used below include.
    EXPECT_FALSE(renameOpenFile(h, q(dir.file("c")))); // no delete right
    EXPECT_EQ(classifyFileError(lastFileError()), FileErrorOutcome::AccessDenied);

    ASSERT_TRUE(openFileHandle(h, q(dir.file("a")), kOpenExisting, 23));
    // The target exists, so the rename fails and both files stay as they are. A plain POSIX rename
    // would silently replace b.
    EXPECT_FALSE(renameOpenFile(h, q(dir.file("b"))));
    EXPECT_EQ(classifyFileError(lastFileError()), FileErrorOutcome::AlreadyExists);
    EXPECT_EQ(readText(dir.file("b")), "B");

    ASSERT_TRUE(renameOpenFile(h, q(dir.file("c"))));
    EXPECT_FALSE(std::filesystem::exists(dir.file("a")));
    EXPECT_EQ(readText(dir.file("c")), "A");
    // The handle has to take over the new path, because a later rename starts from the path it
    // remembers.
    EXPECT_EQ(h.path(), q(dir.file("c")));
    // The handle still works and keeps the lock under the new name.
    EXPECT_TRUE(replaceFileContents(h, "AA"));
    EXPECT_EQ(readText(dir.file("c")), "AA");
    FileHandle other;
    EXPECT_FALSE(openFileHandle(other, q(dir.file("c")), kOpenExisting, 22));

    // Moved away by someone else: the stale name is not renamed.
    std::filesystem::rename(dir.file("c"), dir.file("moved"));
    // The handle's remembered path now leads to a different file. A rename that trusted the name
    // would move this one, so the helper has to notice that the name no longer belongs to the open
    // file.
    writeText(dir.file("c"), "impostor");
    EXPECT_FALSE(renameOpenFile(h, q(dir.file("d"))));
    EXPECT_EQ(readText(dir.file("c")), "impostor");
}

// Called with true as its last argument, the function must keep the same promise as the handle's
// rename: an existing target is refused and keeps its content, a free one is taken and the old
// name disappears.
TEST(FileHelpers, LinkFallbackNeverReplaces)
{
    TqnTest::TempDir dir;
    writeText(dir.file("a"), "A");
    writeText(dir.file("b"), "B");
    // The function takes names as bytes in the file system's encoding, hence encodeName() and not
    // a QString.
    const auto n = [&](const char* f) { return QFile::encodeName(q(dir.file(f))); };
    EXPECT_FALSE(detail::renameWithoutReplace(n("a"), n("b"), true));
    EXPECT_EQ(classifyFileError(lastFileError()), FileErrorOutcome::AlreadyExists);
    EXPECT_EQ(readText(dir.file("b")), "B");
    EXPECT_TRUE(detail::renameWithoutReplace(n("a"), n("c"), true));
    EXPECT_FALSE(std::filesystem::exists(dir.file("a")));
    EXPECT_EQ(readText(dir.file("c")), "A");
}

TEST(FileHelpers, OpenFileStream)
{
    TqnTest::TempDir dir;
    std::FILE* f = openFile(q(dir.file("s.bin")), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("hello", f);
    std::fclose(f);
    // This overload takes UTF-16 for both path and mode. The temporary QString lives until the
    // whole expression ends, so its buffer is still valid during the call.
    std::FILE* g = openFile(reinterpret_cast<const char16_t*>(q(dir.file("s.bin")).utf16()), u"rb");
    ASSERT_NE(g, nullptr);
    // The buffer is larger than the text, so a count of 5 also shows that nothing follows "hello"
    // in the file.
    char buf[8] = {};
    EXPECT_EQ(std::fread(buf, 1, sizeof buf, g), 5u);
    std::fclose(g);
    EXPECT_EQ(openFile(q(dir.file("missing")), "rb"), nullptr);
    EXPECT_EQ(classifyFileError(lastFileError()), FileErrorOutcome::NotFound);
}

TEST(FileHelpers, MakeFolderPath)
{
    TqnTest::TempDir dir;
    const QString deep = q(dir.file("x/y/z"));
    // Success returns the path that was passed in, and failure a null string. A folder that
    // already exists counts as success and keeps its content, as the second call shows.
    EXPECT_EQ(makeFolderPath(deep), deep);
    EXPECT_TRUE(QFileInfo(deep).isDir());
    writeText(dir.file("x/y/z/keep"), "k");
    EXPECT_EQ(makeFolderPath(deep), deep);
    EXPECT_TRUE(std::filesystem::exists(dir.file("x/y/z/keep")));
    writeText(dir.file("file"), "f");
    // A plain file stands where a folder is needed, so the path cannot be created.
    EXPECT_TRUE(makeFolderPath(q(dir.file("file/sub"))).isNull());
    EXPECT_TRUE(makeFolderPath(QString()).isNull());
}

TEST(FileHelpers, RemoveDirectoryDoesNotFollowLinks)
{
    TqnTest::TempDir dir;
    const auto outside = dir.file("outside");
    std::filesystem::create_directories(outside / "inner");
    writeText(outside / "precious", "p");
    const auto victim = dir.file("victim");
    std::filesystem::create_directories(victim / "a" / "b");
    writeText(victim / "a" / "b" / "f", "x");
    // Both kinds of link lie inside the tree to be removed, one to a folder and one to a file.
    // Removal must delete the links themselves and leave what they point to.
    std::filesystem::create_directory_symlink(outside, victim / "linkToOutside");
    std::filesystem::create_symlink(outside / "precious", victim / "a" / "fileLink");
    std::filesystem::create_directory_symlink(outside, dir.file("folderLink"));

    // A folder that is itself a link is refused; the target stays.
    EXPECT_FALSE(removeDirectory(q(dir.file("folderLink"))));
    EXPECT_TRUE(std::filesystem::exists(outside / "precious"));

    EXPECT_TRUE(removeDirectory(q(victim)));
    EXPECT_FALSE(std::filesystem::exists(victim));
    EXPECT_TRUE(std::filesystem::exists(outside / "precious"));
    EXPECT_TRUE(std::filesystem::exists(outside / "inner"));
    // A folder that does not exist is reported as a failure, so callers cannot treat removal as
    // repeatable without looking at the result.
    EXPECT_FALSE(removeDirectory(q(victim))); // gone already
}

TEST(FileHelpers, RemoveDirectoryRefusesDangerousPaths)
{
    TqnTest::TempDir dir;
    const auto fakeHome = dir.file("home") / "user";
    std::filesystem::create_directories(fakeHome / "docs");
    writeText(fakeHome / "docs" / "d", "d");
    // The value is copied into a string before setenv runs, because the pointer from getenv may
    // become invalid when the environment changes.
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", fakeHome.c_str(), 1);
    EXPECT_FALSE(removeDirectory(q(fakeHome)));
    // The path ends in "docs/..", which is the home folder again. It must be resolved before the
    // comparison, as the plain texts differ.
    EXPECT_FALSE(removeDirectory(q(fakeHome) + QStringLiteral("/docs/..")));
    EXPECT_FALSE(removeDirectory(q(dir.file("home")))); // holds the home folder
    EXPECT_TRUE(std::filesystem::exists(fakeHome / "docs" / "d"));
    // Folders below the home folder may be removed; the refusal covers the home folder itself and
    // those that contain it.
    EXPECT_TRUE(removeDirectory(q(fakeHome / "docs")));
    ::setenv("HOME", savedHome.c_str(), 1);

    EXPECT_FALSE(removeDirectory(QString()));
    EXPECT_FALSE(removeDirectory(QStringLiteral("   ")));
    EXPECT_FALSE(removeDirectory(QStringLiteral("/")));
    // This resolves to the root, like the "/" and "//" beside it.
    EXPECT_FALSE(removeDirectory(QStringLiteral("/tmp/..")));
    EXPECT_FALSE(removeDirectory(QStringLiteral("//")));
    EXPECT_EQ(classifyFileError(lastFileError()), FileErrorOutcome::AccessDenied);
    EXPECT_FALSE(removeDirectory(QStringLiteral("/proc"))); // a mount point
}

TEST(FileHelpers, FormatDateAndUtf8)
{
    // Day 5 and month 3 differ, so a swapped order is visible: true gives day first with dashes,
    // false month first with slashes.
    const QDateTime dt(QDate(2024, 3, 5), QTime(23, 59), Qt::UTC);
    EXPECT_EQ(formatDateTime(true, dt), QStringLiteral("05-03-2024"));
    EXPECT_EQ(formatDateTime(false, dt), QStringLiteral("03/05/2024"));
    // The expected literal is split because a hex escape takes every hex digit that follows, and
    // the c of "che" would be read as part of it.
    EXPECT_EQ(toUtf8StdString(QStringLiteral("K\u00fcche")),
        "K\xC3\xBC"
        "che");
    EXPECT_EQ(toUtf8StdString(QString()), "");
}

} // namespace

} // namespace file_helpers_test
} // namespace
