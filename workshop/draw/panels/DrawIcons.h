#pragma once
// The Draw module's icons by file name ("draw_line.png"): the picture under ":/images/" (drawn
// sharp from its SVG at the button's size), else a tile with the name's initials, made once and
// kept, so that a name whose picture is missing still shows something distinct.

#include <QtCore/QString>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>

namespace DrawingModule {

QIcon drawIcon(const QString& fileName);
// The icon's picture at size x size pixels.
QPixmap drawPixmap(const QString& fileName, int size);

} // namespace DrawingModule
