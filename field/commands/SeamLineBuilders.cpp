/*
 * Builds the geometry of a seam between two picks, with one builder per seam type. Each builder
 * gets a corner and a direction from the first pick, brings the second pick into the first layer's
 * plane and appends its elements to the caller's list. Three of them end with a straight line that
 * runs until it crosses the contour chain of the second pick; the fourth joins two corners
 * directly. Failure travels up as an empty optional or false, and the builder then leaves the list
 * as it was, so the caller sees no elements rather than an error.
 */
#include "commands/SeamLineBuilders.h"

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "base/geometry/Elem.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "commands/DrawingCommand.h"
#include "drawing/ConnectedChain.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"

namespace FieldCommands {

namespace {
namespace seam_line_builders {

// One bound serves for lengths, for stations along an element and for the difference of two unit
// directions, so changing it shifts all three tests.
constexpr double kTolerance = 1e-4;

// A positive angle turns from x towards y: (1, 0) by 90 degrees gives (0, 1). The builders choose
// the sign of their angles by this.
Ulv::Vec2 turned(const Ulv::Vec2& v, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    return Ulv::Vec2(v.x * c - v.y * s, v.x * s + v.y * c);
}

Ulv::Vec3 ahead(const Ulv::Vec3& p, const Ulv::Vec2& d, double length)
{
    return Ulv::Vec3(p.x + d.x * length, p.y + d.y * length, p.z);
}

// A point of the second pick's layer plane in the first pick's.
std::optional<Ulv::Vec3> carried(
    const TqnSD::MsrPickContResult& first, const TqnSD::MsrPickContResult& second, const Ulv::Vec3& p)
{
    const TqnSD::MsrLayer* from = second.getLayer();
    const TqnSD::MsrLayer* to = first.getLayer();
    if (from == nullptr || to == nullptr)
        return std::nullopt;
    if (from == to)
        return p;
    Ulv::Trf2 t;
    if (!from->composeTransform(*to, t))
        return std::nullopt;
    // The 2D transform acts on the plan coordinates; the height passes through unchanged.
    Ulv::Vec2 plan(p.x, p.y);
    t.apply(plan);
    return Ulv::Vec3(plan.x, plan.y, p.z);
}

struct Start {
    SeamCorner corner;
    Ulv::Vec3 target; // the second pick's picked point, first layer plane
    bool side = false; // the second pick lies left of the corner's direction
};

std::optional<Start> startOf(const TqnSD::MsrPickContResult& first, const TqnSD::MsrPickContResult& second)
{
    const std::optional<SeamCorner> c = seamCorner(first);
    const std::optional<Ulv::Vec3> target = pointInFirstLayer(first, second);
    if (!c || !target)
        return std::nullopt;
    const Ulv::Vec2 d = c->direction;
    // The sign of the cross product tells the side. With the corner at (0, 0), direction (1, 0)
    // and target (5, 3) it is 1 * 3 - 0 * 5 = 3, so the target lies left. A target exactly on the
    // line gives 0 and counts as right.
    const double cross = d.x * (target->y - c->point.y) - d.y * (target->x - c->point.x);
    return Start { *c, *target, cross > 0.0 };
}

// Appends nothing when no crossing is found, so a caller with no earlier parts can pass the final
// list directly.
bool lineTo(Ulv::ElemList& out, const Ulv::Vec3& from, const Ulv::Vec2& direction,
    const TqnSD::MsrPickContResult& first, const TqnSD::MsrPickContResult& second)
{
    const std::optional<Ulv::Vec3> end = extendToSecondContour(from, direction, first, second);
    if (!end)
        return false;
    out.append(std::make_unique<Ulv::Elem_Line>(from, *end));
    return true;
}

void extendLine(Ulv::ElemList& out, const TqnSD::MsrPickContResult& first, const TqnSD::MsrPickContResult& second)
{
    if (const std::optional<Start> s = startOf(first, second))
        lineTo(out, s->corner.point, s->corner.direction, first, second);
}

void perpendicular(Ulv::ElemList& out, const TqnSD::MsrPickContResult& first, const TqnSD::MsrPickContResult& second)
{
    if (const std::optional<Start> s = startOf(first, second))
        lineTo(out, s->corner.point, turned(s->corner.direction, s->side ? 90.0 : -90.0), first, second);
}

void miter(Ulv::ElemList& out, const TqnSD::MsrPickContResult& first, const TqnSD::MsrPickContResult& second,
    double lineLength, double arcRadius)
{
    const std::optional<Start> s = startOf(first, second);
    if (!s)
        return;
    // The factor mirrors the whole construction: all angles and the arc's normal are written for a
    // seam turning left and change sign for one turning right.
    const double a = s->side ? 1.0 : -1.0;
    const Ulv::Vec2 d = s->corner.direction;
    const Ulv::Vec2 slant = turned(d, a * 45.0);
    Ulv::ElemList path;
    Ulv::Vec3 at = s->corner.point;
    // A length of zero or less leaves the slanted line out, and the arc or the closing line then
    // starts at the corner itself.
    if (lineLength > 0.0) {
        const Ulv::Vec3 end = ahead(at, slant, lineLength);
        path.append(std::make_unique<Ulv::Elem_Line>(at, end));
        at = end;
    }
    if (arcRadius > 0.0) {
        // The centre lies on the side the seam turns to; the arc turns it a further 45 degrees.
        const Ulv::Vec2 normal(-slant.y * a, slant.x * a);
        const Ulv::Vec2 centre(at.x + normal.x * arcRadius, at.y + normal.y * arcRadius);
        // Turning by 315 degrees is turning back by 45. For direction (1, 0), a left turn, radius
        // 10 and a start at (0, 0), the centre is (-7.07, 7.07) and the end (2.93, 7.07), where
        // the tangent is (0, 1). That is the direction of the closing line, so the two join
        // without a kink.
        const Ulv::Vec2 toEnd = turned(slant, a * 315.0);
        const Ulv::Vec3 end(centre.x + toEnd.x * arcRadius, centre.y + toEnd.y * arcRadius, at.z);
        path.append(std::make_unique<Ulv::Elem_Arc>(at, end, centre, s->side));
        at = end;
    }
    // The parts are gathered in a list of their own until this line succeeds; otherwise a seam
    // that meets nothing would leave a loose slant or arc in the caller's list.
    if (!lineTo(path, at, turned(d, a * 90.0), first, second))
        return;
    for (auto it = path.begin(); !it.atEnd(); it.next())
        out.append((*it)->cloneUnique());
}

void pointToPoint(Ulv::ElemList& out, const TqnSD::MsrPickContResult& first, const TqnSD::MsrPickContResult& second)
{
    const std::optional<SeamCorner> a = seamCorner(first);
    const std::optional<SeamCorner> b = seamCorner(second);
    if (!a || !b)
        return;
    const std::optional<Ulv::Vec3> end = carried(first, second, b->point);
    // Corners that coincide in plan give no seam, even if their heights differ.
    if (!end || std::hypot(end->x - a->point.x, end->y - a->point.y) < kTolerance)
        return;
    out.append(std::make_unique<Ulv::Elem_Line>(a->point, *end));
}

} // namespace seam_line_builders
} // namespace

std::optional<SeamCorner> seamCorner(const TqnSD::MsrPickContResult& pick)
{
    const Ulv::Elem* e = pick.isValid() ? pick.element() : nullptr;
    if (e == nullptr)
        return std::nullopt;
    const bool atEnd = pick.isNearEnd();
    SeamCorner c;
    c.point = atEnd ? e->getEndPnt() : e->getStartPnt();
    c.direction = atEnd ? e->getEndDir() : e->getStartDir();
    // The start tangent points into the element. For a line from (0, 0) to (10, 0) picked near its
    // start, (1, 0) becomes (-1, 0), which leads away from it.
    if (!atEnd)
        c.direction.negate();
    // Written as a negated comparison so that a NaN length is refused along with zero, before the
    // division in normalising.
    if (!(std::hypot(c.direction.x, c.direction.y) > 0.0))
        return std::nullopt;
    Ulv::normalize2D(c.direction);
    return c;
}

std::optional<Ulv::Vec3> pointInFirstLayer(
    const TqnSD::MsrPickContResult& first, const TqnSD::MsrPickContResult& second)
{
    const TqnSD::MsrLayer* layer = second.isValid() ? second.getLayer() : nullptr;
    if (layer == nullptr)
        return std::nullopt;
    // The point takes two steps: from model space into the second layer's own plane, then from
    // there into the first layer's.
    const std::optional<Ulv::Vec3> inOwn = modelToLayer(*layer, second.pickedPoint());
    if (!inOwn)
        return std::nullopt;
    return seam_line_builders::carried(first, second, *inOwn);
}

std::optional<Ulv::Vec3> extendToSecondContour(const Ulv::Vec3& start, const Ulv::Vec2& direction,
    const TqnSD::MsrPickContResult& first, const TqnSD::MsrPickContResult& second)
{
    using seam_line_builders::kTolerance;
    TqnSD::MsrDataModel* model = second.model();
    const TqnSD::MsrLayer* firstLayer = first.getLayer();
    const TqnSD::MsrLayer* secondLayer = second.getLayer();
    const std::optional<Ulv::Vec3> target = pointInFirstLayer(first, second);
    if (model == nullptr || firstLayer == nullptr || secondLayer == nullptr || second.element() == nullptr || !target)
        return std::nullopt;
    Ulv::Vec2 d = direction;
    if (!(std::hypot(d.x, d.y) > 0.0))
        return std::nullopt;
    Ulv::normalize2D(d);
    const Ulv::Elem_Line probe(start, seam_line_builders::ahead(start, d, 1.0));
    const Ulv::Vec3 along(d.x, d.y, 0.0);

    std::optional<Ulv::Vec3> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const FieldDrawing::ChainEntry& entry :
        FieldDrawing::collectConnectedChain(*model, second.layerIndex(), second.polyIndex(), second.element())) {
        if (entry.element == nullptr || entry.layer < 0 || entry.layer >= model->layers().count())
            continue;
        std::unique_ptr<Ulv::Elem> copy = entry.element->cloneUnique();
        const TqnSD::MsrLayer& layer = model->layers()[entry.layer];
        // Elements of other layers are compared as transformed copies, since start, direction and
        // target are all given in the first layer's plane.
        if (&layer != firstLayer) {
            Ulv::Trf2 t;
            if (!layer.composeTransform(*firstLayer, t))
                continue;
            copy = TqnSD::transformedCopy(*entry.element, t);
            // The start station is set again from the original because the range test below
            // measures hits against it.
            copy->setBPar(entry.element->bPar());
            copy->update();
        }
        Ulv::ElemIsectList hits;
        copy->intersectExtended(probe, true, hits);
        for (auto it = hits.begin(); !it.atEnd(); it.next()) {
            const Ulv::ElemIsect& hit = *it;
            // The intersection treats the elements as extended, so hits beyond either end of this
            // element are dropped here.
            if (hit.stationThis < copy->bPar() - kTolerance || hit.stationThis > copy->endStation() + kTolerance)
                continue;
            Ulv::Vec3 toHit = hit.point - start;
            if (!(toHit.length() > kTolerance))
                continue;
            toHit.normalize();
            // A hit behind start differs from the direction by about 2 and falls out. Height
            // counts too: a hit 100 ahead but 0.02 higher differs by 0.0002 and is refused.
            if ((toHit - along).length() > kTolerance)
                continue;
            // Nearness to the picked point decides, not nearness to start. With crossings at (10,
            // 0) and (50, 0) and a pick at (48, 2), the distances are about 38.1 and 2.8, so the
            // farther side of the contour is taken.
            const double distance = std::hypot(hit.point.x - target->x, hit.point.y - target->y);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = Ulv::Vec3(hit.point.x, hit.point.y, start.z);
            }
        }
    }
    return best;
}

FieldDrawing::SeamLineBuilder makeSeamLineBuilder(int32_t seamType, double lineLength, double arcRadius)
{
    namespace b = seam_line_builders;
    switch (seamType) {
    case FieldDrawing::SeamTypeExtendLine:
        return b::extendLine;
    case FieldDrawing::SeamTypePerpendicular:
        return b::perpendicular;
    case FieldDrawing::SeamTypeEuroMiter:
        // The two sizes are captured by value, so the builder can be kept after this call returns.
        return [lineLength, arcRadius](Ulv::ElemList& out, const TqnSD::MsrPickContResult& first,
                   const TqnSD::MsrPickContResult& second) { b::miter(out, first, second, lineLength, arcRadius); };
    case FieldDrawing::SeamTypePointToPoint:
        return b::pointToPoint;
    default:
        return {};
    }
}

} // namespace FieldCommands
