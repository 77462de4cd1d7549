#pragma once
// Contours the kernel tests, the benchmarks and the fuzz seeds build: polygons,
// rounded shapes and random line/arc walks, and their polygonised form.

#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

namespace ContourShapes {

// A closed polygon through the points, in their order.
inline void polygon(Ulv::Contour& c, const std::vector<Ulv::Vec2>& pts)
{
    c.clearElements();
    for (size_t i = 0; i < pts.size(); ++i) {
        const Ulv::Vec2& a = pts[i];
        const Ulv::Vec2& b = pts[(i + 1) % pts.size()];
        c.append(std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(a.x, a.y, 0), Ulv::Vec3(b.x, b.y, 0)));
    }
    c.update();
    c.renumber(0.0);
}

// An open polyline through the points.
inline void polyline(Ulv::Contour& c, const std::vector<Ulv::Vec2>& pts)
{
    c.clearElements();
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        c.append(std::make_unique<Ulv::Elem_Line>(
            Ulv::Vec3(pts[i].x, pts[i].y, 0), Ulv::Vec3(pts[i + 1].x, pts[i + 1].y, 0)));
    c.update();
    c.renumber(0.0);
}

// Counter-clockwise axis-parallel square with its lower left corner at (x, y).
inline void square(Ulv::Contour& c, double side, double x = 0.0, double y = 0.0)
{
    polygon(c, { { x, y }, { x + side, y }, { x + side, y + side }, { x, y + side } });
}

// A closed walk of n elements around a circle of radius about r: lines and
// arcs, each ending where the next starts; bumps of up to `wiggle` make it
// non-convex. Counter-clockwise.
inline void roundWalk(Ulv::Contour& c, int n, double r, double wiggle, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<Ulv::Vec2> pts(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * i / n;
        const double rr = r + wiggle * u(rng);
        pts[static_cast<size_t>(i)] = Ulv::Vec2(rr * std::cos(a), rr * std::sin(a));
    }
    c.clearElements();
    for (int i = 0; i < n; ++i) {
        const Ulv::Vec2& a = pts[static_cast<size_t>(i)];
        const Ulv::Vec2& b = pts[static_cast<size_t>((i + 1) % n)];
        const Ulv::Vec3 s(a.x, a.y, 0), e(b.x, b.y, 0);
        if (i % 3 == 1) {
            // A shallow arc bulging outwards: centre on the inner side of the chord.
            const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
            const double cx = b.x - a.x, cy = b.y - a.y;
            const double len = std::hypot(cx, cy);
            const double h = 2.0 * len; // centre distance from the chord
            const Ulv::Vec2 centre(mx - cy / len * h, my + cx / len * h);
            c.append(std::make_unique<Ulv::Elem_Arc>(s, e, centre, true));
        }
        else {
            c.append(std::make_unique<Ulv::Elem_Line>(s, e));
        }
    }
    c.update();
    c.renumber(0.0);
}

// An open random walk of n lines and arcs with steps of about `step`.
inline void randomWalk(Ulv::Contour& c, int n, double step, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    c.clearElements();
    Ulv::Vec2 p(0, 0);
    double heading = 0.0;
    for (int i = 0; i < n; ++i) {
        heading += (u(rng) - 0.5) * 2.0;
        const double len = step * (0.2 + u(rng));
        if (u(rng) < 0.3) {
            const double sweep = (u(rng) - 0.5) * 2.0;
            if (std::fabs(sweep) > 1e-3) {
                const double radius = len / std::fabs(sweep);
                const bool ccw = sweep > 0;
                const double nx = -std::sin(heading), ny = std::cos(heading);
                const Ulv::Vec2 centre(p.x + (ccw ? 1 : -1) * radius * nx, p.y + (ccw ? 1 : -1) * radius * ny);
                const double a0 = std::atan2(p.y - centre.y, p.x - centre.x) + sweep;
                const Ulv::Vec2 q(centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0));
                c.append(std::make_unique<Ulv::Elem_Arc>(Ulv::Vec3(p.x, p.y, 0), Ulv::Vec3(q.x, q.y, 0), centre, ccw));
                p = q;
                heading += sweep;
                continue;
            }
        }
        const Ulv::Vec2 q(p.x + len * std::cos(heading), p.y + len * std::sin(heading));
        c.append(std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(p.x, p.y, 0), Ulv::Vec3(q.x, q.y, 0)));
        p = q;
    }
    c.update();
    c.renumber(0.0);
}

// Points along the contour, arcs cut into chords of at most `chord` in plan
// length; a closed contour's last point (its start) is left out.
inline std::vector<Ulv::Vec2> polygonise(Ulv::Contour& c, double chord)
{
    std::vector<Ulv::Vec2> out;
    for (auto it = c.begin(); !it.atEnd(); it.next()) {
        const Ulv::Elem& e = **it;
        out.emplace_back(e.getStartPnt().x, e.getStartPnt().y);
        if (e.isLine())
            continue;
        const int n = std::max(1, static_cast<int>(std::ceil(e.planLength() / chord)));
        for (int i = 1; i < n; ++i) {
            Ulv::Vec3 p;
            e.getPntAtPar(e.bPar() + e.stationSpan() * i / n, p);
            out.emplace_back(p.x, p.y);
        }
    }
    if (!c.isClosed() && !c.isEmpty()) {
        const Ulv::Vec3& e = c.elements().head()->prev->value->getEndPnt();
        out.emplace_back(e.x, e.y);
    }
    return out;
}

} // namespace ContourShapes
