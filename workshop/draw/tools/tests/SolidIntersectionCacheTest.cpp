// The solid intersection check: slabs side by side, overlapping, resting on and pushed into
// each other, visibility of partners, re-adding, empty solids; and random box pairs against
// CGAL wherever the boxes do more than touch.

#include <gtest/gtest.h>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/intersection.h>
#include <CGAL/Polygon_mesh_processing/triangulate_faces.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/boost/graph/generators.h>

#include <memory>
#include <random>
#include <string>

#include "workshop/draw/gl/SketchTriangulation.h"
#include "workshop/draw/gl/tests/TriangulationSamples.h"
#include "workshop/draw/tools/SolidIntersectionCache.h"

namespace {
namespace solid_intersection_cache_test {

using DrawingModule::DrawingData;
using DrawingModule::SketchTriangulation;
using DrawingModule::SolidIntersectionCache;
using namespace DrawTestSamples;

// A slab from (x0, y0) to (x1, y1) whose back surface lies at height z (world z up).
DrawingData::DrawingPtr slab(double x0, double y0, double x1, double y1, double z, double thickness)
{
    DrawingData::Drawing d;
    d.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(sketchOf({ rectangle(x0, y0, x1, y1) }));
    d.thickness = thickness;
    d.planeOffset = z;
    return DrawingData::DrawingPtr(std::move(d));
}

SketchTriangulation triangulationOf(const DrawingData::DrawingPtr& d)
{
    return SketchTriangulation::triangulate(*d->sketch, d->thickness, false);
}

void add(SolidIntersectionCache& cache, const DrawingData::DrawingPtr& d)
{
    cache.addDrawing(d, triangulationOf(d));
}

struct PairCase {
    std::string name;
    DrawingData::DrawingPtr a;
    DrawingData::DrawingPtr b;
    int status; // of both
};
void PrintTo(const PairCase& c, std::ostream* os)
{
    *os << c.name;
}
class PairTable : public ::testing::TestWithParam<PairCase> { };

TEST_P(PairTable, statusOfBoth)
{
    SolidIntersectionCache cache;
    add(cache, GetParam().a);
    add(cache, GetParam().b);
    EXPECT_EQ(cache.status(GetParam().a.get()), GetParam().status);
    EXPECT_EQ(cache.status(GetParam().b.get()), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Slabs, PairTable,
    ::testing::Values(
        PairCase { "sideBySideSharingAFace", slab(0, 0, 100, 100, 0, 20), slab(100, 0, 200, 100, 0, 20), 0 },
        PairCase { "apart", slab(0, 0, 100, 100, 0, 20), slab(150, 0, 200, 100, 0, 20), 0 },
        PairCase { "overlappingAtTheSameHeight", slab(0, 0, 100, 100, 0, 20), slab(50, 50, 150, 150, 0, 20), 1 },
        PairCase { "restingOnTheOther", slab(0, 0, 100, 100, 0, 20), slab(50, 50, 150, 150, 20, 20), 0 },
        PairCase { "restingWithinTolerance", slab(0, 0, 100, 100, 0, 20), slab(50, 50, 150, 150, 19.9995, 20), 0 },
        PairCase { "pushedIntoTheOther", slab(0, 0, 100, 100, 0, 20), slab(50, 50, 150, 150, 19.99, 20), 2 }),
    [](const auto& row) { return row.param.name; });

TEST(SolidIntersectionCache, partnerVisibilityAndRemoval)
{
    SolidIntersectionCache cache;
    const auto a = slab(0, 0, 100, 100, 0, 20);
    const auto b = slab(50, 50, 150, 150, 0, 20);
    add(cache, a);
    add(cache, b);
    cache.setVisible(b.get(), false);
    EXPECT_EQ(cache.status(a.get()), 0);
    EXPECT_EQ(cache.status(b.get()), 1); // its own visibility does not change its status
    cache.setVisible(b.get(), true);
    EXPECT_EQ(cache.status(a.get()), 1);

    cache.removeDrawing(b.get());
    EXPECT_EQ(cache.status(a.get()), 0);
    EXPECT_EQ(cache.status(b.get()), 0);
    add(cache, b);
    EXPECT_EQ(cache.status(a.get()), 1);
    EXPECT_EQ(cache.status(b.get()), 1);

    // Added again while present: kept as it is.
    add(cache, b);
    EXPECT_EQ(cache.status(b.get()), 1);
}

TEST(SolidIntersectionCache, solidWithoutTrianglesIsNeverCached)
{
    SolidIntersectionCache cache;
    const auto a = slab(0, 0, 100, 100, 0, 20);
    cache.addDrawing(a, SketchTriangulation {});
    EXPECT_FALSE(cache.contains(a.get()));
    EXPECT_EQ(cache.status(a.get()), 0);
}

// The key holds its drawing: once the document drops it, the address stays taken until the
// cache lets go, so no new drawing can be mistaken for it.
TEST(SolidIntersectionCache, entryKeepsItsDrawingAlive)
{
    SolidIntersectionCache cache;
    std::weak_ptr<DrawingData::Drawing> weak;
    const DrawingData::Drawing* key = nullptr;
    {
        const auto a = slab(0, 0, 100, 100, 0, 20);
        weak = a.shared();
        key = a.get();
        add(cache, a);
    }
    EXPECT_FALSE(weak.expired());
    cache.removeDrawing(key);
    EXPECT_TRUE(weak.expired());
}

// A tilted drawing: its plane turned about the x axis, crossing a flat one.
TEST(SolidIntersectionCache, tiltedPlaneCrossingAFlatSlab)
{
    SolidIntersectionCache cache;
    const auto flat = slab(0, 0, 100, 100, 0, 20);
    DrawingData::Drawing d;
    d.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(sketchOf({ rectangle(0, -50, 100, 50) }));
    d.thickness = 10;
    // World to plane: plane y is world z, plane z is -world y (a wall standing at y = 50).
    d.worldToPlane = { 1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 50 };
    const DrawingData::DrawingPtr wall(std::move(d));
    add(cache, flat);
    add(cache, wall);
    EXPECT_NE(cache.status(flat.get()), 0);
}

// The grid and the plain double loop answer alike, over random triangles near each other.
TEST(SolidIntersectionCache, gridAgreesWithEveryPair)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(0.0, 300.0);
    std::uniform_real_distribution<double> step(-8.0, 8.0);
    auto soup = [&](size_t n) {
        std::vector<DrawingModule::SolidTriangle> list;
        for (size_t i = 0; i < n; ++i) {
            const Tqn::Point3D p { at(random), at(random), at(random) / 4.0 };
            DrawingModule::SolidTriangle t;
            t.v = { p, p + Tqn::Point3D { step(random), step(random), step(random) },
                p + Tqn::Point3D { step(random), step(random), step(random) } };
            t.normal = Tqn::cross(t.v[1] - t.v[0], t.v[2] - t.v[0]);
            list.push_back(t);
        }
        return list;
    };
    int hits = 0;
    for (int round = 0; round < 40; ++round) {
        const auto a = soup(60);
        const auto b = soup(60);
        std::vector<const DrawingModule::SolidTriangle*> pa, pb;
        for (const auto& t : a)
            pa.push_back(&t);
        for (const auto& t : b)
            pb.push_back(&t);
        const bool grid = DrawingModule::anyPairIntersects(pa, pb, 0.001, 0);
        const bool plain = DrawingModule::anyPairIntersects(pa, pb, 0.001, SIZE_MAX);
        EXPECT_EQ(grid, plain) << round;
        hits += plain ? 1 : 0;
    }
    EXPECT_GT(hits, 3);
    EXPECT_LT(hits, 37);
}

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;

Mesh boxMesh(double x0, double y0, double z0, double x1, double y1, double z1)
{
    Mesh m;
    CGAL::make_hexahedron(Kernel::Point_3(x0, y0, z0), Kernel::Point_3(x1, y0, z0), Kernel::Point_3(x1, y1, z0),
        Kernel::Point_3(x0, y1, z0), Kernel::Point_3(x0, y1, z1), Kernel::Point_3(x0, y0, z1),
        Kernel::Point_3(x1, y0, z1), Kernel::Point_3(x1, y1, z1), m);
    CGAL::Polygon_mesh_processing::triangulate_faces(m);
    return m;
}

TEST(SolidIntersectionCache, randomBoxPairsAgreeWithCgal)
{
    std::mt19937 random(20261217);
    std::uniform_real_distribution<double> coordinate(0.0, 100.0);
    std::uniform_real_distribution<double> size(5.0, 60.0);
    int compared = 0;
    int hits = 0;
    for (int round = 0; round < 150; ++round) {
        double box[2][6];
        for (auto& b : box) {
            b[0] = coordinate(random);
            b[1] = coordinate(random);
            b[2] = coordinate(random) / 2.0;
            b[3] = b[0] + size(random);
            b[4] = b[1] + size(random);
            b[5] = b[2] + size(random) / 2.0;
        }
        // Only boxes that clearly overlap or clearly miss on every axis: touching is the
        // tolerance's business, and a box inside the other meets no surface.
        bool clear = true;
        bool inside = true;
        for (int axis = 0; axis < 3; ++axis) {
            const double overlap = std::min(box[0][axis + 3], box[1][axis + 3]) - std::max(box[0][axis], box[1][axis]);
            clear = clear && std::fabs(overlap) > 0.01;
            const bool aInB = box[0][axis] > box[1][axis] && box[0][axis + 3] < box[1][axis + 3];
            const bool bInA = box[1][axis] > box[0][axis] && box[1][axis + 3] < box[0][axis + 3];
            inside = inside && (aInB || bInA);
        }
        if (!clear || inside)
            continue;
        const auto a = slab(box[0][0], box[0][1], box[0][3], box[0][4], box[0][2], box[0][5] - box[0][2]);
        const auto b = slab(box[1][0], box[1][1], box[1][3], box[1][4], box[1][2], box[1][5] - box[1][2]);
        SolidIntersectionCache cache;
        add(cache, a);
        add(cache, b);
        const bool ours = cache.status(a.get()) != 0;
        Mesh ma = boxMesh(box[0][0], box[0][1], box[0][2], box[0][3], box[0][4], box[0][5]);
        Mesh mb = boxMesh(box[1][0], box[1][1], box[1][2], box[1][3], box[1][4], box[1][5]);
        const bool cgal = CGAL::Polygon_mesh_processing::do_intersect(ma, mb);
        EXPECT_EQ(ours, cgal) << "round " << round;
        ++compared;
        hits += cgal ? 1 : 0;
    }
    EXPECT_GT(compared, 50);
    EXPECT_GT(hits, 5);
}

} // namespace solid_intersection_cache_test
} // namespace
