// Geometry from arbitrary numbers (NaN, infinities, zero radii, repeated points) through
// every kernel operation: each must give a defined result without crashing or undefined
// behaviour. The input is read as little-endian doubles; the first byte picks a scale.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "sketch/ArcStepper.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/ConvexHull.h"
#include "sketch/Distance2D.h"
#include "sketch/Intersect2D.h"
#include "sketch/RayCrossing.h"
#include "sketch/Space3D.h"
#include "sketch/TransformedBox2D.h"

namespace {

// Cursor over the fuzz input. It never reads past size: once the bytes run out, next() keeps
// returning 0.0, so callers can ask for numbers without checking and only loops need more().
struct Reader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    double next()
    {
        double v = 0.0;
        if (pos + sizeof v <= size) {
            // Copied bytewise because the position need not be aligned for a double; any bit
            // pattern can come out, NaN and infinities included.
            std::memcpy(&v, data + pos, sizeof v);
            pos += sizeof v;
        }
        else if (pos < size) {
            // Fewer than eight bytes left: each gives one number from -128 to 127. An input of 10
            // bytes yields one double, then two small numbers, then zeros.
            v = static_cast<double>(data[pos++]) - 128.0; // tail bytes as small numbers
        }
        return v;
    }
    bool more() const { return pos < size; }
};

// Counts the results that are not NaN. Adding 1 rather than the value keeps the sum finite
// whatever the kernel returns.
double sink = 0.0;
void use(double v)
{
    sink += std::isnan(v) ? 0.0 : 1.0;
}
void use(Tqn::Point2D p)
{
    use(p.x + p.y);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Tqn;
    Reader in { data, size };
    std::vector<VariantCurve2D> curves;
    std::vector<Point2D> points;
    // A curve takes five numbers, 40 bytes, and one begun on a short input is filled up with
    // zeros. The limit of 64 bounds the chain operations, some of which compare curves pairwise.
    for (int i = 0; i < 64 && in.more(); ++i) {
        // Braces evaluate from left to right, so x is read before y and an input replays the same
        // on every compiler.
        const Point2D a { in.next(), in.next() };
        const Point2D b { in.next(), in.next() };
        // Read for lines too, so that curve i starts at byte 40 * i whatever its kind.
        const double sweep = in.next();
        // Every other curve is a line; arcs take the raw sweep.
        curves.push_back(i % 2 ? VariantCurve2D::line(a, b) : VariantCurve2D::arc(a, b, sweep));
        points.push_back(a);
        points.push_back(b);
    }
    // Everything below relies on at least one curve and so on at least two points: curves.front(),
    // curves.back(), points[0] and points[1].
    if (curves.empty())
        return 0;
    const CompositeCurve2D chain = CompositeCurve2D::fromCurves(curves);
    // The first half, rounded up: 5 curves give 3, and 1 gives 1, so it is never empty. Its curves
    // are also in chain, which makes the chain comparisons below meet coincident curves.
    const CompositeCurve2D half = CompositeCurve2D::fromCurves(std::span(curves).first((curves.size() + 1) / 2));
    const Transformation2D t { in.next(), in.next(), in.next(), in.next(), in.next(), in.next() };

    for (const VariantCurve2D& c : curves) {
        use(c.endPoint());
        use(c.length());
        use(c.boundingBox().xmin);
        use(c.transformed(t).sweep);
        use(c.reversed().start);
        // An offset may have no result, so it is dereferenced only when there is one.
        if (auto o = c.offset(points[0].x))
            use(o->start);
        use(c.split(c.length() / 3).first.start);
        use(c.pointAtStation(points[1].y));
        use(c.directionAtStation(points[1].y));
        // Trimming and extending work on copies, as c refers into curves and later passes need the
        // curves as read. The second call starts from whatever the first left in a.
        VariantCurve2D a = c, b = curves.back();
        use(static_cast<double>(a.trimToIntersection(b)));
        use(static_cast<double>(a.extendToClosest(b)));
        if (c.isArc()) {
            use(c.angleOf(points[1]));
            use(c.pointAtLength(1.0));
            use(c.startDirection());
            use(c.endDirection());
            use(nearestPointOnArc(points[1], c));
            use(stationOnArc(points[1], c));
            std::vector<Point2D> pts;
            appendArcPoints(c, pts);
            // The tolerance is raw input as well, and each arc takes one more number here, so what
            // the chain calls read later depends on the number of arcs.
            ArcStepper s = ArcStepper::forTolerance(c, in.next());
            // A zero tolerance, as read past the end of the input, can ask for
            // ArcStepper::kMaxCount points; the cap keeps one arc from using up the run.
            for (int k = 0; k < s.count && k < 1000; ++k)
                use(s.next());
        }
        else {
            use(projectOnSegment(points[1], c));
            use(pointLineDistance(points[1], c));
        }
        use(pointCurveDistanceSquared(points.back(), c));
        StationPairs out;
        // On the first pass c is curves.front() itself, so a curve is also intersected with its
        // exact duplicate.
        intersectCurves(c, curves.front(), out);
        intersectCircleInfinite(c, points[0], points[1], out);
        for (const StationPair& p : out)
            use(p.first);
        use(curveDistanceSquared(c, curves.back()));
    }
    use(chain.area());
    use(chain.isClosed());
    use(chain.isClockwise());
    use(chain.boundingBox().xmax);
    use(chain.subChain(in.next(), in.next()).totalLength());
    use(chain.stationOf(points[0]));
    use(chain.transformed(t).totalLength());
    use(chain.isSelfIntersecting());
    // The parity of the input size picks the flag, so both settings are reached without spending a
    // byte on it.
    use(chain.offset(points[0].y, size % 2 == 0).totalLength());
    use(chain.contains(points[1], 0.001));
    use(chain.containsChain(half));
    StationPairs pairs;
    chain.intersectChain(half, pairs);
    use(static_cast<double>(pairs.size()));
    RayCrossing ray(points[0]);
    ray.addChain(chain, t);
    use(ray.inside);
    use(chainDistanceSquared(chain, half));
    use(static_cast<double>(convexHull(points).size()));
    use(TransformedBox2D(chain.boundingBox(), t).overlaps(half.boundingBox(), 0.001));
    // The width runs from 0 to 1999; an input of 2000 bytes gives a view of no width.
    use(fitToViewTransformation(static_cast<int>(size % 2000), 300, chain.boundingBox(), 10).m02);
    use(normalizeAngle(points[0].x));

    const Point3D p { points[0].x, points[0].y, points[1].x };
    // The modulo keeps the index valid: a single curve leaves two points, and 2 % 2 falls back to
    // points[0]; with more curves it is the third point.
    const Point3D q { points[1].y, points[2 % points.size()].x, points[2 % points.size()].y };
    // When the input ended before t was read, its elements are zero and normalized() gets a vector
    // of no length.
    const Arc3D arc { p, q, normalized(Point3D { t.m00, t.m01, t.m02 }), t.m10 };
    const Line3D line { q, p + Point3D { t.m11, t.m12, 1.0 } };
    use(arc.boundingBox().max.x);
    use(arcSegmentDistanceSquared3D(line, arc));
    use(arcArcDistanceSquared3D(arc, Arc3D { q, p, arc.axis, t.m12 }));
    use(segmentDistanceSquared3D(line, { p, q }));
    std::vector<double> stations;
    intersectArcPlane(arc, { normalized(Point3D { t.m10, t.m11, t.m12 }), t.m02 }, stations, kUnbounded);
    return 0;
}
