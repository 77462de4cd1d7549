/*
 * Measures a sketch over its own contours and over the cutout contours placed by their
 * transformations: open or crossing contours, area, enclosing rectangles and loose chain ends. The
 * yes-or-no questions and the search for loose ends share forEachPlacedContour, which hands the
 * placement along with each contour. The two rectangle functions place the curves themselves and
 * gather their boxes in one growing box. The functions at the end work on plain points and need no
 * sketch.
 */
#include "sketch/OutlineMeasures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <variant>

#include "sketch/ClosedOutline.h"
#include "sketch/Sketch.h"
#include "sketch/Transformation.h"

namespace Tqn {

namespace {

// The transformation is null for the sketch's own contours, which already lie in sketch
// coordinates. A visitor that needs positions must apply it to the cutout contours itself.
template <class Visit> void forEachPlacedContour(const Sketch& sketch, Visit visit)
{
    for (const auto& c : sketch.contours)
        visit(*c, nullptr);
    for (const auto& k : sketch.cutouts) {
        for (const SketchContour& c : *k->contours)
            visit(c, &k->transformation);
    }
}

// Keeps a point only while it has been met an odd number of times: two chain ends at one place
// cancel out, and a third puts the point back.
void toggle(std::vector<Point2D>& points, Point2D p)
{
    const auto it = std::find_if(points.begin(), points.end(), [&](Point2D q) { return coincide(p, q); });
    if (it != points.end())
        points.erase(it);
    else
        points.push_back(p);
}

} // namespace

bool Sketch::hasOpenContour() const
{
    bool open = false;
    // Closedness is asked of the curve as stored, so the placement goes unused. Once an open
    // contour is found, the later ones are still visited but no longer tested.
    forEachPlacedContour(
        *this, [&](const SketchContour& c, const Transformation2D*) { open = open || !c.curve().isClosed(); });
    return open;
}

bool Sketch::hasSelfIntersectingContour() const
{
    bool crossing = false;
    forEachPlacedContour(*this, [&](const SketchContour& c, const Transformation2D*) {
        crossing = crossing || c.curve().isSelfIntersecting();
    });
    return crossing;
}

double Sketch::netArea() const
{
    // A missing area becomes 0, so a caller cannot tell it from an area that really is zero.
    return stoneArea(*this, CutoutOpenings::TakenAway).value_or(0.0);
}

double Sketch::boundingRectangleArea(double angle, double margin) const
{
    // Turning everything by -angle makes a rectangle at that angle parallel to the axes, so that a
    // plain box can measure it. Angles within 1e-12 of zero skip the turn.
    const bool rotate = std::fabs(angle) > 1e-12;
    Transformation2D r;
    if (rotate) {
        r.m00 = std::cos(-angle);
        r.m01 = -std::sin(-angle);
        r.m10 = std::sin(-angle);
        r.m11 = std::cos(-angle);
    }
    BoundingBox2D box;
    for (const auto& c : contours) {
        // The curve is turned before its box is taken, since the box of a turned box would usually
        // be larger than the curve needs.
        const BoundingBox2D b = rotate ? c->curve().transformed(r).boundingBox() : c->boundingBox();
        if (!b.isEmpty())
            box.extend(b);
    }
    for (const auto& k : cutouts) {
        const Transformation2D t = rotate ? r * k->transformation : k->transformation;
        for (const SketchContour& c : *k->contours) {
            const BoundingBox2D b = c.curve().transformed(t).boundingBox();
            if (!b.isEmpty())
                box.extend(b);
        }
    }
    // Nothing to enclose has no area (the empty box would give a negative product).
    if (box.isEmpty())
        return 0.0;
    // The margin counts on both sides: a 10 by 4 box with margin 1 gives 12 * 6 = 72.
    return (box.width() + 2.0 * margin) * (box.height() + 2.0 * margin);
}

std::vector<Point2D> Sketch::openEnds() const
{
    std::vector<Point2D> ends;
    forEachPlacedContour(*this, [&](const SketchContour& c, const Transformation2D* t) {
        const CompositeCurve2D& chain = c.curve();
        if (chain.isEmpty())
            return;
        Point2D s = chain.vertex(0);
        Point2D e = chain.vertex(chain.size());
        if (t != nullptr) {
            s = t->apply(s);
            e = t->apply(e);
        }
        // The ends are compared after placement, so the tolerance applies in sketch coordinates. A
        // closed chain adds no ends.
        if (coincide(s, e))
            return;
        // Chains A-B and B-C leave A and C, because B is put in by the first chain and taken out
        // by the second.
        toggle(ends, s);
        toggle(ends, e);
    });
    return ends;
}

SketchBoundingRect sketchBoundingRect(const Sketch& sketch, const Transformation2D& t)
{
    BoundingBox2D geometry;
    const auto add = [&](const BoundingBox2D& b) {
        if (!b.isEmpty())
            geometry.extend(b);
    };
    for (const auto& c : sketch.contours) {
        if (c)
            add(c->curve().transformed(t).boundingBox());
    }
    for (const auto& k : sketch.cutouts) {
        if (!k || !k->contours)
            continue;
        const Transformation2D placed = t * k->transformation;
        for (const SketchContour& c : *k->contours)
            add(c.curve().transformed(placed).boundingBox());
    }
    for (const auto& d : sketch.drawings) {
        if (!d)
            continue;
        for (const Point2D& p : *d)
            geometry.extend(t.apply(p));
    }
    // Text centres get a box of their own, so that it can be compared with the overall extremes
    // below.
    BoundingBox2D texts;
    for (const auto& f : sketch.features) {
        if (!f)
            continue;
        // The choice is made at compile time for each kind of body: one without textCenter() uses
        // its position plus half its size.
        const Point2D centre = std::visit(
            [](const auto& body) -> Point2D {
                if constexpr (requires { body.textCenter(); })
                    return body.textCenter();
                else
                    return body.position + body.size / 2.0;
            },
            f->body());
        texts.extend(t.apply(centre));
    }
    BoundingBox2D all = geometry;
    if (!texts.isEmpty())
        all.extend(texts);
    SketchBoundingRect r;
    if (all.isEmpty())
        return r;
    r.x1 = all.xmin;
    r.y1 = all.ymin;
    r.x2 = all.xmax;
    r.y2 = all.ymax;
    if (!texts.isEmpty()) {
        // Contents of 30 by 40 have a diagonal of 50 and so a tolerance of 0.05. The floor of 1
        // keeps the tolerance at 0.001 or more, even when the contents are a single point.
        const double tol = 0.001 * std::max(std::hypot(all.width(), all.height()), 1.0);
        r.textLeft = texts.xmin <= all.xmin + tol;
        r.textTop = texts.ymax >= all.ymax - tol;
        r.textRight = texts.xmax >= all.xmax - tol;
        r.textBottom = texts.ymin <= all.ymin + tol;
    }
    return r;
}

// Tries the direction of each side, measures the extent of all points along and across it, and
// keeps the direction with the smallest area. The work grows with the square of the number of
// points.
double minimumRectangleAngle(const std::vector<Point2D>& polygon)
{
    double best = std::numeric_limits<double>::max();
    std::optional<Point2D> chosen;
    for (size_t i = 0; i + 1 < polygon.size(); ++i) {
        const Point2D side = polygon[i + 1] - polygon[i];
        // A side this short gives no reliable direction. The negated comparison also passes over a
        // side with NaN in it.
        if (!(side.lengthSquared() > kPointToleranceSquared))
            continue;
        const Point2D u = normalized(side);
        const Point2D n = perpendicular(u);
        double lo = std::numeric_limits<double>::max(), hi = -lo, lo2 = lo, hi2 = -lo;
        for (const Point2D& p : polygon) {
            const double a = dot(p - polygon[i], u);
            const double b = dot(p - polygon[i], n);
            lo = std::min(lo, a);
            hi = std::max(hi, a);
            lo2 = std::min(lo2, b);
            hi2 = std::max(hi2, b);
        }
        const double area = (hi - lo) * (hi2 - lo2);
        // Strictly less, so the first of equal areas wins: each side of a 4 by 2 rectangle gives
        // 8, and the first one is kept.
        if (area < best) {
            best = area;
            chosen = u;
        }
    }
    if (!chosen)
        return kHalfPi;
    return normalizeAngle(std::atan2(chosen->y, chosen->x));
}

// The foot is not limited to the stretch between a and b: a = (0, 0, 0), b = (2, 0, 0) and x = (3,
// 4, 0) give (3, 0, 0).
Point3D projectOntoLine3D(const Point3D& a, const Point3D& b, const Point3D& x)
{
    const Point3D u = (b - a) / (b - a).length();
    return a + u * dot(x - a, u);
}

std::optional<Point2D> meanOfPoints(const std::vector<Point2D>& points)
{
    if (points.empty())
        return std::nullopt;
    Point2D sum;
    for (const Point2D& p : points)
        sum += p;
    return sum / static_cast<double>(points.size());
}

std::optional<Point3D> meanOfPoints(const std::vector<Point3D>& points)
{
    if (points.empty())
        return std::nullopt;
    double x = 0.0, y = 0.0;
    for (const Point3D& p : points) {
        x += p.x;
        y += p.y;
    }
    const auto n = static_cast<double>(points.size());
    return Point3D { x / n, y / n, 0.0 };
}

} // namespace Tqn
