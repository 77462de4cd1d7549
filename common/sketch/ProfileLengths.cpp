/*
 * Adds up curve lengths per edge profile over the contours and cutouts of a sketch, and offers two
 * independent curve measures. The totals gather in one map that is handed from contour to contour,
 * where a profile's entry starts at zero when it is first met.
 */
#include "sketch/ProfileLengths.h"

#include "sketch/Distance2D.h"
#include "sketch/Sketch.h"
#include "sketch/SketchContour.h"

#include <cmath>
#include <limits>

namespace Tqn {

void addProfileLengths(ProfileLengths& lengths, const SketchContour& contour)
{
    const CompositeCurve2D& curves = contour.curve();
    const auto& infos = contour.displayInfos();
    // Curve i belongs to display record i. A curve past the end of the records has none and so
    // adds nothing.
    for (size_t i = 0; i < curves.size() && i < infos.size(); ++i) {
        if (!infos[i] || !infos[i]->profile)
            continue;
        lengths[infos[i]->profile] += curves.curve(i).length();
    }
}

ProfileLengths profileLengths(const Sketch& sketch)
{
    ProfileLengths lengths;
    for (const auto& contour : sketch.contours)
        if (contour)
            addProfileLengths(lengths, *contour);
    for (const auto& cutout : sketch.cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        for (const SketchContour& contour : *cutout->contours)
            addProfileLengths(lengths, contour);
    }
    return lengths;
}

double distanceToChain(Point2D p, std::span<const VariantCurve2D> chain)
{
    double best = std::numeric_limits<double>::max();
    for (const VariantCurve2D& c : chain) {
        // The segment function answers a squared distance and needs the root before the two kinds
        // can be compared.
        const double d = c.isLine() ? std::sqrt(pointSegmentDistanceSquared(p, c)) : pointArcDistance(p, c);
        if (d < best)
            best = d;
    }
    return best;
}

// An arc's length is its radius times its sweep, and its second point is the centre, so no root is
// needed: radius 2 and sweep 3 give 4 * 9 = 36, the square of 6.
double squaredLength(const VariantCurve2D& curve)
{
    const double d2 = (curve.start - curve.second).lengthSquared();
    return curve.isLine() ? d2 : d2 * curve.sweep * curve.sweep;
}

} // namespace Tqn
