/*
 * Tests the company record from its default fields through saving and loading to the address lines
 * made from it. The tests that touch the disk work in a temporary folder of their own, which they
 * pass to loadCompanyInfo and saveCompanyInfo, and look there for CompanyInfo.ini and the logo.
 * The tables of damaged files, logo names and addresses run as parameterized tests, one case per
 * row.
 */
#include "workshop/core/company/CompanyInfo.h"
#include "base/xml/XmlArchive.h"
#include "base/xml/XmlArchiveKey.h"
#include "base/xml/XmlHelpers.h"
#include "testsupport/TestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {
namespace company_info_test {

using namespace Workshop;

QString folderOf(const TqnTest::TempDir& dir)
{
    return QString::fromStdString(dir.path().string());
}

// Fills the fields by position, so the values stand in the order Name, Street, Zip Code and so on.
// State stays empty and the name holds an "&", so a round trip also covers an empty value and a
// character that XML must escape. The loop needs a value for each property: a ninth field would
// read past the array.
CompanyInfo filled()
{
    CompanyInfo info;
    const char* values[] = { "Stone & Co", "Main St 1", "12345", "Springfield", "", "Utopia", "+1 555", "a@b.c" };
    for (size_t i = 0; i < info.properties.size(); ++i)
        info.properties[i].value = Tqn::makeTextValue(QString::fromUtf8(values[i]));
    return info;
}

std::string readBytes(const QString& path)
{
    QFile f(path);
    // EXPECT rather than ASSERT, since ASSERT returns without a value and so compiles only in void
    // functions. A file that does not open is reported and read as empty.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

TEST(CompanyInfo, DefaultRecordHasEightEmptyTextFields)
{
    const CompanyInfo info;
    // Stops the test here on a wrong size, since the loop indexes eight properties.
    ASSERT_EQ(info.properties.size(), 8u);
    const char* names[] = { "Name", "Street", "Zip Code", "City", "State", "Country", "Phone", "Email" };
    for (int i = 0; i < 8; ++i) {
        const Tqn::Property& p = info.properties[static_cast<size_t>(i)];
        EXPECT_EQ(p.fieldId, i);
        EXPECT_EQ(p.type, 3);
        EXPECT_TRUE(p.isEditable && p.isVisible && !p.isMandatory);
        EXPECT_TRUE(p.value.isEmpty());
        EXPECT_EQ(contactFieldName(p.fieldId, p).toStdString(), names[i]);
    }
    // Ids 0 to 7 have names of their own; an id outside them, such as 12, shows the name stored in
    // the property.
    Tqn::Property other;
    other.name = "VAT number";
    EXPECT_EQ(contactFieldName(12, other).toStdString(), "VAT number");
    EXPECT_TRUE(info.logoFileName.empty());
}

// A folder without a record is an ordinary state: loading gives the eight empty fields and a null
// logo.
TEST(CompanyInfo, MissingFileGivesTheDefaultRecord)
{
    TqnTest::TempDir dir;
    const LoadedCompanyInfo loaded = loadCompanyInfo(folderOf(dir));
    EXPECT_EQ(loaded.info.properties, CompanyInfo().properties);
    EXPECT_TRUE(loaded.logo.isNull());
}

TEST(CompanyInfo, SaveAndLoadRoundTripWithLogoReadByTheIndependentDescrambler)
{
    TqnTest::TempDir dir;
    CompanyInfo info = filled();
    info.logoFileName = "logo.png";
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(Qt::red);
    QString error;
    ASSERT_TRUE(saveCompanyInfo(info, QPixmap::fromImage(image), &error, folderOf(dir))) << error.toStdString();

    const LoadedCompanyInfo loaded = loadCompanyInfo(folderOf(dir));
    EXPECT_EQ(loaded.info.properties, info.properties);
    EXPECT_EQ(loaded.info.logoFileName, "logo.png");
    ASSERT_FALSE(loaded.logo.isNull());
    EXPECT_EQ(loaded.logo.size(), QSize(300, 100));

    // The archive's plain text, as an outside reader sees it.
    const QString file = QDir(folderOf(dir)).absoluteFilePath(QStringLiteral("CompanyInfo.ini"));
    // Looks at the stored XML itself, since a save and a load that shared the same mistake would
    // still agree with each other. The root carries no attributes, the list states its size, and
    // the logo name comes last.
    const std::string text = Tqn::XmlArchive::unpack(readBytes(file));
    EXPECT_NE(text.find("<info><properties size=\"8\"><elem>"), std::string::npos) << text;
    EXPECT_NE(text.find("<logoFileName>logo.png</logoFileName></info>"), std::string::npos) << text;
    const std::string expectedPath = (dir.path() / "expected.xml").string();
    // The temporary stream closes at the end of this statement, so the text is fully on disk
    // before the script reads it.
    std::ofstream(expectedPath, std::ios::binary) << text;
    std::string keyHex;
    for (uint8_t b : Tqn::kXmlArchiveKey) {
        const char digits[] = "0123456789abcdef";
        // Two digits for each byte, high half first: 0x0a becomes "0a", so the leading zero is
        // kept.
        keyHex += digits[b >> 4];
        keyHex += digits[b & 15];
    }
    EXPECT_TRUE(
        TqnTest::pythonCheck(std::string(TQN_TEST_DATA_DIR) + "/../../../../common/base/tests/XmlArchive_check.py",
            { keyHex, file.toStdString(), expectedPath }));
}

struct DamageRow {
    const char* name;
    const char* xml; // archived as is; null: bytes that are no archive
};

class DamagedCompanyInfo : public testing::TestWithParam<DamageRow> { };

TEST_P(DamagedCompanyInfo, GivesTheDefaultRecordAndLeavesTheFile)
{
    TqnTest::TempDir dir;
    const QString file = QDir(folderOf(dir)).absoluteFilePath(QStringLiteral("CompanyInfo.ini"));
    // Rows with XML are packed as a proper archive, so what is wrong lies in the content; the null
    // row writes plain bytes that cannot be unpacked.
    const std::string bytes = GetParam().xml ? Tqn::XmlArchive::save(GetParam().xml) : std::string("garbage!");
    {
        // The block closes the file, and so flushes it, before loadCompanyInfo opens it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    const LoadedCompanyInfo loaded = loadCompanyInfo(folderOf(dir));
    EXPECT_EQ(loaded.info.properties, CompanyInfo().properties);
    EXPECT_TRUE(loaded.info.logoFileName.empty());
    // Loading must not replace a record it cannot read with the default one, or the user's data
    // would be lost.
    EXPECT_EQ(readBytes(file), bytes);
}

// The row NoLogoFileName holds one readable property, yet the full default record is expected: a
// record is taken whole or not at all. The row names become test names, for which GoogleTest wants
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, DamagedCompanyInfo,
    testing::Values(DamageRow { "NotAnArchive", nullptr },
        DamageRow { "NoLogoFileName",
            "<info><properties size=\"1\"><elem><name>x</name><fieldId>0</fieldId><type>3</type>"
            "<isMandatory>0</isMandatory><isEditable>1</isEditable><value/></elem></properties></info>" },
        DamageRow { "NewerVersion", "<info minVersion=\"5\"><properties size=\"0\"/><logoFileName/></info>" },
        DamageRow { "NoInfoRoot", "<other/>" }, DamageRow { "MalformedXml", "<info><properties>" }),
    [](const testing::TestParamInfo<DamageRow>& row) { return std::string(row.param.name); });

struct LogoNameRow {
    const char* name;
    const char* logoFileName;
    bool used;
};

class LogoNameFromFile : public testing::TestWithParam<LogoNameRow> { };

TEST_P(LogoNameFromFile, OnlyAPlainFileNameIsOpened)
{
    TqnTest::TempDir dir;
    QDir(folderOf(dir)).mkpath(QStringLiteral("sub"));
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // Images lie both in the folder and in its subfolder, so "sub/logo.png" is refused for its
    // form and not because the file is missing.
    ASSERT_TRUE(image.save(QDir(folderOf(dir)).absoluteFilePath(QStringLiteral("logo.png"))));
    ASSERT_TRUE(image.save(QDir(folderOf(dir)).absoluteFilePath(QStringLiteral("sub/logo.png"))));
    CompanyInfo info;
    info.logoFileName = GetParam().logoFileName;
    // saveCompanyInfo refuses a logo name that comes without an image, so the record is written
    // directly to get the row's name into the file.
    Tqn::XmlDocument doc;
    CompanyInfo::writeXml(doc, Tqn::xmlAppendChild(doc, &doc, "info"), info);
    QString error;
    ASSERT_TRUE(writeXmlArchiveFile(
        doc, QFileInfo(QDir(folderOf(dir)).absoluteFilePath(QStringLiteral("CompanyInfo.ini"))), &error));
    EXPECT_EQ(!loadCompanyInfo(folderOf(dir)).logo.isNull(), GetParam().used);
}

// "." and ".." hold no separator and still must not count as file names. "CompanyInfo.ini" is a
// plain name, but the file is the record and not a picture.
INSTANTIATE_TEST_SUITE_P(Rows, LogoNameFromFile,
    testing::Values(LogoNameRow { "PlainName", "logo.png", true }, LogoNameRow { "SubFolder", "sub/logo.png", false },
        LogoNameRow { "BackslashFolder", "sub\\logo.png", false }, LogoNameRow { "Parent", "..", false },
        LogoNameRow { "Dot", ".", false }, LogoNameRow { "TheRecordItself", "CompanyInfo.ini", false },
        LogoNameRow { "Empty", "", false }),
    [](const testing::TestParamInfo<LogoNameRow>& row) { return std::string(row.param.name); });

TEST(CompanyInfo, FailedSaveIsReportedAndKeepsTheOldFile)
{
    TqnTest::TempDir dir;
    QString error;
    // This good save provides the old file that the two failing saves below must leave untouched.
    ASSERT_TRUE(saveCompanyInfo(filled(), QPixmap(), &error, folderOf(dir)));
    const QString file = QDir(folderOf(dir)).absoluteFilePath(QStringLiteral("CompanyInfo.ini"));
    const std::string before = readBytes(file);
    // A folder that cannot be made: a file stands where it should be.
    EXPECT_FALSE(saveCompanyInfo(CompanyInfo(), QPixmap(), &error, file + QStringLiteral("/below")));
    EXPECT_FALSE(error.isEmpty());
    // A logo name without an image to write.
    CompanyInfo withLogo;
    withLogo.logoFileName = "logo.png";
    // Emptied so that the check below sees the message of this save and not the one before.
    error.clear();
    EXPECT_FALSE(saveCompanyInfo(withLogo, QPixmap(), &error, folderOf(dir)));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readBytes(file), before);
}

struct AddressRow {
    const char* name;
    const char* street;
    const char* zip;
    const char* city;
    const char* expected; // lines joined by '|'
};

class AddressLines : public testing::TestWithParam<AddressRow> { };

// Indexes 0, 1, 2, 3 and 5 are name, street, zip code, city and country; State at 4 stays empty
// and adds no line.
TEST_P(AddressLines, ZipAndCityFollowTheStreetPosition)
{
    CompanyInfo info;
    info.properties[0].value = Tqn::makeTextValue(QStringLiteral("Shop"));
    info.properties[1].value = Tqn::makeTextValue(QString::fromUtf8(GetParam().street));
    info.properties[2].value = Tqn::makeTextValue(QString::fromUtf8(GetParam().zip));
    info.properties[3].value = Tqn::makeTextValue(QString::fromUtf8(GetParam().city));
    info.properties[5].value = Tqn::makeTextValue(QStringLiteral("Land"));
    EXPECT_EQ(info.addressLines().join(QLatin1Char('|')).toStdString(), GetParam().expected);
}

// Zip code and city share one line, joined by two spaces: "123" and "Town" give "123  Town". With
// one of them missing the other stands alone without spaces, and with both missing the line is
// dropped. An empty street drops its own line, while zip code and city stay between name and
// country.
INSTANTIATE_TEST_SUITE_P(Rows, AddressLines,
    testing::Values(AddressRow { "ZipAndCity", "Road 1", "123", "Town", "Shop|Road 1|123  Town|Land" },
        AddressRow { "CityOnly", "Road 1", "", "Town", "Shop|Road 1|Town|Land" },
        AddressRow { "ZipOnly", "Road 1", "123", "", "Shop|Road 1|123|Land" },
        AddressRow { "NeitherGivesNoLine", "Road 1", "", "", "Shop|Road 1|Land" },
        AddressRow { "EmptyStreetKeepsThePlace", "", "123", "Town", "Shop|123  Town|Land" }),
    [](const testing::TestParamInfo<AddressRow>& row) { return std::string(row.param.name); });

} // namespace company_info_test
} // namespace
