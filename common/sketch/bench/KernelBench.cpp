// The curve kernel against Boost.Geometry on the same data, in the same run. Each benchmark
// times both and reports kernel_ms, boost_ms and ratio = kernel / boost (below 1: faster).

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include "sketch/CompositeCurve2D.h"
#include "sketch/RayCrossing.h"

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint, false>;
using BLine = bg::model::linestring<BPoint>;

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// A star-shaped contour of n vertices with a ragged radius.
std::vector<Tqn::Point2D> starContour(int n)
{
    // The fixed seed repeats the same random sequence, so repeated runs of one build work on the
    // same contour.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<Tqn::Point2D> pts;
    pts.reserve(n);
    for (int i = 0; i < n; ++i) {
        // Angles rise with i, giving the counter-clockwise order that BPolygon declares with its
        // false argument. Radii stay between 500 and 800, so the outline goes once round the
        // origin without crossing itself.
        const double a = Tqn::kTwoPi * i / n;
        const double r = 500.0 + 300.0 * u(rng);
        pts.push_back({ r * std::cos(a), r * std::sin(a) });
    }
    return pts;
}

void pointInContour(benchmark::State& state)
{
    const int vertices = static_cast<int>(state.range(0));
    const int queries = static_cast<int>(state.range(1));
    const std::vector<Tqn::Point2D> contour = starContour(vertices);
    const Tqn::CompositeCurve2D chain = Tqn::CompositeCurve2D::polyline(contour, true);
    BPolygon polygon;
    for (const auto& p : contour)
        polygon.outer().push_back({ p.x, p.y });
    // Boost's polygon is closed by default and expects the first point repeated at the end,
    // whereas the kernel chain is closed by its flag.
    polygon.outer().push_back({ contour[0].x, contour[0].y });
    std::mt19937_64 rng(11);
    // The square reaches past the largest radius of 800, so the queries include points outside the
    // contour as well as inside.
    std::uniform_real_distribution<double> pos(-850.0, 850.0);
    std::vector<Tqn::Point2D> points(queries);
    for (auto& p : points)
        p = { pos(rng), pos(rng) };

    double kernelMs = 0, boostMs = 0;
    long mismatches = 0;
    // The benchmark's own time covers both libraries and the comparison below. The separate clocks
    // feed the counters, which are the figures to compare.
    for (auto _ : state) {
        // Allocated before the first clock starts, so neither side is charged for the result
        // buffers.
        std::vector<char> ours(points.size()), theirs(points.size());
        auto t0 = Clock::now();
        for (size_t i = 0; i < points.size(); ++i) {
            // A new ray is built for each query, and its construction is part of the kernel's
            // time, just as building the BPoint is part of Boost's.
            Tqn::RayCrossing ray(points[i]);
            ray.addChain(chain);
            ours[i] = ray.inside;
        }
        kernelMs += millisecondsSince(t0);
        t0 = Clock::now();
        for (size_t i = 0; i < points.size(); ++i)
            theirs[i] = bg::within(BPoint(points[i].x, points[i].y), polygon);
        boostMs += millisecondsSince(t0);
        // Runs after both clocks have been read. The count adds up over iterations, so with three
        // iterations one differing point counts three times.
        for (size_t i = 0; i < points.size(); ++i)
            mismatches += ours[i] != theirs[i];
        // Keeps the optimiser from discarding the kernel results as unused.
        benchmark::DoNotOptimize(ours.data());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["kernel_ms"] = kernelMs / n;
    state.counters["boost_ms"] = boostMs / n;
    // Both totals cover the same iterations, so their ratio needs no division by n.
    state.counters["ratio"] = kernelMs / boostMs;
    state.counters["mismatches"] = static_cast<double>(mismatches);
}
// The arguments are contour vertices, then query points. Iterations are fixed here, one for the
// million queries and three for the smaller set.
BENCHMARK(pointInContour)->Args({ 10000, 1000000 })->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(pointInContour)->Args({ 10000, 20000 })->Iterations(3)->Unit(benchmark::kMillisecond);

// Two zigzag chains that cross each other on every other tooth.
std::vector<Tqn::Point2D> zigzag(int n, double y0, double amplitude, double step, double phase)
{
    std::vector<Tqn::Point2D> pts;
    pts.reserve(n + 1);
    // n segments need n + 1 points. With y0 = 0, amplitude 1 and step 1 the chain begins (0, -1),
    // (1, 1), (2, -1).
    for (int i = 0; i <= n; ++i)
        pts.push_back({ i * step + phase, y0 + ((i % 2) ? amplitude : -amplitude) });
    return pts;
}

void chainIntersections(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const auto a = zigzag(n, 0.0, 1.0, 1.0, 0.0);
    // The slightly shorter step makes the second chain drift against the first, by 10 units over
    // 10000 segments, so the crossings fall at varying places along the teeth.
    const auto b = zigzag(n, 0.3, 1.5, 1.0 * 0.999, -0.37);
    const Tqn::CompositeCurve2D ca = Tqn::CompositeCurve2D::polyline(a, false);
    const Tqn::CompositeCurve2D cb = Tqn::CompositeCurve2D::polyline(b, false);
    BLine la, lb;
    for (const auto& p : a)
        la.push_back({ p.x, p.y });
    for (const auto& p : b)
        lb.push_back({ p.x, p.y });
    double kernelMs = 0, boostMs = 0;
    size_t ours = 0, theirs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        // The result vector is created inside the timed span, as Boost's is below, so both pay for
        // growing their output.
        Tqn::StationPairs pairs;
        ca.intersectChain(cb, pairs);
        kernelMs += millisecondsSince(t0);
        t0 = Clock::now();
        std::vector<BPoint> points;
        bg::intersection(la, lb, points);
        boostMs += millisecondsSince(t0);
        // Overwritten on each pass: the counters show the last iteration's counts, not a sum.
        // Comparing points with boost_points shows whether both sides report the same number of
        // crossings.
        ours = pairs.size();
        theirs = points.size();
        benchmark::DoNotOptimize(pairs.data());
        benchmark::DoNotOptimize(points.data());
    }
    const double it = static_cast<double>(state.iterations());
    state.counters["kernel_ms"] = kernelMs / it;
    state.counters["boost_ms"] = boostMs / it;
    state.counters["ratio"] = kernelMs / boostMs;
    state.counters["points"] = static_cast<double>(ours);
    state.counters["boost_points"] = static_cast<double>(theirs);
}
// No iteration count is set, so the library chooses one, and the times above have to be divided by
// it.
BENCHMARK(chainIntersections)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
