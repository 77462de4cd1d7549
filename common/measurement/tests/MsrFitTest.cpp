/*
 * Checks centroids, plane normals and circle fits of measured polylines, partly against values
 * worked out by hand and partly against a numpy script that gets the same points. The helpers
 * build polylines on the heap, which a layer or a unique_ptr then takes over, and turn points and
 * results into text for that script. Noisy input comes from generators with fixed seeds, so a
 * failing case can be repeated. The refusal cases check that bad input is reported by a false
 * return value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "measurement/MsrFit.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"
#include "testsupport/TestSupport.h"

namespace {
namespace msr_fit_test {

using namespace TqnSD;
using Ulv::Vec2;
using Ulv::Vec3;

// Returns a raw pointer that the caller must hand on at once: the tests give it to
// MsrLayer::append or wrap it in a unique_ptr.
MsrPoly* polyOf(const std::vector<Vec3>& points, bool closed)
{
    auto* poly = new MsrPoly();
    for (const Vec3& p : points)
        poly->append(p, 0);
    poly->setClosed(closed);
    return poly;
}

std::string numbers(const std::vector<double>& values)
{
    // 17 significant digits are enough to bring a double back from decimal text unchanged, so the
    // script compares the values the fit really returned.
    std::ostringstream out;
    out.precision(17);
    for (size_t i = 0; i < values.size(); ++i)
        out << (i ? "," : "") << values[i];
    return out.str();
}

// Writes a closed flag and then the points, so an open line from (0,0,0) to (4,0,0) becomes
// "o:0,0,0;4,0,0;". The script has to parse exactly this form.
std::string pointText(const MsrPointList& poly)
{
    std::ostringstream out;
    out.precision(17);
    out << (poly.isClosed() ? "c:" : "o:");
    for (int32_t i = 0; i < poly.count(); ++i) {
        const Vec3& p = poly[i].rawPoint();
        out << p.x << "," << p.y << "," << p.z << ";";
    }
    return out.str();
}

::testing::AssertionResult numpyAgrees(const char* kind, const std::string& points, const std::vector<double>& ours)
{
    return TqnTest::pythonCheck(
        TqnTest::sourceRoot() / "common/measurement/tests/MsrFit_numpy.py", { kind, points, numbers(ours) });
}

// Spreads n points evenly over the angles from..to in radians. Both ends are included because the
// step divides by n - 1, so n must be at least 2: five points from 0.1 to 5.5 lie 1.35 apart. The
// noise moves a point along its radius and leaves its angle as it is, and with noise 0 the points
// lie on the circle up to rounding.
std::vector<Vec3> circlePoints(double cx, double cy, double r, int n, double from, double to, double noise)
{
    // The fixed seed gives the same jitter on every call, which keeps the noisy cases repeatable.
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> jitter(-noise, noise);
    std::vector<Vec3> out;
    for (int i = 0; i < n; ++i) {
        const double a = from + (to - from) * i / (n - 1);
        const double rr = r + jitter(gen);
        out.emplace_back(cx + rr * std::cos(a), cy + rr * std::sin(a), 0.0);
    }
    return out;
}

TEST(MsrFit, RowsAndCentroidOfALayer)
{
    // Two single points give two rows: too few for a plane.
    MsrLayer singles(u"S");
    singles.append(polyOf({ { 0, 0, 0 } }, false));
    singles.append(polyOf({ { 5, 0, 0 } }, false));
    EXPECT_EQ(MsrFit::rowCount(singles, false), 2);
    MsrFit fit;
    // Starts as non-zero so that the check below proves a refused fit clears the output and does
    // not leave the old value in it.
    Vec3 normal(1, 1, 1);
    EXPECT_FALSE(fit.layerPlaneNormal(singles, false, Vec3(), normal));
    EXPECT_EQ(normal.length(), 0.0);

    MsrLayer layer(u"L");
    layer.append(polyOf({ { 0, 0, 0 }, { 10, 0, 0 } }, false));
    // An open polyline counts its points and its segments: two points and one segment give 3. The
    // closed square added next gives 4 + 4 = 8, since its closing edge counts too, and a lone
    // point gives 1.
    EXPECT_EQ(MsrFit::rowCount(layer, false), 3);

    // A single point blended with a closed square by point counts.
    layer.append(polyOf({ { 0, 0, 0 }, { 4, 0, 0 }, { 4, 4, 0 }, { 0, 4, 0 } }, true));
    layer.append(polyOf({ { 12, 2, 5 } }, false));
    EXPECT_EQ(MsrFit::rowCount(layer, false), 3 + 8 + 1);
    // With the flag set the same layer yields 3 rows, as many as it has polylines.
    EXPECT_EQ(MsrFit::rowCount(layer, true), 3);
    Vec3 c;
    // The return value is the number of points used, 2 + 4 + 1 = 7. Those 7 also weight the blend:
    // 6 points belong to polylines with segments and 1 stands alone.
    ASSERT_EQ(MsrFit::layerCentroid(layer, false, c), 7);
    // Segments: the line (10 long, centre 5,0) and the square (16, centre 2,2).
    const Vec3 segment((10 * 5.0 + 16 * 2.0) / 26, (16 * 2.0) / 26, 0);
    // The segment centre is weighted by length, x = (50 + 32) / 26 = 3.154. Blended with the lone
    // point at x = 12 this gives (6 * 3.154 + 12) / 7 = 4.418.
    EXPECT_NEAR(c.x, (6 * segment.x + 12) / 7, 1e-12);
    EXPECT_NEAR(c.y, (6 * segment.y + 2) / 7, 1e-12);
    EXPECT_NEAR(c.z, 5.0 / 7, 1e-12);

    Vec3 mean;
    // The number is the index of the first point to use, and one outside the polyline is refused.
    // From index 2 the points (4,4) and (0,4) remain, with mean x = 2; from index 0 all four
    // corners count, with mean y = 2.
    EXPECT_FALSE(MsrFit::polylineMean(layer[1], 5, mean));
    EXPECT_FALSE(MsrFit::polylineMean(layer[1], -1, mean));
    ASSERT_TRUE(MsrFit::polylineMean(layer[1], 2, mean));
    EXPECT_EQ(mean.x, 2.0);
    ASSERT_TRUE(MsrFit::polylineMean(layer[1], 0, mean));
    EXPECT_EQ(mean.y, 2.0);

    MsrLayer empty(u"E");
    // c still holds the centroid from above, so this also shows that an empty layer resets the
    // output to zero.
    EXPECT_EQ(MsrFit::layerCentroid(empty, false, c), 0);
    EXPECT_EQ(c.length(), 0.0);
}

TEST(MsrFit, SquareInAPlaneGivesItsNormal)
{
    MsrLayer layer(u"L");
    layer.append(polyOf({ { 0, 0, 5 }, { 4, 0, 5 }, { 4, 4, 5 }, { 0, 4, 5 } }, true));
    MsrFit fit;
    Vec3 c;
    MsrFit::layerCentroid(layer, false, c);
    EXPECT_EQ(c.z, 5.0);
    Vec3 n;
    ASSERT_TRUE(fit.layerPlaneNormal(layer, false, c, n));
    // A plane has two opposite unit normals and the fit may return either, so the sign is left out
    // of the comparison.
    EXPECT_NEAR(std::fabs(n.z), 1.0, 1e-12);
    EXPECT_NEAR(n.x, 0.0, 1e-12);
    EXPECT_NEAR(n.y, 0.0, 1e-12);
}

TEST(MsrFit, PlaneNormalsAgreeWithNumpy)
{
    struct Row {
        const char* name;
        std::vector<std::vector<Vec3>> polys;
        std::vector<bool> closed;
    };
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> noise(-0.3, 0.3);
    // Twelve points on an ellipse, lifted onto the plane z = 0.2x - 0.1y + 40 with up to 0.3 of
    // noise in z. No plane passes through them exactly, so the result depends on how the fit
    // weights its rows.
    std::vector<Vec3> tilted;
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6;
        const double x = 800 * std::cos(a);
        const double y = 500 * std::sin(a);
        tilted.emplace_back(x, y, 0.2 * x - 0.1 * y + 40 + noise(gen));
    }
    const Row rows[] = {
        { "tilted_exact", { { { 0, 0, 0 }, { 1000, 0, 100 }, { 1000, 600, 100 }, { 0, 600, 0 } } }, { true } },
        { "noisy_closed_and_open", { tilted, { { 100, 100, 70 }, { 300, 120, 105 }, { 500, 90, 147 } } },
            { true, false } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MsrLayer layer(u"L");
        std::string text;
        for (size_t i = 0; i < row.polys.size(); ++i) {
            layer.append(polyOf(row.polys[i], row.closed[i]));
            // Polylines are joined with "|" in layer order, so the script sees the same grouping
            // and the same closed flags as the fit.
            text += (i ? "|" : "") + pointText(layer[static_cast<int32_t>(i)]);
        }
        MsrFit fit;
        Vec3 c;
        MsrFit::layerCentroid(layer, false, c);
        Vec3 n;
        ASSERT_TRUE(fit.layerPlaneNormal(layer, false, c, n));
        EXPECT_TRUE(numpyAgrees("plane", text, { n.x, n.y, n.z }));

        // The whole model of the same layer gives the same plane.
        MsrLayerList layers;
        // The list gets a heap copy because the layer itself lives on the stack and is still used
        // for the comparison.
        layers.insert(0, new MsrLayer(layer));
        Vec3 mc;
        Vec3 mn;
        MsrFit::modelCentroid(layers, mc);
        EXPECT_NEAR(mc.distance(c), 0.0, 1e-9);
        ASSERT_TRUE(fit.modelPlaneNormal(layers, mc, mn));
        // Both normals have unit length, so a dot product of 1 or -1 means the same plane
        // whichever way each of them points.
        EXPECT_NEAR(std::fabs(mn.dot(n)), 1.0, 1e-12);
    }
}

TEST(MsrFit, CirclesAgreeWithNumpy)
{
    struct Row {
        const char* name;
        std::vector<Vec3> points;
    };
    // The angles rise in each row, which is why the direction is expected to be counterclockwise.
    // The rows go from nearly a full turn without noise to an arc of 0.9 radians, where small
    // noise shifts centre and radius much more.
    const Row rows[] = {
        { "five_exact", circlePoints(10, 20, 100, 5, 0.1, 5.5, 0.0) },
        { "noisy_half", circlePoints(-300, 40, 650, 40, 0.2, 3.3, 0.8) },
        { "noisy_short_arc", circlePoints(50, 50, 300, 25, 1.0, 1.9, 0.05) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<MsrPoly> poly(polyOf(row.points, false));
        MsrFit fit;
        Vec2 c;
        double r = 0;
        ASSERT_TRUE(fit.fitCircleAlgebraic(Ulv::Trf3(), *poly, 0, c, r));
        // The algebraic fit and fitCircle are compared under different kinds, since on noisy
        // points the two methods need not give the same circle.
        EXPECT_TRUE(numpyAgrees("kasa", pointText(*poly), { c.x, c.y, r }));
        bool ccw = false;
        ASSERT_TRUE(fit.fitCircle(Ulv::Trf3(), *poly, 0, c, r, ccw));
        EXPECT_TRUE(ccw);
        EXPECT_TRUE(numpyAgrees("circle", pointText(*poly), { c.x, c.y, r }));
    }
    // The exact circle is found by both.
    std::unique_ptr<MsrPoly> exact(polyOf(rows[0].points, false));
    MsrFit fit;
    Vec2 c;
    double r = 0;
    bool ccw = false;
    ASSERT_TRUE(fit.fitCircle(Ulv::Trf3(), *exact, 0, c, r, ccw));
    // This row has no noise, so the generator's own centre (10, 20) and radius 100 are the right
    // answer and no script is needed.
    EXPECT_NEAR(c.x, 10, 1e-9);
    EXPECT_NEAR(c.y, 20, 1e-9);
    EXPECT_NEAR(r, 100, 1e-9);
}

TEST(MsrFit, CircleInATransformedPlaneAndItsDirection)
{
    // A circle in the plane z = 30, seen from below (plane x = model x,
    // plane y = -model y): the turning direction flips.
    std::vector<Vec3> pts = circlePoints(5, 5, 50, 8, 0, 4, 0);
    for (Vec3& p : pts)
        p.z = 30;
    std::unique_ptr<MsrPoly> poly(polyOf(pts, false));
    // The columns are the plane's x axis (1,0,0), y axis (0,-1,0), normal (0,0,-1) and origin
    // (0,0,30). The model centre (5, 5, 30) therefore becomes (5, -5) in the plane, while the
    // radius stays 50.
    const Ulv::Trf3 below(1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 30);
    MsrFit fit;
    Vec2 c;
    double r = 0;
    // Starts as true so that the false expected below must have been written by the fit.
    bool ccw = true;
    ASSERT_TRUE(fit.fitCircle(below, *poly, 0, c, r, ccw));
    EXPECT_FALSE(ccw);
    EXPECT_NEAR(c.x, 5, 1e-9);
    EXPECT_NEAR(c.y, -5, 1e-9);
    EXPECT_NEAR(r, 50, 1e-9);
    // The same points seen through the identity plane turn counterclockwise, so the flip above
    // comes from the plane and not from the order of the points.
    EXPECT_TRUE(isCounterClockwise(Ulv::Trf3(), *poly, 0, Vec2(5, 5)));
    EXPECT_TRUE(isCounterClockwise(Ulv::Trf3(), *poly, 2, Vec2(5, 5))); // too few points
}

TEST(MsrFit, CircleFitsRefuseWhatTheyCannotFit)
{
    MsrFit fit;
    Vec2 c;
    double r = 0;
    bool ccw = false;
    // Every point at one place: the distances to the centre vanish.
    std::unique_ptr<MsrPoly> same(polyOf({ { 3, 3, 0 }, { 3, 3, 0 }, { 3, 3, 0 }, { 3, 3, 0 } }, false));
    EXPECT_FALSE(fit.fitCircle(Ulv::Trf3(), *same, 0, c, r, ccw));
    std::unique_ptr<MsrPoly> two(polyOf({ { 0, 0, 0 }, { 1, 0, 0 } }, false));
    EXPECT_FALSE(fit.fitCircle(Ulv::Trf3(), *two, 0, c, r, ccw));
    EXPECT_FALSE(fit.fitCircleAlgebraic(Ulv::Trf3(), *two, 0, c, r));
    std::unique_ptr<MsrPoly> five(polyOf(circlePoints(0, 0, 10, 5, 0, 3, 0), false));
    // The start index has to lie inside the polyline: 6 is past its five points and -1 is before
    // them. Index 2 is valid but leaves three points, which fitCircle refuses as well.
    EXPECT_FALSE(fit.fitCircle(Ulv::Trf3(), *five, 6, c, r, ccw));
    EXPECT_FALSE(fit.fitCircle(Ulv::Trf3(), *five, -1, c, r, ccw));
    EXPECT_FALSE(fit.fitCircle(Ulv::Trf3(), *five, 2, c, r, ccw));
    // Points that are no numbers fail, never throw.
    std::unique_ptr<MsrPoly> nan(polyOf({ { 0, 0, 0 }, { NAN, 1, 0 }, { 2, 0, 0 }, { 1, -1, 0 } }, false));
    // The nested form checks two things at once: the call returns false, and no exception leaves
    // it.
    EXPECT_NO_THROW(EXPECT_FALSE(fit.fitCircle(Ulv::Trf3(), *nan, 0, c, r, ccw)));
    MsrLayer layer(u"L");
    layer.append(polyOf({ { 0, 0, 0 }, { NAN, 1, 0 }, { 2, 0, 0 }, { 1, -1, 0 } }, true));
    Vec3 n;
    // The plane fit gets the same points as a closed polyline and must refuse them in the same
    // way.
    EXPECT_NO_THROW(EXPECT_FALSE(fit.layerPlaneNormal(layer, false, Vec3(), n)));
}

} // namespace msr_fit_test
} // namespace
