/*
 * Checks 2D and 3D affine maps, the 2D bounding box, the fit-to-view map and angle normalization
 * against results worked out by hand. Plain tests cover single properties, while tables of named
 * rows drive the cases that differ only in numbers, with RowName supplying the test names. The
 * tests share constants but no mutable state, so they can run in any order. Exact comparisons are
 * kept for values that are stored or copied, and tolerances serve wherever rounding enters.
 */
#include <cmath>
#include <limits>
#include <numbers>

#include "KernelTestSupport.h"
#include "sketch/BoundingBox2D.h"
#include "sketch/Transformation.h"

namespace {
namespace primitives_test {

using namespace Tqn;
using TqnKernelTest::RowName;

namespace {

// Coordinates here are mostly below 10, where neighbouring doubles lie about 1e-15 apart, so this
// leaves room for the rounding of a few operations and nothing more.
constexpr double kEps = 1e-12;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Transformation2D, ComposesRightOperandFirst)
{
    // The turn acts first: (1, 0) goes to (0, 1), then the shift gives (1, 1). With the operands
    // swapped below, the shift gives (2, 0) and the turn (0, 2).
    const Transformation2D t = Transformation2D::translation({ 1, 0 }) * rotationAbout(kHalfPi, { 0, 0 });
    EXPECT_POINT_NEAR(t.apply({ 1, 0 }), Point2D(1, 1), kEps);
    const Transformation2D u = rotationAbout(kHalfPi, { 0, 0 }) * Transformation2D::translation({ 1, 0 });
    EXPECT_POINT_NEAR(u.apply({ 1, 0 }), Point2D(0, 2), kEps);
}

TEST(Transformation2D, VectorsIgnoreTranslation)
{
    // The six values are two rows of three, the third of each being the offset. A point gives 2 *
    // 1 + 5 = 7 and 2 * 1 + 7 = 9; a direction, with false, stays at (2, 2).
    const Transformation2D t { 2, 0, 5, 0, 2, 7 };
    EXPECT_POINT_NEAR(t.apply({ 1, 1 }, false), Point2D(2, 2), kEps);
    EXPECT_POINT_NEAR(t.apply({ 1, 1 }, true), Point2D(7, 9), kEps);
}

TEST(Transformation2D, MirrorIsItsOwnInverse)
{
    // Negating x has determinant -1: applied twice it cancels out, and it flips orientation, which
    // mirrors() reports.
    const Transformation2D mirror { -1, 0, 0, 0, 1, 0 };
    EXPECT_TRUE(mirror.inverse().fuzzyEquals(mirror, 1e-12));
    EXPECT_TRUE(mirror.mirrors());
}

TEST(Transformation2D, InverseUndoesAGeneralMap)
{
    const Transformation2D t = rotationAbout(0.7, { 3, -2 }) * scaleAndOffset(2.5, { 10, 4 });
    // The right operand acts first, so this product applies the inverse before t. The point check
    // below runs the other way round, which covers both orders.
    const Transformation2D id = t * t.inverse();
    EXPECT_TRUE(id.fuzzyEquals(Transformation2D::identity(), 1e-12));
    EXPECT_POINT_NEAR(t.inverse().apply(t.apply({ 5, 6 })), Point2D(5, 6), 1e-12);
}

TEST(Transformation2D, SingularInverseIsReportedByTryInverse)
{
    // The second row is twice the first, so the determinant is 1 * 4 - 2 * 2 = 0 and no inverse
    // exists.
    const Transformation2D singular { 1, 2, 0, 2, 4, 0 };
    EXPECT_FALSE(singular.tryInverse().has_value());
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_TRUE((Transformation2D { 2, 0, 1, 0, 2, 1 }.tryInverse().has_value()));
}

struct FuzzyRow {
    std::string name;
    double a, b, tol;
    bool expected;
};
class FuzzyEquals : public ::testing::TestWithParam<FuzzyRow> { };
TEST_P(FuzzyEquals, ComparesRelativeAboveToleranceAbsoluteBelow)
{
    const FuzzyRow& r = GetParam();
    Transformation2D t, u;
    // The two maps differ in a single offset element, so the outcome depends on a, b and tol
    // alone. The 3D maps below must follow the same rule.
    t.m02 = r.a;
    u.m02 = r.b;
    EXPECT_EQ(u.fuzzyEquals(t, r.tol), r.expected);
    Transformation3D t3, u3;
    t3.m23 = r.a;
    u3.m23 = r.b;
    EXPECT_EQ(u3.fuzzyEquals(t3, r.tol), r.expected);
}
// 1000 and 1000.0005 are 5e-4 apart, far over the tolerance, yet match because the relative
// difference is 5e-7. Against 0 a relative measure would reject everything, so 1e-7 passes by its
// absolute size and 1e-5 does not.
INSTANTIATE_TEST_SUITE_P(Rows, FuzzyEquals,
    ::testing::Values(FuzzyRow { "Relative5e7Matches", 1000, 1000.0005, 1e-6, true },
        FuzzyRow { "BothBelowTolerance", 0, 1e-7, 1e-6, true }, FuzzyRow { "ZeroAgainst1e5", 0, 1e-5, 1e-6, false },
        FuzzyRow { "Relative1e5Differs", 1000, 1000.01, 1e-6, false }),
    RowName());

TEST(Transformation3D, ComposesAndInverts)
{
    const Transformation3D r = axisRotation({ 1, 2, 3 }, { 1, 0, -1 }, 0.9);
    const Transformation3D t = Transformation3D::fromTransformation2D({ 2, 0, 1, 0, 2, 3 });
    const Transformation3D c = r * t;
    const Point3D p { 0.5, -2, 4 };
    EXPECT_POINT_NEAR(c.apply(p), r.apply(t.apply(p)), 1e-12);
    EXPECT_TRUE((c * c.inverse()).fuzzyEquals(Transformation3D::identity(), 1e-12));
    // Two equal rows make the linear part singular.
    EXPECT_FALSE((Transformation3D { 1, 1, 1, 0, 1, 1, 1, 0, 0, 0, 1, 0 }.tryInverse().has_value()));
}

TEST(Transformation3D, FromTransformation2DKeepsZ)
{
    // The rows give x = -0 + 5 and y = 1 + 6, while z passes through as 7.
    const Transformation3D t = Transformation3D::fromTransformation2D({ 0, -1, 5, 1, 0, 6 });
    EXPECT_POINT_NEAR(t.apply({ 1, 0, 7 }), Point3D(5, 7, 7), kEps);
}

TEST(Transformation3D, AxisRotationAboutZThroughOneZero)
{
    // The second argument is a point on the axis. (2, 0, 0) lies 1 away from it, so a quarter turn
    // lands 1 above (1, 0, 0).
    EXPECT_POINT_NEAR(axisRotation({ 0, 0, 1 }, { 1, 0, 0 }, kHalfPi).apply({ 2, 0, 0 }), Point3D(1, 1, 0), kEps);
    // Any non-zero axis length serves.
    EXPECT_POINT_NEAR(axisRotation({ 0, 0, 5 }, { 1, 0, 0 }, kHalfPi).apply({ 2, 0, 0 }), Point3D(1, 1, 0), kEps);
}

TEST(Transformation3D, FrameFromNormalMapsIntoThePlane)
{
    const Point3D origin { 1, 2, 3 };
    // The x direction leans out of the plane by 0.3 and the normal has length 2. The frame must
    // drop the lean and scale neither axis, so one unit along x maps to 1 and two units along the
    // normal map to 2.
    const Transformation3D f = frameFromNormal(origin, { 1, 0, 0.3 }, { 0, 0, 2 });
    EXPECT_POINT_NEAR(f.apply(origin), Point3D(0, 0, 0), kEps);
    EXPECT_POINT_NEAR(f.apply({ 2, 2, 3 }), Point3D(1, 0, 0), kEps);
    EXPECT_POINT_NEAR(f.apply({ 1, 3, 3 }), Point3D(0, 1, 0), kEps);
    EXPECT_POINT_NEAR(f.apply({ 1, 2, 5 }), Point3D(0, 0, 2), kEps);
    EXPECT_POINT_NEAR(f.inverse().apply({ 0, 0, 2 }), Point3D(1, 2, 5), kEps);
}

TEST(BoundingBox2D, NewBoxIsEmptyAndGrowsFromItsFirstPoint)
{
    BoundingBox2D b;
    EXPECT_TRUE(b.isEmpty());
    // Emptiness is encoded as a minimum above its maximum.
    EXPECT_EQ(b.xmin, 1.0);
    EXPECT_EQ(b.xmax, 0.0);
    // The first point must replace the bounds; a plain minimum with the initial 1 would leave xmin
    // at 1 instead of 3.
    b.extend(Point2D { 3, 4 });
    EXPECT_FALSE(b.isEmpty());
    EXPECT_EQ(b.xmin, 3.0);
    EXPECT_EQ(b.ymax, 4.0);
    b.extend(Point2D { -1, 6 });
    EXPECT_EQ(b.xmin, -1.0);
    EXPECT_EQ(b.ymax, 6.0);
    EXPECT_TRUE(BoundingBox2D(kNaN, 0, 1, 1).isEmpty());
}

TEST(BoundingBox2D, EmptyBoxesNeitherGrowNorShrink)
{
    BoundingBox2D b(0, 0, 2, 2);
    b.extend(BoundingBox2D());
    EXPECT_EQ(b.xmax, 2.0);
    BoundingBox2D e;
    e.extend(b);
    EXPECT_EQ(e.xmin, 0.0);
    EXPECT_EQ(e.ymax, 2.0);
    // Turning the corners of the inverted bounds would yield an ordinary box with an extent, so an
    // empty box has to come back with its bounds untouched.
    const BoundingBox2D t = BoundingBox2D().transformed(rotationAbout(1.0, { 0, 0 }));
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(t.xmin, 1.0);
}

TEST(BoundingBox2D, TransformedTakesAllFourCorners)
{
    // The corners land at (0, 0), (1.41, 1.41), (0.71, 2.12) and (-0.71, 0.71). Each supplies one
    // of the four bounds, so mapping only the lower-left and upper-right corners would be too
    // narrow.
    const BoundingBox2D t = BoundingBox2D(0, 0, 2, 1).transformed(rotationAbout(std::numbers::pi / 4, { 0, 0 }));
    EXPECT_NEAR(t.xmin, -std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(t.xmax, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(t.ymin, 0.0, 1e-12);
    EXPECT_NEAR(t.ymax, 1.5 * std::sqrt(2.0), 1e-12);
}

struct TouchRow {
    std::string name;
    Point2D p0, p1;
    double tol;
    bool expected;
};
class TouchesSegment : public ::testing::TestWithParam<TouchRow> { };
TEST_P(TouchesSegment, AgainstUnitSquare)
{
    const TouchRow& r = GetParam();
    const BoundingBox2D box(0, 0, 1, 1);
    EXPECT_EQ(box.touchesSegment(r.p0, r.p1, r.tol), r.expected);
    EXPECT_EQ(box.touchesSegment(r.p1, r.p0, r.tol), r.expected) << "reversed segment";
}
// x = 1.0005 is 0.0005 outside the square, so it touches with a tolerance of 0.001 but not with 0.
// SlantedCuttingCorner meets the square at (1, 0) alone, and that counts. StopsShort lies on a
// line through the square but ends at x = -0.5, so the segment's ends matter.
INSTANTIATE_TEST_SUITE_P(Rows, TouchesSegment,
    ::testing::Values(TouchRow { "DiagonalThrough", { -1, -1 }, { 2, 2 }, 0, true },
        TouchRow { "Outside0005WithTolerance", { 1.0005, -1 }, { 1.0005, 2 }, 0.001, true },
        TouchRow { "Outside0005WithoutTolerance", { 1.0005, -1 }, { 1.0005, 2 }, 0, false },
        TouchRow { "HorizontalAbove", { -1, 1.5 }, { 2, 1.5 }, 0.001, false },
        TouchRow { "HorizontalThrough", { -1, 0.5 }, { 2, 0.5 }, 0, true },
        TouchRow { "SlantedPassingCorner", { 1.5, 0 }, { 2.5, 1 }, 0.001, false },
        TouchRow { "SlantedCuttingCorner", { 0.5, -0.5 }, { 1.5, 0.5 }, 0, true },
        TouchRow { "PointInside", { 0.5, 0.5 }, { 0.5, 0.5 }, 0, true },
        TouchRow { "PointOutside", { 1.5, 0.5 }, { 1.5, 0.5 }, 0.001, false },
        TouchRow { "SegmentInside", { 0.2, 0.2 }, { 0.3, 0.4 }, 0, true },
        TouchRow { "StopsShort", { -2, 0.5 }, { -0.5, 0.5 }, 0.001, false }),
    RowName());

TEST(BoundingBox2D, EmptyBoxTouchesNoSegment)
{
    // (1, 1, 0, 0) would otherwise look like a box between 0 and 1 to the slab test.
    EXPECT_FALSE(BoundingBox2D().touchesSegment({ -5, 0.5 }, { 5, 0.6 }, 0.001));
    EXPECT_FALSE(BoundingBox2D().touchesSegment({ 0.5, -5 }, { 0.5, 5 }, 0.001));
}

TEST(FitToView, ScalesCentresAndFlipsY)
{
    // The margin leaves 280 by 180. The scales would be 280 / 100 = 2.8 and 180 / 50 = 3.6, and
    // the smaller one fits both axes. The top edge, 25 above the centre, therefore lands 70 higher
    // in the view, at y = 30.
    const Transformation2D t = fitToViewTransformation(300, 200, BoundingBox2D(0, 0, 100, 50), 10);
    EXPECT_NEAR(t.m00, 2.8, 1e-12);
    EXPECT_NEAR(t.m11, -2.8, 1e-12);
    EXPECT_POINT_NEAR(t.apply({ 50, 25 }), Point2D(150, 100), 1e-9);
    EXPECT_POINT_NEAR(t.apply({ 50, 50 }), Point2D(150, 100 - 70), 1e-9);
}

TEST(FitToView, OneZeroExtentUsesTheOtherAxis)
{
    // With no width only the height counts: 180 / 90 = 2. The wide box likewise gives 280 / 140 =
    // 2.
    const Transformation2D tall = fitToViewTransformation(300, 200, BoundingBox2D(5, 0, 5, 90), 10);
    EXPECT_NEAR(tall.m00, 2.0, 1e-12);
    const Transformation2D wide = fitToViewTransformation(300, 200, BoundingBox2D(0, 5, 140, 5), 10);
    EXPECT_NEAR(wide.m00, 2.0, 1e-12);
}

struct FitRow {
    std::string name;
    int w, h, margin;
    BoundingBox2D box;
};
class FitToViewDegenerate : public ::testing::TestWithParam<FitRow> { };
TEST_P(FitToViewDegenerate, StaysFiniteWithPositiveScale)
{
    const FitRow& r = GetParam();
    const Transformation2D t = fitToViewTransformation(r.w, r.h, r.box, r.margin);
    for (double v : { t.m00, t.m01, t.m02, t.m10, t.m11, t.m12 })
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_GT(t.m00, 0.0);
    EXPECT_LT(t.m11, 0.0);
}
// MarginEatsView leaves 10 - 40 = -30 to draw in. For TinyBox 300 / 1e-310 overflows to infinity,
// and for HugeBox the width itself does, which would turn the scale into 0.
INSTANTIATE_TEST_SUITE_P(Rows, FitToViewDegenerate,
    ::testing::Values(FitRow { "ZeroSizeBox", 300, 200, 10, BoundingBox2D(4, 4, 4, 4) },
        FitRow { "EmptyBox", 300, 200, 10, BoundingBox2D() },
        FitRow { "NaNBox", 300, 200, 10, BoundingBox2D(0, kNaN, 1, 1) },
        FitRow { "InfiniteBox", 300, 200, 10, BoundingBox2D(0, 0, kInf, 1) },
        FitRow { "MarginEatsView", 10, 10, 20, BoundingBox2D(0, 0, 1, 1) },
        FitRow { "TinyBox", 300, 200, 0, BoundingBox2D(0, 0, 1e-310, 1e-310) },
        FitRow { "HugeBox", 300, 200, 0, BoundingBox2D(-1e308, -1e308, 1e308, 1e308) }),
    RowName());

TEST(FitToView, ZeroSizeBoxIsCentred)
{
    const Transformation2D t = fitToViewTransformation(300, 200, BoundingBox2D(4, 7, 4, 7), 10);
    EXPECT_POINT_NEAR(t.apply({ 4, 7 }), Point2D(150, 100), 1e-9);
}

struct AngleRow {
    std::string name;
    double in, expected;
};
class NormalizeAngle : public ::testing::TestWithParam<AngleRow> { };
TEST_P(NormalizeAngle, TakesWholeTurnsOffTowardZero)
{
    const AngleRow& r = GetParam();
    const double a = normalizeAngle(r.in);
    EXPECT_GT(a, -kTwoPi);
    EXPECT_LT(a, kTwoPi);
    // From minus one turn upward the result is not negative; below that it may keep the input's
    // sign.
    if (r.in >= -kTwoPi) {
        EXPECT_GE(a, 0.0);
    }
    EXPECT_NEAR(a, r.expected, 1e-9);
}
// SevenPi loses three turns and leaves pi. Adding a turn to -1e-20 would round to exactly 2 pi,
// outside the open range, hence the 0. Input that is not finite also gives 0.
INSTANTIATE_TEST_SUITE_P(Rows, NormalizeAngle,
    ::testing::Values(AngleRow { "MinusHalfPi", -kHalfPi, 3 * kHalfPi }, AngleRow { "TwoPi", kTwoPi, 0.0 },
        AngleRow { "SevenPi", 7 * std::numbers::pi, std::numbers::pi },
        // Below one negative turn the sign stays: -5*pi - (-2)*2*pi.
        AngleRow { "MinusFivePi", -5 * std::numbers::pi, -std::numbers::pi },
        AngleRow { "MinusThreeHalfPiLessATurn", -3.5 * std::numbers::pi, -1.5 * std::numbers::pi },
        AngleRow { "MinusTinyRoundsToZero", -1e-20, 0.0 }, AngleRow { "MinusTwoPi", -kTwoPi, 0.0 },
        AngleRow { "MinusFourPi", -2 * kTwoPi, 0.0 }, AngleRow { "Large", 1e6, std::fmod(1e6, kTwoPi) },
        AngleRow { "LargeNegative", -1e6, -std::fmod(1e6, kTwoPi) }, AngleRow { "NaN", kNaN, 0.0 },
        AngleRow { "Infinity", kInf, 0.0 }, AngleRow { "MinusInfinity", -kInf, 0.0 }),
    RowName());

} // namespace

} // namespace primitives_test
} // namespace
