#pragma once
// The pens of tool previews, in one place so that every tool shows the geometry it would make,
// its guides, its picks and its handles alike: the Draw tools, the Nest and slab states and the
// field program's commands. Orange for what a Draw tool makes or selects, blue for guides,
// picked references and dimensions, red for picks, green for a second pick, black on white for
// handles, and white halos under marks on photographs. Widths are in screen pixels; colours are
// 0xAARRGGBB, as in SketchColours.h.

#include <QtGui/QBrush>
#include <QtGui/QPen>

#include <cstdint>

class QPainter;

namespace Tqn {

class SketchPainter;

// The orange of previews is the selection's (kSelectedColor).
inline constexpr uint32_t kGuideColor = 0xFF0000FFu;
inline constexpr uint32_t kPickedPointColor = 0xFFFF0000u;
// The veil laid over a view while a tool picks in it.
inline constexpr uint32_t kFadeColor = 0x33FFFFFFu;
// The shade over the part of a picture that a crop leaves out.
inline constexpr uint32_t kCroppedColor = 0xC8000000u;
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
    // Blue, 2 px: picked points and references, a plane's front text, the dimension lines of
    // a field command.
    PickedReference = 8,
    // Red, 2 px: points picked before they make a shape, the outline of what a field command
    // would add, a slab's corner being drawn.
    PickedPoint = 9,
    // Black, 1 px: the rim of an end handle (filled with handleBrush).
    Handle = 10,
    // Black, 2 px, round caps: the tick where an element is cut.
    Cut = 11,
    // Red, 3 px: what a field command has picked (contours, elements, point marks).
    PickedMark = 12,
    // Green, 3 px: a field command's second pick, and what it makes of both (a bend, a walk line).
    SecondPickedMark = 13,
    // Dark green, 3 px: the marks of a field command's second group of picks.
    SecondGroupMark = 14,
    // Blue, 3 px: the arrow of a direction given by two picked points.
    DirectionArrow = 15,
    // Red, 1 px: the rubber band of a field selection.
    PickBand = 16,
    // White, 4 px, round caps: the halo under a mark on a photograph.
    PhotoMarkHalo = 17,
    // Red, 2 px, round caps: a mark on a photograph, drawn over its halo.
    PhotoMark = 18,
    // White at half opacity, 2 px: the rim of a label's white ground on a photograph.
    LabelRim = 19,
    // Black, 2 px: the outlines marked on a slab (its defects).
    MarkedOutline = 20,
};

QPen previewPen(PreviewPen pen);
// The colour and width of a preview pen on another pen (a view's own), whose style, caps and
// joins stay.
QPen previewPenOn(QPen base, PreviewPen pen);
// The white fill of end handles and of labels on a photograph.
QBrush handleBrush();

// The Shape pen and no brush on a painter.
void setPreviewPen(QPainter& painter);
// The Handle pen and brush on a painter.
void setHandlePen(QPainter& painter);
// The orange pen of preview geometry on a sketch painter (times its line-width factor).
void setPreviewPen(SketchPainter& painter, double width = kPreviewWidth);

} // namespace Tqn
