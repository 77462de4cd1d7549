#include "workshop/draw/frame/PieceGeometry.h"

#include <QtCore/QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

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
    // The next piece is numbered after the pieces there are, also when they were renamed
    // ("Left", "Right": "Piece 3"), and after the largest number a name of the base carries.
    const int64_t following = number.empty() ? 1 : std::strtoll(number.c_str(), nullptr, 10);
    const auto count = static_cast<int64_t>(existing.size()) + 1;
    return base + ' ' + std::to_string(std::max(following, count));
}

namespace {

// Whether curve c, run on from the merged curve before it, is the same edge: a straight line on
// (every point dropped so far within the point tolerance of the line that replaces them), or an
// arc of the same circle turning the same way.
std::optional<Tqn::VariantCurve2D> sameEdge(
    const Tqn::VariantCurve2D& before, const Tqn::VariantCurve2D& c, std::vector<Tqn::Point2D>& dropped)
{
    if (!Tqn::coincide(before.endPoint(), c.start))
        return std::nullopt;
    if (before.isLine() && c.isLine()) {
        const Tqn::VariantCurve2D line = Tqn::VariantCurve2D::line(before.start, c.endPoint());
        if (!(Tqn::dot(before.direction(), c.direction()) > 0.0) || !(line.length() > Tqn::kPointTolerance))
            return std::nullopt;
        dropped.push_back(c.start);
        const bool onLine = std::all_of(dropped.begin(), dropped.end(), [&line](Tqn::Point2D p) {
            return std::fabs(Tqn::cross(line.direction(), p - line.start)) <= Tqn::kPointTolerance;
        });
        if (!onLine) {
            dropped.pop_back();
            return std::nullopt;
        }
        return line;
    }
    if (before.isArc() && c.isArc() && Tqn::coincide(before.centre(), c.centre())
        && std::fabs(before.radius() - c.radius()) <= Tqn::kPointTolerance && (before.sweep < 0.0) == (c.sweep < 0.0)
        && std::fabs(before.sweep + c.sweep) < 2.0 * std::numbers::pi) {
        dropped.push_back(c.start);
        return Tqn::VariantCurve2D::arc(before.start, before.centre(), before.sweep + c.sweep);
    }
    return std::nullopt;
}

} // namespace

Tqn::Sketch withoutSplitPoints(const Tqn::Sketch& sketch)
{
    Tqn::Sketch merged = sketch;
    bool changed = false;
    for (Tqn::SketchContourPtr& contour : merged.contours) {
        if (!contour || contour->size() < 2)
            continue;
        const std::vector<Tqn::VariantCurve2D>& curves = contour->curve().curves();
        std::vector<Tqn::VariantCurve2D> kept;
        std::vector<Tqn::SketchContour::DisplayInfoPtr> infos;
        std::vector<Tqn::Point2D> dropped;
        for (size_t i = 0; i < curves.size(); ++i) {
            const Tqn::SketchContour::DisplayInfoPtr& info = contour->displayInfo(i);
            if (!infos.empty() && infos.back() == info) {
                if (const std::optional<Tqn::VariantCurve2D> edge = sameEdge(kept.back(), curves[i], dropped)) {
                    kept.back() = *edge;
                    continue;
                }
            }
            dropped.clear();
            kept.push_back(curves[i]);
            infos.push_back(info);
        }
        if (kept.size() == curves.size())
            continue;
        auto edited = std::make_shared<Tqn::SketchContour>(*contour);
        edited->assign(Tqn::CompositeCurve2D::fromCurves(kept), std::move(infos));
        contour = std::move(edited);
        changed = true;
    }
    if (!changed)
        return sketch;
    // A dimension measured to a split point keeps the point.
    for (const Tqn::SketchFeaturePtr& feature : sketch.features) {
        if (feature && sketch.testFeaturePoints(*feature) && !merged.testFeaturePoints(*feature))
            return sketch;
    }
    return merged;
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
