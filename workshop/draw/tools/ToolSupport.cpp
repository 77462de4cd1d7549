#include "workshop/draw/tools/ToolSupport.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <cmath>

#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/editor/SelectionCallbacks.h"

namespace DrawingModule {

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
    if (d.x < -kAboutZero || (std::fabs(d.x) <= kAboutZero && d.y < 0.0))
        return -d;
    return d;
}

double viewScale(const Tqn::Transformation2D& t)
{
    const double s = std::sqrt(t.m00 * t.m00 + t.m01 * t.m01);
    return s > 0.0 && std::isfinite(s) ? s : 1.0;
}

Tqn::SketchFeature linearLabel(
    Tqn::Point2D p1, Tqn::Point2D p2, Tqn::Point2D direction, Tqn::Point2D textCentre, Tqn::Point2D boxSize)
{
    Tqn::Point2D d = Tqn::normalized(direction);
    if (d.lengthSquared() < 0.5)
        d = { 1.0, 0.0 };
    // The text box's corner from which the box extends along d and its left normal.
    const Tqn::Point2D corner = textCentre - d * (boxSize.x / 2.0) - Tqn::perpendicular(d) * (boxSize.y / 2.0);
    return Tqn::SketchFeature(Tqn::SketchFeature::Body(Tqn::layoutLinearDimension(corner, boxSize, p1, p2, d)));
}

void commitSketchEdit(DrawingWidget& widget, Tqn::Sketch sketch, const Tqn::Sketch::ElementList& listed, bool join)
{
    IntersectCallback cuts(widget.contourSelection());
    sketch.intersect(listed, false, &cuts);
    if (join) {
        MergeContoursCallback joins(widget.contourSelection());
        sketch.mergeContours(nullptr, &joins);
    }
    // Features that go take their selection flags with them; the rest keep theirs.
    Tqn::NestedSelection<1>& features = widget.featureSelection();
    Tqn::NestedSelection<1> kept;
    kept.reset(features.all);
    std::vector<Tqn::SketchFeaturePtr> remaining;
    for (size_t k = 0; k < sketch.features.size(); ++k) {
        const Tqn::SketchFeaturePtr& f = sketch.features[k];
        if (!f || !sketch.testFeaturePoints(*f))
            continue;
        kept.set(features.get(static_cast<int32_t>(k)), static_cast<int32_t>(remaining.size()));
        remaining.push_back(f);
    }
    sketch.features = std::move(remaining);
    features = kept;
    widget.onSelectionChanged();
    widget.commitSketch(std::move(sketch));
}

void setPreviewPen(QPainter& painter)
{
    painter.setPen(QPen(QColor::fromRgba(kSelectedColor), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
}

Tqn::SketchContourPtr rebuiltContour(const Tqn::SketchContour& original, const Tqn::CompositeCurve2D& curves,
    const std::vector<Tqn::SketchContour::DisplayInfoPtr>& infos)
{
    auto contour = std::make_shared<Tqn::SketchContour>(original);
    contour->assign(curves, infos);
    return contour;
}

} // namespace DrawingModule
