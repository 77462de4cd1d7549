#include "workshop/draw/frame/PieceGeometry.h"

#include <QtCore/QString>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "sketch/ArcStepper.h"
#include "sketch/ConvexHull.h"
#include "sketch/Transformation.h"
#include "workshop/draw/model/DrawingData.h"

namespace DrawingModule {

namespace {

void appendCurvePoints(const Tqn::VariantCurve2D& curve, std::vector<Tqn::Point2D>& points)
{
    if (curve.isLine()) {
        points.push_back(curve.start);
        points.push_back(curve.endPoint());
    }
    else {
        Tqn::appendArcPoints(curve, points);
    }
}

void merge(Tqn::BoundingBox2D& target, const Tqn::BoundingBox2D& box)
{
    if (box.isEmpty())
        return;
    if (target.isEmpty())
        target = box;
    else
        target.extend(box);
}

// Calls visit(curve, placement) for every curve of the contours (no placement) and of the
// cutouts' chains (their placement).
template <class F> void forEachCurve(const Tqn::Sketch& sketch, F visit)
{
    for (const Tqn::SketchContourPtr& contour : sketch.contours) {
        if (!contour)
            continue;
        for (const Tqn::VariantCurve2D& curve : contour->curve().curves())
            visit(curve, static_cast<const Tqn::Transformation2D*>(nullptr));
    }
    for (const Tqn::CutoutPtr& cutout : sketch.cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        for (const Tqn::SketchContour& chain : *cutout->contours) {
            for (const Tqn::VariantCurve2D& curve : chain.curve().curves())
                visit(curve, &cutout->transformation);
        }
    }
}

} // namespace

std::vector<Tqn::Point2D> convexHullOfSketch(const Tqn::Sketch& sketch)
{
    std::vector<Tqn::Point2D> points;
    forEachCurve(sketch, [&points](const Tqn::VariantCurve2D& curve, const Tqn::Transformation2D* placement) {
        appendCurvePoints(placement ? curve.transformed(*placement) : curve, points);
    });
    return Tqn::convexHull(points);
}

bool hasCutoutOutsideContours(const Tqn::Sketch& sketch)
{
    for (const Tqn::CutoutPtr& cutout : sketch.cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        Tqn::BoundingBox2D box;
        for (const Tqn::SketchContour& chain : *cutout->contours)
            merge(box, chain.curve().boundingBox());
        if (box.isEmpty())
            continue;
        const Tqn::Point2D centre = cutout->transformation.apply(box.centre());
        const bool inside = std::any_of(
            sketch.contours.begin(), sketch.contours.end(), [centre](const Tqn::SketchContourPtr& contour) {
                return contour && contour->curve().contains(centre, kCutoutInsideTolerance);
            });
        if (!inside)
            return true;
    }
    return false;
}

SketchBoxes sketchBoxes(const Tqn::Sketch& sketch, double angle)
{
    SketchBoxes boxes;
    const Tqn::Transformation2D turn = Tqn::rotationAbout(-angle, Tqn::Point2D { 0.0, 0.0 });
    forEachCurve(sketch, [&](const Tqn::VariantCurve2D& curve, const Tqn::Transformation2D* placement) {
        if (placement) {
            merge(boxes.box, curve.transformed(*placement).boundingBox());
            merge(boxes.turned, curve.transformed(turn * *placement).boundingBox());
        }
        else {
            merge(boxes.box, curve.boundingBox());
            merge(boxes.turned, curve.transformed(turn).boundingBox());
        }
    });
    return boxes;
}

std::string proposePieceName(const std::string& base, const std::vector<std::string>& existing)
{
    // The create-piece dialog refuses a name that differs from an existing one only in case, so
    // the numbers are read case-blind too: "piece 7" must not let "Piece 7" be proposed.
    const auto folded
        = [](const std::string& text) { return QString::fromStdString(text).toCaseFolded().toStdString(); };
    const std::string foldedBase = folded(base);
    std::vector<std::string> foldedNames;
    foldedNames.reserve(existing.size());
    for (const std::string& name : existing)
        foldedNames.push_back(folded(name));
    const std::string proposal = uniqueName(foldedBase, foldedNames);
    const std::string number = proposal.substr(foldedBase.size());
    return base + (number.empty() ? std::string(" 1") : number);
}

} // namespace DrawingModule

namespace Tqn {

std::vector<Point2D> openEndPoints(const Sketch& sketch)
{
    return sketch.openEnds();
}

double minimumAreaAngle(std::span<const Point2D> hull)
{
    Point2D best { 0.0, 1.0 };
    double bestArea = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i + 1 < hull.size(); ++i) {
        const Point2D edge = hull[i + 1] - hull[i];
        const double squared = edge.x * edge.x + edge.y * edge.y;
        if (!(squared > DrawingModule::kMinimumEdgeSquared))
            continue;
        const double length = std::sqrt(squared);
        const Point2D d { edge.x / length, edge.y / length };
        double minAlong = std::numeric_limits<double>::infinity();
        double maxAlong = -minAlong;
        double minAcross = minAlong;
        double maxAcross = -minAlong;
        for (const Point2D& p : hull) {
            const double along = p.x * d.x + p.y * d.y;
            const double across = -p.x * d.y + p.y * d.x;
            minAlong = std::min(minAlong, along);
            maxAlong = std::max(maxAlong, along);
            minAcross = std::min(minAcross, across);
            maxAcross = std::max(maxAcross, across);
        }
        const double area = (maxAlong - minAlong) * (maxAcross - minAcross);
        if (area < bestArea) {
            bestArea = area;
            best = d;
        }
    }
    double angle = std::atan2(best.y, best.x);
    if (angle < 0.0)
        angle += 2.0 * std::numbers::pi;
    if (angle >= 2.0 * std::numbers::pi)
        angle = 0.0;
    return angle;
}

} // namespace Tqn
