#include "measurement/MsrTangentFillet.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "base/geometry/Elem.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"

namespace TqnSD {

namespace {
namespace tangent_fillet {

using Ulv::Vec2;

double tfDot(const Vec2& a, const Vec2& b)
{
    return a.x * b.x + a.y * b.y;
}
double tfCross(const Vec2& a, const Vec2& b)
{
    return a.x * b.y - a.y * b.x;
}
double tfNorm(const Vec2& a)
{
    return std::hypot(a.x, a.y);
}
Vec2 tfPlan(const Ulv::Vec3& p)
{
    return Vec2(p.x, p.y);
}
bool tfFinite(const Vec2& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Remembers whether any value it saw stopped being finite; the solvers give up at the end then.
struct Finite {
    bool bad = false;
    double operator()(double v)
    {
        if (!std::isfinite(v))
            bad = true;
        return v;
    }
    double root(double v)
    {
        if (!(v >= 0.0)) {
            bad = true;
            return 0.0;
        }
        return std::sqrt(v);
    }
    double divide(double a, double b)
    {
        if (!(std::fabs(b) > 0.0)) {
            bad = true;
            return 0.0;
        }
        return (*this)(a / b);
    }
};

// A frame of the plane: origin and x axis; y is x turned by +90 degrees, or by -90 when flipped.
struct Frame {
    Vec2 origin;
    Vec2 x;
    bool flipped = false;

    Vec2 y() const { return flipped ? Vec2(x.y, -x.x) : Vec2(-x.y, x.x); }
    Vec2 toLocal(const Vec2& p) const { return direction(p - origin); }
    Vec2 direction(const Vec2& v) const { return Vec2(tfDot(v, x), tfDot(v, y())); }
    Vec2 toPlan(const Vec2& p) const { return origin + x * p.x + y() * p.y; }
};

double arcRadius(const Ulv::Elem_Arc& a)
{
    return tfNorm(tfPlan(a.getStartPnt()) - a.centre());
}

Vec2 tfUnit(const Vec2& d)
{
    const double n = tfNorm(d);
    return n > 0.0 ? d / n : d;
}

Vec2 unitTangentAt(const Ulv::Elem& e, double station)
{
    Vec2 d;
    if (!e.getDirAtPar(station, d))
        return Vec2(0.0, 0.0);
    const double n = tfNorm(d);
    return n > 0.0 ? d / n : d;
}

Vec2 pointAt(const Ulv::Elem& e, double station)
{
    Ulv::Vec3 p;
    if (!e.getPntAtPar(station, p))
        return Vec2(std::nan(""), std::nan(""));
    return tfPlan(p);
}

// ---------------------------------------------------------------- line-line

std::optional<TangentFillet> lineLine(const Ulv::Elem& e1, const Ulv::Elem& e2, double delta, double rlim)
{
    Finite f;
    const Vec2 c = tfPlan(e1.getEndPnt());
    // Back along e1 in the plane. (The plane part of a sloped line's 3D unit direction is shorter
    // than 1, and an arc built on it would not be tangent.)
    const Vec2 back = tfPlan(e1.getStartPnt()) - c;
    const double backLength = tfNorm(back);
    if (!(backLength > 0.0))
        return std::nullopt;
    const Vec2 d = back / backLength;
    const Vec2 t = tfUnit(e2.getStartDir());
    const Vec2 s = d + t;
    const double g = tfNorm(s);
    if (!(g > 0.0))
        return std::nullopt;
    const Vec2 h = s / g;
    Vec2 n;
    if (h.x * d.y - h.y * d.x > 0.0)
        n = Vec2(h.y, -h.x);
    else
        n = Vec2(-h.y, h.x);
    const double P = f(-tfDot(n, d) * tfDot(n + d, h));
    const double Q = f(tfDot(n + d, n));
    const double dPrime = std::min(delta, f.divide(Q * rlim * g, P));
    double G = f.divide(dPrime, g);
    const double F = f(f.divide(P, Q) + g);
    double T1 = F * G * tfDot(h, d);
    double T2 = F * G * tfDot(h, t);
    const double L1 = e1.planLength();
    const double L2 = e2.planLength();
    bool c1 = false;
    bool c2 = false;
    const auto scale = [&](double k) {
        G *= k;
        T1 *= k;
        T2 *= k;
    };
    // Each element may be eaten whole only while the other keeps a quarter of its length.
    bool toFour = false;
    if (T1 > L1) {
        scale(L1 / T1);
        c1 = true;
    }
    if (T2 > L2) {
        scale(L2 / T2);
        c1 = false;
        c2 = true;
        if (T1 > 0.75 * L1) {
            scale(0.75 * L1 / T1);
            c2 = false;
        }
    }
    else if (c1) {
        if (T2 > 0.75 * L2) {
            scale(0.75 * L2 / T2);
            c1 = false;
        }
        else {
            toFour = true;
        }
    }
    bool stop = false;
    if (!toFour) {
        if (T1 > 0.75 * L1) {
            scale(0.75 * L1 / T1);
            c2 = false;
        }
        else if (c2) {
            stop = true;
        }
    }
    if (!stop && T2 > 0.75 * L2) {
        scale(0.75 * L2 / T2);
        c1 = false;
    }
    double H = F * G;
    // The bound on the deviation above (Q * rlim * g / P) does not hold the radius to the limit:
    // where it, and not delta or the element lengths, sets the fillet, the radius comes out above
    // the limit, the more so the sharper the turn (0.4% at a turn of 10 degrees, 29% at a right
    // angle, 91% at 170 degrees, towards twice the limit). A smaller fillet about the same corner
    // keeps its tangency and brings the radius down to the limit.
    const double radiusPerH = tfNorm(h - d * tfDot(h, d));
    if (H * radiusPerH > rlim) {
        H = f.divide(rlim, radiusPerH);
        // Smaller than before, the fillet leaves a piece of both elements.
        c1 = false;
        c2 = false;
    }
    TangentFillet out;
    out.centre = c + h * H;
    out.p1 = c + d * (H * tfDot(h, d));
    out.p2 = c + t * (H * tfDot(h, t));
    out.radius = f(tfNorm(out.centre - out.p1));
    out.consumed1 = c1;
    out.consumed2 = c2;
    if (f.bad)
        return std::nullopt;
    return out;
}

// ---------------------------------------------------------------- line-arc

// A line ending at the corner and an arc leaving it, in the local frame of the line.
struct LineArcInput {
    double w;
    double bx;
    double by;
    double R;
    Vec2 ts;
    Vec2 te;
    Vec2 t75;
};

struct LineArcResult {
    double r;
    bool mirrored;
    bool lineConsumed;
    bool arcConsumed;
};

class LineArcSolver {
public:
    LineArcSolver(const LineArcInput& in, double delta)
        : m_in(in)
        , m_delta(delta)
        , m_external(in.bx >= 0.0)
    {
    }

    double U(double r) { return Us(r, m_in.R); }
    // U with the arc radius replaced by s.
    double Us(double r, double s)
    {
        if (m_external)
            return m_f(m_in.bx - m_f.root((2.0 * r + s - m_in.by) * (m_in.by + s)));
        return m_f(m_in.bx + m_f.root((s + m_in.by - 2.0 * r) * (s - m_in.by)));
    }
    // Infinite where the square root vanishes (the internal cap): the Newton steps step off it.
    double dU(double r) const
    {
        if (m_external)
            return -(m_in.by + m_in.R) / std::sqrt((2.0 * r + m_in.R - m_in.by) * (m_in.by + m_in.R));
        return (m_in.by - m_in.R) / std::sqrt((m_in.R + m_in.by - 2.0 * r) * (m_in.R - m_in.by));
    }
    double deviation(double r)
    {
        const double u = U(r);
        return std::sqrt(u * u + r * r) - r;
    }

    double newton(double r)
    {
        return tangentFilletNewton(r, false, [&](double radius) {
            const double u = U(radius);
            const double D = m_f(std::sqrt(u * u + radius * radius));
            return FilletNewtonProbe { D - radius - m_delta, (dU(radius) * u + radius) / D - 1.0 };
        });
    }

    // The radius whose tangent point on the line lies at local x = at; nothing when the
    // internal case has no such limit.
    std::optional<double> lineLimit(double at)
    {
        if (m_external)
            return m_f.divide((at - 2.0 * m_in.bx) * at, 2.0 * (m_in.by + m_in.R));
        if (!(at > m_in.bx))
            return std::nullopt;
        return m_f.divide((2.0 * m_in.bx - at) * at, 2.0 * (m_in.R - m_in.by));
    }

    // The radius whose tangent point on the arc lies where the arc has the local tangent t.
    std::optional<double> arcPointLimit(const Vec2& t)
    {
        const double s = m_external ? m_in.R : -m_in.R;
        const double a = (m_in.by + s) * t.x;
        const double b = t.x * t.x * s + m_in.by;
        const double q[2] = { b + a, b - a };
        const double ty2 = t.y * t.y;
        std::optional<double> radius[2];
        double misfit[2] = { 0.0, 0.0 };
        for (int k = 0; k < 2; ++k) {
            if (q[k] > 0.0 && ty2 * 1e10 > q[k]) {
                const double rk = m_f.divide(q[k], ty2);
                radius[k] = rk;
                misfit[k] = m_f((Us(rk, s) - m_in.bx) * t.x + (rk - m_in.by) * t.y);
            }
        }
        if (!radius[0] || (radius[1] && std::fabs(misfit[0]) > std::fabs(misfit[1])))
            return radius[1];
        return radius[0];
    }

    std::optional<LineArcResult> solve(bool mirrored)
    {
        LineArcResult out { 0.0, mirrored, false, false };
        double r = m_rlim;
        if (!m_external)
            r = std::min(r, (m_in.R + m_in.by) / 2.0);
        if (deviation(r) > m_delta)
            r = newton(r);
        const auto lowers = [&](std::optional<double> v) { return v && *v < r; };
        if (const std::optional<double> x = lineLimit(m_in.w); lowers(x)) {
            r = *x;
            out.lineConsumed = true;
        }
        if (m_in.te.y > 0.0) {
            if (const std::optional<double> x = arcPointLimit(m_in.te); lowers(x)) {
                r = *x;
                out.lineConsumed = false;
                out.arcConsumed = true;
            }
        }
        if (out.lineConsumed && m_in.t75.y > 0.0) {
            if (const std::optional<double> x = arcPointLimit(m_in.t75); lowers(x)) {
                r = *x;
                out.lineConsumed = false;
            }
        }
        if (out.arcConsumed || (!out.arcConsumed && !out.lineConsumed)) {
            if (const std::optional<double> x = lineLimit(0.75 * m_in.w); lowers(x)) {
                r = *x;
                out.arcConsumed = false;
            }
        }
        if (!out.arcConsumed && m_in.t75.y > 0.0) {
            if (const std::optional<double> x = arcPointLimit(m_in.t75); lowers(x)) {
                r = *x;
                out.lineConsumed = false;
            }
        }
        out.r = r;
        if (m_f.bad || !std::isfinite(r))
            return std::nullopt;
        return out;
    }

    void setRadiusLimit(double rlim) { m_rlim = rlim; }
    bool failed() const { return m_f.bad; }

private:
    LineArcInput m_in;
    double m_delta;
    double m_rlim = 100.0;
    bool m_external;
    Finite m_f;
};

// The line from lineStart to the corner c, the arc leaving c about centre with radius R and
// the local tangents (plane directions) at its start, end and three quarters.
std::optional<TangentFillet> lineArcCore(const Vec2& lineStart, const Vec2& c, const Vec2& arcCentre, double R,
    const Vec2& ts, const Vec2& te, const Vec2& t75, double delta, double rlim)
{
    const Vec2 along = c - lineStart;
    const double L = tfNorm(along);
    if (!(L > 0.0) || !(R > 0.0))
        return std::nullopt;
    Frame frame { c, along / L, false };
    LineArcInput in;
    in.w = frame.toLocal(lineStart).x;
    const Vec2 b = frame.toLocal(arcCentre);
    in.bx = b.x;
    in.by = b.y;
    in.R = R;
    in.ts = frame.direction(ts);
    in.te = frame.direction(te);
    in.t75 = frame.direction(t75);
    const bool mirrored = in.ts.y < 0.0;
    if (mirrored) {
        in.by = -in.by;
        in.ts.y = -in.ts.y;
        in.te.y = -in.te.y;
        in.t75.y = -in.t75.y;
    }
    LineArcSolver solver(in, delta);
    solver.setRadiusLimit(rlim);
    const std::optional<LineArcResult> r = solver.solve(mirrored);
    if (!r)
        return std::nullopt;
    const double u = solver.U(r->r);
    if (solver.failed())
        return std::nullopt;
    Vec2 m(u, r->r);
    if (mirrored)
        m.y = -m.y;
    TangentFillet out;
    out.centre = frame.toPlan(m);
    out.p1 = frame.toPlan(Vec2(u, 0.0));
    const Vec2 toM = out.centre - arcCentre;
    const double n = tfNorm(toM);
    if (!(n > 0.0))
        return std::nullopt;
    out.p2 = arcCentre + toM * (R / n);
    out.radius = r->r;
    out.consumed1 = r->lineConsumed;
    out.consumed2 = r->arcConsumed;
    return out;
}

std::optional<TangentFillet> lineArc(const Ulv::Elem& line, const Ulv::Elem_Arc& arc, double delta, double rlim)
{
    const double span = arc.length();
    return lineArcCore(tfPlan(line.getStartPnt()), tfPlan(line.getEndPnt()), arc.centre(), arcRadius(arc),
        tfUnit(arc.getStartDir()), tfUnit(arc.getEndDir()), unitTangentAt(arc, arc.bPar() + 0.75 * span), delta, rlim);
}

// The arc into the corner and the line out of it, solved as the line (reversed) into the corner
// and the arc (reversed) out of it.
std::optional<TangentFillet> arcLine(const Ulv::Elem_Arc& arc, const Ulv::Elem& line, double delta, double rlim)
{
    const double span = arc.length();
    // Walking the arc backwards from the corner: its tangents turn round.
    const Vec2 ts = tfUnit(arc.getEndDir()) * -1.0;
    const Vec2 te = tfUnit(arc.getStartDir()) * -1.0;
    const Vec2 t75 = unitTangentAt(arc, arc.bPar() + 0.25 * span) * -1.0;
    std::optional<TangentFillet> r = lineArcCore(
        tfPlan(line.getEndPnt()), tfPlan(line.getStartPnt()), arc.centre(), arcRadius(arc), ts, te, t75, delta, rlim);
    if (!r)
        return std::nullopt;
    TangentFillet out = *r;
    out.p1 = r->p2;
    out.p2 = r->p1;
    out.consumed1 = r->consumed2;
    out.consumed2 = r->consumed1;
    return out;
}

// ---------------------------------------------------------------- arc-arc

std::optional<TangentFillet> arcArc(const Ulv::Elem_Arc& e1, const Ulv::Elem_Arc& e2, double delta, double rlim)
{
    Finite f;
    const Vec2 c1 = e1.centre();
    const Vec2 c2 = e2.centre();
    const Vec2 between = c2 - c1;
    const double t = tfNorm(between);
    if (!(t > 0.0))
        return std::nullopt;
    Frame frame { c1, between / t, !e1.isCcw() };
    double g = arcRadius(e1);
    double h = arcRadius(e2);
    if (!(g > 0.0) || !(h > 0.0))
        return std::nullopt;
    const Vec2 s1 = frame.toLocal(tfPlan(e1.getStartPnt()));
    const Vec2 corner = frame.toLocal(tfPlan(e1.getEndPnt()));
    const Vec2 p25 = frame.toLocal(pointAt(e1, e1.bPar() + 0.25 * e1.length()));
    const Vec2 e2end = frame.toLocal(tfPlan(e2.getEndPnt()));
    const Vec2 p75 = frame.toLocal(pointAt(e2, e2.bPar() + 0.75 * e2.length()));
    const Vec2 k1 = frame.direction(tfUnit(e1.getEndDir()));
    const Vec2 k2 = frame.direction(tfUnit(e2.getStartDir()));
    if (!tfFinite(p25) || !tfFinite(p75))
        return std::nullopt;
    const bool left = tfCross(k1, k2) > 0.0;
    const double xc = corner.x;
    const double yc = corner.y;
    std::optional<double> cap;
    if (left) {
        if (yc >= 0.0) {
            cap = (g + h - t) / 2.0;
        }
        else {
            cap = (g - h + t) / 2.0;
            h = -h;
        }
    }
    else {
        if (yc >= 0.0)
            cap = (g + h + t) / 2.0;
        else
            h = -h;
        g = -g;
    }
    double r = rlim;
    if (cap && *cap > 0.0 && r > *cap)
        r = *cap;
    bool a1 = false;
    bool a2 = false;
    const double X = (h + g) * (g - h);
    const double Z = (h + g) * (h - g);
    const auto A = [&](double x) { return f.divide((t - 2.0 * x) * t + X, 2.0 * (g - h - f.divide(t * x, g))); };
    const auto B
        = [&](double x) { return f.divide((t - 2.0 * (t - x)) * t + Z, 2.0 * ((h - g) - f.divide((t - x) * t, h))); };
    const auto lowers = [&](double v) { return v > 0.0 && v < r; };
    if (s1.y * yc > 0.0) {
        if (const double v = A(s1.x); lowers(v)) {
            r = v;
            a1 = true;
        }
    }
    if (e2end.y * yc > 0.0) {
        if (const double v = B(e2end.x); lowers(v)) {
            r = v;
            a1 = false;
            a2 = true;
        }
    }
    if (a1 && p75.y * yc > 0.0) {
        if (const double v = B(p75.x); v > 0.0 && v < r)
            a1 = false;
    }
    bool skipTen = false;
    double v25 = 0.0;
    if ((a2 || (!a1 && !a2)) && p25.y * yc > 0.0 && lowers(v25 = A(p25.x))) {
        r = v25;
        a2 = false;
    }
    else if (a2) {
        skipTen = true;
    }
    if (!skipTen && p75.y * yc > 0.0) {
        if (const double v = B(p75.x); lowers(v)) {
            r = v;
            a1 = false;
        }
    }
    const auto centreFor = [&](double radius, bool negativeAtZero) {
        const double x = f((g + h - 2.0 * radius) * (g - h) / (2.0 * t) + t / 2.0);
        double y = std::sqrt(std::max(0.0, (g - radius) * (g - radius) - x * x));
        if (negativeAtZero ? yc <= 0.0 : yc < 0.0)
            y = -y;
        return Vec2(x, y);
    };
    Vec2 m = centreFor(r, true);
    const auto deviationOf = [&](double radius, const Vec2& centre) { return tfNorm(centre - corner) - radius; };
    if (deviationOf(r, m) > delta) {
        a1 = false;
        a2 = false;
        r = tangentFilletNewton(r, true, [&](double radius) {
            Vec2 c = centreFor(radius, false);
            const double D = tfNorm(c - corner);
            const double e = D - radius - delta;
            if (std::fabs(c.y) < 0.01)
                c.y = yc <= 0.0 ? -0.01 : 0.01;
            const double q = (h - g) / t;
            const double slope = f.divide((-(c.x * q + g - radius) / c.y) * (c.y - yc) + q * (c.x - xc), D) - 1.0;
            return FilletNewtonProbe { e, slope };
        });
        m = centreFor(r, true);
    }
    if (f.bad)
        return std::nullopt;
    const double mn = tfNorm(m);
    const Vec2 toM2 = m - Vec2(t, 0.0);
    const double mn2 = tfNorm(toM2);
    if (!(mn > 0.0) || !(mn2 > 0.0))
        return std::nullopt;
    TangentFillet out;
    out.centre = frame.toPlan(m);
    out.p1 = frame.toPlan(m * (std::fabs(g) / mn));
    out.p2 = frame.toPlan(Vec2(t, 0.0) + toM2 * (std::fabs(h) / mn2));
    out.radius = r;
    out.consumed1 = a1;
    out.consumed2 = a2;
    return out;
}

// ---------------------------------------------------------------- the check

// The unit tangent of e at the plan point p on it (its carrier for a line, its circle for an arc).
Vec2 tangentThrough(const Ulv::Elem& e, const Vec2& p)
{
    if (const auto* a = dynamic_cast<const Ulv::Elem_Arc*>(&e)) {
        const Vec2 radial = p - a->centre();
        const double n = tfNorm(radial);
        if (!(n > 0.0))
            return Vec2(0.0, 0.0);
        const Vec2 u = radial / n;
        return a->isCcw() ? Vec2(-u.y, u.x) : Vec2(u.y, -u.x);
    }
    const Vec2 d = tfPlan(e.getEndPnt()) - tfPlan(e.getStartPnt());
    const double n = tfNorm(d);
    return n > 0.0 ? d / n : d;
}

// Where p lies along e from its start, as a fraction of the element: 0 at the start, 1 at the
// end; for an arc the swept angle in its direction over the whole sweep.
double fractionAlong(const Ulv::Elem& e, const Vec2& p)
{
    const Vec2 s = tfPlan(e.getStartPnt());
    const Vec2 end = tfPlan(e.getEndPnt());
    if (const auto* a = dynamic_cast<const Ulv::Elem_Arc*>(&e)) {
        const Vec2 c = a->centre();
        const auto sweepTo = [&](const Vec2& q) {
            double phi = std::atan2(tfCross(s - c, q - c), tfDot(s - c, q - c));
            if (!a->isCcw())
                phi = -phi;
            if (phi < 0.0)
                phi += 2.0 * std::numbers::pi;
            return phi;
        };
        const double total = sweepTo(end);
        double phi = sweepTo(p);
        // Within a hair of the start the angle may wrap round to a full turn.
        if (phi > total && 2.0 * std::numbers::pi - phi < 1e-9)
            phi = 0.0;
        return total > 0.0 ? phi / total : std::nan("");
    }
    const Vec2 d = end - s;
    const double l2 = tfDot(d, d);
    return l2 > 0.0 ? tfDot(p - s, d) / l2 : std::nan("");
}

// The fillet's own direction at p, leaving or entering the arc about m turning as ccw says.
Vec2 filletTangent(const TangentFillet& fillet, const Vec2& p)
{
    const Vec2 radial = p - fillet.centre;
    const double n = tfNorm(radial);
    if (!(n > 0.0))
        return Vec2(0.0, 0.0);
    const Vec2 u = radial / n;
    return fillet.ccw ? Vec2(-u.y, u.x) : Vec2(u.y, -u.x);
}

double angleBetween(const Vec2& a, const Vec2& b)
{
    return std::fabs(std::atan2(tfCross(a, b), tfDot(a, b)));
}

bool accepted(const Ulv::Elem& e1, const Ulv::Elem& e2, TangentFillet& fillet, double delta)
{
    if (!tfFinite(fillet.centre) || !tfFinite(fillet.p1) || !tfFinite(fillet.p2) || !std::isfinite(fillet.radius))
        return false;
    if (!(fillet.radius > kMinTangentFilletRadius))
        return false;
    // The arc turns from e1's direction at p1 towards its centre.
    const Vec2 along1 = tangentThrough(e1, fillet.p1);
    fillet.ccw = tfCross(along1, fillet.centre - fillet.p1) > 0.0;
    const double tolerance = 1e-9 * std::max(1.0, fillet.radius);
    if (std::fabs(tfNorm(fillet.p1 - fillet.centre) - fillet.radius) > tolerance * 1e3
        || std::fabs(tfNorm(fillet.p2 - fillet.centre) - fillet.radius) > tolerance * 1e3)
        return false;
    if (angleBetween(filletTangent(fillet, fillet.p1), along1) > kTangentFilletAngleTolerance
        || angleBetween(filletTangent(fillet, fillet.p2), tangentThrough(e2, fillet.p2)) > kTangentFilletAngleTolerance)
        return false;
    const Vec2 corner = tfPlan(e1.getEndPnt());
    if (tfNorm(corner - fillet.centre) - fillet.radius > delta + kTangentFilletDeviationTolerance)
        return false;
    // Each tangent point lies on its element: the remainders keep a length of zero or more.
    const double f1 = fractionAlong(e1, fillet.p1);
    const double f2 = fractionAlong(e2, fillet.p2);
    constexpr double kSlack = 1e-9;
    if (!(f1 >= -kSlack && f1 <= 1.0 + kSlack) || !(f2 >= -kSlack && f2 <= 1.0 + kSlack))
        return false;
    return true;
}

// The remainder of e from its start to p (tail false) or from p to its end, or nothing when
// consumed. keepFarHeight: the far end keeps its height, else it goes to 0 too.
std::unique_ptr<Ulv::Elem> remainder(const Ulv::Elem& e, const Vec2& p, bool tail, bool keepFarHeight)
{
    std::unique_ptr<Ulv::Elem> out = e.cloneUnique();
    if (tail) {
        out->setStartPnt(p, false);
        out->setStartZ(0.0);
        if (!keepFarHeight)
            out->setEndZ(0.0);
    }
    else {
        out->setEndPnt(p, false);
        out->setEndZ(0.0);
        if (!keepFarHeight)
            out->setStartZ(0.0);
    }
    out->update();
    return out;
}

} // namespace tangent_fillet
} // namespace

using namespace tangent_fillet;

double tangentFilletNewton(double r0, bool oneSided, const std::function<FilletNewtonProbe(double)>& probe)
{
    const auto stepFrom = [&](double r, const FilletNewtonProbe& p, double top) {
        const double step = p.error / p.slope;
        return std::max(std::min(r - std::min(step, 0.9 * r), top), kMinTangentFilletRadius);
    };
    double r = r0;
    bool converged = false;
    for (int32_t i = 0; i < kTangentFilletNewtonSteps; ++i) {
        const FilletNewtonProbe p = probe(r);
        if (!std::isfinite(p.error))
            return r0;
        if (oneSided ? p.error < 0.01 : std::fabs(p.error) < 0.01) {
            converged = true;
            break;
        }
        // Where the slope is not defined (the radius at its cap) a small step off it comes first.
        if (!std::isfinite(p.slope)) {
            r = std::max(r * (1.0 - 1e-6), kMinTangentFilletRadius);
            continue;
        }
        r = stepFrom(r, p, r0);
        if (!std::isfinite(r))
            return r0;
    }
    if (!converged)
        return r0;
    // Good to 0.01 of the deviation; a fillet must not pass farther from the corner than asked,
    // so a radius just above is taken down until it is within.
    const double convergedRadius = r;
    for (int32_t i = 0; i < kTangentFilletNewtonSteps; ++i) {
        const FilletNewtonProbe p = probe(r);
        if (!std::isfinite(p.error) || !std::isfinite(p.slope))
            return convergedRadius;
        if (p.error <= 1e-9)
            break;
        const double next = stepFrom(r, p, convergedRadius);
        if (!std::isfinite(next))
            break;
        r = next;
    }
    return r;
}

std::optional<TangentFillet> solveTangentFillet(
    const Ulv::Elem& e1, const Ulv::Elem& e2, double deviation, double radiusLimit)
{
    if (!std::isfinite(deviation) || !std::isfinite(radiusLimit) || !(radiusLimit > 0.0) || deviation < 0.0)
        return std::nullopt;
    if (!(e1.planLength() > 0.0) || !(e2.planLength() > 0.0))
        return std::nullopt;
    // The pair must meet and turn: a corner that is connected, not tangential and not reversed.
    if (tfNorm(tfPlan(e1.getEndPnt()) - tfPlan(e2.getStartPnt())) > 1e-4)
        return std::nullopt;
    if (!(std::fabs(tfCross(tfUnit(e1.getEndDir()), tfUnit(e2.getStartDir()))) >= 1e-3))
        return std::nullopt;
    const auto* a1 = dynamic_cast<const Ulv::Elem_Arc*>(&e1);
    const auto* a2 = dynamic_cast<const Ulv::Elem_Arc*>(&e2);
    std::optional<TangentFillet> out;
    if (e1.isLine() && e2.isLine())
        out = lineLine(e1, e2, deviation, radiusLimit);
    else if (e1.isLine() && e2.isArc() && a2)
        out = lineArc(e1, *a2, deviation, radiusLimit);
    else if (e1.isArc() && a1 && e2.isLine())
        out = arcLine(*a1, e2, deviation, radiusLimit);
    else if (e1.isArc() && e2.isArc() && a1 && a2)
        out = arcArc(*a1, *a2, deviation, radiusLimit);
    if (!out || !accepted(e1, e2, *out, deviation))
        return std::nullopt;
    return out;
}

Ulv::Contour::ElemIterator nextInRing(Ulv::Contour& contour, Ulv::Contour::ElemIterator position)
{
    Ulv::Contour::ElemIterator next = position;
    next.next();
    if (next.atEnd())
        next = contour.begin();
    return next;
}

bool buildTangentFillet(Ulv::Contour& contour, Ulv::Contour::ElemIterator first, double deviation, double radiusLimit)
{
    if (!first.isValid() || !contour.holds(first) || contour.elementCount() < 2)
        return false;
    Ulv::Contour::ElemIterator second = nextInRing(contour, first);
    if (second.current() == first.current() || !*first.element() || !*second.element())
        return false;
    const Ulv::Elem& e1 = **first;
    const Ulv::Elem& e2 = **second;
    const std::optional<TangentFillet> fillet = solveTangentFillet(e1, e2, deviation, radiusLimit);
    if (!fillet)
        return false;
    // Line-line corners lose their heights altogether; the other cases keep the far ends'.
    const bool keepFar = !(e1.isLine() && e2.isLine());
    std::unique_ptr<Ulv::Elem> rest1 = fillet->consumed1 ? nullptr : remainder(e1, fillet->p1, false, keepFar);
    std::unique_ptr<Ulv::Elem> rest2 = fillet->consumed2 ? nullptr : remainder(e2, fillet->p2, true, keepFar);
    Ulv::Elem_Arc arc(Ulv::Vec3(fillet->p1.x, fillet->p1.y, 0.0), Ulv::Vec3(fillet->p2.x, fillet->p2.y, 0.0),
        fillet->centre, fillet->ccw);
    arc.setColor(e1.color());
    std::vector<const Ulv::Elem*> pieces;
    if (rest1)
        pieces.push_back(rest1.get());
    pieces.push_back(&arc);
    if (rest2)
        pieces.push_back(rest2.get());
    const bool wraps = second.current() == contour.begin().current();
    if (!wraps) {
        Ulv::Contour::ElemIterator at = first;
        contour.removeElementAt(at);
        contour.removeElementAt(at);
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
            contour.insertElement(at, **it);
        return true;
    }
    // The corner lies between the last element and the first: the remainder of the first element
    // stays in front, the rest goes to the end.
    Ulv::Contour::ElemIterator at = first;
    contour.removeElementAt(at);
    Ulv::Contour::ElemIterator head = contour.begin();
    contour.removeElementAt(head);
    if (rest2) {
        Ulv::Contour::ElemIterator front = contour.begin();
        contour.insertElement(front, *rest2);
    }
    if (rest1)
        contour.appendElement(*rest1);
    contour.appendElement(arc);
    return true;
}

} // namespace TqnSD
