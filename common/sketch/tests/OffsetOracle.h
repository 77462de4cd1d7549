#pragma once
// An independent oracle for chain offsets: the chain polygonised finely and buffered by
// Boost.Geometry, compared by area and by Hausdorff distance.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

// Boost.Geometry's buffer trips GCC's flow analysis under optimisation (its own code, not ours).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <boost/geometry.hpp>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "sketch/CompositeCurve2D.h"
#include "sketch/Distance2D.h"
#include "sketch/OffsetIndex.h"

namespace TqnOffsetOracle {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint, false>; // counter-clockwise, closed
using BMulti = bg::model::multi_polygon<BPolygon>;

// Points along the chain, arcs divided so that no chord strays more than chordError.
inline std::vector<Tqn::Point2D> polygonise(const Tqn::CompositeCurve2D& chain, double chordError)
{
    std::vector<Tqn::Point2D> pts;
    for (const Tqn::VariantCurve2D& c : chain.curves()) {
        pts.push_back(c.start);
        if (c.isArc()) {
            const double r = c.radius();
            const double step = r > chordError ? 2.0 * std::acos(1.0 - chordError / r) : std::numbers::pi;
            const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(c.sweep) / step)));
            for (int k = 1; k < n; ++k)
                pts.push_back(c.pointAtLength(c.length() * k / n));
        }
    }
    if (!chain.isEmpty())
        pts.push_back(chain.curves().back().endPoint());
    return pts;
}

inline BPolygon toPolygon(const std::vector<Tqn::Point2D>& pts)
{
    BPolygon poly;
    for (const Tqn::Point2D& p : pts)
        bg::append(poly.outer(), BPoint(p.x, p.y));
    bg::correct(poly);
    return poly;
}

// Boost.Geometry's buffer of the closed chain by distance (positive grows), round joins.
inline BMulti buffer(const Tqn::CompositeCurve2D& chain, double distance, double chordError, bool round = true)
{
    const BPolygon poly = toPolygon(polygonise(chain, chordError));
    const double r = std::fabs(distance);
    const int perCircle = std::max(8, static_cast<int>(std::ceil(std::numbers::pi / std::acos(1.0 - chordError / r))));
    BMulti out;
    const bg::strategy::buffer::distance_symmetric<double> dist(distance);
    const bg::strategy::buffer::side_straight side;
    const bg::strategy::buffer::end_flat end;
    const bg::strategy::buffer::point_circle circle(perCircle);
    if (round) {
        bg::buffer(poly, out, dist, side, bg::strategy::buffer::join_round(perCircle), end, circle);
    }
    else {
        bg::buffer(poly, out, dist, side, bg::strategy::buffer::join_miter(1000.0), end, circle);
    }
    return out;
}

// Largest distance from a point of a to the polyline b, both given as point lists.
inline double directedHausdorff(const std::vector<Tqn::Point2D>& a, const std::vector<Tqn::Point2D>& b)
{
    std::vector<Tqn::VariantCurve2D> segments;
    for (size_t i = 1; i < b.size(); ++i)
        segments.push_back(Tqn::VariantCurve2D::line(b[i - 1], b[i]));
    const Tqn::OffsetDetail::CurveGrid grid(segments, 0.0);
    double worst = 0.0;
    for (const Tqn::Point2D& p : a)
        worst = std::max(worst, grid.distanceSquared(p));
    return std::sqrt(worst);
}

inline std::vector<Tqn::Point2D> outerRing(const BMulti& m)
{
    std::vector<Tqn::Point2D> pts;
    if (m.empty())
        return pts;
    for (const BPoint& p : m.front().outer())
        pts.push_back({ p.x(), p.y() });
    return pts;
}

} // namespace TqnOffsetOracle

namespace TqnOffsetOracle {

// A closed counter-clockwise ring of n curves about the origin, lines alternating with arcs
// of the sweep that sweepOf gives for the arc's index (i odd): positive bulges outwards.
template <class SweepOf> Tqn::CompositeCurve2D ringOfLinesAndArcs(int n, double radius, SweepOf sweepOf)
{
    Tqn::CompositeCurve2D chain;
    chain.reserve(static_cast<size_t>(n));
    auto vertex = [&](int i) {
        const double a = Tqn::kTwoPi * (i % n) / n;
        return Tqn::Point2D { radius * std::cos(a), radius * std::sin(a) };
    };
    for (int i = 0; i < n; ++i) {
        const Tqn::Point2D a = vertex(i);
        const Tqn::Point2D b = vertex(i + 1);
        if (i % 2 == 0) {
            chain.append(Tqn::VariantCurve2D::line(a, b));
            continue;
        }
        const double s = sweepOf(i);
        const Tqn::Point2D m = (a + b) / 2.0;
        const double c = Tqn::distance(a, b);
        const Tqn::Point2D centre = m + Tqn::perpendicular((b - a) / c) * ((c / 2.0) / std::tan(s / 2.0));
        chain.append(Tqn::makeArc(centre, a, b, s < 0.0));
    }
    return chain;
}

// A closed counter-clockwise ring of n curves (n even) about the origin: lines alternate
// with arcs of the given sweep that bulge outwards and inwards in turn.
inline Tqn::CompositeCurve2D wavyRing(int n, double radius, double bulge)
{
    return ringOfLinesAndArcs(n, radius, [bulge](int i) { return (i / 2) % 2 == 0 ? bulge : -bulge; });
}

// A closed ring of n curves about the origin, lines alternating with shallow arcs that all
// bulge outwards by the given sweep.
inline Tqn::CompositeCurve2D bumpyRing(int n, double radius, double sweep)
{
    return ringOfLinesAndArcs(n, radius, [sweep](int) { return sweep; });
}

} // namespace TqnOffsetOracle
