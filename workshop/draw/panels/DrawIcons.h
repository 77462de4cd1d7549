#pragma once
// The Draw module's icons by file name ("draw_line.png"): the picture under ":/images/" when
// the program carries one, else a small drawing of our own made once and kept, so that every
// button shows something distinct without shipped artwork.

#include <QtCore/QString>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>

namespace DrawingModule {

QIcon drawIcon(const QString& fileName);
// The icon's picture at size x size pixels.
QPixmap drawPixmap(const QString& fileName, int size);

} // namespace DrawingModule
