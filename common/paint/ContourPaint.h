#pragma once
// Contours as the views and the reports paint them: each element in the pen of its paint
// state, the marks at its vertices, and a profile's cross-section fitted into a square.

#include <cstdint>
#include <functional>

class QRect;

namespace Tqn {

class SketchContour;
class SketchPaintTarget;
class SketchPainter;
struct Profile;

// How a curve is painted: grey in its own width and dashes, orange one pixel wider, or in
// its display style.
enum class PaintState : int32_t { Plain = 0, Selected = 1, OwnStyle = 2 };
using PaintStateFunction = std::function<PaintState(int32_t element)>;
// Which elements a pass draws; an empty filter draws them all. A view that repaints only a
// strip of itself answers false for the elements outside it, so that they cost no stroke.
using ElementFilter = std::function<bool(int32_t element)>;

// End flags of paintContourVertices.
inline constexpr uint32_t kMarkLastPoint = 1;
inline constexpr uint32_t kMarkFirstPoint = 2;

// The elements of the contour in order, each with the pen of its paint state.
void paintContourCurves(SketchPainter& painter, const SketchContour& contour, const PaintStateFunction& state,
    const ElementFilter& drawn = {});
// Corner squares, smooth-joint ticks and open-end circles, in screen pixels. The squares and
// circles need a brush: on a surface other than a QPainter's the circles are left out and the
// squares are drawn as a wide pen. A vertex is marked when an element beside it is drawn.
void paintContourVertices(SketchPainter& painter, const SketchContour& contour, const PaintStateFunction& state,
    uint32_t endFlags, const ElementFilter& drawn = {});

// A profile's cross-section fitted into a square of device pixels, centred, drawn in the
// given colour and pen width (pixels). False, and nothing drawn, when it has no shape.
bool drawProfileShape(
    SketchPaintTarget& target, const Profile& profile, const QRect& square, uint32_t colour, double penWidth);

} // namespace Tqn
