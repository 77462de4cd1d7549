// Sketch triangulation: which contours qualify and why not, the area the faces cover (checked
// with shapely), orientation, walls that close the slab (checked with OpenMesh), refinement
// and its edge limit, and pick rays.

#include <gtest/gtest.h>

#include <OpenMesh/Core/Mesh/TriMesh_ArrayKernelT.hh>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <tuple>

#include "sketch/ArcStepper.h"
#include "testsupport/TestSupport.h"
#include "workshop/draw/gl/SketchTriangulation.h"
#include "workshop/draw/gl/tests/TriangulationSamples.h"

namespace {
namespace sketch_triangulation_test {

using DrawingModule::SketchTriangulation;
using namespace DrawTestSamples;
using Tqn::Point2D;
using Tqn::Point3D;

// Signed area, half the cross product of the two edges leaving f[0]. It is positive for a
// counter-clockwise face: (0,0), (10,0), (10,10) gives 100 / 2 = 50, and the same corners in
// reverse order give -50.
double faceArea(const SketchTriangulation::Face& f)
{
    return Tqn::cross(f[1] - f[0], f[2] - f[0]) / 2.0;
}

// Adds signed areas, so a clockwise face would be subtracted. That could hide an overlap
// elsewhere, which is why the tests also look at the sign of each face.
double totalArea(const SketchTriangulation& t)
{
    double a = 0.0;
    for (const auto& f : t.faces)
        a += faceArea(f);
    return a;
}

// One row of the table. A reason of 0 or more means triangulate must throw an Error carrying that
// number, and area is then not read.
struct TriangulationCase {
    // Becomes part of the test's name, so gtest needs it to be unique and made of letters, digits
    // and underscores.
    std::string name;
    // A function rather than a finished sketch, so the sketch is built while its test runs and no
    // two rows share one.
    std::function<Tqn::SketchPtr()> make;
    bool respectProfiles;
    int reason; // -1: triangulates
    double area; // net area when it triangulates
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of the struct.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const TriangulationCase& c, std::ostream* os)
{
    *os << c.name;
}

class TriangulationTable : public ::testing::TestWithParam<TriangulationCase> { };

// The contour polylines the way triangulate sees them, for the shapely oracle.
std::string oracleInput(const Tqn::Sketch& sketch, const SketchTriangulation& t, bool respectProfiles)
{
    std::ostringstream out;
    // 17 significant digits bring a double back unchanged. The stream's default of 6 would round a
    // chord point such as 370.710678 to 370.711 and shift the outline the faces are compared with.
    out.precision(17);
    // Writes one contour as a line "c x y x y ...". qualifyContour returns a negative number for a
    // usable contour and the reason otherwise, so refused contours are left out, as triangulate
    // leaves them out beside good ones.
    auto contour = [&](const Tqn::SketchContour& c, const Tqn::Transformation2D& m) {
        if (SketchTriangulation::qualifyContour(c, respectProfiles) >= 0)
            return;
        out << 'c';
        for (const Point3D& p : SketchTriangulation::contourToPolyline(c)) {
            const Point2D q = m.apply({ p.x, p.y });
            out << ' ' << q.x << ' ' << q.y;
        }
        out << '\n';
    };
    for (const auto& c : sketch.contours)
        contour(*c, {});
    // Cutouts are qualified with true whatever respectProfiles says, because a cutout contour
    // without a profile does not cut. The contour is moved into place first, so the lambda gets a
    // default transformation here too.
    for (const auto& cut : sketch.cutouts) {
        for (const auto& c : *cut->contours) {
            if (SketchTriangulation::qualifyContour(c, true) < 0)
                contour(c.transformed(cut->transformation), {});
        }
    }
    // Each face becomes a line "f" with its six coordinates, after the contour lines.
    for (const auto& f : t.faces)
        out << "f " << f[0].x << ' ' << f[0].y << ' ' << f[1].x << ' ' << f[1].y << ' ' << f[2].x << ' ' << f[2].y
            << '\n';
    return out.str();
}

TEST_P(TriangulationTable, coversTheNetAreaOrGivesTheReason)
{
    const TriangulationCase& c = GetParam();
    const Tqn::SketchPtr sketch = c.make();
    if (c.reason >= 0) {
        try {
            (void)SketchTriangulation::triangulate(*sketch, 20.0, c.respectProfiles);
            // FAIL returns from the test and does not throw, so the catch below is reached only by
            // a real Error.
            FAIL() << "no error";
        }
        catch (const SketchTriangulation::Error& e) {
            EXPECT_EQ(e.reason, c.reason);
            EXPECT_STREQ(e.what(), "cannot triangulate sketch");
        }
        return;
    }
    SketchTriangulation t = SketchTriangulation::triangulate(*sketch, 20.0, c.respectProfiles);
    ASSERT_FALSE(t.faces.empty());
    // The tolerance is relative because chords replace the arcs and the covered area differs a
    // little from the exact one. For the ring of about 568584 it allows about 284.
    EXPECT_NEAR(totalArea(t), c.area, 5e-4 * c.area);
    // The small negative bound lets through slivers whose area is zero but for rounding.
    for (const auto& f : t.faces)
        EXPECT_GE(faceArea(f), -1e-9) << "clockwise face";
    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "workshop/draw/gl/tests/Triangulation_shapely_cover.py",
        {}, oracleInput(*sketch, t, c.respectProfiles)));

    // Refinement keeps the area and the orientation and leaves no edge above its limit.
    const double limit = SketchTriangulation::refinementEdgeLimit(t.faces);
    // The limit is read before this call because it is derived from the faces passed in, and
    // refine replaces those with smaller ones.
    t.refine();
    EXPECT_NEAR(totalArea(t), c.area, 5e-4 * c.area);
    for (const auto& f : t.faces) {
        EXPECT_GE(faceArea(f), -1e-9);
        // The remainder closes the triangle, giving edges 0-1, 1-2 and 2-0. The factor on the
        // limit absorbs rounding in the lengths.
        for (size_t i = 0; i < 3; ++i)
            ASSERT_LE(Tqn::distance(f[i], f[(i + 1) % 3]), limit * (1 + 1e-9));
    }
}

// A 1000 by 600 rectangle less a circle of radius 100: 600000 - 31415.93, about 568584.07. The
// hole rows and the profiled cutout row all expect it.
const double kRing = 1000.0 * 600.0 - std::numbers::pi * 100.0 * 100.0;

// The reasons these rows expect are 0 for an open contour, 1 for a crossing one, 2 for missing
// profiles and 3 for a sketch without contours. The numbers also rank the reasons, as the row with
// two refused contours shows.
INSTANTIATE_TEST_SUITE_P(Sketches, TriangulationTable,
    ::testing::Values(
        TriangulationCase { "rectangle", [] { return sketchOf({ rectangle(0, 0, 1000, 600) }); }, false, -1, 600000.0 },
        TriangulationCase { "holeCounterClockwise",
            [] {
                // Same winding as the rectangle around it, while the next row turns the circle the
                // other way. Both must give the ring, so nesting and not direction makes a hole.
                return sketchOf({ rectangle(0, 0, 1000, 600), circle({ 300, 300 }, 100) });
            },
            false, -1, kRing },
        TriangulationCase { "holeClockwise",
            [] {
                return sketchOf({ rectangle(0, 0, 1000, 600), circle({ 300, 300 }, 100, true) });
            },
            false, -1, kRing },
        TriangulationCase { "islandInHole",
            [] {
                // Filling alternates with depth: the square is filled, the circle is empty and the
                // inner rectangle is filled again. The net area is 40000 - 11309.73 + 1600, about
                // 30290.27.
                return sketchOf({ rectangle(0, 0, 200, 200), circle({ 100, 100 }, 60), rectangle(80, 80, 120, 120) });
            },
            false, -1, 40000.0 - std::numbers::pi * 3600.0 + 1600.0 },
        TriangulationCase { "cutoutWithProfile",
            [] {
                auto s = sketchOf({ rectangle(0, 0, 1000, 600) });
                // The circle is drawn about the origin and the cutout carries it to (300, 300).
                // The expected ring is reached only if that translation is applied.
                s->cutouts.push_back(cutoutOf(circle({ 0, 0 }, 100, false, profiledInfo()), { 300, 300 }));
                return s;
            },
            false, -1, kRing },
        TriangulationCase { "cutoutWithoutProfileIsNotCut",
            [] {
                auto s = sketchOf({ rectangle(0, 0, 1000, 600) });
                s->cutouts.push_back(cutoutOf(circle({ 0, 0 }, 100), { 300, 300 }));
                return s;
            },
            false, -1, 600000.0 },
        TriangulationCase { "openBesideGoodIsIgnored",
            [] {
                auto open = std::make_shared<Tqn::SketchContour>("open",
                    Tqn::CompositeCurve2D::polyline(
                        std::vector<Point2D> { { 2000, 0 }, { 2100, 0 }, { 2100, 50 } }, false),
                    nullptr);
                return sketchOf({ rectangle(0, 0, 1000, 600), open });
            },
            false, -1, 600000.0 },
        TriangulationCase { "onlyOpen",
            [] {
                return sketchOf({ std::make_shared<Tqn::SketchContour>("open",
                    Tqn::CompositeCurve2D::polyline(std::vector<Point2D> { { 0, 0 }, { 100, 0 }, { 100, 50 } }, false),
                    nullptr) });
            },
            false, 0, 0.0 },
        TriangulationCase { "crossing",
            [] {
                // The closed path runs (0,0) to (100,100) and later (100,0) to (0,100). These two
                // edges cross at (50, 50), so the contour is closed but still refused.
                return sketchOf({ std::make_shared<Tqn::SketchContour>("bow",
                    Tqn::CompositeCurve2D::polyline(
                        std::vector<Point2D> { { 0, 0 }, { 100, 100 }, { 100, 0 }, { 0, 100 } }, true),
                    nullptr) });
            },
            false, 1, 0.0 },
        TriangulationCase {
            "unprofiledWhereProfilesCount", [] { return sketchOf({ rectangle(0, 0, 100, 100) }); }, true, 2, 0.0 },
        TriangulationCase { "profiledWhereProfilesCount",
            [] { return sketchOf({ rectangle(0, 0, 100, 100, false, profiledInfo()) }); }, true, -1, 10000.0 },
        TriangulationCase { "openAndUnprofiledGivesTheSmallerReason",
            [] {
                // Two contours are refused for different reasons: the rectangle for its missing
                // profile (2), the other, which has a profile, for being open (0). The Error
                // carries the smaller, 0.
                return sketchOf({ rectangle(0, 0, 100, 100),
                    std::make_shared<Tqn::SketchContour>("open",
                        Tqn::CompositeCurve2D::polyline(std::vector<Point2D> { { 0, 0 }, { 1, 0 } }, false),
                        profiledInfo()) });
            },
            true, 0, 0.0 },
        TriangulationCase { "empty", [] { return std::make_shared<Tqn::Sketch>(); }, false, 3, 0.0 }),
    [](const auto& row) { return row.param.name; });

// The edges a "missing profiles" warning names are those the triangulation refused for want of
// their profiles, an open contour's among them: it is refused for its profiles before its gap.
TEST(SketchTriangulation, edgesWithoutProfileNameAnOpenContoursEdges)
{
    const Tqn::SketchPtr sketch = sketchOf({ std::make_shared<Tqn::SketchContour>("open",
        Tqn::CompositeCurve2D::polyline(std::vector<Point2D> { { 0, 0 }, { 100, 0 }, { 100, 50 } }, false), nullptr) });
    try {
        (void)SketchTriangulation::triangulate(*sketch, 20.0, true);
        FAIL() << "no error";
    }
    catch (const SketchTriangulation::Error& e) {
        EXPECT_EQ(e.reason, SketchTriangulation::MissingProfiles);
    }
    const std::vector<Tqn::VariantCurve2D> edges = SketchTriangulation::edgesWithoutProfile(*sketch, true);
    // Three points of an open polyline make two edges. They come back in drawing order, so the
    // first starts at (0, 0) and the last ends at (100, 50).
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_NEAR(edges.front().start.x, 0.0, 1e-12);
    EXPECT_NEAR(edges.front().start.y, 0.0, 1e-12);
    EXPECT_NEAR(edges.back().endPoint().x, 100.0, 1e-12);
    EXPECT_NEAR(edges.back().endPoint().y, 50.0, 1e-12);
    // With profiles ignored none is missing.
    EXPECT_TRUE(SketchTriangulation::edgesWithoutProfile(*sketch, false).empty());
}

// Top, bottom and walls as one mesh: every edge has a face on either side and the mesh takes
// every face in the orientation given (normals outward).
TEST(SketchTriangulation, slabIsClosedAndWallNormalsPointOut)
{
    // The island is wound clockwise, against the outer square, though both are filled. The closed
    // mesh below therefore comes out only if walls are directed by the filled side and not by the
    // winding given.
    const auto sketch
        = sketchOf({ rectangle(0, 0, 200, 200), circle({ 100, 100 }, 60, true), rectangle(80, 80, 120, 120, true) });
    const double thickness = 30.0;
    const SketchTriangulation t = SketchTriangulation::triangulate(*sketch, thickness, false);
    ASSERT_EQ(t.walls.size(), t.wallNormals.size());
    ASSERT_FALSE(t.walls.empty());

    using Mesh = OpenMesh::TriMesh_ArrayKernelT<>;
    Mesh mesh;
    // Vertices are looked up by their coordinates in whole millionths, so corners that differ by
    // rounding get one handle. If they stayed separate, neighbouring faces would share no edge and
    // each would count as boundary.
    std::map<std::tuple<long long, long long, long long>, Mesh::VertexHandle> vertices;
    auto vertex = [&](const Point3D& p) {
        // Chord ends of one arc and the next start agree to rounding only.
        const auto key = std::make_tuple(std::llround(p.x * 1e6), std::llround(p.y * 1e6), std::llround(p.z * 1e6));
        auto it = vertices.find(key);
        if (it == vertices.end())
            it = vertices.emplace(key, mesh.add_vertex(Mesh::Point(p.x, p.y, p.z))).first;
        return it->second;
    };
    int refused = 0;
    // add_face returns an invalid handle when a face does not fit the mesh, for instance when a
    // neighbour already runs along the shared edge in the same direction. Refusals are counted and
    // checked once at the end.
    auto add = [&](const Point3D& a, const Point3D& b, const Point3D& c) {
        if (!mesh.add_face(vertex(a), vertex(b), vertex(c)).is_valid())
            ++refused;
    };
    for (const auto& f : t.faces) {
        // The top keeps the counter-clockwise order, so its normal points up. The bottom is added
        // with its corners reversed to point down, which also makes its edges run against those of
        // the walls that meet it.
        add({ f[0].x, f[0].y, thickness }, { f[1].x, f[1].y, thickness }, { f[2].x, f[2].y, thickness });
        add({ f[2].x, f[2].y, 0 }, { f[1].x, f[1].y, 0 }, { f[0].x, f[0].y, 0 });
    }
    for (const auto& w : t.walls)
        add(w[0], w[1], w[2]);
    EXPECT_EQ(refused, 0);
    // A boundary edge has a face on one side only, so a count of zero means the surface has no
    // gap.
    size_t boundary = 0;
    for (const auto& e : mesh.edges())
        boundary += mesh.is_boundary(e) ? 1 : 0;
    EXPECT_EQ(boundary, 0u);

    for (size_t i = 0; i < t.walls.size(); ++i) {
        const auto& w = t.walls[i];
        const Point2D n = t.wallNormals[i];
        EXPECT_NEAR(n.length(), 1.0, 1e-12);
        // Steps 0.01 off the middle of the wall's first edge, seen in plan, to both sides. A wall
        // at x = 200 with normal (1, 0) is probed at x = 200.01, which must lie outside the faces,
        // and at 199.99, which must lie inside.
        const Point2D mid { (w[0].x + w[1].x) / 2.0, (w[0].y + w[1].y) / 2.0 };
        EXPECT_FALSE(SketchTriangulation::pointInFaces(t.faces, mid + n * 0.01)) << i;
        EXPECT_TRUE(SketchTriangulation::pointInFaces(t.faces, mid - n * 0.01)) << i;
    }
    EXPECT_NEAR(t.bounds.min.x, 0, 1e-12);
    EXPECT_NEAR(t.bounds.max.y, 200, 1e-12);
    EXPECT_NEAR(t.bounds.min.z, 0, 1e-12);
    EXPECT_NEAR(t.bounds.max.z, thickness, 1e-12);
}

TEST(SketchTriangulation, thinSlabHasFacesButNoWalls)
{
    const auto t = SketchTriangulation::triangulate(*sketchOf({ rectangle(0, 0, 10, 10) }), 0.001, false);
    EXPECT_FALSE(t.faces.empty());
    EXPECT_TRUE(t.walls.empty());
    // A tolerance of zero demands exactly 0: the box stays flat and does not take on the 0.001 of
    // thickness.
    EXPECT_NEAR(t.bounds.max.z, 0.0, 0.0);
}

// A repeated vertex (a zero-length line) or an arc far below the chord tolerance: the walls
// stay finite, whether the kernel lets the contour through or not.
struct DegenerateCase {
    std::string name;
    bool zeroLine;
    bool tinyArc;
};
void PrintTo(const DegenerateCase& c, std::ostream* os)
{
    *os << c.name;
}
class DegenerateTable : public ::testing::TestWithParam<DegenerateCase> { };

TEST_P(DegenerateTable, wallsStayFinite)
{
    // A 100 by 50 rectangle walked counter-clockwise, with the degenerate piece put in at one of
    // the two right-hand corners.
    Tqn::CompositeCurve2D chain;
    chain.append(Tqn::VariantCurve2D::line({ 0, 0 }, { 100, 0 }));
    if (GetParam().zeroLine)
        chain.append(Tqn::VariantCurve2D::line({ 100, 0 }, { 100, 0 }));
    chain.append(Tqn::VariantCurve2D::line({ 100, 0 }, { 100, 50 }));
    double top = 50.0;
    if (GetParam().tinyArc) {
        // A half turn about (100, 50.0003) starting at (100, 50) ends at (100, 50.0006). The top
        // moves there as well, so that the closing lines still join the end of the arc.
        chain.append(Tqn::VariantCurve2D::arc({ 100, 50 }, { 100, 50.0003 }, std::numbers::pi)); // r = 0.0003
        top = 50.0006;
    }
    chain.append(Tqn::VariantCurve2D::line({ 100, top }, { 0, top }));
    chain.append(Tqn::VariantCurve2D::line({ 0, top }, { 0, 0 }));
    const auto sketch = sketchOf({ std::make_shared<Tqn::SketchContour>("c", chain, nullptr) });
    SketchTriangulation t;
    try {
        t = SketchTriangulation::triangulate(*sketch, 10.0, false);
    }
    catch (const SketchTriangulation::Error& e) {
        // Being refused is a valid outcome, but only for self-intersection. Another reason fails
        // the test.
        EXPECT_EQ(e.reason, SketchTriangulation::SelfIntersectingContours);
        return;
    }
    ASSERT_FALSE(t.walls.empty());
    ASSERT_EQ(t.walls.size(), t.wallNormals.size());
    for (const Point2D& n : t.wallNormals) {
        // Normalising an edge of length zero would divide 0 by 0 and give NaN, which this catches
        // before the length is compared.
        ASSERT_TRUE(std::isfinite(n.x) && std::isfinite(n.y));
        EXPECT_NEAR(n.length(), 1.0, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Degenerate, DegenerateTable,
    ::testing::Values(DegenerateCase { "zeroLengthLine", true, false }, DegenerateCase { "tinyArc", false, true }),
    [](const auto& row) { return row.param.name; });

// Below half the chord tolerance the arc has no chord points and no NaN.
TEST(SketchTriangulation, tinyArcChordsAreFinite)
{
    std::vector<Point3D> points;
    SketchTriangulation::appendArcPoints(Tqn::VariantCurve2D::arc({ 0.0002, 0 }, { 0, 0 }, std::numbers::pi), points);
    // The single point is the end of the half circle, (-0.0002, 0). The start is not appended, so
    // the caller has to supply it.
    ASSERT_EQ(points.size(), 1u);
    EXPECT_NEAR(points[0].x, -0.0002, 1e-12);
    points.clear();
    // The other extreme, a full circle of radius 1e6: the number of chords is capped however fine
    // the tolerance would make them.
    SketchTriangulation::appendArcPoints(Tqn::VariantCurve2D::arc({ 1e6, 0 }, { 0, 0 }, 2 * std::numbers::pi), points);
    EXPECT_LE(points.size(), static_cast<size_t>(Tqn::ArcStepper::kMaxCount) + 1);
}

// Exact repeats in a polyline are passed on without harm.
TEST(SketchTriangulation, repeatedPolylinePointsTessellate)
{
    // A triangle with (10, 0) given twice and the first point repeated to close it. The repeat
    // must add no second face.
    std::vector<std::vector<Point3D>> lines { { { 0, 0, 0 }, { 10, 0, 0 }, { 10, 0, 0 }, { 10, 10, 0 }, { 0, 0, 0 } } };
    EXPECT_EQ(SketchTriangulation::tessellate(lines).size(), 1u);
}

TEST(SketchTriangulation, rectangleRefinesToTwoHundredMillimetreEdges)
{
    auto t = SketchTriangulation::triangulate(*sketchOf({ rectangle(0, 0, 1000, 600) }), 20.0, false);
    EXPECT_NEAR(SketchTriangulation::refinementEdgeLimit(t.faces), 200.0, 1e-9);
    const size_t before = t.faces.size();
    t.refine();
    // The sides of 1000 and 600 are above the limit of 200, so at least some faces have to be
    // split.
    EXPECT_GT(t.faces.size(), before);
}

// A 60 m square would ask for millions of 200 mm triangles; the limit grows instead.
TEST(SketchTriangulation, hugeSketchStaysNearTheFaceBudget)
{
    auto t = SketchTriangulation::triangulate(*sketchOf({ rectangle(0, 0, 60000, 60000) }), 20.0, false);
    EXPECT_GT(SketchTriangulation::refinementEdgeLimit(t.faces), 200.0);
    t.refine();
    EXPECT_LE(t.faces.size(), 220000u);
    // A rectangle has no arcs and so no chord error. One unit in 3.6e9 leaves room for rounding
    // only, so splitting must neither lose nor double any part.
    EXPECT_NEAR(totalArea(t), 3.6e9, 1.0);
}

// A ray given by two points and the distance expected from the first to the surface it meets. An
// empty distance means the ray misses.
struct RayCase {
    std::string name;
    Point3D from;
    Point3D to;
    std::optional<double> distance;
};
void PrintTo(const RayCase& c, std::ostream* os)
{
    *os << c.name;
}
class RayTable : public ::testing::TestWithParam<RayCase> { };

TEST_P(RayTable, hitsTheFirstSurface)
{
    const auto t = SketchTriangulation::triangulate(
        *sketchOf({ rectangle(0, 0, 1000, 600), circle({ 300, 300 }, 100) }), 20.0, false);
    const RayCase& c = GetParam();
    const std::optional<double> hit = t.intersect({ c.from, c.to });
    // Stops the test on a mismatch, so that below both values are present whenever hit is.
    ASSERT_EQ(hit.has_value(), c.distance.has_value());
    if (hit) {
        EXPECT_NEAR(*hit, *c.distance, 1e-9);
    }
}

// The slab spans z = 0 to 20, so a ray from z = 120 travels 100 to its top. From the hole's centre
// at x = 300 the wall is met at x = 400, where the circle's first arc starts; that point lies on
// the polyline itself, so the distance is 100 without chord error. The last row shows that a
// surface behind the start does not count.
INSTANTIATE_TEST_SUITE_P(Rays, RayTable,
    ::testing::Values(RayCase { "fromAboveThroughAFace", { 700, 300, 120 }, { 700, 300, 0 }, 100.0 },
        RayCase { "fromAboveThroughTheHole", { 300, 300, 120 }, { 300, 300, 0 }, std::nullopt },
        RayCase { "besideTheBox", { 1100, 300, 120 }, { 1200, 300, -50 }, std::nullopt },
        RayCase { "horizontalAtHalfThickness", { -50, 100, 10 }, { 0, 100, 10 }, 50.0 },
        RayCase { "horizontalIntoTheHoleWall", { 300, 300, 10 }, { 500, 300, 10 }, 100.0 },
        RayCase { "pointingAway", { 700, 300, 120 }, { 700, 300, 200 }, std::nullopt }),
    [](const auto& row) { return row.param.name; });

} // namespace sketch_triangulation_test
} // namespace
