#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KernelTestSupport.h"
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

// The box tree's two searches: the nearest curve exactly, as the full scan finds it, and the
// quick way down towards a point, which may only ever overstate the nearest distance.
struct NearestRow {
    std::string name;
    std::function<Tqn::Point2D(std::mt19937&)> point;
};
void PrintTo(const NearestRow& row, std::ostream* os)
{
    *os << row.name;
}

class OffsetIndexNearest : public ::testing::TestWithParam<NearestRow> { };

TEST_P(OffsetIndexNearest, NearestIsTheFullScanAndNearNeverUnderstates)
{
    const Tqn::CompositeCurve2D ring = TqnOffsetOracle::wavyRing(400, 200.0, 1.0);
    std::vector<Tqn::VariantCurve2D> curves = ring.curves();
    // Two curves laid on one another, so that the nearest one is a tie.
    curves.push_back(curves[17]);
    const CurveGrid grid(curves, 0.0);
    std::mt19937 random(5);
    for (int k = 0; k < 300; ++k) {
        const Tqn::Point2D p = GetParam().point(random);
        SCOPED_TRACE(::testing::Message() << p.x << ", " << p.y);
        const double full = Tqn::pointChainDistanceSquared(p, curves);
        const auto [d, i] = grid.nearest(p);
        EXPECT_EQ(d, full);
        ASSERT_LT(i, curves.size());
        EXPECT_EQ(Tqn::pointCurveDistanceSquared(p, curves[i]), d);
        // A hint, near or far, changes nothing.
        EXPECT_EQ(grid.nearest(p, static_cast<uint32_t>(k % curves.size())).first, full);
        const auto [upper, j] = grid.near(p, static_cast<uint32_t>((k * 7) % curves.size()));
        ASSERT_LT(j, curves.size());
        EXPECT_EQ(Tqn::pointCurveDistanceSquared(p, curves[j]), upper);
        EXPECT_GE(upper, full);
    }
}

INSTANTIATE_TEST_SUITE_P(OffsetIndex, OffsetIndexNearest,
    ::testing::Values(
        // Far out the nearest curve lies hundreds of cells away.
        NearestRow { "FarFromTheRing",
            [](std::mt19937& r) {
                const double a = std::uniform_real_distribution<double>(0.0, Tqn::kTwoPi)(r);
                const double d = std::uniform_real_distribution<double>(300.0, 5000.0)(r);
                return Tqn::Point2D { d * std::cos(a), d * std::sin(a) };
            } },
        // Near the centre every curve is about as near as every other.
        NearestRow { "NearTheCentre",
            [](std::mt19937& r) {
                std::uniform_real_distribution<double> c(-1.0, 1.0);
                return Tqn::Point2D { c(r), c(r) };
            } },
        // On the curves themselves, at their ends and where the doubled curve lies.
        NearestRow { "OnTheCurves",
            [](std::mt19937& r) {
                const Tqn::CompositeCurve2D ring = TqnOffsetOracle::wavyRing(400, 200.0, 1.0);
                const size_t i = r() % ring.size();
                const double f = static_cast<double>(r() % 3) / 2.0;
                return ring.curve(i).pointAtStation(ring.curve(i).length() * f);
            } }),
    TqnKernelTest::RowName {});

} // namespace

} // namespace offset_index_test
} // namespace
