/*
 * Draws a pattern shape into a pixmap and converts that picture to and from its stored PNG bytes.
 * Rendering first derives a square view around one repeat cell, then fits it to the pixmap and
 * strokes the curves once per copy transform. Reading works on untrusted sizes, so it looks at the
 * dimensions before it decodes.
 */
#include "workshop/draw/patterns/PatternThumbnail.h"

#include "paint/QtSketchPaintTarget.h"
#include "sketch/SketchPainter.h"

#include <QtCore/QBuffer>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>

#include <algorithm>

namespace DrawingModule {

namespace {

constexpr uint32_t kPatternColour = 0xFF0064A7; // RGB (0, 100, 167)
constexpr double kPatternLineWidth = 1.5;
constexpr int kThumbnailMargin = 5;

} // namespace

void paintPatternCopy(Tqn::SketchPainter& painter, const PatternShape& shape, const Tqn::Transformation2D& copy)
{
    for (const Tqn::CompositeCurve2D& chain : shape.curves) {
        for (const Tqn::VariantCurve2D& curve : chain.curves()) {
            if (curve.isLine())
                painter.drawLineSegment(curve, copy);
            else
                painter.drawArcSegment(curve, copy);
        }
    }
}

QPixmap renderPatternThumbnail(const PatternShape& shape, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    const Tqn::BoundingBox2D& box = shape.boundingBox;
    if (box.isEmpty())
        return pixmap;
    const double w = box.width();
    const double h = box.height();
    const double cw = w + shape.repeatOffset.x;
    const double ch = h + shape.repeatOffset.y;
    // The longer side of the repeat cell makes the view square, with the shape in its middle. A 10
    // x 10 box with offset (5, 0) gives s = 15 and ex = ey = 2.5, so the view runs from -2.5 to
    // 12.5 both ways. Min and max keep it ordered when negative offsets push s below zero.
    const double s = ch <= cw ? cw : ch;
    const double ex = (s - w) / 2.0;
    const double ey = (s - h) / 2.0;
    const Tqn::BoundingBox2D view(
        std::min(-ex, s - ex), std::min(-ey, s - ey), std::max(-ex, s - ex), std::max(-ey, s - ey));

    QPainter qp(&pixmap);
    qp.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    Tqn::QtSketchPaintTarget target(qp);
    Tqn::SketchPainter painter(
        target, Tqn::fitToViewTransformation(size.width(), size.height(), view, kThumbnailMargin));
    painter.setupPen(kPatternColour, kPatternLineWidth, {});
    if (shape.isRepeating()) {
        const PatternCopyGrid grid = patternCopyTransforms(shape, Tqn::Transformation2D::identity(), view);
        // A grid too dense to draw shows one copy: the picture stays honest about the shape.
        if (!grid.isRefused()) {
            for (const Tqn::Transformation2D& copy : grid.transforms)
                paintPatternCopy(painter, shape, copy);
            return pixmap;
        }
    }
    // The view's centre is (w/2, h/2), wherever the shape lies. A box from (20, 20) to (30, 30) is
    // therefore moved by (-20, -20).
    paintPatternCopy(painter, shape, Tqn::Transformation2D::translation(view.centre() - box.centre()));
    return pixmap;
}

QByteArray patternThumbnailPng(const PatternShape& shape)
{
    const QPixmap pixmap = renderPatternThumbnail(shape, QSize(kPatternThumbnailSize, kPatternThumbnailSize));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "PNG");
    return bytes;
}

QImage readPatternThumbnail(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size is asked for before read(), so a side of 1025 is turned away without its pixels
    // being decoded, while 1024 still passes.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxStoredThumbnailSide || size.height() > kMaxStoredThumbnailSide)
        return {};
    return reader.read();
}

} // namespace DrawingModule
