/*
 * Follows a measurement into the PDF report: it is built, saved, loaded, wrapped in a
 * SimplePdfDataItem and printed by PdfGenerator, and the text of the finished file is searched for
 * values from each stage. Smaller tests cover the edges of that path: signature strokes with bad
 * coordinates, an item without a measurement, and the conversion of named values to attributes.
 * The item refers to the model and entries it is given, so these must outlive it.
 */
#include <gtest/gtest.h>

#include <limits>

#include <QtCore/QFileInfo>
#include <QtCore/QLocale>

#include <memory>
#include <string>
#include <vector>

#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrOutputTable.h"
#include "measurement/MsrSignature.h"
#include "report/PdfGenerator.h"
#include "report/PdfTemplate.h"
#include "report/ReportDataItem.h"
#include "sketch/CompositeCurve2D.h"
#include "testsupport/TestSupport.h"

namespace {
namespace measurement_report_test {

using namespace Tqn;

// A null text becomes an empty string, so it can be compared like any other.
std::string u8(const char16_t* text)
{
    return text ? QString::fromUtf16(text).toStdString() : std::string();
}

// A measurement as the field program saves it: attributes, an archived sketch with its own
// page, an output table and a signature.
std::unique_ptr<TqnSD::MsrDataModel> measurement()
{
    // The second argument is the time in seconds since the epoch; the PDF test reads it back
    // through dateTime().
    auto m = std::make_unique<TqnSD::MsrDataModel>(u"SN-4711", 1700000000, false);
    m->setName(u"Kitchen Nord");
    TqnSD::MsrAttrDefList defs;
    defs.append(TqnSD::MsrAttrDefString(u"Customer", false));
    TqnSD::MsrAttrList attrs(defs);
    attrs.set(0, u"Olsen Granite");
    m->setAttrList(attrs);
    auto sketch = std::make_shared<Sketch>();
    const std::vector<Point2D> pts { { 0, 0 }, { 1200, 0 }, { 1200, 600 }, { 0, 600 } };
    sketch->addContour("outline", CompositeCurve2D::polyline(pts, true));
    // add returns the new element, and its flag is set right there.
    m->archiveSketches().add(sketch, "Island top").flags = SketchList::Element::PdfPage;
    auto* table = new TqnSD::MsrOutputTable(u"Cut list");
    table->rows().push_back({ { u"Slab 3000", 0x21, false } });
    m->outputTables().append(table);
    m->signature().setName(u"J. Mason");
    return m;
}

TEST(MeasurementReport, SignatureStrokesWithPointsThatAreNotFiniteAreLeftOut)
{
    TqnSD::MsrDataModel model(u"SN", 0, false);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Four strokes go in and two come out. The second has a NaN in its middle point and the third
    // an infinity, and each is dropped whole instead of being joined up over the gap. The fourth
    // has no points at all, is therefore not at fault, and stays as an empty polyline.
    model.signature().setStrokes({ { { 0, 0 }, { 10, 10 } }, { { 1, 1 }, { nan, 2 }, { 3, 3 } },
        { { 5, 5 }, { std::numeric_limits<double>::infinity(), 0 } }, {} });
    const auto polylines = reportModelOf(model).signature.polylines;
    ASSERT_EQ(polylines.size(), 2u);
    EXPECT_EQ(polylines[0], (std::vector<QPointF> { { 0, 0 }, { 10, 10 } }));
    EXPECT_TRUE(polylines[1].empty());
}

TEST(MeasurementReport, SavedMeasurementFeedsThePdf)
{
    TqnTest::TempDir dir;
    const QString file = QString::fromStdString((dir.path() / "kitchen.tqn8").string());
    QString error;
    const auto stored1 = TqnSD::storeMsrDataModel(*measurement(), file);
    error = stored1.message();
    ASSERT_TRUE(stored1) << error.toStdString();
    auto modelRead = TqnSD::loadMsrDataModel(QFileInfo(file));
    ASSERT_TRUE(modelRead) << modelRead.message().toStdString();
    // Takes the model out of the result, which is used up afterwards; model must stay alive as
    // long as item.
    const auto model = std::move(modelRead).valueOr({});

    SimplePdfDataItem item(
        "Job 12", { { "Dealer", QVariant(QStringLiteral("Stone Works")) }, { "Order", QVariant(4711) } }, *model);
    // Equal addresses show that the item passes on the loaded model and its attribute list and
    // makes no copies of them.
    EXPECT_EQ(item.model(), model.get());
    EXPECT_EQ(item.measurementAttributes(), model->attrList());
    EXPECT_EQ(item.measurementName(), "Kitchen Nord");
    EXPECT_EQ(item.dateTime().toSecsSinceEpoch(), 1700000000);
    ASSERT_NE(item.sketchEntries(), nullptr);
    ASSERT_EQ(item.sketchEntries()->size(), 1u);
    ASSERT_NE(item.reportModel(), nullptr);
    EXPECT_EQ(item.reportModel()->signature.name, "J. Mason");

    // Two template pages, one for sketches and one for tables. With one archived sketch and one
    // output table this makes the two pages expected from pageCount().
    PdfTemplate tmpl;
    PdfPage sketchPage(PdfPage::Sketch);
    PdfInfo info;
    info.setFieldMask(PdfInfo::Tracelon | PdfInfo::PrjCustom | PdfInfo::MsrCustom);
    info.setWidth(120);
    info.setHeight(60);
    sketchPage.items().add(info);
    tmpl.pages().add(sketchPage);
    PdfPage tablePage(PdfPage::Table);
    PdfTable tableItem;
    tableItem.setPosY(10);
    tableItem.setWidth(100);
    tableItem.setHeight(80);
    tablePage.items().add(tableItem);
    tmpl.pages().add(tablePage);

    const std::string path = (dir.path() / "kitchen.pdf").string();
    // All seven switches are on, so none of them holds back a part of the report.
    char switches[7] = { 1, 1, 1, 1, 1, 1, 1 };
    DoorTexts texts;
    ProfileEndingSettings endings;
    PdfGenerator gen(&item, &tmpl, QString::fromStdString(path), switches, texts, endings);
    ASSERT_EQ(gen.pageCount(), 2);
    ASSERT_TRUE(gen.generate()) << gen.errorString().toStdString();
    // The closing "-" makes pdftotext write to standard output, which is where r.output gets the
    // text from.
    const TqnTest::CheckerResult r = TqnTest::runChecker({ "pdftotext", "-layout", path, "-" });
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The texts come from different places: the project name, the measurement and its sketch, its
    // attributes, the extra values given to the item, and the table.
    for (const char* s :
        { "Job 12", "Kitchen Nord", "Island top", "Olsen Granite", "Stone Works", "4711", "Cut list", "Slab 3000" })
        EXPECT_NE(r.output.find(s), std::string::npos) << s << "\n" << r.output;
}

TEST(MeasurementReport, ItemWithoutMeasurementReadsNothingOfOne)
{
    ReportSketchEntries entries(1);
    entries[0].name = "Loose";
    // The cast gives the null a type, so that the constructor taking a ReportModel is chosen.
    SimplePdfDataItem item("P", "M", {}, nullptr, static_cast<const ReportModel*>(nullptr), &entries);
    EXPECT_EQ(item.model(), nullptr);
    EXPECT_EQ(item.reportModel(), nullptr);
    EXPECT_EQ(item.measurementAttributes(), nullptr);
    EXPECT_EQ(item.sketchEntries(), &entries);
}

TEST(ToMsrAttrList, ValuesBecomeStringAttributesWithoutTheLocale)
{
    const QLocale before;
    // With German as the default, a conversion that follows the locale would write 2.5 as "2,5".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::unique_ptr<TqnSD::MsrAttrList> list(
        toMsrAttrList({ { "Text", QVariant(QStringLiteral("a & b")) }, { "Whole", QVariant(-12) },
            { "Real", QVariant(2.5) }, { "Text", QVariant(QStringLiteral("again")) }, { "None", QVariant() } }));
    // Restored before the first ASSERT, because a failing one leaves the test at once and later
    // tests would run with the German default.
    QLocale::setDefault(before);
    ASSERT_EQ(list->definitions().count(), 5);
    // "Text" appears twice: equal names are neither merged nor overwritten, and the order of the
    // input is kept. An invalid QVariant becomes an empty text, not a missing entry.
    const char* names[] = { "Text", "Whole", "Real", "Text", "None" };
    const char* values[] = { "a & b", "-12", "2.5", "again", "" };
    for (int32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(u8(list->definitions()[i].name()), names[i]);
        EXPECT_EQ(list->definitions()[i].typeId(), TqnSD::MsrAttrDef::String);
        EXPECT_EQ(u8(list->getString(i)), values[i]);
    }
    // An empty input still gives a list, one with no definitions, and not null.
    EXPECT_EQ(std::unique_ptr<TqnSD::MsrAttrList>(toMsrAttrList({}))->definitions().count(), 0);
}

} // namespace measurement_report_test
} // namespace
