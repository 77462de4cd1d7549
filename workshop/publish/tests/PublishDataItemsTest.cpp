#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPixmap>

#include "base/Exceptions.h"
#include "base/text/ValueFormatter.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "report/PdfTemplate.h"
#include "sketch/CompositeCurve2D.h"
#include "testsupport/TestSupport.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/publish/PublishDataItems.h"
#include "workshop/publish/PublishReports.h"
#include "workshop/publish/PublishTemplates.h"

namespace {
namespace publish_data_items_test {

using namespace ExplorerModule;

std::vector<Tqn::Property> properties(const char* name, const char* value)
{
    std::vector<Tqn::Property> props(1);
    props[0].name = name;
    props[0].fieldId = 1001;
    props[0].type = Tqn::PropertyType::Text;
    props[0].value = Tqn::makeTextValue(QString::fromUtf8(value));
    return props;
}

QString attributeText(const TqnSD::MsrAttrList* list, int32_t index)
{
    const char16_t* text = list->getString(index);
    return text != nullptr ? QString::fromUtf16(text) : QString();
}

std::unique_ptr<TqnSD::MsrDataModel> measurement()
{
    auto m = std::make_unique<TqnSD::MsrDataModel>(u"1234", 1600000000, false);
    m->setName(u"Kitchen Nord");
    m->setDateModified(1700000000);
    auto sketch = std::make_shared<Tqn::Sketch>();
    const std::vector<Tqn::Point2D> pts { { 0, 0 }, { 1200, 0 }, { 1200, 600 }, { 0, 600 } };
    sketch->addContour("outline", Tqn::CompositeCurve2D::polyline(pts, true));
    m->archiveSketches().add(sketch, "Island top").flags = Tqn::SketchList::Element::PdfPage;
    return m;
}

TEST(MeasurementPdfDataItem, AnswersFromTheMeasurement)
{
    const auto model = measurement();
    QPixmap logo(8, 8);
    logo.fill(Qt::red);
    MeasurementPdfDataItem item(QStringLiteral("Job 12"), properties("Dealer", "Stone Works"), model.get(), logo);
    EXPECT_EQ(item.projectName(), QStringLiteral("Job 12"));
    EXPECT_EQ(item.measurementName(), QStringLiteral("Kitchen Nord"));
    // The modification date, not the creation date.
    EXPECT_EQ(item.dateTime().toSecsSinceEpoch(), 1700000000);
    EXPECT_EQ(item.dateTime().timeSpec(), Qt::LocalTime);
    EXPECT_EQ(item.model(), model.get());
    EXPECT_EQ(item.measurementAttributes(), model->attrList());
    ASSERT_NE(item.sketchEntries(), nullptr);
    EXPECT_EQ(item.sketchEntries()->size(), 1u);
    ASSERT_NE(item.projectAttributes(), nullptr);
    EXPECT_EQ(attributeText(item.projectAttributes(), 0), QStringLiteral("Stone Works"));
    EXPECT_EQ(item.logo().size(), QSize(8, 8));
    EXPECT_EQ(item.doorCount(), 0);
    EXPECT_THROW((void)item.getDoor(0), Ulv::IndexOutOfBoundsException);
}

TEST(MeasurementPdfDataItem, WithoutMeasurementOrLogo)
{
    MeasurementPdfDataItem item(QStringLiteral("P"), {}, nullptr, QPixmap());
    EXPECT_EQ(item.model(), nullptr);
    EXPECT_EQ(item.measurementAttributes(), nullptr);
    EXPECT_TRUE(item.measurementName().isEmpty());
    // The built-in image when the program holds it, else no logo at all.
    EXPECT_EQ(item.logo().isNull(), QPixmap(QStringLiteral(":/images/DravikLarge.png")).isNull());
}

TEST(DrawingPdfDataItem, AnswersFromThePathAndTheGivenPieces)
{
    Tqn::ReportSketchEntries entries(2);
    entries[0].name = "Top";
    entries[1].name = "Splash";
    const QDateTime before = QDateTime::currentDateTime();
    DrawingPdfDataItem item(QStringLiteral("root/Villa Rossi/Kitchen.tqdraw"), properties("Dealer", "Stone Works"),
        properties("Material", "Nero Assoluto"), &entries, QPixmap());
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_EQ(item.projectName(), QStringLiteral("Villa Rossi"));
    EXPECT_EQ(item.measurementName(), QStringLiteral("Kitchen"));
    EXPECT_EQ(item.model(), nullptr);
    EXPECT_EQ(item.sketchEntries(), &entries);
    EXPECT_GE(item.dateTime(), before);
    EXPECT_LE(item.dateTime(), after);
    EXPECT_EQ(attributeText(item.projectAttributes(), 0), QStringLiteral("Stone Works"));
    ASSERT_NE(item.measurementAttributes(), nullptr);
    EXPECT_EQ(attributeText(item.measurementAttributes(), 0), QStringLiteral("Nero Assoluto"));
}

class PublishReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        Workshop::HostSettings().remove(QStringLiteral("Explorer/MeasurementPdfSettings"));
        setPdfTemplateFolder(QStringLiteral(TQN_BUILT_TEMPLATES));
    }
    void TearDown() override { setPdfTemplateFolder(QString()); }
};

TEST_F(PublishReport, BuiltInMeasurementTemplateShowsProjectAndFile)
{
    QTemporaryDir dir;
    const auto model = measurement();
    MeasurementPdfDataItem item(QStringLiteral("Villa Rossi"), properties("Dealer", "Stone Works"), model.get(), {});
    std::unique_ptr<Tqn::PdfTemplate> tmpl = loadPublishTemplates(MeasurementTemplateKind);
    ASSERT_NE(tmpl, nullptr);
    const QString pdf = dir.filePath(QStringLiteral("Kitchen Nord.pdf"));
    QString error;
    ASSERT_EQ(
        generatePublishReport(item, *tmpl, pdf, ReportPages::AsPlanned, nullptr, &error), PublishReportResult::Written)
        << error.toStdString();
    const TqnTest::CheckerResult r = TqnTest::runChecker({ "pdftotext", "-layout", pdf.toStdString(), "-" });
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const char* s : { "Villa Rossi", "Kitchen Nord", "Stone Works" })
        EXPECT_NE(r.output.find(s), std::string::npos) << s << "\n" << r.output;
}

// A measurement whose sketches ask for no page still gets its report: the overview page is
// there in any case.
TEST_F(PublishReport, OverviewAlwaysGivesAMeasurementWithoutMarkedSketchesItsReport)
{
    QTemporaryDir dir;
    auto model = measurement();
    model->archiveSketches() = Tqn::SketchList();
    MeasurementPdfDataItem item(QStringLiteral("Villa Rossi"), properties("Dealer", "Stone Works"), model.get(), {});
    std::unique_ptr<Tqn::PdfTemplate> tmpl = loadPublishTemplates(MeasurementTemplateKind);
    ASSERT_NE(tmpl, nullptr);
    const QString pdf = dir.filePath(QStringLiteral("bare.pdf"));
    EXPECT_EQ(generatePublishReport(item, *tmpl, pdf, ReportPages::AsPlanned), PublishReportResult::NoPages);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    QString error;
    ASSERT_EQ(generatePublishReport(item, *tmpl, pdf, ReportPages::OverviewAlways, nullptr, &error),
        PublishReportResult::Written)
        << error.toStdString();
    const TqnTest::CheckerResult info = TqnTest::runChecker({ "pdfinfo", pdf.toStdString() });
    const size_t pages = info.output.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info.output;
    EXPECT_EQ(std::stoi(info.output.substr(pages + 6)), 1) << info.output;
    const TqnTest::CheckerResult r = TqnTest::runChecker({ "pdftotext", pdf.toStdString(), "-" });
    for (const char* s : { "Villa Rossi", "Stone Works" })
        EXPECT_NE(r.output.find(s), std::string::npos) << s << "\n" << r.output;
}

TEST_F(PublishReport, TemplateWithoutPagesWritesNothingAndAFailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const auto model = measurement();
    MeasurementPdfDataItem item(QStringLiteral("P"), {}, model.get(), {});
    Tqn::PdfTemplate empty;
    const QString pdf = dir.filePath(QStringLiteral("none.pdf"));
    for (const ReportPages pages : { ReportPages::AsPlanned, ReportPages::OverviewAlways })
        EXPECT_EQ(generatePublishReport(item, empty, pdf, pages), PublishReportResult::NoPages);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    // A report that cannot be stored is a failure with the writer's reason; what held the
    // name stays.
    std::unique_ptr<Tqn::PdfTemplate> tmpl = loadPublishTemplates(MeasurementTemplateKind);
    ASSERT_NE(tmpl, nullptr);
    ASSERT_TRUE(QDir().mkpath(pdf + QStringLiteral("/kept")));
    QString error;
    EXPECT_EQ(generatePublishReport(item, *tmpl, pdf, ReportPages::OverviewAlways, nullptr, &error),
        PublishReportResult::Failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(pdf + QStringLiteral("/kept")).isDir());
}

} // namespace publish_data_items_test
} // namespace
