#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "OffsetOracle.h"
#include "sketch/Distance2D.h"
#include "sketch/OffsetIndex.h"

namespace {

using Tqn::OffsetDetail::CurveGrid;

// The index must give what looking at every curve gives: the offsetter keeps its results.
TEST(OffsetIndex, NearestDistanceEqualsTheFullScan) {
    const Tqn::CompositeCurve2D ring = TqnOffsetOracle::wavyRing(400, 200.0, 1.0);
    std::vector<Tqn::VariantCurve2D> curves = ring.curves();
    curves.push_back(Tqn::VariantCurve2D::line({-500, -500}, {500, 480}));  // one box over many cells
    const CurveGrid grid(curves, 0.0);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-700.0, 700.0);
    for (int k = 0; k < 500; ++k) {
        const Tqn::Point2D p{coordinate(random), coordinate(random)};
        EXPECT_DOUBLE_EQ(grid.distanceSquared(p), Tqn::pointChainDistanceSquared(p, curves)) << p.x << ", " << p.y;
    }
    EXPECT_EQ(CurveGrid({}, 0.0).distanceSquared({1, 2}), Tqn::kNoDistance);
}

TEST(OffsetIndex, VisitFindsEveryOverlappingBoxOnce) {
    const Tqn::CompositeCurve2D ring = TqnOffsetOracle::wavyRing(400, 200.0, 1.0);
    const std::vector<Tqn::VariantCurve2D>& curves = ring.curves();
    const double margin = 0.002;
    const CurveGrid grid(curves, margin);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(-250.0, 250.0);
    std::uniform_real_distribution<double> size(0.0, 40.0);
    for (int k = 0; k < 200; ++k) {
        const double x = coordinate(random), y = coordinate(random);
        const Tqn::BoundingBox2D box{x, y, x + size(random), y + size(random)};
        std::vector<uint32_t> found;
        grid.visit(box, [&](uint32_t i) { found.push_back(i); });
        std::sort(found.begin(), found.end());
        std::vector<uint32_t> expected;
        for (uint32_t i = 0; i < curves.size(); ++i) {
            Tqn::BoundingBox2D b = curves[i].boundingBox();
            b = {b.xmin - margin, b.ymin - margin, b.xmax + margin, b.ymax + margin};
            if (b.overlaps(box, 0.0))
                expected.push_back(i);
        }
        EXPECT_EQ(found, expected);
    }
}

}  // namespace
