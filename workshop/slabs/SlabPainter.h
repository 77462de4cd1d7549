#pragma once
// The one way a slab is drawn: its photograph clipped to where it lies (or tiled over the
// outline as a pattern), otherwise a white area with a black outline; the working area as a
// blue dashed line; the defects as dark translucent patches. Also the thumbnail stored with
// every slab and the helpers of the slab previews.

#include <QtCore/QByteArray>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QPen>

#include "sketch/forward.h"
#include "workshop/nesting/model/forward.h"

class QPainter;
class QPixmap;
class QTransform;

namespace SlabInventoryModule {

// A value made on the stack for one paint call. Views that draw defects themselves (the
// defect editors) subclass it and replace paintDefect; the working area and the pens stay
// these, so every view shows outline, picture and working area alike.
class SlabPainter {
public:
    // Neither is owned; both must outlive the painter. The view maps slab millimetres to
    // device pixels.
    SlabPainter(QPainter& painter, const Tqn::Transformation2D& view)
        : m_painter(painter)
        , m_view(view)
    {
    }

    // Paints the slab under the view and leaves the painter's state as it found it; the
    // caller's pen strokes the defects.
    void drawSlab(const Tqn::Slab& slab);

    virtual void paintDefect(const Tqn::SlabContour& defect);
    virtual void paintWorkingArea(const Tqn::SlabContour& workingArea);
    virtual QPen contourPen();
    virtual QPen workingAreaPen();

protected:
    QPainter& painter() const { return m_painter; }
    const Tqn::Transformation2D& view() const { return m_view; }

private:
    QPainter& m_painter;
    const Tqn::Transformation2D& m_view;
};

// Whether the slab is drawn from its picture: one is there, not null, and placed on a region.
bool slabHasImage(const Tqn::Slab& slab);
// The view as Qt's matrix (m11 = a, m12 = d, m21 = b, m22 = e, dx = c, dy = f).
QTransform toQTransform(const Tqn::Transformation2D& view);

// The thumbnail kept in the slab file and the cache: 300 x 200 pixels, the picture's region
// (or without a picture the outline) fitted without margin, as PNG bytes.
QByteArray makeSlabThumbnail(const Tqn::Slab& slab);
inline constexpr int kThumbnailWidth = 300;
inline constexpr int kThumbnailHeight = 200;

// Paints the slab fitted into the rectangle with a margin of 5 pixels: the working area
// together with the picture's region, or without a picture with the outline. A slab with
// nothing to fit paints nothing.
void paintSlabInRect(QPainter& painter, const QRect& rectangle, const Tqn::Slab& slab);
// A pixmap that fits is drawn unscaled in the middle; a larger one is scaled down smoothly
// to fit, keeping its shape.
void drawPixmapCentered(QPainter& painter, const QRect& rectangle, const QPixmap& pixmap);
// White text at 12 points on a dark rounded plate, in the middle of the rectangle.
void drawFullscreenHint(QPainter& painter, const QRect& rectangle, const QString& text);

} // namespace SlabInventoryModule
