#pragma once
// The one way a nesting is drawn: slabs with their pictures, pieces filled in a colour that
// tells where they lie, their cutting areas with the cuts coloured by tool, and the pieces of
// one design at their design places textured with the slab under them. The Nest tools, the
// previews, the export's pictures and the file's thumbnail all paint through it.

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPen>

#include "paint/QtSketchPaintTarget.h"
#include "sketch/SketchPainter.h"
#include "workshop/nesting/model/Nesting.h"

class QPainter;

namespace NestingModule {

namespace detail {
// Holds the drawing surface so that it exists before the sketch painter that draws on it.
struct NestingPaintTarget {
    explicit NestingPaintTarget(QPainter& painter)
        : surface(painter)
    {
    }
    Tqn::QtSketchPaintTarget surface;
};
} // namespace detail

class NestingPainter : private detail::NestingPaintTarget, public Tqn::SketchPainter {
public:
    // Saves the painter's state (restored when this one goes) and turns on antialiasing.
    NestingPainter(QPainter& painter, const Tqn::Transformation2D& view);
    ~NestingPainter() override;

    QPainter& painter() { return surface.painter(); }

    // Every operation below places what it draws by its transformation first, then by the
    // painter's current one, and leaves the current one as it found it.
    void drawSlab(const Tqn::NestingSlab& slab);
    void drawItem(const Tqn::NestingItemShape& shape, const Tqn::Transformation2D& placement, const QColor& fill);
    void drawCuttingArea(
        const Tqn::NestingCuttingArea& area, const Tqn::Transformation2D& placement, const QColor& fill);
    void drawDesign(const Tqn::Nesting& nesting, int32_t designIndex);
};

// Drawing values every nesting view shares.
inline const QColor kNoSlabColour(192, 192, 192);
inline const QColor kCutAreaColour(128, 128, 128);
inline const QColor kPastPictureColour(224, 64, 64);

// The fill of an item by where it lies: light grey on no slab, else red when it overlaps
// another item or reaches out of its slab, else green; alpha the opacity.
QColor itemFillColour(const Tqn::Nesting& nesting, size_t item, double opacity);
// The yellow halo of selections, 15 pixels wide at the view's scale.
QPen highlightPen(const Tqn::Transformation2D& view);

// The union of the slabs' reference boxes and the items' shape boxes on the nesting plane;
// the empty box for an empty nesting.
Tqn::BoundingBox2D nestingBounds(const Tqn::Nesting& nesting, bool withCuttingAreas);

// Every slab and every item of the nesting, the items in the thumbnail grey: the 250 x 250
// picture of a nesting file, white when there is nothing to fit.
QImage makeNestingThumbnail(const Tqn::Nesting& nesting);
inline constexpr int kNestingThumbnailSize = 250;

} // namespace NestingModule
