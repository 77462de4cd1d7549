// The sketch painter on a recording surface: state saved and restored, pens from display
// records, curves through the view transformation.

#include <numbers>
#include <string>
#include <vector>

#include "SketchTestSupport.h"
#include "base/text/ValueFormatter.h"
#include "sketch/SketchPainter.h"

namespace {
namespace sketch_painter_test {

using namespace Tqn;

namespace {

// Stands in for a real surface: each call is appended to log in order, while pens and polylines
// are also kept with their values, so a test can check sequence and content separately. depth is
// the number of saves still waiting for a restore; 0 means the calls balance.
struct Recorder : SketchPaintTarget {
    std::vector<std::string> log;
    std::vector<std::vector<Point2D>> lines;
    struct Pen {
        uint32_t color;
        double width;
        std::vector<double> dashes;
    };
    std::vector<Pen> pens;
    int depth = 0;

    void save() override
    {
        ++depth;
        log.push_back("save");
    }
    void restore() override
    {
        --depth;
        log.push_back("restore");
    }
    void setPen(uint32_t argb, double width, const std::vector<double>& dashPattern) override
    {
        pens.push_back({ argb, width, dashPattern });
        log.push_back("pen");
    }
    void drawPolyline(std::span<const Point2D> points) override
    {
        // A span does not own its points, so they are copied to stay readable after the painter
        // has gone.
        lines.emplace_back(points.begin(), points.end());
        log.push_back("line");
    }
    void drawText(Point2D, Point2D, double, const std::string& text) override { log.push_back("text " + text); }
};

// Maps (x, y) to (scale * x + dx, -scale * y). With view(2, 1) the point (10, 5) lands on (21,
// -10).
Transformation2D view(double scale, double dx)
{
    Transformation2D t;
    t.m00 = scale;
    t.m11 = -scale; // device y runs down
    t.m02 = dx;
    return t;
}

} // namespace

TEST(SketchPainter, RestoresTheSurfaceStateItSaved)
{
    Recorder r;
    {
        // The inner block ends the painter's life before the checks below: the save comes with
        // construction, the matching restore with destruction.
        SketchPainter p(r, view(2, 0), 1.5);
        EXPECT_EQ(r.depth, 1);
        p.setupPen(0x00112233u, 2, { 3, 1 });
    }
    EXPECT_EQ(r.depth, 0);
    EXPECT_EQ(r.log.front(), "save");
    EXPECT_EQ(r.log.back(), "restore");
    ASSERT_EQ(r.pens.size(), 1u);
    EXPECT_EQ(r.pens[0].color, 0xFF112233u); // made opaque
    EXPECT_EQ(r.pens[0].width, 3.0); // times the line-width factor
    // The line-width factor does not reach the dash pattern, which arrives as it was given.
    EXPECT_EQ(r.pens[0].dashes, (std::vector<double> { 3, 1 }));
}

TEST(SketchPainter, PaintsEachCurveInItsStyleThroughTheView)
{
    Sketch s;
    auto red = std::make_shared<SketchContour::DisplayInfo>();
    red->color = 0xFFFF0000u;
    red->lineWidth = 3;
    auto c = std::make_shared<SketchContour>(
        "c", CompositeCurve2D::polyline(std::vector<Point2D> { { 0, 0 }, { 10, 0 }, { 10, 5 } }, false), red);
    // Curve 0 keeps the red record and curve 1 loses it, so one contour exercises both the styled
    // and the default pen.
    c->mutableDisplayInfos()[1] = nullptr;
    s.contours.push_back(c);
    auto cutout = std::make_shared<Cutout>();
    cutout->contours->push_back(SketchContour(
        "arc", CompositeCurve2D::fromCurve(VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, std::numbers::pi)), nullptr));
    // The cutout's own placement applies before the view: the arc's start (1, 0) moves to (101, 0)
    // and then to 2 * 101 + 1 = 203 on the device.
    cutout->transformation.m02 = 100;
    s.cutouts.push_back(cutout);

    Recorder r;
    {
        SketchPainter p(r, view(2, 1));
        paintCurves(p, s);
    }
    // One pen per curve: two for the open polyline, one for the arc.
    ASSERT_EQ(r.pens.size(), 3u);
    EXPECT_EQ(r.pens[0].color, 0xFFFF0000u);
    EXPECT_EQ(r.pens[0].width, 3.0);
    EXPECT_EQ(r.pens[1].color, 0xFF000000u); // no record: black, 1, solid
    EXPECT_EQ(r.pens[1].width, 1.0);
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_POINTS_EQ(r.lines[0], (std::vector<Point2D> { { 1, 0 }, { 21, 0 } }));
    EXPECT_POINTS_EQ(r.lines[1], (std::vector<Point2D> { { 21, 0 }, { 21, -10 } }));
    // The half circle of the cutout, placed at x = 100 and scaled: from (203, 0) over the top
    // (device y negative) to (199, 0), as a polyline.
    const auto& arc = r.lines[2];
    ASSERT_GE(arc.size(), 4u); // two points between the ends at a quarter unit's tolerance
    EXPECT_POINT_NEAR(arc.front(), (Point2D { 203, 0 }), 1e-9);
    EXPECT_POINT_NEAR(arc.back(), (Point2D { 199, 0 }), 1e-9);
    for (const Point2D& q : arc)
        EXPECT_LE(q.y, 1e-9);
}

TEST(SketchPainter, TinySegmentsShowAsACross)
{
    Recorder r;
    {
        SketchPainter p(r, view(1, 0), 2);
        p.drawLineSegment(VariantCurve2D::line({ 5, 5 }, { 5.0001, 5 }));
    }
    ASSERT_EQ(r.lines.size(), 2u);
    // The stroke is centred on the segment's start, (5, 5) or (5, -5) on the device, and reaches 6
    // device units to each side: -5 - 6 = -11 and -5 + 6 = 1.
    EXPECT_POINTS_EQ(r.lines[0], (std::vector<Point2D> { { -1, -11 }, { 11, 1 } }));
}

TEST(SketchPainter, FeaturesDrawTheirTexts)
{
    // The formatter is shared state that decides how a measured length reads, so the test sets it
    // before any text is made.
    ValueFormatter::setCurrent(ValueFormatter(0, 0, "EUR"));
    Sketch s;
    s.features.push_back(
        std::make_shared<SketchFeature>(layoutLinearDimension({ 5, 10 }, {}, { 0, 0 }, { 10, 0 }, { 1, 0 })));
    SketchText t;
    t.text = "Hello";
    s.features.push_back(std::make_shared<SketchFeature>(t));
    s.drawings.push_back(std::make_shared<Drawing>(Drawing { { 0, 0 }, { 1, 1 } }));
    Recorder r;
    {
        SketchPainter p(r, view(1, 0));
        p.paintSketch(s);
    }
    std::vector<std::string> texts;
    // rfind with position 0 is a starts-with test; the five characters cut off are the "text "
    // that drawText put in front.
    for (const auto& e : r.log)
        if (e.rfind("text ", 0) == 0)
            texts.push_back(e.substr(5));
    // Texts come in the order of the features, and the drawing adds none.
    EXPECT_EQ(texts, (std::vector<std::string> { "10.0", "Hello" }));
}

TEST(SketchPainter, FeatureGeometryPlacesTheDimensionLineBesideTheLabel)
{
    ValueFormatter::setCurrent(ValueFormatter(0, 0, "EUR"));
    const SketchFeature f(layoutLinearDimension({ 5, 10 }, { 4, 2 }, { 0, 0 }, { 10, 0 }, { 1, 0 }));
    std::vector<std::string> measured;
    // The callback supplies the text's measurements, so the geometry can be checked without a
    // font. It also notes what it was asked to measure, which must be the label, once.
    const FeatureGeometry g = featureGeometry(f, [&](const std::string& text) {
        measured.push_back(text);
        return TextExtent { 1.0, 0.5, 2.0, 6.0 };
    });
    EXPECT_EQ(measured, (std::vector<std::string> { "10.0" }));
    EXPECT_EQ(g.text, "10.0");
    // Chains 0 and 1 are the extension lines at x = 0 and x = 10; chain 2 is the dimension line
    // between them.
    ASSERT_EQ(g.chains.size(), 3u);
    EXPECT_EQ(g.connectorCount, 2);
    // The label's centre sits at height 11 (position 10 plus half its height): the line runs
    // half the line height and the gap below it, and the extension lines reach it.
    const Point2D centre = featureTextCentre(f);
    // With the extent above, 11 - (2.0 / 2 + 0.5) puts the line at 9.5.
    const double lineY = centre.y - (2.0 / 2 + 0.5);
    EXPECT_NEAR(g.chains[2][0].start.y, lineY, 1e-12);
    EXPECT_NEAR(g.chains[2][0].start.x, 0.0, 1e-12);
    EXPECT_NEAR(g.chains[2][0].second.x, 10.0, 1e-12);
    EXPECT_NEAR(g.chains[0][0].second.y, lineY, 1e-12);
    EXPECT_NEAR(g.chains[1][0].start.x, 10.0, 1e-12);
    EXPECT_DOUBLE_EQ(featureTextDirection(f).x, 1.0);
}

TEST(SketchPainter, FeatureGeometryOfTextsAndParallelAnglesHasNoLines)
{
    SketchText t;
    t.text = "Note";
    t.alignment = 0x21;
    const FeatureGeometry text = featureGeometry(SketchFeature(t), {});
    EXPECT_TRUE(text.chains.empty());
    EXPECT_EQ(text.text, "Note");
    // The alignment value passes through unchanged.
    EXPECT_EQ(text.alignment, 0x21);
    AngleDimension parallel;
    parallel.kind = AngleDimension::Parallel;
    EXPECT_TRUE(featureGeometry(SketchFeature(parallel), {}).chains.empty());
}

} // namespace sketch_painter_test
} // namespace
