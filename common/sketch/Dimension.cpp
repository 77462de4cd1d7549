/*
 * Lays out, measures, transforms and stores angle, linear, arc length and radius dimensions. The
 * layout functions for angles, lines and radii bring the geometry into a standard order and, when
 * the given size is zero, also compute a text box that fits it; a nonzero size is kept.
 * Transforming those three runs the layout again, so that order and text side are decided anew in
 * the new frame. Reading a linear or radius dimension ends in its layout as well, while angle and
 * arc length records are restored field by field. All texts use the formatter from
 * dimensionTextFormatter.
 */
#include "sketch/Dimension.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/text/DisplayState.h"
#include "base/text/ValueFormatter.h"
#include "sketch/BoundingBox2D.h"
#include "sketch/Distance2D.h"
#include "sketch/GeometryXml.h"
#include "sketch/Intersect2D.h"

namespace Tqn {

namespace {

// Width over height of the computed text boxes for angle and linear dimensions; radius dimensions
// use 2 to 1 instead.
constexpr double kBoxRatio = 1.75;
const double kDiagonal = std::sqrt(4.0625); // |(1.75, 1)|

bool isZero(Point2D p)
{
    return exactlyEqual(p.x, 0.0) && exactlyEqual(p.y, 0.0);
}

void writePoint(XmlDocument& doc, XmlNode* node, const char* name, Point2D p)
{
    xmlWritePoint2D(doc, xmlAppendChild(doc, node, name), p);
}

Point2D readPoint(const XmlNode* node, const char* name)
{
    return xmlReadPoint2D(xmlChild(node, name));
}

// Angle from a to b counter-clockwise in [0, 2*pi), by the formula the stored dimensions
// were measured with.
double angleBetween(Point2D a, Point2D b)
{
    // Solves b = e * a + c * perp(a), so c and e are the sine and cosine parts scaled by |b| /
    // |a|. The first direction must not have zero length, as it is the divisor.
    const double c = (a.x * b.y - b.x * a.y) / a.lengthSquared();
    // Divides by the larger component of a, which keeps the division well conditioned when a is
    // nearly parallel to an axis.
    const double e = std::fabs(a.x) > std::fabs(a.y) ? (a.y * c + b.x) / a.x : (b.y - a.x * c) / a.y;
    double angle = std::atan2(c, e);
    // atan2 gives -pi to pi, so the negative half is shifted up: from (1,0) to (0,-1) it gives
    // -pi/2, which becomes 3*pi/2.
    if (angle < 0.0 && angle >= -kTwoPi)
        angle += kTwoPi;
    else if (!(angle >= 0.0 && angle < kTwoPi))
        angle -= std::trunc(angle / kTwoPi) * kTwoPi;
    return angle;
}

double viewScale(const Transformation2D& t)
{
    // For a transformation of rotation, mirroring and uniform scaling this is the scale factor;
    // text boxes grow by it without being sheared.
    return std::sqrt(t.m00 * t.m00 + t.m01 * t.m01);
}

} // namespace

// Turns the vector to point right, or up when it is vertical within the epsilon, so (-1,0) becomes
// (1,0) and (0,-1) becomes (0,1). The result tells whether it was reversed, so that callers can
// swap whatever was ordered along it.
bool canonicalDirection(Point2D& d)
{
    if (d.x <= -kCanonicalEpsilon || (std::fabs(d.x) < kCanonicalEpsilon && d.y < 0.0)) {
        d = -d;
        return true;
    }
    return false;
}

std::string dimensionLengthText(double millimetres)
{
    // Decimal lengths go without their unit, as drawings write them; a fraction carries the
    // inch mark, which tells 30" from a plain 30.
    const ValueFormatter f = dimensionTextFormatter();
    return formatNumberString(
        PropertyType::Length, Value::fromDecimal(millimetres), f.unitSystem == UnitSystem::FractionalInches, f);
}

std::string dimensionAngleText(double radians)
{
    // Unlike lengths, angles ask for their unit in every unit system.
    return formatNumberString(PropertyType::Angle, Value::fromDecimal(radians), true, dimensionTextFormatter());
}

double angleDisplayHalfStep()
{
    const int n = std::clamp(dimensionTextFormatter().angleDecimals, 0, 20);
    // Half of the last shown digit, in radians: with one decimal it is 0.05 degrees, about
    // 0.00087. The clamp bounds the exponent whatever the formatter holds.
    return 0.5 * std::pow(10.0, -n) * kPi / 180.0;
}

// ---- angle

double AngleDimension::angle() const
{
    return angleBetween(p1 - q1, p2 - q2);
}

std::string AngleDimension::text() const
{
    double value = kTwoPi;
    if (kind != FullCircle) {
        value = angle();
        // An angle that would round up to a full turn is shown as zero: with one decimal, 359.96
        // degrees prints as 0, not 360. Only the FullCircle kind shows the full turn.
        if (value >= kTwoPi - angleDisplayHalfStep())
            value = 0.0;
    }
    return dimensionAngleText(value);
}

namespace {

// The vertex for a crossing at station e along the first line.
Point2D pointOnFirst(const AngleDimension& d, double e)
{
    // Station 0 returns q1 itself, without rounding. Other stations are lengths, since the
    // direction is normalized.
    return exactlyEqual(e, 0.0) ? d.q1 : d.q1 + normalized(d.p1 - d.q1) * e;
}

void chooseParallelCenter(AngleDimension& d, Point2D dir)
{
    // Takes the start point that lies further back along dir; on a tie the first line's start
    // wins.
    d.center = dot(dir, d.q1) <= dot(dir, d.q2) ? d.q1 : d.q2;
}

void placeParallel(AngleDimension& d, Point2D textCentre)
{
    d.kind = AngleDimension::Parallel;
    Point2D dir = normalized(d.p1 - d.q1);
    // Both lines must run the same way before their starts can be compared along one direction.
    if (canonicalDirection(dir))
        std::swap(d.q1, d.p1);
    if (dot(d.p2 - d.q2, dir) < 0.0)
        std::swap(d.q2, d.p2);
    chooseParallelCenter(d, dir);
    // If the text lies behind the centre, both lines are reversed and the centre chosen again.
    // With lines over x = 0..10 and 2..8 and the text at x = -3, the centre moves from x = 0 to x
    // = 10 and the lines run left, towards the text.
    if (dot(textCentre - d.center, dir) < 0.0) {
        std::swap(d.q1, d.p1);
        std::swap(d.q2, d.p2);
        dir = -dir;
        chooseParallelCenter(d, dir);
    }
}

void orientAway(Point2D& a, Point2D& b, Point2D center, Point2D textCentre)
{
    const Point2D u = normalized(b - a);
    // A centre at or beyond b means the line runs towards the vertex, so it is reversed to lead
    // away from it.
    if (dot(center - b, u) > -1e-6)
        std::swap(a, b);
    else if (dot(center - a, u) > 1e-6 && dot(textCentre - center, u) < 0.0)
        std::swap(a, b);
}

} // namespace

// P and S give the text box, or its centre alone when S is zero. H and fullCircle matter only when
// both segments lie on one line and overlap, since the geometry then determines neither the vertex
// nor whether zero or a full turn is meant.
AngleDimension layoutAngleDimension(Point2D P, Point2D S, Point2D firstStart, Point2D firstEnd, Point2D secondStart,
    Point2D secondEnd, Point2D H, bool fullCircle)
{
    AngleDimension d;
    d.position = P;
    d.size = S;
    d.q1 = firstStart;
    d.p1 = firstEnd;
    d.q2 = secondStart;
    d.p2 = secondEnd;
    Point2D T = P + S / 2.0;

    StationPairs infinite;
    // Without bounds there are three outcomes: one common line, a crossing that becomes the
    // vertex, or parallel lines.
    const bool coincident = intersectSegments(d.q1, d.p1, d.q2, d.p2, kUnbounded, kUnbounded, infinite);
    if (!coincident && !infinite.empty()) {
        d.center = pointOnFirst(d, infinite.front().first);
    }
    else if (!coincident) {
        placeParallel(d, T);
    }
    else {
        StationPairs bounded;
        // On a common line, the segments' own limits decide whether they overlap or leave a gap.
        const bool overlap = intersectSegments(d.q1, d.p1, d.q2, d.p2, curveLimit(VariantCurve2D::line(d.q1, d.p1)),
            curveLimit(VariantCurve2D::line(d.q2, d.p2)), bounded);
        if (overlap) {
            d.kind = fullCircle ? AngleDimension::FullCircle : AngleDimension::Parallel;
            d.center = H;
        }
        else {
            const Point2D dir = normalized(d.p1 - d.q1);
            double s[4] = { 0.0, dot(d.p1 - d.q1, dir), dot(d.q2 - d.q1, dir), dot(d.p2 - d.q1, dir) };
            // After sorting, the two inner stations bound the gap: segments over 0..10 and 14..20
            // give 0, 10, 14, 20 and a centre at 12.
            std::sort(s, s + 4);
            d.center = pointOnFirst(d, (s[1] + s[2]) / 2.0);
        }
    }

    // This must follow the choice of the centre and precede the angles below, which take q to p as
    // the direction of each leg.
    orientAway(d.q1, d.p1, d.center, T);
    orientAway(d.q2, d.p2, d.center, T);
    const double a1 = angleBetween(d.p1 - d.q1, d.p2 - d.q2);
    const double a2 = angleBetween(d.p1 - d.q1, T - d.center);
    // The angle is measured counter-clockwise from the first line to the second. If the text lies
    // outside that sweep, exchanging the lines measures the other side: with 90 degrees between
    // the lines and the text at 200, the result is 270.
    if (a1 < a2) {
        std::swap(d.q1, d.q2);
        std::swap(d.p1, d.p2);
    }

    if (!isZero(S))
        return d;
    T = P;
    const Point2D diagonals[2] = { { kBoxRatio, 1.0 }, { -kBoxRatio, 1.0 } };
    if (d.kind == AngleDimension::Parallel) {
        const Point2D u1 = normalized(d.p1 - d.q1);
        const Point2D u2 = normalized(d.p2 - d.q2);
        // The box is centred midway between the feet of P on the two lines, so P sets only its
        // place along them.
        const Point2D f1 = d.q1 + u1 * dot(P - d.q1, u1);
        const Point2D f2 = d.q2 + u2 * dot(P - d.q2, u2);
        const Point2D M = (f1 + f2) / 2.0;
        double g = std::numeric_limits<double>::max();
        for (const Point2D& w : diagonals) {
            StationPairs hits;
            const bool c1 = intersectSegments(M, M + w, d.q1, d.p1, kUnbounded, kUnbounded, hits);
            const bool c2 = intersectSegments(M, M + w, d.q2, d.p2, kUnbounded, kUnbounded, hits);
            // Both calls add to the same list, so two entries mean that this diagonal crosses each
            // line once. The smaller gap of the two diagonals limits the box.
            if (!c1 && !c2 && hits.size() == 2)
                g = std::min(g, std::fabs(hits[0].first - hits[1].first));
        }
        // Lines that leave no gap (or no crossing) give no box rather than an infinite one.
        if (!std::isfinite(g) || g >= std::numeric_limits<double>::max())
            g = 0.0;
        const double h = g / kDiagonal;
        d.size = { kBoxRatio * h, h };
        d.position = M - Point2D { kBoxRatio * h / 2.0, h / 2.0 };
        return d;
    }
    // Around a real vertex, the box stays centred on P and grows until one of its diagonals meets
    // a leg.
    double k = std::numeric_limits<double>::max();
    const Point2D lines[2][2] = { { d.q1, d.p1 }, { d.q2, d.p2 } };
    for (const Point2D& w : diagonals) {
        for (const auto& line : lines) {
            const Point2D u = normalized(line[1] - line[0]);
            StationPairs hits;
            intersectSegments(P, P + w, d.center, d.center + u, kUnbounded, kUnbounded, hits);
            double dist = 0.0;
            // Only crossings on the leg's side of the vertex count. Otherwise the box may grow
            // until its border reaches the vertex: with P offset from it by (3.5, 1), the height
            // becomes 4 and the width 7.
            if (!hits.empty() && hits.front().second >= 0.0)
                dist = std::fabs(hits.front().first);
            else
                dist = kDiagonal * std::max(std::fabs(P.y - d.center.y), std::fabs(P.x - d.center.x) / kBoxRatio);
            k = std::min(k, dist);
        }
    }
    // k is measured from the centre, so it is half a diagonal; hence the factor 2.
    const double h = 2.0 * k / kDiagonal;
    d.size = { kBoxRatio * h, h };
    d.position = P - Point2D { kBoxRatio * h / 2.0, h / 2.0 };
    return d;
}

AngleDimension AngleDimension::transformed(const Transformation2D& t) const
{
    // Mapping the size as a vector keeps position + size / 2 on the mapped text centre, even under
    // rotation. The layout then restores the counter-clockwise order that a mirroring reverses.
    return layoutAngleDimension(t.apply(position), t.applyVector(size), t.apply(q1), t.apply(p1), t.apply(q2),
        t.apply(p2), t.apply(center), kind == FullCircle);
}

void xmlWriteAngleDimension(XmlDocument& doc, XmlNode* node, const AngleDimension& d)
{
    writePoint(doc, node, "position", d.position);
    writePoint(doc, node, "size", d.size);
    writePoint(doc, node, "p1", d.p1);
    writePoint(doc, node, "p2", d.p2);
    writePoint(doc, node, "q1", d.q1);
    writePoint(doc, node, "q2", d.q2);
    writePoint(doc, node, "center", d.center);
    xmlWriteBool(doc, xmlAppendChild(doc, node, "isParallel"), d.kind == AngleDimension::Parallel);
    xmlWriteBool(doc, xmlAppendChild(doc, node, "isCircle"), d.kind == AngleDimension::FullCircle);
}

AngleDimension xmlReadAngleDimension(const XmlNode* node)
{
    AngleDimension d;
    d.size = readPoint(node, "size");
    d.position = readPoint(node, "position");
    d.p1 = readPoint(node, "p1");
    d.p2 = readPoint(node, "p2");
    d.center = readPoint(node, "center");
    auto flag = [](const XmlNode* n) {
        xmlCheckVersion(n);
        return xmlReadBool(n);
    };
    // "isCircle" may be absent, and it is looked at only when the dimension is not parallel.
    if (flag(xmlChild(node, "isParallel")))
        d.kind = AngleDimension::Parallel;
    else if (const XmlNode* circle = xmlFindChild(node, "isCircle"); circle != nullptr && flag(circle))
        d.kind = AngleDimension::FullCircle;
    if (xmlReadVersion(node) > 1) {
        d.q1 = readPoint(node, "q1");
        d.q2 = readPoint(node, "q2");
    }
    else {
        // Records up to version 1 carry no start points. Crossing lines start at the centre; for
        // parallel ones the second start is offset like the first: centre (0,0), p1 (10,0) and p2
        // (10,5) give q2 (0,5).
        d.q1 = d.center;
        d.q2 = d.kind == AngleDimension::Parallel ? d.p2 + (d.center - d.p1) : d.center;
    }
    return d;
}

// ---- linear

namespace {

// The record with its direction made a unit and its points ordered along it, the box as given.
LinearDimension orderedLinearDimension(Point2D P, Point2D S, Point2D p1, Point2D p2, Point2D D)
{
    LinearDimension d { P, S, p1, p2, D };
    if (!isZero(D)) {
        d.direction = D / D.length();
    }
    else {
        d.direction = normalized(p2 - p1);
        // Coincident points measure 0 along any direction; a horizontal one keeps the
        // text box and later transformations well defined.
        if (isZero(d.direction))
            d.direction = { 1.0, 0.0 };
        canonicalDirection(d.direction);
    }
    // Ordering the points keeps the span along the direction from being negative, which the box
    // placement relies on.
    if (dot(d.p2 - d.p1, d.direction) < 0.0)
        std::swap(d.p1, d.p2);
    return d;
}

// Puts a box of width w and height h on the dimension line through P: centred between the
// feet of the measured points when P lies beside the span, else beside the span's end on P's
// side, centred across the line.
void placeLinearBox(LinearDimension& d, Point2D P, double w, double h)
{
    const Point2D dir = d.direction;
    const Point2D n = perpendicular(dir);
    // Projects a point onto the dimension line, which runs through P along the direction.
    auto foot = [&](Point2D x) { return P + dir * dot(x - P, dir); };
    const double g = dot(d.p2 - d.p1, dir);
    // For points at x = 0 and 100 and a box 40 wide, P at x = 50 centres it over 30..70, P at 120
    // puts it over 100..140, and P at -20 over -40..0. The 0.001 margin counts a P at an end as
    // inside the span.
    const double A = dot(P - d.p1, dir);
    if (A >= -0.001 && A <= g + 0.001)
        d.position = (foot(d.p1) + foot(d.p2)) / 2.0 - dir * (w / 2.0) - n * (h / 2.0);
    else if (A >= 0.0)
        d.position = foot(d.p2) - n * (h / 2.0);
    else
        d.position = foot(d.p1) - dir * w - n * (h / 2.0);
    d.size = { w, h };
}

} // namespace

LinearDimension layoutLinearDimension(Point2D P, Point2D S, Point2D p1, Point2D p2, Point2D D)
{
    LinearDimension d = orderedLinearDimension(P, S, p1, p2, D);
    // With a given size, P is already the corner of the box and nothing is moved; only with a zero
    // size is it a point on the dimension line.
    if (!isZero(S))
        return d;
    const Point2D dir = d.direction;
    const Point2D n = perpendicular(dir);
    const double g = dot(d.p2 - d.p1, dir);
    const double d1 = std::fabs(dot(d.p1 - P, n));
    const double d2 = std::fabs(dot(d.p2 - P, n));
    const double A = dot(P - d.p1, dir);
    double C = 0.0;
    if (A >= -0.001 && A <= g + 0.001) {
        const double m = std::min(d1, d2);
        // The height is twice the distance to the nearer measured point, but beside the span the
        // box is at least as wide as the span. A span of 175 with P 30 away gives height 100 and
        // width 175; with P 80 away the height is 160.
        C = 2.0 * m <= g / kBoxRatio ? g / kBoxRatio : 2.0 * m;
    }
    else {
        C = 2.0 * std::min(d1, d2);
    }
    placeLinearBox(d, P, kBoxRatio * C, C);
    return d;
}

LinearDimension layoutLinearDimensionWithBox(Point2D P, Point2D S, Point2D p1, Point2D p2, Point2D D)
{
    if (isZero(S))
        return layoutLinearDimension(P, S, p1, p2, D);
    LinearDimension d = orderedLinearDimension(P, S, p1, p2, D);
    // Here P is a point on the dimension line although a size is given, so the box is placed
    // around it rather than kept at P. Negative extents are taken by their magnitude.
    placeLinearBox(d, P, std::fabs(S.x), std::fabs(S.y));
    return d;
}

Point2D LinearDimension::textCenter() const
{
    // The position is a corner of the box, whose sides run along the direction and its
    // perpendicular, not along the sketch axes.
    return position + direction * (size.x / 2.0) + perpendicular(direction) * (size.y / 2.0);
}

std::string LinearDimension::text() const
{
    return dimensionLengthText(value());
}

LinearDimension LinearDimension::transformed(const Transformation2D& t) const
{
    const Point2D c = textCenter();
    const double b = dot(p1 - c, direction);
    const double e = dot(p2 - c, direction);
    // f is the anchor's place along the box width: the middle while the text centre lies between
    // the measured points, the box's start when both lie ahead of it, its end when both lie
    // behind.
    double f = 0.5;
    if (std::min(std::fabs(b), std::fabs(e)) > 1e-6 && ((b >= 0.0) == (e >= 0.0)))
        f = b >= 0.0 ? 0.0 : 1.0;
    const Point2D anchor = position + direction * (f * size.x) + perpendicular(direction) * (size.y / 2.0);
    const Point2D newSize = size * viewScale(t);
    Point2D dir = t.applyVector(direction);
    // Reversing the direction swaps the start and end of the box, so the fraction is counted from
    // the other side to keep the same edge anchored.
    if (canonicalDirection(dir))
        f = 1.0 - f;
    dir = normalized(dir);
    // Steps back from the mapped anchor to the corner along the new axes, undoing the offset that
    // led to the anchor.
    const Point2D pos = t.apply(anchor) - dir * (f * newSize.x) - perpendicular(dir) * (newSize.y / 2.0);
    return layoutLinearDimension(pos, newSize, t.apply(p1), t.apply(p2), dir);
}

void xmlWriteLinearDimension(XmlDocument& doc, XmlNode* node, const LinearDimension& d)
{
    writePoint(doc, node, "position", d.position);
    writePoint(doc, node, "size", d.size);
    writePoint(doc, node, "p1", d.p1);
    writePoint(doc, node, "p2", d.p2);
    writePoint(doc, node, "direction", d.direction);
}

LinearDimension xmlReadLinearDimension(const XmlNode* node)
{
    const Point2D direction = readPoint(node, "direction");
    const Point2D p2 = readPoint(node, "p2");
    const Point2D p1 = readPoint(node, "p1");
    const Point2D size = readPoint(node, "size");
    const Point2D position = readPoint(node, "position");
    // The layout normalizes the stored direction, orders the points and fills in a direction or
    // box that was stored as zero.
    return layoutLinearDimension(position, size, p1, p2, direction);
}

// ---- arc length

Point2D ArcLengthDimension::textCenter() const
{
    return position + textDirection * (size.x / 2.0) + perpendicular(textDirection) * (size.y / 2.0);
}

std::string ArcLengthDimension::text() const
{
    return dimensionLengthText(value());
}

ArcLengthDimension ArcLengthDimension::transformed(const Transformation2D& t) const
{
    ArcLengthDimension d;
    const Point2D c = t.apply(textCenter());
    // The text direction is derived anew from the line between arc centre and text centre, so the
    // text stays at right angles to the radius.
    const Point2D v = normalized(c - t.apply(arc.second));
    Point2D tangent { -v.y, v.x };
    // The same rule as canonicalDirection: the opposite tangent is taken so that the text does not
    // run leftwards or straight down.
    if (tangent.x <= -kCanonicalEpsilon || (std::fabs(tangent.x) < kCanonicalEpsilon && tangent.y < 0.0))
        tangent = { v.y, -v.x };
    d.textDirection = tangent;
    d.size = size * viewScale(t);
    d.position = c - tangent * (d.size.x / 2.0) - perpendicular(tangent) * (d.size.y / 2.0);
    d.arc = arc.transformed(t);
    return d;
}

void xmlWriteArcLengthDimension(XmlDocument& doc, XmlNode* node, const ArcLengthDimension& d)
{
    writePoint(doc, node, "position", d.position);
    writePoint(doc, node, "size", d.size);
    XmlNode* arc = xmlAppendChild(doc, node, "arc");
    xmlWriteArc2D(doc, arc, d.arc);
    writePoint(doc, node, "textDirection", d.textDirection);
}

ArcLengthDimension xmlReadArcLengthDimension(const XmlNode* node)
{
    ArcLengthDimension d;
    d.textDirection = readPoint(node, "textDirection");
    d.arc = xmlReadArc2D(xmlChild(node, "arc"));
    d.size = readPoint(node, "size");
    d.position = readPoint(node, "position");
    return d;
}

// ---- radius

RadiusDimension layoutRadiusDimension(Point2D P, Point2D S, const VariantCurve2D& arc)
{
    RadiusDimension d { P, S, arc };
    // With a zero size, P is the wanted centre of the text and the box is computed below.
    if (!isZero(S))
        return d;
    const double sx = arc.second.x > P.x ? 1.0 : -1.0;
    const double sy = arc.second.y > P.y ? 1.0 : -1.0;
    // The line from P follows the diagonal of a 2 to 1 box, towards the arc's centre.
    const Point2D Q = P + Point2D { 2.0 * sx, sy };
    StationPairs hits;
    intersectLineCircle(P, Q, arc, kUnbounded, curveLimit(arc), hits);
    double h = 0.0;
    if (!hits.empty()) {
        double dist = std::fabs(hits[0].first);
        if (hits.size() >= 2)
            dist = std::min(dist, std::fabs(hits[1].first));
        // The half diagonal of a box with half sides 2h and h is h * sqrt(5), so a distance of 3 *
        // sqrt(5) gives h = 3 and a box of 12 by 6.
        h = std::sqrt(dist * dist / 5.0);
    }
    else {
        const BoundingBox2D box = arc.boundingBox();
        const double dx = std::min(std::fabs(box.xmax - P.x), std::fabs(box.xmin - P.x));
        const double dy = std::min(std::fabs(box.ymax - P.y), std::fabs(box.ymin - P.y));
        // When the diagonal misses the arc, the nearest edges of the arc's bounding box set the
        // size: dx = 10 and dy = 3 give h = 5, so the half width of 10 just reaches the edge.
        h = dy <= dx / 2.0 ? dx / 2.0 : dy;
    }
    d.position = P - Point2D { 2.0 * h, h };
    d.size = { 4.0 * h, 2.0 * h };
    return d;
}

Point2D RadiusDimension::leaderPoint(double inset) const
{
    // Without a radius there is no nearest point to look for.
    if (coincide(arc.start, arc.second))
        return arc.start;
    const Point2D nearest = nearestPointOnArc(textCenter(), arc);
    const double length = arc.radius() * std::fabs(arc.sweep);
    if (coincide(nearest, arc.start))
        return arc.pointAtLength(std::min(inset, length / 2.0));
    if (coincide(nearest, arc.endPoint()))
        return arc.pointAtLength(length - std::min(inset, length / 2.0));
    return nearest;
}

std::string RadiusDimension::text() const
{
    // Built in place: GCC 12 at -O3 warns falsely on "R" + std::string.
    std::string text = dimensionLengthText(arc.radius());
    text.insert(0, 1, 'R');
    return text;
}

RadiusDimension RadiusDimension::transformed(const Transformation2D& t) const
{
    // The empty size makes the layout fit a new box around the mapped text centre instead of
    // scaling the old one.
    return layoutRadiusDimension(t.apply(textCenter()), {}, arc.transformed(t));
}

void xmlWriteRadiusDimension(XmlDocument& doc, XmlNode* node, const RadiusDimension& d)
{
    writePoint(doc, node, "position", d.position);
    writePoint(doc, node, "size", d.size);
    writePoint(doc, node, "start", d.arc.start);
    writePoint(doc, node, "center", d.arc.second);
    xmlWriteDouble(doc, xmlAppendChild(doc, node, "angle"), d.arc.sweep);
    // This point is derived from the others; the reader uses it only for records below version 2.
    writePoint(doc, node, "point", nearestPointOnArc(d.textCenter(), d.arc));
}

RadiusDimension xmlReadRadiusDimension(const XmlNode* node)
{
    const Point2D centre = readPoint(node, "center");
    VariantCurve2D arc;
    if (xmlReadVersion(node) < 2) {
        const Point2D p = readPoint(node, "point");
        const double r = (p - centre).length();
        // A point on the centre has no arc about it: keep a zero-length arc there
        // instead of dividing by zero.
        if (r > 0.0) {
            // Older records give only the centre and a point, so an arc of length 1 is laid around
            // that point: for r = 10 it starts 0.05 radians before the point and sweeps 0.1.
            const double a = -0.5 / r;
            const Point2D v = p - centre;
            const Point2D start
                = centre + Point2D { v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a) };
            arc = VariantCurve2D::arc(start, centre, 1.0 / r);
        }
        else {
            arc = VariantCurve2D::arc(p, centre, 0.0);
        }
    }
    else {
        const Point2D start = readPoint(node, "start");
        const XmlNode* angle = xmlChild(node, "angle");
        arc = VariantCurve2D::arc(start, centre, readXmlDouble(angle));
    }
    const Point2D size = readPoint(node, "size");
    const Point2D position = readPoint(node, "position");
    return layoutRadiusDimension(position, size, arc);
}

} // namespace Tqn
