// The contour kernel against its peers in the same run: nearest points
// through the element index against testing every element, the contour
// offset against Boost.Geometry's buffer of the contour polygonised at
// 0.01 mm, and the self-intersection test against Boost.Geometry's
// intersects (columns ours_us, peer_us and ratio = peer / ours).

#include "base/geometry/Contour.h"
#include "base/geometry/ElemIndex.h"
#include "base/tests/ContourShapes.h"

#include <benchmark/benchmark.h>
// Boost.Geometry 1.74 includes headers that Boost itself has deprecated.
#ifndef BOOST_ALLOW_DEPRECATED_HEADERS
#define BOOST_ALLOW_DEPRECATED_HEADERS
#endif
#include <boost/geometry.hpp>

#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint, false>;
using BMultiPolygon = bg::model::multi_polygon<BPolygon>;
using BLine = bg::model::linestring<BPoint>;
using KernelClock = std::chrono::steady_clock;

double elapsedMicros(KernelClock::time_point a, KernelClock::time_point b)
{
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// Takes finished figures, not sums, and overwrites the counters on each call, so the last
// iteration is what gets printed. The ratio is peer over ours: above 1 means our side took less
// time.
void report(benchmark::State& state, double ours, double peer)
{
    state.counters["ours_us"] = ours;
    state.counters["peer_us"] = peer;
    state.counters["ratio"] = ours > 0 ? peer / ours : 0.0;
}

// 10,000 queries; the brute force runs fewer and is scaled per query.
void BM_NearestPoint(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Ulv::Contour c;
    ContourShapes::randomWalk(c, n, 5.0, 3);
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> ux(c.minCorner.x, c.maxCorner.x), uy(c.minCorner.y, c.maxCorner.y);
    std::vector<Ulv::Vec2> queries;
    for (int i = 0; i < 10000; ++i)
        queries.emplace_back(ux(rng), uy(rng));
    // Holds the brute force near 1e7 element tests: 10,000 queries for 1,000 elements, 1,000 for
    // 10,000 and 100 for 100,000. The floor of 20 would take over above 500,000 elements.
    const int bruteQueries = std::max(20, static_cast<int>(1e7 / n));
    for (auto _ : state) {
        // Dropped before the clock starts, so building the index again counts in ours_us, spread
        // over the 10,000 queries.
        c.dropElemIndex();
        const auto t0 = KernelClock::now();
        double sum = 0;
        for (const Ulv::Vec2& q : queries) {
            Ulv::ContourPoint p;
            double d = 0;
            c.nearestPoint(q, p, d);
            sum += d;
        }
        const auto t1 = KernelClock::now();
        for (int i = 0; i < bruteQueries && i < static_cast<int>(queries.size()); ++i) {
            double best = std::numeric_limits<double>::max();
            for (auto it = c.begin(); !it.atEnd(); it.next()) {
                Ulv::Vec3 foot;
                double s = 0, d = 0;
                // Elements that report no closest point are skipped, and fabs makes the comparison
                // go by size, whatever the sign of d.
                if ((*it)->closestPnt(Ulv::Vec3(queries[i].x, queries[i].y, 0), 1e-11, true, foot, s, d))
                    best = std::min(best, std::fabs(d));
            }
            // Both halves feed the one sum handed to DoNotOptimize, so neither loop can be removed
            // as unused.
            sum += best;
        }
        const auto t2 = KernelClock::now();
        benchmark::DoNotOptimize(sum);
        // Each side is divided by the number of queries it really ran; the min repeats the double
        // bound of the brute-force loop.
        report(state, elapsedMicros(t0, t1) / static_cast<double>(queries.size()),
            elapsedMicros(t1, t2) / std::min<double>(bruteQueries, static_cast<double>(queries.size())));
    }
    state.counters["elements"] = n;
}
BENCHMARK(BM_NearestPoint)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

BPolygon polygonOf(Ulv::Contour& c)
{
    BPolygon poly;
    for (const Ulv::Vec2& p : ContourShapes::polygonise(c, 0.01))
        bg::append(poly.outer(), BPoint(p.x, p.y));
    // Closes the ring and, if needed, reverses it to the counter-clockwise order that BPolygon
    // declares. The buffer relies on both to tell inside from outside.
    bg::correct(poly);
    return poly;
}

// A closed 10,000-element line/arc contour offset by +5 and by -5.
void BM_Offset(benchmark::State& state)
{
    Ulv::Contour c;
    ContourShapes::roundWalk(c, 10000, 5000.0, 0.2, 7);
    // Polygonised before the loop, so the peer's time holds only the buffering.
    const BPolygon poly = polygonOf(c);
    for (auto _ : state) {
        const auto t0 = KernelClock::now();
        Ulv::Contour in, out;
        // The signs are opposite on the two sides: +5 here fills in, which is set against Boost's
        // -5, where a negative distance shrinks the polygon.
        c.offset(5.0, in, 0.0, false);
        c.offset(-5.0, out, 0.0, false);
        const auto t1 = KernelClock::now();
        BMultiPolygon bin, bout;
        const bg::strategy::buffer::side_straight side;
        // 360 points to a full circle: at a distance of 5 the chords stay within about 0.0002 of
        // the true arc, well below the 0.01 of the polygonised input.
        const bg::strategy::buffer::join_round join(360);
        // Flat ends matter for open lines and the circle for single points, but the buffer call
        // takes all five strategies.
        const bg::strategy::buffer::end_flat end;
        const bg::strategy::buffer::point_circle circle(36);
        bg::buffer(poly, bin, bg::strategy::buffer::distance_symmetric<double>(-5.0), side, join, end, circle);
        bg::buffer(poly, bout, bg::strategy::buffer::distance_symmetric<double>(5.0), side, join, end, circle);
        const auto t2 = KernelClock::now();
        // The results are counted after t2, so the counting isn't timed.
        benchmark::DoNotOptimize(in.elementCount() + out.elementCount());
        benchmark::DoNotOptimize(bg::num_points(bin) + bg::num_points(bout));
        report(state, elapsedMicros(t0, t1), elapsedMicros(t1, t2));
        state.counters["points"] = static_cast<double>(bg::num_points(poly));
    }
}
BENCHMARK(BM_Offset)->Iterations(1)->Unit(benchmark::kMillisecond);

// A 10,000-element random walk (it crosses itself), and a closed round walk
// (it does not, so the whole search runs).
void BM_SelfIntersection(benchmark::State& state)
{
    Ulv::Contour c;
    if (state.range(0) == 0)
        ContourShapes::randomWalk(c, 10000, 5.0, 9);
    else
        ContourShapes::roundWalk(c, 10000, 5000.0, 0.2, 9);
    BLine line;
    for (const Ulv::Vec2& p : ContourShapes::polygonise(c, 0.01))
        bg::append(line, BPoint(p.x, p.y));
    // Unlike a polygon ring, a linestring has no implied closing edge; without this the last edge
    // would be left out of the test.
    if (c.isClosed())
        bg::append(line, line.front());
    for (auto _ : state) {
        c.update();
        // As for the nearest points, the index is dropped outside the timing so that a rebuild
        // falls inside it.
        c.dropElemIndex();
        const auto t0 = KernelClock::now();
        const bool ours = c.hasSelfIntersection();
        const auto t1 = KernelClock::now();
        // With a single argument, intersects tests the line against itself.
        const bool peer = bg::intersects(line);
        const auto t2 = KernelClock::now();
        report(state, elapsedMicros(t0, t1), elapsedMicros(t1, t2));
        // Both answers are printed side by side, so a disagreement shows in the output; it doesn't
        // stop the run.
        state.counters["crossing"] = ours ? 1 : 0;
        state.counters["peer_crossing"] = peer ? 1 : 0;
    }
}
BENCHMARK(BM_SelfIntersection)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
