// The main edge's in-plane normal and the arc between two fixed end points.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "measurement/MsrFit.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "testsupport/TestSupport.h"

namespace {
namespace msr_fit_arc_test {

using namespace TqnSD;
using Ulv::Vec2;
using Ulv::Vec3;

// Turns each point list into one poly of a new layer, in the given order, so layer[0] is the first
// list.
MsrLayer layerOf(const std::vector<std::vector<Vec3>>& polys)
{
    MsrLayer layer(u"L");
    for (const auto& pts : polys) {
        auto* poly = new MsrPoly;
        // The qualified name calls the base class version of append directly, whatever MsrPoly
        // itself declares under that name.
        for (const Vec3& p : pts)
            poly->MsrPointList::append(p, -1);
        // The raw pointer is handed to the layer and is not deleted here.
        layer.append(poly);
    }
    return layer;
}

TEST(MsrFitLineNormal, AcrossTheEdgeInThePlane)
{
    // An edge along (1, 2, 0) at height 5 with a slight wobble across it.
    std::vector<Vec3> edge;
    // The wobble moves a point by w * (-2, 1), which is at right angles to (1, 2). Its signs are
    // symmetric about the middle point i = 5, so they cancel in the product with the position
    // along the edge and do not turn the fitted line. That is why the direction can be checked to
    // 1e-9.
    for (int i = 0; i <= 10; ++i) {
        const double w = (i % 2 == 0 ? 0.01 : -0.01);
        edge.emplace_back(i * 1.0 - 2.0 * w, i * 2.0 + w, 5.0);
    }
    const MsrLayer layer = layerOf({ edge, { Vec3(100, 0, 5) } });
    MsrFit fit;
    Vec3 centre;
    // Eleven is the size of the edge alone: the single point of the second poly must not enter the
    // centroid.
    ASSERT_EQ(11, MsrFit::layerCentroid(layer, true, centre));
    Vec3 dir;
    // The normal passed in has length 2, yet the result must have length 1.
    ASSERT_TRUE(fit.layerLineNormal(Vec3(0, 0, 2), layer, centre, dir));
    EXPECT_TRUE(dir.isDerivative);
    EXPECT_NEAR(1.0, dir.length(), 1e-12);
    EXPECT_NEAR(0.0, dir.z, 1e-12);
    // Across (1, 2): along (-2, 1) up to the sign.
    EXPECT_NEAR(1.0, std::fabs(dir.x * -2.0 + dir.y * 1.0) / std::sqrt(5.0), 1e-9);
}

TEST(MsrFitLineNormal, TiltedPlaneGivesADirectionInThatPlane)
{
    const Vec3 n = Vec3(0, 1, 1) / std::sqrt(2.0);
    const Vec3 along = Vec3(1, 0, 0);
    std::vector<Vec3> edge;
    for (int i = 0; i < 8; ++i)
        edge.push_back(Vec3(3, 4, 5) + along * (10.0 * i));
    const MsrLayer layer = layerOf({ edge });
    MsrFit fit;
    Vec3 dir;
    // The first point stands in for the centroid, which works because the points lie exactly on
    // one line through it. The answer must be at right angles to both x and n, so it is (0, 1, -1)
    // / sqrt(2) or its opposite.
    ASSERT_TRUE(fit.layerLineNormal(n, layer, Vec3(3, 4, 5), dir));
    EXPECT_NEAR(0.0, dir.x * n.x + dir.y * n.y + dir.z * n.z, 1e-12);
    EXPECT_NEAR(0.0, dir.x, 1e-12);
    EXPECT_NEAR(1.0, dir.length(), 1e-12);
}

TEST(MsrFitLineNormal, RefusesAShortNormalAndTooFewRows)
{
    MsrFit fit;
    // Starting from (9, 9, 9) shows that a refused call resets the output to zero instead of
    // leaving the old value.
    Vec3 dir(9, 9, 9);
    const MsrLayer two = layerOf({ { Vec3(0, 0, 0), Vec3(1, 0, 0) } });
    // Two distinct points are enough for a line, so the refusal here is down to the normal of
    // length 1e-4. The next case turns this round, with a good normal and a single point.
    EXPECT_FALSE(fit.layerLineNormal(Vec3(0, 0, 1e-4), two, Vec3(), dir));
    EXPECT_NEAR(0.0, dir.length(), 0.0);
    const MsrLayer one = layerOf({ { Vec3(0, 0, 0) } });
    EXPECT_FALSE(fit.layerLineNormal(Vec3(0, 0, 1), one, Vec3(), dir));
}

// Spaces n points evenly with both end angles included, so n must be at least 2 because of the
// division by n - 1. From 180 to 360 degrees with n = 9 the step is 22.5 degrees. A smaller end
// angle than start angle gives a clockwise arc.
std::vector<Vec3> arcPoints(double cx, double cy, double r, double fromDeg, double toDeg, int n, double z = 0.0)
{
    std::vector<Vec3> pts;
    for (int i = 0; i < n; ++i) {
        const double a = (fromDeg + (toDeg - fromDeg) * i / (n - 1)) * std::numbers::pi / 180.0;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a), z);
    }
    return pts;
}

struct ArcRow {
    const char* name;
    double from, to;
    bool ccw;
};

class MsrFitArc : public ::testing::TestWithParam<ArcRow> { };

TEST_P(MsrFitArc, FindsTheCircleThroughTheEnds)
{
    const ArcRow& row = GetParam();
    // The plane moves by (-4, 6); the arc lies about (10, 20) in model coordinates.
    const Ulv::Trf3 plane(1, 0, 0, -4, 0, 1, 0, 6, 0, 0, 1, 0);
    Vec2 start, end, centre;
    double radius = 0.0;
    // Starts as the opposite of the expected value, so a fit that never writes the flag fails the
    // check.
    bool ccw = !row.ccw;
    ASSERT_TRUE(
        fitArcFixedEnds(plane, arcPoints(10, 20, 100, row.from, row.to, 7, 3.0), start, end, centre, radius, ccw));
    // The centre (10, 20) moves by (-4, 6) to (6, 26). The height 3 of the points has no part in
    // the two-dimensional result.
    EXPECT_NEAR(6.0, centre.x, 1e-6);
    EXPECT_NEAR(26.0, centre.y, 1e-6);
    EXPECT_NEAR(100.0, radius, 1e-6);
    EXPECT_EQ(row.ccw, ccw);
    // The ends are held fixed, not fitted, so they are checked more tightly than the centre and
    // radius.
    EXPECT_NEAR(6.0 + 100.0 * std::cos(row.from * std::numbers::pi / 180.0), start.x, 1e-9);
    EXPECT_NEAR(26.0 + 100.0 * std::sin(row.to * std::numbers::pi / 180.0), end.y, 1e-9);
}

// The long arcs sweep 270 degrees, which puts the centre on the same side of the chord as the
// middle of the arc. The short ones sweep 70 degrees and have it on the other side. Both are run
// in each direction. The row names become part of the test names, so they must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(Rows, MsrFitArc,
    ::testing::Values(ArcRow { "ShortArcCounterClockwise", 10, 80, true },
        ArcRow { "ShortArcClockwise", 80, 10, false }, ArcRow { "LongArcCounterClockwise", -100, 170, true },
        ArcRow { "LongArcClockwise", 170, -100, false }),
    [](const auto& r) { return std::string(r.param.name); });

TEST(MsrFitArcEdges, HalfCircleHasItsCentreOnTheChord)
{
    Vec2 start, end, centre;
    double radius = 0.0;
    bool ccw = true;
    // The ends are (-50, 0) and (50, 0), so the centre is the midpoint of the chord. This is the
    // border between the short and long arcs, where the centre's distance from the chord is zero.
    ASSERT_TRUE(fitArcFixedEnds(Ulv::Trf3(), arcPoints(0, 0, 50, 180, 360, 9), start, end, centre, radius, ccw));
    EXPECT_NEAR(0.0, centre.x, 1e-9);
    EXPECT_NEAR(0.0, centre.y, 1e-9);
    EXPECT_NEAR(50.0, radius, 1e-9);
}

TEST(MsrFitArcEdges, ShortChordAndTooFewPointsFail)
{
    Vec2 start, end, centre;
    double radius = 0.0;
    bool ccw = false;
    // Five points are plenty, so it is the chord of only 0.05 between first and last that makes
    // this fail.
    EXPECT_FALSE(fitArcFixedEnds(Ulv::Trf3(),
        { Vec3(0, 0, 0), Vec3(0.02, 0.01, 0), Vec3(0.03, 0.02, 0), Vec3(0.04, 0.01, 0), Vec3(0.05, 0, 0) }, start, end,
        centre, radius, ccw));
    // With the two ends alone there is no interior point to determine the radius.
    EXPECT_FALSE(fitArcFixedEnds(Ulv::Trf3(), { Vec3(0, 0, 0), Vec3(10, 0, 0) }, start, end, centre, radius, ccw));
    // All interior points on the chord: no circle through them.
    EXPECT_FALSE(fitArcFixedEnds(
        Ulv::Trf3(), { Vec3(0, 0, 0), Vec3(5, 0, 0), Vec3(10, 0, 0) }, start, end, centre, radius, ccw));
}

// ---- against numpy on noisy points

std::string numbers(const std::vector<double>& values)
{
    std::ostringstream out;
    // Seventeen significant digits let a double survive the trip through text unchanged, so the
    // script compares the same values. pointText does the same.
    out.precision(17);
    for (size_t i = 0; i < values.size(); ++i)
        out << (i ? "," : "") << values[i];
    return out.str();
}

std::string pointText(const std::vector<Vec3>& pts, bool closed)
{
    std::ostringstream out;
    out.precision(17);
    // The prefix tells closed from open, and a semicolon ends each point: an open list holding
    // just (1, 2, 3) becomes "o:1,2,3;".
    out << (closed ? "c:" : "o:");
    for (const Vec3& p : pts)
        out << p.x << "," << p.y << "," << p.z << ";";
    return out.str();
}

::testing::AssertionResult numpyAgrees(
    const char* kind, const std::string& points, const std::vector<double>& ours, const std::vector<double>& extra)
{
    // The argument order is fixed: kind, points, the results from the C++ code, then the further
    // inputs the fit was given.
    return TqnTest::pythonCheck(TqnTest::sourceRoot() / "common/measurement/tests/MsrFit_numpy.py",
        { kind, points, numbers(ours), numbers(extra) });
}

struct NoisyLineRow {
    const char* name;
    Vec3 normal;
    bool closed;
    double noise;
};

class MsrFitLineNormalNumpy : public ::testing::TestWithParam<NoisyLineRow> { };

TEST_P(MsrFitLineNormalNumpy, AgreesOnNoisyEdges)
{
    const NoisyLineRow& row = GetParam();
    const Vec3 n = row.normal / row.normal.length();
    // Two directions in the plane: along the edge and across it.
    const Vec3 helper = std::fabs(n.x) < 0.9 ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    // Removing the part of the helper axis along n leaves a vector in the plane. An axis almost
    // parallel to n would leave nearly nothing to normalise, so y is used instead of x once n.x
    // reaches 0.9, as it does for the normal (1, 0.1, 0.05).
    Vec3 along = helper - n * (helper.x * n.x + helper.y * n.y + helper.z * n.z);
    along = along / along.length();
    // The cross product of n and along. Both are unit vectors at right angles, so the result needs
    // no normalising.
    const Vec3 across(n.y * along.z - n.z * along.y, n.z * along.x - n.x * along.z, n.x * along.y - n.y * along.x);
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> jitter(-row.noise, row.noise);
    std::vector<Vec3> edge;
    // When closed, points 0 to 5 run from 0 to 200 on one side and points 6 to 11 run back from
    // 200 to 0 at width 40, so the ring is in order. When open, the positions are 3 * i * i, that
    // is 0, 3, 12 and so on up to 363, with growing gaps.
    for (int i = 0; i < 12; ++i) {
        // A rectangle 40 by 200 when closed, an uneven edge when open.
        const double t = row.closed ? (i < 6 ? i * 40.0 : (11 - i) * 40.0) : i * i * 3.0;
        const double w = row.closed ? (i < 6 ? 0.0 : 40.0) : 0.0;
        edge.push_back(Vec3(50, -20, 7) + along * (t + jitter(gen)) + across * (w + jitter(gen)) + n * jitter(gen));
    }
    std::vector<Vec3> stray { Vec3(500, 500, 500) };
    MsrLayer layer = layerOf({ edge, stray });
    // The flag is set before the centroid and the normal are computed, and the script is given the
    // same value through pointText.
    layer[0].setClosed(row.closed);
    MsrFit fit;
    Vec3 centre;
    ASSERT_EQ(12, MsrFit::layerCentroid(layer, true, centre));
    Vec3 dir;
    // The normal as a caller has it: not of unit length.
    ASSERT_TRUE(fit.layerLineNormal(row.normal, layer, centre, dir));
    EXPECT_TRUE(numpyAgrees("line", pointText(edge, row.closed), { dir.x, dir.y, dir.z },
        { row.normal.x, row.normal.y, row.normal.z, centre.x, centre.y, centre.z }));
}

INSTANTIATE_TEST_SUITE_P(Rows, MsrFitLineNormalNumpy,
    ::testing::Values(NoisyLineRow { "HorizontalOpenEdge", Vec3(0, 0, 3), false, 0.05 },
        NoisyLineRow { "TiltedOpenEdge", Vec3(0.2, -1, 1), false, 0.2 },
        NoisyLineRow { "SteepClosedOutline", Vec3(1, 0.1, 0.05), true, 0.3 }),
    [](const auto& r) { return std::string(r.param.name); });

// There is no field for the direction: an end angle greater than the start angle means
// counter-clockwise.
struct NoisyArcRow {
    const char* name;
    double from, to, noise;
};

class MsrFitArcNumpy : public ::testing::TestWithParam<NoisyArcRow> { };

TEST_P(MsrFitArcNumpy, AgreesOnNoisyArcs)
{
    const NoisyArcRow& row = GetParam();
    // Turned by 30 degrees about z and moved: model to plane.
    const double c = std::cos(std::numbers::pi / 6);
    const double s = std::sin(std::numbers::pi / 6);
    // The values go row by row, with the translation last in each row. The true centre (-30, 45)
    // lands at about (-36.48, 16.97) in the plane.
    const Ulv::Trf3 plane(c, -s, 0, 12, s, c, 0, -7, 0, 0, 1, 2);
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> jitter(-row.noise, row.noise);
    std::vector<Vec3> pts = arcPoints(-30, 45, 80, row.from, row.to, 15, 4.0);
    // The first and last points stay exact because the fit runs through them. The 13 points
    // between are moved in z as well as in x and y.
    for (size_t i = 1; i + 1 < pts.size(); ++i)
        pts[i] = pts[i] + Vec3(jitter(gen), jitter(gen), jitter(gen));
    Vec2 start, end, centre;
    double radius = 0.0;
    bool ccw = false;
    ASSERT_TRUE(fitArcFixedEnds(plane, pts, start, end, centre, radius, ccw));
    // A rotation with a shift does not mirror anything, so the direction in the plane is the one
    // the angles were generated in.
    EXPECT_EQ(row.to > row.from, ccw);
    EXPECT_TRUE(numpyAgrees(
        "arc", pointText(pts, false), { centre.x, centre.y, radius }, { c, -s, 0, 12, s, c, 0, -7, 0, 0, 1, 2 }));
}

// The flat arc spans 30 degrees and rises only about 2.7 above its chord, so its noise is kept to
// 0.05. The 270 degree arc gets the largest noise, 0.8.
INSTANTIATE_TEST_SUITE_P(Rows, MsrFitArcNumpy,
    ::testing::Values(NoisyArcRow { "QuarterCounterClockwise", 0, 90, 0.3 },
        NoisyArcRow { "FlatArcClockwise", 100, 70, 0.05 }, NoisyArcRow { "ThreeQuarters", -60, 210, 0.8 }),
    [](const auto& r) { return std::string(r.param.name); });

} // namespace msr_fit_arc_test
} // namespace
