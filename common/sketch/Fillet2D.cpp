/*
 * Turns two picked curves into a fillet object and hands back the pieces of the curves that remain
 * beside the fillet. Preparation brings the curves to a common corner, orients both to end there
 * and refuses a joint that is already smooth. Creation then picks the concrete kind and rejects
 * results that are empty or not finite. The later steps rely on that orientation, so curves passed
 * directly to create must already end at the corner.
 */
#include "sketch/Fillet2D.h"

#include "sketch/FilletKinds.h"
#include "sketch/Trim.h"

namespace Tqn {

namespace {

// The two curves continue each other smoothly when their end directions cancel.
constexpr double kSmoothJointSquared = 1e-12;

bool isUsable(const VariantCurve2D& c)
{
    return c.isFinite();
}

} // namespace

Fillet2D::~Fillet2D() = default;

VariantCurve2D Fillet2D::trimmedCurve(int index) const
{
    const int i = slot(index);
    const VariantCurve2D& f = fillet();
    const Point2D p = i == 0 ? f.start : f.endPoint();
    const VariantCurve2D& c = m_curves[i];
    if (c.isLine())
        return i == 0 ? VariantCurve2D::line(c.start, p) : VariantCurve2D::line(p, c.start);
    // A tangent point at the arc's far end leaves nothing of it. The piece becomes a zero-length
    // line, since an arc with equal ends could also be read as a full circle.
    if (coincide(p, c.start))
        return VariantCurve2D::line(p, p);
    if (i == 0)
        return makeArc(c.second, c.start, p, c.sweep < 0.0);
    // Running the arc backwards swaps its ends, so the turning sense is inverted as well.
    return makeArc(c.second, p, c.start, !(c.sweep < 0.0));
}

std::unique_ptr<Fillet2D> Fillet2D::create(const VariantCurve2D& c0, const VariantCurve2D& c1)
{
    if (!isUsable(c0) || !isUsable(c1))
        return nullptr;
    std::unique_ptr<Fillet2D> f;
    if (c0.isArc() && c1.isArc()) {
        f = std::make_unique<FilletDetail::TwoArcsFillet2D>(c0, c1);
        // Arcs without a radius give no fillet at all; a new object always holds a valid one.
        return f->fillet().isFinite() ? std::move(f) : nullptr;
    }
    // The generic kind needs its line as curve 0. For an arc followed by a line the two are
    // swapped, so index 0 of the result then means the caller's second curve.
    if (c0.isLine())
        f = std::make_unique<FilletDetail::GenericFillet2D>(c0, c1);
    else
        f = std::make_unique<FilletDetail::GenericFillet2D>(c1, c0);
    if (f->stationRange(0).isEmpty() && !(c0.isLine() && c1.isLine()))
        return nullptr;
    if (f->stationRange(1).isEmpty() && !(c0.isLine() && c1.isLine()))
        return nullptr;
    if (!f->fillet().isFinite())
        return nullptr;
    return f;
}

std::unique_ptr<Fillet2D> prepareFillet(VariantCurve2D& c0, VariantCurve2D& c1)
{
    bool trimmed = true;
    if (trimToIntersection(c0, c1) == EditResult::Impossible) {
        trimmed = false;
        if (trimToNearest(c0, c1) == EditResult::Impossible)
            return nullptr;
    }
    const double d[4] = { distanceSquared(c0.start, c1.start), distanceSquared(c0.start, c1.endPoint()),
        distanceSquared(c0.endPoint(), c1.start), distanceSquared(c0.endPoint(), c1.endPoint()) };
    int corner = 0;
    // Bit 1 of the index tells which end of c0 is meant and bit 0 which end of c1, with 0 for the
    // start. Index 1, for example, pairs the start of c0 with the end of c1, so only c0 is
    // reversed.
    for (int k = 1; k < 4; ++k)
        if (d[k] < d[corner])
            corner = k;
    if (corner == 0 || corner == 1)
        c0 = c0.reversed();
    if (corner == 0 || corner == 2)
        c1 = c1.reversed();
    // The smoothness test applies only to curves that really intersect; those brought to their
    // nearest points still have a gap to bridge.
    if (trimmed) {
        const Point2D sum = c0.tangentAtEnd() + c1.tangentAtEnd();
        if (sum.lengthSquared() <= kSmoothJointSquared)
            return nullptr;
    }
    return Fillet2D::create(c0, c1);
}

} // namespace Tqn
