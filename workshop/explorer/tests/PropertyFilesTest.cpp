/*
 * Checks that properties and field descriptions survive being packed into XML archives and read
 * back, in memory and through files. A missing file must read as an empty list, while damaged,
 * wrongly versioned or oversized input must give a failed result with a telling message. One
 * helper makes properties and another packs hand-written XML, so the damage rows can hold
 * documents that the writer would not produce. The last test reads seed files from the source
 * tree, after rewriting them if an environment variable asks for it.
 */
#include "workshop/explorer/PropertyFiles.h"

#include "base/xml/XmlArchive.h"
#include "testsupport/TestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

using namespace ExplorerModule;

namespace {
namespace property_files_test {

Tqn::Property property(const char* name, int32_t id, const char* text)
{
    Tqn::Property p;
    p.name = name;
    p.fieldId = id;
    p.type = 3;
    // Derived from the id so that both values occur in the tests: 1000 is mandatory, 1001 and 1
    // are not.
    p.isMandatory = id % 2 == 0;
    p.value = Tqn::Value::fromText(text);
    return p;
}

QByteArray archiveOf(const std::string& xml)
{
    const std::string archived = Tqn::XmlArchive::save(xml);
    // The length is passed along because an archive is binary and may contain zero bytes, at which
    // a plain C string would end.
    return QByteArray(archived.data(), static_cast<qsizetype>(archived.size()));
}

TEST(PropertyFiles, PropertiesRoundTripThroughAFile)
{
    TqnTest::TempDir dir;
    const QString path = QString::fromStdString((dir.path() / ".tqnprops").string());
    // The values try what XML easily loses: a non-ASCII letter, the characters & < > that need
    // escaping, an empty value and an empty name.
    const std::vector<Tqn::Property> written { property("Customer", 1000, "Müller & Söhne <AG>"),
        property("Street", 1001, ""), property("", 1, "kitchen") };
    const Tqn::Result<void> stored = writePropertiesFile(path, written);
    ASSERT_TRUE(stored) << stored.message().toStdString();
    const auto read = readPropertiesFile(path);
    ASSERT_TRUE(read) << read.message().toStdString();
    EXPECT_EQ(*read, written);
    // The archive's plain text carries the version the readers check.
    const auto bytes = TqnTest::readFileBytes(dir.path() / ".tqnprops");
    const std::string plain = Tqn::XmlArchive::unpack(std::string(bytes.begin(), bytes.end()));
    EXPECT_NE(plain.find("<properties version=\"1.0\""), std::string::npos) << plain;
}

TEST(PropertyFiles, FieldsRoundTrip)
{
    RootFields fields;
    Tqn::PropertyInfo a;
    a.name = "Customer";
    a.fieldId = 1000;
    a.type = 3;
    a.isMandatory = true;
    fields.projectFields = { a };
    // The first list holds its own copy, so reusing the variable leaves Customer as it was. The
    // two lists now differ in name, id and visibility, so a reader that swapped them would fail
    // the comparison.
    a.name = "Slab";
    a.fieldId = 1001;
    a.isVisible = false;
    fields.fileFields = { a };
    const auto read = fieldsFromBytes(fieldsToBytes(fields));
    ASSERT_TRUE(read) << read.message().toStdString();
    EXPECT_EQ(*read, fields);
}

TEST(PropertyFiles, MissingFileReadsAsEmpty)
{
    TqnTest::TempDir dir;
    const auto read = readPropertiesFile(QString::fromStdString((dir.path() / "none").string()));
    // Success, not an error: a folder without a property file simply has no properties.
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->empty());
}

struct DamageRow {
    const char* name;
    QByteArray bytes;
    // Must occur somewhere in the error message; the rest of the wording is free to change.
    const char* errorPart;
};

void PrintTo(const DamageRow& row, std::ostream* os)
{
    *os << row.name;
}

class DamagedProperties : public testing::TestWithParam<DamageRow> { };

TEST_P(DamagedProperties, AreRefusedWithTheReason)
{
    const auto read = propertiesFromBytes(GetParam().bytes);
    EXPECT_FALSE(read);
    EXPECT_TRUE(read.message().contains(QLatin1String(GetParam().errorPart))) << read.message().toStdString();
}

QByteArray truncated()
{
    const QByteArray whole = propertiesToBytes({ property("Customer", 1000, "a long enough value to compress") });
    // Only the last six bytes are cut off, so the archive starts like a valid one and ends too
    // early.
    return whole.left(whole.size() - 6);
}

// The rows from wrong_root to huge_count_few_items unpack well and must be refused for their
// content. In huge_count_few_items the count is 4294967295, the largest 32-bit number, but a
// single item without a name follows: the reader must fail on that item instead of trusting the
// count.
INSTANTIATE_TEST_SUITE_P(Rows, DamagedProperties,
    testing::Values(DamageRow { "empty", QByteArray(), "empty archive" },
        DamageRow { "truncated", truncated(), "bad allocation" },
        DamageRow { "random_bytes", QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8), "bad allocation" },
        DamageRow { "wrong_root", archiveOf("<fields version=\"1.0\"/>"), "properties" },
        DamageRow { "newer_version", archiveOf("<properties version=\"2.0\" size=\"0\"/>"), "@version" },
        DamageRow { "no_version", archiveOf("<properties size=\"0\"/>"), "version" },
        DamageRow { "huge_count_few_items",
            archiveOf("<properties version=\"1.0\" size=\"4294967295\"><elem/></properties>"), "name" },
        DamageRow { "malformed_xml", archiveOf("<properties version=\"1.0\""), "" }),
    [](const testing::TestParamInfo<DamageRow>& row) { return std::string(row.param.name); });

TEST(PropertyFiles, OversizedFileIsRefusedBeforeReading)
{
    TqnTest::TempDir dir;
    const QString path = QString::fromStdString((dir.path() / "big.tqnprops").string());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte over the limit is the smallest size that must be refused. Resizing gives the file
    // its length without the test having to write the content.
    ASSERT_TRUE(file.resize(kMaxPropertyFileSize + 1));
    file.close();
    const auto read = readPropertiesFile(path);
    EXPECT_FALSE(read);
    // The message has to name the file, so that a user can tell which one was refused.
    EXPECT_TRUE(read.message().contains(QStringLiteral("big.tqnprops"))) << read.message().toStdString();
}

} // namespace property_files_test
} // namespace

namespace {
namespace property_files_test {

// The fuzz target's seeds: the valid ones read back (TQN_UPDATE_GOLDEN=1 writes them anew).
TEST(PropertyFiles, SeedCorpusReadsBack)
{
    const std::filesystem::path corpus = TqnTest::sourceRoot() / "workshop/explorer/fuzz/corpus/property_file";
    RootFields fields;
    Tqn::PropertyInfo info;
    info.name = "Customer";
    info.fieldId = 1001;
    info.type = 3;
    fields.projectFields = { info };
    fields.fileFields = { info };
    const QByteArray validProperties = propertiesToBytes({ property("Customer", 1001, "Smith"), property("", 1, "x") });
    const QByteArray validFields = fieldsToBytes(fields);
    // Rewriting comes before the checks, so these then read the new files. In a normal run nothing
    // is written and the stored seeds are used.
    if (qEnvironmentVariableIntValue("TQN_UPDATE_GOLDEN") == 1) {
        std::filesystem::create_directories(corpus);
        const auto write = [&](const char* name, const QByteArray& bytes) {
            TqnTest::writeFileBytes(corpus / name, bytes.constData(), static_cast<size_t>(bytes.size()));
        };
        write("valid-properties", validProperties);
        write("valid-fields", validFields);
        // This seed and the next two are meant to be refused by the reader, so the checks below
        // leave them out.
        write("truncated", validProperties.left(validProperties.size() / 2));
        write("newer-version", archiveOf("<properties version=\"2.0\" size=\"0\"/>"));
        write("huge-count", archiveOf("<properties version=\"1.0\" size=\"4294967295\"/>"));
    }
    // The bytes come from the stored file, not from validProperties above. A format change that
    // can no longer read older archives therefore fails here until the seeds are rewritten.
    const auto properties = TqnTest::readFileBytes(corpus / "valid-properties");
    EXPECT_TRUE(propertiesFromBytes(
        QByteArray(reinterpret_cast<const char*>(properties.data()), static_cast<qsizetype>(properties.size()))));
    const auto fieldBytes = TqnTest::readFileBytes(corpus / "valid-fields");
    EXPECT_TRUE(fieldsFromBytes(
        QByteArray(reinterpret_cast<const char*>(fieldBytes.data()), static_cast<qsizetype>(fieldBytes.size()))));
}

} // namespace property_files_test
} // namespace
