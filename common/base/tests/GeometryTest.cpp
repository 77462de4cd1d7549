/*
 * Checks the vectors, the 2D and 3D transforms and the axis-parallel box on small cases that can
 * be worked out by hand. The isDerivative flag runs through the vector and transform tests: it
 * marks a value as a direction, which a translation does not move, and it spreads from a transform
 * to the points it maps. Operations without a meaningful result are pinned too, such as
 * normalising a zero vector or inverting a singular matrix. Exact comparison is used where the
 * arithmetic has no rounding worth allowing for, a small tolerance elsewhere.
 */
#include "base/geometry/Geometry.h"
#include "base/Exceptions.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {
namespace geometry_test {

using namespace Ulv;

namespace {

// Compares the 3 by 4 elements, the fourth column being the translation, and names the row and
// column of each mismatch.
void expectTrf3Near(const Trf3& a, const Trf3& b, double tol)
{
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            TQN_EXPECT_NEAR(a.at(r, c), b.at(r, c), tol) << "row " << r << " col " << c;
        }
    }
}

} // namespace

TEST(Vec2, BasicArithmetic)
{
    Vec2 a(3, 4);
    EXPECT_DOUBLE_EQ(a.length(), 5.0);
    EXPECT_DOUBLE_EQ(a.distance(Vec2(0, 0)), 5.0);
    EXPECT_DOUBLE_EQ(a.squaredDistance(Vec2(0, 0)), 25.0);
    Vec2 d(1, 2, true);
    // A point plus a direction is a point again, so the sum does not inherit the flag from d.
    Vec2 s = a + d;
    EXPECT_FALSE(s.isDerivative);
    d.negate();
    EXPECT_TRUE(d.isDerivative);
    EXPECT_DOUBLE_EQ(d.x, -1.0);
    Vec2 r(1, 2);
    // A quarter turn counter-clockwise maps (x, y) to (-y, x), so (1, 2) becomes (-2, 1), and the
    // opposite turn restores it.
    r.rotate90();
    EXPECT_DOUBLE_EQ(r.x, -2.0);
    EXPECT_DOUBLE_EQ(r.y, 1.0);
    r.rotateMinus90();
    EXPECT_DOUBLE_EQ(r.x, 1.0);
    EXPECT_DOUBLE_EQ(r.y, 2.0);
}

TEST(Vec2, NormalizeLeavesZeroVector)
{
    // A zero vector has no direction. It has to stay zero, since dividing by its length would give
    // NaN.
    Vec2 z;
    normalize2D(z);
    EXPECT_DOUBLE_EQ(z.x, 0.0);
    EXPECT_DOUBLE_EQ(z.y, 0.0);
    Vec2 v(0, -7);
    normalize2D(v);
    EXPECT_DOUBLE_EQ(v.y, -1.0);
}

TEST(Vec2, AngleShortCutsOnTinyY)
{
    // With y exactly 0 the answer is 0 even for a vector pointing to -x, where a half turn might
    // be expected. A y of 1e-300 is already enough to get pi, so callers must not rely on this
    // angle for horizontal vectors.
    EXPECT_DOUBLE_EQ(Vec2(-1, 0).angle(), 0.0);
    EXPECT_DOUBLE_EQ(Vec2(1, 0).angle(), 0.0);
    EXPECT_DOUBLE_EQ(Vec2(-1, 1e-300).angle(), std::numbers::pi);
    EXPECT_DOUBLE_EQ(Vec2(0, 2).angle(), std::numbers::pi / 2);
}

TEST(Vec2, SignedAngleTo)
{
    // Counter-clockwise is positive, so swapping the two vectors flips the sign.
    EXPECT_DOUBLE_EQ(Vec2(1, 0).angleTo(Vec2(0, 1)), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(Vec2(0, 1).angleTo(Vec2(1, 0)), -std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(Vec2(1, 0).angleTo(Vec2(-1, 0)), std::numbers::pi);
    // atan2 returns -pi for a negative zero with a negative x, so the half turn is checked with
    // that input as well.
    EXPECT_DOUBLE_EQ(Vec2(1, 0).angleTo(Vec2(-1, -0.0)), std::numbers::pi); // never -pi
    EXPECT_DOUBLE_EQ(Vec2(0, 0).angleTo(Vec2(1, 0)), 0.0);
}

TEST(Vec2, ExchangeSwapsFlags)
{
    Vec2 a(1, 2, true);
    Vec2 b(3, 4, false);
    // The flag belongs to the value and must move along with the coordinates.
    exchange2D(a, b);
    EXPECT_DOUBLE_EQ(a.x, 3.0);
    EXPECT_FALSE(a.isDerivative);
    EXPECT_TRUE(b.isDerivative);
}

struct AngleRow {
    const char* name;
    Vec3 a;
    Vec3 b;
    double expected;
};

void PrintTo(const AngleRow& r, std::ostream* os)
{
    *os << r.name;
}

class Vec3AngleTo : public ::testing::TestWithParam<AngleRow> { };

TEST_P(Vec3AngleTo, Matches)
{
    const AngleRow& r = GetParam();
    // The angle in space has no sign, so both orders must give the same value, unlike
    // Vec2::angleTo.
    TQN_EXPECT_NEAR(r.a.angleTo(r.b), r.expected, 1e-15);
    TQN_EXPECT_NEAR(r.b.angleTo(r.a), r.expected, 1e-15);
}

// Rows worth noting: a zero vector gives 0 instead of NaN, and for parallel vectors rounding can
// lift a computed cosine above 1, where acos has no result. For "obtuse" the cosine is -1 /
// sqrt(2), which is 135 degrees.
INSTANTIATE_TEST_SUITE_P(Rows, Vec3AngleTo,
    ::testing::Values(AngleRow { "opposite", Vec3(1, 0, 0), Vec3(-1, 0, 0), std::numbers::pi },
        AngleRow { "zeroVector", Vec3(1, 0, 0), Vec3(0, 0, 0), 0.0 },
        AngleRow { "rightAngle", Vec3(1, 0, 0), Vec3(0, 1, 0), std::numbers::pi / 2 },
        AngleRow { "parallel", Vec3(2, 2, 2), Vec3(1, 1, 1), 0.0 },
        AngleRow { "obtuse", Vec3(1, 0, 0), Vec3(-1, 1, 0), 3 * std::numbers::pi / 4 },
        AngleRow { "acute", Vec3(1, 0, 0), Vec3(1, 1, 0), std::numbers::pi / 4 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Vec3, CrossDotNormalize)
{
    Vec3 c = Vec3(1, 0, 0).cross(Vec3(0, 1, 0));
    EXPECT_DOUBLE_EQ(c.z, 1.0);
    EXPECT_DOUBLE_EQ(Vec3(1, 2, 3).dot(Vec3(4, 5, 6)), 32.0);
    Vec3 z;
    z.normalize();
    EXPECT_DOUBLE_EQ(z.length(), 0.0);
    Vec3 n(0, 0, -4);
    n.normalize();
    EXPECT_DOUBLE_EQ(n.z, -1.0);
}

TEST(Trf3, TranslationSkipsDirections)
{
    // The twelve numbers are given row by row, so 5, 6 and 7 form the translation. The direction
    // stays (1, 2, 3), while the point moves to (6, 8, 10).
    const Trf3 t(1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7);
    Vec3 dir(1, 2, 3, true);
    t.apply(dir);
    EXPECT_DOUBLE_EQ(dir.x, 1.0);
    EXPECT_DOUBLE_EQ(dir.z, 3.0);
    EXPECT_TRUE(dir.isDerivative);
    Vec3 p(1, 2, 3);
    t.apply(p);
    EXPECT_DOUBLE_EQ(p.x, 6.0);
    EXPECT_DOUBLE_EQ(p.y, 8.0);
    EXPECT_DOUBLE_EQ(p.z, 10.0);
    EXPECT_FALSE(p.isDerivative);
}

TEST(Trf3, PointTakesTransformFlag)
{
    Trf3 d(2, 0, 0, 1, 0, 2, 0, 1, 0, 0, 2, 1);
    d.isDerivative = true;
    Vec3 p(1, 1, 1);
    // The product has to be taken first, because apply() changes p in place. The translation still
    // counts, as p is a point at this time: 2 * 1 + 1 = 3.
    const Vec3 q = d * p;
    d.apply(p);
    EXPECT_TRUE(p.isDerivative);
    EXPECT_TRUE(q.isDerivative);
    EXPECT_DOUBLE_EQ(p.x, 3.0);
    EXPECT_DOUBLE_EQ(q.x, 3.0);
}

TEST(Trf3, ComposeWithDerivativeDropsTranslation)
{
    const Trf3 t(0, -1, 0, 10, 1, 0, 0, 20, 0, 0, 1, 30); // +90 deg about z, then shift
    Trf3 d(2, 0, 0, 1, 0, 3, 0, 2, 0, 0, 4, 3);
    d.isDerivative = true;
    Trf3 r = t;
    // The right operand acts first. With D's diagonal 2, 3, 4, element (0, 1) is -1 * 3 = -3, and
    // D's shift (1, 2, 3) is turned to (-2, 1, 3).
    r *= d;
    EXPECT_TRUE(r.isDerivative);
    // Linear part: T.L * D.L.
    EXPECT_DOUBLE_EQ(r.at(0, 1), -3.0);
    EXPECT_DOUBLE_EQ(r.at(1, 0), 2.0);
    EXPECT_DOUBLE_EQ(r.at(2, 2), 4.0);
    // Translation: T.L applied to D's translation, without T's own.
    EXPECT_DOUBLE_EQ(r.at(0, 3), -2.0);
    EXPECT_DOUBLE_EQ(r.at(1, 3), 1.0);
    EXPECT_DOUBLE_EQ(r.at(2, 3), 3.0);

    Trf3 plain = t;
    // Without the flag the left translation counts: (1, 0, 0) is turned to (0, 1, 0), and adding
    // (10, 20, 30) gives 10 and 21.
    plain *= Trf3(1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0);
    EXPECT_DOUBLE_EQ(plain.at(0, 3), 10.0);
    EXPECT_DOUBLE_EQ(plain.at(1, 3), 21.0);
    EXPECT_FALSE(plain.isDerivative);
}

TEST(Trf3, InvertRoundTrip)
{
    // The matrix permutes and scales the axes with determinant 30, so an inverse that forgets to
    // transpose or to divide is noticed. The point (1.5, -2, 9) maps to (19, 2.5, -3) and must
    // come back.
    const Trf3 t(0, 0, 2, 1, 3, 0, 0, -2, 0, 5, 0, 7);
    Trf3 inv;
    ASSERT_TRUE(t.invert(inv));
    Trf3 prod = t;
    prod *= inv;
    expectTrf3Near(prod, Trf3::identity(), 1e-15);
    const Vec3 p(1.5, -2, 9);
    const Vec3 back = inv * (t * p);
    TQN_EXPECT_NEAR(back.x, p.x, 1e-14);
    TQN_EXPECT_NEAR(back.y, p.y, 1e-14);
    TQN_EXPECT_NEAR(back.z, p.z, 1e-14);
}

TEST(Trf3, InvertIdentityAndFailures)
{
    Trf3 inv;
    ASSERT_TRUE(Trf3::identity().invert(inv));
    expectTrf3Near(inv, Trf3::identity(), 0.0);

    // The nines show whether a failed inversion has written into its target. The second row of the
    // other matrix is zero, so no inverse exists.
    Trf3 marker(9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9);
    const Trf3 zeroRow(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
    EXPECT_FALSE(zeroRow.invert(marker));
    EXPECT_DOUBLE_EQ(marker.at(0, 0), 9.0); // untouched

    Trf3 deriv;
    deriv.isDerivative = true;
    // A derivative transform is refused by an exception, not by the false that stands for a
    // singular matrix.
    EXPECT_THROW(deriv.invert(inv), Ulv::OperationNotSupportedException);
}

TEST(Trf3, ElementAccessOutsideIsZeroOrNull)
{
    Trf3 t;
    // Valid rows are 0 to 2 and valid columns 0 to 3. Outside them at() answers 0 and element()
    // null, so a pointer from element() needs a check before use.
    EXPECT_DOUBLE_EQ(t.at(-1, 0), 0.0);
    EXPECT_DOUBLE_EQ(t.at(3, 0), 0.0);
    EXPECT_DOUBLE_EQ(t.at(0, 4), 0.0);
    EXPECT_EQ(t.element(0, -1), nullptr);
    ASSERT_NE(t.element(2, 3), nullptr);
    *t.element(2, 3) = 4.0;
    EXPECT_DOUBLE_EQ(t.at(2, 3), 4.0);
}

TEST(Trf3, FrameMapsIntoLocalCoordinates)
{
    // Origin (1, 1, 0), z along world +x, x direction world +y.
    const Trf3 f = Trf3::fromOriginAxes(Vec3(1, 1, 0), Vec3(5, 0, 0), Vec3(0, 3, 0));
    // Relative to the origin the point is (2, 3, 5). Its part along world y is the local x, 3, and
    // along world x the local z, 2; local y is z cross x, world z, giving 5. The axes of length 5
    // and 3 must be normalised first.
    const Vec3 p = f * Vec3(3, 4, 5);
    TQN_EXPECT_NEAR(p.x, 3.0, 1e-15);
    TQN_EXPECT_NEAR(p.y, 5.0, 1e-15);
    TQN_EXPECT_NEAR(p.z, 2.0, 1e-15);
    Trf3 g;
    // Setting a frame replaces the whole state, so a flag left from earlier use has to be cleared.
    g.isDerivative = true;
    g.setFrame(Vec3(1, 1, 0), Vec3(5, 0, 0), Vec3(0, 3, 0));
    EXPECT_FALSE(g.isDerivative);
}

TEST(Trf2, FrameAndInverse)
{
    const Trf2 f = Trf2::frame(Vec2(1, 1), Vec2(0, 2));
    // The offset (0, 2) is multiplied by d = (0, 2), giving 4. Coordinates in this frame are thus
    // scaled by the length of d.
    const Vec2 p = f * Vec2(1, 3);
    EXPECT_DOUBLE_EQ(p.x, 4.0); // 2 along d (not normalised)
    EXPECT_DOUBLE_EQ(p.y, 0.0);
    Trf2 inv;
    ASSERT_TRUE(f.invert(inv));
    const Vec2 back = inv * p;
    TQN_EXPECT_NEAR(back.x, 1.0, 1e-15);
    TQN_EXPECT_NEAR(back.y, 3.0, 1e-15);
    EXPECT_FALSE(f.isMirror());
    // Flipping y alone gives the linear part a determinant of -1, which is what makes a transform
    // a mirror.
    EXPECT_TRUE(Trf2(1, 0, 0, 0, -1, 0).isMirror());
    EXPECT_DOUBLE_EQ(f.at(2, 0), 0.0);
    EXPECT_EQ(f.element(0, 3), nullptr);
}

TEST(Trf2, SingularAndDerivative)
{
    Trf2 target(7, 7, 7, 7, 7, 7);
    // The second row is twice the first, so the determinant is 1 * 4 - 2 * 2 = 0. The target must
    // keep its sevens.
    EXPECT_FALSE(Trf2(1, 2, 0, 2, 4, 0).invert(target));
    EXPECT_DOUBLE_EQ(target.at(1, 2), 7.0);
    EXPECT_FALSE(Trf2(0, 0, 1, 0, 0, 1).invert(target));
    Trf2 d;
    d.isDerivative = true;
    EXPECT_THROW(d.invert(target), Ulv::OperationNotSupportedException);
}

TEST(Trf2, ComposeAndApply)
{
    Trf2 a(0, -1, 5, 1, 0, 0);
    // The shift acts before the turn: (0, 0) goes to (2, 3), is turned to (-3, 2), and a's own
    // shift of 5 in x gives (2, 2).
    a *= Trf2(1, 0, 2, 0, 1, 3);
    Vec2 p(0, 0);
    p.transform(a);
    EXPECT_DOUBLE_EQ(p.x, 2.0);
    EXPECT_DOUBLE_EQ(p.y, 2.0);
    Vec2 dir(1, 0, true);
    a.apply(dir);
    EXPECT_DOUBLE_EQ(dir.x, 0.0);
    EXPECT_DOUBLE_EQ(dir.y, 1.0);
}

TEST(Rect_Ax, ExtendAndClear)
{
    Rect_Ax b;
    EXPECT_FALSE(b.valid);
    // The first point becomes both corners. Growing from the zero corners of the empty box would
    // wrongly include the origin.
    b.extend(Vec3(1, 2, 3));
    EXPECT_TRUE(b.valid);
    EXPECT_DOUBLE_EQ(b.minCorner.x, 1.0);
    EXPECT_DOUBLE_EQ(b.maxCorner.z, 3.0);
    b.extend(Vec3(-1, 5, 0));
    EXPECT_DOUBLE_EQ(b.minCorner.x, -1.0);
    EXPECT_DOUBLE_EQ(b.maxCorner.y, 5.0);
    EXPECT_DOUBLE_EQ(b.minCorner.z, 0.0);
    EXPECT_DOUBLE_EQ(b.width(), 2.0);
    EXPECT_DOUBLE_EQ(b.height(), 3.0);
    EXPECT_DOUBLE_EQ(b.area(), 6.0);

    Rect_Ax empty;
    // The other box is marked invalid but has corners. They are taken over nonetheless, and the
    // receiving box becomes valid, so callers must test the other box themselves if it should not
    // count.
    Rect_Ax invalidOther(0, 0, 0, 1, 1, 1);
    invalidOther.valid = false;
    empty.extend(invalidOther);
    EXPECT_TRUE(empty.valid);
    EXPECT_DOUBLE_EQ(empty.maxCorner.x, 1.0);

    b.clear();
    EXPECT_FALSE(b.valid);
    EXPECT_DOUBLE_EQ(b.maxCorner.y, 0.0);
}

TEST(Rect_Ax, SetAndAssignOrder)
{
    // Corners may arrive in any order and are sorted for each axis separately, so x runs from -5
    // to 5 although 5 came first.
    Rect_Ax b(5, 1, 2, -5, 4, -2);
    EXPECT_DOUBLE_EQ(b.minCorner.x, -5.0);
    EXPECT_DOUBLE_EQ(b.maxCorner.x, 5.0);
    b.setCorners(Vec3(3, 3, 3), Vec3(0, 9, 1));
    EXPECT_DOUBLE_EQ(b.minCorner.x, 0.0);
    EXPECT_DOUBLE_EQ(b.maxCorner.y, 9.0);
    EXPECT_DOUBLE_EQ(b.minCorner.z, 1.0);
    Rect_Ax raw;
    raw.minCorner = Vec3(4, 0, 0);
    raw.maxCorner = Vec3(1, 0, 0);
    Rect_Ax c;
    // Assignment sorts the corners that were set directly, but copies the invalid state instead of
    // setting it to valid.
    c = raw;
    EXPECT_FALSE(c.valid);
    EXPECT_DOUBLE_EQ(c.minCorner.x, 1.0);
}

TEST(Rect_Ax, OverlapContainsDistance)
{
    const Rect_Ax a(0, 0, 0, 10, 10, 0);
    // The gap is 1 and the tolerance counts on both boxes: 10 + 0.5 just meets 11 - 0.5, whereas
    // 0.49 leaves a gap of 0.02. The result must not depend on which box is asked.
    EXPECT_TRUE(a.overlaps(Rect_Ax(11, 0, 0, 12, 1, 0), 0.5));
    EXPECT_FALSE(a.overlaps(Rect_Ax(11, 0, 0, 12, 1, 0), 0.49));
    EXPECT_FALSE(Rect_Ax(11, 0, 0, 12, 1, 0).overlaps(a, 0.49));
    EXPECT_TRUE(a.contains2D(Vec2(10.5, -0.5), 0.5));
    EXPECT_FALSE(a.contains2D(Vec2(10.6, 5), 0.5));
    // The distance runs to the nearest corner (10, 10), with offsets 3 and 4, hence 5. Inside the
    // box it is 0.
    EXPECT_DOUBLE_EQ(a.distance2D(Vec2(13, 14)), 5.0);
    EXPECT_DOUBLE_EQ(a.distance2D(Vec2(5, 5)), 0.0);
}

// Arcs run from s to e around the origin, and the last four numbers are the expected box. The
// direction decides which of the two possible arcs is meant.
struct ArcRow {
    const char* name;
    Vec3 s;
    Vec3 e;
    bool ccw;
    double minX, minY, maxX, maxY;
};

void PrintTo(const ArcRow& r, std::ostream* os)
{
    *os << r.name;
}

class RectArcBox : public ::testing::TestWithParam<ArcRow> { };

TEST_P(RectArcBox, Matches)
{
    const ArcRow& r = GetParam();
    Rect_Ax b;
    b.setArcBox(r.s, r.e, Vec2(0, 0), r.ccw);
    EXPECT_TRUE(b.valid);
    TQN_EXPECT_NEAR(b.minCorner.x, r.minX, 1e-12);
    TQN_EXPECT_NEAR(b.minCorner.y, r.minY, 1e-12);
    TQN_EXPECT_NEAR(b.maxCorner.x, r.maxX, 1e-12);
    TQN_EXPECT_NEAR(b.maxCorner.y, r.maxY, 1e-12);
}

// The two values swap roles for 60 degrees, so (kC, kS) lies at 30 degrees and (kS, kC) at 60,
// both in the first quadrant.
const double kC = 10.0 * std::cos(std::numbers::pi / 6); // 30 degrees
const double kS = 10.0 * std::sin(std::numbers::pi / 6);

// A box grows to the full radius at each axis the arc crosses. From 30 to 60 degrees it crosses
// none, but from 60 round to 30 it sweeps 330 degrees and crosses all four, although both ends lie
// in the same quadrant. The last row runs from 60 to 300 degrees and misses only +x, so its right
// edge is kS.
INSTANTIATE_TEST_SUITE_P(Rows, RectArcBox,
    ::testing::Values(ArcRow { "quarterUpperRight", Vec3(10, 0, 0), Vec3(0, 10, 0), true, 0, 0, 10, 10 },
        ArcRow { "halfCcw", Vec3(10, 0, 0), Vec3(-10, 0, 0), true, -10, 0, 10, 10 },
        ArcRow { "halfCw", Vec3(10, 0, 0), Vec3(-10, 0, 0), false, -10, -10, 10, 0 },
        ArcRow { "shortInQuadrant", Vec3(kC, kS, 0), Vec3(kS, kC, 0), true, kS, kS, kC, kC },
        ArcRow { "almostFullInQuadrant", Vec3(kS, kC, 0), Vec3(kC, kS, 0), true, -10, -10, 10, 10 },
        ArcRow { "lowerLeftShort", Vec3(-kC, -kS, 0), Vec3(-kS, -kC, 0), true, -kC, -kC, -kS, -kS },
        ArcRow { "acrossThreeQuadrants", Vec3(kS, kC, 0), Vec3(kS, -kC, 0), true, -10, -10, kS, 10 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Rect_Ax, ArcBoxTakesZRange)
{
    Rect_Ax b;
    // The arc is computed in the plane, and z just spans the two end points, sorted, although the
    // start is the higher one here.
    b.setArcBox(Vec3(10, 0, 4), Vec3(0, 10, -1), Vec2(0, 0), true);
    EXPECT_DOUBLE_EQ(b.minCorner.z, -1.0);
    EXPECT_DOUBLE_EQ(b.maxCorner.z, 4.0);
}

} // namespace geometry_test
} // namespace
