/*
 * Checks what is left of 2D lines and arcs once other curves are taken away, first for single
 * pairs and then for whole lists. The pair rows call curveOverlap, which tells whether two curves
 * share a stretch and appends the uncovered pieces of the first to a list. The list rows ask
 * coveredBy for a plain yes or no. The last two tests hand coveredPartByPart a finder of their
 * own: it is asked about one part at a time, pushes whatever it could not cover, and those
 * leftovers are asked about in turn.
 */
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KernelTestSupport.h"
#include "sketch/OverlapDifference.h"

namespace {
namespace overlap_difference_test {

using Tqn::Point2D;
using Tqn::VariantCurve2D;
using TqnKernelTest::arcAt;

namespace {

// The direction matters: the expected remains are compared start with start and end with end.
VariantCurve2D line(double x0, double y0, double x1, double y1)
{
    return VariantCurve2D::line({ x0, y0 }, { x1, y1 });
}

// Empty remains have two meanings, told apart by overlaps: with true, b covers all of a; with
// false, the two share no stretch and nothing is appended.
struct OverlapRow {
    std::string name;
    VariantCurve2D a, b;
    bool overlaps;
    std::vector<VariantCurve2D> remains;
};
void PrintTo(const OverlapRow& row, std::ostream* os)
{
    *os << row.name;
}

class OverlapDifference : public ::testing::TestWithParam<OverlapRow> { };

TEST_P(OverlapDifference, UncoveredParts)
{
    const OverlapRow& row = GetParam();
    std::vector<VariantCurve2D> out { line(7, 7, 8, 8) }; // appended to, never cleared
    EXPECT_EQ(Tqn::curveOverlap(row.a, row.b, out), row.overlaps);
    // The extra one is the curve already in the list. This has to be an ASSERT, since the loop
    // reads out[i + 1] and would run past the end of a shorter list.
    ASSERT_EQ(out.size(), row.remains.size() + 1);
    double remaining = 0.0;
    for (size_t i = 0; i < row.remains.size(); ++i) {
        const VariantCurve2D& got = out[i + 1];
        const VariantCurve2D& want = row.remains[i];
        EXPECT_EQ(got.isLine(), want.isLine());
        EXPECT_POINT_NEAR(got.start, want.start, 1e-9);
        EXPECT_POINT_NEAR(got.endPoint(), want.endPoint(), 1e-9);
        if (got.isArc()) {
            EXPECT_EQ(got.sweep < 0.0, row.a.sweep < 0.0) << "remains run like A";
        }
        remaining += got.length();
    }
    // An arc with a full turn too many would pass the checks on ends and direction. The total
    // length exposes it: the quarter of radius 10 is about 15.7 long, and a spare turn adds about
    // 62.8.
    EXPECT_LE(remaining, row.a.length() + 1e-9);
}

const Point2D kO { 0.0, 0.0 };
constexpr double kDeg = std::numbers::pi / 180.0;

// In ArcMinusAnArcCoveringBothEnds, b runs from 200 to 400 degrees and so wraps round to 40. It
// covers 0 to 40 and 200 to 300 of a, leaving one piece from 40 to 200. The clockwise quarter runs
// from 90 down to 0 and keeps 90 to 60 and 30 to 0, in that order, although b runs the other way.
// A distance of 0.002 already counts as apart, for parallel lines as for radii. Touching at an
// end, or a point on a line, is no overlap, yet a point does cover itself.
INSTANTIATE_TEST_SUITE_P(Overlap, OverlapDifference,
    ::testing::Values(OverlapRow { "LineMinusItsMiddle", line(0, 0, 10, 0), line(2, 0, 5, 0), true,
                          { line(0, 0, 2, 0), line(5, 0, 10, 0) } },
        OverlapRow { "LineMinusItsReversal", line(0, 0, 10, 0), line(10, 0, 0, 0), true, {} },
        OverlapRow { "LineMinusALongerLine", line(0, 0, 10, 0), line(-3, 0, 13, 0), true, {} },
        OverlapRow { "LineMinusAParallelLineApart", line(0, 0, 10, 0), line(0, 0.002, 10, 0.002), false, {} },
        OverlapRow { "LineMinusALineTouchingItsEnd", line(0, 0, 10, 0), line(10, 0, 15, 0), false, {} },
        OverlapRow { "LineMinusAPoint", line(0, 0, 10, 0), line(3, 0, 3, 0), false, {} },
        OverlapRow { "PointMinusTheSamePoint", line(3, 0, 3, 0), line(3, 0, 3, 0), true, {} },
        OverlapRow { "LineAndArcNeverOverlap", line(0, 0, 10, 0), arcAt(kO, 10.0, 0.0, 1.0), false, {} },
        OverlapRow { "ArcMinusItsFullCircle", arcAt(kO, 10.0, 0.3, 1.0), arcAt(kO, 10.0, 2.0, -Tqn::kTwoPi), true, {} },
        OverlapRow { "QuarterMinusItsMiddleThird", arcAt(kO, 10.0, 0.0, 90 * kDeg),
            arcAt(kO, 10.0, 30 * kDeg, 30 * kDeg), true,
            { arcAt(kO, 10.0, 0.0, 30 * kDeg), arcAt(kO, 10.0, 60 * kDeg, 30 * kDeg) } },
        OverlapRow { "ClockwiseQuarterMinusItsMiddleThirdCounterClockwise", arcAt(kO, 10.0, 90 * kDeg, -90 * kDeg),
            arcAt(kO, 10.0, 30 * kDeg, 30 * kDeg), true,
            { arcAt(kO, 10.0, 90 * kDeg, -30 * kDeg), arcAt(kO, 10.0, 30 * kDeg, -30 * kDeg) } },
        OverlapRow { "ArcMinusAnArcCoveringBothEnds", arcAt(kO, 10.0, 0.0, 300 * kDeg),
            arcAt(kO, 10.0, 200 * kDeg, 200 * kDeg), true, { arcAt(kO, 10.0, 40 * kDeg, 160 * kDeg) } },
        OverlapRow {
            "ArcMinusAConcentricArcSlightlyLarger", arcAt(kO, 10.0, 0.0, 1.0), arcAt(kO, 10.002, 0.0, 1.0), false, {} },
        OverlapRow { "ArcMinusAnArcBeyondItsEnd", arcAt(kO, 10.0, 0.0, 1.0), arcAt(kO, 10.0, 2.0, 1.0), false, {} }),
    TqnKernelTest::RowName {});

// A list of curves against the curves that should cover it, split elsewhere.
struct CoverRow {
    std::string name;
    // Neither list needs to match the other in order, direction or places of division.
    std::vector<VariantCurve2D> a, b;
    bool covered;
};
void PrintTo(const CoverRow& row, std::ostream* os)
{
    *os << row.name;
}

class CoveredPartByPart : public ::testing::TestWithParam<CoverRow> { };

TEST_P(CoveredPartByPart, LooksForWhatIsLeftAgain)
{
    EXPECT_EQ(Tqn::coveredBy(GetParam().a, GetParam().b), GetParam().covered);
}

// One of the four pieces, from 5 to 3, runs backwards and still counts. The gap from 4 to 5 is
// enough for a no. An empty first list is covered by anything, while an empty second list covers
// no curve.
INSTANTIATE_TEST_SUITE_P(Cover, CoveredPartByPart,
    ::testing::Values(CoverRow { "ALineCoveredByFourPiecesInAnyOrder", { line(0, 0, 10, 0) },
                          { line(7, 0, 10, 0), line(0, 0, 3, 0), line(5, 0, 3, 0), line(5, 0, 7, 0) }, true },
        CoverRow { "ALineWithAGapLeft", { line(0, 0, 10, 0) }, { line(0, 0, 4, 0), line(5, 0, 10, 0) }, false },
        CoverRow { "TwoPiecesCoveredByOneLine", { line(0, 0, 4, 0), line(4, 0, 10, 0) }, { line(10, 0, 0, 0) }, true },
        CoverRow { "AQuarterCoveredByItsTwoEighths", { arcAt(kO, 10.0, 0.0, 90 * kDeg) },
            { arcAt(kO, 10.0, 45 * kDeg, 45 * kDeg), arcAt(kO, 10.0, 0.0, 45 * kDeg) }, true },
        CoverRow { "ALineAgainstAnArc", { line(0, 0, 10, 0) }, { arcAt(kO, 10.0, 0.0, 1.0) }, false },
        CoverRow { "NothingIsCovered", {}, { line(0, 0, 1, 0) }, true },
        CoverRow { "NothingCoversALine", { line(0, 0, 1, 0) }, {}, false }),
    TqnKernelTest::RowName {});

// The finder is told which curve of the list each part comes from, so that it can keep to the
// curves that may cover that one (Draw keeps to the curves of the same edge profile).
TEST(CoveredPartByPart, EveryPartNamesTheCurveItCameFrom)
{
    // Curve 0 lies at y = 0 and curve 1 at y = 5. The halves are listed in the same order, so
    // those of curve i sit at 2 * i and 2 * i + 1.
    const std::vector<VariantCurve2D> a { line(0, 0, 10, 0), line(0, 5, 10, 5) };
    const std::vector<VariantCurve2D> halves { line(0, 0, 5, 0), line(5, 0, 10, 0), line(0, 5, 5, 5),
        line(5, 5, 10, 5) };
    std::vector<size_t> origins;
    EXPECT_TRUE(Tqn::coveredPartByPart(
        a, halves.size(), [&](const VariantCurve2D& curve, size_t origin, std::vector<VariantCurve2D>& uncovered) {
            // The finder returns at the first overlap, because curveOverlap has by then pushed the
            // leftover. Trying the other half with the same curve would push a second, conflicting
            // one.
            origins.push_back(origin);
            // The first curve's parts only on the lower halves, the second's on the upper.
            for (size_t i = origin * 2; i < origin * 2 + 2; ++i)
                if (Tqn::curveOverlap(curve, halves[i], uncovered))
                    return true;
            // False means that no half covers this part, which makes the whole answer false.
            return false;
        }));
    // Both full lines are asked about first, and each leaves its half from 5 to 10. Those
    // leftovers come next with the origin of their line, not a new number, and leave nothing: four
    // calls in all.
    EXPECT_EQ(origins, (std::vector<size_t> { 0, 1, 0, 1 }));
}

// A finder that always leaves a part over is given up on, never followed without end.
TEST(CoveredPartByPart, AFinderThatNeverEndsIsGivenUpOn)
{
    size_t asked = 0;
    EXPECT_FALSE(Tqn::coveredPartByPart(
        { line(0, 0, 10, 0) }, 1, [&](const VariantCurve2D& curve, size_t, std::vector<VariantCurve2D>& uncovered) {
            // Handing the same curve back while returning true claims progress without making any,
            // so only a limit on the calls can end the loop.
            ++asked;
            uncovered.push_back(curve);
            return true;
        }));
    // Only an upper bound is checked, so the exact number of calls before giving up is left open.
    EXPECT_LE(asked, 64U * 2 + 64 + 2);
}

} // namespace

} // namespace overlap_difference_test
} // namespace
