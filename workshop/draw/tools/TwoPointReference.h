#pragma once
// The arithmetic of placing a selection by two reference points: the rigid move that takes a
// reference picked on the selection onto one picked in the drawing, shifted by a typed offset,
// and the two editable labels that show and take that offset along and across the target.

#include <optional>

#include "sketch/Feature.h"
#include "sketch/Point.h"
#include "sketch/Transformation.h"
#include "workshop/widgets/InputDimension.h"

namespace DrawingModule {

class Reference2PointsState;

// An origin and a point that gives the direction from it.
struct TwoPointReference {
    Tqn::Point2D origin;
    Tqn::Point2D toward;
};

// Closer than this (squared), a reference's two points are one: it gives no direction.
inline constexpr double kReferencePointToleranceSquared = 1e-6;

// The unit direction of the reference, or none while its two points are one (or not finite).
[[nodiscard]] std::optional<Tqn::Point2D> referenceDirection(const TwoPointReference& reference);

// The rigid move that turns the source about its origin by the angle from its direction to
// the target's and puts the source origin on the target origin plus the offset; only the
// directions count, not the lengths. None when either reference gives no direction: a source
// without one would send every point to a single spot, so the caller keeps its selection.
[[nodiscard]] std::optional<Tqn::Transformation2D> referenceTransformation(
    const TwoPointReference& source, const TwoPointReference& target, Tqn::Point2D offset);

// The dimension an offset label shows: measured along `direction` (unit) from the target
// origin to where the selection's origin lands (target origin + offset), its text box beside
// that stretch at the level of the moved selection's centre, at least 40 pixels wide and 20
// high at the given pixels per model unit.
[[nodiscard]] Tqn::SketchFeature offsetLabelDimension(Tqn::Point2D direction, Tqn::Point2D targetOrigin,
    Tqn::Point2D offset, Tqn::Point2D movedCentre, double pixelsPerUnit);

// One of the two offset labels of the reference tool. A negative typed value turns the label
// to the other side for good and measures the same distance there.
class InputOffset : public Tqn::InputDimension {
public:
    InputOffset(Reference2PointsState* state, Tqn::Point2D direction);

    std::optional<Tqn::SketchFeature> annotation(const Tqn::SketchPainter& painter) const override;
    // Non-finite values are dropped: a typed text never puts NaN or infinity into geometry.
    void apply(double typed) override;

    Tqn::Point2D direction() const { return m_direction; }

private:
    Reference2PointsState* m_state;
    Tqn::Point2D m_direction;
};

} // namespace DrawingModule
