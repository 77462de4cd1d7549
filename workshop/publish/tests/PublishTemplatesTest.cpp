/*
 * Tests how publishing finds its PDF templates: which file a template kind leads to, how the
 * stored measurement and quote settings steer that choice, and what a missing, cut or oddly named
 * file gives. The template folder, the host settings and the installed loader outlive a single
 * test, so the shared fixture sets up a known state before each test and clears it afterwards.
 * Tests store settings first and load second, because the choice is made from what is stored at
 * the time of the load. Two tests start from the XML sources instead: one loads the built
 * counterpart of each, the other checks the page layout of the report sheets.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRectF>
#include <QtCore/QTemporaryDir>

#include "report/PdfTemplate.h"
#include "report/PdfTemplateXml.h"
#include "workshop/core/measurement/MeasurementInfo.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/publish/PublishTemplates.h"

namespace {
namespace publish_templates_test {

using namespace ExplorerModule;

// Removes both groups whole, so that a value stored by an earlier test or row cannot pick the
// variant or the quote file of the next one.
void clearSettings()
{
    Workshop::HostSettings settings;
    settings.remove(QStringLiteral("Explorer/MeasurementPdfSettings"));
    settings.remove(QStringLiteral("Quote"));
}

// A null argument leaves its key untouched rather than erasing it. A row can therefore test an
// absent key only because SetUp has emptied the group before.
void setMeasurementPdf(const char* placement, const char* recurrence)
{
    Workshop::HostSettings settings;
    settings.beginGroup(QStringLiteral("Explorer/MeasurementPdfSettings"));
    if (placement != nullptr)
        settings.setValue(QStringLiteral("InfoPlacement"), QString::fromLatin1(placement));
    if (recurrence != nullptr)
        settings.setValue(QStringLiteral("InfoRecurrence"), QString::fromLatin1(recurrence));
}

class PublishTemplates : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearSettings();
        setPdfTemplateFolder(QStringLiteral(TQN_BUILT_TEMPLATES));
    }
    // Tests point the folder at temporary directories that are deleted when the test ends, and one
    // installs a loader. Neither may stay in place for the tests that follow in the same process.
    void TearDown() override
    {
        clearSettings();
        setPdfTemplateFolder(QString());
        Workshop::setPublishTemplateLoader(nullptr);
    }
};

struct VariantRow {
    const char* name;
    const char* placement; // null: not stored
    const char* recurrence;
    // The file name's part after "MeasurementTemplate", so "InfoLeftAllPages" stands for
    // MeasurementTemplateInfoLeftAllPages.xml.
    const char* variant;
};

class MeasurementVariant : public PublishTemplates, public ::testing::WithParamInterface<VariantRow> { };

// Checks the chosen name, then the content: the template loaded through the settings must compare
// equal to the XML source of the expected variant. A valid template of another variant would not
// be enough.
TEST_P(MeasurementVariant, FromTheSettings)
{
    const VariantRow& row = GetParam();
    setMeasurementPdf(row.placement, row.recurrence);
    EXPECT_EQ(measurementTemplateVariant(), QString::fromLatin1(row.variant));
    // Every variant the settings can name is built in.
    const std::unique_ptr<Tqn::PdfTemplate> loaded = loadPublishTemplates(MeasurementTemplateKind);
    ASSERT_NE(loaded, nullptr);
    Tqn::PdfTemplate fromSource;
    Tqn::PdfTemplateXml reader;
    ASSERT_TRUE(reader.importFile(
        QStringLiteral(TQN_TEMPLATE_SOURCES "/MeasurementTemplate%1.xml").arg(QLatin1String(row.variant)), fromSource))
        << reader.errorText().toStdString();
    EXPECT_EQ(loaded->compare(fromSource), 0);
}

// Placement and recurrence fall back separately. "middle" with "overview" loses only the placement
// and gives InfoBottomOverviewPage; "Right" with "Overview" matches neither word, as case counts,
// and ends at InfoBottomAllPages like an empty store.
INSTANTIATE_TEST_SUITE_P(Rows, MeasurementVariant,
    ::testing::Values(VariantRow { "NothingStored", nullptr, nullptr, "InfoBottomAllPages" },
        VariantRow { "RightOverview", "right", "overview", "InfoRightOverviewPage" },
        VariantRow { "LeftAll", "left", "all", "InfoLeftAllPages" },
        VariantRow { "TopOverview", "top", "overview", "InfoTopOverviewPage" },
        VariantRow { "BottomAll", "bottom", nullptr, "InfoBottomAllPages" },
        VariantRow { "UnknownPlacement", "middle", "overview", "InfoBottomOverviewPage" },
        VariantRow { "CaseMatters", "Right", "Overview", "InfoBottomAllPages" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PublishTemplates, EveryKindIsBuiltIn)
{
    for (int32_t kind : { MeasurementTemplateKind, OpeningTemplateKind, NestingTemplateKind, QuoteTemplateKind }) {
        const std::unique_ptr<Tqn::PdfTemplate> loaded = loadPublishTemplates(kind);
        ASSERT_NE(loaded, nullptr) << kind;
        EXPECT_GT(loaded->pageCount(), 0) << kind;
    }
    // A number that is no kind gives null, not some default template.
    for (int32_t kind : { -1, 4, 100 })
        EXPECT_EQ(loadPublishTemplates(kind), nullptr) << kind;
}

TEST_F(PublishTemplates, EverySourceIsBuilt)
{
    const QDir sources(QStringLiteral(TQN_TEMPLATE_SOURCES));
    const QStringList xmls = sources.entryList({ QStringLiteral("*.xml") }, QDir::Files);
    // The fixed count keeps the test from passing on an empty or wrong folder, where the loop
    // would not run at all. It has to change when a source is added or removed.
    EXPECT_EQ(xmls.size(), 11);
    for (const QString& xml : xmls) {
        const QString name = QFileInfo(xml).completeBaseName();
        EXPECT_NE(loadNamedPdfTemplate(name), nullptr) << name.toStdString();
    }
}

// The built-in report sheets: every item lies on the page, and the drawing (or table, text,
// picture, door) keeps clear of the logo, of every block of details and of the signature box, so
// that nothing is printed over anything else.
TEST_F(PublishTemplates, BuiltInSheetsKeepTheDrawingClearOfTheDetails)
{
    const QDir sources(QStringLiteral(TQN_TEMPLATE_SOURCES));
    for (const QString& xml : sources.entryList(
             { QStringLiteral("MeasurementTemplate*.xml"), QStringLiteral("OpeningTemplate.xml") }, QDir::Files)) {
        Tqn::PdfTemplate tmpl;
        Tqn::PdfTemplateXml reader;
        ASSERT_TRUE(reader.importFile(sources.absoluteFilePath(xml), tmpl)) << reader.errorText().toStdString();
        for (int32_t p = 0; p < tmpl.pageCount(); ++p) {
            const Tqn::PdfPage& page = tmpl.pages()[p];
            std::vector<QRectF> details;
            std::vector<QRectF> content;
            for (int32_t i = 0; i < page.items().count(); ++i) {
                const Tqn::PdfItem& item = page.items()[i];
                const QRectF box(item.posX(), item.posY(), item.width(), item.height());
                // Positions and sizes are on a scale where the page is 100 by 100. An item that
                // ends exactly on the edge still passes.
                EXPECT_TRUE(QRectF(0, 0, 100, 100).contains(box)) << xml.toStdString() << " page " << p;
                switch (item.typeId()) {
                case Tqn::PdfItem::TypeLogo:
                case Tqn::PdfItem::TypeInfo:
                // The customer's signature is one of the sheet's details, beside the others.
                case Tqn::PdfItem::TypeSignature:
                    details.push_back(box);
                    break;
                // A border is in neither list: as content it would break the count of one below.
                case Tqn::PdfItem::TypeBorder:
                    break;
                // Any other type counts as content, so a sheet with two such items fails the count
                // below.
                default:
                    content.push_back(box);
                    break;
                }
            }
            // Stops the test here, since content[0] is read next.
            ASSERT_EQ(content.size(), 1u) << xml.toStdString() << " page " << p;
            EXPECT_FALSE(details.empty()) << xml.toStdString() << " page " << p;
            // Boxes that only share an edge do not intersect: heights 0 to 10 and 10 to 20 pass, 0
            // to 11 and 10 to 20 fail.
            for (const QRectF& d : details)
                EXPECT_FALSE(d.intersects(content[0])) << xml.toStdString() << " page " << p;
            // b starts after a, so each pair is compared once and no box with itself.
            for (size_t a = 0; a < details.size(); ++a)
                for (size_t b = a + 1; b < details.size(); ++b)
                    EXPECT_FALSE(details[a].intersects(details[b])) << xml.toStdString() << " page " << p;
        }
    }
}

// The measurement file name is the prefix and the variant joined: only that file is looked at.
TEST_F(PublishTemplates, MeasurementFileNameJoinsTheVariant)
{
    QTemporaryDir dir;
    setPdfTemplateFolder(dir.path());
    setMeasurementPdf("right", "overview");
    EXPECT_EQ(loadPublishTemplates(MeasurementTemplateKind), nullptr);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TQN_BUILT_TEMPLATES "/MeasurementTemplateInfoRightOverviewPage.pdfTmpl"),
        dir.filePath(QStringLiteral("MeasurementTemplateInfoRightOverviewPage.pdfTmpl"))));
    EXPECT_NE(loadPublishTemplates(MeasurementTemplateKind), nullptr);
    // Only the settings change. The left variant's file is not in the folder, and the right one
    // lying there is not taken in its place.
    setMeasurementPdf("left", "overview");
    EXPECT_EQ(loadPublishTemplates(MeasurementTemplateKind), nullptr);
}

TEST_F(PublishTemplates, MissingOrDamagedCountsAsNone)
{
    QTemporaryDir dir;
    setPdfTemplateFolder(dir.path());
    EXPECT_EQ(loadPublishTemplates(OpeningTemplateKind), nullptr);
    QFile opening(dir.filePath(QStringLiteral("OpeningTemplate.pdfTmpl")));
    ASSERT_TRUE(opening.open(QIODevice::WriteOnly));
    QFile good(QStringLiteral(TQN_BUILT_TEMPLATES "/OpeningTemplate.pdfTmpl"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    // The file exists and opens but breaks off after 30 bytes.
    opening.write(good.readAll().left(30));
    // Closing flushes the bytes, so that the loader meets the cut file and not an empty one.
    opening.close();
    EXPECT_NO_THROW(EXPECT_EQ(loadPublishTemplates(OpeningTemplateKind), nullptr));
    setPdfTemplateFolder(dir.filePath(QStringLiteral("no such folder")));
    EXPECT_EQ(loadPublishTemplates(NestingTemplateKind), nullptr);
}

TEST_F(PublishTemplates, NamesThatLeaveTheFolderLoadNothing)
{
    for (const char* name : { "", "../Pdf Templates/OpeningTemplate", "sub/OpeningTemplate", "..", "." })
        EXPECT_EQ(loadNamedPdfTemplate(QString::fromLatin1(name)), nullptr) << name;
    // A plain name loads from the same folder, so the nulls above come from the names.
    EXPECT_NE(loadNamedPdfTemplate(QStringLiteral("OpeningTemplate")), nullptr);
}

struct QuoteRow {
    const char* name;
    // When false, UsePdfTemplate is not stored and the next field has no effect.
    bool storeUse;
    bool use;
    // Any other text, the empty one included, is stored as the path itself.
    const char* path; // "built": the built quote template; "other": the built opening template
    bool loads;
    int32_t pageType; // of the first page when it loads
};

class QuoteTemplate : public PublishTemplates, public ::testing::WithParamInterface<QuoteRow> { };

TEST_P(QuoteTemplate, FromTheQuoteSettings)
{
    const QuoteRow& row = GetParam();
    Workshop::HostSettings settings;
    settings.beginGroup(QStringLiteral("Quote"));
    if (row.storeUse)
        settings.setValue(QStringLiteral("UsePdfTemplate"), row.use);
    const std::string path = row.path;
    if (path == "built")
        settings.setValue(
            QStringLiteral("PdfTemplatePath"), QStringLiteral(TQN_BUILT_TEMPLATES "/QuoteTemplate.pdfTmpl"));
    else if (path == "other")
        settings.setValue(
            QStringLiteral("PdfTemplatePath"), QStringLiteral(TQN_BUILT_TEMPLATES "/OpeningTemplate.pdfTmpl"));
    else
        settings.setValue(QStringLiteral("PdfTemplatePath"), QString::fromStdString(path));
    // Writes the pending values out before the load, as this settings object is still open.
    settings.sync();
    const std::unique_ptr<Tqn::PdfTemplate> loaded = loadPublishTemplates(QuoteTemplateKind);
    ASSERT_EQ(loaded != nullptr, row.loads);
    if (loaded) {
        // The first page's type tells which file was read: Quote for the built quote template,
        // Overview for the opening template.
        EXPECT_EQ(loaded->pages()[0].pageType(), row.pageType);
    }
}

// "OffIsBuiltIn" stores a path that must be ignored while the switch is off. With the switch on,
// an empty or missing path gives null and does not fall back to the built-in template; the page
// type 0 of those rows is not compared.
INSTANTIATE_TEST_SUITE_P(Rows, QuoteTemplate,
    ::testing::Values(QuoteRow { "NotStoredIsBuiltIn", false, false, "", true, Tqn::PdfPage::Quote },
        QuoteRow { "OffIsBuiltIn", true, false, "other", true, Tqn::PdfPage::Quote },
        QuoteRow { "OwnFile", true, true, "other", true, Tqn::PdfPage::Overview },
        QuoteRow { "OwnFileEmptyPath", true, true, "", false, 0 },
        QuoteRow { "OwnFileMissing", true, true, "/no/such/file.pdfTmpl", false, 0 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PublishTemplates, TheHostReadsThroughTheInstalledLoader)
{
    // Without a loader the host's function gives null, which shows that the later results come
    // through the installed one.
    Workshop::setPublishTemplateLoader(nullptr);
    EXPECT_EQ(Workshop::loadPublishTemplates(OpeningTemplateKind), nullptr);
    installPublishTemplateLoader();
    EXPECT_NE(Workshop::loadPublishTemplates(OpeningTemplateKind), nullptr);
    EXPECT_NE(Workshop::loadPublishTemplates(MeasurementTemplateKind), nullptr);
}

} // namespace publish_templates_test
} // namespace
