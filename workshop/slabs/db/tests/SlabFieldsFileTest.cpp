// The field definitions file: its stored form, the ids new fields receive, the edit lock that
// moves with a save, and the checks a file from a share must pass.

#include "workshop/slabs/db/SlabFieldsFile.h"

#include "base/xml/XmlArchive.h"
#include "testsupport/TestSupport.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {
namespace slab_fields_file_test {

using namespace SlabInventoryModule;

// A field of a user's own. isVisible is false because a file without that element reads as
// visible: if the flag were lost in storage, the comparison after reading back would fail.
SlabField ownField(const char* name, int32_t id, int32_t type = 3)
{
    SlabField field;
    field.name = name;
    field.fieldId = id;
    field.type = type;
    field.isMandatory = true;
    field.isEditable = false;
    field.isVisible = false;
    return field;
}

// Packs any XML text as an archive without going through printSlabFields(), so that tests can feed
// the parser documents the writer would not produce.
QByteArray archived(const std::string& xml)
{
    return QByteArray::fromStdString(Tqn::XmlArchive::save(xml));
}

// The id and type are strings so that a row can hold numbers that do not fit the field's own type.
// An empty "visible" leaves the element out altogether.
std::string fieldXml(const std::string& id, const std::string& type, const std::string& name = "Quarry",
    const std::string& visible = "<isVisible>1</isVisible>")
{
    return "<elem><name>" + name + "</name><fieldId>" + id + "</fieldId><type>" + type
        + "</type><isMandatory>0</isMandatory><isEditable>1</isEditable>" + visible + "</elem>";
}

// The size is fixed at 1, so elems has to be exactly one element. An empty "next" gives a document
// without the next id.
std::string documentXml(const std::string& elems, const std::string& next = "<nextFieldId>1002</nextFieldId>")
{
    return "<fields size=\"1\">" + elems + "</fields>" + next;
}

QString qpath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

TEST(SlabFieldsFormat, TheStoredDocumentListsTheFieldsThenTheNextIdAndReadsBack)
{
    SlabFieldsContent content;
    content.fields = defaultSlabFields();
    // The name ends in a two-byte UTF-8 character, so the round trip also covers text outside
    // ASCII.
    content.fields.push_back(ownField("Quarry \xC3\xA9", 1001, 18));
    content.nextFieldId = 1002;
    const QByteArray bytes = printSlabFields(content);
    const std::string xml = Tqn::XmlArchive::unpack(bytes.toStdString());
    // Ten standard fields and the one added above make 11.
    EXPECT_NE(xml.find("<fields size=\"11\">"), std::string::npos) << xml;
    EXPECT_LT(xml.find("</fields>"), xml.find("<nextFieldId>1002</nextFieldId>")) << xml;
    EXPECT_EQ(xml.find("version"), std::string::npos) << xml;
    const auto read = parseSlabFields(bytes);
    ASSERT_TRUE(read) << read.message().toStdString();
    EXPECT_EQ(*read, content);
}

TEST(SlabFieldsFormat, AFieldWithoutVisibilityReadsAsVisible)
{
    const auto read = parseSlabFields(archived(documentXml(fieldXml("1001", "3", "Quarry", ""))));
    ASSERT_TRUE(read) << read.message().toStdString();
    ASSERT_EQ(read->fields.size(), 1u);
    EXPECT_TRUE(read->fields[0].isVisible);
    EXPECT_EQ(read->nextFieldId, 1002);
}

TEST(SlabFieldsFormat, AFileArchivedOutsideOurWriterReadsAsTheStandardFields)
{
    const auto bytes
        = TqnTest::readFileBytes(TqnTest::sourceRoot() / "workshop/slabs/db/fuzz/corpus/slab_fields/defaults");
    const auto read = parseSlabFields(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    ASSERT_TRUE(read) << read.message().toStdString();
    EXPECT_EQ(read->fields, defaultSlabFields());
    EXPECT_EQ(read->nextFieldId, kFirstOwnFieldId);
}

// A damaged input and the exact message the parser must give for it.
struct DamageRow {
    const char* name;
    QByteArray bytes;
    const char* message;
};

class SlabFieldsDamage : public ::testing::TestWithParam<DamageRow> { };

TEST_P(SlabFieldsDamage, IsRefusedWithTheReasonAndNothingReadIsKept)
{
    const auto read = parseSlabFields(GetParam().bytes);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.message().toStdString(), GetParam().message);
}

// One byte over the limit: the limit is 1024, so this name has 1025.
const std::string kLongName(kMaxFieldNameBytes + 1, 'n');

// The numeric rows sit just outside the accepted ranges. Field ids end at 2147483646, one below
// the largest 32-bit number, so that the next id after the last one, 2147483647, still fits. The
// id 4294967297 is 2^32 + 1 and would turn into a valid 1 if it were cut to 32 bits before the
// check; the message must show the full number. The rows with missing elements expect the path of
// the element, which tells where the document breaks.
INSTANTIATE_TEST_SUITE_P(SharedFile, SlabFieldsDamage,
    ::testing::Values(DamageRow { "Empty", QByteArray(), "The field definitions file is empty." },
        DamageRow {
            "FieldIdZero", archived(documentXml(fieldXml("0", "3"))), "The field id 0 is outside 1 to 2147483646." },
        DamageRow { "FieldIdPastTheLastNumber", archived(documentXml(fieldXml("2147483647", "3"))),
            "The field id 2147483647 is outside 1 to 2147483646." },
        DamageRow { "FieldIdBeyond32Bits", archived(documentXml(fieldXml("4294967297", "3"))),
            "The field id 4294967297 is outside 1 to 2147483646." },
        DamageRow {
            "NegativeType", archived(documentXml(fieldXml("1001", "-1"))), "The field type -1 is outside 0 to 19." },
        DamageRow {
            "TypeTwenty", archived(documentXml(fieldXml("1001", "20"))), "The field type 20 is outside 0 to 19." },
        DamageRow { "OverlongName", archived(documentXml(fieldXml("1001", "3", kLongName))),
            "The name of field 1001 is longer than 1024 bytes." },
        DamageRow { "NextIdNegative", archived(documentXml(fieldXml("1001", "3"), "<nextFieldId>-5</nextFieldId>")),
            "The next field id -5 is outside 1 to 2147483647." },
        DamageRow { "NoNextId", archived(documentXml(fieldXml("1001", "3"), "")), "Missing element /nextFieldId" },
        DamageRow { "NoFieldId", archived("<fields size=\"1\"><elem><name>a</name><type>3</type></elem></fields>"),
            "Missing element /fields/elem/fieldId" },
        DamageRow {
            "NotAnArchive", QByteArray("not a field file at all"), "Not a field definitions file (bad allocation)." }),
    [](const auto& row) { return std::string(row.param.name); });

class SlabFieldsFileTest : public ::testing::Test {
protected:
    TqnTest::TempDir dir;
    // Initialised from dir, which therefore has to be declared before it.
    QString path = qpath(dir.file(kFieldsFileName));
};

// New ids are handed out from nextFieldId in list order, and a field that has an id keeps it.
// Starting at 1005, "first" gets 1005, "kept" stays 1003, "second" gets 1006, and the counter ends
// at 1007. The indexes start at 10 because the ten standard fields come first.
TEST_F(SlabFieldsFileTest, NewFieldsReceiveConsecutiveIdsInListOrder)
{
    SlabFieldsFile file;
    SlabFieldsContent start;
    start.nextFieldId = 1005;
    ASSERT_TRUE(file.create(path, start));
    std::vector<SlabField> fields = defaultSlabFields();
    fields.push_back(ownField("first", kNewFieldId));
    fields.push_back(ownField("kept", 1003));
    fields.push_back(ownField("second", kNewFieldId));
    ASSERT_TRUE(file.setFields(fields));
    EXPECT_EQ(file.fields()[10].fieldId, 1005);
    EXPECT_EQ(file.fields()[11].fieldId, 1003);
    EXPECT_EQ(file.fields()[12].fieldId, 1006);
    EXPECT_EQ(file.nextFieldId(), 1007);
}

TEST_F(SlabFieldsFileTest, IdsThatWouldRunOutAreRefusedAndNothingChanges)
{
    SlabFieldsFile file;
    SlabFieldsContent start;
    start.nextFieldId = kMaxFileNumber;
    ASSERT_TRUE(file.create(path, start));
    // Two ids are needed and the counter is at its end. The list is refused as a whole: neither
    // field is taken over and the counter does not move, so no half-numbered list can be saved.
    const auto set = file.setFields({ ownField("a", kNewFieldId), ownField("b", kNewFieldId) });
    EXPECT_EQ(set.message(), QStringLiteral("No free field id is left."));
    EXPECT_TRUE(file.fields().empty());
    EXPECT_EQ(file.nextFieldId(), kMaxFileNumber);
}

TEST_F(SlabFieldsFileTest, AShorterListLeavesNoBytesOfTheOldContent)
{
    SlabFieldsFile file;
    SlabFieldsContent longer;
    longer.fields = defaultSlabFields();
    ASSERT_TRUE(file.create(path, longer));
    // setFields() changes the content in memory; the file follows with write().
    ASSERT_TRUE(file.setFields({ ownField("only", kNewFieldId) }));
    ASSERT_TRUE(file.write());
    const auto read = SlabFieldsFile::load(path);
    ASSERT_TRUE(read) << read.message().toStdString();
    EXPECT_EQ(*read, file.content());
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // Compares the raw bytes, because a parser might pass over remains of the ten-field content
    // behind a shorter document.
    EXPECT_EQ(raw.readAll(), printSlabFields(file.content()));
}

// An empty file must not pass for a list without fields, since saving that list would remove the
// definitions for everyone. The failure carries the general text for the user and the path of the
// file separately.
TEST_F(SlabFieldsFileTest, AnEmptyFileIsAFailureNamingTheFileNotAnEmptyList)
{
    QFile empty(path);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    const auto read = SlabFieldsFile::load(path);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.message(), cannotReadFieldsText());
    EXPECT_EQ(read.failure().where, path);

    SlabFieldsFile file;
    // Opening for edit does not look at the content, so it succeeds here; the emptiness comes up
    // in read().
    ASSERT_EQ(file.openForEdit(path), OpenOutcome::Opened);
    EXPECT_EQ(file.read().message(), cannotReadFieldsText());
}

TEST_F(SlabFieldsFileTest, ADamagedFileKeepsWhatWasReadBefore)
{
    SlabFieldsFile file;
    SlabFieldsContent content;
    content.fields = defaultSlabFields();
    ASSERT_TRUE(file.create(path, content));
    ASSERT_TRUE(file.read());
    // The file is overwritten under the open object, as damage from outside would do it. The
    // failed read() must leave the fields of the last good one in place.
    TqnTest::writeFileBytes(dir.file(kFieldsFileName), "garbage", 7);
    EXPECT_EQ(file.read().message(), cannotReadFieldsText());
    EXPECT_EQ(file.content(), content);
}

TEST_F(SlabFieldsFileTest, TheEditLockHoldsAcrossASaveAndPassesOnlyWhenClosed)
{
    SlabFieldsFile first;
    ASSERT_TRUE(first.create(path, SlabFieldsContent {}));
    SlabFieldsFile second;
    // Busy is an outcome of its own, not a failure to open. It comes back although both objects
    // live in one process.
    EXPECT_EQ(second.openForEdit(path), OpenOutcome::Busy);
    ASSERT_TRUE(first.setFields(defaultSlabFields()));
    ASSERT_TRUE(first.write());
    // A write must not open a gap in which another editor gets in: the lock is still held after it
    // and ends with close().
    EXPECT_EQ(second.openForEdit(path), OpenOutcome::Busy);
    first.close();
    ASSERT_EQ(second.openForEdit(path), OpenOutcome::Opened);
    // Opening gives the lock but not the content; read() has to follow, and it must find what the
    // first editor stored.
    ASSERT_TRUE(second.read());
    EXPECT_EQ(second.fields(), defaultSlabFields());
}

TEST_F(SlabFieldsFileTest, CreatingBesideAnExistingFileReplacesNothing)
{
    SlabFieldsFile first;
    SlabFieldsContent kept;
    kept.nextFieldId = 2000;
    ASSERT_TRUE(first.create(path, kept));
    first.close();
    SlabFieldsFile second;
    // create() refuses an existing file even though nobody holds its lock. Otherwise two
    // workstations that both found no definitions could overwrite each other's.
    const auto created = second.create(path, SlabFieldsContent {});
    EXPECT_EQ(created.message(), QStringLiteral("The field definitions file exists already."));
    EXPECT_EQ(SlabFieldsFile::load(path)->nextFieldId, 2000);
    // The folder must hold the definitions file and nothing else, so the refused attempt left no
    // helper file behind. Hidden is needed because Qt otherwise leaves out names that begin with a
    // dot.
    EXPECT_EQ(QDir(qpath(dir.path())).entryList(QDir::Files | QDir::Hidden),
        QStringList { QString::fromLatin1(kFieldsFileName) });
}

} // namespace slab_fields_file_test
} // namespace
