/*
 * Maps the editor's named switches to positions, so a set of them can be read, written or built
 * from the bits of one number. The table of member pointers fixes which position belongs to which
 * flag, and the indexed access and the factories all go through it. Reordering the table therefore
 * changes the meaning of every bit mask and of the numbers in the cutting-area preset.
 */
#include "workshop/draw/editor/DrawingWidgetOptions.h"

namespace DrawingModule {

namespace {

using Flag = bool DrawingWidgetOptions::*;

// The stored order of the flags.
constexpr std::array<Flag, DrawingWidgetOptions::kCount> kFlags = {
    &DrawingWidgetOptions::reserved,
    &DrawingWidgetOptions::showDrawingTabs,
    &DrawingWidgetOptions::showDrawingListCopyColumn,
    &DrawingWidgetOptions::showDrawingListMeasurementColumn,
    &DrawingWidgetOptions::projectToPlane,
    &DrawingWidgetOptions::intersect3DPlanes,
    &DrawingWidgetOptions::verticalPlane,
    &DrawingWidgetOptions::reference2Points,
    &DrawingWidgetOptions::cutoutToContours,
    &DrawingWidgetOptions::drawTools,
    &DrawingWidgetOptions::profiles,
    &DrawingWidgetOptions::materialPage,
    &DrawingWidgetOptions::insertShapes,
    &DrawingWidgetOptions::cutouts,
    &DrawingWidgetOptions::insertSvg,
    &DrawingWidgetOptions::insertText,
    &DrawingWidgetOptions::features,
    &DrawingWidgetOptions::miscellaneousPage,
    &DrawingWidgetOptions::origin,
    &DrawingWidgetOptions::splitLine,
    &DrawingWidgetOptions::trimLines,
    &DrawingWidgetOptions::filletLines,
    &DrawingWidgetOptions::perpendicularFillet,
    &DrawingWidgetOptions::bumpLine,
    &DrawingWidgetOptions::mirror,
    &DrawingWidgetOptions::boundingRectangle,
    &DrawingWidgetOptions::offset,
    &DrawingWidgetOptions::patterns,
};

} // namespace

bool DrawingWidgetOptions::flag(size_t index) const
{
    // The range test must come first, as it keeps the table from being read past its end.
    return index < kCount && this->*kFlags[index];
}

void DrawingWidgetOptions::setFlag(size_t index, bool on)
{
    if (index < kCount)
        this->*kFlags[index] = on;
}

DrawingWidgetOptions DrawingWidgetOptions::fromBits(uint32_t bits)
{
    DrawingWidgetOptions options;
    // Bits 28 to 31 are ignored. For example, bits = 2 sets just position 1, showDrawingTabs.
    for (size_t i = 0; i < kCount; ++i)
        options.setFlag(i, (bits >> i & 1u) != 0);
    return options;
}

DrawingWidgetOptions DrawingWidgetOptions::cuttingArea()
{
    uint32_t bits = 0;
    // Positions in the flag table: 9 drawTools, 12 insertShapes, 19 to 21 splitLine, trimLines and
    // filletLines, 23 to 26 bumpLine, mirror, boundingRectangle and offset. Position 22,
    // perpendicularFillet, is left out.
    for (uint32_t i : { 9u, 12u, 19u, 20u, 21u, 23u, 24u, 25u, 26u })
        bits |= 1u << i;
    return fromBits(bits);
}

} // namespace DrawingModule
