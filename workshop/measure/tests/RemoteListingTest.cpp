/*
 * Tests the parser that turns a device's directory listing into entries, and the name check
 * applied before a remote name may become a local path. The second argument chooses the format:
 * true for MLSD facts, false for the lines of LIST. A line can end up as an entry, as a skipped
 * name, as a malformed line or, like the folder itself, nowhere, and the tests check these
 * outcomes together.
 */
#include "workshop/measure/RemoteListing.h"

#include <gtest/gtest.h>

namespace {
namespace remote_listing_test {

using namespace TracelonModule;

struct NameRow {
    const char* label;
    const char16_t* name;
    bool accepted;
};

class RemoteName : public testing::TestWithParam<NameRow> { };

// Names that are special only as a whole are told apart from harmless ones: "." and ".." are
// refused while "..." passes.
TEST_P(RemoteName, IsCheckedBeforeItBecomesALocalPath)
{
    EXPECT_EQ(isAcceptableRemoteName(QString::fromUtf16(GetParam().name)), GetParam().accepted);
}

// U+FFFD is the character a decoder puts in place of bytes it cannot read, so such a name no
// longer matches the one on the device.
INSTANTIATE_TEST_SUITE_P(Names, RemoteName,
    testing::Values(NameRow { "plain", u"a.tqn8", true }, NameRow { "blanksAndUmlauts", u"Küche 2", true },
        NameRow { "threeDots", u"...", true }, NameRow { "empty", u"", false }, NameRow { "dot", u".", false },
        NameRow { "dotDot", u"..", false }, NameRow { "parentPath", u"../evil", false },
        NameRow { "slash", u"a/b", false }, NameRow { "backslash", u"a\\b", false },
        NameRow { "newline", u"a\nb", false }, NameRow { "delete", u"a\u007fb", false },
        NameRow { "undecodable", u"a\ufffd", false }),
    [](const testing::TestParamInfo<NameRow>& row) { return std::string(row.param.label); });

TEST(RemoteName, OverLongNameIsRefused)
{
    // The limit itself is still allowed; the first refused length is one above it.
    EXPECT_TRUE(isAcceptableRemoteName(QString(kMaxRemoteNameLength, QLatin1Char('x'))));
    EXPECT_FALSE(isAcceptableRemoteName(QString(kMaxRemoteNameLength + 1, QLatin1Char('x'))));
}

// Marks folders with a trailing slash, so one list comparison checks name, order and kind of the
// entries.
QStringList names(const RemoteListing& listing)
{
    QStringList out;
    for (const RemoteEntry& entry : listing.entries)
        out.append(entry.name + (entry.isDir ? QStringLiteral("/") : QString()));
    return out;
}

TEST(RemoteListing, MlsdGivesFoldersAndFilesAndSkipsUnsafeNames)
{
    // Lines end with CR LF here, so the bare line feed in "a\nb" belongs to the name. The folder
    // itself, its parent and the link are dropped without being counted. "Type=File" shows that
    // the case of facts does not matter.
    const RemoteListing listing = parseRemoteListing("type=cdir;modify=20240101120000; .\r\n"
                                                     "type=pdir; ..\r\n"
                                                     "type=dir;modify=20240101120000; P 1\r\n"
                                                     "Type=File;Size=12;modify=20240101120000; a.tqn8\r\n"
                                                     "type=file;size=3; ../evil\r\n"
                                                     "type=file;size=3; a/b\r\n"
                                                     "type=file;size=3; a\nb\r\n"
                                                     "type=OS.unix=slink:/x; link\r\n"
                                                     "no facts here\r\n"
                                                     "type=file;size=x; badsize\r\n",
        true);
    EXPECT_EQ(names(listing), (QStringList { QStringLiteral("P 1/"), QStringLiteral("a.tqn8") }));
    EXPECT_EQ(listing.entries.at(1).size, 12);
    EXPECT_EQ(
        listing.skipped, (QStringList { QStringLiteral("../evil"), QStringLiteral("a/b"), QStringLiteral("a\nb") }));
    // The line without facts and the one whose size is not a number.
    EXPECT_EQ(listing.malformedLines, 2);
}

TEST(RemoteListing, NameSplitByABareLineFeedIsRefusedWhole)
{
    // Servers that send listings in ASCII mode with bare LF line ends split such a name.
    const RemoteListing mlsd = parseRemoteListing("type=file;size=2; a.tqn8\n"
                                                  "type=file;size=2; a\nb\nc\n"
                                                  "type=file;size=2; z\n",
        true);
    // "b" and "c" carry no facts, so they are taken as the rest of the name begun on the line
    // before. The whole name is refused; keeping just "a" would name a file the device does not
    // have.
    EXPECT_EQ(names(mlsd), (QStringList { QStringLiteral("a.tqn8"), QStringLiteral("z") }));
    EXPECT_EQ(mlsd.skipped, QStringList { QStringLiteral("a\nb\nc") });
    EXPECT_EQ(mlsd.malformedLines, 0);

    const RemoteListing list = parseRemoteListing("-rw-r--r-- 1 u g 2 Jan 01 12:00 a\nb\n", false);
    EXPECT_TRUE(list.entries.empty());
    EXPECT_EQ(list.skipped, QStringList { QStringLiteral("a\nb") });
}

TEST(RemoteListing, UnixAndDosListLinesAreRead)
{
    const RemoteListing unix
        = parseRemoteListing("total 12\r\n"
                             "drwxr-xr-x    2 ftp      ftp          4096 Jan 01 12:00 P1\r\n"
                             "-rw-r--r--    1 ftp      ftp            12 Jan 01  2024 a  b.tqn8\r\n"
                             "lrwxrwxrwx    1 ftp      ftp             3 Jan 01 12:00 x -> y\r\n"
                             "-rw-r--r--    1 ftp      ftp            12 Jan 01 12:00 ..\r\n"
                             "-rw-r--r-- 1 ftp\r\n",
            false);
    // The two blanks inside "a  b.tqn8" have to survive, so the name cannot be rebuilt from words
    // split at blanks. The "total" line and the link give no entry and are not malformed; the line
    // cut off after the owner is.
    EXPECT_EQ(names(unix), (QStringList { QStringLiteral("P1/"), QStringLiteral("a  b.tqn8") }));
    EXPECT_EQ(unix.malformedLines, 1);

    const RemoteListing dos = parseRemoteListing("01-01-24  12:00PM       <DIR>          P1\n"
                                                 "01-01-24  12:00PM                  12 info.tqpa\n",
        false);
    EXPECT_EQ(names(dos), (QStringList { QStringLiteral("P1/"), QStringLiteral("info.tqpa") }));
    // DOS lines hold either "<DIR>" or the size in the same column, so the size is read from there
    // for files only.
    EXPECT_EQ(dos.entries.at(1).size, 12);
}

TEST(RemoteListing, EmptyAndGarbageGiveNoEntries)
{
    EXPECT_TRUE(parseRemoteListing({}, true).entries.empty());
    // The length is given because the bytes are not meant as text. The two malformed lines are the
    // one before the first line end and ";;;"; the empty line between them does not count.
    const RemoteListing garbage = parseRemoteListing(QByteArray("\x01\x02 \xff\r\n\r\n;;;", 11), false);
    EXPECT_TRUE(garbage.entries.empty());
    EXPECT_EQ(garbage.malformedLines, 2);
}

} // namespace remote_listing_test
} // namespace
