/*
 * Works out, in sketch coordinates, what a tool needs to test a feature against the pointer. The
 * layout comes first, since the label box is shifted by the offset it yields; the squared distance
 * from a point to that box can then be compared with a squared reach.
 */
#include "workshop/draw/tools/FeaturePick.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "sketch/Feature.h"

namespace DrawingModule {

namespace {

// Gaps around a label text, in pixels, as the sketch painter lays them out.
constexpr double kLabelGapAlong = 10.0;
constexpr double kLabelGapAcross = 4.0;

} // namespace

Tqn::FeatureGeometry featurePickGeometry(const Tqn::SketchFeature& feature, double unit)
{
    const Tqn::Point2D size = std::visit([](const auto& body) { return body.size; }, feature.body());
    // The callback ignores the text and answers with the size stored in the body, so no font is
    // measured here.
    return Tqn::featureGeometry(feature, [&](const std::string&) {
        return Tqn::TextExtent { kLabelGapAlong * unit, kLabelGapAcross * unit, std::fabs(size.y), std::fabs(size.x) };
    });
}

Tqn::BoundingBox2D featureLabelBox(const Tqn::SketchFeature& feature, const Tqn::FeatureGeometry& geometry)
{
    const Tqn::Point2D size = std::visit([](const auto& body) { return body.size; }, feature.body());
    const Tqn::Point2D centre = Tqn::featureTextCentre(feature) + geometry.offset;
    const double hx = std::fabs(size.x) / 2.0;
    const double hy = std::fabs(size.y) / 2.0;
    return { centre.x - hx, centre.y - hy, centre.x + hx, centre.y + hy };
}

double boxDistanceSquared(Tqn::Point2D p, const Tqn::BoundingBox2D& box)
{
    // With xmin 2 and xmax 5, p.x = 7 gives 2 and p.x = 3 gives 0.
    const double dx = std::max({ box.xmin - p.x, 0.0, p.x - box.xmax });
    const double dy = std::max({ box.ymin - p.y, 0.0, p.y - box.ymax });
    return dx * dx + dy * dy;
}

} // namespace DrawingModule
