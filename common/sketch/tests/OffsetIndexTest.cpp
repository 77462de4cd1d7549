#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "OffsetOracle.h"
#include "sketch/Distance2D.h"
#include "sketch/OffsetIndex.h"

namespace {
namespace offset_index_test {

namespace {

using Tqn::OffsetDetail::CurveGrid;

// The index must give what looking at every curve gives: the offsetter keeps its results.
TEST(OffsetIndex, NearestDistanceEqualsTheFullScan)
{
    const Tqn::CompositeCurve2D ring = TqnOffsetOracle::wavyRing(400, 200.0, 1.0);
    std::vector<Tqn::VariantCurve2D> curves = ring.curves();
    curves.push_back(Tqn::VariantCurve2D::line({ -500, -500 }, { 500, 480 })); // one box over many cells
    const CurveGrid grid(curves, 0.0);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-700.0, 700.0);
    for (int k = 0; k < 500; ++k) {
        const Tqn::Point2D p { coordinate(random), coordinate(random) };
        EXPECT_DOUBLE_EQ(grid.distanceSquared(p), Tqn::pointChainDistanceSquared(p, curves)) << p.x << ", " << p.y;
    }
    EXPECT_EQ(CurveGrid({}, 0.0).distanceSquared({ 1, 2 }), Tqn::kNoDistance);
}

TEST(OffsetIndex, VisitFindsEveryOverlappingBoxOnce)
{
    const Tqn::CompositeCurve2D ring = TqnOffsetOracle::wavyRing(400, 200.0, 1.0);
    const std::vector<Tqn::VariantCurve2D>& curves = ring.curves();
    const double margin = 0.002;
    const CurveGrid grid(curves, margin);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(-250.0, 250.0);
    std::uniform_real_distribution<double> size(0.0, 40.0);
    for (int k = 0; k < 200; ++k) {
        const double x = coordinate(random), y = coordinate(random);
        const Tqn::BoundingBox2D box { x, y, x + size(random), y + size(random) };
        std::vector<uint32_t> found;
        grid.visit(box, [&](uint32_t i) { found.push_back(i); });
        std::sort(found.begin(), found.end());
        std::vector<uint32_t> expected;
        for (uint32_t i = 0; i < curves.size(); ++i) {
            Tqn::BoundingBox2D b = curves[i].boundingBox();
            b = { b.xmin - margin, b.ymin - margin, b.xmax + margin, b.ymax + margin };
            if (b.overlaps(box, 0.0))
                expected.push_back(i);
        }
        EXPECT_EQ(found, expected);
    }
}

// Fixed fault: a query box with NaN in y reached an undefined integer conversion of its cell.
TEST(OffsetIndex, NonFiniteBoxesMeetNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<Tqn::VariantCurve2D> curves { Tqn::VariantCurve2D::line({ 0, 0 }, { 10, 0 }),
        Tqn::VariantCurve2D::line({ 0, nan }, { 10, 5 }), Tqn::VariantCurve2D::line({ 0, 1e308 }, { 10, -1e308 }) };
    const CurveGrid grid(curves, 0.0);
    for (const Tqn::BoundingBox2D& box : { Tqn::BoundingBox2D { 0, nan, 5, 5 }, Tqn::BoundingBox2D { 0, 0, 5, nan },
             Tqn::BoundingBox2D { nan, 0, 5, 5 } }) {
        int visits = 0;
        grid.visit(box, [&](uint32_t) { ++visits; });
        EXPECT_EQ(visits, 0);
    }
    std::vector<uint32_t> found;
    grid.visit({ 1, -1, 2, 1 }, [&](uint32_t i) { found.push_back(i); });
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<uint32_t> { 0, 2 }));
    EXPECT_EQ(grid.distanceSquared({ 5, 3 }), 9.0);
}

} // namespace

} // namespace offset_index_test
} // namespace
