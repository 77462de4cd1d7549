#pragma once
// Pens of profile styles and the small previews of shape bytes that the library's views
// and the nesting dialogs show. They need a painter, which the sketch library leaves out.

#include "sketch/ProfileStyle.h"

#include <QtCore/QByteArray>
#include <QtGui/QColor>
#include <QtGui/QPen>

class QPixmap;

namespace Tqn {

// A solid brush of the colour, the style's width, a solid line with round caps and bevel
// joins; a non-empty dash pattern becomes the pen's (in units of the width).
QPen makePen(const ProfileStyle& style, const QColor& color);

// False when the curve list bytes cannot be read. Otherwise fills the pixmap white and,
// when the chains' common box has a positive width and height, draws them fitted into the
// pixmap less the margin (y up); true.
bool drawCurvesPreview(QPixmap& pixmap, const QByteArray& bytes, int margin);
// The same for contour list bytes, each curve in its display style.
bool drawContoursPreview(QPixmap& pixmap, const QByteArray& bytes, int margin);

} // namespace Tqn
