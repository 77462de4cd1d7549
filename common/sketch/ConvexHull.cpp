/*
 * Builds a convex hull from tolerant point comparisons. convexHull finds the two extreme points,
 * splits the rest by which side of the line between them they lie on, sorts each side exactly and
 * lets buildChain drop every point that makes no proper corner. The two chains are then joined
 * into one closed polygon. The side tests all go through orientation, so nearly collinear points
 * count as lying on the line.
 */
#include "sketch/ConvexHull.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Tqn {

bool almostEqual(double a, double b)
{
    if (exactlyEqual(a, b))
        return true;
    // An infinity would make the tolerance below infinite too and so equal everything; equal
    // infinities have already passed above.
    if (!std::isfinite(a) || !std::isfinite(b))
        return false;
    // The tolerance is absolute below 1 and relative above it: numbers near 1000 may differ by
    // about 2.2e-13.
    return std::fabs(a - b) <= std::max({ 1.0, std::fabs(a), std::fabs(b) }) * DBL_EPSILON;
}

bool pointsDiffer(Point2D p, Point2D q)
{
    return !almostEqual(p.x, q.x) || !almostEqual(p.y, q.y);
}

bool pointLess(Point2D p, Point2D q)
{
    if (!almostEqual(p.x, q.x))
        return p.x < q.x;
    if (almostEqual(p.y, q.y))
        return false;
    return p.y < q.y;
}

bool pointGreater(Point2D p, Point2D q)
{
    if (!almostEqual(p.x, q.x))
        return p.x > q.x;
    if (almostEqual(p.y, q.y))
        return false;
    return p.y > q.y;
}

int orientation(Point2D a, Point2D b, Point2D c)
{
    if (!pointsDiffer(a, b) || !pointsDiffer(b, c) || !pointsDiffer(a, c))
        return 0;
    // Start the cycle at the smallest point, so that every vertex order of one triangle
    // computes the same value.
    const bool ca = pointLess(c, a);
    const bool lb = pointLess(ca ? c : a, b);
    Point2D p0 = a, p1 = b, p2 = c;
    if (!lb) {
        p0 = b;
        p1 = c;
        p2 = a;
    }
    else if (ca) {
        p0 = c;
        p1 = a;
        p2 = b;
    }
    // Twice the signed area: (0,0), (1,0), (0,1) gives 1, hence +1. Rotating the three points
    // keeps the sign.
    const double x = (p2.y - p0.y) * (p1.x - p0.x) - (p2.x - p0.x) * (p1.y - p0.y);
    const double s = std::max(
        { 1.0, std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y), std::fabs(p2.x - p0.x), std::fabs(p2.y - p0.y) });
    if (exactlyEqual(x, 0.0))
        return 0;
    // An overflowed product still carries its sign, while the tolerance test below is meant for
    // finite values.
    if (!std::isfinite(x))
        return x > 0.0 ? 1 : -1;
    if (std::fabs(x) <= s * DBL_EPSILON)
        return 0;
    return x > 0.0 ? 1 : -1;
}

namespace {

void buildChain(std::vector<Point2D>& chain, Point2D left, const std::vector<Point2D>& between, Point2D right, int keep)
{
    chain.clear();
    chain.reserve(between.size() + 2);
    auto add = [&](Point2D c) {
        chain.push_back(c);
        while (chain.size() > 2) {
            const Point2D b = chain[chain.size() - 2];
            const Point2D a = chain[chain.size() - 3];
            // The middle point b stays only if it lies strictly on the outer side of a->c.
            // Removing it can expose an earlier point, so the test repeats.
            if (orientation(a, c, b) == keep)
                break;
            chain.erase(chain.end() - 2);
        }
    };
    chain.push_back(left);
    for (Point2D p : between)
        add(p);
    add(right);
}

} // namespace

std::vector<Point2D> convexHull(std::span<const Point2D> points)
{
    std::vector<Point2D> result;
    // Points with NaN have no place in the order; they are left out.
    std::vector<Point2D> kept;
    kept.reserve(points.size());
    for (Point2D p : points)
        if (!std::isnan(p.x) && !std::isnan(p.y))
            kept.push_back(p);
    if (kept.empty())
        return result;
    Point2D lo = kept[0];
    Point2D hi = kept[0];
    for (Point2D p : kept) {
        if (pointLess(p, lo))
            lo = p;
        if (pointGreater(p, hi))
            hi = p;
    }
    std::vector<Point2D> lower, upper;
    for (Point2D p : kept) {
        // Points on the line lo->hi, including both ends, go to neither side, because buildChain
        // adds the ends itself.
        const int o = orientation(lo, hi, p);
        if (o < 0)
            lower.push_back(p);
        else if (o > 0)
            upper.push_back(p);
    }
    // pointLess is not transitive for chains of nearly equal numbers, which std::sort must
    // not meet; the exact order differs from it only between such numbers.
    const auto exactLess = [](Point2D p, Point2D q) { return p.x < q.x || (exactlyEqual(p.x, q.x) && p.y < q.y); };
    std::sort(lower.begin(), lower.end(), exactLess);
    std::sort(upper.begin(), upper.end(), exactLess);
    std::vector<Point2D> low, up;
    buildChain(low, lo, lower, hi, -1);
    buildChain(up, lo, upper, hi, +1);
    result.reserve(up.size() + low.size() + 1);
    result.insert(result.end(), up.begin(), up.end());
    // Walks the lower chain backwards without hi, which the upper chain already ended with, and
    // finishes at lo.
    for (size_t i = low.size() - 1; i-- > 0;)
        result.push_back(low[i]);
    // A single point or a segment yields three entries here, such as lo, hi, lo; repeating lo
    // keeps the promised minimum of four.
    if (result.size() < 4)
        result.push_back(lo);
    return result;
}

} // namespace Tqn
