// Snapping: sorted reference points, grid rounding, guides that keep the shortest per line,
// parallel markers per group across the wrap, the 45-degree mode and the translation snap's
// sorted walk against offering every vertex one by one.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "workshop/draw/tools/GuideLines.h"

namespace {
namespace guide_lines_test {

using DrawingModule::DirectionSet;
using DrawingModule::GuideLines;
using Tqn::Point2D;

TEST(GuideLines, PointsCloserThanTheToleranceAreOne)
{
    // The second point lies 0.0005 from the first in both coordinates and is taken as the same
    // point. The third shares that x but is 10 away in y, so it stays: being close on one axis is
    // not enough to merge.
    GuideLines g;
    g.addPoint({ 10, 10 });
    g.addPoint({ 10.0005, 10.0005 });
    g.addPoint({ 10.0005, 20 });
    EXPECT_EQ(g.byX().size(), 2u);
    EXPECT_EQ(g.byY().size(), 2u);
    // Within the x run the list is ordered by y.
    EXPECT_LT(g.byX()[0].y, g.byX()[1].y);
}

// A grid of 0 leaves the reference points in force, any other value is the grid spacing. The
// expected value is not looked at when found is false.
struct AxisCase {
    const char* name;
    double grid;
    double query;
    double tolerance;
    bool found;
    double expected;
};

class AxisSnap : public ::testing::TestWithParam<AxisCase> { };

TEST_P(AxisSnap, GivesTheNearestReferenceOrGridLine)
{
    const AxisCase& row = GetParam();
    GuideLines g;
    g.gridSize = row.grid;
    // The references offer the x values 0 and 10, the latter twice with different y, so the lookup
    // also has to cope with a run of equal x.
    g.addPoint({ 0, 5 });
    g.addPoint({ 10, 7 });
    g.addPoint({ 10, -3 });
    const std::optional<Point2D> p = g.snapX({ row.query, 0 }, row.tolerance);
    ASSERT_EQ(p.has_value(), row.found);
    if (p) {
        EXPECT_DOUBLE_EQ(p->x, row.expected);
    }
}

// At 5 both 0 and 10 are exactly 5 away and the larger wins. At 5.0009 the gap to 10 is 4.9991,
// just over the tolerance of 4.999, and still counts. On the grid, 15 goes to 20 and -15 to -10,
// so halves go towards plus infinity and not away from zero as std::round would take them. The
// grid rows pass a tolerance of 0 although the line is 5 away: the tolerance does not limit grid
// rounding.
INSTANTIATE_TEST_SUITE_P(Rows, AxisSnap,
    ::testing::Values(AxisCase { "HalfwaySnapsToTheLarger", 0, 5, 5, true, 10 },
        AxisCase { "NearerLower", 0, 4, 5, true, 0 }, AxisCase { "TooFar", 0, 5, 4, false, 0 },
        AxisCase { "JustWithinTheSlack", 0, 5.0009, 4.999, true, 10 }, AxisCase { "GridRoundsUp", 10, 15, 0, true, 20 },
        AxisCase { "GridRoundsHalvesUpwardsBelowZero", 10, -15, 0, true, -10 }),
    [](const ::testing::TestParamInfo<AxisCase>& row) { return std::string(row.param.name); });

TEST(GuideLines, GroupPicksTheNearestInTheOtherCoordinate)
{
    GuideLines g;
    g.addPoint({ 10, -3 });
    g.addPoint({ 10, 7 });
    g.addPoint({ 10, 20 });
    // All three points share x = 10, one away from the query, so y decides: from 6 the point at 7
    // is nearer than the one at -3 (1 against 9), from 1 it is -3 (4 against 6). The other
    // coordinate has no limit of its own, as the query at 100 shows.
    EXPECT_DOUBLE_EQ(g.snapX({ 9, 6 }, 2)->y, 7);
    EXPECT_DOUBLE_EQ(g.snapX({ 9, 1 }, 2)->y, -3);
    EXPECT_DOUBLE_EQ(g.snapX({ 9, 100 }, 2)->y, 20);
}

TEST(GuideLines, GridHidesPointsAndGuides)
{
    GuideLines g;
    g.addPoint({ 1, 1 });
    EXPECT_TRUE(g.nearestPoint({ 1.5, 1.5 }, 1).has_value());
    g.gridSize = 10;
    EXPECT_FALSE(g.nearestPoint({ 1.5, 1.5 }, 1).has_value());
}

TEST(GuideLines, ShortestGuidePerLineWins)
{
    GuideLines g;
    g.addGuide(DrawingModule::kVerticalGuide, 5, 0, 10);
    // 5.0005 counts as the same line as 5. The new guide is 20 long against 10, so the one already
    // there stays.
    g.addGuide(DrawingModule::kVerticalGuide, 5.0005, 0, 20);
    ASSERT_EQ(g.guides().size(), 1u);
    EXPECT_DOUBLE_EQ(g.guides()[0].to, 10);
    g.addGuide(DrawingModule::kVerticalGuide, 5, 0, 4);
    ASSERT_EQ(g.guides().size(), 1u);
    EXPECT_DOUBLE_EQ(g.guides()[0].to, 4);
    // This guide is on the same line and as long as the one kept, 4, but covers 10 to 14 and not 0
    // to 4. Separate stretches of one line do not compete.
    g.addGuide(DrawingModule::kVerticalGuide, 5, 10, 14);
    EXPECT_EQ(g.guides().size(), 2u);
    g.addGuide(DrawingModule::kHorizontalGuide, 5, 0, 40);
    EXPECT_EQ(g.guides().size(), 3u);
    g.clearGuides(DrawingModule::kVerticalGuide);
    EXPECT_EQ(g.guides().size(), 1u);
}

TEST(DirectionSet, MarkersCountPerGroupAndAcrossTheWrap)
{
    // The tolerance is in radians. The angles 0.3 and 0.31 are 0.01 apart and share a group; the
    // first and last are 0.03 apart once directions are taken modulo a half turn.
    DirectionSet set(0.05);
    const auto at = [](double angle) {
        return DirectionSet::Segment { { 0, 0 }, { std::cos(angle), std::sin(angle) } };
    };
    set.add(at(-std::numbers::pi / 2 + 0.01));
    set.add(at(0.3));
    set.add(at(0.31));
    set.add(at(std::numbers::pi / 2 - 0.02));
    const std::vector<int32_t> counts = set.markerCounts();
    ASSERT_EQ(counts.size(), 4u);
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1], 2);
    EXPECT_EQ(counts[2], 2);
    // Just below +90 degrees is parallel to just above -90 degrees: the first group's number.
    EXPECT_EQ(counts[3], 1);
    // The query is 0.01 from the last direction added, while 1.0 is more than 0.5 from all four.
    EXPECT_TRUE(set.nearest(std::numbers::pi / 2 - 0.01, 0.05).has_value());
    EXPECT_FALSE(set.nearest(1.0, 0.05).has_value());
}

TEST(AngleSnap, FortyFiveDegreeModeAndZeroLengthLines)
{
    DrawingModule::AngleSnap snap(nullptr, nullptr, nullptr, 0.0, 0.05);
    snap.setFortyFiveDegreeMode(true);
    // A line without length has no direction, so it must not produce a snap, even with the
    // 45-degree mode on.
    snap.offer({ 0, 0 }, { 0, 0 });
    EXPECT_FALSE(snap.snapped());
    const double a = 44.0 * std::numbers::pi / 180.0;
    snap.offer({ 0, 0 }, { std::cos(a), std::sin(a) });
    ASSERT_TRUE(snap.snapped());
    // best() is the turn still to be added, not the final angle: here 1 degree, about 0.0175
    // radians and inside the 0.05 allowed.
    EXPECT_NEAR(a + snap.best(), std::numbers::pi / 4.0, 1e-12);
}

TEST(AngleSnap, ParallelToAReferenceCollectsTheMarkers)
{
    DirectionSet references(1e-6);
    references.add({ { 0, 0 }, { 10, 0 } });
    references.add({ { 0, 5 }, { 10, 5 } });
    DirectionSet marks(1e-6);
    const double turned = 0.03;
    DrawingModule::AngleSnap snap(
        &references, &marks,
        [](double angle) {
            return Tqn::rotationAbout(angle, { 0, 0 });
        },
        turned, 0.05);
    snap.offer({ 0, 0 }, { 1, 0 });
    ASSERT_TRUE(snap.snapped());
    // The offered line is level before the turn of 0.03, so undoing that turn makes it parallel to
    // the references again.
    EXPECT_NEAR(snap.best(), -turned, 1e-12);
    EXPECT_EQ(marks.size(), 3u);
}

TEST(TranslationSnap, SortedWalkEqualsOfferingEveryVertex)
{
    // A fixed seed repeats the same points on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(0.0, 1000.0);
    GuideLines references;
    // Rounding puts 2000 points on at most 1001 values per axis, which gives many equal
    // coordinates to walk through.
    for (int i = 0; i < 2000; ++i)
        references.addPoint({ std::round(coordinate(random)), std::round(coordinate(random)) });
    std::vector<Point2D> vertices;
    for (int i = 0; i < 500; ++i)
        vertices.push_back({ coordinate(random), coordinate(random) });
    std::vector<Point2D> byX = vertices;
    std::vector<Point2D> byY = vertices;
    std::sort(byX.begin(), byX.end(), [](Point2D a, Point2D b) { return a.x < b.x; });
    std::sort(byY.begin(), byY.end(), [](Point2D a, Point2D b) { return a.y < b.y; });
    for (const Point2D step : { Point2D { 0.3, -0.2 }, Point2D { 12.25, 3.5 } }) {
        // Each snap works on its own copy of the references, so nothing one run leaves there can
        // affect the run it is compared with.
        GuideLines one = references;
        GuideLines walk = references;
        // The nearest guide wins, but one within 0.001 of it that came first stays: the
        // walk keeps each axis in its own sorted order, as offering one by one does here.
        DrawingModule::TranslationSnap single(one, step, 0.4);
        for (const Point2D& v : byX)
            single.offer(v + Point2D { 1, 1 });
        GuideLines other = references;
        DrawingModule::TranslationSnap singleY(other, step, 0.4);
        for (const Point2D& v : byY)
            singleY.offer(v + Point2D { 1, 1 });
        DrawingModule::TranslationSnap sorted(walk, step, 0.4);
        sorted.offerSorted(byX, byY, { 1, 1 });
        EXPECT_DOUBLE_EQ(single.bestX(), sorted.bestX());
        EXPECT_DOUBLE_EQ(singleY.bestY(), sorted.bestY());
        // Without this the comparisons above could also hold because neither way snapped at all.
        EXPECT_TRUE(sorted.snappedX());
    }
}

} // namespace guide_lines_test
} // namespace
