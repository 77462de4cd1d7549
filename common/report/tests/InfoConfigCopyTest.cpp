/*
 * Checks that copying an InfoConfig gives an independent object, that removeObjects drops what is
 * held, and that unreadable files load as null. Small builders supply the contents, and the tests
 * judge by pointer identity, by compare() and by stored bytes. The modified flag links the steps:
 * setters raise it, a copy takes it over and a successful toBytes clears it, so the order of these
 * calls matters.
 */
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "base/text/Text.h"
#include "measurement/MsrAttrDef.h"
#include "report/InfoConfig.h"
#include "report/PdfTemplate.h"
#include "testsupport/TestSupport.h"

namespace {
namespace info_config_copy_test {

using namespace Tqn;

// Only the first field's name varies. The changed flag is reset last because list comparison takes
// it into account, and a leftover flag could make equal definitions look different.
TqnSD::MsrAttrDefList fieldList(const char16_t* first)
{
    TqnSD::MsrAttrDefList list;
    list.append(TqnSD::MsrAttrDefString(first, false));
    list.append(TqnSD::MsrAttrDefInteger(u"Count", true));
    list.setChanged(false);
    return list;
}

PdfTemplate pageTemplate()
{
    PdfTemplate t;
    PdfPage page(PdfPage::Overview);
    PdfInfo info;
    info.setInfoHtml(u"<p>%TqnProject%</p>");
    page.items().add(info);
    t.pages().add(page);
    return t;
}

// A PNG signature and filler, 14 bytes in all. The array also holds the literal's closing zero,
// hence sizeof kPng - 1 at the uses.
const char kPng[] = "\x89PNG\r\n\x1a\n-image";

// Report template, its name and the logo stay unset, which gives the copy test its absent objects.
std::unique_ptr<InfoConfig> templatesOnly()
{
    auto c = std::make_unique<InfoConfig>();
    c->setProjectTemplateName(u"Project Fields");
    c->setMeasurementTemplateName(u"Measurement Fields");
    c->setProjectTemplate(fieldList(u"Customer"));
    c->setMeasurementTemplate(fieldList(u"Room"));
    c->setName(QStringLiteral("Shop"));
    return c;
}

TEST(InfoConfigCopy, TemplatesAreDeepAndAbsentObjectsStayAbsent)
{
    auto source = templatesOnly();
    InfoConfig copy(*source);
    EXPECT_EQ(copy.pdfTemplate(), nullptr);
    EXPECT_EQ(copy.logo(), nullptr);
    EXPECT_EQ(copy.pdfTemplateName(), nullptr) << "an absent text stays absent";
    ASSERT_NE(copy.projectTemplate(), nullptr);
    ASSERT_NE(copy.measurementTemplate(), nullptr);
    EXPECT_NE(copy.projectTemplate(), source->projectTemplate());
    EXPECT_EQ(copy.projectTemplate()->compare(*source->projectTemplate()), 0);
    EXPECT_EQ(copy.measurementTemplate()->compare(*source->measurementTemplate()), 0);
    EXPECT_NE(copy.projectTemplateName(), source->projectTemplateName()) << "texts are duplicated";
    EXPECT_EQ(Ulv::compareWide(copy.projectTemplateName(), u"Project Fields"), 0);
    EXPECT_EQ(copy.name(), QStringLiteral("Shop"));
    EXPECT_EQ(copy.isModified(), source->isModified());

    // The copy owns its definitions: renaming one there leaves the source as it was.
    const_cast<TqnSD::MsrAttrDefList*>(copy.projectTemplate())->setName(0, u"Client");
    EXPECT_EQ(Ulv::compareWide((*source->projectTemplate())[0].name(), u"Customer"), 0);
    // With the source destroyed, a list still shared with it would be gone; the copy must still
    // read its own renamed field.
    source.reset();
    EXPECT_EQ(Ulv::compareWide((*copy.projectTemplate())[0].name(), u"Client"), 0) << "nothing shared";
}

TEST(InfoConfigCopy, ReportTemplateAndLogoAreCopiedAndTheFlagTakenOver)
{
    InfoConfig source;
    source.setPdfTemplate(pageTemplate());
    source.setLogo(LogoData(kPng, static_cast<int32_t>(sizeof kPng - 1), u"PNG"));
    // A new configuration starts with the flag down, so only a raised one in the source can show
    // that the copy takes it over.
    ASSERT_TRUE(source.isModified());
    InfoConfig copy(source);
    EXPECT_TRUE(copy.isModified());
    ASSERT_NE(copy.pdfTemplate(), nullptr);
    ASSERT_NE(copy.logo(), nullptr);
    EXPECT_NE(copy.pdfTemplate(), source.pdfTemplate());
    EXPECT_EQ(copy.pdfTemplate()->compare(*source.pdfTemplate()), 0);
    EXPECT_NE(copy.logo()->data(), source.logo()->data());
    EXPECT_EQ(copy.logo()->compare(*source.logo()), 0);

    QByteArray a;
    QByteArray b;
    ASSERT_TRUE(source.toBytes(a));
    ASSERT_TRUE(copy.toBytes(b));
    EXPECT_EQ(a, b) << "the copy stores exactly as the source";
}

struct RemoveRow {
    const char* name;
    bool project;
    bool logo;
    bool pdf;
    bool expectModified;
};

class RemoveObjects : public testing::TestWithParam<RemoveRow> { };

TEST_P(RemoveObjects, FlagOnlyWhenSomethingWasThere)
{
    const RemoveRow& row = GetParam();
    InfoConfig c;
    // The name is set in every row, so NothingHeld has a name but no object and must still end
    // unmodified.
    c.setLogoName(u"logo.png");
    if (row.project)
        c.setProjectTemplate(fieldList(u"Customer"));
    if (row.logo)
        c.setLogo(LogoData(kPng, static_cast<int32_t>(sizeof kPng - 1), u"PNG"));
    if (row.pdf)
        c.setPdfTemplate(pageTemplate());
    QByteArray ignored;
    ASSERT_TRUE(c.toBytes(ignored)) << "clears the flag";
    ASSERT_FALSE(c.isModified());
    c.removeObjects();
    EXPECT_EQ(c.isModified(), row.expectModified);
    EXPECT_EQ(c.projectTemplate(), nullptr);
    EXPECT_EQ(c.measurementTemplate(), nullptr);
    EXPECT_EQ(c.pdfTemplate(), nullptr);
    EXPECT_EQ(c.logo(), nullptr);
    EXPECT_EQ(Ulv::compareWide(c.logoName(), u"logo.png"), 0) << "names are kept";
}

INSTANTIATE_TEST_SUITE_P(Rows, RemoveObjects,
    testing::Values(RemoveRow { "NothingHeld", false, false, false, false },
        RemoveRow { "OnlyALogo", false, true, false, true }, RemoveRow { "OnlyATemplate", true, false, false, true },
        RemoveRow { "Everything", true, true, true, true }),
    [](const auto& row) { return std::string(row.param.name); });

// Gives null both when the file cannot be opened and when load refuses its contents. The caller
// owns the result.
std::unique_ptr<InfoConfig> loadFrom(const std::filesystem::path& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return nullptr;
    std::unique_ptr<InfoConfig> loaded(InfoConfig::load(f));
    std::fclose(f);
    return loaded;
}

TEST(InfoConfigLoad, TruncatedFileAndMeasurementFileGiveNull)
{
    TqnTest::TempDir dir;
    auto c = templatesOnly();
    c->setPdfTemplate(pageTemplate());
    QByteArray bytes;
    ASSERT_TRUE(c->toBytes(bytes));
    const auto whole = dir.file("whole.iconf");
    TqnTest::writeFileBytes(whole, bytes.constData(), static_cast<size_t>(bytes.size()));
    // The uncut file has to load, or the nulls below would prove nothing about the cuts.
    ASSERT_NE(loadFrom(whole), nullptr);

    // An empty file, a cut inside the 14 header bytes, one in the middle and one that lacks just
    // the last byte.
    for (const qsizetype cut : { qsizetype { 0 }, qsizetype { 7 }, bytes.size() / 2, bytes.size() - 1 }) {
        const auto cutFile = dir.file("cut.iconf");
        TqnTest::writeFileBytes(cutFile, bytes.constData(), static_cast<size_t>(cut));
        EXPECT_NO_THROW(EXPECT_EQ(loadFrom(cutFile), nullptr) << cut);
    }
    const auto measurement
        = TqnTest::sourceRoot() / "common" / "measurement" / "fuzz" / "corpus" / "measurement_file" / "synthetic.tqn8";
    // loadFrom also returns null for a file that is not there, so presence is checked first.
    ASSERT_TRUE(std::filesystem::exists(measurement));
    EXPECT_EQ(loadFrom(measurement), nullptr);
    // A null FILE throws, unlike bad contents, which give null.
    EXPECT_THROW((void)InfoConfig::load(nullptr), Ulv::NullPointerException);
}

} // namespace info_config_copy_test
} // namespace
