#pragma once
// The programs' pictures by the name the code gives them (":/images/draw_line.png", or the bare
// "draw_line.png" that the Draw module writes). A name whose drawing is built in ("name.svg"
// beside it) is drawn from the drawing, so that a button of any size on a screen of any pixel
// ratio shows it sharp; any other name is the file itself.

#include <QtCore/QString>
#include <QtGui/QIcon>

namespace Tqn::Icons {

// ":/images/<name>" for a bare file name; a resource path as it is.
QString resourcePath(const QString& name);
// The resource path of the name's drawing: the same path ending in ".svg".
QString drawingPath(const QString& name);
// True when the resources hold a picture under the name.
bool exists(const QString& name);
// The picture, or a null icon when the resources hold none under that name.
QIcon icon(const QString& name);
// The picture as fixed pixmaps at the sizes desktops show a window's icon: they take the sizes an
// icon lists, and one drawn from its SVG lists none.
QIcon windowIcon(const QString& name);

} // namespace Tqn::Icons
