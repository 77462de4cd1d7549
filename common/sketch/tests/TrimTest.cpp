/*
 * Checks the operations that move one end of each of two curves to a common crossing, or to their
 * nearest approach where they do not meet. Both curves are changed in place, so the tests work on
 * copies of a row's input. Each table row runs through two tests: one compares outcome and curves
 * and repeats the operation on its own result, the other swaps the arguments. Further tests cover
 * non-finite input and the member forms.
 */
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "KernelTestSupport.h"
#include "sketch/Trim.h"
#include "sketch/VariantCurve2D.h"

namespace {
namespace trim_test {

using Tqn::EditResult;
using Tqn::Point2D;
using Tqn::VariantCurve2D;
using TqnKernelTest::arcAt;

namespace {

constexpr double kTol = 1e-9;

VariantCurve2D line(double x0, double y0, double x1, double y1)
{
    return VariantCurve2D::line({ x0, y0 }, { x1, y1 });
}

struct TrimRow;
// GoogleTest finds this by argument-dependent lookup and prints the row's name for a failing
// parameter, not the bytes of the struct.
void PrintTo(const TrimRow& row, std::ostream* os);

struct TrimRow {
    std::string name;
    VariantCurve2D c0, c1;
    bool nearest; // trimToNearest rather than trimToIntersection
    EditResult outcome;
    VariantCurve2D expected0, expected1; // checked unless the outcome is Impossible
};

void PrintTo(const TrimRow& row, std::ostream* os)
{
    *os << row.name;
}

class TrimTable : public ::testing::TestWithParam<TrimRow> { };

void expectSameCurve(const VariantCurve2D& a, const VariantCurve2D& e)
{
    EXPECT_EQ(a.isLine(), e.isLine());
    EXPECT_POINT_NEAR(a.start, e.start, 1e-9);
    EXPECT_POINT_NEAR(a.endPoint(), e.endPoint(), 1e-9);
    // Equal ends do not settle an arc, as two arcs can join them on opposite sides, so second and
    // sweep are compared too.
    if (a.isArc() && e.isArc()) {
        EXPECT_POINT_NEAR(a.second, e.second, 1e-9);
        EXPECT_NEAR(a.sweep, e.sweep, 1e-9);
    }
}

TEST_P(TrimTable, OutcomeAndCurves)
{
    const TrimRow& row = GetParam();
    VariantCurve2D c0 = row.c0, c1 = row.c1;
    const EditResult outcome = row.nearest ? Tqn::trimToNearest(c0, c1) : Tqn::trimToIntersection(c0, c1);
    // Stops on another outcome, as the expected curves then mean nothing; rows with Impossible
    // leave them at their defaults.
    ASSERT_EQ(outcome, row.outcome);
    if (outcome == EditResult::Impossible) {
        expectSameCurve(c0, row.c0);
        expectSameCurve(c1, row.c1);
        return;
    }
    expectSameCurve(c0, row.expected0);
    expectSameCurve(c1, row.expected1);
    // Running the operation again on its own result is already done.
    VariantCurve2D again0 = c0, again1 = c1;
    EXPECT_EQ(row.nearest ? Tqn::trimToNearest(again0, again1) : Tqn::trimToIntersection(again0, again1),
        EditResult::AlreadyDone);
}

TEST_P(TrimTable, BothArgumentOrdersAgree)
{
    const TrimRow& row = GetParam();
    VariantCurve2D a0 = row.c0, a1 = row.c1;
    VariantCurve2D b0 = row.c1, b1 = row.c0;
    const EditResult forward = row.nearest ? Tqn::trimToNearest(a0, a1) : Tqn::trimToIntersection(a0, a1);
    const EditResult backward = row.nearest ? Tqn::trimToNearest(b0, b1) : Tqn::trimToIntersection(b0, b1);
    EXPECT_EQ(forward, backward);
    if (forward == EditResult::Impossible)
        return;
    // The second call took the curves in swapped order, so a0 is compared with b1 and a1 with b0.
    EXPECT_POINT_NEAR(a0.start, b1.start, 1e-7);
    EXPECT_POINT_NEAR(a0.endPoint(), b1.endPoint(), 1e-7);
    EXPECT_POINT_NEAR(a1.start, b0.start, 1e-7);
    EXPECT_POINT_NEAR(a1.endPoint(), b0.endPoint(), 1e-7);
}

const Point2D kO { 0.0, 0.0 };

// Two radius-10 arcs about (0,0) and (30,0): disjoint circles.
const VariantCurve2D kLeftArc = arcAt(kO, 10.0, -Tqn::kHalfPi / 2.0, Tqn::kHalfPi);
// The arcs bulge toward each other: the left one runs from -45 to 45 degrees and this one from 135
// to 225, so they come nearest at (10, 0) and (20, 0).
const VariantCurve2D kRightArc = arcAt({ 30.0, 0.0 }, 10.0, std::numbers::pi - Tqn::kHalfPi / 2.0, Tqn::kHalfPi);

// A crossing up to and including half of a curve moves the start; one further on moves the end. So
// x = 4 on a line from 0 to 10 leaves 4 to 10, and x = 10 on one from 0 to 8 leaves 0 to 10. With
// two crossings the smaller movement wins: a line ending at -12 is extended by 2 to -10, not by 22
// to 10. In EqualCostsKeepTheFirstCrossing either crossing moves the line by 5 and the circle by a
// quarter turn.
INSTANTIATE_TEST_SUITE_P(Trim, TrimTable,
    ::testing::Values(TrimRow { "LinesCrossingInTheirFirstHalvesKeepTheFarPieces", line(0, 0, 10, 0), line(4, -2, 4, 8),
                          false, EditResult::Changed, line(4, 0, 10, 0), line(4, 0, 4, 8) },
        TrimRow { "CrossingAtHalfALineMovesItsStart", line(0, 0, 10, 0), line(5, -1, 5, 9), false, EditResult::Changed,
            line(5, 0, 10, 0), line(5, 0, 5, 9) },
        TrimRow { "LineShortOfAnotherIsLengthened", line(0, 0, 8, 0), line(10, -5, 10, 5), false, EditResult::Changed,
            line(0, 0, 10, 0), line(10, 0, 10, 5) },
        TrimRow { "CrossingBeforeTheStartMovesTheStartBack", line(2, 0, 10, 0), line(0, 1, 0, 9), false,
            EditResult::Changed, line(0, 0, 10, 0), line(0, 0, 0, 9) },
        TrimRow { "ParallelLinesCannotBeTrimmed", line(0, 0, 10, 0), line(0, 1, 10, 1), false, EditResult::Impossible,
            {}, {} },
        TrimRow { "CollinearLinesCannotBeTrimmed", line(0, 0, 10, 0), line(12, 0, 20, 0), false, EditResult::Impossible,
            {}, {} },
        TrimRow { "ParallelLinesHaveNoNearestApproach", line(0, 0, 10, 0), line(0, 1, 10, 1), true,
            EditResult::Impossible, {}, {} },
        TrimRow { "LineThroughACircleTakesTheCheaperCrossing", line(-20, 0, -12, 0),
            arcAt(kO, 10.0, 0.0, std::numbers::pi), false, EditResult::Changed, line(-20, 0, -10, 0),
            arcAt(kO, 10.0, 0.0, std::numbers::pi) },
        TrimRow { "EqualCostsKeepTheFirstCrossing", line(0, -5, 0, 5), arcAt(kO, 10.0, 0.0, Tqn::kTwoPi), false,
            EditResult::Changed, line(0, -5, 0, 10), arcAt(kO, 10.0, Tqn::kHalfPi, 3.0 * Tqn::kHalfPi) },
        TrimRow { "ArcsOnCuttingCirclesHaveNoNearestApproach", arcAt(kO, 10.0, 0.0, 1.0),
            arcAt({ 15, 0 }, 10.0, 2.0, 1.0), true, EditResult::Impossible, {}, {} },
        TrimRow { "ArcsOnOneCircleCannotBeTrimmed", arcAt(kO, 10.0, 0.0, 1.0), arcAt(kO, 10.0, 2.0, 1.0), false,
            EditResult::Impossible, {}, {} },
        TrimRow { "DisjointArcsMeetTheLineOfCentres", kLeftArc, kRightArc, true, EditResult::Changed,
            arcAt(kO, 10.0, 0.0, Tqn::kHalfPi / 2.0),
            arcAt({ 30.0, 0.0 }, 10.0, std::numbers::pi, Tqn::kHalfPi / 2.0) },
        TrimRow { "LineBesideAnArcMeetsTheFootOfTheCentre", line(-5, 20, 5, 20), arcAt(kO, 10.0, 0.0, 1.0), true,
            EditResult::Changed, line(0, 20, 5, 20), arcAt(kO, 10.0, 0.0, Tqn::kHalfPi) }),
    TqnKernelTest::RowName {});

TEST(Trim, NonFiniteInputIsImpossibleAndUnchanged)
{
    VariantCurve2D a = line(0, 0, NAN, 0);
    VariantCurve2D b = line(5, -1, 5, 1);
    EXPECT_EQ(Tqn::trimToIntersection(a, b), EditResult::Impossible);
    EXPECT_EQ(Tqn::trimToNearest(a, b), EditResult::Impossible);
    // A trim at (5, 0), halfway along b, would have moved this start.
    EXPECT_POINT_NEAR(b.start, Point2D(5, -1), 0.0);
}

TEST(Trim, MemberFormsForwardToTheFreeFunctions)
{
    VariantCurve2D a = line(0, 0, 4, 0), b = line(5, 5, 5, 1);
    // Copied before the member call, which changes both its object and its argument.
    VariantCurve2D c = a, d = b;
    EXPECT_EQ(a.trimToIntersection(b), Tqn::trimToIntersection(c, d));
    EXPECT_POINT_NEAR(a.second, c.second, 0.0);
    EXPECT_POINT_NEAR(b.second, d.second, 0.0);
    EXPECT_POINT_NEAR(a.second, Point2D(5, 0), 1e-12);
    VariantCurve2D e = line(-5, 20, 5, 20), f = arcAt(kO, 10.0, 0.0, 1.0);
    VariantCurve2D g = e, h = f;
    EXPECT_EQ(e.extendToClosest(f), Tqn::extendToClosest(g, h));
    EXPECT_POINT_NEAR(f.endPoint(), h.endPoint(), 0.0);
    // extendToClosest has already brought e and f to their nearest approach, so nothing is left to
    // move.
    EXPECT_EQ(e.trimToNearest(f), EditResult::AlreadyDone);
}

TEST(Trim, ExtendToClosestIsTheNearestApproach)
{
    VariantCurve2D a = line(-5, 20, 5, 20);
    VariantCurve2D b = arcAt(kO, 10.0, 0.0, 1.0);
    EXPECT_EQ(Tqn::extendToClosest(a, b), EditResult::Changed);
    // The foot of the centre on y = 20 is (0, 20), so the nearest arc point is at 90 degrees and
    // the end moves there from 1 radian.
    EXPECT_POINT_NEAR(b.endPoint(), Point2D(0, 10), 1e-9);
    (void)kTol;
}

} // namespace

} // namespace trim_test
} // namespace
