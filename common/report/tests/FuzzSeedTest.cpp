// The seeds of the stream fuzz target are documents of the current format; with
// TQN_UPDATE_SEEDS=1 in the environment they are written again from the model.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QXmlStreamReader>

#include "ReportStreams.h"
#include "measurement/MsrAttrDef.h"
#include "report/InfoConfig.h"
#include "report/PdfTemplate.h"
#include "report/PdfTemplateXml.h"
#include "testsupport/TestSupport.h"

namespace {
namespace fuzz_seed_test {

using namespace Tqn;

namespace {

std::filesystem::path corpus(const char* target)
{
    return TqnTest::sourceRoot() / "common" / "report" / "fuzz" / "corpus" / target;
}

// Reads the template from the test data file AllItems.xml. A failed import is reported with the
// importer's text, but the template is returned all the same and the test goes on with it.
std::unique_ptr<PdfTemplate> importedTemplate()
{
    auto t = std::make_unique<PdfTemplate>();
    PdfTemplateXml importer;
    const bool ok = importer.importFile(QString::fromStdString((TqnTest::testData() / "AllItems.xml").string()), *t);
    EXPECT_TRUE(ok) << importer.errorText().toStdString();
    return t;
}

// Builds a configuration with a project field list, a logo and the given template. All values are
// fixed, since the seeds are compared byte for byte: changing any of them means writing the seed
// files again.
std::unique_ptr<InfoConfig> config(const PdfTemplate& withoutQuoteItems)
{
    auto c = std::make_unique<InfoConfig>();
    TqnSD::MsrAttrDefList list;
    list.append(TqnSD::MsrAttrDefString(u"Customer", false));
    list.append(TqnSD::MsrAttrDefDouble(u"Thickness", true));
    c->setProjectTemplateName(u"Project Fields");
    c->setProjectTemplate(list);
    c->setPdfTemplateName(u"Standard Template");
    c->setPdfTemplate(withoutQuoteItems);
    const char png[] = "\x89PNG\r\n\x1a\nrest";
    c->setLogo(LogoData(png, sizeof png - 1, u"PNG"));
    c->setLogoName(u"logo.png");
    return c;
}

TEST(FuzzSeeds, StreamSeedsAreCurrentDocuments)
{
    std::unique_ptr<PdfTemplate> t = importedTemplate();
    PdfTemplate field; // the imported template without its quote page
    for (int32_t p = 0; p < t->pageCount(); ++p) {
        // Pages of the types Quote and Sketch are both left out, and the others keep their order.
        if (t->pages()[p].pageType() != PdfPage::Quote && t->pages()[p].pageType() != PdfPage::Sketch)
            field.pages().add(t->pages()[p]);
    }
    std::unique_ptr<InfoConfig> c = config(field);

    // Each of the four writes gets its own type definitions, so nothing that one write leaves in
    // them can reach the bytes of the next.
    PdfTemplateDataDef templateTypes;
    InfoDef infoTypes;
    PdfTemplateDataDef templateTypes2;
    InfoDef infoTypes2;
    const struct {
        const char* name;
        QByteArray bytes;
    } seeds[] = {
        { "template.pdfTmpl", ReportTest::writeMain(templateTypes, *t, true) },
        { "template-plain.bin", ReportTest::writeMain(templateTypes2, *t, false) },
        { "config.iconf", ReportTest::writeMain(infoTypes, *c, true) },
        { "config-plain.bin", ReportTest::writeMain(infoTypes2, *c, false) },
    };
    // Only the presence of the variable counts, so a value of 0 also rewrites the seeds.
    const bool update = std::getenv("TQN_UPDATE_SEEDS") != nullptr;
    for (const auto& seed : seeds) {
        SCOPED_TRACE(seed.name);
        // This comes before the update, so a failed write to memory cannot replace a stored seed
        // with an empty file.
        ASSERT_FALSE(seed.bytes.isEmpty());
        const auto path = corpus("report_stream") / seed.name;
        if (update)
            TqnTest::writeFileBytes(path, seed.bytes.constData(), static_cast<size_t>(seed.bytes.size()));
        // The file is read back after an update too, so freshly written seeds pass through the
        // same checks as stored ones.
        const std::vector<unsigned char> stored = TqnTest::readFileBytes(path);
        // The length is passed explicitly because the seeds are binary and may hold zero bytes.
        const QByteArray bytes(reinterpret_cast<const char*>(stored.data()), static_cast<qsizetype>(stored.size()));
        // The seeds were written by earlier builds: writing the same documents again gives
        // the same bytes, so the stored format has not moved.
        EXPECT_EQ(bytes, seed.bytes);
        // The file name decides which loader is used, so a new template seed must start with
        // "template"; any other name is loaded as a configuration.
        if (std::string(seed.name).starts_with("template")) {
            std::unique_ptr<PdfTemplate> loaded(PdfTemplate::fromBytes(bytes));
            ASSERT_TRUE(loaded);
            EXPECT_EQ(loaded->compare(*t), 0);
        }
        else {
            std::unique_ptr<InfoConfig> loaded(InfoConfig::fromBytes(bytes));
            ASSERT_TRUE(loaded);
            ASSERT_TRUE(loaded->pdfTemplate());
            // The configuration was built from the filtered template, so it is compared with field
            // and not with the full import.
            EXPECT_EQ(loaded->pdfTemplate()->compare(field), 0);
        }
    }
}

} // namespace

} // namespace fuzz_seed_test
} // namespace
