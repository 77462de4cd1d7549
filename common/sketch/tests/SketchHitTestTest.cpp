// Picking vertices and curves of a small sketch: a 10 by 10 square (curves 0 to 3 from its
// lower-left corner, counter-clockwise), an open polyline, and one cutout with a 2 by 2
// square placed at (20, 0) and turned by 90 degrees.

#include <vector>

#include "SketchTestSupport.h"
#include "sketch/Sketch.h"
#include "sketch/SketchHitTest.h"

namespace {
namespace sketch_hit_test_test {

using namespace Tqn;

namespace {

using DisplayInfoPtr = SketchContour::DisplayInfoPtr;

struct Fixture {
    Sketch sketch;
    DisplayInfoPtr cutoutRecord = std::make_shared<SketchContour::DisplayInfo>();

    Fixture()
    {
        sketch.contours.push_back(std::make_shared<SketchContour>("square",
            CompositeCurve2D::polyline(std::vector<Point2D> { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }, true),
            nullptr));
        sketch.contours.push_back(std::make_shared<SketchContour>("open",
            CompositeCurve2D::polyline(
                std::vector<Point2D> { { 0, 20 }, { 4, 20 }, { 4, 24 }, { 8, 24 }, { 8, 28 } }, false),
            nullptr));
        auto cutout = std::make_shared<Cutout>();
        cutout->contours->push_back(SketchContour("hole",
            CompositeCurve2D::polyline(std::vector<Point2D> { { 0, 0 }, { 2, 0 }, { 2, 2 }, { 0, 2 } }, true),
            cutoutRecord));
        cutout->transformation = rotationAbout(kHalfPi, { 0, 0 });
        cutout->transformation.m02 = 20;
        sketch.cutouts.push_back(cutout);
    }
};

struct PickRow {
    const char* name;
    uint32_t flags;
    Point2D point;
    double r;
    int32_t kind, cutout, contour, index;
};

class Pick : public ::testing::TestWithParam<PickRow> { };

} // namespace

TEST_P(Pick, FindsTheNearestPart)
{
    const PickRow& row = GetParam();
    const Fixture f;
    const auto hit = SketchHitTest(&f.sketch, row.flags).pick(row.point, row.r);
    EXPECT_EQ(hit.sketch, &f.sketch);
    EXPECT_EQ(hit.kind, row.kind);
    EXPECT_EQ(hit.cutout, row.cutout);
    EXPECT_EQ(hit.contour, row.contour);
    EXPECT_EQ(hit.index, row.index);
}

// Open polyline corners: vertex 1 (4, 20), 2 (4, 24), 3 (8, 24). Cutout corners in the sketch:
// (20, 0), (20, 2), (18, 2), (18, 0).
INSTANTIATE_TEST_SUITE_P(SketchHitTest, Pick,
    ::testing::Values(PickRow { "nothingNear", 15, { 50, 50 }, 1, 0, -1, -1, -1 },
        PickRow { "curveAlone", 2, { 5, 0.5 }, 1, 2, -1, 0, 0 },
        // Near the corner (4, 24) shared by curves 1 and 2: the end of curve 1 is nearer.
        PickRow { "snapsToTheSharedVertex", 3, { 4.1, 23.8 }, 1, 1, -1, 1, 2 },
        PickRow { "curveWithoutSnapping", 2, { 4.1, 23.8 }, 1, 2, -1, 1, 1 },
        PickRow { "curveWithoutSnappingOtherSide", 2, { 4.3, 24.05 }, 1, 2, -1, 1, 2 },
        // On a closed contour vertex n lies on vertex 0; the first found wins.
        PickRow { "closedContourReportsVertexZero", 1, { 0.01, 0.01 }, 1, 1, -1, 0, 0 },
        PickRow { "cutoutCurveInItsFrame", 8, { 19.5, 1 }, 1, 8, 0, 0, 0 },
        PickRow { "cutoutVertex", 4, { 18.1, 1.9 }, 1, 4, 0, 0, 2 },
        PickRow { "cutoutVertexBySnapping", 12, { 18.1, 1.9 }, 1, 4, 0, 0, 2 },
        PickRow { "contourFlagsIgnoreCutouts", 3, { 19.5, 1 }, 1, 0, -1, -1, -1 },
        // (14, 1) lies 4 from the square's side x = 10 and 4 from the cutout's x = 18:
        // the tie keeps the sketch's own curve.
        PickRow { "tieKeepsTheSketchCurve", 10, { 14, 1 }, 5, 2, -1, 0, 1 }),
    TqnKernelTest::RowName());

TEST(SketchHitTest, ReferencesAnswerPositionCurveAndRecord)
{
    const Fixture f;
    const auto vertex = SketchHitTest(&f.sketch, 4).pick({ 18.1, 1.9 }, 1);
    EXPECT_POINT_NEAR(vertex.position(), (Point2D { 18, 2 }), 1e-12);
    EXPECT_EQ(vertex.displayInfo(), nullptr);
    EXPECT_TRUE(vertex.curve().isLine());

    const auto curve = SketchHitTest(&f.sketch, 8).pick({ 19.5, 1 }, 1);
    const VariantCurve2D c = curve.curve(); // mapped into the sketch
    EXPECT_POINT_NEAR(c.start, (Point2D { 20, 0 }), 1e-12);
    EXPECT_POINT_NEAR(c.second, (Point2D { 20, 2 }), 1e-12);
    EXPECT_EQ(curve.displayInfo(), f.cutoutRecord); // as stored
    EXPECT_POINT_EQ(curve.position(), (Point2D { 0, 0 }));

    const auto square = SketchHitTest(&f.sketch, 2).pick({ 5, 10.2 }, 1);
    EXPECT_EQ(square.index, 2);
    EXPECT_POINT_EQ(square.curve().start, (Point2D { 10, 10 }));
}

TEST(SketchHitTest, StaleReferencesAnswerNothing)
{
    Fixture f;
    auto hit = SketchHitTest(&f.sketch, 2).pick({ 5, 10.2 }, 1);
    ASSERT_TRUE(hit.isValid());
    f.sketch.contours.clear(); // the sketch was edited after the pick
    EXPECT_FALSE(hit.isValid());
    EXPECT_POINT_EQ(hit.position(), (Point2D { 0, 0 }));
    EXPECT_TRUE(hit.curve().isLine());
    EXPECT_EQ(hit.displayInfo(), nullptr);

    SketchHitTest::Result forged;
    forged.sketch = &f.sketch;
    forged.kind = SketchHitTest::Result::CutoutVertex;
    forged.cutout = 0;
    forged.contour = 0;
    forged.index = 99;
    EXPECT_POINT_EQ(forged.position(), (Point2D { 0, 0 }));
    forged.kind = SketchHitTest::Result::CutoutCurve;
    forged.index = -3;
    EXPECT_EQ(forged.displayInfo(), nullptr);
    forged.sketch = nullptr;
    EXPECT_FALSE(forged.isValid());
}

TEST(SketchHitTest, HitsUsesTheSameFlagRules)
{
    const Fixture f;
    EXPECT_TRUE(SketchHitTest(&f.sketch, 2).hits({ 5, 0.5 }, 1));
    EXPECT_FALSE(SketchHitTest(&f.sketch, 1).hits({ 5, 0.5 }, 1));
    EXPECT_TRUE(SketchHitTest(&f.sketch, 8).hits({ 19.5, 1 }, 1));
    EXPECT_FALSE(SketchHitTest(&f.sketch, 4).hits({ 19.5, 1 }, 1));
    EXPECT_FALSE(SketchHitTest(&f.sketch, 15).hits({ 50, 50 }, 1));
    EXPECT_FALSE(SketchHitTest(nullptr, 15).hits({ 0, 0 }, 1));
}

TEST(SketchHitTest, VertexAtAcceptsAThousandthOfAMillimetre)
{
    const Fixture f;
    EXPECT_TRUE(f.sketch.hasVertexAt({ 10.0009, 0 }));
    EXPECT_FALSE(f.sketch.hasVertexAt({ 10.0011, 0 }));
    EXPECT_TRUE(f.sketch.hasVertexAt({ 18, 2.0009 })); // a cutout corner in the sketch
    EXPECT_FALSE(f.sketch.hasVertexAt({ 5, 5 }));
}

} // namespace sketch_hit_test_test
} // namespace
