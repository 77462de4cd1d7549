/*
 * Draws one of three small marks around a pixel, none reaching more than about four pixels from
 * it; the thick point uses a copy of the pen and restores the painter's own.
 */
#include "drawing/PointMarker.h"

#include <QtGui/QPainter>

namespace FieldDrawing {

void drawPointMarker(QPainter* painter, int32_t x, int32_t y, int32_t kind)
{
    if (kind == 0) {
        painter->drawLine(x - 4, y - 4, x + 4, y + 4);
        painter->drawLine(x + 4, y - 4, x - 4, y + 4);
    }
    else if (kind == 1) {
        painter->drawEllipse(x - 4, y - 4, 8, 8);
    }
    else {
        const QPen saved = painter->pen();
        QPen thick = saved;
        thick.setWidth(5);
        painter->setPen(thick);
        painter->drawPoint(x, y);
        painter->setPen(saved);
    }
}

} // namespace FieldDrawing
