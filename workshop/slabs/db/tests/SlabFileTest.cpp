// Slab files and the folder identity: what a slab file keeps, which slab it reads as, what a
// damaged or foreign file gives, and one identity for a folder that two workstations open at once.

#include "workshop/slabs/db/SlabFile.h"

#include "base/xml/XmlArchive.h"
#include "testsupport/TestSupport.h"
#include "workshop/slabs/db/SequentialIdDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
namespace slab_file_test {

using namespace SlabInventoryModule;

// Checks the slab file format from in-memory content to packed bytes and back, then the locked
// files and the folder identity around it. The format tests start from richSlab, print it with
// printSlabFile, often unpack the XML to alter or inspect it, and parse the result. The
// SlabFileEntry tests work on real files in a temporary folder: a file is opened for edit first,
// then read or written through the entry. The identity tests use folders of their own, so no test
// depends on another.
QString qpath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// Lists the four corners once, without repeating the first; the last argument closes the curve.
Tqn::CompositeCurve2D rectangle(double x0, double y0, double x1, double y1)
{
    const std::vector<Tqn::Point2D> points { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } };
    return Tqn::CompositeCurve2D::polyline(points, true);
}

// Gives sixteen different bytes, 0x10, 0x17, 0x1E and so on up to 0x79, so a swapped or dropped
// byte shows. The leftover test spells the same bytes out as hex text, so the two must change
// together.
std::array<uint8_t, 16> folderIdentity()
{
    std::array<uint8_t, 16> guid {};
    for (size_t i = 0; i < guid.size(); ++i)
        guid[i] = static_cast<uint8_t>(0x10 + 7 * i);
    return guid;
}

// Fills the parts that the format tests compare. The tests also search its XML for literal values
// such as the image number 42 and the sold count 3, so changing a value here breaks those
// replacements.
SlabFileContent richSlab()
{
    SlabFileContent content;
    // Available, reserved and sold, in that order; three different counts make a swap visible.
    content.status = { 2, 1, 3 };
    content.imageNumber = 0x2a;
    Tqn::Slab& slab = content.slab;
    slab.id = slabId(folderIdentity(), 9);
    slab.name = "Bianco \xC3\xA9 1";
    slab.materialId = slabId(folderIdentity(), 77);
    Tqn::Property thickness;
    // Assigns only the SlabField part of the property, here Thickness with id 7, and leaves the
    // property's value at its default.
    static_cast<SlabField&>(thickness) = defaultSlabFields()[6];
    slab.properties.push_back(thickness);
    slab.contour = Tqn::SlabContour(rectangle(0, 0, 3000, 2000));
    slab.workingArea = Tqn::SlabContour(rectangle(20, 20, 2980, 1980));
    slab.defects.push_back(Tqn::SlabContour(rectangle(100, 100, 200, 150)));
    slab.referencePoints = { { 1, 2 }, { 2999.5, 0.25 } };
    slab.image = Tqn::PatternContour(
        Tqn::SlabContour(rectangle(0, 0, 3000, 2000)), nullptr, QTransform(2, 0, 0, 2, 5, 6), true);
    // The length is given explicitly: 8 signature bytes and 11 of text make 19. The data is no
    // real image, so the round trip holds only if the thumbnail is kept as plain bytes.
    content.thumbnail = QByteArray("\x89PNG\r\n\x1a\n-not-really", 19);
    return content;
}

TEST(SlabFileFormat, ASlabReadsBackWithEverythingItKeepsAndTheIdOfItsFileNotTheStoredOne)
{
    const SlabFileContent written = richSlab();
    const QByteArray bytes = printSlabFile(written);
    const std::string xml = Tqn::XmlArchive::unpack(bytes.toStdString());
    EXPECT_LT(xml.find("<status>"), xml.find("<imageId>42</imageId>")) << xml;
    EXPECT_LT(xml.find("<imageId>"), xml.find("<slab minVersion=\"2\" version=\"2\">")) << xml;
    EXPECT_LT(xml.find("<slab "), xml.find("<thumbnail>")) << xml;

    // Differs from the stored id, whose number is 9, so the read shows which of the two wins: the
    // id the caller derives from the file.
    const Tqn::LibraryId fileId = slabId(folderIdentity(), 31);
    const auto read = parseSlabFile(bytes, fileId);
    ASSERT_TRUE(read) << read.message().toStdString();
    EXPECT_EQ(read->status, written.status);
    EXPECT_EQ(read->imageNumber, 42);
    EXPECT_EQ(read->thumbnail, written.thumbnail);
    EXPECT_EQ(read->slab.id, fileId);
    EXPECT_EQ(read->slab.name, written.slab.name);
    EXPECT_EQ(read->slab.materialId, written.slab.materialId);
    EXPECT_EQ(read->slab.properties.size(), 1u);
    EXPECT_EQ(read->slab.defects.size(), 1u);
    EXPECT_EQ(read->slab.referencePoints.size(), 2u);
    EXPECT_TRUE(read->slab.image.isRepeating);
    EXPECT_EQ(read->slab.image.transformation, written.slab.image.transformation);
    // Everything else the slab record keeps, through its own writer: one more round changes nothing.
    SlabFileContent again = *read;
    // The id is the one part that reading replaces. With it put back, printing must give the same
    // bytes, which also covers the fields not compared above.
    again.slab.id = written.slab.id;
    EXPECT_EQ(printSlabFile(again), bytes);
}

// Changes the first occurrence only. Text that isn't found fails the test, as otherwise a row
// would go on with an undamaged file.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Packs the changed XML again, so that the damage reaches the checks of the slab's elements and
// isn't stopped at the archive layer.
QByteArray damagedSlab(const std::string& from, const std::string& to)
{
    const std::string xml = Tqn::XmlArchive::unpack(printSlabFile(richSlab()).toStdString());
    return QByteArray::fromStdString(Tqn::XmlArchive::save(replaced(xml, from, to)));
}

struct SlabDamageRow {
    const char* name;
    QByteArray bytes;
    const char* message;
};

class SlabFileDamage : public ::testing::TestWithParam<SlabDamageRow> { };

TEST_P(SlabFileDamage, IsReportedWithItsReason)
{
    const auto read = parseSlabFile(GetParam().bytes, slabId(folderIdentity(), 1));
    ASSERT_FALSE(read);
    EXPECT_EQ(read.message().toStdString(), GetParam().message);
}

// The rows go from the outside in: no bytes, bytes that are no archive, then a valid archive with
// one bad value or element. The image number's upper limit is one below the largest 32-bit signed
// integer. The last argument makes the row's name part of the test's name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(SharedFolder, SlabFileDamage,
    ::testing::Values(SlabDamageRow { "Empty", QByteArray(), "The slab file is empty." },
        SlabDamageRow { "ShorterThanAnArchive", QByteArray("abcd"), "Not a slab file (empty archive)." },
        SlabDamageRow { "NegativeImage", damagedSlab("<imageId>42", "<imageId>-4"),
            "The image number -4 is outside 0 to 2147483646." },
        SlabDamageRow {
            "NegativeCount", damagedSlab("<sold>3", "<sold>-3"), "A status count of the slab is negative." },
        SlabDamageRow { "NoThumbnail", damagedSlab("<thumbnail>", "<thumbnailx>"), "Missing element /thumbnail" }),
    [](const auto& row) { return std::string(row.param.name); });

// The thumbnail's text: every padding the writer makes, and text from elsewhere that is not in
// the writer's form (line breaks, stray characters, no padding), read as the general decoder
// reads it.
struct ThumbnailRow {
    const char* name;
    QByteArray text; // empty: the writer's own text of bytes
    QByteArray bytes; // what is written (replaced by text when there is one)
};

class ThumbnailText : public ::testing::TestWithParam<ThumbnailRow> { };

TEST_P(ThumbnailText, DecodesAsTheGeneralDecoderDoes)
{
    SlabFileContent content = richSlab();
    content.thumbnail = GetParam().bytes;
    QByteArray file = printSlabFile(content);
    // Rows with a text swap it in for what the writer made; the others test the writer's own
    // padding.
    if (!GetParam().text.isEmpty()) {
        const std::string xml = Tqn::XmlArchive::unpack(file.toStdString());
        // The opening tag is 11 characters long, so start is the first character of the text and
        // end the position just behind it.
        const size_t start = xml.find("<thumbnail>") + 11;
        const size_t end = xml.find("</thumbnail>");
        std::string changed = xml;
        changed.replace(start, end - start, GetParam().text.toStdString());
        file = QByteArray::fromStdString(Tqn::XmlArchive::save(changed));
    }
    const auto read = parseSlabFile(file, slabId(folderIdentity(), 1));
    ASSERT_TRUE(read) << read.message().toStdString();
    // The expected value for foreign text is whatever Qt's lenient base64 decoder makes of it, so
    // the reader may be faster than that decoder but not stricter or different.
    const QByteArray expected = GetParam().text.isEmpty() ? GetParam().bytes : QByteArray::fromBase64(GetParam().text);
    EXPECT_EQ(read->thumbnail, expected);
}

// 256 bytes are 85 groups of three and one byte over, so this text also ends in two pads.
QByteArray allByteValues()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(static_cast<char>(i));
    return bytes;
}

// Lengths of one, two and three bytes give two, one and no pads. In the rows with a text, the
// bytes "seed" are only a filler that gets replaced: the line break row must read as "abcdef" and
// the row without padding as "abcd".
INSTANTIATE_TEST_SUITE_P(Forms, ThumbnailText,
    ::testing::Values(ThumbnailRow { "Empty", QByteArray(), QByteArray() },
        ThumbnailRow { "OneByteTwoPads", QByteArray(), QByteArray("a") },
        ThumbnailRow { "TwoBytesOnePad", QByteArray(), QByteArray("ab") },
        ThumbnailRow { "ThreeBytesNoPad", QByteArray(), QByteArray("abc") },
        ThumbnailRow { "EveryByteValue", QByteArray(), allByteValues() },
        ThumbnailRow { "LineBreaks", QByteArray("YWJj\nZGVm"), QByteArray("seed") },
        ThumbnailRow { "NoPadding", QByteArray("YWJjZA"), QByteArray("seed") },
        ThumbnailRow { "StrayCharacter", QByteArray("YW*jZGVm"), QByteArray("seed") },
        ThumbnailRow { "PadInTheMiddle", QByteArray("YQ==YWJj"), QByteArray("seed") }),
    [](const auto& row) { return std::string(row.param.name); });

// Only minVersion rises to 3 while version stays 2, so the refusal rests on the minimum that the
// file demands of its reader.
TEST(SlabFileFormat, ANewerSlabVersionDoesNotRead)
{
    const auto read = parseSlabFile(damagedSlab("minVersion=\"2\"", "minVersion=\"3\""), slabId(folderIdentity(), 1));
    ASSERT_FALSE(read);
    EXPECT_EQ(read.message().toStdString(), "Element /slab/ needs a newer program (version 3)");
}

// Reads a file from the fuzz corpus in the source tree, which gives the tests input that isn't
// made by the current writer.
QByteArray seed(const char* name)
{
    const auto bytes = TqnTest::readFileBytes(TqnTest::sourceRoot() / "workshop/slabs/db/fuzz/corpus/slab_file" / name);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// A leftover's file names the slab it was cut from, after the four elements every slab file
// holds, so that a reader that knows only those passes it by; a slab file without it (every
// slab, and the leftovers stocked before it was kept) names none and is written as before.
TEST(SlabFileFormat, ALeftoverNamesTheSlabItWasCutFrom)
{
    SlabFileContent written = richSlab();
    written.leftoverOf = slabId(folderIdentity(), 5);
    const QByteArray bytes = printSlabFile(written);
    const std::string xml = Tqn::XmlArchive::unpack(bytes.toStdString());
    TqnTest::TempDir dir;
    const std::string path = dir.file("slab.xml").string();
    {
        // The file closes at the end of this block, so its content is written out before xmllint
        // opens it.
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The slab's elements stand side by side without a common root, which XML tools require,
        // so one is wrapped around them.
        file.write(("<file>" + xml + "</file>").c_str());
    }
    const auto xpath = [&](const char* expression) {
        const TqnTest::CheckerResult r = TqnTest::runChecker({ "xmllint", "--xpath", expression, path });
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::string out = r.output;
        // The tool ends its output with a line break, which would spoil the comparisons below.
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    };
    // Together these two lines fix the place of the new element: fifth and last, directly behind
    // the thumbnail.
    EXPECT_EQ(xpath("name(/file/*[last()])"), "leftoverOf");
    EXPECT_EQ(xpath("name(/file/*[4])"), "thumbnail");
    EXPECT_EQ(xpath("string(/file/leftoverOf/itemId)"), "5");
    EXPECT_EQ(xpath("string(/file/leftoverOf/libraryId)"), "10171E252C333A41484F565D646B7279");
    const auto read = parseSlabFile(bytes, slabId(folderIdentity(), 31));
    ASSERT_TRUE(read) << read.message().toStdString();
    EXPECT_EQ(read->leftoverOf, written.leftoverOf);
    SlabFileContent again = *read;
    again.slab.id = written.slab.id;
    EXPECT_EQ(printSlabFile(again), bytes);

    const auto plain = parseSlabFile(printSlabFile(richSlab()), slabId(folderIdentity(), 31));
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->leftoverOf.has_value());
    // Without a source slab the element is left out altogether, not written empty.
    EXPECT_EQ(Tqn::XmlArchive::unpack(printSlabFile(richSlab()).toStdString()).find("leftoverOf"), std::string::npos);
    const auto stocked = parseSlabFile(seed("rich"), slabId(folderIdentity(), 3));
    ASSERT_TRUE(stocked) << stocked.message().toStdString();
    EXPECT_FALSE(stocked->leftoverOf.has_value());

    // A damaged source id is reported, not taken for another slab.
    const std::string damaged = replaced(xml, "<leftoverOf><libraryId>10171E", "<leftoverOf><libraryId>10171");
    const auto broken
        = parseSlabFile(QByteArray::fromStdString(Tqn::XmlArchive::save(damaged)), slabId(folderIdentity(), 1));
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.message().toStdString(), "Malformed /leftoverOf/libraryId/ (expected [0-9A-F]{32})");
}

TEST(SlabFileFormat, AnOlderSlabTakesItsContourAsItsWorkingAreaAndPlainXmlIsRefused)
{
    const auto older = parseSlabFile(seed("version1"), slabId(folderIdentity(), 3));
    ASSERT_TRUE(older) << older.message().toStdString();
    EXPECT_EQ(older->slab.name, "older");
    ASSERT_FALSE(older->slab.workingArea.isEmpty());
    // The working area must equal the contour in number of pieces and in extent, since this old
    // version gives no working area of its own.
    EXPECT_EQ(older->slab.workingArea.curve().size(), older->slab.contour.curve().size());
    EXPECT_NEAR(older->slab.workingArea.boundingBox().xmax, 3000.0, 1e-9);
    EXPECT_FALSE(parseSlabFile(seed("plain_xml"), slabId(folderIdentity(), 3)));
}

TEST(SlabFileEntryTest, AFileCopiedToAnotherNumberReadsAsThatSlabAndADamagedOneKeepsTheLastRead)
{
    TqnTest::TempDir dir;
    const SequentialIdDir slabs(QDir(qpath(dir.path())), QString::fromLatin1(kSlabExtension));
    auto created = slabs.allocate(printSlabFile(richSlab()));
    ASSERT_TRUE(created);
    // Keeps the allocated file in the folder; the copy below needs it as its source.
    created->keep();
    // File names are the number as eight hex digits, so 12 is 0000000c.slab, the name used for the
    // overwrite below.
    const QString copy = slabs.filePath(12).absoluteFilePath();
    ASSERT_TRUE(QFile::copy(slabs.filePath(created->number()).absoluteFilePath(), copy));

    SlabFileEntry entry;
    // The entry's file must be open before read is called. From here on the entry holds the edit
    // lock.
    ASSERT_EQ(openForEdit(copy, entry.file), OpenOutcome::Opened);
    ASSERT_TRUE(entry.read(slabId(folderIdentity(), 12)));
    EXPECT_EQ(entry.content.slab.id.item, 12);
    EXPECT_EQ(entry.content.slab.name, richSlab().slab.name);

    // Empties the file while the entry still has it open; the edit lock doesn't stop a plain
    // write.
    TqnTest::writeFileBytes(dir.file("0000000c.slab"), "", 0);
    SlabFileEntry damaged;
    // The lock counts even within one process: a second open is Busy until the first holder
    // closes.
    ASSERT_EQ(openForEdit(copy, damaged.file), OpenOutcome::Busy);
    entry.file.close();
    ASSERT_EQ(openForEdit(copy, entry.file), OpenOutcome::Opened);
    const auto reread = entry.read(slabId(folderIdentity(), 12));
    // The failure carries the reason and the path of the file, while the content from the earlier
    // read stays in the entry.
    EXPECT_EQ(reread.message(), QStringLiteral("The slab file is empty."));
    EXPECT_EQ(reread.failure().where, copy);
    EXPECT_EQ(entry.content.slab.name, richSlab().slab.name);
    // Reading never changes the folder.
    EXPECT_EQ(QFileInfo(copy).size(), 0);
}

TEST(SlabFileEntryTest, ASaveReplacesTheFileWholeAndKeepsTheEditLock)
{
    TqnTest::TempDir dir;
    const SequentialIdDir slabs(QDir(qpath(dir.path())), QString::fromLatin1(kSlabExtension));
    auto created = slabs.allocate(printSlabFile(richSlab()));
    ASSERT_TRUE(created);
    SlabFileEntry entry;
    // Hands the open file over to the entry, so the entry holds the edit lock without opening the
    // file again.
    entry.file = created->release();
    const QString path = entry.file.path();
    ASSERT_TRUE(entry.read(slabId(folderIdentity(), 1)));
    entry.content.slab.name = "renamed";
    entry.content.status = { 0, 0, 1 };
    ASSERT_TRUE(entry.write());
    LockedFile other;
    // Busy after the write shows that the lock covers the replaced file too. A lock left on the
    // old file would let a second workstation in.
    EXPECT_EQ(openForEdit(path, other), OpenOutcome::Busy);
    // Reads past the entry, so the check sees what is on disk and not the entry's own content. The
    // edit lock doesn't keep plain readers out.
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const auto onDisk = parseSlabFile(raw.readAll(), slabId(folderIdentity(), 1));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->slab.name, "renamed");
    EXPECT_EQ(onDisk->status, (SlabStatusCounts { 0, 0, 1 }));
    // Hidden files are listed as well, so a temporary file left by the save would show here. Only
    // the number counter and the slab may remain.
    EXPECT_EQ(QDir(qpath(dir.path())).entryList(QDir::Files | QDir::Hidden),
        (QStringList { QStringLiteral(".slab.nextId"), QStringLiteral("00000001.slab") }));
}

struct GuidRow {
    const char* name;
    int bytes;
};

class DamagedGuid : public ::testing::TestWithParam<GuidRow> { };

// Slab ids contain the folder identity, so a new one in place of the damaged one would change the
// id of every slab in the folder. ensureFolderGuid therefore creates an identity only where there
// is no file and otherwise reports the damage; the unchanged size shows that the file was left
// alone.
TEST_P(DamagedGuid, CountsAsMissingAndIsNeverReplaced)
{
    TqnTest::TempDir dir;
    const std::string bytes(static_cast<size_t>(GetParam().bytes), '\x5a');
    TqnTest::writeFileBytes(dir.file(kGuidFileName), bytes.data(), bytes.size());
    EXPECT_FALSE(readFolderGuid(qpath(dir.path())));
    const auto ensured = ensureFolderGuid(qpath(dir.path()));
    EXPECT_EQ(ensured.message(), QStringLiteral("The identity file of the slab folder is damaged."));
    EXPECT_EQ(TqnTest::readFileBytes(dir.file(kGuidFileName)).size(), bytes.size());
}

// An identity has 16 bytes; the rows are one short, one over and none. An empty file counts as
// damaged, not as absent.
INSTANTIATE_TEST_SUITE_P(Lengths, DamagedGuid,
    ::testing::Values(GuidRow { "Fifteen", 15 }, GuidRow { "Seventeen", 17 }, GuidRow { "Empty", 0 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FolderGuid, ANewFolderGetsOneReadOnlyIdentityThatLaterConnectionsRead)
{
    TqnTest::TempDir dir;
    const auto made = ensureFolderGuid(qpath(dir.path()));
    ASSERT_TRUE(made) << made.message().toStdString();
    EXPECT_EQ(readFolderGuid(qpath(dir.path())), *made);
    // A second call returns the existing identity, so connecting again doesn't change the ids.
    EXPECT_EQ(ensureFolderGuid(qpath(dir.path())).value(), *made);
    struct stat st { };
    ASSERT_EQ(::stat(dir.file(kGuidFileName).c_str(), &st), 0);
    // Reading is allowed for everybody and writing for nobody, the owner included.
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_EQ(QDir(qpath(dir.path())).entryList(QDir::Files | QDir::Hidden),
        QStringList { QString::fromLatin1(kGuidFileName) });
}

} // namespace slab_file_test
} // namespace
