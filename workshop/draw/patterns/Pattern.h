#pragma once
// The pattern library's values: a pattern's shape (curve chains, their box and the step between
// copies), its stored form, and the grid of copies that fills an area.

#include "sketch/BoundingBox2D.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/Point.h"
#include "sketch/Transformation.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <string>
#include <vector>

namespace DrawingModule {

// An offset component at or below this magnitude means "one single copy" along that axis.
inline constexpr double kPatternRepeatTolerance = 0.001;
// A grid of more copies than this is refused: a tiny offset over a large area would otherwise
// exhaust memory long before anything is drawn.
inline constexpr double kMaxPatternCopies = 1000000.0;

// The one rule that the thumbnail, the stored "Repeats" value and the fill tool share: both
// offset components must exceed the tolerance in magnitude.
bool isRepeatingOffset(Tqn::Point2D offset);

struct PatternShape {
    // Step between neighbouring copies along the pattern's own x and y axes.
    Tqn::Point2D repeatOffset;
    // Union of the chains' boxes; empty (min above max) when no chain has extent.
    Tqn::BoundingBox2D boundingBox;
    std::vector<Tqn::CompositeCurve2D> curves;

    // Takes the chains over; the offset is (0, 0) and is set afterwards by the caller.
    static PatternShape fromChains(std::vector<Tqn::CompositeCurve2D> chains);
    bool isRepeating() const { return isRepeatingOffset(repeatOffset); }
};

struct Pattern {
    int32_t id = 0; // row id in the pattern table; 0 = not stored yet
    std::string name; // UTF-8
    PatternShape shape;
};

// The stored shape: the archived XML tree "shape" with "curves" and "repeatOffset".
QByteArray encodePatternShape(const PatternShape& shape);
// Never throws. What could be read before the bytes broke is kept: the chains read so far
// and an offset component already read; bytes that are not an archive give an empty shape.
PatternShape decodePatternShape(const QByteArray& bytes) noexcept;

// The copies that cover a rectangle, in grid order (columns outer, rows inner), each the
// placement times a translation. A grid whose count is not finite or exceeds
// kMaxPatternCopies is refused: no transforms and a message for the user.
struct PatternCopyGrid {
    std::vector<Tqn::Transformation2D> transforms;
    QString refusal;

    bool isRefused() const { return !refusal.isEmpty(); }
};
[[nodiscard]] PatternCopyGrid patternCopyTransforms(
    const PatternShape& shape, const Tqn::Transformation2D& placement, const Tqn::BoundingBox2D& rect);

} // namespace DrawingModule
