/*
 * Exercises InfoConfig and LogoData through their setters, comparisons and each way of storing and
 * loading: FILE handles, byte arrays and paths. Most tests start from fullConfig, store it, read
 * it back and compare the two with expectSame. Streams that the normal classes would not write are
 * built by hand from a ReportTest bag, registered under the configuration's class name so that the
 * reader accepts it. Setters raise the modified flag only on a real change and a successful store
 * clears it, so many tests store in between to get a fresh start.
 */
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QtCore/QFile>

#include "ReportStreams.h"
#include "base/Exceptions.h"
#include "base/persistence/Document.h"
#include "measurement/MsrAttrDef.h"
#include "report/InfoConfig.h"
#include "report/PdfTemplate.h"
#include "testsupport/TestSupport.h"

namespace {
namespace info_config_test {

using namespace Tqn;

namespace {

// Covers three kinds of field: a string with two choice items, an integer and a remark. Two calls
// with the same names give lists that compare equal, which the setter tests rely on.
TqnSD::MsrAttrDefList fields(const char16_t* first, const char16_t* second)
{
    TqnSD::MsrAttrDefList list;
    TqnSD::MsrAttrDefString name(first, false);
    name.addItem(u"Kitchen");
    name.addItem(u"Bath");
    list.append(name);
    list.append(TqnSD::MsrAttrDefInteger(second, true));
    list.append(TqnSD::MsrAttrDefRemark(u"Remarks", false));
    // The unsaved-change flag takes part in the list comparison but is not stored.
    list.setChanged(false);
    return list;
}

// The overview has to stay the first item of the first page: ObjectSettersCompareBeforeReplacing
// casts items()[0] to PdfOverview without a check.
PdfTemplate reportTemplate()
{
    PdfTemplate t;
    PdfPage page(PdfPage::Overview);
    PdfOverview overview;
    overview.setTitle(u"Overview");
    page.items().add(overview);
    PdfInfo info;
    info.setFieldMask(0x300);
    info.setFieldType(4);
    page.items().add(info);
    page.items().add(PdfLogo());
    t.pages().add(page);
    return t;
}

// Has zero bytes in the middle, so its length must come from sizeof kPng - 1, which is 34; a
// length found by looking for the first zero would stop after 8.
const char kPng[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR-rest-of-the-image";

// The format is a parameter so that a test can build two logos with the same bytes and different
// formats.
LogoData logo(const char16_t* format = u"PNG")
{
    return LogoData(kPng, static_cast<int32_t>(sizeof kPng - 1), format);
}

// Sets all four names and all four objects, so a round trip has something to lose in each of them.
// The result has not been stored yet and therefore still counts as modified.
std::unique_ptr<InfoConfig> fullConfig()
{
    auto made = std::make_unique<InfoConfig>();
    InfoConfig& c = *made;
    c.setProjectTemplateName(u"Project Fields");
    c.setMeasurementTemplateName(u"Measurement Fields");
    c.setPdfTemplateName(u"Standard Template");
    c.setLogoName(u"logo.png");
    c.setProjectTemplate(fields(u"Room", u"Floor"));
    c.setMeasurementTemplate(fields(u"Worktop", u"Pieces"));
    c.setPdfTemplate(reportTemplate());
    c.setLogo(logo());
    return made;
}

// Compares the version, the four names and the four objects, but not the modified flag, which
// callers check themselves. The ASSERT lines keep a missing object from being dereferenced; they
// leave only this function, so the calling test goes on after such a failure.
void expectSame(const InfoConfig& a, const InfoConfig& b)
{
    EXPECT_EQ(Ulv::compareWide(a.version(), b.version()), 0);
    EXPECT_EQ(Ulv::compareWide(a.projectTemplateName(), b.projectTemplateName()), 0);
    EXPECT_EQ(Ulv::compareWide(a.measurementTemplateName(), b.measurementTemplateName()), 0);
    EXPECT_EQ(Ulv::compareWide(a.pdfTemplateName(), b.pdfTemplateName()), 0);
    EXPECT_EQ(Ulv::compareWide(a.logoName(), b.logoName()), 0);
    ASSERT_TRUE(a.projectTemplate() && b.projectTemplate());
    EXPECT_EQ(a.projectTemplate()->compare(*b.projectTemplate()), 0);
    ASSERT_TRUE(a.measurementTemplate() && b.measurementTemplate());
    EXPECT_EQ(a.measurementTemplate()->compare(*b.measurementTemplate()), 0);
    ASSERT_TRUE(a.pdfTemplate() && b.pdfTemplate());
    EXPECT_EQ(a.pdfTemplate()->compare(*b.pdfTemplate()), 0);
    ASSERT_TRUE(a.logo() && b.logo());
    EXPECT_EQ(a.logo()->compare(*b.logo()), 0);
}

TEST(InfoConfig, NewConfigurationDefaults)
{
    const InfoConfig c;
    EXPECT_EQ(Ulv::compareWide(c.version(), u"1.0"), 0);
    EXPECT_EQ(c.projectTemplateName(), nullptr);
    EXPECT_EQ(c.projectTemplate(), nullptr);
    EXPECT_EQ(c.pdfTemplate(), nullptr);
    EXPECT_EQ(c.logo(), nullptr);
    EXPECT_FALSE(c.isModified());
}

TEST(InfoConfig, TextSettersSetTheFlagOnlyOnChange)
{
    InfoConfig c;
    // Setting null over null is no change, whereas null over a text, further down, is one.
    c.setProjectTemplateName(nullptr);
    EXPECT_FALSE(c.isModified()) << "absent stays absent";
    c.setProjectTemplateName(u"Project Fields");
    EXPECT_TRUE(c.isModified());
    QByteArray bytes;
    ASSERT_TRUE(c.toBytes(bytes));
    EXPECT_FALSE(c.isModified()) << "a successful store clears the flag";
    c.setProjectTemplateName(u"Project Fields");
    EXPECT_FALSE(c.isModified()) << "the same name again";
    c.setProjectTemplateName(nullptr);
    EXPECT_TRUE(c.isModified());
}

TEST(InfoConfig, ObjectSettersCompareBeforeReplacing)
{
    InfoConfig c;
    c.setPdfTemplate(reportTemplate());
    // The address is kept to tell a held template from a replaced one: an equal comparison alone
    // could not show whether the setter made a new copy.
    const PdfTemplate* held = c.pdfTemplate();
    ASSERT_NE(held, nullptr);
    QByteArray bytes;
    ASSERT_TRUE(c.toBytes(bytes));

    c.setPdfTemplate(reportTemplate());
    EXPECT_EQ(c.pdfTemplate(), held) << "an equal template keeps the held copy";
    EXPECT_FALSE(c.isModified());

    PdfTemplate thicker = reportTemplate();
    // The cast relies on reportTemplate putting the overview first. The line width is the only
    // difference here, and the comparison leaves it out.
    static_cast<PdfOverview&>(thicker.pages()[0].items()[0]).setLineWidth(40);
    c.setPdfTemplate(thicker);
    EXPECT_EQ(c.pdfTemplate(), held) << "a LineWidth alone does not count";
    EXPECT_FALSE(c.isModified());

    PdfTemplate landscape = reportTemplate();
    landscape.setPaperOrientation(PdfTemplate::Landscape);
    c.setPdfTemplate(landscape);
    EXPECT_TRUE(c.isModified());
    EXPECT_EQ(c.pdfTemplate()->paperOrientation(), PdfTemplate::Landscape);
    // Turning the caller's own object back to portrait must not reach the configuration.
    landscape.setPaperOrientation(PdfTemplate::Portrait);
    EXPECT_EQ(c.pdfTemplate()->paperOrientation(), PdfTemplate::Landscape) << "the setter keeps a copy";

    c.setLogo(logo());
    // Each store puts the flag down again, so the next check sees the effect of the one setter
    // call after it.
    ASSERT_TRUE(c.toBytes(bytes));
    c.setLogo(logo());
    EXPECT_FALSE(c.isModified());
    c.setLogo(logo(u"BMP"));
    EXPECT_TRUE(c.isModified()) << "same bytes, another format";
    EXPECT_EQ(Ulv::compareWide(c.logo()->format(), u"BMP"), 0);

    ASSERT_TRUE(c.toBytes(bytes));
    c.setProjectTemplate(fields(u"Room", u"Floor"));
    EXPECT_TRUE(c.isModified());
    ASSERT_TRUE(c.toBytes(bytes));
    c.setProjectTemplate(fields(u"Room", u"Floor"));
    EXPECT_FALSE(c.isModified());
    c.setProjectTemplate(fields(u"Room", u"Level"));
    EXPECT_TRUE(c.isModified());
}

// Two logos and the expected sign of a.compare(b): -1, 0 or 1. A null format stands for a logo
// without one.
struct LogoRow {
    const char* name;
    QByteArray a;
    const char16_t* formatA;
    QByteArray b;
    const char16_t* formatB;
    int expected;
};

class LogoCompare : public ::testing::TestWithParam<LogoRow> { };

// The order is decided by length first, then by bytes, then by format. In ShorterFirst "zz" comes
// before "aaa" because 2 is less than 3, although z sorts after a. In BytesUnsigned 0x01 comes
// before 0xF0, which is 240 unsigned but would be -16, and so first, as a signed char.
// FormatAbsentFirst puts a null format before any text.
TEST_P(LogoCompare, CountThenBytesThenFormat)
{
    const LogoRow& row = GetParam();
    const LogoData a(row.a.constData(), static_cast<int32_t>(row.a.size()), row.formatA);
    const LogoData b(row.b.constData(), static_cast<int32_t>(row.b.size()), row.formatB);
    const int c = a.compare(b);
    // Reduced to its sign, so compare may return any negative or positive number. The swapped call
    // below must give the opposite sign, and 0 must stay 0.
    EXPECT_EQ(c < 0 ? -1 : (c > 0 ? 1 : 0), row.expected);
    const int r = b.compare(a);
    EXPECT_EQ(r < 0 ? -1 : (r > 0 ? 1 : 0), -row.expected) << "both argument orders";
}

INSTANTIATE_TEST_SUITE_P(Rows, LogoCompare,
    ::testing::Values(LogoRow { "Equal", "abc", u"PNG", "abc", u"PNG", 0 },
        LogoRow { "ShorterFirst", "zz", u"PNG", "aaa", u"PNG", -1 },
        LogoRow { "BytesUnsigned", "a\x01", u"PNG", "a\xF0", u"PNG", -1 },
        LogoRow { "FormatAbsentFirst", "abc", nullptr, "abc", u"PNG", -1 },
        LogoRow { "FormatByUnits", "abc", u"BMP", "abc", u"PNG", -1 },
        LogoRow { "NoBytes", QByteArray(), nullptr, QByteArray(), nullptr, 0 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(InfoConfig, FileRoundTripAndIndependentReader)
{
    TqnTest::TempDir dir;
    const auto path = dir.file("Shop.iconf");
    auto made = fullConfig();
    InfoConfig& original = *made;
    {
        // The file is closed before it is opened again for reading, so all that stdio has buffered
        // is on disk by then.
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::string error;
        EXPECT_TRUE(original.store(f, &error)) << error;
        std::fclose(f);
    }
    EXPECT_FALSE(original.isModified());
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string error;
    std::unique_ptr<InfoConfig> loaded(InfoConfig::load(f, &error));
    std::fclose(f);
    ASSERT_TRUE(loaded) << error;
    expectSame(*loaded, original);
    EXPECT_FALSE(loaded->isModified());
    // Comparing the whole array shows that the zero bytes inside the image survive the stream.
    EXPECT_EQ(loaded->logo()->bytes(), QByteArray(kPng, sizeof kPng - 1));

    // A Python script reads the same file, so a mistake that store and load share would not cancel
    // out here. It gets the type ids of InfoDef, the fields expected for the two classes in their
    // order, and some texts that must turn up, such as "Kitchen" from the items of a field.
    const auto script = TqnTest::sourceRoot() / "common" / "report" / "tests" / "check_report_stream.py";
    EXPECT_TRUE(TqnTest::pythonCheck(script,
        { path.string(), ReportTest::idsArgument<InfoDef>(),
            "--class=dravik.tracelon8.InfoConfig:Version,ProjectTemplateName,MeasurementTemplateName,"
            "PdfTemplateName,LogoName,ProjectTemplate,MeasurementTemplate,PdfTemplate,Logo",
            "--class=dravik.tracelon8.LogoData:Data,Format", "--string=Standard Template", "--string=Project Fields",
            "--string=Kitchen", "--string=PNG" }));
}

TEST(InfoConfig, HandOverBytesReadBack)
{
    auto made = fullConfig();
    InfoConfig& original = *made;
    QByteArray bytes;
    std::string error;
    ASSERT_TRUE(original.toBytes(bytes, &error)) << error;
    std::unique_ptr<InfoConfig> loaded(InfoConfig::fromBytes(bytes, &error));
    ASSERT_TRUE(loaded) << error;
    expectSame(*loaded, original);

    // The same bytes do not read as a template file: other magic numbers.
    EXPECT_EQ(PdfTemplate::fromBytes(bytes, &error), nullptr);
    EXPECT_NE(error.find("Magic"), std::string::npos) << error;

    // Storing what was loaded must give the very same bytes, so nothing is lost, reordered or
    // added on the way.
    QByteArray again;
    ASSERT_TRUE(loaded->toBytes(again));
    EXPECT_EQ(again, bytes);
}

// The setter takes a template with a quote table; the refusal comes only when the configuration is
// stored, because its type set does not know that item. The template by itself stores well, which
// shows that the item is the cause and not the template.
TEST(InfoConfig, QuoteItemsCannotTravelToTheField)
{
    PdfTemplate quote = reportTemplate();
    quote.pages()[0].items().add(PdfQuoteTable());
    QByteArray bytes;
    EXPECT_TRUE(quote.toBytes(bytes)) << "a template file holds quote tables";

    InfoConfig c;
    c.setPdfTemplate(quote);
    std::string error;
    EXPECT_FALSE(c.toBytes(bytes, &error));
    EXPECT_EQ(error, "IllegalStateException: OutTypePool::add: illegal type: \"Tqn::PdfQuoteTable\"")
        << "the type set of configurations has no quote items";
    EXPECT_TRUE(c.isModified()) << "a failed store keeps the flag";

    // Writes to this Linux device fail for lack of space although opening it works. Since stdio
    // buffers, the error may show only at the flush, so store has to flush and check before it
    // reports success. On systems without the device fopen gives null and the part is skipped.
    FILE* full = std::fopen("/dev/full", "wb");
    if (full != nullptr) {
        auto made = fullConfig();
        InfoConfig& d = *made;
        EXPECT_FALSE(d.store(full, &error)) << "a failing flush fails the store";
        EXPECT_TRUE(d.isModified());
        std::fclose(full);
    }
    EXPECT_THROW(c.store(nullptr), Ulv::NullPointerException);
}

using ConfigBag = ReportTest::Bag<10, true>;
using ListBag = ReportTest::Bag<11, true>;

// Registers the bag under the stream name of InfoConfig and with the two ids of InfoDef. To the
// reader a stream written with these types is a configuration, yet the test decides which fields
// it contains.
struct ConfigBagTypes : Ulv::PersistentTypeDef {
    ConfigBagTypes()
        : Ulv::PersistentTypeDef(InfoDef::kFirstId, InfoDef::kSecondId)
    {
        addType<ConfigBag>("dravik.tracelon8.InfoConfig");
    }
};

TEST(InfoConfig, StreamWithoutVersionReadsAsFirstVersion)
{
    ConfigBag bag;
    // The only field written. The version must then fall back to "1.0", the objects stay null, and
    // reading must not raise the modified flag.
    bag.value("LogoName", std::u16string(u"a.png"));
    ConfigBagTypes types;
    std::string error;
    std::unique_ptr<InfoConfig> c(InfoConfig::fromBytes(ReportTest::writeMain(types, bag), &error));
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(Ulv::compareWide(c->version(), u"1.0"), 0);
    EXPECT_EQ(Ulv::compareWide(c->logoName(), u"a.png"), 0);
    EXPECT_EQ(c->projectTemplate(), nullptr);
    EXPECT_FALSE(c->isModified());
}

TEST(InfoConfig, BadStreamsGiveNullAndSayWhy)
{
    QByteArray good;
    auto made = fullConfig();
    InfoConfig& c = *made;
    ASSERT_TRUE(c.toBytes(good));
    // Every byte counts, the end of the zlib stream and its checksum included: the
    // last bytes are cut one by one.
    for (qsizetype cut = 0; cut < good.size(); cut += cut < good.size() - 16 ? 11 : 1) {
        // Steps of 11 keep the loop short until 16 bytes or fewer remain. For a stream of 1000
        // bytes the cuts are 0, 11, 22 and so on to 979 and 990, then 991, 992 up to 999. Only the
        // cuts 0 and 11 fall inside the header.
        std::string error;
        EXPECT_EQ(std::unique_ptr<InfoConfig>(InfoConfig::fromBytes(good.left(cut), &error)), nullptr) << cut;
        // A cut inside the 14 header bytes ends the stream early; any later cut corrupts it.
        const std::string expected = cut < 14 ? "StreamClosedException: Premature End" : "StreamCorruptedException: ";
        // Compares just the start of the message, as the text after the exception's name may
        // differ from cut to cut.
        EXPECT_EQ(error.compare(0, expected.size(), expected), 0) << cut << ": " << error;
    }
    // The opposite direction of HandOverBytesReadBack: an intact template stream is refused as a
    // configuration by its magic numbers.
    QByteArray tmpl;
    ASSERT_TRUE(reportTemplate().toBytes(tmpl));
    std::string error;
    EXPECT_EQ(std::unique_ptr<InfoConfig>(InfoConfig::fromBytes(tmpl, &error)), nullptr);
    EXPECT_EQ(error, "StreamCorruptedException: PersistentReader: Wrong Magic");
}

// In a stream written without compression the offset of a failure is a byte of the
// stream: a cut one ends early, at the cut or before it, never past it.
TEST(InfoConfig, ACutPlainStreamFailsNoFurtherThanTheCut)
{
    InfoDef types;
    const QByteArray plain = ReportTest::writeMain(types, *fullConfig(), false);
    ASSERT_FALSE(plain.isEmpty());
    // Starts behind the 14 header bytes. Without compression there is no zlib error to come first,
    // so each cut must end as a premature end, and not as corruption as in the compressed case.
    for (qsizetype cut = 14; cut < plain.size(); cut += 97) {
        InfoDef readTypes;
        const auto loaded = Ulv::loadMain<InfoConfig>(readTypes, plain.left(cut));
        EXPECT_FALSE(loaded) << cut;
        EXPECT_EQ(loaded.error.message, "StreamClosedException: Premature End") << cut;
        // The offset must lie between 0 and the cut, both included; with a cut at 111, an offset
        // of 112 would point at a byte the reader never had.
        EXPECT_GE(loaded.error.offset, 0) << cut;
        EXPECT_LE(loaded.error.offset, cut) << loaded.error.message;
    }
}

TEST(InfoConfig, FilesByPath)
{
    TqnTest::TempDir dir;
    const QString path = QString::fromStdString(dir.file("Shop.iconf").string());
    auto made = fullConfig();
    InfoConfig& c = *made;
    QString error;
    ASSERT_TRUE(c.storeFile(path, &error)) << error.toStdString();
    std::unique_ptr<InfoConfig> loaded(InfoConfig::loadFile(path, &error));
    ASSERT_TRUE(loaded) << error.toStdString();
    expectSame(*loaded, c);
    // The message must name the file without its directory, so it can be compared exactly although
    // the temporary path differs.
    EXPECT_EQ(InfoConfig::loadFile(path + QStringLiteral(".missing"), &error), nullptr);
    EXPECT_EQ(error, QStringLiteral("File \"Shop.iconf.missing\" could not be found."));
}

TEST(LogoData, FromFileChecksSizeAndContent)
{
    TqnTest::TempDir dir;
    const QString png = QString::fromStdString(dir.file("logo.png").string());
    TqnTest::writeFileBytes(dir.file("logo.png"), kPng, sizeof kPng - 1);
    LogoData target;
    QString error;
    ASSERT_TRUE(LogoData::fromFile(png, target, &error)) << error.toStdString();
    EXPECT_EQ(target.size(), static_cast<int32_t>(sizeof kPng - 1));
    EXPECT_EQ(Ulv::compareWide(target.format(), u"PNG"), 0);

    const QString text = QString::fromStdString(dir.file("logo.txt").string());
    // Five bytes that match none of the known image formats. The target already holds the PNG from
    // above and is passed on to the failing calls to see that it keeps it.
    TqnTest::writeFileBytes(dir.file("logo.txt"), "hello", 5);
    EXPECT_FALSE(LogoData::fromFile(text, target, &error));
    EXPECT_EQ(error, QStringLiteral("File \"logo.txt\" is not a PNG, JPEG, BMP or GIF image."));

    const QString huge = QString::fromStdString(dir.file("huge.png").string());
    {
        // resize makes the file one byte larger than the limit without writing an image into it.
        // Its contents would not pass as an image either, so the message about the size shows that
        // the size is checked first. The block closes the file before it is read.
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(LogoData::kMaxFileBytes + 1));
    }
    EXPECT_FALSE(LogoData::fromFile(huge, target, &error));
    EXPECT_EQ(error, QStringLiteral("File \"huge.png\" is too large."));
    EXPECT_EQ(target.size(), static_cast<int32_t>(sizeof kPng - 1)) << "a failed read leaves the logo";

    EXPECT_EQ(LogoData::sniffFormat(QByteArray("\xFF\xD8\xFF\xE0", 4)), QStringLiteral("JPEG"));
    EXPECT_EQ(LogoData::sniffFormat(QByteArray("GIF89a")), QStringLiteral("GIF"));
    // No bytes, no format: the result is an empty text.
    EXPECT_EQ(LogoData::sniffFormat(QByteArray()), QString());
}

} // namespace

namespace {

TEST(InfoConfigRead, OneListForBothTemplatesIsRefused)
{
    TqnSD::MsrAttrDefList list;
    list.append(TqnSD::MsrAttrDefString(u"Customer", false));
    ConfigBag bag;
    // Both fields refer to the same list object, so the stream holds one list with two references
    // to it. A configuration owns each of its templates, and accepting this would leave one list
    // with two owners.
    bag.ref("ProjectTemplate", &list).ref("MeasurementTemplate", &list);
    // Besides the bag, the list and its element types are registered under their stream names, so
    // that the reader gets as far as the second reference and does not fail earlier on an unknown
    // class.
    struct Types : Ulv::PersistentTypeDef {
        Types()
            : Ulv::PersistentTypeDef(InfoDef::kFirstId, InfoDef::kSecondId)
        {
            addType<ConfigBag>("dravik.tracelon8.InfoConfig");
            addAbstractType<TqnSD::MsrAttrDef>("dravik.tracelon8.MsrAttrDef");
            addType<TqnSD::MsrAttrDefString>("dravik.tracelon8.MsrAttrDefString");
            addType<TqnSD::MsrAttrDefList>("dravik.tracelon8.MsrAttrDefList");
        }
    } types;
    const QByteArray bytes = ReportTest::writeMain(types, bag);
    ASSERT_FALSE(bytes.isEmpty());
    std::string error;
    EXPECT_EQ(std::unique_ptr<InfoConfig>(InfoConfig::fromBytes(bytes, &error)), nullptr);
    EXPECT_NE(error.find("has another owner"), std::string::npos) << error;
    // The first reference is accepted; the error has to name the second field, where the list is
    // already owned.
    EXPECT_NE(error.find("MeasurementTemplate"), std::string::npos) << error;
}

} // namespace

} // namespace info_config_test
} // namespace
