/*
 * Decodes shape bytes, joins the boxes of their parts and paints them scaled to a pixmap. Both
 * preview functions take the same path: unreadable bytes return false with the pixmap untouched,
 * otherwise paintFitted prepares the view and calls back to draw. True therefore means that the
 * bytes were read, not that anything is visible.
 */
#include "workshop/library/ShapePreview.h"

#include "paint/QtSketchPaintTarget.h"
#include "sketch/BoundingBox2D.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/ShapeBytes.h"
#include "sketch/SketchContour.h"
#include "sketch/SketchPainter.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <cmath>
#include <vector>

namespace Tqn {

namespace {

constexpr uint32_t kPreviewArgb = 0xFF000000u;

// A box worth fitting: finite, with a positive width and height.
bool isDrawable(const BoundingBox2D& box)
{
    // A single horizontal line has height 0 and fails here, so its preview stays white.
    return !box.isEmpty() && std::isfinite(box.width()) && std::isfinite(box.height()) && box.width() > 0.0
        && box.height() > 0.0;
}

template <class Paint> void paintFitted(QPixmap& pixmap, const BoundingBox2D& box, int margin, Paint paint)
{
    // Filled before the test, because a new pixmap's content is undefined and an undrawable shape
    // should show as blank.
    pixmap.fill(Qt::white);
    if (!isDrawable(box) || pixmap.isNull())
        return;
    // Declared first so that it is destroyed last, after the target and sketch painter that draw
    // through it.
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QtSketchPaintTarget target(painter);
    SketchPainter sketchPainter(target, fitToViewTransformation(pixmap.width(), pixmap.height(), box, margin));
    paint(sketchPainter);
}

} // namespace

QPen makePen(const ProfileStyle& style, const QColor& color)
{
    QPen pen(QBrush(color, Qt::SolidPattern), style.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    // setDashPattern would turn the solid line into a custom dash, so an empty pattern skips it.
    if (!style.dashPattern.empty())
        pen.setDashPattern(QList<qreal>(style.dashPattern.begin(), style.dashPattern.end()));
    return pen;
}

bool drawCurvesPreview(QPixmap& pixmap, const QByteArray& bytes, int margin)
{
    std::vector<CompositeCurve2D> chains;
    if (!readCurves(bytes, chains))
        return false;
    BoundingBox2D box;
    for (const CompositeCurve2D& chain : chains)
        box.extend(chain.boundingBox());
    paintFitted(pixmap, box, margin, [&](SketchPainter& p) {
        // One solid black pen serves all chains; contours below get no such setup.
        p.setupPen(kPreviewArgb, 1.0, {});
        for (const CompositeCurve2D& chain : chains) {
            for (const VariantCurve2D& curve : chain.curves())
                p.drawCurve(curve);
        }
    });
    return true;
}

bool drawContoursPreview(QPixmap& pixmap, const QByteArray& bytes, int margin)
{
    std::vector<SketchContour> contours;
    if (!readContours(bytes, contours))
        return false;
    BoundingBox2D box;
    for (const SketchContour& contour : contours)
        box.extend(contour.boundingBox());
    paintFitted(pixmap, box, margin, [&](SketchPainter& p) {
        for (const SketchContour& contour : contours)
            p.paintContour(contour);
    });
    return true;
}

} // namespace Tqn
