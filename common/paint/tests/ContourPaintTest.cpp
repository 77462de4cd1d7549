#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QtCore/QRect>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "paint/ContourPaint.h"
#include "paint/QtSketchPaintTarget.h"
#include "paint/SketchColours.h"
#include "sketch/Profile.h"

namespace {
namespace contour_paint_test {

using namespace Tqn;

class PolylineRecorder : public SketchPaintTarget {
public:
    void save() override { }
    void restore() override { }
    void setPen(uint32_t argb, double w, const std::vector<double>& d) override
    {
        colour = argb;
        width = w;
        dashes = d;
    }
    void drawPolyline(std::span<const Point2D> points) override
    {
        for (const Point2D& p : points)
            box.extend(p);
        ++lines;
        pens.push_back({ colour, width, dashes });
    }
    void drawText(Point2D, Point2D, double, const std::string&) override { }
    struct Pen {
        uint32_t colour;
        double width;
        std::vector<double> dashes;
    };
    uint32_t colour = 0;
    double width = 0.0;
    std::vector<double> dashes;
    int lines = 0;
    BoundingBox2D box;
    std::vector<Pen> pens;
};

TEST(ProfileShape, IsFittedIntoItsSymbolSquare)
{
    // A cross-section 10 wide and 30 high in a square of 100 pixels: the height fills the
    // square, the width is a third of it, both centred on the square.
    Profile profile;
    profile.curves.push_back(
        CompositeCurve2D::polyline(std::vector<Point2D> { { 0, 0 }, { 10, 0 }, { 10, 30 }, { 0, 30 } }, true));
    PolylineRecorder rec;
    ASSERT_TRUE(drawProfileShape(rec, profile, QRect(20, 40, 100, 100), 0xFF123456u, 3.0));
    EXPECT_EQ(rec.lines, 4);
    EXPECT_EQ(rec.colour, 0xFF123456u);
    EXPECT_DOUBLE_EQ(rec.width, 3.0);
    EXPECT_NEAR(rec.box.height(), 100.0, 1e-9);
    EXPECT_NEAR(rec.box.width(), 100.0 / 3.0, 1e-9);
    EXPECT_NEAR((rec.box.xmin + rec.box.xmax) / 2, 69.0, 1e-9);
    EXPECT_NEAR((rec.box.ymin + rec.box.ymax) / 2, 89.0, 1e-9);
    // Without a shape nothing is drawn (the legend then shows a sample line).
    PolylineRecorder none;
    EXPECT_FALSE(drawProfileShape(none, Profile {}, QRect(20, 40, 100, 100), 0xFF123456u, 3.0));
    EXPECT_EQ(none.lines, 0);
}

// An open chain of two segments whose first element has a display record (blue, width 3,
// dashed) and whose second has none.
SketchContour styledChain()
{
    SketchContour c(
        "c", CompositeCurve2D::polyline(std::vector<Point2D> { { 0, 0 }, { 10, 0 }, { 10, 10 } }, false), nullptr);
    auto info = std::make_shared<SketchContour::DisplayInfo>();
    info->color = 0xFF0000FFu;
    info->lineWidth = 3;
    info->dashPattern = { 2.0, 1.0 };
    c.assign(c.curve(), { info, nullptr });
    return c;
}

struct PenRow {
    const char* name;
    PaintState state;
    // The pens of the two elements.
    uint32_t firstColour;
    double firstWidth;
    bool firstDashed;
    uint32_t secondColour;
    double secondWidth;
};

class ContourPenTest : public testing::TestWithParam<PenRow> { };

TEST_P(ContourPenTest, EachElementTakesThePenOfItsState)
{
    const PenRow& row = GetParam();
    PolylineRecorder rec;
    {
        SketchPainter painter(rec, Transformation2D::identity());
        paintContourCurves(painter, styledChain(), [&](int32_t) { return row.state; });
    }
    ASSERT_EQ(rec.pens.size(), 2u);
    EXPECT_EQ(rec.pens[0].colour, row.firstColour);
    EXPECT_DOUBLE_EQ(rec.pens[0].width, row.firstWidth);
    EXPECT_EQ(!rec.pens[0].dashes.empty(), row.firstDashed);
    EXPECT_EQ(rec.pens[1].colour, row.secondColour);
    EXPECT_DOUBLE_EQ(rec.pens[1].width, row.secondWidth);
    EXPECT_TRUE(rec.pens[1].dashes.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, ContourPenTest,
    testing::Values(
        PenRow { "PlainKeepsWidthAndDashesInGrey", PaintState::Plain, kPlainColor, 3.0, true, kPlainColor, 1.0 },
        PenRow { "SelectedIsOrangeOnePixelWiderAndSolid", PaintState::Selected, kSelectedColor, 4.0, false,
            kSelectedColor, 2.0 },
        PenRow { "OwnStyleOrBlackWithoutARecord", PaintState::OwnStyle, 0xFF0000FFu, 3.0, true, 0xFF000000u, 1.0 }),
    [](const testing::TestParamInfo<PenRow>& row) { return std::string(row.param.name); });

TEST(ContourVertices, CornerIsASquareAndOpenEndsAreCircles)
{
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter qp(&image);
    QtSketchPaintTarget target(qp);
    {
        // The chain from (5, 5) right to (30, 5), then down to (30, 30), in pixels.
        SketchPainter painter(target, Transformation2D { 2.5, 0, 5, 0, 2.5, 5 });
        paintContourVertices(
            painter, styledChain(), [](int32_t) { return PaintState::OwnStyle; }, kMarkFirstPoint | kMarkLastPoint);
    }
    qp.end();
    // The corner: a black square; the ends: white circles in the end colour.
    EXPECT_EQ(image.pixel(30, 5), kMarkColor);
    EXPECT_EQ(image.pixel(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(30, 30), 0xFFFFFFFFu);
    bool outlined = false;
    for (int x = 6; x <= 11; ++x)
        outlined = outlined || image.pixel(x, 5) == kEndCircleColor;
    EXPECT_TRUE(outlined);
    // Nothing between the marks.
    EXPECT_EQ(qAlpha(image.pixel(18, 5)), 0);
}

TEST(ContourVertices, WithoutAQPainterCornersAreWidePensAndEndsAreLeftOut)
{
    PolylineRecorder rec;
    {
        SketchPainter painter(rec, Transformation2D::identity());
        paintContourVertices(
            painter, styledChain(), [](int32_t) { return PaintState::Plain; }, kMarkFirstPoint | kMarkLastPoint);
    }
    // All plain: the one corner is a grey square five pixels wide, centred on (10, 0).
    ASSERT_EQ(rec.lines, 1);
    EXPECT_EQ(rec.pens[0].colour, kPlainColor);
    EXPECT_DOUBLE_EQ(rec.pens[0].width, 5.0);
    EXPECT_NEAR((rec.box.xmin + rec.box.xmax) / 2, 10.0, 1e-9);
    EXPECT_NEAR(rec.box.width(), 5.0, 1e-9);
}

} // namespace contour_paint_test
} // namespace
