// The nesting file: a full file written, read and written again to the same bytes; the
// older forms kept as plain XML and archived here; the damage that makes a read fail and
// leaves the caller's values alone; the parts a reader may leave out.

#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtGui/QImage>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "NestTestSupport.h"
#include "base/xml/XmlArchive.h"
#include "workshop/nesting/model/NestingFile.h"

namespace {
namespace nesting_file_test {

using namespace NestTest;
using NestingModule::NestingFileParts;
using NestingModule::readNestingFile;
using NestingModule::writeNestingFile;

// Ignores the slab: the tests ask whether a picture arrived, not which one.
QImage redPicture(const Slab&)
{
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

// The damage rows below search the written text of this nesting, so a change to its numbers, files
// or overlaps must be carried over to the strings they look for.
Nesting twoPieceNesting()
{
    Nesting n;
    n.addSlab(slabOf(1000, 800));
    const Sketch sketch = sketchOf({ rectangleChain(0, 0, 100, 80) });
    // One file object for both pieces, which therefore end up in a single design with a single
    // file.
    const auto file = std::make_shared<const NestingInputFile>(NestingInputFile { "jobs/kitchen.tqnsketch" });
    n.addItem(file, shapeOf(sketch, "top"), areaOf(sketch, CuttingTool::mill(3)));
    n.addItem(file, shapeOf(sketch, "splash"), areaOf(sketch, CuttingTool::saw(4, 200, 0, 1)));
    n.setItemTransformation(0, Transformation2D::translation({ 100, 100 }));
    // Overlapping the first: the overlap data travels with the file.
    n.setItemTransformation(1, Transformation2D::translation({ 150.25, 120.5 }));
    return n;
}

// The offset differs in x and y, so a reader that swapped the two would be noticed.
SketchList oneSawLayout()
{
    SketchList list;
    list.add(std::make_shared<Sketch>(sketchOf({ rectangleChain(0, 0, 1000, 800) })), "slab 1");
    list.elements[0].transformation = Transformation2D::translation({ 7, 8 });
    return list;
}

// Returned afresh on each call and compared by value after reading.
std::vector<Property> someProperties()
{
    Property p;
    p.name = "Customer";
    p.fieldId = 3;
    p.type = 15;
    p.value = Value::fromDecimal(12.5);
    return { p };
}

std::vector<CustomItem> someCustomItems()
{
    CustomItem item;
    item.name = "Sealing";
    item.id.item = 41;
    item.quantity = 3;
    return { item };
}

// A failed write turns into an empty array here, which is why the round trip first asserts that
// the bytes are not empty.
QByteArray fullFile()
{
    return writeNestingFile(twoPieceNesting(), oneSawLayout(), someProperties(), someCustomItems()).valueOr({});
}

// The failure's text, for matching a reason.
std::string reasonOf(const Result<void>& result)
{
    // A successful result is passed in as well; such rows look for an empty text, which any
    // message contains.
    return result.message().toStdString();
}

// A fixture's plain XML, archived as a file stores it.
QByteArray archivedFixture(const char* name)
{
    QFile file(QStringLiteral(TQN_TEST_DATA_DIR "/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const std::string archived = XmlArchive::save(file.readAll().toStdString());
    return QByteArray(archived.data(), static_cast<qsizetype>(archived.size()));
}

// One target for every part a reader can fill. A new one starts empty, so whatever it holds after
// a read came from the file.
struct Everything {
    Nesting nesting;
    SketchList sawLayouts;
    std::vector<Property> properties;
    std::vector<CustomItem> customItems;
    std::vector<CuttingOperationPtr> operations;

    // Hands out pointers into this object, which must outlive the read. The order matters, as
    // other tests fill the same list by position; a null pointer, or one left off at the end,
    // means that the part is not wanted.
    NestingFileParts parts() { return { &nesting, &sawLayouts, &properties, &customItems, &operations }; }
};

// Checks the values one by one and then the bytes, so a value lost in both reading and writing is
// still found by the first half.
TEST(NestingFile, AFullFileReadsBackAndWritesTheSameBytes)
{
    const QByteArray first = fullFile();
    ASSERT_FALSE(first.isEmpty());
    Everything back;
    ASSERT_TRUE(readNestingFile(first, &redPicture, back.parts()).ok());
    const Nesting original = twoPieceNesting();
    ASSERT_EQ(back.nesting.items.size(), 2u);
    ASSERT_EQ(back.nesting.slabs.size(), 1u);
    // 150.25 is a whole number of quarters and so exact in binary, which allows an exact
    // comparison.
    EXPECT_EQ(back.nesting.items[1]->transformation.m02, 150.25);
    EXPECT_EQ(back.nesting.items[1]->shape->name(), "splash");
    // Compared with a freshly built nesting, which worked out its overlaps itself. The pieces span
    // 100 to 200 and 150.25 to 250.25 in x, 100 to 180 and 120.5 to 200.5 in y, so they share
    // 49.75 by 59.5.
    EXPECT_EQ(back.nesting.overlappedItems, original.overlappedItems);
    EXPECT_TRUE(back.nesting.hasOverlaps());
    EXPECT_EQ(back.nesting.designs.size(), 1u);
    EXPECT_EQ(back.nesting.designs[0]->files[0]->path, "jobs/kitchen.tqnsketch");
    // The slab picture comes from the caller's provider.
    EXPECT_FALSE(back.nesting.slabs[0]->slab->image.picture == nullptr);
    // One mill and one saw, each used by one piece.
    EXPECT_EQ(back.operations.size(), 2u);
    ASSERT_EQ(back.sawLayouts.elements.size(), 1u);
    EXPECT_EQ(back.sawLayouts.elements[0].name, "slab 1");
    EXPECT_EQ(back.sawLayouts.elements[0].transformation.m12, 8.0);
    EXPECT_EQ(back.properties, someProperties());
    EXPECT_EQ(back.customItems, someCustomItems());

    // Written from the values just read, not from the originals, so equal bytes show that reading
    // lost nothing the writer stores and kept its order.
    const Result<QByteArray> second
        = writeNestingFile(back.nesting, back.sawLayouts, back.properties, back.customItems);
    ASSERT_TRUE(second.ok()) << second.message().toStdString();
    EXPECT_EQ(*second, first);
}

// Looks at the stored text without the reader, so a mistake made alike in writer and reader cannot
// hide.
TEST(NestingFile, TheFourElementsStandAtTheTopInOrder)
{
    const QByteArray bytes = fullFile();
    const XmlArchive archive(bytes.toStdString());
    std::vector<std::string> names;
    // Walks the top level in document order, which makes the comparison below a check of the order
    // as well as of the names.
    for (const XmlNode* n = archive.document().first_node(); n != nullptr; n = n->next_sibling())
        names.emplace_back(n->name(), n->name_size());
    EXPECT_EQ(names, (std::vector<std::string> { "nesting", "sawLayouts", "properties", "customItems" }));
    const XmlNode* nesting = archive.document().first_node();
    ASSERT_NE(nesting->first_attribute(), nullptr);
    // The reader compares this number with what it supports before it takes the rest; the row with
    // version 7 below changes just this attribute.
    EXPECT_EQ(std::string(nesting->first_attribute()->name()), "minVersion");
    EXPECT_EQ(std::string(nesting->first_attribute()->value()), "4");
    EXPECT_EQ(std::string(nesting->last_attribute()->value()), "6");
}

// A bad number is refused while writing, since a file holding it could not be read again: the rows
// below show the reader turning down both nan and inf.
TEST(NestingFile, AValueThatCannotBeWrittenGivesNoBytes)
{
    Nesting n = twoPieceNesting();
    // The message counts pieces from one, so the item at index 0 is reported as piece 1.
    n.items[0].write().transformation.m02 = std::numeric_limits<double>::quiet_NaN();
    const Result<QByteArray> piece = writeNestingFile(n, {}, {}, {});
    EXPECT_FALSE(piece.ok());
    EXPECT_EQ(piece.message(), QStringLiteral("Piece 1 is placed by a value that is not a number"));
    Nesting far = twoPieceNesting();
    // Infinity is refused with the same words as NaN.
    far.slabs[0].write().translation.x = std::numeric_limits<double>::infinity();
    const Result<QByteArray> slab = writeNestingFile(far, {}, {}, {});
    EXPECT_FALSE(slab.ok());
    EXPECT_EQ(slab.message(), QStringLiteral("Slab 1 is placed by a value that is not a number"));
}

// The text of a good file changed before it is archived again.
using Damage = std::function<std::string(std::string)>;

// Touches the first match alone: in the full file "<m02>100</m02>" belongs to the first piece. A
// text that is not found fails the test, because the undamaged file would otherwise read well and
// the row would fail for a misleading reason.
std::string replaceFirst(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// One way to spoil a file and the words expected in the failure, so that a file refused for
// another cause does not pass.
struct BadFileRow {
    const char* name;
    // A function and not the bytes themselves, so that the file is written when the row's test
    // runs and not while the list of rows is put together.
    std::function<QByteArray()> bytes;
    // Part of the failure's text.
    const char* reason;
};

// Unpacks the file, changes its XML and packs it again. The archive around it is intact, so the
// reader gets past unpacking and fails on the content.
QByteArray damagedText(const Damage& damage)
{
    const std::string text = XmlArchive::unpack(fullFile().toStdString());
    const std::string archived = XmlArchive::save(damage(text));
    return QByteArray(archived.data(), static_cast<qsizetype>(archived.size()));
}

class BadFiles : public ::testing::TestWithParam<BadFileRow> { };

// The target holds two pieces and a custom item beforehand. A reader that filled its targets as it
// went would have changed some of them by the time it met the damage.
TEST_P(BadFiles, FailAndLeaveTheCallersValuesAlone)
{
    Everything target;
    target.nesting = twoPieceNesting();
    target.customItems = someCustomItems();
    const Result<void> read = readNestingFile(GetParam().bytes(), &redPicture, target.parts());
    EXPECT_FALSE(read.ok());
    EXPECT_THAT(reasonOf(read), ::testing::HasSubstr(GetParam().reason));
    EXPECT_EQ(target.nesting.items.size(), 2u);
    EXPECT_EQ(target.customItems, someCustomItems());
    // Tells most in the row without custom items: there the saw layouts stand undamaged earlier in
    // the file, yet they must not be handed over, because a later part is missing.
    EXPECT_TRUE(target.sawLayouts.elements.empty());
}

// The first four rows spoil the archive itself, the others the XML inside it. A reason that names
// an element gives its full path, down to the member of the list at fault.
INSTANTIATE_TEST_SUITE_P(Rows, BadFiles,
    ::testing::Values(BadFileRow { "noBytes", [] { return QByteArray(); }, "empty archive" },
        BadFileRow { "fourBytes", [] { return fullFile().left(4); }, "empty archive" },
        BadFileRow { "truncated", [] { return fullFile().left(fullFile().size() / 2); }, "bad allocation" },
        BadFileRow { "byteFlippedInTheStream",
            [] {
                QByteArray b = fullFile();
                // Exclusive or with a value other than zero changes the byte whatever it was, so
                // the damage cannot turn out to be none.
                b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x5A);
                return b;
            },
            "bad allocation" },
        BadFileRow {
            "notXml", [] { return damagedText([](std::string) { return std::string("<nesting"); }); }, "expected >" },
        BadFileRow { "tooNew",
            [] {
                // Raises the required version to 7, above the 6 that this writer puts in the
                // element's last attribute.
                return damagedText(
                    [](std::string text) { return replaceFirst(text, "minVersion=\"4\"", "minVersion=\"7\""); });
            },
            "Element /nesting/ needs a newer program (version 7)" },
        BadFileRow { "notANumber",
            [] {
                // The 100 is the x offset of the first piece. Common number parsers accept "nan"
                // as a value, so the reader needs a check of its own.
                return damagedText(
                    [](std::string text) { return replaceFirst(text, "<m02>100</m02>", "<m02>nan</m02>"); });
            },
            "Malformed /nesting/items/elem/transformation/m02/" },
        BadFileRow { "infinite",
            [] {
                // The same for infinity, which a test for NaN alone would let through.
                return damagedText(
                    [](std::string text) { return replaceFirst(text, "<m02>100</m02>", "<m02>inf</m02>"); });
            },
            "Malformed /nesting/items/elem/transformation/m02/" },
        BadFileRow { "fileIndexOutsideTheList",
            [] {
                // Both pieces share one input file, so 0 is the sole valid index and 1 is the
                // first one past the end.
                return damagedText([](std::string text) {
                    return replaceFirst(text, "<fileIndex>0</fileIndex>", "<fileIndex>1</fileIndex>");
                });
            },
            "Malformed /nesting/items/elem/fileIndex/ (expected an index into its list)" },
        BadFileRow { "overlapMemberOutsideTheItems",
            [] {
                // The list has one entry for each piece, holding the pieces it overlaps: the first
                // names piece 1. With two items, 9 points at nothing.
                return damagedText([](std::string text) {
                    return replaceFirst(text, "<overlappedItems size=\"2\"><elem size=\"1\"><elem>1</elem>",
                        "<overlappedItems size=\"2\"><elem size=\"1\"><elem>9</elem>");
                });
            },
            "Malformed /nesting/overlappedItems/elem/elem/ (expected an index into its list)" },
        BadFileRow { "customItemsMissing",
            [] { return damagedText([](std::string text) { return text.substr(0, text.find("<customItems")); }); },
            "Missing element /customItems" }),
    [](const ::testing::TestParamInfo<BadFileRow>& row) { return std::string(row.param.name); });

// A stored older file, whether its nesting can still be read, and either the values or the failure
// to expect.
struct FixtureRow {
    const char* name;
    const char* file;
    // Whether the nesting part reads.
    bool nestingReads;
    // Left empty in rows whose nesting does not read; calling an empty function would throw, so
    // the test calls it for the readable ones alone.
    std::function<void(const Everything&)> check;
    // Part of the failure's text; empty for a file that reads.
    const char* reason = "";
};

class OlderFiles : public ::testing::TestWithParam<FixtureRow> { };

// Reads each file twice: once for all its parts, then for the saw layouts and custom items alone.
TEST_P(OlderFiles, ReadAsTheirVersionSays)
{
    const QByteArray bytes = archivedFixture(GetParam().file);
    Everything back;
    const Result<void> read = readNestingFile(bytes, &redPicture, back.parts());
    EXPECT_EQ(read.ok(), GetParam().nestingReads) << reasonOf(read);
    EXPECT_THAT(reasonOf(read), ::testing::HasSubstr(GetParam().reason));
    if (GetParam().nestingReads)
        GetParam().check(back);
    // Saw layouts alone read from every one of them, even from a nesting this reader refuses.
    Everything layouts;
    // With no nesting asked for, no slab picture is needed either, so the provider stays empty.
    // The null entries skip the nesting and the properties.
    EXPECT_TRUE(readNestingFile(bytes, {}, { nullptr, &layouts.sawLayouts, nullptr, &layouts.customItems }).ok());
    EXPECT_EQ(layouts.customItems.size(), 1u);
}

// Covers files that read after conversion and files refused for their version. The conversions add
// what the old form lacks: a design for the piece's file, and a mill for a cutting offset given as
// a bare number.
INSTANTIATE_TEST_SUITE_P(Rows, OlderFiles,
    ::testing::Values(FixtureRow { "pieceNamedByProjectGetsADesign", "item_version1.dvnx.xml", true,
                          [](const Everything& e) {
                              ASSERT_EQ(e.nesting.designs.size(), 2u);
                              EXPECT_EQ(e.nesting.designs[1]->name, "Design 2");
                              ASSERT_EQ(e.nesting.designs[1]->files.size(), 1u);
                              EXPECT_EQ(e.nesting.designs[1]->files[0]->path, "q/m");
                              // The same object and not just an equal path: the piece and its
                              // design must share the file.
                              EXPECT_EQ(e.nesting.items[0]->file, e.nesting.designs[1]->files[0]);
                              // Turned by 0.5 about the box centre (50, 40), then moved by (100, 100).
                              const Transformation2D& placed = e.nesting.items[0]->transformation;
                              // A turn about (50, 40) moves the origin, so the offsets mix both
                              // coordinates: x is 0.479 * 40 + 0.122 * 50 + 100 = 125.30 and y is
                              // 0.122 * 40 - 0.479 * 50 + 100 = 80.93.
                              const double co = std::cos(0.5), si = std::sin(0.5);
                              EXPECT_NEAR(placed.m02, si * 40 + (1 - co) * 50 + 100, 1e-12);
                              EXPECT_NEAR(placed.m12, (1 - co) * 40 - si * 50 + 100, 1e-12);
                              // The file's mill and the one made for the offset of 4.
                              ASSERT_EQ(e.operations.size(), 2u);
                              EXPECT_EQ(e.operations[1]->tool.kind(), CuttingTool::Kind::Mill);
                              // The offset is the full width of the slot, so the mill gets half of
                              // it as its radius.
                              EXPECT_DOUBLE_EQ(e.operations[1]->tool.radius(), 2.0);
                          } },
        FixtureRow { "pieceOfVersion3InANestingOfVersion5", "item_version3.dvnx.xml", true,
            [](const Everything& e) {
                ASSERT_EQ(e.nesting.items.size(), 1u);
                const Transformation2D& placed = e.nesting.items[0]->transformation;
                // No turn is involved, so the matrix is compared exactly.
                EXPECT_EQ(placed.m00, 1.0);
                EXPECT_EQ(placed.m01, 0.0);
                EXPECT_EQ(placed.m02, 10.0);
                EXPECT_EQ(placed.m12, 20.0);
                EXPECT_EQ(e.nesting.items[0]->file->path, "p/m");
                EXPECT_EQ(e.nesting.designs.size(), 1u);
                // No operation list in version 5: only the mill made for the offset.
                ASSERT_EQ(e.operations.size(), 1u);
                EXPECT_DOUBLE_EQ(e.operations[0]->tool.radius(), 2.0);
                // The cutting area must point at the very operation handed out in the list, so
                // that both speak of one object.
                EXPECT_EQ(e.nesting.items[0]->cuttingArea->defaultOperation(), e.operations[0]);
            } },
        FixtureRow { "nestingOfVersion3", "nesting_version3.dvnx.xml", false, {},
            "Malformed /nesting/version (expected version not supported)" },
        FixtureRow { "nestingNeedingANewerReader", "nesting_minversion7.dvnx.xml", false, {},
            "Element /nesting/ needs a newer program (version 7)" }),
    [](const ::testing::TestParamInfo<FixtureRow>& row) { return std::string(row.param.name); });

// Writes and reads under a locale with a decimal comma, set for the C library and for Qt, since
// number conversion could go through either.
TEST(NestingFile, NumbersIgnoreTheLocale)
{
    // Copied into a string, because a later setlocale call may overwrite the text that the
    // returned pointer refers to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no comma-decimal locale";
    // Takes the default in force now, to be put back below.
    const QLocale qtBefore;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QByteArray bytes = fullFile();
    Nesting back;
    const bool read = readNestingFile(bytes, {}, { &back }).ok();
    // Both locales are restored before the first check: a failing ASSERT leaves the function at
    // once and would pass the German settings on to the tests that follow.
    QLocale::setDefault(qtBefore);
    std::setlocale(LC_NUMERIC, before.c_str());
    // Looks at the stored text too: a writer and a reader that both used the comma would agree
    // with each other and still give a file that is wrong elsewhere.
    EXPECT_NE(XmlArchive::unpack(bytes.toStdString()).find("<m02>150.25</m02>"), std::string::npos);
    ASSERT_TRUE(read);
    EXPECT_EQ(back.items[1]->transformation.m02, 150.25);
}

// The same damaged bytes are read twice, once without and once with the damaged part asked for.
TEST(NestingFile, OnlyThePartsAskedForAreNeeded)
{
    // A file whose properties element is damaged still gives its nesting.
    const QByteArray bytes
        = damagedText([](std::string text) { return replaceFirst(text, "<properties size=\"1\">", "<properties>"); });
    Nesting nesting;
    EXPECT_TRUE(readNestingFile(bytes, {}, { &nesting }).ok());
    EXPECT_EQ(nesting.items.size(), 2u);
    std::vector<Property> properties;
    // Properties are the third entry, so two null pointers stand before them. Now the missing size
    // counts, and the message gives its path.
    const Result<void> read = readNestingFile(bytes, {}, { nullptr, nullptr, &properties });
    EXPECT_FALSE(read.ok());
    EXPECT_THAT(reasonOf(read), ::testing::HasSubstr("Missing attribute /properties/size"));
}

} // namespace nesting_file_test
} // namespace
