/*
 * Gives the reference methods known points and moved copies of them, and checks that the
 * transformation found brings the measured points back onto the reference. The usual proof
 * multiplies the result by the original move and expects the identity, with the move on the right
 * because it acts first. Measured and reference points are paired by index. Input that allows no
 * solution must give an empty optional, so each successful case asserts on the result before
 * reading it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "measurement/RefMethod.h"
#include "testsupport/TestSupport.h"

namespace {
namespace ref_method_test {

using namespace TqnSD;
using Tqn::Point3D;

namespace {

// Turns by a radians about z and then shifts. With a quarter turn and the shift (1000, -200, 30),
// the point (100, 200, 0) goes to (-200 + 1000, 100 - 200, 30) = (800, -100, 30).
Tqn::Transformation3D rotZ(double a, const Point3D& shift)
{
    const double c = std::cos(a), s = std::sin(a);
    return { c, -s, 0, shift.x, s, c, 0, shift.y, 0, 0, 1, shift.z };
}

std::vector<Point3D> movedBy(const std::vector<Point3D>& pts, const Tqn::Transformation3D& t)
{
    std::vector<Point3D> out;
    for (const auto& p : pts)
        out.push_back(t.apply(p));
    return out;
}

// The size check keeps the loop from indexing past the shorter list. As an ASSERT inside a helper
// it leaves only this function, and the calling test goes on.
void expectSamePoints(const std::vector<Point3D>& a, const std::vector<Point3D>& b, double tol)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        TQN_EXPECT_NEAR(std::sqrt(Tqn::distanceSquared(a[i], b[i])), 0.0, tol);
}

// The four points do not lie in one plane, so they fix a rotation in space without ambiguity.
const std::vector<Point3D> kRef
    = { Point3D(0, 0, 0), Point3D(1000, 50, 10), Point3D(100, 900, -20), Point3D(700, 600, 300) };

} // namespace

TEST(MsrReferenceMethod, DummyNeverGivesAResult)
{
    MsrDummyReferenceMethod dummy;
    EXPECT_FALSE(dummy.compute(kRef, Point3D(0, 0, 1)).has_value());
    EXPECT_EQ(dummy.referencePointCount(), 0u);
    EXPECT_TRUE(dummy.referencePoints().empty());
    // The clone must keep the concrete class, not just the interface.
    EXPECT_NE(dynamic_cast<MsrDummyReferenceMethod*>(dummy.clone().get()), nullptr);
}

TEST(MsrReferenceMethod, BestFitOfTheReferenceItselfIsTheIdentity)
{
    MsrRefBestFit fit(kRef);
    const auto r = fit.compute(kRef, Point3D(0, 0, 1));
    ASSERT_TRUE(r.has_value());
    TQN_EXPECT_NEAR(r->deviation, 0.0, 1e-5);
    EXPECT_TRUE(r->transformation.fuzzyEquals(Tqn::Transformation3D(), 1e-6));
    expectSamePoints(r->measuredPoints, kRef, 1e-5);
    // A tolerance of 0 requires the reference points to be returned exactly as given, while the
    // measured ones come back transformed and may carry rounding.
    expectSamePoints(r->referencePoints, kRef, 0);
}

TEST(MsrReferenceMethod, BestFitUndoesARigidMove)
{
    const auto move = rotZ(0.7, Point3D(-300, 200, 40));
    MsrRefBestFit fit(kRef);
    const auto r = fit.compute(movedBy(kRef, move), Point3D(0, 0, 1));
    ASSERT_TRUE(r.has_value());
    TQN_EXPECT_NEAR(r->deviation, 0.0, 1e-4);
    expectSamePoints(r->measuredPoints, kRef, 1e-4);
    const auto back = r->transformation * move;
    EXPECT_TRUE(back.fuzzyEquals(Tqn::Transformation3D(), 1e-6));
}

TEST(MsrReferenceMethod, BestFitRefusesWrongCounts)
{
    MsrRefBestFit fit(kRef);
    EXPECT_FALSE(fit.compute({ kRef[0], kRef[1] }, Point3D(0, 0, 1)).has_value());
    // Three points would be enough for a rigid fit in themselves, but they do not match the four
    // reference points.
    EXPECT_FALSE(fit.compute({ kRef[0], kRef[1], kRef[2] }, Point3D(0, 0, 1)).has_value());
    // Here the counts agree, but two pairs leave the turn about their connecting line open, so the
    // fit is refused.
    MsrRefBestFit two({ kRef[0], kRef[1] });
    EXPECT_FALSE(two.compute({ kRef[0], kRef[1] }, Point3D(0, 0, 1)).has_value());
    EXPECT_EQ(fit.referencePointCount(), 4u);
    EXPECT_EQ(fit.clone()->referencePoints().size(), 4u);
}

TEST(MsrReferenceMethod, FourPointConstruction)
{
    std::vector<Point3D> pts { Point3D(0, 0, 0), Point3D(100, 0, 0) };
    // The third point lies 100 along the vertical, as far as the second is from the first. The
    // fourth matches the cross product (0, 0, 1) x (100, 0, 0) = (0, 100, 0).
    appendFourPointConstruction(pts, Point3D(0, 0, 1));
    ASSERT_EQ(pts.size(), 4u);
    expectSamePoints({ pts[2], pts[3] }, { Point3D(0, 0, 100), Point3D(0, 100, 0) }, 1e-12);
    // With both points on the vertical the cross product is zero, so the fourth point falls onto
    // the first.
    std::vector<Point3D> parallel { Point3D(0, 0, 0), Point3D(0, 0, 50) };
    appendFourPointConstruction(parallel, Point3D(0, 0, 1));
    expectSamePoints({ parallel[3] }, { Point3D(0, 0, 0) }, 0);
}

TEST(MsrReferenceMethod, InclinometerUndoesATurnAboutTheVertical)
{
    const Point3D a(100, 200, 0), b(600, 250, 80);
    MsrRefInclino method(a, b);
    // The move turns only about the direction passed as vertical. Two points and a vertical are
    // enough to undo such a turn, but not a tilt.
    const auto move = rotZ(std::numbers::pi / 2, Point3D(1000, -200, 30));
    const auto r = method.compute(movedBy({ a, b }, move), Point3D(0, 0, 1));
    ASSERT_TRUE(r.has_value());
    TQN_EXPECT_NEAR(r->deviation, 0.0, 1e-9);
    EXPECT_TRUE((r->transformation * move).fuzzyEquals(Tqn::Transformation3D(), 1e-6));
    // Two points went in. The lists come back with four because each pair is completed by the
    // construction tested above.
    EXPECT_EQ(r->measuredPoints.size(), 4u);
    EXPECT_EQ(r->referencePoints.size(), 4u);
    expectSamePoints(r->measuredPoints, r->referencePoints, 1e-4);
}

TEST(MsrReferenceMethod, InclinometerDeviationIsTheDistanceDifference)
{
    const Point3D a(0, 0, 0), b(500, 0, 0);
    MsrRefInclino method(a, b);
    // The measured pair is 503 apart and the reference pair 500, which gives 3. The quarter turn
    // between them does not count as deviation.
    const auto r = method.compute({ Point3D(0, 0, 0), Point3D(0, 503, 0) }, Point3D(0, 0, 1));
    ASSERT_TRUE(r.has_value());
    EXPECT_DOUBLE_EQ(r->deviation, 3.0);
}

// The vertical is normalised first: a measured direction of length 2 must
// give the transformation of the unit direction.
TEST(MsrReferenceMethod, InclinometerNormalisesTheVertical)
{
    const Point3D a(100, 200, 0), b(600, 250, 80);
    MsrRefInclino method(a, b);
    const auto move = rotZ(0.4, Point3D(10, 20, 30));
    const auto unit = method.compute(movedBy({ a, b }, move), Point3D(0, 0, 1));
    const auto longer = method.compute(movedBy({ a, b }, move), Point3D(0, 0, 2));
    ASSERT_TRUE(unit && longer);
    EXPECT_TRUE(unit->transformation.fuzzyEquals(longer->transformation, 1e-6));
    // A vertical of length zero has no direction to normalise, so there is no result.
    EXPECT_FALSE(method.compute(movedBy({ a, b }, move), Point3D(0, 0, 0)).has_value());
}

TEST(MsrReferenceMethod, InclinometerNeedsExactlyTwoPoints)
{
    MsrRefInclino method(Point3D(0, 0, 0), Point3D(100, 0, 0));
    EXPECT_FALSE(method.compute({}, Point3D(0, 0, 1)).has_value());
    EXPECT_FALSE(method.compute({ Point3D(0, 0, 0) }, Point3D(0, 0, 1)).has_value());
    // A surplus point is refused here, whereas the 3-2-1 method ignores points after the third.
    EXPECT_FALSE(
        method.compute({ Point3D(0, 0, 0), Point3D(100, 0, 0), Point3D(0, 100, 0) }, Point3D(0, 0, 1)).has_value());
    EXPECT_EQ(method.referencePointCount(), 2u);
}

TEST(MsrReferenceMethod, Connect321OfARigidMove)
{
    struct Row {
        const char* name;
        std::vector<Point3D> ref;
    };
    const Row rows[] = {
        { "general", { Point3D(0, 0, 0), Point3D(1000, 50, 10), Point3D(100, 900, -20) } },
        { "equal y skips the third turn", { Point3D(0, 0, 0), Point3D(1000, 300, 10), Point3D(-200, 300, 40) } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MsrRefConnect321 method(row.ref);
        const auto move = rotZ(0.6, Point3D(250, -40, 12));
        auto measured = movedBy(row.ref, move);
        // The extra point is not put through the move, so a method that used it could not reach
        // the identity.
        measured.push_back(Point3D(9, 9, 9)); // further points are ignored
        const auto r = method.compute(measured, Point3D(0, 0, 1));
        ASSERT_TRUE(r.has_value());
        TQN_EXPECT_NEAR(r->deviation, 0.0, 1e-6);
        EXPECT_TRUE((r->transformation * move).fuzzyEquals(Tqn::Transformation3D(), 1e-9));
        // The reference was built from three points, yet both lists return four, and they must
        // agree pair by pair.
        ASSERT_EQ(r->measuredPoints.size(), 4u);
        expectSamePoints(r->measuredPoints, r->referencePoints, 1e-6);
    }
}

TEST(MsrReferenceMethod, Connect321RefusesDegenerateAndShortInput)
{
    const std::vector<Point3D> ref { Point3D(0, 0, 0), Point3D(1000, 0, 0), Point3D(0, 800, 0) };
    MsrRefConnect321 method(ref);
    EXPECT_FALSE(method.compute({ ref[0], ref[1] }, Point3D(0, 0, 1)).has_value());
    // The first two measured points coincide, so they give no direction to align.
    EXPECT_FALSE(method.compute({ ref[0], ref[0], ref[2] }, Point3D(0, 0, 1)).has_value());
    // The reference points lie on one diagonal, which leaves the turn about that line
    // undetermined. The measured set is good, so the refusal must come from the reference.
    MsrRefConnect321 collinear({ Point3D(0, 0, 0), Point3D(1, 1, 0), Point3D(5, 5, 0) });
    EXPECT_FALSE(collinear.compute(ref, Point3D(0, 0, 1)).has_value());
    MsrRefConnect321 shortRef({ Point3D(0, 0, 0), Point3D(1, 1, 0) });
    EXPECT_FALSE(shortRef.compute(ref, Point3D(0, 0, 1)).has_value());
}

TEST(MsrReferenceMethod, Connect321FailsWhenPointOneCannotReachItsHeight)
{
    // Reference point 1 lies 500 above point 0 but only 100 away from it in
    // the measured set: no turn brings it to that height.
    MsrRefConnect321 method({ Point3D(0, 0, 0), Point3D(0, 100, 500), Point3D(300, 0, 0) });
    const std::vector<Point3D> measured { Point3D(0, 0, 0), Point3D(100, 0, 0), Point3D(0, 300, 0) };
    EXPECT_FALSE(method.compute(measured, Point3D(0, 0, 1)).has_value());
}

} // namespace ref_method_test
} // namespace
