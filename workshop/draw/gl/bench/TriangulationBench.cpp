// Triangulating and refining a 3,000 x 1,000 mm piece with 50 round cutouts, beside CGAL's
// constrained Delaunay triangulation of the same polygons (the goal: at most twice its time).

#include <benchmark/benchmark.h>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <memory>
#include <numbers>
#include <vector>

#include "sketch/CompositeCurve2D.h"
#include "sketch/Sketch.h"
#include "sketch/SketchContour.h"
#include "workshop/draw/gl/SketchTriangulation.h"

namespace {

using DrawingModule::SketchTriangulation;

// Times two ways of triangulating one sample sketch, a rectangle with 50 round holes. Both
// benchmarks build the sketch before their timed loop, so its construction is not measured. The
// first calls triangulate and then refine; the second turns the contours into point rings up front
// and inserts them as constraints into a fresh CGAL triangulation per iteration. Each reports its
// last face count as a counter.
Tqn::SketchPtr pieceWithCutouts()
{
    auto sketch = std::make_shared<Tqn::Sketch>();
    sketch->contours.push_back(std::make_shared<Tqn::SketchContour>("outline",
        Tqn::CompositeCurve2D::polyline(
            std::vector<Tqn::Point2D> { { 0, 0 }, { 3000, 0 }, { 3000, 1000 }, { 0, 1000 } }, true),
        nullptr));
    for (int i = 0; i < 50; ++i) {
        // Ten columns 300 apart and five rows 200 apart: i = 12 gives column 2, row 1 and the
        // centre (750, 300). With radius 40 the holes stay clear of each other and of the outline.
        const Tqn::Point2D c { 150.0 + (i % 10) * 300.0, 100.0 + (i / 10) * 200.0 };
        Tqn::CompositeCurve2D chain;
        chain.append(Tqn::VariantCurve2D::arc({ c.x + 40, c.y }, c, std::numbers::pi));
        chain.append(Tqn::VariantCurve2D::arc({ c.x - 40, c.y }, c, std::numbers::pi));
        sketch->contours.push_back(std::make_shared<Tqn::SketchContour>("hole", chain, nullptr));
    }
    return sketch;
}

void ours(benchmark::State& state)
{
    const auto sketch = pieceWithCutouts();
    size_t faces = 0;
    for (auto _ : state) {
        SketchTriangulation t = SketchTriangulation::triangulate(*sketch, 20.0, false);
        t.refine();
        faces = t.faces.size();
        benchmark::DoNotOptimize(faces);
    }
    state.counters["faces"] = static_cast<double>(faces);
}
BENCHMARK(ours)->Name("triangulate_refine_piece_50_cutouts/ours")->Unit(benchmark::kMillisecond);

void cgal(benchmark::State& state)
{
    using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
    using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel>;
    const auto sketch = pieceWithCutouts();
    std::vector<std::vector<Kernel::Point_2>> polygons;
    for (const auto& contour : sketch->contours) {
        std::vector<Kernel::Point_2> ring;
        for (const Tqn::Point3D& p : SketchTriangulation::contourToPolyline(*contour))
            ring.emplace_back(p.x, p.y);
        // The polyline of a closed contour ends on its first point again, while insert_constraint
        // with true adds the closing edge itself.
        ring.pop_back(); // closed implicitly
        polygons.push_back(std::move(ring));
    }
    size_t faces = 0;
    for (auto _ : state) {
        Cdt cdt;
        for (const auto& ring : polygons)
            cdt.insert_constraint(ring.begin(), ring.end(), true);
        // Counts the finite faces over the whole convex hull, the insides of the holes included,
        // so the two counters do not measure the same thing.
        faces = cdt.number_of_faces();
        benchmark::DoNotOptimize(faces);
    }
    state.counters["faces"] = static_cast<double>(faces);
}
BENCHMARK(cgal)->Name("triangulate_refine_piece_50_cutouts/cgal_cdt")->Unit(benchmark::kMillisecond);

} // namespace
