// A piece's closed outline and the area of its stone: contours that end where others begin
// joined, holes and islands by the outlines around them, and the pieces that have none.

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sketch/ClosedOutline.h"
#include "sketch/Sketch.h"

namespace {
namespace closed_outline_test {

using namespace Tqn;

CompositeCurve2D path(std::vector<Point2D> points)
{
    return CompositeCurve2D::polyline(points, false);
}

CompositeCurve2D box(double x0, double y0, double x1, double y1)
{
    return CompositeCurve2D::polyline(std::vector<Point2D> { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } }, true);
}

Sketch sketchOf(const std::vector<CompositeCurve2D>& chains)
{
    Sketch s;
    for (const CompositeCurve2D& chain : chains)
        s.addContour("outline", chain);
    return s;
}

// The 4200 x 640 top with the 800 x 450 sink at 600 .. 1400, cut at a seam at x 2100, as Draw
// selects each half: the outline's runs from its split points, the seam line and the sink.
const CompositeCurve2D kSink = box(600, 95, 1400, 545);
const CompositeCurve2D kSeam = path({ { 2100, 0 }, { 2100, 640 } });

Sketch leftHalf()
{
    return sketchOf({ path({ { 2100, 640 }, { 0, 640 }, { 0, 0 }, { 2100, 0 } }), kSeam, kSink });
}

Sketch rightHalf()
{
    return sketchOf({ path({ { 2100, 0 }, { 4200, 0 }, { 4200, 640 }, { 2100, 640 } }), kSeam });
}

struct OutlineRow {
    const char* name;
    std::function<Sketch()> sketch;
    // Square millimetres with the library cutouts' openings taken away and left in; none
    // when the piece has no closed outline.
    std::optional<double> area;
    std::optional<double> areaWithOpenings;
};

void PrintTo(const OutlineRow& row, std::ostream* os)
{
    *os << row.name;
}

std::string text(const std::optional<double>& area)
{
    return area ? std::to_string(*area) : std::string("no closed outline");
}

class StoneArea : public ::testing::TestWithParam<OutlineRow> { };

TEST_P(StoneArea, FollowsTheClosedOutline)
{
    const OutlineRow& row = GetParam();
    const Sketch sketch = row.sketch();
    const auto near = [](const std::optional<double>& got, const std::optional<double>& expected) {
        return got.has_value() == expected.has_value() && (!got || std::abs(*got - *expected) <= 1e-6);
    };
    EXPECT_PRED2(near, stoneArea(sketch, CutoutOpenings::TakenAway), row.area)
        << text(stoneArea(sketch, CutoutOpenings::TakenAway));
    EXPECT_PRED2(near, stoneArea(sketch, CutoutOpenings::LeftIn), row.areaWithOpenings)
        << text(stoneArea(sketch, CutoutOpenings::LeftIn));
    EXPECT_NEAR(sketch.netArea(), row.area.value_or(0.0), 1e-6);
    EXPECT_EQ(closedOutlines(sketch).closed(), row.area.has_value());

    // Whichever way the contours are listed and run, the stone is the same.
    Sketch turned = sketch;
    std::reverse(turned.contours.begin(), turned.contours.end());
    for (SketchContourPtr& c : turned.contours)
        c = std::make_shared<SketchContour>(c->reversed());
    EXPECT_PRED2(near, stoneArea(turned, CutoutOpenings::TakenAway), row.area)
        << "turned: " << text(stoneArea(turned, CutoutOpenings::TakenAway));
}

Sketch withCutout(Sketch sketch, Point2D at)
{
    auto cutout = std::make_shared<Cutout>();
    cutout->contours->push_back(SketchContour("sink", box(0, 0, 500, 400), nullptr));
    cutout->contours->push_back(SketchContour("tap", box(450, 350, 460, 360), nullptr));
    cutout->transformation = Transformation2D::translation(at);
    sketch.cutouts.push_back(cutout);
    return sketch;
}

INSTANTIATE_TEST_SUITE_P(Rows, StoneArea,
    ::testing::Values(OutlineRow { "LeftHalfOfASeamedTopWithItsSink", leftHalf, 984'000.0, 984'000.0 },
        OutlineRow { "RightHalfOfASeamedTop", rightHalf, 1'344'000.0, 1'344'000.0 },
        OutlineRow { "OutlineOfTwoOpenContoursASeamLineAndAClosedSink",
            [] {
                return sketchOf(
                    { path({ { 2100, 640 }, { 0, 640 }, { 0, 0 } }), path({ { 0, 0 }, { 2100, 0 } }), kSeam, kSink });
            },
            984'000.0, 984'000.0 },
        OutlineRow { "RunsThatMeetStartToStartAndEndToEnd",
            [] {
                return sketchOf(
                    { path({ { 0, 0 }, { 100, 0 }, { 100, 50 } }), path({ { 0, 0 }, { 0, 50 }, { 100, 50 } }) });
            },
            5000.0, 5000.0 },
        // The seam drawn onto the split points of an outline kept in two runs: the outline goes
        // on straight past the seam, which is left open beside it.
        OutlineRow { "SeamOnTheSplitPointsOfAnOutlineInTwoRuns",
            [] {
                return sketchOf({ path({ { 2100, 640 }, { 0, 640 }, { 0, 0 }, { 2100, 0 } }), kSeam,
                    path({ { 2100, 0 }, { 4200, 0 }, { 4200, 640 }, { 2100, 640 } }), kSink });
            },
            4200.0 * 640 - 360'000.0, 4200.0 * 640 - 360'000.0 },
        OutlineRow { "ClosedOutlineWithALineFromItsCorner",
            [] {
                return sketchOf({ box(0, 0, 1000, 600), path({ { 0, 0 }, { -300, -200 } }) });
            },
            600'000.0, 600'000.0 },
        OutlineRow { "WallMeasuredAlongTwoSidesOfAClosedTop",
            [] {
                return sketchOf({ box(0, 0, 1000, 600), path({ { -20, -100 }, { -20, 620 }, { 1100, 620 } }) });
            },
            600'000.0, 600'000.0 },
        OutlineRow { "TopInAnAlcoveWithItsThreeWallsMeasured",
            [] {
                return sketchOf({ box(0, 0, 2400, 600), kSink,
                    path({ { -20, -100 }, { -20, 620 }, { 2420, 620 }, { 2420, -100 } }) });
            },
            2400.0 * 600 - 360'000.0, 2400.0 * 600 - 360'000.0 },
        OutlineRow { "EdgeMeasuredTwiceBesideTheOutline",
            [] {
                return sketchOf(
                    { box(0, 0, 1000, 600), path({ { 0, 700 }, { 1000, 700 } }), path({ { 1000, 700 }, { 0, 700 } }) });
            },
            600'000.0, 600'000.0 },
        OutlineRow { "IslandInAHoleIsStoneAgain",
            [] {
                return sketchOf({ box(0, 0, 100, 100), box(10, 10, 30, 30), box(15, 15, 20, 20) });
            },
            10'000.0 - 400 + 25, 10'000.0 - 400 + 25 },
        // The quote sells a library sink as an item and prices the stone around it whole.
        OutlineRow { "LibraryCutoutOnTheStone",
            [] {
                return withCutout(sketchOf({ box(0, 0, 2000, 600) }), { 100, 100 });
            },
            1'200'000.0 - 200'000.0, 1'200'000.0 },
        OutlineRow { "LibraryCutoutBesideThePiece",
            [] {
                return withCutout(sketchOf({ box(0, 0, 2000, 600) }), { 3000, 100 });
            },
            1'200'000.0, 1'200'000.0 },
        // Refused: nothing closed, a hole in an outline left open, an outline crossing itself.
        OutlineRow { "OnlyOpenContours",
            [] {
                return sketchOf({ path({ { 0, 0 }, { 100, 0 }, { 100, 50 } }) });
            },
            std::nullopt, std::nullopt },
        OutlineRow { "HalfWithoutItsSeamSinkAlone",
            [] {
                return sketchOf({ path({ { 2100, 640 }, { 0, 640 }, { 0, 0 }, { 2100, 0 } }), kSink });
            },
            std::nullopt, std::nullopt },
        OutlineRow { "SeamShortOfTheOutlineByAMillimetre",
            [] {
                return sketchOf({ path({ { 2100, 640 }, { 0, 640 }, { 0, 0 }, { 2100, 0 } }),
                    path({ { 2100, 1 }, { 2100, 640 } }), kSink });
            },
            std::nullopt, std::nullopt },
        OutlineRow { "OutlineInFourEdgesWithGapsAroundASink",
            [] {
                return sketchOf({ path({ { 0, 0 }, { 2099, 0 } }), path({ { 2100, 1 }, { 2100, 639 } }),
                    path({ { 2099, 640 }, { 1, 640 } }), path({ { 0, 639 }, { 0, 1 } }), kSink });
            },
            std::nullopt, std::nullopt },
        OutlineRow { "OutlineCrossingItself",
            [] {
                return sketchOf({ CompositeCurve2D::polyline(
                    std::vector<Point2D> { { 0, 0 }, { 100, 50 }, { 100, 0 }, { 0, 80 } }, true) });
            },
            std::nullopt, std::nullopt },
        OutlineRow { "Nothing", [] { return Sketch {}; }, std::nullopt, std::nullopt }),
    [](const ::testing::TestParamInfo<OutlineRow>& row) { return std::string(row.param.name); });

TEST(ClosedOutline, JoinedRunsCloseWhereTheSeamMeetsTheOutline)
{
    const ClosedOutlines left = closedOutlines(leftHalf());
    ASSERT_EQ(left.loops.size(), 2u);
    EXPECT_TRUE(left.open.empty());
    EXPECT_TRUE(left.loops[0].chain.isClosed());
    EXPECT_EQ(left.loops[0].chain.size(), 4u);
    EXPECT_EQ(left.loops[0].holders, 0);
    EXPECT_EQ(left.loops[1].holders, 1) << "the sink is a hole in the half";

    const ClosedOutlines split = closedOutlines(sketchOf({ path({ { 2100, 640 }, { 0, 640 }, { 0, 0 }, { 2100, 0 } }),
        kSeam, path({ { 2100, 0 }, { 4200, 0 }, { 4200, 640 }, { 2100, 640 } }) }));
    ASSERT_EQ(split.loops.size(), 1u);
    EXPECT_EQ(split.loops[0].chain.size(), 6u);
    ASSERT_EQ(split.open.size(), 1u);
    EXPECT_EQ(split.open[0].size(), 1u) << "the seam stays open beside the outline";
}

} // namespace closed_outline_test
} // namespace
