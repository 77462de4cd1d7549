/*
 * Collects the lines that can be picked, all in nesting coordinates, and computes the motion
 * between two of them. computeAlignment normalizes both directions, so it relies on addLine having
 * dropped lines too short to have one.
 */
#include "workshop/nest/NestingAlignment.h"

namespace NestingModule {

namespace {

void addLine(std::vector<AlignLine>& lines, Tqn::Point2D p0, Tqn::Point2D p1)
{
    // A line of no length has no direction to align by.
    if (Tqn::distanceSquared(p0, p1) > 1e-6)
        lines.push_back({ p0, p1 });
}

void addCuts(std::vector<AlignLine>& lines, const Tqn::NestingItem& item)
{
    if (!item.cuttingArea)
        return;
    for (const Tqn::NestingCut& cut : item.cuttingArea->cuts()) {
        if (cut.outline == Tqn::NestingCut::Outline::None || !cut.centreLine.isLine())
            continue;
        // The cut is stored in the piece's own coordinates; the piece's transformation brings it
        // to where the piece now lies.
        addLine(
            lines, item.transformation.apply(cut.centreLine.start), item.transformation.apply(cut.centreLine.second));
    }
}

// The motion that moves c to the origin and turns a onto the x axis.
Tqn::Transformation2D toAxis(Tqn::Point2D c, Tqn::Point2D a)
{
    // With c (3, 2) and a (0, 1), the point c goes to (0, 0) and the direction a to (1, 0).
    return { a.x, a.y, -(a.x * c.x + a.y * c.y), -a.y, a.x, a.y * c.x - a.x * c.y };
}

} // namespace

std::vector<AlignLine> alignCandidates(const NestingController& controller, bool target)
{
    const Tqn::Nesting& nesting = controller.currentNesting();
    std::vector<AlignLine> lines;
    for (size_t i = 0; i < nesting.items.size(); ++i) {
        if (controller.isItemSelected(static_cast<int32_t>(i)) != target)
            addCuts(lines, *nesting.items[i]);
    }
    if (!target)
        return lines;
    for (const Tqn::Nesting::SlabHolder& placed : nesting.slabs) {
        if (!placed->slab)
            continue;
        // A placed slab is only shifted, not turned, so adding its translation is enough.
        const Tqn::Point2D t = placed->translation;
        for (const Tqn::VariantCurve2D& curve : placed->slab->workingArea.curve().curves()) {
            if (curve.isLine())
                addLine(lines, curve.start + t, curve.second + t);
        }
    }
    return lines;
}

Alignment computeAlignment(const AlignLine& first, const AlignLine& target)
{
    // Entry i of both arrays forms one pair of ends, which covers all four pairings; on a tie the
    // lower index wins.
    const Tqn::Point2D firstEnds[] = { first.p0, first.p0, first.p1, first.p1 };
    const Tqn::Point2D targetEnds[] = { target.p0, target.p1, target.p0, target.p1 };
    size_t best = 0;
    for (size_t i = 1; i < 4; ++i) {
        if (Tqn::distanceSquared(firstEnds[i], targetEnds[i]) < Tqn::distanceSquared(firstEnds[best], targetEnds[best]))
            best = i;
    }
    const Tqn::Point2D c = firstEnds[best];
    Alignment result;
    result.anchor = targetEnds[best];
    result.direction = Tqn::normalized(target.p1 - target.p0);
    const Tqn::Point2D a = Tqn::normalized(first.p1 - first.p0);
    if (Tqn::dot(a, result.direction) < 0.0)
        result.direction = -result.direction;
    // The right factor applies first: it takes c to the origin and a to the x axis, and the
    // inverse then takes these to the anchor and the target's direction. For a first line (0,
    // 0)-(2, 0) and a target (5, 1)-(1, 1), pairs 1 and 3 tie and pair 1 wins; the target's
    // direction is reversed to (1, 0), so the motion is a plain shift by (1, 1).
    result.transformation = toAxis(result.anchor, result.direction).inverse() * toAxis(c, a);
    return result;
}

} // namespace NestingModule
