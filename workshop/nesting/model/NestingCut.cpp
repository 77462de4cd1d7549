/*
 * Works out the area a tool removes when it cuts along a line or an arc, with the kerf to the
 * right of the cutting direction. makeCut() checks the input and picks a builder by tool and
 * curve; the builder fills in the centre line, the far side and the caps, and marks the cut as a
 * kerf last, so one that gives up early leaves it without an outline. The boundary is a loop: the
 * line, the start caps, the far side running back, the end caps.
 */
#include "workshop/nesting/model/NestingCut.h"

#include <algorithm>
#include <cmath>

#include "workshop/nesting/model/NestPaths.h"

namespace Tqn {

namespace {

// Overcuts and caps at or below this are left out: the kerf ends square at the line.
constexpr double kMinOvercut = 0.001;

Point2D rightNormal(Point2D u)
{
    return { u.y, -u.x };
}

std::optional<VariantCurve2D> offsetRight(const VariantCurve2D& c, double d)
{
    return c.offset(-d);
}

Point2D rotatedAbout(Point2D p, Point2D centre, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const Point2D d = p - centre;
    return centre + Point2D { c * d.x - s * d.y, s * d.x + c * d.y };
}

// The clockwise arc about centre from one point to another: the counter-clockwise angle
// between them less a whole turn, a whole clockwise turn when they coincide.
VariantCurve2D clockwiseArc(Point2D centre, Point2D from, Point2D to)
{
    // Decided before the angles are compared, because for nearly equal points rounding could give
    // either almost nothing or almost a whole turn.
    if (coincide(from, to))
        return VariantCurve2D::arc(from, centre, -kTwoPi);
    double a = std::atan2(to.y - centre.y, to.x - centre.x) - std::atan2(from.y - centre.y, from.x - centre.x);
    while (a < 0.0)
        a += kTwoPi;
    while (a >= kTwoPi)
        a -= kTwoPi;
    // From 0 to 90 degrees a is 90 and the sweep is 90 - 360 = -270 degrees; from 90 to 0 degrees
    // a is 270 and the sweep is -90.
    return VariantCurve2D::arc(from, centre, a - kTwoPi);
}

bool finiteCurve(const VariantCurve2D& c)
{
    return c.isFinite() && std::isfinite(c.sweep);
}

bool finiteLength(double v)
{
    return std::isfinite(v) && v >= 0.0;
}

// What a file may hold for a tool (CuttingTool's reader refuses the rest).
bool usableTool(const CuttingTool& tool)
{
    switch (tool.kind()) {
    case CuttingTool::Kind::None:
        return true;
    case CuttingTool::Kind::Mill:
        return finiteLength(tool.radius());
    case CuttingTool::Kind::Saw:
        return finiteLength(tool.thickness()) && finiteLength(tool.radius()) && finiteLength(tool.extraCutDepth())
            && std::isfinite(tool.tilt()) && std::fabs(tool.tilt()) <= CuttingTool::kMaxTilt;
    }
    return false;
}

struct SawValues {
    double width = 0.0; // kerf width t / cos(tilt)
    double overcut = 0.0; // how far the blade reaches beyond the line's ends
};

SawValues sawValues(const CuttingTool& tool, double thickness)
{
    const double bladeRadius = tool.radius();
    const double depth = (std::isfinite(thickness) ? thickness : 0.0) + tool.extraCutDepth();
    // The blade is sunk by r; a negative depth sinks nothing, and the blade cannot sink
    // deeper than its diameter, so the root below never sees a negative number.
    const double r = std::clamp(std::min(bladeRadius, depth), 0.0, 2.0 * bladeRadius);
    // The overcut is half the chord of the blade at the sunk depth: radius 150 and depth 20 give
    // sqrt((300 - 20) * 20) = 74.83. From a depth of one radius on it stays at the radius.
    return { tool.thickness() / std::cos(tool.tilt()), std::sqrt(std::max(0.0, (2.0 * bladeRadius - r) * r)) };
}

// Both lists share one array, start caps first, and the two counts tell them apart. Start caps
// lead from the line's end to the far side, end caps from there back to the line's start.
void setCaps(NestingCut& cut, std::initializer_list<VariantCurve2D> start, std::initializer_list<VariantCurve2D> end)
{
    size_t i = 0;
    for (const VariantCurve2D& c : start)
        cut.caps[i++] = c;
    for (const VariantCurve2D& c : end)
        cut.caps[i++] = c;
    cut.startCapCount = static_cast<uint8_t>(start.size());
    cut.endCapCount = static_cast<uint8_t>(end.size());
}

void sawLine(NestingCut& cut, const CuttingTool& tool, double thickness)
{
    const VariantCurve2D& l = cut.line;
    const SawValues saw = sawValues(tool, thickness);
    const Point2D u = l.direction();
    const Point2D side = rightNormal(u) * saw.width;
    const Point2D p0 = l.start;
    const Point2D p1 = l.second;
    const Point2D q0 = p0 + side;
    const Point2D q1 = p1 + side;
    cut.centreLine = *offsetRight(l, tool.thickness() / 2.0);
    cut.farSide = VariantCurve2D::line(q1, q0);
    // Without caps outlinePath() still closes the ends, since appendCurveToPath() draws a straight
    // join to a curve that starts elsewhere.
    if (saw.overcut > kMinOvercut) {
        const Point2D v = u * saw.overcut;
        setCaps(cut,
            { VariantCurve2D::line(p1, p1 + v), VariantCurve2D::line(p1 + v, q1 + v),
                VariantCurve2D::line(q1 + v, q1) },
            { VariantCurve2D::line(q0, q0 - v), VariantCurve2D::line(q0 - v, p0 - v),
                VariantCurve2D::line(p0 - v, p0) });
    }
    cut.outline = NestingCut::Outline::Kerf;
}

void sawArc(NestingCut& cut, const CuttingTool& tool, double thickness)
{
    const VariantCurve2D& arc = cut.line;
    const SawValues saw = sawValues(tool, thickness);
    const double w = saw.width;
    const double f = saw.overcut;
    const Point2D c = arc.centre();
    const double rho = arc.radius();
    const bool outside = arc.sweep >= 0.0;
    double farRadius = 0.0;
    if (outside) {
        // The kerf lies away from the centre, and the straight blade's outer corners, f along the
        // tangent and w out, reach furthest. With rho = 100, w = 3 and f = 20 the far radius is
        // sqrt(103 * 103 + 20 * 20) = 104.92.
        farRadius = std::sqrt((rho + w) * (rho + w) + f * f);
    }
    else {
        // Here the blade lies inside the circle with its ends touching it, which is impossible
        // when half its chord is as long as the radius. With the same numbers the far radius is
        // sqrt(10000 - 400) - 3 = 94.98.
        if (rho <= f)
            return;
        farRadius = std::sqrt(rho * rho - f * f) - w;
    }
    // Written as a negation so that a NaN radius is turned away as well.
    if (!(farRadius > kPointTolerance))
        return;
    const VariantCurve2D farArc = VariantCurve2D::arc(c + (arc.start - c) * (farRadius / rho), c, arc.sweep);
    cut.farSide = farArc.reversed();
    // K runs counter-clockwise, J clockwise: the caps are built on K's ends.
    const VariantCurve2D& k = outside ? arc : cut.farSide;
    const VariantCurve2D& j = outside ? cut.farSide : arc;
    const std::optional<VariantCurve2D> middle = offsetRight(k, tool.thickness() / 2.0);
    if (!middle)
        return;
    cut.centreLine = outside ? *middle : middle->reversed();
    if (f > kMinOvercut) {
        const Point2D us = k.startDirection();
        const Point2D s1 = k.start - us * f;
        // In both cases s2 is on J's circle, f along the tangent and w beyond K's radius, so the
        // arc about c joins it to J's end.
        const Point2D s2 = s1 + rightNormal(us) * w;
        const std::initializer_list<VariantCurve2D> atStart
            = { clockwiseArc(c, j.endPoint(), s2), VariantCurve2D::line(s2, s1), VariantCurve2D::line(s1, k.start) };
        const Point2D ue = k.endDirection();
        const Point2D kEnd = k.endPoint();
        const Point2D t1 = kEnd + ue * f;
        const Point2D t2 = t1 + rightNormal(ue) * w;
        const std::initializer_list<VariantCurve2D> atEnd
            = { VariantCurve2D::line(kEnd, t1), VariantCurve2D::line(t1, t2), clockwiseArc(c, t2, j.start) };
        // The caps have to follow the loop from the line's end. Outside, the line is K and its end
        // comes first; inside, the line is J, whose end faces K's start.
        if (outside)
            setCaps(cut, atEnd, atStart);
        else
            setCaps(cut, atStart, atEnd);
    }
    cut.outline = NestingCut::Outline::Kerf;
}

void millLine(NestingCut& cut, double r)
{
    const VariantCurve2D& l = cut.line;
    const Point2D side = rightNormal(l.direction()) * (2.0 * r);
    const Point2D p0 = l.start;
    const Point2D p1 = l.second;
    const Point2D q0 = p0 + side;
    const Point2D q1 = p1 + side;
    cut.centreLine = *offsetRight(l, r);
    cut.farSide = VariantCurve2D::line(q1, q0);
    // Half circles about the ends of the centre line. For a line from (0, 0) to (10, 0) and r = 2,
    // the first cap runs from (10, 0) through (12, -2) to (10, -4).
    setCaps(
        cut, { VariantCurve2D::arc(p1, (p1 + q1) / 2.0, -kPi) }, { VariantCurve2D::arc(q0, (q0 + p0) / 2.0, -kPi) });
    cut.outline = NestingCut::Outline::Kerf;
}

void millArc(NestingCut& cut, double r)
{
    const VariantCurve2D& arc = cut.line;
    const Point2D arcEnd = arc.endPoint();
    const std::optional<VariantCurve2D> o1 = offsetRight(arc, r);
    const std::optional<VariantCurve2D> o2 = offsetRight(arc, 2.0 * r);
    if (o2) {
        const Point2D o2End = o2->endPoint();
        cut.farSide = o2->reversed();
        setCaps(cut, { VariantCurve2D::arc(arcEnd, (arcEnd + o2End) / 2.0, -kPi) },
            { VariantCurve2D::arc(o2->start, (o2->start + arc.start) / 2.0, -kPi) });
        cut.centreLine = *o1;
        cut.outline = NestingCut::Outline::Kerf;
        return;
    }
    const double rho = arc.radius();
    // The ends of a full circle share one tool position, so there are no two circles to intersect
    // and the case further down applies.
    const bool fullCircle = distanceSquared(arcEnd, arc.start) <= kPointToleranceSquared;
    if (o1 && !fullCircle) {
        // The tool's circles at both ends of its path overlap beyond the arc's centre: the
        // kerf is bounded by them alone, and they meet in one point (the far side).
        const double b = std::fabs(arc.sweep) / 2.0;
        const double beta = std::acos(std::clamp((rho - r) * std::sin(kPi - b) / r, -1.0, 1.0));
        // The angle from each end of the arc to the point where the tool's circles meet. For a
        // clockwise half circle with rho = 3 and r = 2, b is 90 degrees, beta is acos(0.5) = 60
        // and h is 270 - 90 - 60 = 120; from (0, 3) about (0, 1) that leads to (-1.73, 0).
        const double h = std::min(3.0 * kPi / 2.0 - b - beta, kPi);
        const Point2D o1End = o1->endPoint();
        const Point2D meet = rotatedAbout(arc.start, o1->start, h);
        setCaps(cut, { VariantCurve2D::arc(arcEnd, o1End, -h) }, { VariantCurve2D::arc(meet, o1->start, -h) });
        cut.farSide = VariantCurve2D::line(meet, meet);
        cut.centreLine = *o1;
        cut.outline = NestingCut::Outline::Kerf;
        return;
    }
    if (rho < r - kPointTolerance)
        return;
    // The tool leaves no core standing, so the far side goes once round the whole disc and the
    // centre line shrinks to its centre.
    cut.farSide = VariantCurve2D::arc(arcEnd, arc.centre(), -kTwoPi);
    cut.centreLine = VariantCurve2D::line(arc.centre(), arc.centre());
    cut.outline = NestingCut::Outline::Kerf;
}

} // namespace

NestingCut makeCut(const VariantCurve2D& line, const CuttingTool& tool, double thickness)
{
    NestingCut cut;
    cut.line = line;
    cut.centreLine = VariantCurve2D::line(line.start, line.start);
    cut.farSide = cut.centreLine;
    if (!finiteCurve(line) || !usableTool(tool))
        return cut;
    // Comes before the length test, so that even a very short line keeps its outline when there is
    // no tool.
    if (tool.kind() == CuttingTool::Kind::None) {
        cut.centreLine = line;
        cut.farSide = line.reversed();
        cut.outline = NestingCut::Outline::Line;
        return cut;
    }
    if (line.isLine() ? distanceSquared(line.start, line.second) <= kPointToleranceSquared
                      : line.radiusSquared() <= kPointToleranceSquared)
        return cut;
    const bool saw = tool.kind() == CuttingTool::Kind::Saw;
    if (line.isLine()) {
        if (saw)
            sawLine(cut, tool, thickness);
        else
            millLine(cut, tool.radius());
    }
    else {
        if (saw)
            sawArc(cut, tool, thickness);
        else
            millArc(cut, tool.radius());
    }
    // A builder may have set the far side before it gave up; this puts back the state of a cut
    // without a kerf.
    if (cut.outline == NestingCut::Outline::None) {
        cut.centreLine = VariantCurve2D::line(line.start, line.start);
        cut.farSide = cut.centreLine;
        cut.startCapCount = cut.endCapCount = 0;
    }
    return cut;
}

// The caps count because they reach beyond the line's ends. A cut without an outline gives an
// empty box.
BoundingBox2D NestingCut::boundingBox() const
{
    BoundingBox2D box;
    switch (outline) {
    case Outline::None:
        break;
    case Outline::Line:
        box = line.boundingBox();
        break;
    case Outline::Kerf:
        box = line.boundingBox();
        box.extend(farSide.boundingBox());
        for (size_t i = 0; i < size_t(startCapCount) + endCapCount; ++i)
            box.extend(caps[i].boundingBox());
        break;
    }
    return box;
}

QPainterPath NestingCut::outlinePath() const
{
    QPainterPath path;
    if (outline != Outline::Kerf)
        return path;
    appendCurveToPath(path, line);
    for (const VariantCurve2D& c : startCaps())
        appendCurveToPath(path, c);
    appendCurveToPath(path, farSide);
    for (const VariantCurve2D& c : endCaps())
        appendCurveToPath(path, c);
    path.closeSubpath();
    return path;
}

// The finished geometry is moved as it is, so neither tool nor thickness is needed; operation,
// flags and cap counts come with the copy.
NestingCut NestingCut::transformed(const Transformation2D& t) const
{
    NestingCut out = *this;
    out.line = line.transformed(t);
    out.centreLine = centreLine.transformed(t);
    out.farSide = farSide.transformed(t);
    for (size_t i = 0; i < size_t(startCapCount) + endCapCount; ++i)
        out.caps[i] = caps[i].transformed(t);
    return out;
}

} // namespace Tqn
