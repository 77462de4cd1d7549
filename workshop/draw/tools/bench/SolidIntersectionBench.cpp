// The intersection check of two solids of about 20,000 triangles each, beside CGAL's
// do_intersect of the same triangle meshes (the goal: at most three times its time).

#include <benchmark/benchmark.h>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/intersection.h>
#include <CGAL/Surface_mesh.h>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "sketch/CompositeCurve2D.h"
#include "sketch/Sketch.h"
#include "sketch/SketchContour.h"
#include "workshop/draw/gl/SketchTriangulation.h"
#include "workshop/draw/tools/SolidIntersectionCache.h"

namespace {

using DrawingModule::SketchTriangulation;
using DrawingModule::SolidTriangles;

// A 3,000 x 1,000 slab refined to about 20,000 triangles, shifted by dx and lifted by dz.
SolidTriangles slab(double dx, double dz)
{
    Tqn::Sketch sketch;
    sketch.contours.push_back(std::make_shared<Tqn::SketchContour>("outline",
        Tqn::CompositeCurve2D::polyline(
            std::vector<Tqn::Point2D> { { 0, 0 }, { 3000, 0 }, { 3000, 1000 }, { 0, 1000 } }, true),
        nullptr));
    SketchTriangulation t = SketchTriangulation::triangulate(sketch, 20.0, false);
    // Split into quarters until each solid holds about 20,000 triangles (8,192 faces a side).
    while (t.faces.size() < 8000) {
        std::vector<SketchTriangulation::Face> finer;
        for (const auto& f : t.faces) {
            // Neighbouring faces compute the same midpoint for the edge they share, as the sum
            // does not depend on the order of its ends. The pieces therefore meet without gaps,
            // and meshOf can match their corners exactly.
            const Tqn::Point2D m01 = (f[0] + f[1]) / 2.0, m12 = (f[1] + f[2]) / 2.0, m20 = (f[2] + f[0]) / 2.0;
            // All four pieces keep the corner order of the face they come from, so the orientation
            // survives every pass.
            finer.push_back({ f[0], m01, m20 });
            finer.push_back({ m01, f[1], m12 });
            finer.push_back({ m20, m12, f[2] });
            finer.push_back({ m01, m12, m20 });
        }
        t.faces = std::move(finer);
    }
    const Tqn::Transformation3D planeToWorld { 1, 0, 0, dx, 0, 1, 0, 0, 0, 0, 1, dz };
    return DrawingModule::solidTriangles(t, planeToWorld, 20.0);
}

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;

Mesh meshOf(const SolidTriangles& s)
{
    Mesh m;
    // Joins the triangles' separate corners into shared vertices. Keys compare without tolerance:
    // corners that differ in the last bit become two vertices and leave the mesh open there.
    std::map<std::tuple<double, double, double>, Mesh::Vertex_index> vertices;
    auto vertex = [&](const Tqn::Point3D& p) {
        auto [it, inserted] = vertices.try_emplace(std::make_tuple(p.x, p.y, p.z));
        if (inserted)
            it->second = m.add_vertex(Kernel::Point_3(p.x, p.y, p.z));
        return it->second;
    };
    for (const auto& t : s.triangles)
        m.add_face(vertex(t.v[0]), vertex(t.v[1]), vertex(t.v[2]));
    return m;
}

struct Case {
    const char* name;
    double dx;
    double dz;
};
// The slab spans x from 0 to 3000: a shift of 1500 shares half of it, a shift of 3000 leaves only
// the faces at x = 3000 touching. Both benchmarks select rows by index, so a new row needs a wider
// DenseRange in each.
const Case kCases[] = { { "overlapping", 1500.0, 0.0 }, { "side_by_side", 3000.0, 0.0 }, { "stacked", 0.0, 20.0 } };

void ours(benchmark::State& state)
{
    const Case& c = kCases[state.range(0)];
    // Built ahead of the loop, so that only the check itself is timed.
    const SolidTriangles a = slab(0.0, 0.0);
    const SolidTriangles b = slab(c.dx, c.dz);
    // Outlives the loop because the label reports the last answer.
    bool hit = false;
    for (auto _ : state) {
        hit = DrawingModule::solidsIntersect(a, b, 0.001).has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.SetLabel(std::string(c.name) + (hit ? " hit" : " no hit"));
    // Counts the first solid alone, not the pair.
    state.counters["triangles"] = static_cast<double>(a.triangles.size());
}
BENCHMARK(ours)->Name("solid_intersection/ours")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void cgal(benchmark::State& state)
{
    const Case& c = kCases[state.range(0)];
    // The same slabs as in ours, with the conversion to meshes also left out of the timing.
    const Mesh a = meshOf(slab(0.0, 0.0));
    const Mesh b = meshOf(slab(c.dx, c.dz));
    bool hit = false;
    for (auto _ : state) {
        hit = CGAL::Polygon_mesh_processing::do_intersect(a, b);
        benchmark::DoNotOptimize(hit);
    }
    state.SetLabel(std::string(c.name) + (hit ? " hit" : " no hit"));
}
BENCHMARK(cgal)->Name("solid_intersection/cgal_do_intersect")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
