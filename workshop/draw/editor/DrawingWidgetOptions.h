#pragma once
// What a host switches on in the drawing editor: 28 flags, copied at construction and never
// changed. The Draw frame sets them all; the cutting-area editor of the nesting module sets
// exactly drawTools, insertShapes, splitLine, trimLines, filletLines, bumpLine, mirror,
// boundingRectangle and offset.

#include <array>
#include <cstddef>
#include <cstdint>

namespace DrawingModule {

struct DrawingWidgetOptions {
    static constexpr size_t kCount = 28;

    bool reserved = false;
    bool showDrawingTabs = false;
    bool showDrawingListCopyColumn = false;
    bool showDrawingListMeasurementColumn = false;
    bool projectToPlane = false;
    bool intersect3DPlanes = false;
    bool verticalPlane = false;
    bool reference2Points = false;
    bool cutoutToContours = false;
    bool drawTools = false;
    bool profiles = false;
    bool materialPage = false;
    bool insertShapes = false;
    bool cutouts = false;
    bool insertSvg = false;
    bool insertText = false;
    bool features = false;
    bool miscellaneousPage = false;
    bool origin = false;
    bool splitLine = false;
    bool trimLines = false;
    bool filletLines = false;
    bool perpendicularFillet = false;
    bool bumpLine = false;
    bool mirror = false;
    bool boundingRectangle = false;
    bool offset = false;
    bool patterns = false;

    // The flag of that number (0 to 27); a number outside reads false.
    bool flag(size_t index) const;
    void setFlag(size_t index, bool on);
    // Flag i from bit i.
    static DrawingWidgetOptions fromBits(uint32_t bits);
    static DrawingWidgetOptions all() { return fromBits((1u << kCount) - 1u); }
    // The nesting module's cutting-area editor.
    static DrawingWidgetOptions cuttingArea();
};

} // namespace DrawingModule
