// The dimension display settings, as the general settings store them and the program's
// start-up applies them, govern a dimension placed with Draw's dimension tool on screen, in the
// drawing report's PDF and in the drawing DXF: each read back by an outside reader (pdftotext,
// ezdxf). They read 29.999 whatever "Length display" was set to.

#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <memory>
#include <string>

#include "base/text/DisplayState.h"
#include "base/text/HostSettings.h"
#include "base/text/TypedText.h"
#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "formats/ModelExporter.h"
#include "report/PdfGenerator.h"
#include "report/PdfTemplate.h"
#include "report/ReportDataItem.h"
#include "sketch/Dimension.h"
#include "testsupport/TestSupport.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/editor/tests/ToolHarness.h"
#include "workshop/draw/tools/AddFeatureState.h"
#include "workshop/shell/Startup.h"

namespace {
namespace dimension_display_test {

using namespace DrawEditorTest;
using Tqn::Point2D;

// What the start-up sets, put back as it was when the test ends.
class DisplayStateKept {
public:
    DisplayStateKept()
        : m_formatter(Tqn::ValueFormatter::current())
        , m_dimension(Tqn::dimensionFormatter())
        , m_font(Tqn::dimensionFont())
        , m_colour(Tqn::hostDimensionColor())
        , m_unit(Tqn::currentUnitIndex())
        , m_currency(Tqn::currentCurrencyIndex())
        , m_decimalSign(Tqn::typedDecimalSign())
    {
    }
    ~DisplayStateKept()
    {
        Tqn::ValueFormatter::setCurrent(m_formatter);
        Tqn::setDimensionFormatter(m_dimension);
        Tqn::setDimensionFont(m_font);
        Tqn::setHostDimensionColor(m_colour);
        Tqn::setCurrentUnitIndex(m_unit);
        Tqn::setCurrentCurrencyIndex(m_currency);
        Tqn::setTypedDecimalSign(m_decimalSign);
    }
    DisplayStateKept(const DisplayStateKept&) = delete;
    DisplayStateKept& operator=(const DisplayStateKept&) = delete;

private:
    Tqn::ValueFormatter m_formatter;
    Tqn::ValueFormatter m_dimension;
    Tqn::FontSpec m_font;
    uint32_t m_colour;
    int m_unit;
    int m_currency;
    char m_decimalSign;
};

struct DisplayRow {
    const char* name;
    bool unitMm;
    int lengthDecimals; // the stored "Length display": -1 "(default)", 0 to 6, -2 "Fractional"
    const char* text; // of a 761.985 mm (29.9994 in) edge
};

void PrintTo(const DisplayRow& row, std::ostream* os)
{
    *os << row.name;
}

class DimensionDisplay : public ::testing::TestWithParam<DisplayRow> { };

TEST_P(DimensionDisplay, GovernsTheScreenTheDrawingPdfAndTheDxf)
{
    const DisplayRow& row = GetParam();
    const DisplayStateKept kept;
    TqnTest::TempDir dir;
    const TqnTest::ScopedSettingsFolder settings(dir.path() / "settings");
    {
        Workshop::HostSettings stored;
        stored.setValue(QLatin1String(Workshop::Keys::kUnitMm), row.unitMm);
        stored.setValue(QLatin1String(Workshop::Keys::kDimensionLengthDecimals), row.lengthDecimals);
        stored.sync();
    }
    Workshop::applyDisplaySettings();

    Tqn::Sketch top;
    top.addContour("top", polyline({ { 0, 0 }, { 761.985, 0 }, { 761.985, 400 }, { 0, 400 } }, true));
    DrawingModule::DrawingWidgetOptions options = DrawingModule::DrawingWidgetOptions::all();
    options.profiles = false;
    ToolHarness h(std::move(top), options, DrawingModule::makeToolSet());
    h.start("actionLinearDimension");
    ASSERT_NE(h.state<DrawingModule::AddFeatureState>(), nullptr);
    for (const Point2D p : { Point2D { 0, 0 }, Point2D { 761.985, 0 }, Point2D { 380, -80 } }) {
        h.click(p);
        settle();
    }
    h.key(Qt::Key_Escape);
    const Tqn::Sketch drawn = h.sketch();
    ASSERT_EQ(drawn.features.size(), 1u);
    EXPECT_EQ(drawn.features[0]->as<Tqn::LinearDimension>()->text(), row.text);

    // The screen: the canvas as it paints itself, into a PDF that pdftotext reads (straight,
    // not through the picture it keeps of the drawing, which would be an image there).
    const std::string screen = (dir.path() / "screen.pdf").string();
    h.editor.widget->drawingLayer().setEnabled(false);
    {
        QPdfWriter writer(QString::fromStdString(screen));
        QPainter painter(&writer);
        const QWidget* canvas = h.editor.widget->canvas();
        const double scale
            = std::min(writer.width() / double(canvas->width()), writer.height() / double(canvas->height()));
        painter.scale(scale, scale);
        h.editor.widget->canvas()->render(&painter);
    }

    // The drawing report's sketch page, as the drawing is published.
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
    const std::string report = (dir.path() / "drawing.pdf").string();
    Tqn::PdfGenerator generator(&item, &tmpl, QString::fromStdString(report), switches, texts, {});
    ASSERT_TRUE(generator.generate()) << generator.errorString().toStdString();

    // The drawing DXF.
    const std::string dxf = (dir.path() / "drawing.dxf").string();
    Tqn::ModelExporter exporter(nullptr, true, Tqn::MsrDxfExportOptions());
    ASSERT_TRUE(exporter.writeSketchFile(
        drawn, QString::fromStdString(dxf), QStringLiteral("Top"), QStringLiteral("Kitchen"), QStringLiteral("Top")));

    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "workshop/draw/tools/tests/dimension_display_texts.py",
        { row.text, screen, report, dxf }));
}

INSTANTIATE_TEST_SUITE_P(Rows, DimensionDisplay,
    ::testing::Values(DisplayRow { "freshMetricInstall", true, -1, "762.0" },
        DisplayRow { "freshInchInstall", false, -1, "29.999" }, DisplayRow { "fractionalInches", false, -2, "30\"" },
        DisplayRow { "oneDecimalInInches", false, 1, "30.0" },
        DisplayRow { "twoDecimalsInMillimetres", true, 2, "761.99" }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace dimension_display_test
} // namespace
