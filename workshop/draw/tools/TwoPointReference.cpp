/*
 * Computes the rigid move from one two-point reference to another and lays out the labels for its
 * offset. Each reference becomes a frame with its origin at zero and its direction on the x axis;
 * the move goes into the source frame and out of the target frame. The labels read their geometry
 * from the tool state and pass typed distances back to it.
 */
#include "workshop/draw/tools/TwoPointReference.h"

#include <algorithm>
#include <cmath>

#include "sketch/Dimension.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/tools/ReferenceTwoPointsState.h"
#include "workshop/draw/tools/ToolSupport.h"

namespace DrawingModule {

namespace {

// The offset label's text box: its least width and its height, in pixels.
constexpr double kOffsetLabelMinWidthPixels = 40.0;
constexpr double kOffsetLabelHeightPixels = 20.0;

// The move that takes the point to the origin and the unit direction onto the positive x axis.
Tqn::Transformation2D referenceFrame(Tqn::Point2D o, Tqn::Point2D f)
{
    // The direction must be of unit length, or the frame would scale. For origin (2, 3) and
    // direction (0, 1) the point (2, 5) goes to (2, 0).
    Tqn::Transformation2D t;
    t.m00 = f.x;
    t.m01 = f.y;
    t.m02 = -(f.x * o.x + f.y * o.y);
    t.m10 = -f.y;
    t.m11 = f.x;
    t.m12 = f.y * o.x - f.x * o.y;
    return t;
}

bool isFiniteTransformation(const Tqn::Transformation2D& t)
{
    return std::isfinite(t.m00) && std::isfinite(t.m01) && std::isfinite(t.m02) && std::isfinite(t.m10)
        && std::isfinite(t.m11) && std::isfinite(t.m12);
}

} // namespace

std::optional<Tqn::Point2D> referenceDirection(const TwoPointReference& reference)
{
    const Tqn::Point2D d = reference.toward - reference.origin;
    // Finiteness is tested first, since a length that is not a number would pass the tolerance
    // test.
    if (!d.isFinite() || d.lengthSquared() <= kReferencePointToleranceSquared)
        return std::nullopt;
    return d / d.length();
}

std::optional<Tqn::Transformation2D> referenceTransformation(
    const TwoPointReference& source, const TwoPointReference& target, Tqn::Point2D offset)
{
    const std::optional<Tqn::Point2D> u = referenceDirection(source);
    const std::optional<Tqn::Point2D> v = referenceDirection(target);
    if (!u || !v || !offset.isFinite())
        return std::nullopt;
    const std::optional<Tqn::Transformation2D> back = referenceFrame(target.origin + offset, *v).tryInverse();
    if (!back)
        return std::nullopt;
    // The source frame is applied first. With source (0, 0) toward (1, 0), target (10, 0) toward
    // (10, 5) and offset (0, 2), the source origin lands on (10, 2) and (1, 0) on (10, 3).
    const Tqn::Transformation2D result = *back * referenceFrame(source.origin, *u);
    if (!isFiniteTransformation(result))
        return std::nullopt;
    return result;
}

Tqn::SketchFeature offsetLabelDimension(Tqn::Point2D direction, Tqn::Point2D targetOrigin, Tqn::Point2D offset,
    Tqn::Point2D movedCentre, double pixelsPerUnit)
{
    // Pixels per unit must be above zero. For direction (1, 0), target (10, 0), offset (30, 5),
    // centre (45, 20) and 2 pixels per unit, the foot is (10, 20), the corner (40, 20) and the
    // size 30 by 10.
    const Tqn::Point2D w = direction;
    const Tqn::Point2D n = Tqn::perpendicular(w);
    // Beside the stretch from the target origin to the landing point, level with the centre.
    const Tqn::Point2D foot = targetOrigin + n * Tqn::dot(movedCentre - targetOrigin, n);
    const double along = Tqn::dot(offset, w);
    const Tqn::Point2D corner = foot + w * along;
    const Tqn::Point2D size { std::max(std::fabs(along), kOffsetLabelMinWidthPixels / pixelsPerUnit),
        kOffsetLabelHeightPixels / pixelsPerUnit };
    return Tqn::SketchFeature(
        Tqn::SketchFeature::Body(Tqn::layoutLinearDimension(corner, size, targetOrigin + offset, targetOrigin, -w)));
}

// The state is kept as a plain pointer, so it must outlive the label.
InputOffset::InputOffset(Reference2PointsState* state, Tqn::Point2D direction)
    : m_state(state)
    , m_direction(direction)
{
}

std::optional<Tqn::SketchFeature> InputOffset::annotation(const Tqn::SketchPainter& painter) const
{
    const std::optional<TwoPointReference> target = m_state->targetReference();
    if (!target)
        return std::nullopt;
    const std::optional<Tqn::Transformation2D> preview = m_state->previewTransformation();
    const Tqn::Point2D centre = preview ? preview->apply(m_state->selectionCentre()) : m_state->selectionCentre();
    return offsetLabelDimension(
        m_direction, target->origin, m_state->offsetVector(), centre, viewScale(painter.transformation()));
}

void InputOffset::apply(double typed)
{
    if (!std::isfinite(typed))
        return;
    // With direction (1, 0), typing -5 stores (-1, 0) and applies 5; typing 3 next is measured
    // along (-1, 0) too.
    if (typed < 0.0) {
        m_direction = -m_direction;
        typed = -typed;
    }
    m_state->applyOffset(typed, m_direction);
}

} // namespace DrawingModule
