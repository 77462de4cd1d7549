/*
 * Paints a drawing document into a small square picture: it chooses one sketch list, measures the
 * area the list covers, widens that area for text and paints the list through a view fitted to it.
 * The list and the used-only filter settled while measuring are reused while painting, so both go
 * by the same selection. When nothing covers any area, the plain white square is the result.
 */
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>

#include "base/text/DisplayState.h"
#include "paint/QtSketchPaintTarget.h"
#include "sketch/BoundingBox2D.h"
#include "sketch/OutlineMeasures.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/model/DrawingStorage.h"

namespace DrawingModule {

namespace {

constexpr int kThumbnailSize = 250;
constexpr int kThumbnailMargin = 5;
constexpr uint32_t kUsedPiece = 4;

QFont thumbnailFont()
{
    const Tqn::FontSpec spec = Tqn::dimensionFont();
    QFont font(spec.family);
    font.setPointSize(spec.pointSize);
    font.setWeight(QFont::Weight(spec.weight));
    font.setItalic(spec.italic);
    return font;
}

} // namespace

QImage renderDrawingThumbnail(const DrawingData& document)
{
    QImage image(kThumbnailSize, kThumbnailSize, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the fill has to come before the early return
    // below.
    image.fill(Qt::white);
    // The drawings' own curves, laid out: a piece cut from a drawing keeps the shape it had then,
    // so the pieces show only for a document whose drawings hold nothing.
    const Tqn::SketchList drawings = layOutDrawings(document);
    const bool drawingsShowSomething
        = std::any_of(drawings.elements.begin(), drawings.elements.end(), [](const Tqn::SketchList::Element& element) {
              return element.sketch && !Tqn::sketchBoundingRect(*element.sketch, element.transformation).isEmpty();
          });
    const Tqn::SketchList& list
        = drawingsShowSomething || document.productionPieces->elements.empty() ? drawings : *document.productionPieces;

    const auto areaOf = [&](bool usedOnly, Tqn::SketchBoundingRect& texts) {
        Tqn::BoundingBox2D area;
        for (const auto& element : list.elements) {
            // The flag is one bit among others: flags 5 (4 + 1) count as used, flags 3 (2 + 1) do
            // not.
            if (usedOnly && (element.flags & kUsedPiece) == 0)
                continue;
            const Tqn::SketchBoundingRect r = Tqn::sketchBoundingRect(*element.sketch, element.transformation);
            if (r.isEmpty())
                continue;
            area.extend(Tqn::BoundingBox2D { r.x1, r.y1, r.x2, r.y2 });
            texts.textLeft = texts.textLeft || r.textLeft;
            texts.textRight = texts.textRight || r.textRight;
            texts.textTop = texts.textTop || r.textTop;
            texts.textBottom = texts.textBottom || r.textBottom;
        }
        return area;
    };
    Tqn::SketchBoundingRect texts;
    bool usedOnly = true;
    Tqn::BoundingBox2D area = areaOf(true, texts);
    // No used element covers an area, so a second pass takes every element; the text sides start
    // afresh with it.
    if (area.isEmpty()) {
        usedOnly = false;
        texts = {};
        area = areaOf(false, texts);
        if (area.isEmpty())
            return image;
    }

    const QFont font = thumbnailFont();
    const double h = QFontMetricsF(font).height();
    // Half a text line in drawing units, taken from the scale before widening: a width of 500 and
    // a font height of 20 give 500 * 20 / 2 / 250 = 20 units, about 10 pixels.
    const double growX = area.width() * h / 2.0 / kThumbnailSize;
    const double growY = area.height() * h / 2.0 / kThumbnailSize;
    if (texts.textLeft)
        area.xmin -= growX;
    if (texts.textRight)
        area.xmax += growX;
    if (texts.textTop)
        area.ymax += growY;
    if (texts.textBottom)
        area.ymin -= growY;
    const Tqn::Transformation2D view
        = Tqn::fitToViewTransformation(kThumbnailSize, kThumbnailSize, area, kThumbnailMargin);

    QPainter painter(&image);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    {
        // The inner block ends the target and the sketch painter before the QPainter they draw
        // with is restored.
        Tqn::QtSketchPaintTarget target(painter);
        Tqn::SketchPainter sketchPainter(target, view, 1.0);
        for (const auto& element : list.elements) {
            if (usedOnly && (element.flags & kUsedPiece) == 0)
                continue;
            sketchPainter.paintSketch(*element.sketch, element.transformation);
        }
    }
    painter.restore();
    return image;
}

} // namespace DrawingModule
