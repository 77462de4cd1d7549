/*
 * Turns a slab into painter calls, for a widget or for a small PNG. The free functions choose the
 * region to show, build a view from slab millimetres to device pixels that fits it, and hand both
 * to a SlabPainter made for that one call. drawSlab then works from back to front: picture or
 * plain outline, working area, defects. Areas are filled with the view set as the painter's
 * transform, while CurvePainter gets the view itself and draws on a painter whose transform has
 * been reset.
 */
#include "workshop/slabs/SlabPainter.h"

#include <algorithm>
#include <cmath>

#include <QtCore/QBuffer>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QTransform>

#include "sketch/BoundingBox2D.h"
#include "sketch/Transformation.h"
#include "workshop/nesting/model/Slab.h"
#include "workshop/slabs/CurvePainter.h"

namespace SlabInventoryModule {

namespace {

// The slab length that one device pixel covers, so that a pen of that many millimetres per
// pixel keeps its width in pixels under the view at any zoom (and under a turned view too).
double millimetresPerPixel(const Tqn::Transformation2D& view)
{
    // The determinant is the factor by which areas grow, so its root is the scale of a length; the
    // absolute value allows for a mirrored y axis. A view of 2 pixels per millimetre has
    // determinant 4 or -4, which gives 0.5, and a pen of 2 pixels becomes 1 millimetre wide.
    const double scale = std::sqrt(std::fabs(view.determinant()));
    // A collapsed or non-finite view gives 0 instead of a division by zero; Qt draws a pen of
    // width 0 as a one-pixel line.
    return scale > 0.0 && std::isfinite(scale) ? 1.0 / scale : 0.0;
}

QBrush solid(Qt::GlobalColor colour)
{
    return QBrush(colour, Qt::SolidPattern);
}

// The union of two boxes, where an empty one adds nothing.
Tqn::BoundingBox2D unite(Tqn::BoundingBox2D box, const Tqn::BoundingBox2D& other)
{
    // Covers a slab without a working area. The second box is checked by paintSlabInRect before
    // the call.
    if (box.isEmpty())
        return other;
    box.extend(other);
    return box;
}

} // namespace

// The pointer is tested before it is followed; drawSlab dereferences the picture on the strength
// of this result.
bool slabHasImage(const Tqn::Slab& slab)
{
    return slab.image.picture != nullptr && !slab.image.picture->isNull() && !slab.image.contour.curve().isEmpty();
}

QTransform toQTransform(const Tqn::Transformation2D& view)
{
    // Qt multiplies row vectors, hence the swapped off-diagonal elements. With m00 = 2, m11 = -2,
    // m02 = 10, m12 = 100 and the rest 0, the point (5, 20) lands on (20, 60).
    return QTransform(view.m00, view.m10, view.m01, view.m11, view.m02, view.m12);
}

void SlabPainter::drawSlab(const Tqn::Slab& slab)
{
    m_painter.save();
    m_painter.setOpacity(1.0);
    // Replaces the caller's transform instead of adding to it, so the view has to contain any
    // offset within the device.
    m_painter.setTransform(toQTransform(m_view));
    if (!slabHasImage(slab)) {
        m_painter.fillPath(slab.contour.path(), solid(Qt::white));
        // The qualified name bypasses virtual dispatch, here and for the working area: of the
        // virtual methods, drawSlab lets a subclass replace paintDefect alone. The pen is given in
        // pixels and converted, because the path is stroked in millimetres.
        QPen pen = SlabPainter::contourPen();
        pen.setWidthF(pen.widthF() * millimetresPerPixel(m_view));
        m_painter.strokePath(slab.contour.path(), pen);
    }
    else if (slab.image.isRepeating) {
        // The brush transform places the tiles in slab millimetres and the view then applies on
        // top, so the pattern moves and zooms with the slab.
        QBrush pattern(*slab.image.picture);
        pattern.setTransform(slab.image.transformation);
        m_painter.fillPath(slab.contour.path(), pattern);
    }
    else {
        const QImage& picture = *slab.image.picture;
        // The clip is read in the coordinates valid at this moment, so it has to come before the
        // picture's transformation is added; afterwards the contour would be taken as picture
        // pixels. Intersecting keeps a clip the caller has set.
        m_painter.setClipPath(slab.image.contour.path(), Qt::IntersectClip);
        m_painter.setTransform(slab.image.transformation, true);
        m_painter.drawImage(picture.rect(), picture, picture.rect());
    }
    // Drops clip, transform and opacity before the overlays, so that paintDefect starts from the
    // caller's pen.
    m_painter.restore();
    if (!slab.workingArea.curve().isEmpty())
        SlabPainter::paintWorkingArea(slab.workingArea);
    for (const Tqn::SlabContour& defect : slab.defects)
        paintDefect(defect);
}

void SlabPainter::paintWorkingArea(const Tqn::SlabContour& workingArea)
{
    m_painter.save();
    // The view already leads to device pixels; a transform left on the painter would be applied a
    // second time and would also scale the pen.
    m_painter.resetTransform();
    m_painter.setPen(SlabPainter::workingAreaPen());
    m_painter.save();
    QPen pen = m_painter.pen();
    pen.setWidth(2);
    m_painter.setPen(pen);
    CurvePainter(m_painter, m_view).drawCurves(workingArea.curve());
    m_painter.restore();
    m_painter.restore();
}

void SlabPainter::paintDefect(const Tqn::SlabContour& defect)
{
    m_painter.save();
    m_painter.resetTransform();
    m_painter.save();
    QPen pen = m_painter.pen();
    pen.setWidth(2);
    m_painter.setPen(pen);
    CurvePainter(m_painter, m_view).drawCurves(defect.curve());
    m_painter.setTransform(toQTransform(m_view));
    // Set after the outline is drawn, so that only the fill is translucent.
    m_painter.setOpacity(0.5);
    m_painter.fillPath(defect.path(), solid(Qt::black));
    m_painter.restore();
    m_painter.restore();
}

QPen SlabPainter::contourPen()
{
    return QPen(solid(Qt::black), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPen SlabPainter::workingAreaPen()
{
    return QPen(solid(Qt::blue), 2.0, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin);
}

QByteArray makeSlabThumbnail(const Tqn::Slab& slab)
{
    QImage image(kThumbnailWidth, kThumbnailHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the slab need not cover all of them.
    image.fill(Qt::white);
    const Tqn::BoundingBox2D& box = slabHasImage(slab) ? slab.image.contour.boundingBox() : slab.contour.boundingBox();
    const Tqn::Transformation2D view = Tqn::fitToViewTransformation(kThumbnailWidth, kThumbnailHeight, box, 0);
    {
        // The inner block ends the painter before the image is encoded.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        SlabPainter(painter, view).drawSlab(slab);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void paintSlabInRect(QPainter& painter, const QRect& rectangle, const Tqn::Slab& slab)
{
    Tqn::BoundingBox2D box = slab.workingArea.boundingBox();
    if (slabHasImage(slab)) {
        if (!slab.image.contour.boundingBox().isEmpty())
            box = unite(box, slab.image.contour.boundingBox());
    }
    else if (!slab.contour.curve().isEmpty() && !slab.contour.boundingBox().isEmpty()) {
        box = unite(box, slab.contour.boundingBox());
    }
    if (box.isEmpty())
        return;
    // The right-hand factor applies first: the slab is fitted at the origin and then moved. In a
    // rectangle at (100, 50), a point fitted to (5, 5) is drawn at (105, 55).
    const Tqn::Transformation2D view = Tqn::Transformation2D::translation({ static_cast<double>(rectangle.left()),
                                           static_cast<double>(rectangle.top()) })
        * Tqn::fitToViewTransformation(rectangle.width(), rectangle.height(), box, 5);
    painter.setRenderHint(QPainter::Antialiasing);
    SlabPainter(painter, view).drawSlab(slab);
}

void drawPixmapCentered(QPainter& painter, const QRect& rectangle, const QPixmap& pixmap)
{
    if (pixmap.width() <= rectangle.width() && pixmap.height() <= rectangle.height()) {
        painter.drawPixmap(rectangle.left() + qRound((rectangle.width() - pixmap.width()) / 2.0),
            rectangle.top() + qRound((rectangle.height() - pixmap.height()) / 2.0), pixmap);
        return;
    }
    // The tighter side decides: a 600 x 200 pixmap in a 300 x 200 rectangle gets min(1.0, 0.5) =
    // 0.5 and is drawn at 300 x 100.
    const double s = std::min(static_cast<double>(rectangle.height()) / pixmap.height(),
        static_cast<double>(rectangle.width()) / pixmap.width());
    const QSizeF size(pixmap.width() * s, pixmap.height() * s);
    const QPointF centre((rectangle.left() + rectangle.right()) / 2, (rectangle.top() + rectangle.bottom()) / 2);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(
        QRectF(centre - QPointF(size.width() / 2.0, size.height() / 2.0), size), pixmap, QRectF(pixmap.rect()));
}

void drawFullscreenHint(QPainter& painter, const QRect& rectangle, const QString& text)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPointSize(12);
    painter.setFont(font);
    // Only measures the text, and needs the font set above to do so. The plate is drawn 10 pixels
    // larger on each side, before the text that lies on it.
    const QRect textBox = painter.boundingRect(rectangle, Qt::AlignCenter | Qt::TextWordWrap, text);
    painter.setPen(Qt::transparent);
    painter.setBrush(QColor(0, 0, 0, 180));
    painter.drawRoundedRect(textBox.adjusted(-10, -10, 10, 10), 10, 10, Qt::AbsoluteSize);
    painter.setPen(Qt::white);
    painter.drawText(rectangle, Qt::AlignCenter, text);
    painter.restore();
}

} // namespace SlabInventoryModule
