/*
 * Runs the target against real Qt devices: an image, where single pixels tell whether strokes and
 * labels landed, and a picture, whose size tells whether a label was drawn at all. The label rows
 * are run under both text limits, with heights at and beyond their bounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPicture>

#include "paint/QtSketchPaintTarget.h"

namespace {
namespace qt_sketch_paint_target_test {

using namespace Tqn;

// A closed outline with its lower left corner at the origin, y pointing up.
std::shared_ptr<Sketch> rectangleSketch(double w, double h)
{
    auto s = std::make_shared<Sketch>();
    const std::vector<Point2D> pts { { 0, 0 }, { w, 0 }, { w, h }, { 0, h } };
    s->addContour("outline", CompositeCurve2D::polyline(pts, true));
    return s;
}

TEST(QtSketchPaintTarget, DrawsOnAnImage)
{
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtSketchPaintTarget target(painter);
    {
        // Maps x to x + 10 and y to 90 - y, so the 150 by 60 rectangle covers 10 to 160 across and
        // 30 to 90 down in the image.
        SketchPainter sp(target, Transformation2D { 1, 0, 10, 0, -1, 90 });
        sp.setupPen(0xFF000000u, 3.0, {});
        sp.paintSketch(*rectangleSketch(150, 60));
        target.drawText({ 100, 50 }, { 1, 0 }, 12, "x");
        // The NaN height must be turned away before it reaches the rounding to a pixel size.
        target.drawText({ 100, 50 }, { 0, 0 }, std::nan(""), "x");
    }
    painter.end();
    // (10, 60) lies on the left edge. (100, 70) lies inside the outline, below the label centred
    // at y 50, and stays white because the outline is not filled.
    EXPECT_EQ(image.pixelColor(10, 60).black(), 255);
    EXPECT_EQ(image.pixelColor(100, 70).lightness(), 255);
}

// Which labels each kind of view draws: a picture records every command, so a label that is
// left out leaves the picture as small as one that was never asked for.
struct TextRow {
    const char* name;
    QtSketchPaintTarget::TextLimits limits;
    double height;
    Point2D centre;
    bool drawn;
};

class TextLimitsTest : public testing::TestWithParam<TextRow> { };

// An empty text returns before the painter is touched, so its picture is the baseline. A drawn
// label adds its save, font, transform and text commands.
qsizetype pictureSize(const TextRow& row, const std::string& text)
{
    QPicture picture;
    QPainter painter(&picture);
    QtSketchPaintTarget target(painter, row.limits);
    target.drawText(row.centre, { 1, 0 }, row.height, text);
    painter.end();
    return static_cast<qsizetype>(picture.size());
}

TEST_P(TextLimitsTest, LabelIsDrawnOrLeftOut)
{
    const TextRow& row = GetParam();
    const qsizetype nothing = pictureSize(row, "");
    EXPECT_EQ(pictureSize(row, "12.5") > nothing, row.drawn);
}

constexpr auto kReports = QtSketchPaintTarget::TextLimits::PositiveHeight;
constexpr auto kScreens = QtSketchPaintTarget::TextLimits::ScreenSized;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The screen bounds are half open: height 1 is drawn and 1e5 is not. A report label of 0.4 rounds
// to 0 and is raised to one pixel.
INSTANTIATE_TEST_SUITE_P(Rows, TextLimitsTest,
    testing::Values(TextRow { "ReportLabelOfTwelvePixels", kReports, 12.0, { 50, 50 }, true },
        TextRow { "ReportLabelBelowAPixelDrawnAPixelHigh", kReports, 0.4, { 50, 50 }, true },
        TextRow { "ReportLabelTallerThanAnyScreen", kReports, 2e5, { 50, 50 }, true },
        TextRow { "ReportLabelOfNoHeight", kReports, 0.0, { 50, 50 }, false },
        TextRow { "ReportLabelOfNaNHeight", kReports, kNaN, { 50, 50 }, false },
        TextRow { "ScreenLabelOfTwelvePixels", kScreens, 12.0, { 50, 50 }, true },
        TextRow { "ScreenLabelOfOnePixel", kScreens, 1.0, { 50, 50 }, true },
        TextRow { "ScreenLabelBelowAPixel", kScreens, 0.4, { 50, 50 }, false },
        TextRow { "ScreenLabelTallerThanAnyScreen", kScreens, 1e5, { 50, 50 }, false },
        TextRow { "ScreenLabelAtNoFinitePoint", kScreens, 12.0, { kNaN, 50 }, false },
        TextRow { "ScreenLabelOfNaNHeight", kScreens, kNaN, { 50, 50 }, false }),
    [](const testing::TestParamInfo<TextRow>& row) { return std::string(row.param.name); });

} // namespace qt_sketch_paint_target_test
} // namespace
