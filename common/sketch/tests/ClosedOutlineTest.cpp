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

// The same top seamed through its sink, as shops seam it (the shortest seam): the Line tool
// from x 1000 on the front edge to x 995 on the back edge (the second click 5 mm beside the
// first), which splits the sink where the seam crosses it and the seam into three curves.
constexpr double seamX(double y)
{
    return 1000.0 - 5.0 * y / 640.0;
}
const Point2D kSeamFront { seamX(0), 0 };
const Point2D kSeamBack { seamX(640), 640 };
const Point2D kSinkFront { seamX(95), 95 };
const Point2D kSinkBack { seamX(545), 545 };
const CompositeCurve2D kSeamThroughTheSink = path({ kSeamFront, kSinkFront, kSinkBack, kSeamBack });
// By hand: the seam halves the top at x 997.5 on average, and the sink at the same x.
constexpr double kLeftOfTheSinkSeam = 997.5 * 640 - 397.5 * 450; // 0.4595 m²
constexpr double kRightOfTheSinkSeam = 3202.5 * 640 - 402.5 * 450; // 1.8685 m²

Sketch leftHalfSeamedThroughTheSink()
{
    return sketchOf({ path({ kSeamBack, { 0, 640 }, { 0, 0 }, kSeamFront }), kSeamThroughTheSink,
        path({ kSinkFront, { 600, 95 }, { 600, 545 }, kSinkBack }) });
}

Sketch rightHalfSeamedThroughTheSink()
{
    return sketchOf({ path({ kSeamFront, { 4200, 0 }, { 4200, 640 }, kSeamBack }), kSeamThroughTheSink,
        path({ kSinkFront, { 1400, 95 }, { 1400, 545 }, kSinkBack }) });
}

// A cutout of one round opening of radius 200 about its origin.
Sketch withRoundCutout(Sketch sketch, Point2D at)
{
    auto cutout = std::make_shared<Cutout>();
    CompositeCurve2D circle;
    circle.append(VariantCurve2D::arc({ 200, 0 }, { 0, 0 }, kPi));
    circle.append(VariantCurve2D::arc({ -200, 0 }, { 0, 0 }, kPi));
    cutout->contours->push_back(SketchContour("round sink", circle, nullptr));
    cutout->transformation = Transformation2D::translation(at);
    sketch.cutouts.push_back(cutout);
    return sketch;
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
        OutlineRow { "LeftHalfOfATopSeamedThroughItsSink", leftHalfSeamedThroughTheSink, kLeftOfTheSinkSeam,
            kLeftOfTheSinkSeam },
        OutlineRow { "RightHalfOfATopSeamedThroughItsSink", rightHalfSeamedThroughTheSink, kRightOfTheSinkSeam,
            kRightOfTheSinkSeam },
        // Create piece joins the seam's three curves again into one line: the sink's run ends
        // on its middle.
        OutlineRow { "HalfSeamedThroughItsSinkWithTheSeamInOneLine",
            [] {
                return sketchOf({ path({ kSeamBack, { 0, 640 }, { 0, 0 }, kSeamFront }),
                    path({ kSeamFront, kSeamBack }), path({ kSinkFront, { 600, 95 }, { 600, 545 }, kSinkBack }) });
            },
            kLeftOfTheSinkSeam, kLeftOfTheSinkSeam },
        // The nesting joins the outline's run and the seam into one closed contour; the sink's
        // run ends on it.
        OutlineRow { "HalfSeamedThroughItsSinkJoinedIntoOneClosedContour",
            [] {
                return sketchOf({ CompositeCurve2D::polyline(std::vector<Point2D> { kSeamBack, { 0, 640 }, { 0, 0 },
                                                                 kSeamFront, kSinkFront, kSinkBack },
                                      true),
                    path({ kSinkFront, { 600, 95 }, { 600, 545 }, kSinkBack }) });
            },
            kLeftOfTheSinkSeam, kLeftOfTheSinkSeam },
        OutlineRow { "HalfSeamedThroughItsSinkJoinedIntoOneClosedContourOfOneSeamLine",
            [] {
                return sketchOf({ CompositeCurve2D::polyline(
                                      std::vector<Point2D> { kSeamBack, { 0, 640 }, { 0, 0 }, kSeamFront }, true),
                    path({ kSinkFront, { 600, 95 }, { 600, 545 }, kSinkBack }) });
            },
            kLeftOfTheSinkSeam, kLeftOfTheSinkSeam },
        // A line measured from corner to corner beside a closed outline leaves it as drawn.
        OutlineRow { "LineFromCornerToCornerBesideAClosedOutline",
            [] {
                return sketchOf({ box(0, 0, 1000, 1000), box(100, 100, 600, 300),
                    path({ { 0, 1000 }, { 500, 1400 }, { 1000, 1000 } }) });
            },
            1'000'000.0 - 100'000.0, 1'000'000.0 - 100'000.0 },
        OutlineRow { "TwoTopsTouchingAtACorner",
            [] {
                return sketchOf({ box(0, 0, 1000, 600), box(1000, 600, 2000, 1200) });
            },
            1'200'000.0, 1'200'000.0 },
        OutlineRow { "WholeTopWithItsSeamThroughTheSink",
            [] {
                return sketchOf({ CompositeCurve2D::polyline(std::vector<Point2D> { { 0, 0 }, kSeamFront, { 4200, 0 },
                                                                 { 4200, 640 }, kSeamBack, { 0, 640 } },
                                      true),
                    kSeamThroughTheSink,
                    CompositeCurve2D::polyline(std::vector<Point2D> { { 600, 95 }, kSinkFront, { 1400, 95 },
                                                   { 1400, 545 }, kSinkBack, { 600, 545 } },
                        true) });
            },
            4200.0 * 640 - 360'000.0, 4200.0 * 640 - 360'000.0 },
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
        // Walls far longer than a small top along two of its sides reach around it in part:
        // the top is stone, no hole.
        OutlineRow { "LongWallsAlongTwoSidesOfASmallTop",
            [] {
                return sketchOf({ box(0, 0, 300, 300), path({ { -20, -100 }, { -20, 620 }, { 1100, 620 } }) });
            },
            90'000.0, 90'000.0 },
        OutlineRow { "WallsOfAnLKitchenAlongItsTwoTops",
            [] {
                return sketchOf({ box(0, 0, 600, 3000), box(600, 2400, 3000, 3000),
                    path({ { -20, -100 }, { -20, 3020 }, { 3100, 3020 } }) });
            },
            600.0 * 3000 + 2400.0 * 600, 600.0 * 3000 + 2400.0 * 600 },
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
        // A cutout across the edge (an apron-front sink, a hob dragged over the front edge)
        // notches the outline: its part on the stone is gone, also where the quote leaves a
        // cutout's opening in. 500 x 400 across the front edge by 50, across a corner by 200
        // and 100, flush with the edge, and a round one of radius 200 centred on the edge.
        OutlineRow { "LibraryCutoutAcrossTheFrontEdge",
            [] {
                return withCutout(sketchOf({ box(0, 0, 2000, 600) }), { 100, -50 });
            },
            1'200'000.0 - 500.0 * 350, 1'200'000.0 - 500.0 * 350 },
        OutlineRow { "LibraryCutoutAcrossACorner",
            [] {
                return withCutout(sketchOf({ box(0, 0, 2000, 600) }), { 1700, -100 });
            },
            1'200'000.0 - 300.0 * 300, 1'200'000.0 - 300.0 * 300 },
        OutlineRow { "LibraryCutoutFlushWithTheEdge",
            [] {
                return withCutout(sketchOf({ box(0, 0, 2000, 600) }), { 100, 0 });
            },
            1'200'000.0 - 200'000.0, 1'200'000.0 },
        OutlineRow { "RoundLibraryCutoutCentredOnTheEdge",
            [] {
                return withRoundCutout(sketchOf({ box(0, 0, 2000, 600) }), { 1000, 0 });
            },
            1'200'000.0 - kPi * 200 * 200 / 2, 1'200'000.0 - kPi * 200 * 200 / 2 },
        OutlineRow { "LibraryCutoutAcrossTheSeamOfAHalf",
            [] {
                return withCutout(leftHalf(), { 1900, 100 });
            },
            984'000.0 - 200.0 * 400, 984'000.0 - 200.0 * 400 },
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
        // The half of the top seamed through the sink selected without its seam: with the sink
        // whole (clicked), or with its half that the seam split off.
        OutlineRow { "HalfWithoutItsSeamThroughTheSinkWholeSink",
            [] {
                return sketchOf({ path({ kSeamBack, { 0, 640 }, { 0, 0 }, kSeamFront }), kSink });
            },
            std::nullopt, std::nullopt },
        OutlineRow { "HalfWithoutItsSeamThroughTheSinkHalfSink",
            [] {
                return sketchOf({ path({ kSeamBack, { 0, 640 }, { 0, 0 }, kSeamFront }),
                    path({ kSinkFront, { 600, 95 }, { 600, 545 }, kSinkBack }) });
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
    EXPECT_EQ(split.open[0].chain.size(), 1u) << "the seam stays open beside the outline";
}

TEST(ClosedOutline, LooseEndsMeetNothing)
{
    EXPECT_TRUE(closedOutlines(leftHalfSeamedThroughTheSink()).looseEnds.empty()) << "the sink's run ends on the seam";
    const ClosedOutlines line = closedOutlines(sketchOf({ box(0, 0, 1000, 600), path({ { 0, 0 }, { -300, -200 } }) }));
    ASSERT_EQ(line.looseEnds.size(), 1u);
    EXPECT_TRUE(coincide(line.looseEnds[0], { -300, -200 }));
    EXPECT_EQ(closedOutlines(sketchOf({ path({ { 2100, 640 }, { 0, 640 }, { 0, 0 }, { 2100, 0 } }), kSink }))
                  .looseEnds.size(),
        2u);
}

TEST(ClosedOutline, HalfSeamedThroughTheSinkClosesAroundItsPartOfTheSink)
{
    const ClosedOutlines left = closedOutlines(leftHalfSeamedThroughTheSink());
    ASSERT_EQ(left.loops.size(), 1u);
    EXPECT_NEAR(left.loops[0].area, kLeftOfTheSinkSeam, 1e-6);
    EXPECT_EQ(left.loops[0].chain.size(), 3u + 1 + 3 + 1) << "the outline's run, the seam to the sink, the sink's run";
    ASSERT_EQ(left.open.size(), 1u);
    ASSERT_EQ(left.open[0].chain.size(), 1u);
    EXPECT_TRUE(coincide(left.open[0].chain.curves()[0].start, kSinkFront)
        || coincide(left.open[0].chain.curves()[0].start, kSinkBack))
        << "the seam across the sink stays open";
    // Every curve is traced to the contour and the curve it was drawn as.
    for (size_t i = 0; i < left.loops[0].chain.size(); ++i) {
        const CurveOrigin& o = left.loops[0].origins[i];
        ASSERT_GE(o.contour, 0);
        EXPECT_EQ(o.cutout, -1);
        const Sketch sketch = leftHalfSeamedThroughTheSink();
        const VariantCurve2D& drawn = sketch.contours[static_cast<size_t>(o.contour)]->curve().curves()[o.curve];
        EXPECT_TRUE(drawn.sameCurve(left.loops[0].chain.curves()[i], 1e-6)
            || drawn.sameCurve(left.loops[0].chain.curves()[i].reversed(), 1e-6))
            << i;
    }
}

// The outline of a piece less the openings across its edge, as it is cut.
struct CutRow {
    const char* name;
    std::function<Sketch()> sketch;
    // The chains and the area they hold, by hand.
    size_t chains;
    double area;
};

void PrintTo(const CutRow& row, std::ostream* os)
{
    *os << row.name;
}

class CutAtTheEdge : public ::testing::TestWithParam<CutRow> { };

TEST_P(CutAtTheEdge, NotchesTheOutlineOnce)
{
    const Sketch sketch = GetParam().sketch();
    const std::vector<TracedChain> cut = stoneCutAtTheEdge(sketch, closedOutlines(sketch));
    ASSERT_EQ(cut.size(), GetParam().chains);
    double area = 0.0;
    for (const TracedChain& chain : cut) {
        EXPECT_TRUE(chain.chain.isClosed());
        EXPECT_FALSE(chain.chain.isSelfIntersecting());
        EXPECT_EQ(chain.origins.size(), chain.chain.size());
        area += chain.chain.signedArea();
    }
    EXPECT_NEAR(area, GetParam().area, 1e-3);
    if (!cut.empty()) {
        EXPECT_NEAR(area, *stoneArea(sketch, CutoutOpenings::LeftIn), 1e-3) << "the area the quote prices";
        // The notch's curves come from the cutout, the others from the outline.
        const auto fromCutout = std::count_if(
            cut[0].origins.begin(), cut[0].origins.end(), [](const CurveOrigin& o) { return o.cutout == 0; });
        EXPECT_GT(fromCutout, 0);
        EXPECT_LT(static_cast<size_t>(fromCutout), cut[0].origins.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CutAtTheEdge,
    ::testing::Values(CutRow { "CutoutAcrossTheFrontEdge",
                          [] {
                              return withCutout(sketchOf({ box(0, 0, 2000, 600) }), { 100, -50 });
                          },
                          1, 1'200'000.0 - 500.0 * 350 },
        CutRow { "CutoutAcrossACorner",
            [] {
                return withCutout(sketchOf({ box(0, 0, 2000, 600) }), { 1700, -100 });
            },
            1, 1'200'000.0 - 300.0 * 300 },
        CutRow { "RoundCutoutOnTheEdge",
            [] {
                return withRoundCutout(sketchOf({ box(0, 0, 2000, 600) }), { 1000, 0 });
            },
            1, 1'200'000.0 - kPi * 200 * 200 / 2 },
        CutRow { "CutoutAcrossANarrowStripCutsItInTwo",
            [] {
                return withCutout(sketchOf({ box(0, 0, 2000, 300) }), { 800, -50 });
            },
            2, 600'000.0 - 500.0 * 300 },
        CutRow { "CutoutAcrossTheSeamOfAHalfWithItsSink",
            [] {
                return withCutout(leftHalf(), { 1900, 100 });
            },
            2, 984'000.0 - 200.0 * 400 },
        CutRow { "CutoutInside",
            [] {
                return withCutout(sketchOf({ box(0, 0, 2000, 600) }), { 100, 100 });
            },
            0, 0.0 },
        CutRow { "CutoutBeside",
            [] {
                return withCutout(sketchOf({ box(0, 0, 2000, 600) }), { 3000, 100 });
            },
            0, 0.0 }),
    [](const ::testing::TestParamInfo<CutRow>& row) { return std::string(row.param.name); });

TEST(ClosedOutline, CutoutsArePlacedByTheirOpenings)
{
    const Sketch top = sketchOf({ box(0, 0, 2000, 600) });
    Sketch sketch = withCutout(withCutout(withCutout(top, { 100, 100 }), { 100, -50 }), { 3000, 100 });
    const std::vector<PlacedCutout> placed = placedCutouts(sketch, closedOutlines(sketch));
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].place, CutoutPlace::OnTheStone);
    EXPECT_EQ(placed[1].place, CutoutPlace::AcrossTheEdge);
    EXPECT_EQ(placed[2].place, CutoutPlace::OffTheStone);
    for (const PlacedCutout& p : placed)
        EXPECT_NEAR(p.openingArea, 200'000.0, 1e-6) << "the tap inside the sink is no opening of its own";
    EXPECT_NEAR(placed[0].onStone, 200'000.0, 1e-6);
    EXPECT_NEAR(placed[1].onStone, 175'000.0, 1e-6);
    EXPECT_NEAR(placed[1].acrossTheEdge, 175'000.0, 1e-6);
    EXPECT_NEAR(placed[2].onStone, 0.0, 1e-6);
}

} // namespace closed_outline_test
} // namespace
