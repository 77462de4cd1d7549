/*
 * Computes how radius, linear and angle dimensions look and turns that into lines, triangles,
 * distances and extents. A layout function works in plane coordinates, dividing the style's screen
 * sizes by the scale, and fills a DimLayout with segments, arrow heads, a text anchor and, for
 * crossing arms, an arc. dimHitTest, dimExtendBox and dimDraw then walk that one structure and
 * carry its points through the transform, so they need the scale the layout was made with. The
 * style from DimStyle::current() is shared state, read while laying out and again while placing
 * glyphs, so it must not change between the two. The last functions work apart from layouts and
 * test whether a contour still holds the points or arms a dimension refers to.
 */
#include "measurement/MsrDimGeometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "base/Numbers.h"
#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "base/geometry/ElemArc.h"
#include "base/text/StrokeFont.h"

namespace TqnSD {

namespace {

Ulv::Vec2 unit(const Ulv::Vec2& v)
{
    Ulv::Vec2 u(v.x, v.y);
    Ulv::normalize2D(u);
    return u;
}

double dot(const Ulv::Vec2& a, const Ulv::Vec2& b)
{
    return a.x * b.x + a.y * b.y;
}

// Positive when b lies counterclockwise of a: (1,0) with (0,1) gives 1. The angle layout orders
// its arms and sorts the text position by this sign.
double cross(const Ulv::Vec2& a, const Ulv::Vec2& b)
{
    return a.x * b.y - a.y * b.x;
}

Ulv::Vec2 leftNormal(const Ulv::Vec2& d)
{
    return Ulv::Vec2(-d.y, d.x);
}

Ulv::Vec2 rotated(const Ulv::Vec2& v, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    return Ulv::Vec2(c * v.x - s * v.y, s * v.x + c * v.y);
}

Ulv::Vec3 toView(const Ulv::Trf3& t, const Ulv::Vec2& p)
{
    return t * Ulv::Vec3(p.x, p.y, 0.0);
}

// Widens char by char without decoding, which suffices for the ASCII texts the formatters here
// produce.
std::u16string widen(std::string_view text)
{
    return std::u16string(text.begin(), text.end());
}

// Plane units: a text size of 12 at scale 4 gives 3, which the view enlarges back to 12. The
// division needs a scale other than zero.
double textHeight(double scale)
{
    return static_cast<double>(DimStyle::current().textSize) / scale;
}

// Baseline offset across the text direction for the style's text placement.
double baseline(double h)
{
    // The offset runs along the left normal of the text. For glyphs one height tall, 0 hangs the
    // text 0.1 h below the line, 1 centres it on the line and 2 lifts it 0.1 h above.
    switch (DimStyle::current().textPos) {
    case 0:
        return -1.1 * h;
    case 1:
        return -0.5 * h;
    case 2:
        return 0.1 * h;
    default:
        return 0.0;
    }
}

// Calls f with character index, point index, pen-up flag and plane position for each stroke point
// of the text. Glyph data is in hundredths of the text height; direction must have unit length, or
// the text is stretched.
template <class F>
void forEachGlyphPoint(double scale, const Ulv::Vec2& anchor, const Ulv::Vec2& direction, std::string_view text, F f)
{
    const double h = textHeight(scale);
    const double spacing = static_cast<double>(DimStyle::current().textSpacing) - 1.0;
    const Ulv::Vec2 n = leftNormal(direction);
    const double base = baseline(h);
    double start = 0.0;
    double previous = 0.0;
    for (size_t i = 0; i < text.size(); ++i) {
        const DimGlyph& g = StrokeFont::glyph(static_cast<unsigned char>(text[i]));
        const double w = g.width / 100.0 * h;
        // The extra gap is the spacing share of the mean of both widths. With textSpacing 1.2
        // (spacing 0.2) and widths 10 and 20, the second glyph starts at 10 + 0.2 * 15 = 13.
        if (i > 0)
            start += previous + spacing * 0.5 * (previous + w);
        for (int32_t k = 0; k < g.count; ++k) {
            const double lx = start + g.x(k) / 100.0 * h;
            const double ly = base + g.y(k) / 100.0 * h;
            f(i, k, g.penUp(k), anchor + direction * lx + n * ly);
        }
        previous = w;
    }
}

// The largest double has 309 digits before the point; with sign, point and the at most 18 decimals
// the callers ask for, it fits in 400 characters. If the conversion fails, nothing is appended.
void appendFixed(std::string& out, double value, int decimals)
{
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (r.ec == std::errc())
        out.append(buf, r.ptr);
}

} // namespace

// Created on first use and handed out by reference, so a change made through it affects all later
// layouts and text placement.
DimStyle& DimStyle::current()
{
    static DimStyle style;
    return style;
}

// A precision of zero or more is the number of decimals; a negative one selects inches in
// sixteenths. A value that is not finite gives an empty text, which the text functions below skip.
std::string formatDimValue(double value, int16_t precision)
{
    std::string out;
    if (!std::isfinite(value))
        return out;
    if (precision >= 0) {
        appendFixed(out, value, std::min<int>(precision, 18));
        return out;
    }
    // Rounds to the nearest sixteenth: for 2.375 whole is 2 and n is floor(6.5) = 6, which is
    // reduced to 3/8 and written as 2 3/8 with the inch mark.
    double whole = std::floor(value);
    double n = std::floor((value - whole) * 16.0 + 0.5);
    // A fraction that rounds up to 16/16 must carry: 0.99 gives n = 16 and becomes 1, not 16/16.
    if (n > 15.0) {
        whole += 1.0;
        n = 0.0;
    }
    int num = static_cast<int>(n);
    int den = 16;
    // Halves until the numerator is odd. Starting from at most 15, that takes no more than three
    // rounds (8/16 to 1/2), so the bound of 6 is not reached.
    for (int i = 0; i < 6 && num != 0 && num % 2 == 0; ++i) {
        num /= 2;
        den /= 2;
    }
    const bool wholeWritten = !Ulv::exactlyEqual(whole, 0.0);
    if (wholeWritten)
        appendFixed(out, whole, 0);
    if (num != 0) {
        if (wholeWritten)
            out += ' ';
        out += std::to_string(num);
        out += '/';
        out += std::to_string(den);
    }
    // A value that rounds to zero has written neither a whole nor a fraction, so it stays empty
    // and gets no inch mark.
    if (!out.empty())
        out += '"';
    return out;
}

// Angles have no fraction form, so the negative precision that selects inches falls back to one
// decimal. The closing letter o serves as the degree ring.
std::string formatDimAngle(double degrees, int16_t precision)
{
    std::string out;
    appendFixed(out, degrees, precision < 0 ? 1 : std::min<int>(precision, 18));
    out += 'o';
    return out;
}

// Passes on the same textSpacing - 1 that forEachGlyphPoint uses; change both together, since the
// layouts reserve room for the glyphs by this width.
double dimTextWidth(std::string_view text, double scale)
{
    const DimStyle& s = DimStyle::current();
    return StrokeFont::textWidth(
        widen(text), scale, static_cast<double>(s.textSize), static_cast<double>(s.textSpacing) - 1.0);
}

void drawDimText(const Ulv::Trf3& t, double scale, const Ulv::Vec2& anchor, const Ulv::Vec2& direction,
    std::string_view text, MsrDimPainter& painter)
{
    // Written as a negated comparison so that a NaN scale is refused too; it guards the division
    // in textHeight.
    if (!(scale >= 1e-8) || text.empty())
        return;
    Ulv::Vec3 pen;
    forEachGlyphPoint(scale, anchor, direction, text, [&](size_t, int32_t k, bool up, const Ulv::Vec2& p) {
        const Ulv::Vec3 v = toView(t, p);
        // The first point of a glyph only places the pen, whatever its flag, so no stroke joins
        // one character to the next.
        if (k > 0 && !up)
            painter.drawLine(pen, v);
        pen = v;
    });
}

// Measures to the stroke points of the glyphs, not to the strokes between them. The distance is in
// view coordinates, while nearest is returned in plane coordinates. Both outputs stay untouched
// when the result is false.
bool dimTextHitTest(const Ulv::Trf3& t, double scale, const Ulv::Vec2& anchor, const Ulv::Vec2& direction,
    std::string_view text, const Ulv::Vec3& query, double& distance, Ulv::Vec2& nearest)
{
    if (!(scale >= 1e-8) || text.empty())
        return false;
    bool any = false;
    forEachGlyphPoint(scale, anchor, direction, text, [&](size_t, int32_t, bool, const Ulv::Vec2& p) {
        const Ulv::Vec3 v = toView(t, p);
        const double d = std::hypot(v.x - query.x, v.y - query.y);
        if (!any || d < distance) {
            distance = d;
            nearest = p;
            any = true;
        }
    });
    return any;
}

// parameter is the position of the nearest point from a (0) to b (1). For a = (0,0), b = (10,0),
// the point (4,3) gives 0.4 and distance 3; (13,4) projects beyond b and gives 1 and distance 5. A
// segment shorter than 1e-4 counts as the point a, which avoids dividing by its length.
double pointSegmentDistance(const Ulv::Vec2& a, const Ulv::Vec2& b, const Ulv::Vec2& p, double& parameter)
{
    const Ulv::Vec2 d = b - a;
    const double len = d.length();
    if (len < 1e-4) {
        parameter = 0.0;
        return p.distance(a);
    }
    const Ulv::Vec2 u = d / len;
    const double along = dot(p - a, u);
    if (along < 0.0) {
        parameter = 0.0;
        return p.distance(a);
    }
    if (along > len) {
        parameter = 1.0;
        return p.distance(b);
    }
    parameter = along / len;
    return std::fabs(cross(u, p - a));
}

// Turns text that would read leftwards or straight down by half a turn while keeping its span:
// anchor (10,0), direction (-1,0) and width 4 become (6,0) and (1,0). The 0.01 margin settles
// near-vertical text: straight up stays, straight down is turned. The width must be that of the
// final text.
void makeTextReadable(double textWidth, Ulv::Vec2& anchor, Ulv::Vec2& direction)
{
    const double dx = direction.x;
    const double dy = direction.y;
    if ((dy > 0.0 && dx > -0.01) || (dy <= 0.0 && dx > 0.01))
        return;
    anchor = anchor + direction * textWidth;
    direction = Ulv::Vec2(-dx, -dy, direction.isDerivative);
}

// Points form consecutive pairs. Those beyond the capacity are dropped silently, so a layout that
// gains segments needs a matching segmentCapacity.
void DimLayout::addSegment(const Ulv::Vec2& a, const Ulv::Vec2& b)
{
    const int32_t cap = std::min(segmentCapacity, MaxSegmentPoints);
    if (segmentPointCount < cap)
        segmentPoints[static_cast<size_t>(segmentPointCount++)] = a;
    if (segmentPointCount < cap)
        segmentPoints[static_cast<size_t>(segmentPointCount++)] = b;
}

// d is the unit direction in which the head points. For tip (10,0), d (1,0), length 3 and width 2
// at scale 1 the base corners are (7,1) and (7,-1). A head is stored whole or not at all, as
// dimDraw reads the points in threes.
void DimLayout::addArrowHead(const Ulv::Vec2& tip, const Ulv::Vec2& d, double scale)
{
    if (arrowPointCount + 3 > MaxArrowPoints)
        return;
    const DimStyle& s = DimStyle::current();
    const Ulv::Vec2 n = leftNormal(d);
    const double length = static_cast<double>(s.arrowLength) / scale;
    const double half = static_cast<double>(s.arrowWidth) / 2.0 / scale;
    arrowPoints[static_cast<size_t>(arrowPointCount++)] = tip;
    arrowPoints[static_cast<size_t>(arrowPointCount++)] = tip - d * length + n * half;
    arrowPoints[static_cast<size_t>(arrowPointCount++)] = tip - d * length - n * half;
}

// ---- radius ----

double dimRadiusValue(const DimRadiusGeometry& g)
{
    return g.point.distance(g.centre);
}

DimLayout layoutRadiusDimension(const DimRadiusGeometry& g, double scale)
{
    DimLayout l;
    l.segmentCapacity = 6;
    const DimStyle& s = DimStyle::current();
    const double e = static_cast<double>(s.extend) / scale;
    const double a = static_cast<double>(s.arrowLength) / scale;
    const double t = static_cast<double>(s.textGap) / scale;

    Ulv::Vec2 u = g.point - g.centre;
    const double r = u.length();
    // With the point on the centre u stays the zero vector, which avoids a division by zero;
    // offsets along it then vanish.
    if (r > 0.0)
        u = u / r;
    l.text = "R" + formatDimValue(dimRadiusValue(g), s.precision);
    const double w = dimTextWidth(l.text, scale);
    const double H = e + a;
    const double I = H + t;
    const double K = dot(g.textPos - g.centre, u);
    const bool centred = s.textPos == 1;

    if (r - I > 0.0 && r - I < K && K < r) {
        l.addSegment(g.point, g.point - u * (centred ? H : I + w));
        l.direction = Ulv::Vec2(-u.x, -u.y, true);
        l.anchor = g.point - u * I;
        l.addArrowHead(g.point, u, scale);
    }
    else {
        // Reached for text beyond the arc, for text deep inside it and for a radius too short for
        // arrow and gap. In the example above, K = 12 bends the leader at 13 and K = 3 bends it at
        // 7.
        const bool outside = !(K < r);
        const Ulv::Vec2 q = outside ? g.point + u * H : g.point - u * H;
        // From the bend the leader runs horizontally, towards the side of the arc point on which
        // the text was placed.
        const Ulv::Vec2 h = g.point.x > g.textPos.x ? Ulv::Vec2(-1, 0, true) : Ulv::Vec2(1, 0, true);
        l.addSegment(g.point, q);
        l.addSegment(q, q + h * (centred ? e : e + t + w));
        l.direction = h;
        l.anchor = q + h * (e + t);
        // The tip sits on the arc in both cases; the head points back at the arc from outside and
        // outwards from inside.
        l.addArrowHead(g.point, outside ? Ulv::Vec2(-u.x, -u.y) : u, scale);
    }
    makeTextReadable(w, l.anchor, l.direction);
    return l;
}

// ---- linear ----

double dimLinearValue(const DimLinearGeometry& g)
{
    // Length of p1-p2 projected on the direction, which must be a unit vector: (0,0) to (3,4)
    // along (1,0) measures 3, not 5.
    return std::fabs(dot(g.p2 - g.p1, g.direction));
}

DimLayout layoutLinearDimension(const DimLinearGeometry& g, double scale)
{
    DimLayout l;
    const DimStyle& s = DimStyle::current();
    const double gap = static_cast<double>(s.gap) / scale;
    const double e = static_cast<double>(s.extend) / scale;
    const double a = static_cast<double>(s.arrowLength) / scale;
    const double t = static_cast<double>(s.textGap) / scale;
    const bool centred = s.textPos == 1;

    // From here on d runs from p1 towards p2, so that D is not negative and d2 lies opposite p2.
    // The positions before, between and after below depend on this.
    Ulv::Vec2 d(g.direction.x, g.direction.y, true);
    if (dot(g.p2 - g.p1, g.direction) < 0.0)
        d = Ulv::Vec2(-d.x, -d.y, true);
    const Ulv::Vec2 n = leftNormal(d);
    const double D = dimLinearValue(g);

    const double B = dot(g.textPos - g.p1, n);
    const Ulv::Vec2 d1 = g.p1 + n * B;
    const Ulv::Vec2 d2 = d1 + d * D;

    const auto extension = [&](const Ulv::Vec2& p, double b) {
        // b is the signed distance from the measured point to the dimension line. With gap 1 and
        // extend 2, b = 10 draws from 1 to 12 and b = -10 from -1 to -12. A gap longer than the
        // whole line is given up, since the line would otherwise run backwards.
        const double b2 = b < 0.0 ? b - e : b + e;
        double o = b2 < 0.0 ? -gap : gap;
        if (std::fabs(o) > std::fabs(b2))
            o = 0.0;
        l.addSegment(p + n * o, p + n * b2);
    };
    extension(g.p1, B);
    extension(g.p2, dot(g.textPos - g.p2, n));

    l.text = formatDimValue(D, s.precision);
    const double w = dimTextWidth(l.text, scale);
    const double A = dot(g.textPos - g.p1, d);
    const double W = w + 2.0 * t;
    // 0 puts the text before d1, 1 between the ends and 2 after d2. With text width 8 and gap 1, W
    // is 10: a length of 20 has room (10 < 18), a length of 12 has not (10 < 10 fails), and the
    // text moves out at the end nearer to its position.
    int mode;
    if (A < 0.0)
        mode = 0;
    else if (A > D)
        mode = 2;
    else if (W < D - 2.0 * t)
        mode = 1;
    else
        mode = D / 2.0 > A ? 0 : 2;

    if (mode == 1 && centred) {
        // Centred text interrupts the line. R is what remains for both halves, so the arrows go
        // inside when each half can hold one: length 20 less W = 10 leaves two pieces of 5.
        const double R = D - W;
        l.addSegment(d1, d1 + d * (R / 2.0));
        l.addSegment(d2 - d * (R / 2.0), d2);
        l.arrowsInside = R >= 2.0 * a;
    }
    else {
        l.addSegment(d1, d2);
        l.arrowsInside = false;
    }

    const double U = 2.0 * a;
    // Tails of outside arrows are two arrow lengths long. The one on the text's side also runs
    // under the text, unless the text is centred on the line and would be struck through.
    const double U2 = centred ? U : U + t + w;
    if (mode == 0) {
        l.addSegment(d1 - d * U2, d1);
        l.addSegment(d2, d2 + d * U);
        l.anchor = d1 - d * (U + t + w);
    }
    else if (mode == 1) {
        l.anchor = (d1 + d2) / 2.0 - d * (w / 2.0);
        if (!l.arrowsInside) {
            l.addSegment(d1 - d * U, d1);
            l.addSegment(d2, d2 + d * U);
        }
    }
    else {
        l.addSegment(d1 - d * U, d1);
        l.addSegment(d2, d2 + d * U2);
        l.anchor = d2 + d * (U + t);
    }
    l.direction = d;

    const Ulv::Vec2 minusD(-d.x, -d.y, true);
    // The tips stay on the extension lines either way; inside heads point apart, outside heads
    // point at each other.
    if (l.arrowsInside) {
        l.addArrowHead(d1, minusD, scale);
        l.addArrowHead(d2, d, scale);
    }
    else {
        l.addArrowHead(d1, d, scale);
        l.addArrowHead(d2, minusD, scale);
    }
    makeTextReadable(w, l.anchor, l.direction);
    return l;
}

// ---- angle ----

Ulv::Vec2 dimAngleVertex(const DimAngleGeometry& g)
{
    // Intersects the line of arm 2 with that of arm 1 through the normal of arm 1. For p1 (0,0)
    // along (1,0) and p2 (5,3) along (0,1), den is 1 and t is -3, giving (5,0). Nearly parallel
    // arms yield a very distant vertex; layoutAngleDimension avoids this with its sine test.
    const Ulv::Vec2 q1 = leftNormal(g.p1Dir);
    const double den = dot(g.p2Dir, q1);
    if (Ulv::exactlyEqual(den, 0.0)) // parallel arms have no vertex
        return g.p2;
    const double t = -dot(g.p2 - g.p1, q1) / den;
    return g.p2 + g.p2Dir * t;
}

namespace {

// atan2 of two zeros depends on their signs and can return pi, so a vanishing vector is given the
// angle 0 explicitly.
double safeAtan2(double y, double x)
{
    if (std::fabs(y) < Ulv::kSmallestNormal && std::fabs(x) < Ulv::kSmallestNormal)
        return 0.0;
    return std::atan2(y, x);
}

// Returns the point of the arm's ray at arc radius m and adds an extension line when the arc
// misses the arm. For an arm from 10 to 30 with e = 1 and g = 2, m = 5 draws from 4 to 8 and m =
// 40 from 41 to 32. If the arc runs within the gap, the line reaches the arm's end instead.
Ulv::Vec2 armToArc(DimLayout& l, const Ulv::Vec2& v, double m, const Ulv::Vec2& a, const Ulv::Vec2& dir, double len,
    double e, double g)
{
    Ulv::Vec2 r = unit(a - v);
    double nearD = (a - v).length();
    // An arm that starts at the vertex gives no direction there, so its far end is used.
    if (nearD < 1e-4)
        r = unit(a + dir * len - v);
    double farD = std::max(0.0, dot(a + dir * len - v, r));
    if (nearD > farD)
        std::swap(nearD, farD);
    if (m < nearD)
        l.addSegment(v + r * std::max(m - e, 0.0), v + r * (m > nearD - g ? nearD : nearD - g));
    else if (m > farD)
        l.addSegment(v + r * (m + e), v + r * (m < farD + g ? farD : farD + g));
    return v + r * m;
}

} // namespace

DimLayout layoutAngleDimension(const DimAngleGeometry& geo, double scale)
{
    DimLayout l;
    const DimStyle& s = DimStyle::current();
    const double a = static_cast<double>(s.arrowLength) / scale;
    const double e = static_cast<double>(s.extend) / scale;
    const double g = static_cast<double>(s.gap) / scale;
    const double h = textHeight(scale);

    // The sine of the angle between the arms, provided both directions are unit vectors. Below
    // 0.001 a vertex would be too far off to carry an arc.
    if (std::fabs(geo.p2Dir.x * geo.p1Dir.y - geo.p2Dir.y * geo.p1Dir.x) >= 0.001) {
        l.hasArc = true;
        const Ulv::Vec2 v = dimAngleVertex(geo);
        const double m = (geo.textPos - v).length();
        Ulv::Vec2 e1 = armToArc(l, v, m, geo.p1, geo.p1Dir, geo.len1, e, g);
        Ulv::Vec2 e2 = armToArc(l, v, m, geo.p2, geo.p2Dir, geo.len2, e, g);
        Ulv::Vec2 u1 = unit(e1 - v);
        Ulv::Vec2 u2 = unit(e2 - v);
        // Orders the arms so that the arc runs counterclockwise from e1 to e2 through the angle
        // between them.
        if (cross(u1, u2) < 0.0) {
            std::swap(e1, e2);
            std::swap(u1, u2);
        }
        const Ulv::Vec2 b = unit(u1 + u2);
        bool farSide = false;
        // Text on the far side of the vertex asks for the reflex angle. Swapping the ends makes
        // the counterclockwise sweep go the long way round: arms at 0 and 90 degrees then give -90
        // + 360 = 270. Moving the text can thus change the measured value.
        if (dot(geo.textPos - v, b) < 0.0) {
            std::swap(e1, e2);
            std::swap(u1, u2);
            farSide = true;
        }
        l.arcCentre = v;
        l.arcStart = e1;
        l.sweep = safeAtan2(cross(u1, u2), dot(u1, u2));
        if (l.sweep < 0.0)
            l.sweep += 2.0 * std::numbers::pi;
        l.text = formatDimAngle(l.sweep * 180.0 / std::numbers::pi, s.precision);
        const double w = dimTextWidth(l.text, scale);

        l.arrowsInside = farSide || !((e2 - e1).length() < 3.0 * a);
        if (!l.arrowsInside) {
            l.addArrowHead(e1, Ulv::Vec2(-u1.y, u1.x), scale);
            l.addArrowHead(e2, Ulv::Vec2(u2.y, -u2.x), scale);
        }
        else {
            // A straight head along the tangent would leave the arc, so it is tilted by 0.4 of the
            // arc angle it covers: length 4 at radius 20 gives 0.2 / 2.5 = 0.08 rad. Text on the
            // vertex means radius 0 and no tilt.
            const double phi = m > 0.0 ? a / m / 2.5 : 0.0;
            l.addArrowHead(e1, rotated(Ulv::Vec2(u1.y, -u1.x), phi), scale);
            l.addArrowHead(e2, rotated(Ulv::Vec2(-u2.y, u2.x), -phi), scale);
        }

        const Ulv::Vec2 tp = geo.textPos - v;
        const Ulv::Vec2 t1(u1.y, -u1.x);
        const Ulv::Vec2 t2(-u2.y, u2.x);
        // t1 and t2 are the tangents leading out of the arc at its two ends; k is the length of
        // the tail that carries text placed beyond an end.
        const double k = l.arrowsInside ? a : 1.5 * a;
        int beyond = 0; // 1: beyond E1, 2: beyond E2
        if (farSide) {
            l.direction = Ulv::Vec2(-b.y, b.x, true);
            l.anchor = v - b * (m + h) - l.direction * (w / 2.0);
        }
        else if (cross(tp, u1) > 0.0) {
            beyond = 1;
        }
        else if (cross(u2, tp) > 0.0) {
            beyond = 2;
        }
        else if (2.0 * a + w <= m * l.sweep) {
            // The left normal of this direction is the bisector, so the text stands with its top
            // away from the vertex before it is made readable. Arc length m * sweep has to hold
            // the text and two arrows to get here.
            l.direction = Ulv::Vec2(b.y, -b.x, true);
            l.anchor = v + b * (m + h) - l.direction * (w / 2.0);
        }
        else {
            // Too little room on the arc: the text leaves it at the end on its own side of the
            // bisector.
            beyond = (tp.x * b.y - tp.y * b.x > 0.0) ? 1 : 2;
        }
        if (beyond == 1) {
            l.addSegment(e1, e1 + t1 * k);
            l.anchor = e1 + t1 * (k + g);
            l.direction = Ulv::Vec2(t1.x, t1.y, true);
            if (!l.arrowsInside)
                l.addSegment(e2, e2 + t2 * (1.5 * a));
        }
        else if (beyond == 2) {
            l.addSegment(e2, e2 + t2 * k);
            l.anchor = e2 + t2 * (k + g);
            l.direction = Ulv::Vec2(t2.x, t2.y, true);
            if (!l.arrowsInside)
                l.addSegment(e1, e1 + t1 * (1.5 * a));
        }
        makeTextReadable(w, l.anchor, l.direction);
        return l;
    }

    // Parallel arms: a straight dimension across them.
    double angle
        = std::fabs(safeAtan2(geo.p1Dir.x * geo.p2Dir.y - geo.p2Dir.x * geo.p1Dir.y, dot(geo.p1Dir, geo.p2Dir)));
    // Arms pointing opposite ways are still parallel, so an angle near 180 degrees is folded to
    // one near 0.
    if (angle >= std::numbers::pi / 2.0)
        angle = std::fabs(angle - std::numbers::pi);
    l.sweep = angle;
    l.text = formatDimAngle(angle * 180.0 / std::numbers::pi, s.precision);
    const double w = dimTextWidth(l.text, scale);

    // Drops the text position onto the arm's line, with mm as the station along the arm. With
    // length 20, e = 1 and g = 2, mm = 30 draws from 31 to 22, while mm = 21 is within the gap and
    // draws from 22 to 20.
    const auto foot = [&](const Ulv::Vec2& p, const Ulv::Vec2& dir, double len) {
        const double mm = dot(geo.textPos - p, dir);
        if (mm < 0.0)
            l.addSegment(p + dir * (mm - e), mm > -g ? p : p + dir * (-g));
        else if (mm > len)
            l.addSegment(p + dir * (mm + e), mm < len + g ? p + dir * len : p + dir * (len + g));
        return p + dir * mm;
    };
    const Ulv::Vec2 f1 = foot(geo.p1, geo.p1Dir, geo.len1);
    const Ulv::Vec2 f2 = foot(geo.p2, geo.p2Dir, geo.len2);
    const Ulv::Vec2 n = leftNormal(geo.p1Dir);
    // O is the signed distance from the first foot to the second along n and may be negative,
    // hence lo and hi. at() takes positions on this same axis.
    const double O = dot(f2 - f1, n);
    const double W = dot(geo.textPos - geo.p1, n);
    const double lo = std::min(0.0, O);
    const double hi = std::max(0.0, O);
    l.arrowsInside = std::fabs(O) >= 3.0 * a;
    l.direction = Ulv::Vec2(n.x, n.y, true);
    const double k = l.arrowsInside ? a : 1.5 * a;
    const double out = l.arrowsInside ? 0.0 : 1.5 * a;
    const auto at = [&](double x) { return f1 + n * x; };
    const bool between = lo <= W && W <= hi;
    // For O = 30, text width 8 and arrow 3, the 20 required are available: the text spans 11 to 19
    // and the line breaks from 9.5 to 20.5. Otherwise the text goes beyond the end it is nearer
    // to.
    if (between && std::fabs(O) >= 4.0 * a + w) {
        l.anchor = at((O - w) / 2.0);
        l.addSegment(at(lo - out), at((O - w) / 2.0 - a / 2.0));
        l.addSegment(at((O + w) / 2.0 + a / 2.0), at(hi + out));
    }
    else if (W > hi || (between && W >= O / 2.0)) {
        l.anchor = at(hi + k + g);
        l.addSegment(at(lo - out), at(hi + k));
    }
    else {
        l.anchor = at(lo - (k + w + g));
        l.addSegment(at(lo - k), at(hi + out));
    }
    // Arrows at F1 and F2 along the line between them, tips at the feet.
    const Ulv::Vec2 lowFoot = O >= 0.0 ? f1 : f2;
    const Ulv::Vec2 highFoot = O >= 0.0 ? f2 : f1;
    const Ulv::Vec2 up(n.x, n.y);
    const Ulv::Vec2 down(-n.x, -n.y);
    if (l.arrowsInside) {
        l.addArrowHead(lowFoot, down, scale);
        l.addArrowHead(highFoot, up, scale);
    }
    else {
        l.addArrowHead(lowFoot, up, scale);
        l.addArrowHead(highFoot, down, scale);
    }
    makeTextReadable(w, l.anchor, l.direction);
    return l;
}

double dimAngleValue(const DimAngleGeometry& g)
{
    // The sweep does not depend on the scale, so 1 will do. Taking it from the layout keeps the
    // value equal to the displayed one, including the reflex angle chosen by the text's side.
    return layoutAngleDimension(g, 1.0).sweep * 180.0 / std::numbers::pi;
}

// ---- common scheme ----

namespace {

// A count of 0 marks an arc too small in the view to divide; users of this treat it as a single
// point. step carries the sign of the sweep.
struct Chords {
    int32_t count = 0;
    double step = 0.0;
};

Chords arcChords(const DimLayout& l, const Ulv::Trf3& t)
{
    Chords c;
    const double rowLength = std::hypot(t.m[0][0], t.m[0][1]);
    const double R = rowLength * (l.arcStart - l.arcCentre).length();
    if (!(R > 1.0)) {
        c.count = 0;
        return c;
    }
    // The angle of a chord that strays half a view unit from the arc. For R = 100 it is about 0.2
    // rad, so a quarter turn gets floor(7.85) = 7 chords. R above 1 keeps the acos argument within
    // range.
    const double limit = 2.0 * std::acos((R - 0.5) / R);
    double n = std::floor(std::fabs(l.sweep) / limit);
    if (!(n >= 1.0))
        n = 1.0;
    // The cap bounds the work at huge magnifications and keeps the conversion to int32_t in range.
    c.count = static_cast<int32_t>(std::min(n, 100000.0));
    c.step = l.sweep / c.count;
    return c;
}

Ulv::Vec2 arcPoint(const DimLayout& l, double angle)
{
    return l.arcCentre + rotated(l.arcStart - l.arcCentre, angle);
}

} // namespace

// Compares segments, then text, then arc by their distance in view coordinates; equal distances
// keep the earlier part. nearest is returned in plane coordinates. Arrow heads are not tested, and
// both outputs stay untouched when the result is false.
bool dimHitTest(
    const DimLayout& l, const Ulv::Trf3& t, double scale, const Ulv::Vec3& query, Ulv::Vec2& nearest, double& distance)
{
    bool any = false;
    const Ulv::Vec2 q(query.x, query.y);
    for (int32_t i = 0; i + 1 < l.segmentPointCount; i += 2) {
        const Ulv::Vec2& a = l.segmentPoints[static_cast<size_t>(i)];
        const Ulv::Vec2& b = l.segmentPoints[static_cast<size_t>(i + 1)];
        const Ulv::Vec3 va = toView(t, a);
        const Ulv::Vec3 vb = toView(t, b);
        double param = 0.0;
        const double d = pointSegmentDistance(Ulv::Vec2(va.x, va.y), Ulv::Vec2(vb.x, vb.y), q, param);
        if (!any || d < distance) {
            distance = d;
            nearest = Ulv::Vec2(a.x + param * (b.x - a.x), a.y + param * (b.y - a.y), b.isDerivative);
            any = true;
        }
    }
    double textDistance = 0.0;
    Ulv::Vec2 textNearest;
    if (dimTextHitTest(t, scale, l.anchor, l.direction, l.text, query, textDistance, textNearest)
        && (!any || textDistance < distance)) {
        distance = textDistance;
        nearest = textNearest;
        any = true;
    }
    if (l.hasArc) {
        const Chords c = arcChords(l, t);
        bool arcAny = false;
        double arcDistance = 0.0;
        Ulv::Vec2 arcNearest;
        // An undivided arc is tested as one piece with equal ends, which pointSegmentDistance
        // treats as a point.
        const int32_t pieces = c.count == 0 ? 1 : c.count;
        for (int32_t i = 0; i < pieces; ++i) {
            const Ulv::Vec2 a = arcPoint(l, c.step * i);
            const Ulv::Vec2 b = c.count == 0 ? a : arcPoint(l, c.step * (i + 1));
            const Ulv::Vec3 va = toView(t, a);
            const Ulv::Vec3 vb = toView(t, b);
            double param = 0.0;
            const double d = pointSegmentDistance(Ulv::Vec2(va.x, va.y), Ulv::Vec2(vb.x, vb.y), q, param);
            if (!arcAny || d < arcDistance) {
                arcDistance = d;
                // The chord point in plane coordinates: the chords are straight in both spaces.
                arcNearest = a + (b - a) * param;
                arcAny = true;
            }
        }
        if (arcAny && (!any || arcDistance < distance)) {
            distance = arcDistance;
            nearest = arcNearest;
            any = true;
        }
    }
    return any;
}

// The clip, borders included, is applied to single points in view coordinates: a line that crosses
// it with both ends outside adds nothing to the box.
void dimExtendBox(
    const DimLayout& l, const std::optional<Ulv::Rect_Ax>& clip, const Ulv::Trf3& t, double scale, Ulv::Rect_Ax& box)
{
    const auto add = [&](const Ulv::Vec2& p) {
        const Ulv::Vec3 v = toView(t, p);
        if (clip
            && !(v.x >= clip->minCorner.x && v.x <= clip->maxCorner.x && v.y >= clip->minCorner.y
                && v.y <= clip->maxCorner.y))
            return;
        box.extend(v);
    };
    for (int32_t i = 0; i + 1 < l.segmentPointCount; i += 2) {
        add(l.segmentPoints[static_cast<size_t>(i)]);
        add(l.segmentPoints[static_cast<size_t>(i + 1)]);
    }
    for (int32_t i = 0; i < l.arrowPointCount; ++i)
        add(l.arrowPoints[static_cast<size_t>(i)]);
    const double w = dimTextWidth(l.text, scale);
    const double h = scale >= 1e-8 ? textHeight(scale) : 0.0;
    const Ulv::Vec2 n = leftNormal(l.direction);
    add(l.anchor);
    add(l.anchor + l.direction * w);
    add(l.anchor + l.direction * w + n * h);
    add(l.anchor + n * h);
    if (l.hasArc) {
        const Chords c = arcChords(l, t);
        add(arcPoint(l, 0.0));
        for (int32_t i = 0; i < c.count; ++i)
            add(arcPoint(l, c.step * (i + 1)));
    }
}

void dimDraw(const DimLayout& l, const Ulv::Trf3& t, double scale, MsrDimPainter& painter)
{
    if (l.hasArc) {
        const Chords c = arcChords(l, t);
        // A line of zero length leaves a dot where the arc is too small for chords.
        if (c.count == 0) {
            const Ulv::Vec3 p = toView(t, l.arcStart);
            painter.drawLine(p, p);
        }
        for (int32_t i = 0; i < c.count; ++i)
            painter.drawLine(toView(t, arcPoint(l, c.step * i)), toView(t, arcPoint(l, c.step * (i + 1))));
    }
    for (int32_t i = 0; i + 1 < l.segmentPointCount; i += 2)
        painter.drawLine(
            toView(t, l.segmentPoints[static_cast<size_t>(i)]), toView(t, l.segmentPoints[static_cast<size_t>(i + 1)]));
    for (int32_t i = 0; i + 2 < l.arrowPointCount + 0; i += 3)
        painter.fillTriangle(toView(t, l.arrowPoints[static_cast<size_t>(i)]),
            toView(t, l.arrowPoints[static_cast<size_t>(i + 1)]), toView(t, l.arrowPoints[static_cast<size_t>(i + 2)]));
    drawDimText(t, scale, l.anchor, l.direction, l.text, painter);
}

// ---- references to the contour ----

namespace {

// Compared with squared distances, so points within 1e-4 of each other coincide.
constexpr double kCoincident2 = 1e-8;

template <class F> bool anyElement(const Ulv::Contour& contour, F f)
{
    // The cast is there to obtain the iterator; f receives each element as const, so the contour
    // must stay unchanged. Empty slots are skipped and the walk ends at the first match.
    auto& elems = const_cast<Ulv::Contour&>(contour).elements();
    for (auto it = elems.begin(); !it.atEnd(); it.next()) {
        const Ulv::Elem* e = it->get();
        if (e != nullptr && f(*e))
            return true;
    }
    return false;
}

Ulv::Vec2 plan(const Ulv::Vec3& v)
{
    return Ulv::Vec2(v.x, v.y);
}

bool coincide(const Ulv::Vec2& a, const Ulv::Vec2& b)
{
    return a.squaredDistance(b) < kCoincident2;
}

// Arcs and circles are separate classes and both count. The empty result for other elements also
// serves below as the test for a curved element.
std::optional<Ulv::Vec2> centreOf(const Ulv::Elem& e)
{
    if (const auto* arc = dynamic_cast<const Ulv::Elem_Arc*>(&e))
        return arc->centre();
    if (const auto* circle = dynamic_cast<const Ulv::Elem_Circle*>(&e))
        return circle->centre();
    return std::nullopt;
}

} // namespace

// True for a point on the curve itself, within 1e-4, not for its centre. Straight elements are
// passed over.
bool dimContourHasArcPoint(const Ulv::Contour& contour, const Ulv::Vec2& point)
{
    return anyElement(contour, [&](const Ulv::Elem& e) {
        if (!centreOf(e))
            return false;
        Ulv::Vec3 foot;
        double station = 0.0;
        double off = 0.0;
        return e.nearestPoint(point, foot, station, off) && std::fabs(off) < 1e-4;
    });
}

bool dimContourHasPoint(const Ulv::Contour& contour, const Ulv::Vec2& point, bool acceptMidAndCentre)
{
    if (anyElement(contour, [&](const Ulv::Elem& e) {
            return coincide(plan(e.getStartPnt()), point) || coincide(plan(e.getEndPnt()), point);
        }))
        return true;
    if (!acceptMidAndCentre)
        return false;
    return anyElement(contour, [&](const Ulv::Elem& e) {
        Ulv::Vec3 mid;
        // The parameter is taken to run with the length: a start of 10 and a length of 6 put the
        // middle at 13.
        if (e.getPntAtPar(e.bPar() + e.length() / 2.0, mid) && coincide(plan(mid), point))
            return true;
        const auto c = centreOf(e);
        return c && coincide(*c, point);
    });
}

bool dimContourHasArm(const Ulv::Contour& contour, const Ulv::Vec2& a, const Ulv::Vec2& b)
{
    const Ulv::Vec2 arm = b - a;
    const double armLength = arm.length();
    return anyElement(contour, [&](const Ulv::Elem& e) {
        const Ulv::Vec2 s = plan(e.getStartPnt());
        const Ulv::Vec2 t = plan(e.getEndPnt());
        // A straight element must match the arm at both ends, in either order, so an edit that
        // moves one end makes this test fail.
        if (!centreOf(e))
            return (coincide(a, s) && coincide(b, t)) || (coincide(a, t) && coincide(b, s));
        Ulv::Vec2 tangent;
        // On a curve just a has to be an end of the element; b gives the direction of the arm, and
        // its distance is free. Where both ends coincide, the start direction is used.
        if (coincide(a, s))
            tangent = e.getStartDir();
        else if (coincide(a, t))
            tangent = e.getEndDir();
        else
            return false;
        // Tangent within 0.001 (as a sine) and pointing the way of travel: an
        // arm on the far side of the tangent or across it is no longer valid.
        if (!(armLength > 1e-4))
            return false;
        Ulv::Vec2 u = tangent;
        Ulv::normalize2D(u);
        // The cross product over the arm length is the sine to the tangent. With tangent (1,0), an
        // arm (10,0.005) gives 0.0005 and passes; (-10,0) is parallel too but fails on the sign of
        // the dot product.
        return std::fabs(cross(arm, u)) / armLength < 0.001 && dot(arm, u) > 0.0;
    });
}

} // namespace TqnSD
