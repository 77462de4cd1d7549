// Contour fitting, element intersections and the least-squares solver, with
// the same linear-algebra steps done by Eigen on the same data in the same run
// (columns ours_us, eigen_us and ratio = ours / eigen).

#include "base/geometry/CircList.h"
#include "base/geometry/ContourFit.h"
#include "base/geometry/ContourMeasured.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "base/linalg/Matrix.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#if __has_include(<eigen3/Eigen/Dense>)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-copy"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <eigen3/Eigen/Dense>
#pragma GCC diagnostic pop
// Found at build time. Without Eigen the peer loops are compiled out, Timing::eigen stays 0, and
// report then prints a ratio of 0 instead of dividing by it.
#define TQN_HAVE_EIGEN 1
#else
#define TQN_HAVE_EIGEN 0
#endif

namespace {

using Clock = std::chrono::steady_clock;

// Noisy points of a 400 x 250 rectangle with corner radius 40, closed.
Ulv::MsrCont roundedRectangle(int points, unsigned seed)
{
    // The fixed seed gives the same points on each run with one standard library, so timings of
    // two builds can be compared.
    std::mt19937 rng(seed);
    std::normal_distribution<double> noise(0.0, 0.01);
    const double w = 400, h = 250, r = 40;
    const double sx = w - 2 * r, sy = h - 2 * r, q = std::numbers::pi * r / 2;
    // The sides lose a radius at both ends, so sx = 320, sy = 170 and each quarter arc is q =
    // 62.83, which makes a perimeter of about 1231.3.
    const double perimeter = 2 * sx + 2 * sy + 4 * q;
    Ulv::MsrCont c;
    c.reserve(points + 1);
    for (int i = 0; i < points; ++i) {
        // Arc length from the start of the bottom side. As i stays below points, s never reaches
        // the full perimeter and the first point isn't sampled twice.
        double s = perimeter * i / points, x = 0, y = 0;
        auto arc = [&](double cx, double cy, double a0, double t) {
            x = cx + r * std::cos(a0 + t / r);
            y = cy + r * std::sin(a0 + t / r);
        };
        // Each failed test takes the length of the section just passed off s, so in any branch s
        // counts from that section's start and the order of the tests matters. For example s = 400
        // leaves 80 after the bottom side, 17.17 after the first corner, and lands on the right
        // side at x = 400, y = 57.17.
        if (s < sx) {
            x = r + s;
        }
        else if ((s -= sx) < q) {
            arc(w - r, r, -std::numbers::pi / 2, s);
        }
        else if ((s -= q) < sy) {
            x = w;
            y = r + s;
        }
        else if ((s -= sy) < q) {
            arc(w - r, h - r, 0, s);
        }
        else if ((s -= q) < sx) {
            x = w - r - s;
            y = h;
        }
        else if ((s -= sx) < q) {
            arc(r, h - r, std::numbers::pi / 2, s);
        }
        else if ((s -= q) < sy) {
            // The left side lies at x = 0, which x still holds from its initialisation.
            y = h - r - s;
        }
        else {
            // The test before took off only the corner length and merely compared with sy, so the
            // left side must still be subtracted here.
            arc(r, r, std::numbers::pi, s - sy);
        }
        c.append(0, Ulv::Vec3(x + noise(rng), y + noise(rng), 0));
    }
    c.close();
    return c;
}

void BM_FitRoundedRectangle(benchmark::State& state)
{
    const Ulv::MsrCont source = roundedRectangle(static_cast<int>(state.range(0)), 42);
    int elements = 0;
    for (auto _ : state) {
        // The copy is made with the clock stopped, and each iteration gets a new one, so the fit
        // starts from the same points whatever the round before did to its own.
        state.PauseTiming();
        Ulv::MsrCont c = source;
        state.ResumeTiming();
        Ulv::LsAprxCnt fit(c, 0.1, 9999.9);
        const bool ok = fit.compute();
        benchmark::DoNotOptimize(ok);
        elements = fit.count();
    }
    state.counters["elements"] = elements;
    state.counters["points"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FitRoundedRectangle)->Arg(20000)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_LineArcIntersections(benchmark::State& state)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-30, 30);
    std::vector<std::unique_ptr<Ulv::Elem_Line>> lines;
    for (int i = 0; i < 1024; ++i)
        lines.push_back(std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(u(rng), u(rng), 0), Ulv::Vec3(u(rng), u(rng), 0)));
    Ulv::Elem_Arc arc(Ulv::Vec3(20, 0, 0), Ulv::Vec3(-20, 0, 5), Ulv::Vec2(0, 0), true);
    Ulv::ElemIsectList out;
    constexpr int kCalls = 1000000;
    // Summed over all iterations, which is why crossings_per_call divides by the calls times the
    // iterations.
    int64_t found = 0;
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i) {
            arc.intersectWithin(*lines[static_cast<size_t>(i & 1023)], true, out);
            found += out.count();
        }
    }
    state.counters["crossings_per_call"]
        = static_cast<double>(found) / (static_cast<double>(kCalls) * static_cast<double>(state.iterations()));
    // A rate that is then inverted gives seconds per call: 1,000,000 calls in 0.1 s are 1e7 per
    // second, so 1e-7 s, which the console shows with an SI prefix as 100n.
    state.counters["ns_per_call"] = benchmark::Counter(
        static_cast<double>(kCalls) * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LineArcIntersections)->Unit(benchmark::kMillisecond);

// Node allocation of the element lists: plain allocation against a
// thread-local free chain, on the churn of a fit-like rebuild.
template <class Alloc> void BM_ListNodeChurn(benchmark::State& state)
{
    // The list outlives the iterations, so from the second round on the appends follow a clear,
    // and nodes given back by it can be taken again.
    Ulv::CircList<int, Alloc> list;
    for (auto _ : state) {
        for (int i = 0; i < 256; ++i)
            list.append(i);
        benchmark::DoNotOptimize(list.count());
        list.clear();
    }
}
BENCHMARK_TEMPLATE(BM_ListNodeChurn, Ulv::CircListPlainAlloc);
BENCHMARK_TEMPLATE(BM_ListNodeChurn, Ulv::CircListThreadPool);

// ---------------------------------------------------------------- linear algebra against Eigen

struct Timing {
    // Both fields are sums in microseconds over all iterations; report divides them by the number
    // of repetitions.
    double ours = 0;
    double eigen = 0;
};

void report(benchmark::State& state, const Timing& t, int64_t reps)
{
    const double n = static_cast<double>(reps);
    state.counters["ours_us"] = t.ours / n;
    state.counters["eigen_us"] = t.eigen / n;
    // Taken from the sums, as the repetitions cancel out. Sums of 50,000 and 200,000 over 10,000
    // solves print 5, 20 and 0.25; below 1 means our side took less time.
    state.counters["ratio"] = t.eigen > 0 ? t.ours / t.eigen : 0.0;
}

double micros(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// 1e4 least-squares solves of a 1000 x 3 system per iteration.
void BM_LsSolve1000x3(benchmark::State& state)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(-1, 1);
    const int m = 1000, n = 3, solves = 10000;
    Ulv::Matrix a0(m, n), b0(m, 1);
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < n; ++j)
            a0(i, j) = u(rng);
        b0(i, 0) = u(rng);
    }
    Timing t;
    int64_t reps = 0;
#if TQN_HAVE_EIGEN
    // Filled from a0 and b0 rather than from the generator, so both sides solve the same numbers.
    Eigen::MatrixXd ea(m, n);
    Eigen::VectorXd eb(m);
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < n; ++j)
            ea(i, j) = a0(i, j);
        eb(i) = b0(i, 0);
    }
#endif
    for (auto _ : state) {
        Ulv::Matrix a, b, v(n, n), x(n, 1);
        const auto t0 = Clock::now();
        for (int s = 0; s < solves; ++s) {
            // The solver gets working copies and a0 and b0 stay untouched, so each solve starts
            // from the same system. The copying is part of ours_us.
            a = a0;
            b = b0;
            int32_t rank = 0, it = 0;
            Ulv::Matrix::solveLs(a, m, n, v, &b, 1, x, 1e-12, rank, it);
            benchmark::DoNotOptimize(x(0, 0));
        }
        const auto t1 = Clock::now();
        t.ours += micros(t0, t1);
#if TQN_HAVE_EIGEN
        for (int s = 0; s < solves; ++s) {
            // The constructor does the whole decomposition, and solve needs both U and V. The thin
            // forms keep U at 1000 x 3 instead of 1000 x 1000.
            Eigen::JacobiSVD<Eigen::MatrixXd> svd(ea, Eigen::ComputeThinU | Eigen::ComputeThinV);
            Eigen::VectorXd ex = svd.solve(eb);
            benchmark::DoNotOptimize(ex(0));
        }
        // t1 ends our part and starts Eigen's. The benchmark's own time column covers both
        // together; only the counters tell them apart.
        t.eigen += micros(t1, Clock::now());
#endif
        // Counts solves, not iterations, so the printed figures are microseconds per solve.
        reps += solves;
    }
    report(state, t, reps);
}
BENCHMARK(BM_LsSolve1000x3)->Unit(benchmark::kMillisecond);

// The fit's line step (right singular vectors of the centred n x 2 points)
// and circle step (the algebraic n x 3 solve), on 20,000 and 2,000 points.
void BM_FitLinearAlgebraSteps(benchmark::State& state)
{
    const int np = static_cast<int>(state.range(0));
    const bool circle = state.range(1) != 0;
    std::mt19937 rng(5);
    std::normal_distribution<double> noise(0, 0.01);
    std::vector<double> xs(static_cast<size_t>(np)), ys(static_cast<size_t>(np));
    double cx = 0, cy = 0;
    for (int i = 0; i < np; ++i) {
        // The circle case runs over 1.5 radians of a radius of 40, the line case over 300 in x
        // with a rise of 0.5. Both divisions are done in double, so i / np isn't cut to 0.
        const double t = circle ? 1.5 * i / np : static_cast<double>(i) / np;
        xs[static_cast<size_t>(i)] = circle ? 40 * std::cos(t) + noise(rng) : 300 * t + noise(rng);
        ys[static_cast<size_t>(i)] = circle ? 40 * std::sin(t) + noise(rng) : 0.5 * t + noise(rng);
        cx += xs[static_cast<size_t>(i)];
        cy += ys[static_cast<size_t>(i)];
    }
    // The centroid is taken off each point below. The line step depends on it: only for centred
    // points is the leading singular vector the direction of the best line.
    cx /= np;
    cy /= np;
    // Kept across iterations, so storage can be reused from one round to the next, while
    // reserveRows itself is timed.
    Ulv::LsWorkMatrices work;
#if TQN_HAVE_EIGEN
    Eigen::MatrixXd ea(np, circle ? 3 : 2);
    Eigen::VectorXd eb(np);
#endif
    Timing t;
    int64_t reps = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        work.reserveRows(np, circle ? 3 : 2);
        for (int i = 0; i < np; ++i) {
            const double dx = xs[static_cast<size_t>(i)] - cx, dy = ys[static_cast<size_t>(i)] - cy;
            if (circle) {
                // With centre (a, b) and radius r, the circle equation becomes 2·dx·a + 2·dy·b - c
                // = dx² + dy², where c = a² + b² - r². That is linear in a, b and c, so one solve
                // is enough. The point (3, 4) gives the row 6, 8, -1 and the right side 25.
                work.design(i, 0) = 2 * dx;
                work.design(i, 1) = 2 * dy;
                work.design(i, 2) = -1;
                work.rhs(i, 0) = dx * dx + dy * dy;
            }
            else {
                work.design(i, 0) = dx;
                work.design(i, 1) = dy;
            }
        }
        int32_t rank = 0, it = circle ? 24 : 16;
        if (circle)
            Ulv::Matrix::solveLs(work, np, 3, 1e-12, rank, it);
        else
            Ulv::Matrix::svdToV(work.design, np, 2, work.v, it);
        benchmark::DoNotOptimize(work.v(0, 0));
        const auto t1 = Clock::now();
        t.ours += micros(t0, t1);
#if TQN_HAVE_EIGEN
        // Eigen's matrix is filled inside the timing as well, because our part above also pays for
        // building its rows.
        for (int i = 0; i < np; ++i) {
            const double dx = xs[static_cast<size_t>(i)] - cx, dy = ys[static_cast<size_t>(i)] - cy;
            if (circle) {
                ea(i, 0) = 2 * dx;
                ea(i, 1) = 2 * dy;
                ea(i, 2) = -1;
                eb(i) = dx * dx + dy * dy;
            }
            else {
                ea(i, 0) = dx;
                ea(i, 1) = dy;
            }
        }
        if (circle) {
            Eigen::JacobiSVD<Eigen::MatrixXd> svd(ea, Eigen::ComputeThinU | Eigen::ComputeThinV);
            Eigen::VectorXd ex = svd.solve(eb);
            benchmark::DoNotOptimize(ex(0));
        }
        else {
            // The line step needs only the right singular vectors, so U isn't asked for. Eigen
            // sorts the singular values in decreasing order, so column 0 is the line's direction.
            Eigen::JacobiSVD<Eigen::MatrixXd> svd(ea, Eigen::ComputeThinV);
            benchmark::DoNotOptimize(svd.matrixV()(0, 0));
        }
        t.eigen += micros(t1, Clock::now());
#endif
        ++reps;
    }
    report(state, t, reps);
}
BENCHMARK(BM_FitLinearAlgebraSteps)
    ->ArgNames({ "points", "circle" })
    ->Args({ 20000, 0 })
    ->Args({ 20000, 1 })
    ->Args({ 2000, 0 })
    ->Args({ 2000, 1 })
    ->Unit(benchmark::kMillisecond);

} // namespace
