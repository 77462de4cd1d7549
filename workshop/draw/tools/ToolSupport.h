#pragma once
// What the drag tools share: the snap of a pointer position onto the drawing's points and
// guides, a dimension label made of two functions, and the moves of selected contours and
// cutouts. Their pens are in paint/PreviewPens.h; their edits reach the editor as a SketchCommit.

#include <QtCore/QPoint>
#include <QtCore/Qt>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "sketch/Feature.h"
#include "sketch/NestedSelection.h"
#include "sketch/Sketch.h"
#include "workshop/widgets/InputDimension.h"

class QPainter;

namespace Tqn {
class Shapes2DWidget;
class SketchPainter;
} // namespace Tqn

namespace DrawingModule {

class DrawingWidget;
class GuideLines;

// The pointer's reach of the drawing tools' point snap, in pixels.
inline constexpr double kPointSnapPixels = 7.5;

// A pixel count of the canvas in world units.
double worldPixels(const Tqn::Shapes2DWidget& view, double count);

// What a snapped position locked onto: nothing (Shift held, or no reference in reach), a
// reference point, one of the caller's extra points, or the x and/or y of references.
enum class SnapTarget : int32_t { None = 0, ReferencePoint = 1, ExtraPoint = 2, Axes = 3 };

struct SnappedPoint {
    Tqn::Point2D point;
    SnapTarget target = SnapTarget::None;
    // For SnapTarget::Axes: the references whose x (vertical) and y (horizontal) it took.
    std::optional<Tqn::Point2D> vertical;
    std::optional<Tqn::Point2D> horizontal;
};

struct SnapOptions {
    // Points tried after the references and before their axes (the feet of perpendiculars).
    const std::vector<Tqn::Point2D>* extraPoints = nullptr;
    // A reference at this point locks an axis without showing its guide (the line's own start).
    std::optional<Tqn::Point2D> withoutGuideFrom;
};

// The world position under the widget point snapped, within 7.5 pixels, onto the nearest
// reference point, else an extra point, else the x and y of references or the grid (showing
// those guides). Shift, or a position outside the finite plane, snaps to nothing. The guides
// shown before are cleared in every case.
SnappedPoint snapPosition(const Tqn::Shapes2DWidget& view, GuideLines& guides, QPoint position,
    Qt::KeyboardModifiers modifiers, const SnapOptions& options = {});

// A label whose annotation and typed value are given as functions. The value reaches the
// function only when it is finite: a typed text never puts NaN or infinity into geometry.
class FunctionDimension : public Tqn::InputDimension {
public:
    using Annotation = std::function<std::optional<Tqn::SketchFeature>(const Tqn::SketchPainter& painter)>;
    using Apply = std::function<void(double value)>;

    FunctionDimension(Annotation annotation, Apply apply)
        : m_annotation(std::move(annotation))
        , m_apply(std::move(apply))
    {
    }
    std::optional<Tqn::SketchFeature> annotation(const Tqn::SketchPainter& painter) const override;
    void apply(double typed) override;

private:
    Annotation m_annotation;
    Apply m_apply;
};

// Two points closer than this (squared) are one.
inline constexpr double kToolPointToleranceSquared = 1e-6;

// A direction turned so that its x is positive (or its y not negative when x is about zero),
// as dimension labels read.
Tqn::Point2D orientedDirection(Tqn::Point2D d);

// Pixels per world unit of a painter's (or the canvas's) transformation.
double viewScale(const Tqn::Transformation2D& t);

// A linear dimension label from p1 to p2 measured along the direction, its text box (in
// world units) centred on the given point.
Tqn::SketchFeature linearLabel(
    Tqn::Point2D p1, Tqn::Point2D p2, Tqn::Point2D direction, Tqn::Point2D textCentre, Tqn::Point2D boxSize);

// A copy of a contour with its curves replaced (each keeping the given display records).
Tqn::SketchContourPtr rebuiltContour(const Tqn::SketchContour& original, const Tqn::CompositeCurve2D& curves,
    const std::vector<Tqn::SketchContour::DisplayInfoPtr>& infos);

// The contours of a sketch after its selected elements were lifted out as pieces and moved:
// unselected contours stay shared, the unselected runs of partly selected contours stay, and
// the pieces come back transformed at the end, selected as whole contours and listed for
// cutting against the rest.
struct MovedContours {
    std::vector<Tqn::SketchContourPtr> contours;
    Tqn::NestedSelection<2> selection;
    Tqn::Sketch::ElementList listed;
};
MovedContours moveSelectedContours(const Tqn::Sketch& sketch, const Tqn::NestedSelection<2>& selected,
    const std::vector<Tqn::SketchContourPtr>& pieces, const Tqn::Transformation2D& move);

// Replaces each selected cutout of the sketch by a moved copy (the sketch's others stay shared).
void moveSelectedCutouts(
    Tqn::Sketch& sketch, const Tqn::NestedSelection<1>& selected, const Tqn::Transformation2D& move);

} // namespace DrawingModule
