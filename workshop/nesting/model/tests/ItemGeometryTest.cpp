// Piece shapes and cutting areas: which chains bound a piece, which way its cuts run so that
// the kerf lies outside the material, the operations of cuts and defaults, and the sketch
// given back from the cuts.

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "NestTestSupport.h"

namespace {
namespace item_geometry_test {

using namespace NestTest;

CompositeCurve2D clockwiseRectangle(double x0, double y0, double x1, double y1)
{
    return rectangleChain(x0, y0, x1, y1).reversed();
}

// Whether the middle of every kerf lies outside the material.
void expectKerfsOutside(const NestingCuttingArea& area, const NestingItemShape& shape)
{
    for (const NestingCut& cut : area.cuts()) {
        const Point2D middle = cut.centreLine.pointAtStation(cut.centreLine.length() / 2.0);
        EXPECT_FALSE(shape.containsPoint(middle)) << middle.x << ", " << middle.y;
    }
}

struct OrientationRow {
    const char* name;
    Sketch sketch;
    std::vector<uint32_t> flags;
};

class CutOrientation : public ::testing::TestWithParam<OrientationRow> { };

TEST_P(CutOrientation, KerfLiesOutsideAndTheSketchComesBack)
{
    const OrientationRow& row = GetParam();
    const NestingItemShape shape("piece", row.sketch);
    const NestingCuttingArea area(row.sketch, 0.0, operationWith(CuttingTool::mill(2)), OperationLookup());
    std::vector<uint32_t> flags;
    for (const NestingCut& cut : area.cuts())
        flags.push_back(cut.flags);
    EXPECT_EQ(flags, row.flags);
    expectKerfsOutside(area, shape);
    const Sketch back = area.toSketch({});
    ASSERT_EQ(back.contours.size(), row.sketch.contours.size());
    for (size_t c = 0; c < back.contours.size(); ++c) {
        const CompositeCurve2D& a = back.contours[c]->curve();
        const CompositeCurve2D& b = row.sketch.contours[c]->curve();
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_TRUE(a.curve(i).sameCurve(b.curve(i), 1e-12)) << c << "/" << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CutOrientation,
    ::testing::Values(
        OrientationRow { "counterClockwiseOutline", sketchOf({ rectangleChain(0, 0, 100, 60) }), { 1, 0, 0, 0 } },
        OrientationRow { "clockwiseOutlineIsTurned", sketchOf({ clockwiseRectangle(0, 0, 100, 60) }), { 3, 2, 2, 2 } },
        // The hole's kerf belongs in the hole: a counter-clockwise hole is turned.
        OrientationRow { "holeIsCutFromInside",
            sketchOf({ rectangleChain(0, 0, 100, 60), rectangleChain(20, 20, 40, 40) }), { 1, 0, 0, 0, 3, 2, 2, 2 } },
        OrientationRow { "openChainKeepsItsDirection",
            sketchOf({ CompositeCurve2D::polyline(std::vector<Point2D> { { 0, 0 }, { 50, 0 }, { 50, 50 } }, false) }),
            { 1, 0 } }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CuttingArea, CutsFollowTheirOwnOperationOrTheDefault)
{
    auto millInfo = std::make_shared<SketchContour::DisplayInfo>();
    Sketch sketch = sketchOf({ rectangleChain(0, 0, 100, 60) });
    sketch.contours.push_back(std::make_shared<SketchContour>("hole", rectangleChain(20, 20, 40, 40), millInfo));
    const CuttingOperationPtr mill = operationWith(CuttingTool::mill(3), "mill");
    const CuttingOperationPtr saw = operationWith(CuttingTool::saw(4, 200, 0, 2), "saw");
    const OperationLookup lookup
        = [&](const SketchContour::DisplayInfoPtr& info) { return info == millInfo ? mill : CuttingOperationPtr(); };
    NestingCuttingArea area(sketch, 20.0, saw, lookup);
    ASSERT_EQ(area.cuts().size(), 8u);
    EXPECT_FALSE(area.cuts()[0].operation);
    EXPECT_EQ(area.cuts()[4].operation, mill);
    EXPECT_EQ(area.effectiveTool(area.cuts()[0]).kind(), CuttingTool::Kind::Saw);
    EXPECT_EQ(area.cuts()[0].startCapCount, 3);
    EXPECT_EQ(area.cuts()[4].startCapCount, 1);
    const BoundingBox2D sawBox = area.boundingBox();

    // A new default reaches only the cuts without an operation of their own.
    area.setDefaultOperation(operationWith(CuttingTool::none()), 20.0);
    EXPECT_EQ(area.cuts()[0].outline, NestingCut::Outline::Line);
    EXPECT_EQ(area.cuts()[4].outline, NestingCut::Outline::Kerf);
    EXPECT_LT(area.boundingBox().width(), sawBox.width());
    EXPECT_EQ(area.cuts()[4].flags, 3u);

    // One operation for all.
    area.setOperation(mill, 20.0);
    for (const NestingCut& cut : area.cuts()) {
        EXPECT_EQ(cut.operation, mill);
        EXPECT_EQ(cut.startCapCount, 1);
    }
    EXPECT_EQ(area.defaultOperation(), mill);
    EXPECT_FALSE(area.outline().isEmpty());
    EXPECT_EQ(area.outline().fillRule(), Qt::WindingFill);
}

// The outline is made when first asked for: the union of the kerfs, the same for a copy, for
// an area changed after it was made and for threads that ask for it at once.
TEST(CuttingArea, OutlineIsTheUnionOfTheKerfsWhenAsked)
{
    const Sketch sketch = sketchOf({ rectangleChain(0, 0, 100, 60) });
    NestingCuttingArea area(sketch, 20.0, operationWith(CuttingTool::mill(3)), OperationLookup());
    QPainterPath kerfs;
    kerfs.setFillRule(Qt::WindingFill);
    for (const NestingCut& cut : area.cuts())
        kerfs.addPath(cut.outlinePath());
    const NestingCuttingArea copy = area;
    std::vector<QPainterPath> seen(4);
    {
        std::vector<std::thread> threads;
        for (size_t i = 0; i < seen.size(); ++i)
            threads.emplace_back([&, i] { seen[i] = area.outline(); });
        for (std::thread& t : threads)
            t.join();
    }
    for (const QPainterPath& path : seen)
        EXPECT_EQ(path, kerfs);
    EXPECT_EQ(copy.outline(), kerfs);
    // Without a tool the cuts have no kerf: a changed area draws none.
    area.setOperation(operationWith(CuttingTool::none()), 20.0);
    EXPECT_TRUE(area.outline().isEmpty());
    EXPECT_EQ(copy.outline(), kerfs);
    NestingCuttingArea assigned;
    assigned = copy;
    EXPECT_EQ(assigned.outline(), kerfs);
}

TEST(ItemShape, ProfiledCutoutsBoundThePieceAndOthersOnlyWidenItsBox)
{
    Sketch sketch = sketchOf({ rectangleChain(0, 0, 100, 60) });
    auto profiled = std::make_shared<SketchContour::DisplayInfo>();
    profiled->profile = std::make_shared<Profile>();
    auto sink = std::make_shared<Cutout>();
    sink->contours->emplace_back("sink", rectangleChain(0, 0, 20, 10), profiled);
    sink->transformation = Transformation2D::translation({ 10, 10 });
    auto mark = std::make_shared<Cutout>();
    mark->contours->emplace_back("mark", rectangleChain(0, 0, 5, 5), nullptr);
    mark->transformation = Transformation2D::translation({ 98, 58 });
    sketch.cutouts = { sink, mark };
    const NestingItemShape shape("piece", sketch);
    EXPECT_NEAR(shape.boundingBox().xmax, 103.0, 1e-12);
    EXPECT_NEAR(shape.boundingBox().ymax, 63.0, 1e-12);
    EXPECT_FALSE(shape.containsPoint({ 15, 15 })); // in the sink
    EXPECT_TRUE(shape.containsPoint({ 50, 40 }));
    EXPECT_TRUE(shape.containsPoint({ 99, 59 })); // under the mark, which bounds nothing
    EXPECT_TRUE(shape.onOutline({ 30, 15 }));
    EXPECT_FALSE(shape.outline().contains(QPointF(15, 15)));
    // The sink's chain is cut, the mark's is not.
    const NestingCuttingArea area(sketch, 0.0, operationWith(CuttingTool::mill(1)), OperationLookup());
    EXPECT_EQ(area.cuts().size(), 8u);
    expectKerfsOutside(area, shape);
}

} // namespace item_geometry_test
} // namespace
