// The two tests behind the overlap bookkeeping: the cuts of one piece reaching into another
// piece, and a piece against its slab's working area and defects. Every test begins with box
// rejections; a cut is mapped into the other piece's coordinates only when a chain's box is
// hit, once per cut and chain frame.

#include <algorithm>
#include <cmath>
#include <optional>

#include "sketch/Distance2D.h"
#include "sketch/Intersect2D.h"
#include "sketch/RayCrossing.h"
#include "sketch/TransformedBox2D.h"
#include "workshop/nesting/model/Nesting.h"

namespace Tqn {

namespace {

// Stations this close to a curve's end count as at that end.
constexpr double kEndSlack = 0.001;
// Sines and cosines of crossing directions below this count as zero.
constexpr double kTurnDeadZone = 1e-6;
// A chain whose first point lies this close to the kerf is taken as touching, not inside.
constexpr double kFirstPointClearSquared = 2.5e-7;
// Curves whose boxes stay this far from a kerf's box cannot meet it.
constexpr double kNearSlack = 0.01;

enum class Place { Outside, AtStart, AtEnd, Inner };

// On the crossing curve: a joint (an end shared with the next curve of the kerf) is never
// an end of its own and never beyond it.
Place placeOnCurve(double s, double length, bool startJoint, bool endJoint)
{
    if (s < 0.0)
        return startJoint ? Place::Inner : Place::Outside;
    if (s <= kEndSlack)
        return startJoint ? Place::Inner : Place::AtStart;
    if (s > length)
        return endJoint ? Place::Inner : Place::Outside;
    if (s >= length - kEndSlack)
        return endJoint ? Place::Inner : Place::AtEnd;
    return Place::Inner;
}

// On a curve of the crossed chain, which never ends where the chain goes on.
Place placeOnChain(double q, double length)
{
    if (q <= kEndSlack)
        return Place::AtStart;
    if (q >= length - kEndSlack)
        return Place::AtEnd;
    return Place::Inner;
}

int sign(double v)
{
    return v > kTurnDeadZone ? 1 : (v < -kTurnDeadZone ? -1 : 0);
}

Point2D directionAt(const VariantCurve2D& c, double station)
{
    return c.directionAtStation(std::clamp(station, 0.0, c.length()));
}

// Whether the meeting at stations (s on a, q on b) is a crossing and not a touch: at an end
// of either curve it counts for one side only, so that a crossing through a vertex of the
// chain counts once.
bool properCrossing(const VariantCurve2D& a, double s, Place pa, const VariantCurve2D& b, double q, Place pb)
{
    if (pa == Place::Outside)
        return false;
    const Point2D da = directionAt(a, s);
    const Point2D db = directionAt(b, q);
    const double cr = cross(da, db);
    const double dt = dot(da, db);
    const bool aInner = pa == Place::Inner;
    const bool bInner = pb == Place::Inner;
    const double sigmaA = pa == Place::AtEnd ? -1.0 : 1.0;
    const double sigmaB = pb == Place::AtEnd ? -1.0 : 1.0;
    if (aInner && bInner)
        return std::fabs(cr) > kTurnDeadZone;
    if (aInner)
        return -cr * sigmaB > kTurnDeadZone;
    if (bInner)
        return sign(dt * sigmaA) == sign(-cr);
    return dt * sigmaA * sigmaB > kTurnDeadZone && -cr * sigmaB > kTurnDeadZone;
}

// A box that holds the curve: an arc's whole circle, which is enough to pass over curves
// far from a kerf without working out where the arc turns.
BoundingBox2D roughBox(const VariantCurve2D& c)
{
    if (c.isLine())
        return { std::min(c.start.x, c.second.x), std::min(c.start.y, c.second.y), std::max(c.start.x, c.second.x),
            std::max(c.start.y, c.second.y) };
    const double r = c.radius();
    return { c.second.x - r, c.second.y - r, c.second.x + r, c.second.y + r };
}

// A chain curve near a kerf, with its rough box.
struct NearCurve {
    VariantCurve2D curve;
    BoundingBox2D box;
};

bool crossesChain(const VariantCurve2D& a, bool startJoint, bool endJoint, std::span<const NearCurve> chain)
{
    const double la = a.length();
    if (!(la > 0.0))
        return false;
    const BoundingBox2D boxA = roughBox(a);
    StationPairs pairs;
    for (const NearCurve& near : chain) {
        if (!near.box.overlaps(boxA, kNearSlack))
            continue;
        const VariantCurve2D& b = near.curve;
        pairs.clear();
        (void)intersectCurves(a, b, pairs);
        const double lb = b.length();
        for (const StationPair& p : pairs) {
            if (properCrossing(a, p.first, placeOnCurve(p.first, la, startJoint, endJoint), b, p.second,
                    placeOnChain(p.second, lb)))
                return true;
        }
    }
    return false;
}

bool capsCross(std::span<const VariantCurve2D> caps, std::span<const NearCurve> chain)
{
    for (size_t i = 0; i < caps.size(); ++i) {
        if (crossesChain(caps[i], i == 0, i + 1 == caps.size(), chain))
            return true;
    }
    return false;
}

bool insideCaps(std::span<const VariantCurve2D> caps, Point2D p)
{
    if (caps.empty())
        return false;
    RayCrossing ray(p);
    for (const VariantCurve2D& c : caps)
        ray.addCurve(c);
    ray.addSegment(caps.back().endPoint(), caps.front().start);
    return ray.inside;
}

// 0: the cut and the chain do not meet; 1: the chain crosses the kerf outline or lies in
// it; 2: it does so only within a cap group.
// The kerf is tested against the candidates, the curves of the chain near the whole cutting
// area; near receives those of them near this cut's box.
int cutAgainstChain(const NestingCut& cut, const BoundingBox2D& box, const CompositeCurve2D& chain,
    const std::vector<NearCurve>& candidates, std::vector<NearCurve>& near)
{
    if (chain.isEmpty() || cut.outline == NestingCut::Outline::None)
        return 0;
    near.clear();
    for (const NearCurve& c : candidates) {
        if (c.box.overlaps(box, kNearSlack))
            near.push_back(c);
    }
    if (crossesChain(cut.farSide, false, false, near))
        return 1;
    if (cut.outline == NestingCut::Outline::Line)
        return 0;
    const Point2D lineEnd = cut.line.endPoint();
    const Point2D farEnd = cut.farSide.endPoint();
    if (crossesChain(cut.line, false, false, near)
        || crossesChain(VariantCurve2D::line(lineEnd, cut.farSide.start), false, false, near)
        || crossesChain(VariantCurve2D::line(farEnd, cut.line.start), false, false, near))
        return 1;
    if (capsCross(cut.startCaps(), near) || capsCross(cut.endCaps(), near))
        return 2;
    const Point2D p = chain.curves().front().start;
    if (pointCurveDistanceSquared(p, cut.line) < kFirstPointClearSquared
        || pointCurveDistanceSquared(p, cut.farSide) < kFirstPointClearSquared)
        return 0;
    for (size_t i = 0; i < size_t(cut.startCapCount) + cut.endCapCount; ++i) {
        if (pointCurveDistanceSquared(p, cut.caps[i]) < kFirstPointClearSquared)
            return 0;
    }
    RayCrossing ray(p);
    ray.addCurve(cut.line);
    ray.addSegment(lineEnd, cut.farSide.start);
    ray.addCurve(cut.farSide);
    ray.addSegment(farEnd, cut.line.start);
    if (ray.inside)
        return 1;
    if (insideCaps(cut.startCaps(), p) || insideCaps(cut.endCaps(), p))
        return 2;
    return 0;
}

Point2D midpoint(const VariantCurve2D& c)
{
    return c.pointAtStation(c.length() / 2.0);
}

// Whether the cuts of area, mapped by m, reach into the shape.
bool cutsHitShape(const NestingCuttingArea& area, const NestingItemShape& shape, const Transformation2D& m)
{
    const BoundingBox2D& shapeBox = shape.boundingBox();
    const Sketch& sketch = shape.sketch();
    struct Frame {
        Transformation2D map;
        const Cutout* cutout;
    };
    std::vector<Frame> frames;
    frames.push_back({ m, nullptr });
    for (const CutoutPtr& cutout : sketch.cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        if (const std::optional<Transformation2D> inverse = cutout->transformation.tryInverse())
            frames.push_back({ *inverse * m, cutout.get() });
    }
    // Per frame and chain, the chain's curves near the cutting area, found when a cut first
    // reaches the chain's box.
    struct Candidates {
        const SketchContour* contour;
        const Frame* frame;
        std::vector<NearCurve> curves;
    };
    std::vector<Candidates> candidates;
    const auto candidatesOf = [&](const SketchContour& contour, const Frame& frame) -> const std::vector<NearCurve>& {
        for (const Candidates& c : candidates) {
            if (c.contour == &contour && c.frame == &frame)
                return c.curves;
        }
        const BoundingBox2D areaBox = area.boundingBox().transformed(frame.map);
        Candidates made { &contour, &frame, {} };
        for (const VariantCurve2D& c : contour.curve().curves()) {
            const BoundingBox2D box = roughBox(c);
            if (box.overlaps(areaBox, kNearSlack))
                made.curves.push_back({ c, box });
        }
        candidates.push_back(std::move(made));
        return candidates.back().curves;
    };
    std::vector<NearCurve> near;
    for (const NestingCut& cut : area.cuts()) {
        const BoundingBox2D cutBox = cut.boundingBox();
        if (!TransformedBox2D(cutBox, m).overlaps(shapeBox, Nesting::kBoxTolerance))
            continue;
        for (const Frame& frame : frames) {
            const TransformedBox2D quad(cutBox, frame.map);
            std::optional<NestingCut> mapped;
            const auto hits = [&](const SketchContour& contour) {
                if (!quad.overlaps(contour.boundingBox(), Nesting::kBoxTolerance))
                    return false;
                if (!mapped)
                    mapped = cut.transformed(frame.map);
                return cutAgainstChain(
                           *mapped, cutBox.transformed(frame.map), contour.curve(), candidatesOf(contour, frame), near)
                    != 0;
            };
            if (frame.cutout == nullptr) {
                for (const SketchContourPtr& c : sketch.contours) {
                    if (c && hits(*c))
                        return true;
                }
            }
            else {
                for (const SketchContour& c : *frame.cutout->contours) {
                    if (hasProfile(c) && hits(c))
                        return true;
                }
            }
        }
    }
    for (const NestingCut& cut : area.cuts()) {
        if (cut.outline == NestingCut::Outline::None)
            continue;
        const Point2D p = m.apply(midpoint(cut.centreLine));
        if (!(shapeBox.xmin <= p.x && p.x <= shapeBox.xmax && shapeBox.ymin <= p.y && p.y <= shapeBox.ymax))
            continue;
        if (!shape.containsPoint(p))
            continue;
        if (area.effectiveTool(cut).kind() != CuttingTool::Kind::None)
            return true;
        // A line without width lying on the other piece's edge only touches it.
        if (!shape.onOutline(p))
            return true;
    }
    return false;
}

double boxArea(const BoundingBox2D& box)
{
    return box.isEmpty() ? 0.0 : box.width() * box.height();
}

// mode 0: the chain's first point inside the shape counts as touching; mode 1: a contour's
// start inside the chain does.
bool shapeTouchesChain(const NestingItemShape& shape, const SlabContour& chain, const Transformation2D& m, int mode)
{
    const BoundingBox2D box = chain.boundingBox().transformed(m);
    if (box.isEmpty() || shape.boundingBox().isEmpty() || !box.overlaps(shape.boundingBox(), Nesting::kBoxTolerance))
        return false;
    const CompositeCurve2D mapped = chain.curve().transformed(m);
    const Sketch& sketch = shape.sketch();
    for (const SketchContourPtr& c : sketch.contours) {
        if (c && !c->curve().isEmpty() && chainDistanceSquared(c->curve(), mapped) < kPointToleranceSquared)
            return true;
    }
    for (const CutoutPtr& cutout : sketch.cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        for (const SketchContour& c : *cutout->contours) {
            if (hasProfile(c) && !c.curve().isEmpty()
                && chainDistanceSquared(c.curve().transformed(cutout->transformation), mapped) < kPointToleranceSquared)
                return true;
        }
    }
    if (mapped.isEmpty())
        return false;
    if (mode == 1) {
        for (const SketchContourPtr& c : sketch.contours) {
            if (c && !c->curve().isEmpty() && mapped.contains(c->curve().curves().front().start, kPointTolerance))
                return true;
        }
        return false;
    }
    return shape.containsPoint(mapped.curves().front().start);
}

} // namespace

bool Nesting::itemsOverlap(const NestingItem& a, const NestingItem& b)
{
    if (a.slabIndex < 0 || a.slabIndex != b.slabIndex || !a.shape || !b.shape || !a.cuttingArea || !b.cuttingArea)
        return false;
    const std::optional<Transformation2D> bInverse = b.transformation.tryInverse();
    if (!bInverse)
        return false;
    const Transformation2D mab = *bInverse * a.transformation;
    const std::optional<Transformation2D> mbaOr = mab.tryInverse();
    if (!mbaOr)
        return false;
    const Transformation2D& mba = *mbaOr;
    if (!TransformedBox2D(a.cuttingBox(), mab).overlaps(b.shapeBox(), Nesting::kBoxTolerance)
        && !TransformedBox2D(b.cuttingBox(), mba).overlaps(a.shapeBox(), Nesting::kBoxTolerance))
        return false;
    return cutsHitShape(*a.cuttingArea, *b.shape, mab) || cutsHitShape(*b.cuttingArea, *a.shape, mba);
}

Nesting::SlabConflict Nesting::slabConflictOf(const NestingItem& item, const NestingSlab& placed)
{
    if (!placed.slab || !item.shape)
        return SlabConflict::None;
    const Slab& slab = *placed.slab;
    const NestingItemShape& shape = *item.shape;
    const std::optional<Transformation2D> itemInverse = item.transformation.tryInverse();
    if (!itemInverse)
        return SlabConflict::None;
    const Transformation2D m = *itemInverse * Transformation2D::translation(placed.translation);
    const Transformation2D n = Transformation2D::translation(-placed.translation) * item.transformation;
    const BoundingBox2D area = slab.workingArea.boundingBox().transformed(m);
    if (area.isEmpty() || shape.boundingBox().isEmpty() || !area.overlaps(shape.boundingBox(), Nesting::kBoxTolerance))
        return SlabConflict::None;
    if (shapeTouchesChain(shape, slab.workingArea, m, 0))
        return SlabConflict::WorkingArea;
    const auto anyStart = [&](const auto& test) {
        for (const SketchContourPtr& c : shape.sketch().contours) {
            if (c && !c->curve().isEmpty() && test(n.apply(c->curve().curves().front().start)))
                return true;
        }
        return false;
    };
    if (anyStart([&](Point2D p) { return !slab.workingArea.curve().contains(p, kPointTolerance); }))
        return SlabConflict::WorkingArea;
    const double shapeArea = boxArea(shape.boundingBox());
    for (const SlabContour& defect : slab.defects) {
        const bool large = boxArea(defect.boundingBox()) > shapeArea;
        if (shapeTouchesChain(shape, defect, m, large ? 1 : 0))
            return SlabConflict::Defect;
        if (!large && !defect.isEmpty()
            && anyStart([&](Point2D p) { return defect.curve().contains(p, kPointTolerance); }))
            return SlabConflict::Defect;
    }
    return SlabConflict::None;
}

bool Nesting::itemConflictsWithSlab(const NestingItem& item, const NestingSlab& placed)
{
    return slabConflictOf(item, placed) != SlabConflict::None;
}

} // namespace Tqn
