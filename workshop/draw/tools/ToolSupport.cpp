/*
 * Geometry shared by the dragging tools, from pointer position to changed contours. A pointer
 * position is taken into world units and snapped in a fixed order of preference, with a reach set
 * in pixels so that it feels the same at each zoom. Labels are laid out from points and a
 * direction, and typed values pass a finiteness check before they reach a tool. The move functions
 * build new contours and cutouts instead of changing shared ones, so another sketch holding the
 * same pointers keeps its shape.
 */
#include "workshop/draw/tools/ToolSupport.h"

#include <QtGui/QPainter>

#include <cmath>

#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/tools/GuideLines.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace DrawingModule {

double worldPixels(const Tqn::Shapes2DWidget& view, double count)
{
    const Tqn::Transformation2D& t = view.transform();
    // The root gives pixels per world unit even when the view is rotated: m00 = 3 and m01 = 4 make
    // 5, so 10 pixels are 2 units. A zero or NaN scale falls back to 1, which keeps the division
    // defined.
    const double s = std::sqrt(t.m00 * t.m00 + t.m01 * t.m01);
    return count / (s > 0.0 ? s : 1.0);
}

SnappedPoint snapPosition(const Tqn::Shapes2DWidget& view, GuideLines& guides, QPoint position,
    Qt::KeyboardModifiers modifiers, const SnapOptions& options)
{
    guides.clearGuides();
    SnappedPoint out;
    out.point = view.toWorld(QPointF(position));
    if (modifiers.testFlag(Qt::ShiftModifier) || !out.point.isFinite())
        return out;
    const double t = worldPixels(view, kPointSnapPixels);
    // A point hit returns before the axes are tried, so it shows no guide.
    if (const std::optional<Tqn::Point2D> near = guides.nearestPoint(out.point, t)) {
        out.point = *near;
        out.target = SnapTarget::ReferencePoint;
        return out;
    }
    if (options.extraPoints != nullptr) {
        // Starting at the squared reach makes one comparison serve both range and nearness. A
        // point exactly at the reach is not taken, and of two equally near points the first wins.
        double best = t * t;
        std::optional<Tqn::Point2D> extra;
        for (const Tqn::Point2D f : *options.extraPoints) {
            const double d = Tqn::distanceSquared(f, out.point);
            if (d < best) {
                best = d;
                extra = f;
            }
        }
        if (extra) {
            out.point = *extra;
            out.target = SnapTarget::ExtraPoint;
            return out;
        }
    }
    // Both axes are asked with the unsnapped point, before either coordinate changes, so one lock
    // cannot influence the other. A pointer at (10.2, 4.9) with references (10, 0) and (3, 5) ends
    // at (10, 5).
    out.vertical = guides.snapX(out.point, t);
    out.horizontal = guides.snapY(out.point, t);
    if (out.vertical)
        out.point.x = out.vertical->x;
    if (out.horizontal)
        out.point.y = out.horizontal->y;
    if (out.vertical || out.horizontal)
        out.target = SnapTarget::Axes;
    // Affects only what is drawn: the coordinate stays locked to a reference whose guide is held
    // back.
    const auto showsGuide = [&options](Tqn::Point2D reference) {
        return !options.withoutGuideFrom
            || Tqn::distanceSquared(reference, *options.withoutGuideFrom) > kToolPointToleranceSquared;
    };
    // Guides are added once both coordinates are final, so they run from the reference to the
    // snapped point and not to the raw pointer.
    if (out.vertical && showsGuide(*out.vertical))
        guides.addGuide(kVerticalGuide, out.point.x, out.point.y, out.vertical->y);
    if (out.horizontal && showsGuide(*out.horizontal))
        guides.addGuide(kHorizontalGuide, out.point.y, out.point.x, out.horizontal->x);
    return out;
}

std::optional<Tqn::SketchFeature> FunctionDimension::annotation(const Tqn::SketchPainter& painter) const
{
    return m_annotation ? m_annotation(painter) : std::nullopt;
}

void FunctionDimension::apply(double typed)
{
    if (std::isfinite(typed) && m_apply)
        m_apply(typed);
}

Tqn::Point2D orientedDirection(Tqn::Point2D d)
{
    constexpr double kAboutZero = 1.4901161193847656e-08;
    // (-3, 4) becomes (3, -4) and (0, -2) becomes (0, 2), while (-1e-9, 5) counts as vertical and
    // stays.
    if (d.x < -kAboutZero || (std::fabs(d.x) <= kAboutZero && d.y < 0.0))
        return -d;
    return d;
}

double viewScale(const Tqn::Transformation2D& t)
{
    const double s = std::sqrt(t.m00 * t.m00 + t.m01 * t.m01);
    // Unlike worldPixels, this also replaces an infinite scale by 1.
    return s > 0.0 && std::isfinite(s) ? s : 1.0;
}

Tqn::SketchFeature linearLabel(
    Tqn::Point2D p1, Tqn::Point2D p2, Tqn::Point2D direction, Tqn::Point2D textCentre, Tqn::Point2D boxSize)
{
    Tqn::Point2D d = Tqn::normalized(direction);
    // A unit vector has squared length 1, so a value below 0.5 means the direction had no usable
    // length; the label then reads along x.
    if (d.lengthSquared() < 0.5)
        d = { 1.0, 0.0 };
    // The text box's corner from which the box extends along d and its left normal.
    const Tqn::Point2D corner = textCentre - d * (boxSize.x / 2.0) - Tqn::perpendicular(d) * (boxSize.y / 2.0);
    return Tqn::SketchFeature(Tqn::SketchFeature::Body(Tqn::layoutLinearDimension(corner, boxSize, p1, p2, d)));
}

Tqn::SketchContourPtr rebuiltContour(const Tqn::SketchContour& original, const Tqn::CompositeCurve2D& curves,
    const std::vector<Tqn::SketchContour::DisplayInfoPtr>& infos)
{
    // Copying first carries over what the contour holds besides its curves; the original stays
    // untouched for others sharing it.
    auto contour = std::make_shared<Tqn::SketchContour>(original);
    contour->assign(curves, infos);
    return contour;
}

MovedContours moveSelectedContours(const Tqn::Sketch& sketch, const Tqn::NestedSelection<2>& selected,
    const std::vector<Tqn::SketchContourPtr>& pieces, const Tqn::Transformation2D& move)
{
    MovedContours out;
    for (size_t c = 0; c < sketch.contours.size(); ++c) {
        const Tqn::SketchContour& contour = *sketch.contours[c];
        const auto ci = static_cast<int32_t>(c);
        size_t count = 0;
        for (size_t e = 0; e < contour.size(); ++e)
            count += selected.getPart(ci, static_cast<int32_t>(e)) ? 1 : 0;
        // This test must precede the next one: an empty contour has count and size both 0 and
        // would otherwise be dropped.
        if (count == 0) {
            out.contours.push_back(sketch.contours[c]);
            continue;
        }
        // A fully selected contour leaves nothing behind; its geometry is expected to return
        // through the pieces.
        if (count == contour.size())
            continue;
        for (Tqn::SketchContour& run :
            contour.filterChains([&selected, ci](int32_t e) { return !selected.getPart(ci, e); }))
            out.contours.push_back(std::make_shared<Tqn::SketchContour>(std::move(run)));
    }
    for (const Tqn::SketchContourPtr& piece : pieces) {
        out.contours.push_back(std::make_shared<Tqn::SketchContour>(piece->transformed(move)));
        // Read after the push, so it names the piece just added: behind three kept contours the
        // first piece has index 3.
        const size_t index = out.contours.size() - 1;
        out.selection.setItem(true, static_cast<int32_t>(index));
        for (size_t e = 0; e < out.contours.back()->size(); ++e)
            out.listed[index].insert(e);
    }
    return out;
}

void moveSelectedCutouts(
    Tqn::Sketch& sketch, const Tqn::NestedSelection<1>& selected, const Tqn::Transformation2D& move)
{
    for (size_t j = 0; j < sketch.cutouts.size(); ++j) {
        if (!selected.get(static_cast<int32_t>(j)) || !sketch.cutouts[j])
            continue;
        // The copy is changed before it replaces the shared pointer, and a null cutout is passed
        // over.
        auto moved = std::make_shared<Tqn::Cutout>(*sketch.cutouts[j]);
        moved->transformation = move * moved->transformation;
        sketch.cutouts[j] = std::move(moved);
    }
}

} // namespace DrawingModule
