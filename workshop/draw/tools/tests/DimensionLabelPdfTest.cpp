// Dimensions placed with Draw's dimension tool, as the drawing report prints them: each label
// lies on the page at the drawing's text height, read back with pdftotext -bbox.

#include <gtest/gtest.h>

#include <QtCore/QDateTime>

#include <memory>
#include <string>
#include <vector>

#include "base/text/ValueFormatter.h"
#include "report/PdfGenerator.h"
#include "report/PdfTemplate.h"
#include "report/ReportDataItem.h"
#include "sketch/Dimension.h"
#include "testsupport/TestSupport.h"
#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/editor/tests/ToolHarness.h"
#include "workshop/draw/tools/AddFeatureController.h"
#include "workshop/draw/tools/AddFeatureState.h"

namespace {
namespace dimension_label_pdf_test {

using namespace DrawEditorTest;
using Tqn::Point2D;

DrawingModule::DrawingWidgetOptions options()
{
    DrawingModule::DrawingWidgetOptions o = DrawingModule::DrawingWidgetOptions::all();
    o.profiles = false;
    return o;
}

// Lengths in millimetres with one decimal while the test runs.
class MetricTexts {
public:
    MetricTexts()
        : m_kept(Tqn::ValueFormatter::current())
    {
        Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
    }
    ~MetricTexts() { Tqn::ValueFormatter::setCurrent(m_kept); }
    MetricTexts(const MetricTexts&) = delete;
    MetricTexts& operator=(const MetricTexts&) = delete;

private:
    Tqn::ValueFormatter m_kept;
};

// The long edge of a 2400 x 600 top dimensioned with its text 50 mm below it, and the sink's
// 600 edge with its text past the edge's end: both labels were drawn far higher than the text
// (1.37 m and 100 mm), the first across the whole page and beyond it.
TEST(DimensionLabelPdf, LabelsPlacedBesideAndPastTheirEdgeLieOnThePageAtTheTextHeight)
{
    const MetricTexts metric;
    TqnTest::TempDir dir;
    const TqnTest::ScopedSettingsFolder settings(dir.path() / "settings");
    Tqn::Sketch top;
    top.addContour("top", polyline({ { 0, 0 }, { 2400, 0 }, { 2400, 600 }, { 0, 600 } }, true));
    top.addContour("sink", polyline({ { 800, 200 }, { 1400, 200 }, { 1400, 450 }, { 800, 450 } }, true));
    ToolHarness h(std::move(top), options(), DrawingModule::makeToolSet());
    h.start("actionLinearDimension");
    ASSERT_NE(h.state<DrawingModule::AddFeatureState>(), nullptr);
    const double height = DrawingModule::dimensionTextHeight();
    ASSERT_EQ(height, 30.0) << "a fresh install's drawing DXF text size";
    const Point2D longText = h.landed({ 1000, -50 });
    for (const Point2D p : { Point2D { 0, 0 }, Point2D { 2400, 0 }, Point2D { 1000, -50 } }) {
        h.click(p);
        settle();
    }
    const Point2D sinkText = h.landed({ 1600, 250 });
    for (const Point2D p : { Point2D { 800, 200 }, Point2D { 1400, 200 }, Point2D { 1600, 250 } }) {
        h.click(p);
        settle();
    }
    const Tqn::Sketch& drawn = h.sketch();
    ASSERT_EQ(drawn.features.size(), 2u);
    EXPECT_EQ(drawn.features[0]->as<Tqn::LinearDimension>()->text(), "2400.0");
    EXPECT_EQ(drawn.features[1]->as<Tqn::LinearDimension>()->text(), "600.0");

    // The drawing report's sketch page, landscape A4, as the drawing is published.
    Tqn::ReportSketchEntries entries { { std::make_shared<Tqn::Sketch>(drawn), "Top", {}, 2 } };
    Tqn::ReportModel model;
    model.name = "Top";
    model.sketchEntries = entries;
    Tqn::SimplePdfDataItem item(
        "Kitchen", "Top", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), nullptr, &model, &entries);
    Tqn::PdfTemplate tmpl;
    tmpl.setPaperOrientation(Tqn::PdfTemplate::Landscape);
    Tqn::PdfPage page(Tqn::PdfPage::Sketch);
    Tqn::PdfSketch sketchItem;
    sketchItem.setPosX(0);
    sketchItem.setPosY(0);
    sketchItem.setWidth(100);
    sketchItem.setHeight(100);
    page.items().add(sketchItem);
    tmpl.pages().add(page);
    const char switches[Tqn::PdfGenerator::kSwitchCount] = { 1, 1, 1, 1, 1, 1, 1 };
    const Tqn::DoorTexts texts;
    const std::string pdf = (dir.path() / "drawing.pdf").string();
    Tqn::PdfGenerator generator(&item, &tmpl, QString::fromStdString(pdf), switches, texts, {});
    ASSERT_TRUE(generator.generate()) << generator.errorString().toStdString();

    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "workshop/draw/tools/tests/dimension_label_pdf.py",
        { pdf, std::to_string(height), "2400.0", std::to_string(longText.y), "600.0", std::to_string(sinkText.y) }));
}

} // namespace dimension_label_pdf_test
} // namespace
