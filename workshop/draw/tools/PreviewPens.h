#pragma once
// The pens of the Draw tools' previews, in one place so that every tool shows the geometry it
// would make, its guides and its handles alike: orange for what the tool makes or selects,
// blue for guides and picked references, red for picked points that make no shape yet, black
// on white for handles. Widths are in screen pixels.

#include <QtGui/QBrush>
#include <QtGui/QPen>

#include <cstdint>

class QPainter;

namespace Tqn {
class SketchPainter;
} // namespace Tqn

namespace DrawingModule {

// The orange of previews is the selection's (kSelectedColor).
inline constexpr uint32_t kGuideColor = 0xFF0000FFu;
inline constexpr uint32_t kPickedPointColor = 0xFFFF0000u;
// The width of the geometry a tool would make.
inline constexpr double kPreviewWidth = 2.0;

enum class PreviewPen : int32_t {
    // Orange, 2 px: the geometry a tool would make and its marks.
    Shape = 0,
    // Orange, 2 px, dashed: a band that is not geometry (a plane's front).
    ShapeDashed = 1,
    // Orange, 1 px, dashed: the rubber band of a selection.
    Frame = 2,
    // Orange, 1 px: a hair line across the view.
    Hairline = 3,
    // Orange, 1 px, round caps: the box of a label being edited.
    Outline = 4,
    // Blue, 1 px, dashed: snap guides, extended lines, a mirror axis.
    Guide = 5,
    // Blue, 1 px, round caps: the chevrons of lines turned parallel.
    GuideMark = 6,
    // Blue, 1 px: the right-angle mark of a foot.
    Reference = 7,
    // Blue, 2 px: picked points and references, a plane's front text.
    PickedReference = 8,
    // Red, 2 px: points picked before they make a shape.
    PickedPoint = 9,
    // Black, 1 px: the rim of an end handle (filled with handleBrush).
    Handle = 10,
    // Black, 2 px, round caps: the tick where an element is cut.
    Cut = 11,
};

QPen previewPen(PreviewPen pen);
// The fill of end handles.
QBrush handleBrush();

// The Shape pen and no brush on a painter.
void setPreviewPen(QPainter& painter);
// The Handle pen and brush on a painter.
void setHandlePen(QPainter& painter);
// The orange pen of preview geometry on a sketch painter (times its line-width factor).
void setPreviewPen(Tqn::SketchPainter& painter, double width = kPreviewWidth);

} // namespace DrawingModule
