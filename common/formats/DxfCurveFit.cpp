#include "formats/DxfCurveFit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tqn {

namespace {
namespace dxf_curve_fit {

constexpr double kFullTurn = 2.0 * std::numbers::pi;
// Halvings of one interval of the parameter at most; past it a curve that never settles (a
// cusp, a value jumping about) is taken as it stands.
constexpr int kMaxDepth = 40;
// Intervals each span between breaks starts with, so that a wave between two samples is seen.
constexpr int kStartIntervals = 8;

double distanceToSegment(const DxfVec3& p, const DxfVec3& a, const DxfVec3& b)
{
    const DxfVec3 ab = b - a;
    const double len2 = dot(ab, ab);
    double s = len2 > 0.0 ? dot(p - a, ab) / len2 : 0.0;
    s = std::clamp(s, 0.0, 1.0);
    return length(p - (a + ab * s));
}

double turn(double angle)
{
    double a = std::fmod(angle, kFullTurn);
    if (a < 0.0)
        a += kFullTurn;
    return a;
}

struct Interval {
    double a;
    double b;
    DxfVec3 pa;
    DxfVec3 pb;
    int depth;
};

DxfVec2 plan(const DxfVec3& p)
{
    return { p.x, p.y };
}

// The line or arc from point i to point j that passes every point between within tolerance.
bool fits(std::span<const DxfVec3> pts, size_t i, size_t j, double tolerance, DxfFitPiece& piece)
{
    const DxfVec2 p0 = plan(pts[i]);
    const DxfVec2 p2 = plan(pts[j]);
    piece.start = p0;
    piece.end = p2;
    bool line = true;
    const DxfVec3 a { p0.x, p0.y, 0.0 };
    const DxfVec3 b { p2.x, p2.y, 0.0 };
    for (size_t k = i + 1; k < j && line; ++k)
        line = distanceToSegment(DxfVec3 { pts[k].x, pts[k].y, 0.0 }, a, b) <= tolerance;
    if (line) {
        piece.arc = false;
        return true;
    }
    const DxfVec2 p1 = plan(pts[(i + j) / 2]);
    const double ax = p1.x - p0.x, ay = p1.y - p0.y;
    const double bx = p2.x - p0.x, by = p2.y - p0.y;
    const double d = 2.0 * (ax * by - ay * bx);
    const double scale = std::max({ std::fabs(ax), std::fabs(ay), std::fabs(bx), std::fabs(by) });
    if (!(std::fabs(d) > 1e-12 * scale * scale))
        return false;
    const double aa = ax * ax + ay * ay;
    const double bb = bx * bx + by * by;
    const DxfVec2 c { p0.x + (by * aa - ay * bb) / d, p0.y + (ax * bb - bx * aa) / d };
    const double r = std::hypot(p0.x - c.x, p0.y - c.y);
    if (!std::isfinite(r) || !(r > 0.0) || !std::isfinite(c.x) || !std::isfinite(c.y))
        return false;
    const bool ccw = d > 0.0;
    const double a0 = std::atan2(p0.y - c.y, p0.x - c.x);
    const double a2 = std::atan2(p2.y - c.y, p2.x - c.x);
    const double span = ccw ? turn(a2 - a0) : turn(a0 - a2);
    // One piece never goes all the way round: its ends would be one point.
    if (!(span > 0.0) || span > kFullTurn - 1e-6)
        return false;
    for (size_t k = i + 1; k < j; ++k) {
        const double dx = pts[k].x - c.x, dy = pts[k].y - c.y;
        if (std::fabs(std::hypot(dx, dy) - r) > tolerance)
            return false;
        const double ak = std::atan2(dy, dx);
        const double along = ccw ? turn(ak - a0) : turn(a0 - ak);
        if (along > span + 1e-9)
            return false;
    }
    piece.arc = true;
    piece.centre = c;
    piece.radius = r;
    piece.startAngle = a0;
    piece.sweep = ccw ? span : -span;
    return true;
}

} // namespace dxf_curve_fit
} // namespace

std::vector<DxfVec3> sampleDxfCurve(const std::function<DxfVec3(double)>& f, double t0, double t1, double tolerance,
    std::span<const double> breaks, size_t maxPoints)
{
    using namespace dxf_curve_fit;
    std::vector<DxfVec3> out;
    if (!f || !std::isfinite(t0) || !std::isfinite(t1) || !(t1 > t0) || !(tolerance > 0.0))
        return out;
    std::vector<double> stops { t0 };
    for (double k : breaks)
        if (std::isfinite(k) && k > t0 && k < t1)
            stops.push_back(k);
    stops.push_back(t1);
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    // Fewer start intervals when the breaks alone are many: the budget is for the curve.
    const size_t spans = stops.size() - 1;
    const int per = spans * kStartIntervals > maxPoints / 4 ? 1 : kStartIntervals;
    std::vector<double> starts;
    starts.reserve(spans * static_cast<size_t>(per) + 1);
    for (size_t s = 0; s < spans; ++s)
        for (int k = 0; k < per; ++k)
            starts.push_back(stops[s] + (stops[s + 1] - stops[s]) * k / per);
    starts.push_back(t1);

    auto at = [&f](double t, DxfVec3& p) {
        p = f(t);
        return isFinite(p);
    };
    DxfVec3 first;
    if (!at(t0, first))
        return out;
    out.push_back(first);
    std::vector<Interval> stack;
    for (size_t s = 0; s + 1 < starts.size(); ++s) {
        DxfVec3 pb;
        if (!at(starts[s + 1], pb))
            return {};
        stack.push_back({ starts[s], starts[s + 1], out.back(), pb, 0 });
        while (!stack.empty()) {
            const Interval iv = stack.back();
            stack.pop_back();
            const double m = (iv.a + iv.b) / 2.0;
            DxfVec3 pm, q1, q3;
            if (!at(m, pm) || !at((iv.a + m) / 2.0, q1) || !at((m + iv.b) / 2.0, q3))
                return {};
            const double deviation = std::max({ distanceToSegment(pm, iv.pa, iv.pb),
                distanceToSegment(q1, iv.pa, iv.pb), distanceToSegment(q3, iv.pa, iv.pb) });
            const bool split = deviation > tolerance && iv.depth < kMaxDepth && m > iv.a && m < iv.b
                && out.size() + stack.size() < maxPoints;
            if (split) {
                // The left half first, so the points leave in order.
                stack.push_back({ m, iv.b, pm, iv.pb, iv.depth + 1 });
                stack.push_back({ iv.a, m, iv.pa, pm, iv.depth + 1 });
            }
            else {
                out.push_back(iv.pb);
            }
        }
    }
    return out;
}

std::vector<DxfFitPiece> fitArcsAndLines(std::span<const DxfVec3> pts, double tolerance)
{
    using namespace dxf_curve_fit;
    std::vector<DxfFitPiece> pieces;
    if (pts.size() < 2)
        return pieces;
    const size_t last = pts.size() - 1;
    size_t i = 0;
    while (i < last) {
        // The longest run that still fits: doubling its length while it fits, then halving
        // the step between the last fit and the first miss.
        DxfFitPiece best;
        fits(pts, i, i + 1, tolerance, best);
        size_t good = i + 1;
        size_t bad = last + 1;
        size_t span = 2;
        for (;;) {
            const size_t j = std::min(i + span, last);
            if (j <= good)
                break;
            DxfFitPiece piece;
            if (fits(pts, i, j, tolerance, piece)) {
                good = j;
                best = piece;
                if (j == last)
                    break;
                span *= 2;
            }
            else {
                bad = j;
                break;
            }
        }
        while (bad <= last && bad - good > 1) {
            const size_t mid = good + (bad - good) / 2;
            DxfFitPiece piece;
            if (fits(pts, i, mid, tolerance, piece)) {
                good = mid;
                best = piece;
            }
            else {
                bad = mid;
            }
        }
        // A run whose ends meet draws nothing; the next piece starts from the same place.
        if (std::hypot(best.end.x - best.start.x, best.end.y - best.start.y) > 1e-9)
            pieces.push_back(best);
        i = good;
    }
    return pieces;
}

std::vector<DxfFitPiece> fitPlaneCurve(
    const std::function<DxfVec2(double)>& f, double t0, double t1, std::span<const double> breaks, size_t maxPoints)
{
    // A quarter of the tolerance for the samples, the rest for the arcs through them.
    const std::vector<DxfVec3> points = sampleDxfCurve(
        [&f](double t) {
            const DxfVec2 p = f(t);
            return DxfVec3 { p.x, p.y, 0.0 };
        },
        t0, t1, kDxfCurveTolerance / 4.0, breaks, maxPoints);
    return fitArcsAndLines(points, kDxfCurveTolerance * 0.75);
}

} // namespace Tqn
